/*
 * Drives a RunSave against a fresh user data folder and checks loading, saving, probing,
 * continuing and deleting the run file. Many tests write the mid-run fixture or an edited copy of
 * it, load it into the fixture's RunState and compare fields, RNG streams and the file on disk.
 * Refused files have to leave run and rng untouched and reappear under a set-aside name, while a
 * file that cannot be read stays where it is and blocks writing. The standalone feature picks the
 * subfolder and the form of the file, so tests that switch it act on another path.
 */
#include "game/run/run_save.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "game/run/run_state.h"
#include "game/shell/save_problems.h"
#include "tests/run/run_save_fixture.h"
#include "tests/shell/io_faults.h"

namespace game {
namespace {

using engine::IoStatus;
using engine::Variant;
using engine::VariantList;
using Ids = std::vector<std::string>;

constexpr std::string_view SAVE = "0/save_game.cfg";

std::string fixture(std::string_view name) {
    std::string text;
    const std::string path = engine::join_path(HITSTAND_TEST_DATA_DIR "/run", name);
    EXPECT_EQ(engine::read_file(path, text), IoStatus::Ok) << path;
    return text;
}

// `text` with one key set to a literal, or removed when there is none.
std::string edited(const std::string& text, std::string_view section, std::string_view key,
                   std::optional<std::string_view> literal) {
    // Goes through ConfigFile, so what comes back is text written anew by to_text and not the
    // fixture with one line replaced.
    engine::ConfigFile file;
    EXPECT_EQ(file.parse(text), IoStatus::Ok);
    if (literal) {
        Variant value;
        EXPECT_TRUE(engine::ConfigFile::parse_value(*literal, value)) << *literal;
        // The key has to be there already: a misspelt name in a case would otherwise leave the
        // real key unedited and test nothing.
        EXPECT_TRUE(file.has_section_key(section, key)) << section << "/" << key;
        file.set_value(section, key, value);
    } else {
        EXPECT_TRUE(file.erase_section_key(section, key)) << section << "/" << key;
    }
    return file.to_text();
}

// Files moved aside next to the save, by name.
std::vector<std::string> set_aside_files(const std::string& folder) {
    std::vector<std::string> names;
    // With an error_code the iterator becomes an end iterator when the folder cannot be opened, so
    // a missing folder gives an empty list, not an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("save_game.cfg." + std::string(RunSave::SET_ASIDE_TAG) + "-"))
            names.push_back(name);
    }
    return names;
}

class RunSaveTest : public ::testing::Test, public testing::RunSaveWorld {
  protected:
    // A marker value that neither the mid-run fixture (187 chips) nor a new run (25) holds: as
    // long as it is still there, no load has written its chips to run.
    RunSaveTest() { run.player_chips = 4242; }

    // Loads with every line to stderr captured.
    RunSaveResult load() {
        // The capture lives until the function returns. lines is only added to, so a test that
        // counts the lines of one load among several has to clear it in between.
        engine::LogCapture capture(
            [this](std::string_view line, bool) { lines.emplace_back(line); });
        return save.load_game(run, rng);
    }

