/*
 * Checks what start_a_new_run leaves behind: a save file with fixed sections, keys and start
 * values, and a request for the run screen. The tests call it with the fixture's rng, save and
 * tree, then read the file back from disk instead of trusting objects in memory. Build flags, set
 * before the call, decide the encounter count, the subfolder and whether the file is encrypted.
 * The last test makes the write fail and expects no scene request, so the scene may be requested
 * only after a successful save.
 */
#include "game/catalogue/new_run.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/scene_tree.h"
#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "tests/run/run_save_fixture.h"

namespace game {
namespace {

using engine::IoStatus;
using engine::Variant;
using engine::VariantList;

// A plain, non-development build unless a test says otherwise.
class NewRunTest : public ::testing::Test, public testing::RunSaveWorld {
  protected:
    // GoogleTest builds a new fixture for each test, so the last requested scene starts out empty.
    engine::SceneTree tree;
};

TEST_F(NewRunTest, PlainSaveHoldsExactlyTheTwentyNineKeysInOrder) {
    // The checks below read the written file, so a failed start ends the test here.
    ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
    EXPECT_EQ(tree.get_last_requested_scene(), RUN_SCREEN_NAME);
    EXPECT_FALSE(engine::file_exists(data.file("1/save_game.cfg")));

    const engine::ConfigFile f = load_plain();
    // Pairs in a vector, not a map, because the order of sections and keys is compared too. The
    // groups hold 5 + 5 + 10 + 7 + 2 = 29 keys.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"RNG",
         {"action_rng_saved_state", "rewards_rng_saved_state", "events_rng_saved_state",
          "opponent_action_rng_saved_state", "incidental_rng_saved_state"}},
        {"Player",
         {"player_max_hitpoints", "player_hitpoints", "player_chips", "player_relics",
          "chipmunk_stored_advantage"}},
        {"Player_Deck",
         {"player_starting_deck", "player_deck", "player_x_values", "player_foil_cards",
          "player_distress_frames", "player_distress_flip_h", "player_distress_flip_v",
          "player_grime_frames", "player_grime_flip_h", "player_grime_flip_v"}},
        {"Progression",
         {"floor_name", "floor_rooms_array", "seen_shops_array", "this_opponent_defeated",
          "advantage_used_this_run", "encounter_count", "floor_path"}},
        {"EncounterSpecific", {"collector_extra_cards", "memory_extra_cards"}},
    };
    std::vector<std::string> sections;
    size_t total = 0;
    for (const auto& [section, keys] : expected) {
        sections.push_back(section);
        // Compares the whole key list, so an extra, missing or moved key in this section fails. An
        // extra section shows up only in the get_sections() comparison after the loop.
        EXPECT_EQ(f.get_section_keys(section), keys) << section;
        total += keys.size();
    }
    EXPECT_EQ(f.get_sections(), sections);
    // This counts the table above, not the file: it guards against a key being added to or dropped
    // from the table unnoticed.
    EXPECT_EQ(total, 29u);

    // The live streams must still be in the saved states. A draw or reseed between saving and
    // returning would make the file differ from the rng that the run goes on with.
    for (const SeededRNG::Stream& s : SeededRNG::STREAMS)
        EXPECT_EQ(f.get_value("RNG", s.save_key),
                  Variant(SeededRNG::state_to_saved((rng.*s.member).get_state())));
    EXPECT_EQ(f.get_value("Player", "player_max_hitpoints"), Variant(100));
    EXPECT_EQ(f.get_value("Player", "player_hitpoints"), Variant(100));
    EXPECT_EQ(f.get_value("Player", "player_chips"), Variant(25));
    EXPECT_EQ(f.get_value("Player", "player_relics"), Variant(VariantList{}));
    EXPECT_EQ(f.get_value("Player", "chipmunk_stored_advantage"), Variant(0));
    EXPECT_EQ(f.get_value("Player_Deck", "player_starting_deck"), Variant(""));
    EXPECT_EQ(f.get_value("Player_Deck", "player_grime_flip_v"), Variant(VariantList{}));
    EXPECT_EQ(f.get_value("Progression", "floor_name"), Variant("tavern"));
    EXPECT_EQ(f.get_value("Progression", "this_opponent_defeated"), Variant(false));
    EXPECT_EQ(f.get_value("Progression", "advantage_used_this_run"), Variant(false));
    EXPECT_EQ(f.get_value("Progression", "encounter_count"), Variant(1));
    EXPECT_EQ(f.get_value("Progression", "floor_path"), Variant(""));
    EXPECT_EQ(f.get_value("EncounterSpecific", "memory_extra_cards"), Variant(VariantList{}));
}

