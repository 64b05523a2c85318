/*
 * Starts a run in a strict order: reseed, write the save from the new streams, then change screen
 * only if the write succeeded.
 */
#include "game/catalogue/new_run.h"

#include "engine/core/scene_tree.h"
#include "game/catalogue/seeded_rng.h"
#include "game/run/run_save.h"

namespace game {

engine::IoStatus start_a_new_run(SeededRNG& rng, RunSave& run_save, engine::SceneTree& tree) {
    rng.randomize_all(tree.clock());
    const engine::IoStatus status = run_save.write_new_run(rng);
    if (status == engine::IoStatus::Ok) tree.change_scene_to(RUN_SCREEN_NAME);
    return status;
}

}  // namespace game