    RunState run;
    std::vector<std::string> lines;
};

TEST_F(RunSaveTest, AMidRunSaveLoadsEveryFieldAndTheStreamsRawStates) {
    data.write(SAVE, fixture("mid_run.cfg"));
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    EXPECT_TRUE(lines.empty());

    // The states use the full unsigned 64-bit range: 0x7FFFFFFFFFFFFFFF is the largest a signed
    // integer can hold, while UINT64_MAX and 0xAAAAAAAAAAAAAAAA have the top bit set and would be
    // negative there. 0 has to load as a state too, not as an absent value.
    EXPECT_EQ(rng.action_rng.get_state(), 0xAAAAAAAAAAAAAAAAull);
    EXPECT_EQ(rng.rewards_rng.get_state(), 17u);
    EXPECT_EQ(rng.events_rng.get_state(), 0x7FFFFFFFFFFFFFFFull);
    EXPECT_EQ(rng.opponent_action_rng.get_state(), UINT64_MAX);
    EXPECT_EQ(rng.incidental_rng.get_state(), 0u);

    EXPECT_EQ(run.player_max_hitpoints, 110);
    EXPECT_EQ(run.player_hitpoints, 64);
    EXPECT_EQ(run.player_chips, 187);
    EXPECT_EQ(run.player_relics, (Ids{"005", "102"}));
    EXPECT_EQ(run.chipmunk_stored_advantage, 2);
    EXPECT_EQ(run.player_starting_deck, "clubs");
    // The fields in order are id, x value, foil, distress frame with its two flips, grime frame
    // with its two flips. The file holds them as separate arrays, so a slip of one index would
    // show here as a card with another card's values.
    EXPECT_EQ(run.deck.cards(),
              (std::vector<RunDeckCard>{{"026", 0, false, 22, false, true, 249, false, true},
                                        {"149", 3, true, 7, true, false, 12, false, true},
                                        {"070", -4, false, 301, true, false, 0, true, false}}));
    EXPECT_EQ(run.floor_name, "vip_area");
    EXPECT_EQ(run.encounter_count, 4);
    ASSERT_EQ(run.floor_rooms_array.size(), 10u);
    EXPECT_EQ(run.floor_rooms_array[3], std::optional<std::string>("shop_card_removal"));
    // A null slot keeps its place as nullopt; dropping it would move the rooms after it to a lower
    // index.
    EXPECT_EQ(run.floor_rooms_array[4], std::nullopt);
    EXPECT_EQ(run.seen_shops_array, (Ids{"shop_special_only", "shop_card_removal"}));
    EXPECT_EQ(run.floor_path, "up");
    EXPECT_FALSE(run.this_opponent_defeated);
    EXPECT_TRUE(run.advantage_used_this_run);
    EXPECT_EQ(run.collector_extra_cards, (Ids{"149"}));
    EXPECT_TRUE(run.memory_extra_cards.empty());
    EXPECT_EQ(run.fortune_teller_cards,
              (std::vector<std::optional<std::string>>{"123", std::nullopt, "274"}));
    EXPECT_EQ(run.unchosen_cards, (Ids{"001", "002"}));
}

// Loading and saving again gives the same keys and values: nulls, stream states with the top
// bit set and every array come back as they were.
TEST_F(RunSaveTest, ASaveWrittenBackFromItsLoadHoldsTheSameValues) {
    const std::string text = fixture("mid_run.cfg");
    data.write(SAVE, text);
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    ASSERT_EQ(save.save_game(run, rng), IoStatus::Ok);

    // Parsed configs are compared instead of bytes, so only what the parser keeps has to agree,
    // not the text itself.
    engine::ConfigFile original;
    ASSERT_EQ(original.parse(text), IoStatus::Ok);
    EXPECT_EQ(load_plain(), original);
}

TEST_F(RunSaveTest, TheFirstVersionLoadsAndIsRewrittenWithAllThirtyOneKeys) {
    data.write(SAVE, fixture("first_version.cfg"));
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    EXPECT_TRUE(run.fortune_teller_cards.empty());
    EXPECT_TRUE(run.unchosen_cards.empty());
    EXPECT_FALSE(run.advantage_used_this_run);
    EXPECT_EQ(run.encounter_count, 1);

    // A value other than the default, so the check at the end shows that the run's own list was
    // written and not an empty one.
    run.unchosen_cards = {"042"};
    ASSERT_EQ(save.save_game(run, rng), IoStatus::Ok);
    const engine::ConfigFile written = load_plain();
    // Counted across all sections and held against the constant of the format, so a key dropped by
    // the writer, or added to it without a change of KEY_COUNT, breaks the match.
    size_t keys = 0;
    for (const std::string& section : written.get_sections())
        keys += written.get_section_keys(section).size();
    EXPECT_EQ(keys, RunSaveFormat::KEY_COUNT);
    // Keys keep the place where they were first written; the new ones end their section.
    EXPECT_EQ(written.get_section_keys("Progression"),
              (Ids{"floor_name", "floor_rooms_array", "seen_shops_array", "this_opponent_defeated",
                   "advantage_used_this_run", "encounter_count", "floor_path"}));
    EXPECT_EQ(written.get_section_keys("EncounterSpecific"),
              (Ids{"collector_extra_cards", "memory_extra_cards", "fortune_teller_cards",
                   "unchosen_cards"}));
    EXPECT_EQ(written.get_value("EncounterSpecific", "unchosen_cards"),
              Variant(VariantList{"042"}));
}

// The game never writes a save its own reader would refuse: a number beyond what play reaches
// is held at its bound, and the run goes on from the next load.
TEST_F(RunSaveTest, NumbersBeyondWhatPlayReachesAreSavedAtTheirBounds) {
    data.write(SAVE, fixture("mid_run.cfg"));
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    // 1 << 30 is 1073741824, far above the maximum of 9999 a load accepts; -3 is below the least
    // hit points of 1; INT32_MIN lies beyond the negative chip bound of -1000000000; 5000 exceeds
    // the counter's 999.
    run.player_max_hitpoints = 1 << 30;
    run.player_hitpoints = -3;
    run.player_chips = INT32_MIN;
    run.chipmunk_stored_advantage = 5000;
    ASSERT_EQ(save.save_game(run, rng), IoStatus::Ok);
    // A fresh object, so that the numbers checked come from the file and not from the run that was
    // saved.
    RunState loaded;
    ASSERT_EQ(save.load_game(loaded, rng), RunSaveResult::Loaded);
    EXPECT_EQ(loaded.player_max_hitpoints, RunState::MAX_HITPOINTS_LIMIT);
    EXPECT_EQ(loaded.player_hitpoints, 1);
    EXPECT_EQ(loaded.player_chips, -RunState::CHIPS_LIMIT);
    EXPECT_EQ(loaded.chipmunk_stored_advantage, 999);
}

TEST_F(RunSaveTest, UnknownSectionsAndKeysSurviveASave) {
    data.write(SAVE, fixture("mid_run.cfg") + "[Later]\nfeature=[1, 2]\n");
    data.write(SAVE, edited(data.read(SAVE), "Player", "player_hitpoints", "9"));
    std::string text = data.read(SAVE);
    // 9 is the length of the [Player] header with its newline, so the header is replaced by itself
    // followed by one unknown key, at the top of a section that RunSave does write.
    text.replace(text.find("[Player]\n"), 9, "[Player]\nnickname=\"Ann\"\n");
    data.write(SAVE, text);
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    ASSERT_EQ(save.save_game(run, rng), IoStatus::Ok);
    const engine::ConfigFile written = load_plain();
    EXPECT_EQ(written.get_value("Later", "feature"), Variant(VariantList{1, 2}));
    EXPECT_EQ(written.get_value("Player", "nickname"), Variant("Ann"));
}

// Keys that a save may lack, each with the value a load takes for it.
TEST_F(RunSaveTest, AMissingKeyThatASaveMayLackTakesItsDefault) {
    struct Case {
        std::string_view section;
        std::string_view key;
        std::function<void(const RunState&)> check;
    };
    // The defaults are not all empty: a missing advantage flag reads as already used, and missing
    // foils give one false for each of the fixture's three cards, which keeps that array as long
    // as the deck.
    const std::vector<Case> cases = {
        {"Progression", "advantage_used_this_run",
         [](const RunState& r) { EXPECT_TRUE(r.advantage_used_this_run); }},
        {"Player_Deck", "player_foil_cards",
         [](const RunState& r) {
             EXPECT_EQ(r.deck.player_foil_cards(), (std::vector<bool>{false, false, false}));
         }},
        {"Player", "player_relics",
         [](const RunState& r) { EXPECT_TRUE(r.player_relics.empty()); }},
        {"Player", "chipmunk_stored_advantage",
         [](const RunState& r) { EXPECT_EQ(r.chipmunk_stored_advantage, 0); }},
        {"Player_Deck", "player_starting_deck",
         [](const RunState& r) { EXPECT_EQ(r.player_starting_deck, ""); }},
        {"Progression", "floor_rooms_array",
         [](const RunState& r) { EXPECT_TRUE(r.floor_rooms_array.empty()); }},
        {"Progression", "seen_shops_array",
         [](const RunState& r) { EXPECT_TRUE(r.seen_shops_array.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.key));
        data.write(SAVE, edited(fixture("mid_run.cfg"), c.section, c.key, std::nullopt));
        RunState loaded;
        ASSERT_EQ(save.load_game(loaded, rng), RunSaveResult::Loaded);
        c.check(loaded);
        EXPECT_EQ(loaded.deck.size(), 3);
    }
}

// Every kind of bad value makes the file "unrecognised": nothing of it is used, and the file
// is moved aside whole, never deleted, with one line on stderr that says where it went.
TEST_F(RunSaveTest, EachKindOfBadValueIsUnrecognisedAndTheFileIsKeptAside) {
    struct Case {
        std::string_view section;
        std::string_view key;
        std::optional<std::string_view> literal;  // none: the key is missing
        std::string_view why;
    };
    // Each case spoils one key of a valid save. Some values sit just outside a bound: with a
    // maximum of 110 hit points 111 is refused, and vip_area has 10 slots, so encounter_count ends
    // at 9. 4294967296 is 2 to the 32nd and would turn into 0 if cut to 32 bits. The messages
    // count list entries from 0, so "[1] 1000" is the second x value.
    const std::vector<Case> cases = {
        {"RNG", "events_rng_saved_state", "\"7\"", "is not a whole number"},
        {"RNG", "incidental_rng_saved_state", std::nullopt, "is missing"},
        {"Player", "player_hitpoints", "64.5", "is not a whole number"},
        {"Player", "player_chips", "4294967296", "is not a whole number from"},
        // Numbers the game never produces: hit points from 1 to the maximum, the maximum at
        // least 1, chips within what play reaches, stored advantage within the counter.
        {"Player", "player_max_hitpoints", "-5", "is not a whole number from 1 to 9999"},
        {"Player", "player_max_hitpoints", "0", "is not a whole number from 1 to 9999"},
        {"Player", "player_max_hitpoints", "10000", "is not a whole number from 1 to 9999"},
        {"Player", "player_hitpoints", "2000000000", "is not a whole number from 1 to 110"},
        {"Player", "player_hitpoints", "111", "is not a whole number from 1 to 110"},
        {"Player", "player_hitpoints", "0", "is not a whole number from 1 to 110"},
        {"Player", "player_chips", "-2147483648", "is not a whole number from -1000000000"},
        {"Player", "player_chips", "1000000001", "is not a whole number from -1000000000"},
        {"Player", "chipmunk_stored_advantage", "-1", "is not a whole number from 0 to 999"},
        {"Player", "chipmunk_stored_advantage", "1000", "is not a whole number from 0 to 999"},
        {"Player_Deck", "player_x_values", "[0, 1000, -4]", "[1] 1000 is not a whole number"},
        {"Player_Deck", "player_x_values", "[0, 3, -1000]", "[2] -1000 is not a whole number"},
        {"Player_Deck", "player_distress_frames", "[22, 7, 490]", "[2] 490 is not a whole number"},
        {"Player_Deck", "player_grime_frames", "[249, 250, 0]", "[1] 250 is not a whole number"},
        {"Player", "player_max_hitpoints", std::nullopt, "is missing"},
        {"Player", "player_relics", "[\"005\", \"008\"]", "[1] \"008\" is no relic"},
        {"Player", "player_relics", "\"005\"", "is not a list"},
        {"Player", "chipmunk_stored_advantage", "true", "is not a whole number"},
        {"Player_Deck", "player_starting_deck", "\"moon\"", "is no starting deck"},
        {"Player_Deck", "player_starting_deck", "5", "is not a text"},
        {"Player_Deck", "player_deck", "[\"026\", \"072\", \"070\"]", "[1] \"072\" is no card"},
        {"Player_Deck", "player_deck", "[\"026\", null, \"070\"]", "[1] null is no card"},
        {"Player_Deck", "player_deck", "[26, \"149\", \"070\"]", "[0] 26 is no card"},
        {"Player_Deck", "player_deck", std::nullopt, "is missing"},
        {"Player_Deck", "player_x_values", "[0, 3]", "holds 2 entries for 3 cards"},
        {"Player_Deck", "player_foil_cards", "[0, 1, 0]", "[0] 0 is not a flag"},
        {"Player_Deck", "player_foil_cards", "[false]", "holds 1 entries for 3 cards"},
        {"Player_Deck", "player_distress_frames", "[22, -7, 301]", "is not a whole number"},
        {"Player_Deck", "player_grime_flip_v", "[true, true, false, false]", "holds 4 entries"},
        {"Player_Deck", "player_grime_frames", std::nullopt, "is missing"},
        {"Progression", "floor_name", "\"rooftop\"", "is no floor"},
        {"Progression", "floor_name", std::nullopt, "is missing"},
        {"Progression", "encounter_count", "10", "is no slot of \"vip_area\" (10 slots)"},
        {"Progression", "encounter_count", "-1", "is no slot"},
        {"Progression", "floor_rooms_array", "[\"vip_area_start_of_floor\", \"nowhere\"]",
         "[1] \"nowhere\" is no room"},
        {"Progression", "floor_rooms_array", "[null, null]", "holds 2 slots"},
        {"Progression", "seen_shops_array", "[null]", "is no room"},
        {"Progression", "floor_path", "\"sideways\"", "is no path"},
        {"Progression", "this_opponent_defeated", "0", "is not a flag"},
        {"Progression", "advantage_used_this_run", "\"yes\"", "is not a flag"},
        {"EncounterSpecific", "collector_extra_cards", "[\"1\"]", "is no card"},
        {"EncounterSpecific", "memory_extra_cards", "{}", "is not a list"},
        {"EncounterSpecific", "fortune_teller_cards", "[\"123\", 5]", "[1] 5 is no card"},
        {"EncounterSpecific", "unchosen_cards", "[null]", "is no card"},
        // The run memory: every save holds the first two, every save past the first version
        // (which holds no deck yet) the last two.
        {"EncounterSpecific", "collector_extra_cards", std::nullopt, "is missing"},
        {"EncounterSpecific", "memory_extra_cards", std::nullopt, "is missing"},
        {"EncounterSpecific", "fortune_teller_cards", std::nullopt, "is missing"},
        {"EncounterSpecific", "unchosen_cards", std::nullopt, "is missing"},
    };
    // At the end this folder has to hold one set-aside file per case, so names may not collide
    // even when many files are moved within a second.
    const std::string folder = data.file("0");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.key));
        const std::string text = edited(fixture("mid_run.cfg"), c.section, c.key, c.literal);
        data.write(SAVE, text);
        // Taken before the load: the streams may change only once the whole file has been
        // accepted, even when the bad key comes from another section.
        const uint64_t events_state = rng.events_rng.get_state();
        lines.clear();

