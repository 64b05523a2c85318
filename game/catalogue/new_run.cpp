#include "game/catalogue/new_run.h"

#include "engine/core/features.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_system.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"

namespace game {

using engine::Variant;
using engine::VariantList;

std::string run_save_path(const std::string& user_data_folder) {
    return engine::join_path(user_data_folder, engine::has_feature("standalone")
                                                   ? SystemParameters::SAVE_FILE_PATH_1
                                                   : SystemParameters::SAVE_FILE_PATH_0);
}

engine::ConfigFile make_first_run_save(const SeededRNG& rng) {
    engine::ConfigFile save;
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS)
        save.set_value("RNG", stream.save_key,
                       SeededRNG::state_to_saved((rng.*stream.member).get_state()));

    save.set_value("Player", "player_max_hitpoints", 100);
    save.set_value("Player", "player_hitpoints", 100);
    save.set_value("Player", "player_chips", 25);
    save.set_value("Player", "player_relics", VariantList{});
    save.set_value("Player", "chipmunk_stored_advantage", 0);

    save.set_value("Player_Deck", "player_starting_deck", "");
    for (std::string_view key :
         {"player_deck", "player_x_values", "player_foil_cards", "player_distress_frames",
          "player_distress_flip_h", "player_distress_flip_v", "player_grime_frames",
          "player_grime_flip_h", "player_grime_flip_v"})
        save.set_value("Player_Deck", key, VariantList{});

    // A development or test build starts in the testing room (slot 0), any other build at the
    // tavern's start screen (slot 1).
    const bool testing_room = engine::is_debug_build() || engine::has_feature("test_build");
    save.set_value("Progression", "floor_name", "tavern");
    save.set_value("Progression", "floor_rooms_array", VariantList{});
    save.set_value("Progression", "seen_shops_array", VariantList{});
    save.set_value("Progression", "this_opponent_defeated", false);
    save.set_value("Progression", "advantage_used_this_run", false);
    save.set_value("Progression", "encounter_count", testing_room ? 0 : 1);
    save.set_value("Progression", "floor_path", "");

    save.set_value("EncounterSpecific", "collector_extra_cards", VariantList{});
    save.set_value("EncounterSpecific", "memory_extra_cards", VariantList{});
    return save;
}

engine::IoStatus start_a_new_run(SeededRNG& rng, const SystemParameters& parameters,
                                 engine::SceneTree& tree, const std::string& user_data_folder) {
    rng.randomize_all();
    const engine::ConfigFile save = make_first_run_save(rng);
    const std::string path = run_save_path(user_data_folder);
    engine::ensure_dir(engine::parent_dir(path));
    // The file is replaced whole: nothing of an earlier run survives.
    const engine::IoStatus status =
        engine::has_feature("standalone")
            ? save.save_encrypted_pass(path, parameters.save_file_password())
            : save.save(path);
    if (status != engine::IoStatus::Ok) return status;
    tree.change_scene_to(RUN_SCREEN_NAME);
    return status;
}

void delete_saved_game(const std::string& user_data_folder) {
    engine::remove_file(run_save_path(user_data_folder));
}

}  // namespace game
