#pragma once

#include <string>
#include <string_view>

#include "engine/io/config_file.h"
#include "engine/io/io_status.h"

namespace engine {
class SceneTree;
}

namespace game {

class SeededRNG;
class SystemParameters;

// The name under which the run screen is registered with the scene tree.
inline constexpr std::string_view RUN_SCREEN_NAME = "run";

// The run save of this build: the encrypted `1/save_game.cfg` with the feature "standalone",
// else the plain `0/save_game.cfg`, under the user data folder.
std::string run_save_path(const std::string& user_data_folder);

// The first version of a run save: the 29 keys of a fresh run, in order, with the streams'
// current states. "encounter_count" is 0 in a development or "test_build" build, else 1.
engine::ConfigFile make_first_run_save(const SeededRNG& rng);

// Reseeds the five streams, replaces this build's run save with the first version and asks the
// tree for the run screen. When the save cannot be written the status says so and the run
// screen is not opened (it would find no save).
engine::IoStatus start_a_new_run(SeededRNG& rng, const SystemParameters& parameters,
                                 engine::SceneTree& tree, const std::string& user_data_folder);

// Removes this build's run save; the other build's file is left alone. A missing file is fine.
void delete_saved_game(const std::string& user_data_folder);

}  // namespace game