        ASSERT_EQ(load(), RunSaveResult::Unrecognised);
        // The reason has to name both the place, such as Player/player_hitpoints, and what is
        // wrong with it, so that a case cannot pass by failing on another key.
        EXPECT_NE(
            save.unrecognised_reason().find(std::string(c.section) + "/" + std::string(c.key)),
            std::string::npos)
            << save.unrecognised_reason();
        EXPECT_NE(save.unrecognised_reason().find(c.why), std::string::npos)
            << save.unrecognised_reason();
        // Nothing was taken.
        EXPECT_EQ(run.player_chips, 4242);
        EXPECT_EQ(rng.events_rng.get_state(), events_state);
        // Kept aside, byte for byte, and told once.
        EXPECT_FALSE(engine::file_exists(data.file(SAVE)));
        ASSERT_FALSE(save.set_aside_path().empty());
        std::string kept;
        ASSERT_EQ(engine::read_file(save.set_aside_path(), kept), IoStatus::Ok);
        EXPECT_EQ(kept, text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(save.set_aside_path()), std::string::npos) << lines[0];
        // The title then finds no run to continue.
        EXPECT_FALSE(save.probe().can_continue());
    }
    // Every file is still there under its own name.
    EXPECT_EQ(set_aside_files(folder).size(), cases.size());
}

