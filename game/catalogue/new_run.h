#pragma once

#include <string_view>

#include "engine/io/io_status.h"

namespace engine {
class SceneTree;
}

namespace game {

class RunSave;
class SeededRNG;

// The name under which the run screen is registered with the scene tree.
inline constexpr std::string_view RUN_SCREEN_NAME = "run";

// Reseeds the five streams, replaces this build's run save with the first version of a new
// run's save (29 keys: 100 of 100 hit points, 25 chips, no relics, an empty deck, the tavern,
// "encounter_count" 0 in a development or "test_build" build, else 1) and asks the tree for the
// run screen. When the save cannot be written the status says so, the old save stays as it
// was, the save problems tell the player, and the run screen is not opened (it would find the
// old run); the caller stays or goes back to the title.
engine::IoStatus start_a_new_run(SeededRNG& rng, RunSave& run_save, engine::SceneTree& tree);

}  // namespace game