TEST_F(NewRunTest, EncounterCountIsZeroInDevelopmentAndTestBuilds) {
    struct Case {
        bool debug;
        bool test_build;
        int expected;
    };
    for (const Case c :
         {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 0}}) {
        // Both flags are set on each pass, so no case depends on the one before it. Either flag
        // alone is enough to bring the count from 1 to 0.
        engine::set_debug_build(c.debug);
        engine::set_feature("test_build", c.test_build);
        ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
        EXPECT_EQ(load_plain().get_value("Progression", "encounter_count"), Variant(c.expected))
            << "debug " << c.debug << " test_build " << c.test_build;
    }
}

TEST_F(NewRunTest, OlderKeysAreGoneAndStatesDifferBetweenRuns) {
    // The old save has a stale key in a section that is still used, a section that no longer
    // exists, and a current key with another value. Merging into the old file would keep the first
    // two, so the new run has to replace it.
    data.write("0/save_game.cfg",
               "[EncounterSpecific]\nfortune_teller_cards=[\"005\"]\n[Old]\nkept=1\n"
               "[Progression]\nfloor_name=\"dungeon\"\n");
    ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
    // Loaded before the second start, which writes over the same file.
    const engine::ConfigFile first = load_plain();
    EXPECT_FALSE(first.has_section_key("EncounterSpecific", "fortune_teller_cards"));
    EXPECT_FALSE(first.has_section("Old"));
    EXPECT_EQ(first.get_value("Progression", "floor_name"), Variant("tavern"));

    ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
    const engine::ConfigFile second = load_plain();
    // Both runs use the same rng object. Without a reseed at each start, a stream that nothing
    // draws from would be saved with the same state twice.
    for (const SeededRNG::Stream& s : SeededRNG::STREAMS)
        EXPECT_NE(first.get_value("RNG", s.save_key), second.get_value("RNG", s.save_key))
            << s.save_key;
}

TEST_F(NewRunTest, StandaloneSaveIsEncryptedInSubfolderOne) {
    engine::set_feature("standalone", true);
    ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
    const std::string path = data.file("1/save_game.cfg");
    EXPECT_FALSE(engine::file_exists(data.file("0/save_game.cfg")));

    engine::ConfigFile f;
    // Read as plain text, the file must not load.
    EXPECT_NE(f.load(path), IoStatus::Ok);
    EXPECT_EQ(f.load_encrypted_pass(path, "another_password"), IoStatus::CorruptOrWrongPassword);
    ASSERT_EQ(f.load_encrypted_pass(path, parameters.save_file_password()), IoStatus::Ok);
    EXPECT_EQ(f.get_value("Player", "player_chips"), Variant(25));
    // Looks at the raw bytes: a readable key name would show that the content was stored as text.
    EXPECT_EQ(data.read("1/save_game.cfg").find("player_chips"), std::string::npos);

    // The password is a configuration value: another one is used when configured.
    parameters.set_save_file_password("configured_elsewhere");
    // The second run overwrites the file, so it has to open with the newly configured value.
    ASSERT_EQ(start_a_new_run(rng, save, tree), IoStatus::Ok);
    EXPECT_EQ(f.load_encrypted_pass(path, "configured_elsewhere"), IoStatus::Ok);
}

TEST_F(NewRunTest, FailedWriteIsReportedAndTheRunScreenIsNotOpened) {
    // With a plain file named "0", the folder of the same name cannot exist, and 0/save_game.cfg
    // cannot be written.
    data.write("0", "a file where the save folder belongs");
    EXPECT_EQ(start_a_new_run(rng, save, tree), IoStatus::WriteFailed);
    EXPECT_EQ(tree.get_last_requested_scene(), "");
}

}  // namespace
}  // namespace game