// A save cut short at any line (a full disk, a crash of the system while it wrote) is no run to
// continue: it is refused, never loaded with part of the run silently gone.
TEST_F(RunSaveTest, ASaveCutAtAnyLineIsRefused) {
    for (const std::string_view name : {"mid_run.cfg", "first_version.cfg"}) {
        const std::string text = fixture(name);
        // Each cut ends after a newline, so only whole lines go missing. The condition leaves out
        // the last newline, where end + 1 equals the size and the text would be complete; the
        // fixture has to end in a newline for the loop to stop there.
        for (size_t end = text.find('\n'); end + 1 < text.size(); end = text.find('\n', end + 1)) {
            const std::string cut = text.substr(0, end + 1);
            SCOPED_TRACE(std::string(name) +
                         " cut after: " + cut.substr(cut.rfind('\n', cut.size() - 2) + 1));
            data.write(SAVE, cut);
            EXPECT_FALSE(save.probe().can_continue());
        }
        // The uncut text is the counterpart: without it the test would also pass if no save could
        // ever be continued.
        data.write(SAVE, text);
        EXPECT_TRUE(save.probe().can_continue()) << name;
    }
}

TEST_F(RunSaveTest, WholeFilesThatAreNoRunAreKeptAsideToo) {
    struct Case {
        std::string_view name;
        std::string text;
        std::string_view why;
    };
    // The empty file and the foreign one parse, so they are refused for the keys they lack. The
    // binary text is given its length of 10, since a C string would end at its leading zero byte.
    const std::vector<Case> cases = {
        {"not a config", "[Player\nplayer_chips=3\n", "does not parse"},
        {"empty", "", "is missing"},
        {"another file of ours", "[Settings]\nmusic=2\n", "is missing"},
        {"only a floor name", "[Progression]\nfloor_name=\"tavern\"\n", "is missing"},
        {"binary", std::string("\x00\xff\x10garbage", 10), "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.write(SAVE, c.text);
        // probe alone is enough to move the file aside; no load_game comes before it.
        const RunSaveSummary summary = save.probe();
        EXPECT_EQ(summary.result, RunSaveResult::Unrecognised);
        EXPECT_FALSE(summary.can_continue());
        EXPECT_NE(save.unrecognised_reason().find(c.why), std::string::npos)
            << save.unrecognised_reason();
        EXPECT_FALSE(engine::file_exists(data.file(SAVE)));
        std::string kept;
        ASSERT_EQ(engine::read_file(save.set_aside_path(), kept), IoStatus::Ok);
        EXPECT_EQ(kept, c.text);
    }
}

TEST_F(RunSaveTest, AMissingFileSetsNothingAndOffersNoContinue) {
    // Missing is a result of its own: unlike a refused file it leaves no line in the log, no
    // set-aside path and nothing on disk to keep.
    EXPECT_EQ(load(), RunSaveResult::Missing);
    EXPECT_EQ(run.player_chips, 4242);
    EXPECT_EQ(save.probe().result, RunSaveResult::Missing);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(save.set_aside_path().empty());
}

// A file that cannot be read at all is no proof that the run is gone: it stays as it is, and
// nothing is written over it or removed while the game runs.
TEST_F(RunSaveTest, AnUnreadableSaveIsLeftAloneAndNeverWrittenOver) {
    const std::string original = fixture("mid_run.cfg");
    for (const testing::ReadFault fault :
         {testing::ReadFault::NoFreeDescriptor, testing::ReadFault::NoReadAccess}) {
        SCOPED_TRACE(testing::read_fault_name(fault));
        data.write(SAVE, original);
        // A store and a problem list of its own for each round: the write protection outlasts the
        // fault that caused it, and the notice of the first round must not mix with that of the
        // second.
        SaveProblems told;
        RunSave store(data.path(), parameters, catalogues, &told);
        lines.clear();
        testing::with_read_fault(fault, data.file(SAVE), [&] {
            engine::LogCapture capture(
                [this](std::string_view line, bool) { lines.emplace_back(line); });
            EXPECT_EQ(store.load_game(run, rng), RunSaveResult::Unreadable);
            EXPECT_FALSE(store.probe().can_continue());
            EXPECT_EQ(store.save_game(run, rng), IoStatus::WriteFailed);
        });
        EXPECT_EQ(run.player_chips, 4242);
        // Told once: the refused save is part of the same problem.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("left as it is"), std::string::npos) << lines[0];
        EXPECT_EQ(SaveProblems::keys_of(told.take_notices()), (Ids{"SAVE_NOTICE_RUN_UNREADABLE"}));
        // Still refused once the fault has passed: this process never read the file.
        EXPECT_TRUE(store.is_write_protected());
        // Neither a new run nor a delete gets through, although the fault is over; the bytes on
        // disk stay those of the fixture.
        EXPECT_EQ(store.write_new_run(rng), IoStatus::WriteFailed);
        store.delete_saved_game();
        EXPECT_EQ(data.read(SAVE), original);
        EXPECT_TRUE(set_aside_files(data.file("0")).empty());
        // The next start finds the run.
        RunSave next_start(data.path(), parameters, catalogues);
        EXPECT_EQ(next_start.load_game(run, rng), RunSaveResult::Loaded);
        // That load put 187 chips into run, so the marker is set again for the next round.
        run.player_chips = 4242;
    }
}

// A folder where the file belongs is no file: left as it is, never replaced.
TEST_F(RunSaveTest, AFolderInPlaceOfTheSaveIsLeftAlone) {
    ASSERT_TRUE(engine::ensure_dir(data.file(SAVE)));
    // With a file inside, replacing or removing the folder would lose data, which the last check
    // would show.
    data.write(std::string(SAVE) + "/inside", "the player's data");
    EXPECT_EQ(load(), RunSaveResult::Unreadable);
    EXPECT_EQ(save.save_game(run, rng), IoStatus::WriteFailed);
    save.delete_saved_game();
    EXPECT_EQ(data.read(std::string(SAVE) + "/inside"), "the player's data");
}

TEST_F(RunSaveTest, AFailedSaveIsToldOnceAndTheRunStaysInMemory) {
    // A plain file named 0 takes the place of the subfolder, so the folder for the save cannot be
    // created and each save fails.
    data.write("0", "a file where the save folder belongs");
    engine::LogCapture capture([this](std::string_view line, bool) { lines.emplace_back(line); });
    EXPECT_EQ(save.save_game(run, rng), IoStatus::WriteFailed);
    EXPECT_EQ(save.save_game(run, rng), IoStatus::WriteFailed);
    // Silence on the second failure is only for log and notice; the status still says that the run
    // is not on disk.
    EXPECT_EQ(save.last_save_status(), IoStatus::WriteFailed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not be saved"), std::string::npos);
    EXPECT_EQ(SaveProblems::keys_of(problems.take_notices()), (Ids{"SAVE_NOTICE_RUN_NOT_SAVED"}));
    EXPECT_EQ(run.player_chips, 4242);
}

// In a folder that can be read but not written: a new run cannot start, so the run on disk and
// the last load stay as they were (said each time the player tries); a run that has ended but
// cannot be removed is never offered again, until a new run is written over it.
TEST_F(RunSaveTest, InAReadOnlyFolderNoNewRunStartsAndAnEndedRunIsNotOfferedAgain) {
    const std::string original = fixture("mid_run.cfg");
    data.write(SAVE, original);
    ASSERT_EQ(load(), RunSaveResult::Loaded);
    {
        // The folder is read-only just for this block; after it a write succeeds again.
        testing::ReadOnlyFolder read_only(data.file("0"));
        // Two attempts, as this notice must come each time, unlike the one for a failed save.
        // take_notices also empties the list, so each round sees its own notice alone.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(save.write_new_run(rng), IoStatus::WriteFailed);
            EXPECT_EQ(SaveProblems::keys_of(problems.take_notices()),
                      (Ids{std::string(SaveProblems::NEW_RUN_NOT_STARTED_KEY)}));
        }
        EXPECT_EQ(data.read(SAVE), original);
        EXPECT_EQ(save.probe().player_chips, 187);

        // The file stays on disk, so the store itself has to remember that the run has ended:
        // probe does not offer it and load_game answers Missing although the file exists.
        save.delete_saved_game();
        EXPECT_EQ(data.read(SAVE), original);  // could not be removed
        EXPECT_FALSE(save.probe().can_continue());
        RunState ended;
        EXPECT_EQ(save.load_game(ended, rng), RunSaveResult::Missing);
    }
    // Being able to write again does not bring the ended run back; a new run written over it makes
    // the save count again, here with its 25 chips in place of 187.
    EXPECT_FALSE(save.probe().can_continue());
    ASSERT_EQ(save.write_new_run(rng), IoStatus::Ok);
    EXPECT_TRUE(save.probe().can_continue());
    EXPECT_EQ(save.probe().player_chips, 25);
}

TEST_F(RunSaveTest, AStandaloneBuildKeepsItsRunEncryptedInSubfolderOne) {
    // Switched after save was constructed: the store has to look at the feature when it works, not
    // once at the start.
    engine::set_feature("standalone", true);
    RunState saved = RunState::new_run();
    saved.player_chips = 77;
    saved.deck.assign_cards({{"149", 2, true}});
    ASSERT_EQ(save.save_game(saved, rng), IoStatus::Ok);
    EXPECT_FALSE(engine::file_exists(data.file(SAVE)));
    EXPECT_EQ(data.read("1/save_game.cfg").find("player_chips"), std::string::npos);

    ASSERT_EQ(load(), RunSaveResult::Loaded);
    EXPECT_EQ(run.player_chips, 77);
    EXPECT_EQ(run.deck.cards(), saved.deck.cards());

    // Another password does not open it: the file is kept aside, not deleted.
    parameters.set_save_file_password("not_the_one_it_was_written_with");
    // The bytes can be read but give no run, hence Unrecognised, which moves the file, and not
    // Unreadable, which would leave it in place.
    EXPECT_EQ(load(), RunSaveResult::Unrecognised);
    EXPECT_NE(save.set_aside_path().find("1/save_game.cfg.damaged-"), std::string::npos);
    EXPECT_TRUE(engine::file_exists(save.set_aside_path()));
    // A plain file in its place is no file of this build's form either.
    data.write("1/save_game.cfg", fixture("mid_run.cfg"));
    EXPECT_EQ(load(), RunSaveResult::Unrecognised);
}

TEST_F(RunSaveTest, TheProbeShowsWhatTheTitleNeeds) {
    data.write(SAVE, fixture("mid_run.cfg"));
    // probe needs no load before it and is handed no RunState, so the title can show these values
    // while no run is in memory.
    const RunSaveSummary summary = save.probe();
    EXPECT_TRUE(summary.can_continue());
    EXPECT_EQ(summary.player_hitpoints, 64);
    EXPECT_EQ(summary.player_chips, 187);
    EXPECT_EQ(summary.floor_name, "vip_area");
    EXPECT_EQ(summary.player_starting_deck, "clubs");
}

TEST_F(RunSaveTest, ContinueAddsTheKeysOlderSavesLackAndAlwaysWritesBack) {
    std::string text = fixture("mid_run.cfg");
    for (auto [section, key] : {std::pair{"Player_Deck", "player_foil_cards"},
                                {"Player", "player_relics"},
                                {"Progression", "floor_rooms_array"},
                                {"Progression", "seen_shops_array"}})
        text = edited(text, section, key, std::nullopt);
    data.write(SAVE, text);
    // Called without a load before it: it takes the run from the file itself, fills in the
    // defaults and writes the result.
    ASSERT_EQ(save.write_back_for_continue(), IoStatus::Ok);
    const engine::ConfigFile written = load_plain();
    EXPECT_EQ(written.get_value("Player_Deck", "player_foil_cards"),
              Variant(VariantList{false, false, false}));
    EXPECT_EQ(written.get_value("Player", "player_relics"), Variant(VariantList{}));
    EXPECT_EQ(written.get_value("Progression", "floor_rooms_array"), Variant(VariantList{}));
    EXPECT_EQ(written.get_value("Progression", "seen_shops_array"), Variant(VariantList{}));

    // A complete save is written back too (its comments are gone afterwards).
    data.write(SAVE, fixture("mid_run.cfg"));
    ASSERT_EQ(save.write_back_for_continue(), IoStatus::Ok);
    EXPECT_EQ(data.read(SAVE).find("; A run"), std::string::npos);
    // Nothing to continue: nothing is written.
    save.delete_saved_game();
    // After the delete there is no run to write back; the call has to fail and must not create a
    // file out of defaults.
    EXPECT_EQ(save.write_back_for_continue(), IoStatus::WriteFailed);
    EXPECT_FALSE(engine::file_exists(data.file(SAVE)));
}

// Continuing twice from one save point draws the same numbers from there on.
TEST_F(RunSaveTest, EveryLoadOfOneSaveRestoresTheSameStreams) {
    data.write(SAVE, fixture("mid_run.cfg"));
    std::vector<std::vector<int64_t>> draws;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The draws of the first round have advanced the streams, so the second load has to set
        // them back; without that the second list would go on where the first ended.
        ASSERT_EQ(load(), RunSaveResult::Loaded);
        std::vector<int64_t> drawn;
        // member is a pointer to member, so the loop covers each stream listed in STREAMS, and one
        // added there is tested without a change here.
        for (const SeededRNG::Stream& s : SeededRNG::STREAMS)
            drawn.push_back((rng.*s.member).randi_range(0, 1000000));
        draws.push_back(drawn);
    }
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(RunSaveTest, DeleteSavedGameTouchesOnlyThisBuildsFile) {
    // Neither file is a loadable run: a delete goes by path and does not depend on the contents.
    data.write("0/save_game.cfg", "[Progression]\nfloor_name=\"tavern\"\n");
    data.write("1/save_game.cfg", "not really encrypted, but not ours to touch\n");

    engine::set_feature("standalone", true);
    save.delete_saved_game();
    EXPECT_FALSE(engine::file_exists(data.file("1/save_game.cfg")));
    EXPECT_TRUE(engine::file_exists(data.file("0/save_game.cfg")));
    save.delete_saved_game();  // a missing file is no error

    data.write("1/save_game.cfg", "again\n");
    engine::set_feature("standalone", false);
    save.delete_saved_game();
    EXPECT_FALSE(engine::file_exists(data.file("0/save_game.cfg")));
    EXPECT_TRUE(engine::file_exists(data.file("1/save_game.cfg")));
}

TEST_F(RunSaveTest, TwoFilesKeptAsideInOneSecondGetTwoNames) {
    data.write(SAVE, "first");
    EXPECT_EQ(load(), RunSaveResult::Unrecognised);
    const std::string first = save.set_aside_path();
    // The first file was moved away, so the path is free again. The two loads follow at once, so a
    // name made from the time in seconds alone could be the same for both.
    data.write(SAVE, "second");
    EXPECT_EQ(load(), RunSaveResult::Unrecognised);
    EXPECT_NE(save.set_aside_path(), first);
    EXPECT_EQ(set_aside_files(data.file("0")).size(), 2u);
}

}  // namespace
}  // namespace game
