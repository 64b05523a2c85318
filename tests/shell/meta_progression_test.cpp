/*
 * Runs the progress store against a temporary user folder and checks what it keeps in memory, what
 * it writes and what it does with files that are old, damaged, unreadable or made by the other
 * build. A test usually puts a file in place, creates a store, calls initialise_meta_progression()
 * and then sends it game events. Changes wait in memory until save_if_changed(), so the helpers
 * that look at the file call it first. Replacing the store over the same folder stands for the
 * next start of the game. Achievements and save notices land in objects of the fixture, where the
 * tests read them.
 */
#include "game/shell/meta_progression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/shell/achievements.h"
#include "game/shell/save_problems.h"
#include "tests/shell/io_faults.h"
#include "tests/shell/temp_user_data.h"

namespace game {
namespace {

using engine::IoStatus;
using engine::Variant;
using engine::VariantMap;
using Ids = std::vector<std::string>;

// An achievement table that fails a test when anything is marked twice.
class FakeAchievements : public AchievementTable {
  public:
    // Looks the id up with find() rather than operator[], so asking about an achievement adds no
    // entry to the counts.
    bool is_achievement_marked(std::string_view id) const override {
        auto it = marks.find(std::string(id));
        return it != marks.end() && it->second > 0;
    }
    // The count goes up before the check: the first call makes it 1 and passes, the second makes
    // it 2 and fails the test. ADD_FAILURE does not stop the test, so later checks still run.
    void fire_store_achievement(std::string_view id) override {
        if (++marks[std::string(id)] > 1) ADD_FAILURE() << id << " marked twice";
    }
    bool marked(std::string_view id) const { return is_achievement_marked(id); }

    std::map<std::string, int> marks;
};

// The text is returned even when the read fails; the EXPECT then marks the test as failed, and the
// checks that follow work on whatever was read.
std::string fixture(std::string_view name) {
    std::string text;
    const std::string path = engine::join_path(HITSTAND_TEST_DATA_DIR "/shell", name);
    EXPECT_EQ(engine::read_file(path, text), IoStatus::Ok) << path;
    return text;
}

// The shared catalogue (built once; it never changes).
struct Catalogue {
    // rng and translation must stay declared before cards: members are initialised in the order of
    // declaration, and cards is built from both.
    SeededRNG rng;
    engine::Translation translation;
    CardList cards{rng, translation};
    DeckList decks;
};
const Catalogue& catalogue() {
    // Allocated once and never deleted, so the references handed to the stores hold until the
    // process ends, whatever the order in which other statics are destroyed.
    static const Catalogue* c = new Catalogue;
    return *c;
}

class MetaProgressionTest : public ::testing::Test {
  protected:
    MetaProgressionTest() {
        // The flag is set through a free function and outlives a test, and some tests below turn
        // it on. Each test therefore starts by choosing the plain build, whose file lies in folder
        // "0"; the standalone build uses folder "1".
        engine::set_feature("standalone", false);
        meta = make_store();
    }
    // Each store made here shares the fixture's folder and achievements, so a second one finds
    // what the first has written. Without an argument, its notices go to the fixture's own
    // problems object.
    std::unique_ptr<MetaProgression> make_store(SaveProblems* told = nullptr) {
        return std::make_unique<MetaProgression>(catalogue().cards, catalogue().decks, achievements,
                                                 data.path(), MetaProgressionConfig{},
                                                 told ? told : &problems);
    }

    std::string plain_file() const { return data.file("0/meta_progression.cfg"); }
    // The file as it stands once what waits has been written.
    engine::ConfigFile load_plain() const {
        // This method can be const although it may write the file, because a const unique_ptr
        // still gives access to a store that can be changed.
        meta->save_if_changed();
        engine::ConfigFile f;
        EXPECT_EQ(f.load(plain_file()), IoStatus::Ok);
        return f;
    }
    // Returns a reference into the current store. Do not keep it across an assignment to meta,
    // which destroys that store.
    const VariantMap& card(std::string_view id) const {
        return meta->card_unlocks_dict.get(id).as_map();
    }
    int64_t card_field(std::string_view id, std::string_view field) const {
        // The fallback of -99 differs from 0 and -1, which are real defaults of these records, so
        // a field without a usable number cannot pass for a fresh one.
        return card(id).get(field).as_int(-99);
    }
    const VariantMap& deck(std::string_view name) const {
        return meta->starting_decks_dict.get(name).as_map();
    }
    int64_t misc(std::string_view field) const {
        return meta->misc_stats_dict.get(field).as_int(-99);
    }
    // Whether the operation changed the file: it is removed first and must come back when what
    // waits is written.
    template <typename Fn>
    bool writes(Fn&& fn) {
        // Without this first save, a change left waiting by earlier lines would bring the file
        // back and be blamed on fn. When fn changes nothing, the file stays removed afterwards,
        // while the records remain in memory.
        meta->save_if_changed();
        std::filesystem::remove(plain_file());
        fn();
        meta->save_if_changed();
        return engine::file_exists(plain_file());
    }

    // meta is declared last so that it is destroyed first: the store works with achievements and
    // problems and must not outlive them.
    testing::TempUserData data;
    SaveProblems problems;
    FakeAchievements achievements;
    std::unique_ptr<MetaProgression> meta;
};

TEST_F(MetaProgressionTest, FreshFileShape) {
    meta->initialise_meta_progression();
    EXPECT_EQ(meta->load_status(), IoStatus::NotFound);
    EXPECT_EQ(meta->last_save_status(), IoStatus::Ok);
    // Folder "1" belongs to the standalone build; the plain build must not even create it.
    EXPECT_FALSE(std::filesystem::exists(data.file("1")));
    EXPECT_EQ(meta->set_aside_path(), "");

    const engine::ConfigFile f = load_plain();
    EXPECT_EQ(f.get_sections(), (Ids{"Cards", "Decks", "Unique_Chips", "Misc", "Tutorial"}));
    const VariantMap cards = f.get_value("Cards", "card_unlocks").as_map();
    // The 308 records are 307 full ones and the empty one of "175". The ids run up to "310", so
    // the number of cards cannot be taken from the last id.
    ASSERT_EQ(cards.size(), 308u);
    EXPECT_EQ(cards.keys().front(), "001");
    EXPECT_EQ(cards.keys().back(), "310");
    int full_records = 0;
    for (const auto& [id, record] : cards) {
        if (id == "175") {
            EXPECT_EQ(record, Variant(VariantMap{}));
            continue;
        }
        EXPECT_EQ(record, Variant(MetaProgression::default_card_record())) << id;
        ++full_records;
    }
    EXPECT_EQ(full_records, 307);
    // Both sides are lists, so the order of the fields is checked along with their names.
    EXPECT_EQ(MetaProgression::default_card_record().keys(),
              Ids(MetaProgression::CARD_FIELDS.begin(), MetaProgression::CARD_FIELDS.end()));
    EXPECT_EQ(MetaProgression::default_card_record().get("highest_difficulty_won_with"),
              Variant(-1));

    const VariantMap decks = f.get_value("Decks", "starting_deck_progress").as_map();
    ASSERT_EQ(decks.size(), 18u);
    EXPECT_EQ(decks.keys().front(), "hearts");
    EXPECT_EQ(decks.keys().back(), "birthday");
    EXPECT_EQ(decks.get("random"), Variant(MetaProgression::default_deck_record()));

    const VariantMap chips = f.get_value("Unique_Chips", "unique_chip_progress").as_map();
    // There is no "008", which leaves 15 chips for ids that reach "016".
    EXPECT_EQ(chips.keys(), (Ids{"001", "002", "003", "004", "005", "006", "007", "009", "010",
                                 "011", "012", "013", "014", "015", "016"}));
    EXPECT_EQ(chips.get("016"), Variant(MetaProgression::default_chip_record()));

    // Counts start at 0, but the two deck sizes start at -1 for "no win yet". The smallest size
    // therefore cannot be a plain minimum: after a first win with five cards it must be 5, not -1.
    EXPECT_EQ(f.get_value("Misc", "misc_stats"),
              Variant(VariantMap{{"current_win_streak", 0},
                                 {"longest_win_streak", 0},
                                 {"total_blackjacks", 0},
                                 {"size_of_largest_winning_deck", -1},
                                 {"size_of_smallest_winning_deck", -1},
                                 {"number_double_back_cards_exploited", 0}}));
    const VariantMap flags = f.get_value("Tutorial", "tutorialisation").as_map();
    ASSERT_EQ(flags.size(), 10u);
    for (const auto& [flag, value] : flags)
        EXPECT_EQ(value, Variant(false)) << flag;
}

TEST_F(MetaProgressionTest, LegacyShapesAreMerged) {
    // The file can be put in place after the fixture has made the store, because the records are
    // read by initialise_meta_progression() and not by the constructor.
    data.write("0/meta_progression.cfg", fixture("meta_legacy.cfg"));
    meta->initialise_meta_progression();
    ASSERT_EQ(meta->load_status(), IoStatus::Ok);

    // A bare unlock state becomes a whole record.
    VariantMap upgraded = MetaProgression::default_card_record();
    // The expected record is the default one with a single field replaced, so the merge must keep
    // the old state and fill in the rest.
    upgraded.set("collected_status", 2);
    EXPECT_EQ(meta->card_unlocks_dict.get("001"), Variant(upgraded));
    // A record missing fields gains them and keeps its own.
    EXPECT_EQ(card_field("003", "collected_status"), 1);
    EXPECT_EQ(card_field("003", "times_taken"), 4);
    EXPECT_EQ(card_field("003", "times_removed"), 0);
    EXPECT_EQ(card_field("003", "highest_difficulty_won_with_down"), -1);
    // Cards the file did not know follow the stored records, in catalogue order; unknown and
    // non-collectable ids stay as they were.
    const Ids keys = meta->card_unlocks_dict.keys();
    // The file holds four records: "001", "003", "999" and "175". Three of them are among the
    // catalogue's 308, so 308 - 3 = 305 are added, which makes 309 with the unknown "999".
    ASSERT_EQ(keys.size(), 4u + 305u);
    EXPECT_EQ(Ids(keys.begin(), keys.begin() + 6), (Ids{"001", "003", "999", "175", "002", "004"}));
    EXPECT_EQ(meta->card_unlocks_dict.get("999"), Variant(VariantMap{{"collected_status", 2}}));
    EXPECT_EQ(meta->card_unlocks_dict.get("175"), Variant(VariantMap{}));
    EXPECT_EQ(card("002"), MetaProgression::default_card_record());

    // "hearts" gains the field it lacked with 0 and keeps its stored 5 runs and difficulty 2.
    EXPECT_EQ(deck("hearts").get("runs_won_down"), Variant(0));
    EXPECT_EQ(deck("hearts").get("runs_started"), Variant(5));
    EXPECT_EQ(deck("hearts").get("highest_difficulty_won_with"), Variant(2));
    EXPECT_EQ(deck("clubs"), MetaProgression::default_deck_record());
    EXPECT_EQ(meta->starting_decks_dict.get("retired_deck"),
              Variant(VariantMap{{"runs_started", 3}}));
    // The 18 decks of a fresh file plus "retired_deck", which is kept as stored and not filled up
    // with default fields.
    EXPECT_EQ(meta->starting_decks_dict.size(), 19u);
    EXPECT_EQ(meta->unique_chip_dict.size(), 15u);

    EXPECT_EQ(misc("number_double_back_cards_exploited"), 0);
    EXPECT_EQ(misc("longest_win_streak"), 4);
    EXPECT_EQ(meta->tutorialisation_dict.get("tutorial_run_seen"), Variant(true));
    EXPECT_EQ(meta->tutorialisation_dict.get("retired_flag"), Variant(true));
    EXPECT_EQ(meta->tutorialisation_dict.get("deck_seen"), Variant(false));
    // Ten known flags plus "retired_flag".
    EXPECT_EQ(meta->tutorialisation_dict.size(), 11u);

    // The merged records are written back, and what the store does not know survives.
    const engine::ConfigFile f = load_plain();
    EXPECT_EQ(f.get_value("Cards", "card_unlocks"), Variant(meta->card_unlocks_dict));
    EXPECT_EQ(f.get_value("Extra", "note"), Variant("kept"));
    // Retired records still count in the deck sums.
    EXPECT_EQ(meta->get_total_num_runs_started(), 8);
    EXPECT_EQ(meta->get_num_total_decks(), 19);
}

TEST_F(MetaProgressionTest, MissingSectionsCountAsMissingAndWrongShapesAreKeptAside) {
    data.write("0/meta_progression.cfg", fixture("meta_no_cards.cfg"));
    meta->initialise_meta_progression();
    // This is 307, the number of full records in a fresh file, and not 308: filling a missing
    // section does not add an empty record for "175".
    EXPECT_EQ(load_plain().get_value("Cards", "card_unlocks").as_map().size(), 307u);
    EXPECT_EQ(misc("total_blackjacks"), 3);
    EXPECT_EQ(misc("size_of_smallest_winning_deck"), -1);

    EXPECT_EQ(meta->set_aside_path(), "");

    // A record of another shape: what can be used is kept, and so is the file as it was.
    const std::string wrong = fixture("meta_wrong_shapes.cfg");
    data.write("0/meta_progression.cfg", wrong);
    // A new store is needed because the old one has already loaded its records, and
    // set_aside_path() should tell about this load alone.
    meta = make_store();
    meta->initialise_meta_progression();
    ASSERT_FALSE(meta->set_aside_path().empty());
    std::string kept;
    ASSERT_EQ(engine::read_file(meta->set_aside_path(), kept), IoStatus::Ok);
    EXPECT_EQ(kept, wrong);
    EXPECT_EQ(card("001"), MetaProgression::default_card_record());
    EXPECT_EQ(card("002"), MetaProgression::default_card_record());
    // Within one record the fields are judged one by one: the unusable state falls back to LOCKED
    // while the 2 of times_taken stays.
    EXPECT_EQ(card_field("003", "collected_status"), MetaProgression::LOCKED);
    EXPECT_EQ(card_field("003", "times_taken"), 2);
    EXPECT_EQ(meta->starting_decks_dict.size(), 18u);
    EXPECT_EQ(misc("total_blackjacks"), 0);
    EXPECT_EQ(misc("longest_win_streak"), 6);
    EXPECT_EQ(meta->tutorialisation_dict.get("deck_seen"), Variant(false));
    EXPECT_EQ(meta->tutorialisation_dict.get("advantage_seen"), Variant(true));
}

// A value the game never writes comes from damage or an edit: the file is kept aside as it was,
// the line on stderr names the value, only that value is reset to its default, and the rest of
// the progress stays.
TEST_F(MetaProgressionTest, ImpossibleValuesAreResetAndTheFileIsKeptAside) {
    // One value to damage and what it must become. Cards, decks and chips are reached by record
    // and then field; Misc and Tutorial have no record level, so there the field is looked up
    // directly in the section's dictionary.
    struct Case {
        std::string_view section;
        std::string_view key;
        std::string_view record;  // "" for the misc and tutorial records themselves
        std::string_view field;   // "" to replace the whole record
        Variant value;
        Variant reset_to;
    };
    const VariantMap fresh_card = MetaProgression::default_card_record();
    // Some cases lie just outside a range, such as -1 and 3 for collected_status or 5 for a
    // difficulty. Others have the wrong type: the text "7", the fraction 2.5, or 1 where a flag
    // must be true or false. The limits differ by field: foil_collected_status refuses 2, which
    // collected_status accepts.
    const std::vector<Case> cases = {
        {"Cards", "card_unlocks", "001", "collected_status", -1, 0},
        {"Cards", "card_unlocks", "001", "collected_status", 3, 0},
        {"Cards", "card_unlocks", "001", "foil_collected_status", 2, 0},
        {"Cards", "card_unlocks", "001", "highest_difficulty_won_with", 5, -1},
        {"Cards", "card_unlocks", "001", "highest_difficulty_won_with_up", -2, -1},
        {"Cards", "card_unlocks", "001", "times_taken", -1, 0},
        {"Cards", "card_unlocks", "001", "times_removed", "7", 0},
        {"Cards", "card_unlocks", "001", "", "unlocked", fresh_card},
        {"Cards", "card_unlocks", "001", "", 7, fresh_card},  // an early file's bare state
        {"Decks", "starting_deck_progress", "hearts", "current_win_streak", INT64_MIN, 0},
        {"Decks", "starting_deck_progress", "hearts", "runs_started", -3, 0},
        {"Unique_Chips", "unique_chip_progress", "001", "times_won_with", -1, 0},
        {"Misc", "misc_stats", "", "current_win_streak", INT64_MIN, 0},
        {"Misc", "misc_stats", "", "size_of_largest_winning_deck", -2, -1},
        {"Misc", "misc_stats", "", "total_blackjacks", 2.5, 0},
        {"Tutorial", "tutorialisation", "", "deck_seen", 1, false},
    };
    // With no file present, the load writes a fresh one itself, so its text can be read without a
    // save. Each case parses this text anew, so the damage of one case does not reach the next.
    meta->initialise_meta_progression();
    std::string fresh_text;
    ASSERT_EQ(engine::read_file(plain_file(), fresh_text), IoStatus::Ok);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + std::string(c.record) + "/" +
                     std::string(c.field));
        engine::ConfigFile file;
        ASSERT_EQ(file.parse(fresh_text), IoStatus::Ok);
        // Progress that must survive, beside the impossible value.
        VariantMap cards = file.get_value("Cards", "card_unlocks").as_map();
        // This edit must be stored before records is read below. For the Cards cases both touch
        // the same dictionary, and in the other order the second set_value would overwrite the
        // first edit.
        cards["002"].map().set("times_taken", 7);
        file.set_value("Cards", "card_unlocks", cards);
        VariantMap records = file.get_value(c.section, c.key).as_map();
        // target refers into records, so the damage is in place when records is stored again. For
        // Misc with total_blackjacks it is that value itself; for card "001" it is the whole
        // record, of which only the named field is changed unless field is empty.
        Variant& target = c.record.empty() ? records[c.field] : records[c.record];
        if (c.record.empty() || c.field.empty())
            target = c.value;
        else
            target.map().set(c.field, c.value);
        file.set_value(c.section, c.key, records);
        const std::string damaged = file.to_text();
        data.write("0/meta_progression.cfg", damaged);

        // Declared outside the block so that it outlives the capture, whose callback writes to it.
        // The block ends the capture right after the load, before the checks.
        std::vector<std::string> errors;
        meta = make_store();
        {
            engine::LogCapture capture([&](std::string_view line, bool is_error) {
                if (is_error) errors.emplace_back(line);
            });
            meta->initialise_meta_progression();
        }
        ASSERT_FALSE(meta->set_aside_path().empty());
        std::string kept;
        ASSERT_EQ(engine::read_file(meta->set_aside_path(), kept), IoStatus::Ok);
        // The copy set aside must match byte for byte, including the impossible value, so nothing
        // may be repaired before the copy is made.
        EXPECT_EQ(kept, damaged);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string(c.section) + "/"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(meta->set_aside_path()), std::string::npos) << errors[0];

        // Must stay a named variable: stored and now refer into it, and a temporary would be gone
        // before they are used.
        const engine::ConfigFile rewritten = load_plain();
        const VariantMap& stored = rewritten.find_value(c.section, c.key)->as_map();
        const Variant& now = c.record.empty() ? stored.get(c.field) : stored.get(c.record);
        // now is already the value for Misc and Tutorial and for a replaced record; in the other
        // cases the field still has to be looked up in it.
        EXPECT_EQ(c.record.empty() || c.field.empty() ? now : now.as_map().get(c.field),
                  c.reset_to);
        // This is the 7 given to card "002" above: resetting one value must not cost the other
        // records their progress.
        EXPECT_EQ(card_field("002", "times_taken"), 7);
        // The repaired file loads without a word.
        meta = make_store();
        meta->initialise_meta_progression();
        EXPECT_EQ(meta->set_aside_path(), "");
    }
}

TEST_F(MetaProgressionTest, HugeCountsStayAtTheEndOfTheirRange) {
    // Both files' counts that a win raises stand at the largest 64-bit value. One more win must
    // leave them there; wrapping around would give INT64_MIN, a value the load refuses as
    // impossible.
    data.write("0/meta_progression.cfg",
               "[Decks]\nstarting_deck_progress={\"hearts\": {\"current_win_streak\": "
               "9223372036854775807, \"runs_won_up\": 9223372036854775807}, \"clubs\": "
               "{\"runs_won_up\": 9223372036854775807}}\n");
    meta->initialise_meta_progression();
    meta->on_Player_won_run("hearts", true, {}, {"020"}, true);
    EXPECT_EQ(deck("hearts").get("current_win_streak"), Variant(INT64_MAX));
    EXPECT_EQ(deck("hearts").get("runs_won_up"), Variant(INT64_MAX));
    // The total is returned as an int, so the sum over both decks, far beyond that type, must end
    // at its maximum as well.
    EXPECT_EQ(meta->get_total_num_runs_won(), std::numeric_limits<int>::max());
}

TEST_F(MetaProgressionTest, DamagedFileIsKeptAsideBeforeFreshRecords) {
    // An empty text selects a prepared damaged file, or for the standalone build one encrypted
    // with another password. Because "" is taken, "\n" stands for a file of zero bytes.
    struct Case {
        const char* name;
        bool standalone;
        std::string relative;
        std::string text;  // written as it is; empty: the fixture or the other password
    };
    for (const Case& c : {Case{"damaged plain file", false, "0/meta_progression.cfg", ""},
                          Case{"other password", true, "1/meta_progression.cfg", ""},
                          Case{"empty plain file", false, "0/meta_progression.cfg", "\n"},
                          Case{"empty encrypted file", true, "1/meta_progression.cfg", "\n"},
                          Case{"only foreign sections", false, "0/meta_progression.cfg",
                               "[Elsewhere]\nnote=1\n"}}) {
        SCOPED_TRACE(c.name);
        // Set before the load, because the flag decides which folder and which form of file the
        // store uses.
        engine::set_feature("standalone", c.standalone);
        meta = make_store();
        std::string original;
        if (!c.text.empty()) {
            original = c.text == "\n" ? "" : c.text;
            engine::ensure_dir(engine::parent_dir(data.file(c.relative)));
            // Removes what the case before left under this name. The stream in the next line is a
            // temporary, so it is flushed and closed at the end of its statement, before the store
            // reads the file.
            std::filesystem::remove(data.file(c.relative));
            { std::ofstream(data.file(c.relative)) << original; }
        } else if (c.standalone) {
            engine::ensure_dir(data.file("1"));
            engine::ConfigFile other;
            other.set_value("Misc", "misc_stats", VariantMap{{"total_blackjacks", 99}});
            ASSERT_EQ(other.save_encrypted_pass(data.file(c.relative), "not_the_password"),
                      IoStatus::Ok);
            // The encrypted bytes are not known beforehand, so they are read back from disk to be
            // compared with the copy set aside.
            original = data.read(c.relative);
        } else {
            original = fixture("meta_damaged.cfg");
            data.write(c.relative, original);
        }

        std::vector<std::string> errors;
        {
            engine::LogCapture capture([&](std::string_view line, bool is_error) {
                if (is_error) errors.emplace_back(line);
            });
            meta->initialise_meta_progression();
        }
        // An empty or record-less file reads and parses; the others do not.
        EXPECT_EQ(meta->load_status() == IoStatus::Ok, !c.text.empty() && !c.standalone);
        const std::string aside = meta->set_aside_path();
        ASSERT_FALSE(aside.empty());
        // The copy must lie in the same folder as the damaged file, so each build keeps its own.
        EXPECT_EQ(engine::parent_dir(aside), engine::parent_dir(data.file(c.relative)));
        EXPECT_NE(aside.find("meta_progression.cfg.damaged-"), std::string::npos);
        std::string kept;
        ASSERT_EQ(engine::read_file(aside, kept), IoStatus::Ok);
        EXPECT_EQ(kept, original);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(aside), std::string::npos);
        // Fresh records took the file's place.
        EXPECT_EQ(meta->last_save_status(), IoStatus::Ok);
        EXPECT_EQ(meta->card_unlocks_dict.size(), 308u);
        // The name now holds the fresh records; the old content lives on only in the copy.
        EXPECT_NE(data.read(c.relative), original);
        EXPECT_FALSE(problems.has_notices());  // nothing was lost: no failure to tell
    }
}

TEST_F(MetaProgressionTest, UnreadableFileIsLeftUntouchedUntilTheNextStart) {
    // A profile with progress in it.
    meta->initialise_meta_progression();
    meta->_on_CardUnlocked("040", false);
    meta->on_StartingDeck_selected("hearts");
    // The progress has to be on disk before the faults begin, since original is the state that
    // each round must find again.
    ASSERT_EQ(meta->save_if_changed(), IoStatus::Ok);
    const std::string original = data.read("0/meta_progression.cfg");

    for (testing::ReadFault fault :
         {testing::ReadFault::NoFreeDescriptor, testing::ReadFault::NoReadAccess}) {
        SCOPED_TRACE(testing::read_fault_name(fault));
        // A separate object for each round, so that the notice is counted per fault and does not
        // mix with the fixture's own.
        SaveProblems told;
        std::vector<std::string> errors;
        // The checks on the folder wait until this call has returned: while it runs, the test
        // itself could not open the file either.
        testing::with_read_fault(fault, plain_file(), [&] {
            engine::LogCapture capture([&](std::string_view line, bool is_error) {
                if (is_error) errors.emplace_back(line);
            });
            meta = make_store(&told);
            meta->initialise_meta_progression();
            // ReadFailed must stay distinct from NotFound. After NotFound fresh records are
            // written, which here would destroy progress that is still on disk.
            EXPECT_EQ(meta->load_status(), IoStatus::ReadFailed);
            EXPECT_EQ(meta->get_card_id_status("040"), MetaProgression::LOCKED);  // not read
            // The game goes on in memory; nothing is written over the file.
            meta->_on_CardUnlocked("041", false);
            EXPECT_EQ(meta->save_if_changed(), IoStatus::WriteFailed);
            // A second load under the same fault must not set the file aside, and it must not add
            // a second error line or notice, as the counts after the fault show.
            meta->initialise_meta_progression();
            EXPECT_EQ(meta->set_aside_path(), "");
        });
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(plain_file()), std::string::npos);
        EXPECT_EQ(SaveProblems::keys_of(told.take_notices()), std::vector<std::string>{"SAVE_NOTICE_PROGRESS_UNREADABLE"});
        // Still refused once the fault has passed: the process never read the file.
        meta->clear_tutorialisation("deck_seen");
        EXPECT_EQ(meta->save_if_changed(), IoStatus::WriteFailed);
        // The store is destroyed before the file is compared, so a write on its way out would be
        // noticed too. It must also go before told, which was handed to it.
        meta.reset();

        // The next start finds the file unchanged, with its progress.
        EXPECT_EQ(data.read("0/meta_progression.cfg"), original);
        std::vector<std::string> siblings;
        // Listing the folder shows that neither a copy set aside nor a temporary file was left
        // beside the original.
        for (const auto& entry : std::filesystem::directory_iterator(data.file("0")))
            siblings.push_back(entry.path().filename().string());
        EXPECT_EQ(siblings, std::vector<std::string>{"meta_progression.cfg"});
        meta = make_store();
        meta->initialise_meta_progression();
        EXPECT_EQ(meta->load_status(), IoStatus::Ok);
        // Card "040" comes from the original file. The unlock of "041" lived only in the memory of
        // the refused store and is lost by design of this rule.
        EXPECT_EQ(meta->get_card_id_status("040"), MetaProgression::UNREAD);
        EXPECT_EQ(deck("hearts").get("runs_started"), Variant(1));
    }
}

TEST_F(MetaProgressionTest, ChangesBeforeTheFirstLoadNeverWipeProgress) {
    data.write("0/meta_progression.cfg",
               "[Decks]\nstarting_deck_progress={\"hearts\": {\"runs_started\": 9}}\n");
    const std::string before = data.read("0/meta_progression.cfg");
    // Nothing has been read yet: a save is refused and writes nothing.
    EXPECT_EQ(meta->save_meta_progression_file(), IoStatus::WriteFailed);
    EXPECT_EQ(data.read("0/meta_progression.cfg"), before);
    // A change loads the records first and lands on them.
    EXPECT_FALSE(meta->is_loaded());
    // The stored 9 must become 10. Counting on records that were not loaded would give 1 and, at
    // the next save, wipe the 9.
    meta->on_StartingDeck_selected("hearts");
    EXPECT_TRUE(meta->is_loaded());
    const engine::ConfigFile f = load_plain();
    EXPECT_EQ(f.get_value("Decks", "starting_deck_progress")
                  .as_map()
                  .get("hearts")
                  .as_map()
                  .get("runs_started"),
              Variant(10));
    EXPECT_EQ(deck("hearts").get("runs_started"), Variant(10));
    // The title screen's load afterwards keeps the change.
    meta->initialise_meta_progression();
    // A value of 9 here would mean that the load had replaced the records in memory, and 11 that
    // the event had been counted twice.
    EXPECT_EQ(deck("hearts").get("runs_started"), Variant(10));
}

TEST_F(MetaProgressionTest, ManyChangesWriteTheFileOnce) {
    meta->initialise_meta_progression();
    EXPECT_FALSE(meta->has_unsaved_changes());
    // The counter may already stand above zero from earlier writes, so only its growth is
    // compared.
    const uint64_t before = engine::atomic_write_count();
    for (int i = 0; i < 300; ++i)
        meta->increase_player_blackjack_count(1);
    EXPECT_TRUE(meta->has_unsaved_changes());
    EXPECT_EQ(engine::atomic_write_count(), before);
    EXPECT_EQ(meta->save_if_changed(), IoStatus::Ok);
    // The second save finds nothing waiting and must return Ok without writing, which keeps the
    // growth at 1.
    EXPECT_EQ(meta->save_if_changed(), IoStatus::Ok);
    EXPECT_EQ(engine::atomic_write_count(), before + 1);
    EXPECT_EQ(load_plain().get_value("Misc", "misc_stats").as_map().get("total_blackjacks"),
              Variant(300));
}

TEST_F(MetaProgressionTest, BuildsNeverReadEachOthersFile) {
    data.write("0/meta_progression.cfg",
               "[Decks]\nstarting_deck_progress={\"hearts\": {\"runs_started\": 9}}\n");
    const std::string plain_before = data.read("0/meta_progression.cfg");

    // The store was made while the flag was off, yet the load must follow the flag as it stands
    // now.
    engine::set_feature("standalone", true);
    meta->initialise_meta_progression();
    EXPECT_EQ(meta->load_status(), IoStatus::NotFound);
    EXPECT_EQ(deck("hearts").get("runs_started"), Variant(0));
    meta->on_StartingDeck_selected("spades");
    // The change for "spades" must reach the encrypted file before the switch back, so that the
    // bytes compared at the end include it.
    meta->save_if_changed();
    EXPECT_EQ(data.read("0/meta_progression.cfg"), plain_before);
    engine::ConfigFile encrypted;
    // Reading the file as plain text must fail, which shows that the standalone build really
    // encrypted it.
    EXPECT_NE(encrypted.load(data.file("1/meta_progression.cfg")), IoStatus::Ok);
    ASSERT_EQ(encrypted.load_encrypted_pass(data.file("1/meta_progression.cfg"), "m_pyrd_zu_flosk"),
              IoStatus::Ok);
    const std::string encrypted_before = data.read("1/meta_progression.cfg");

    engine::set_feature("standalone", false);
    meta->initialise_meta_progression();
    // The same store now holds the plain file's 9 for "hearts", and the run of "spades" counted a
    // moment ago is gone: nothing is carried over in memory between the builds.
    EXPECT_EQ(deck("hearts").get("runs_started"), Variant(9));
    EXPECT_EQ(deck("spades").get("runs_started"), Variant(0));
    EXPECT_EQ(data.read("1/meta_progression.cfg"), encrypted_before);
}

TEST_F(MetaProgressionTest, FailedWriteIsReportedOnceAndRecordsStayInMemory) {
    // A file named "0" stops the folder from being created, so writing fails without any change of
    // permissions, also when the tests run as root.
    data.write("0", "a file where the progress folder belongs");
    std::vector<std::string> errors;
    {
        engine::LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        meta->initialise_meta_progression();
        EXPECT_EQ(meta->last_save_status(), IoStatus::WriteFailed);
        meta->_on_CardUnlocked("002", false);
        EXPECT_EQ(meta->save_if_changed(), IoStatus::WriteFailed);
    }
    EXPECT_EQ(meta->get_card_id_status("002"), MetaProgression::UNREAD);
    // Two saves fail, one in the load and one after the unlock, but they give a single error line
    // and a single notice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("0/meta_progression.cfg"), std::string::npos);
    EXPECT_EQ(SaveProblems::keys_of(problems.take_notices()), std::vector<std::string>{"SAVE_NOTICE_PROGRESS_NOT_SAVED"});
}

class MetaProgressionRecordsTest : public MetaProgressionTest {
  protected:
    // The base constructor has already run and made the store, so each test of this class starts
    // with fresh records loaded and written.
    MetaProgressionRecordsTest() { meta->initialise_meta_progression(); }
};

TEST_F(MetaProgressionRecordsTest, CardsEnteringAndBeingRead) {
    using S = MetaProgression::UnlockStates;
    meta->_on_CardUnlocked("020", false);
    EXPECT_EQ(card_field("020", "collected_status"), S::UNREAD);
    EXPECT_EQ(card_field("020", "times_taken"), 1);
    // A foil copy goes straight to READ in its own field and leaves the plain state UNREAD. Both
    // kinds raise times_taken, so it is now 2.
    meta->_on_CardUnlocked("020", true);
    EXPECT_EQ(card_field("020", "collected_status"), S::UNREAD);
    EXPECT_EQ(card_field("020", "foil_collected_status"), S::READ);
    EXPECT_EQ(card_field("020", "times_taken"), 2);

    // The third argument unlocks the card without counting it as taken.
    meta->_on_CardUnlocked("040", false, true);  // a starting-deck card
    EXPECT_EQ(card_field("040", "collected_status"), S::UNREAD);
    EXPECT_EQ(card_field("040", "times_taken"), 0);

    // Taking "189" also unlocks and counts "190".
    meta->_on_CardUnlocked("189", false);
    EXPECT_EQ(card_field("189", "times_taken"), 1);
    EXPECT_EQ(card_field("190", "collected_status"), S::UNREAD);
    EXPECT_EQ(card_field("190", "times_taken"), 1);

    // Neither the empty record "175" nor the unknown "999" may be changed or given fields;
    // writes() shows that no save was even due.
    EXPECT_FALSE(writes([&] { meta->_on_CardUnlocked("175", false); }));
    EXPECT_FALSE(writes([&] { meta->_on_CardUnlocked("999", false); }));
    EXPECT_EQ(meta->card_unlocks_dict.get("175"), Variant(VariantMap{}));

    // These are "020", "040", "189" and "190"; the foil of "020" does not count as a card of its
    // own.
    EXPECT_EQ(meta->get_num_unlocked_cards(), 4);
    EXPECT_EQ(meta->get_unread_card_ids(), (Ids{"020", "040", "189", "190"}));
    EXPECT_TRUE(writes([&] { meta->_on_CardRead("040"); }));
    EXPECT_EQ(meta->get_card_id_status("040"), S::READ);
    EXPECT_FALSE(writes([&] { meta->_on_CardRead("040"); }));  // READ: nothing
    EXPECT_FALSE(writes([&] { meta->_on_CardRead("041"); }));  // LOCKED: nothing
    EXPECT_EQ(meta->get_card_id_status("041"), S::LOCKED);
    EXPECT_EQ(meta->get_card_id_status("999"), S::LOCKED);
    EXPECT_EQ(meta->get_card_id_completion_status("041"), -1);
    EXPECT_FALSE(achievements.marked("ACH_5_2_COLLECT_EVERY_CARD"));

    // Unlocking the last collectable card marks the collection achievement, once.
    for (const std::string& id : catalogue().cards.collectable_card_ids())
        if (id != "300") meta->card_unlocks_dict[id].map().set("collected_status", 1);
    // The records were edited directly, so no check for the achievement has run yet. This call
    // must not mark it while "300" is still locked.
    meta->_on_CardUnlocked("175", false);
    EXPECT_FALSE(achievements.marked("ACH_5_2_COLLECT_EVERY_CARD"));
    meta->_on_CardUnlocked("300", false);
    // The second unlock would fail the test inside FakeAchievements if it marked the achievement
    // again.
    meta->_on_CardUnlocked("300", false);
    EXPECT_TRUE(achievements.marked("ACH_5_2_COLLECT_EVERY_CARD"));
}

TEST_F(MetaProgressionRecordsTest, FavouritesAndMostRemoved) {
    EXPECT_EQ(meta->get_favourite_card_id(), "");
    EXPECT_EQ(meta->get_favourite_tarot_card_id(), "");
    EXPECT_EQ(meta->get_most_removed_card_id(), "");
    EXPECT_EQ(meta->get_favourite_unique_chip_id(), "");

    for (int i = 0; i < 2; ++i)
        meta->_on_CardUnlocked("150", false);
    for (int i = 0; i < 2; ++i)
        meta->_on_CardUnlocked("030", false);
    // Taken once, it loses to the cards taken twice but leads among the tarot cards.
    meta->_on_CardUnlocked("124", false);             // a tarot card
    EXPECT_EQ(meta->get_favourite_card_id(), "030");  // tie: first in record order
    EXPECT_EQ(meta->get_favourite_tarot_card_id(), "124");

    meta->_on_Card_removed_from_deck("010");
    meta->_on_Card_removed_from_deck("010");
    meta->_on_Card_removed_from_deck("150");
    EXPECT_EQ(meta->get_most_removed_card_id(), "010");
    // Removing a card has its own count and does not touch times_taken.
    EXPECT_EQ(card_field("010", "times_taken"), 0);
    EXPECT_FALSE(writes([&] { meta->_on_Card_removed_from_deck("175"); }));

    meta->on_UniqueChip_selected("009");
    meta->on_UniqueChip_selected("003");
    // Both chips were chosen once; "003" wins by its place in the records, although "009" was
    // chosen first.
    EXPECT_EQ(meta->get_favourite_unique_chip_id(), "003");
    EXPECT_FALSE(
        writes([&] { meta->on_UniqueChip_selected("102"); }));  // difficulty chips have none
    EXPECT_EQ(meta->get_num_total_unique_chips(), 15);

    meta->on_StartingDeck_selected("hearts");
    meta->on_StartingDeck_selected("wizard");
    EXPECT_FALSE(writes([&] { meta->on_StartingDeck_selected("no_such_deck"); }));
    EXPECT_EQ(meta->get_total_num_runs_started(), 2);
    EXPECT_EQ(meta->starting_decks_dict.size(), 18u);
}

TEST_F(MetaProgressionRecordsTest, CountersAndTheirAchievements) {
    // A total of 120 is still too low. The next two calls bring it to 121 and 124; the mark must
    // be there by then and must have been set just once.
    meta->increase_player_blackjack_count(120);
    EXPECT_FALSE(achievements.marked("ACH_2_010_TOTAL_BLACKJACKS"));
    meta->increase_player_blackjack_count(1);
    meta->increase_player_blackjack_count(3);
    EXPECT_TRUE(achievements.marked("ACH_2_010_TOTAL_BLACKJACKS"));
    EXPECT_EQ(meta->get_total_blackjacks(), 124);

    // Twenty are not enough, and the two further calls may mark the achievement only once between
    // them.
    for (int i = 0; i < 20; ++i)
        meta->increase_number_double_back_cards_exploited();
    EXPECT_FALSE(achievements.marked("ACH_3_130_EXPLOIT_DOUBLE_BACK_CARD"));
    meta->increase_number_double_back_cards_exploited();
    meta->increase_number_double_back_cards_exploited();
    EXPECT_TRUE(achievements.marked("ACH_3_130_EXPLOIT_DOUBLE_BACK_CARD"));

    EXPECT_FALSE(meta->is_tutorialisation_cleared("deck_seen"));
    EXPECT_TRUE(writes([&] { meta->clear_tutorialisation("deck_seen"); }));
    EXPECT_EQ(meta->tutorialisation_dict.get("deck_seen"), Variant(true));
    EXPECT_TRUE(meta->is_tutorialisation_cleared("deck_seen"));
    EXPECT_FALSE(meta->is_tutorialisation_cleared("not_a_flag"));
    // Unlike an unknown card or deck, an unknown flag is accepted: it reads as false until it is
    // cleared and is then added as true.
    meta->clear_tutorialisation("not_a_flag");
    EXPECT_EQ(meta->tutorialisation_dict.get("not_a_flag"), Variant(true));
    EXPECT_EQ(load_plain().get_value("Misc", "misc_stats").as_map().get("total_blackjacks"),
              Variant(124));
}

TEST_F(MetaProgressionRecordsTest, WonRunRecordsDifficultyDecksCardsAndChips) {
    // Ids "100" to "104" stand for difficulties 0 to 4. The "005" is passed over, and with "104"
    // and "101" together the result is 4.
    EXPECT_EQ(MetaProgression::difficulty_from_relics({"005", "102"}), 2);
    EXPECT_EQ(MetaProgression::difficulty_from_relics({"100"}), 0);
    EXPECT_EQ(MetaProgression::difficulty_from_relics({"104", "101"}), 4);

    // Lower path, difficulty 2, a deck of five that kept a starting card, two "189".
    meta->on_Player_won_run("hearts", false, {"005", "102"}, {"040", "189", "189", "030", "175"},
                            true);
    EXPECT_TRUE(achievements.marked("ACH_4_BEAT_DIFFICULTY_2_TRIPLE_DOWN"));
    EXPECT_TRUE(achievements.marked("ACH_2_070_TINY_DECK"));
    EXPECT_FALSE(achievements.marked("ACH_2_060_BIG_DECK"));
    EXPECT_FALSE(achievements.marked("ACH_3_120_WIN_WITH_NO_STARTING_CARDS"));
    EXPECT_FALSE(achievements.marked("ACH_3_050_WIN_WITHOUT_ADVANTAGE"));

    const VariantMap& chip = meta->unique_chip_dict.get("005").as_map();
    // The chip gets difficulty 2 in all three fields although the run took the lower path; cards
    // and decks keep the two paths apart.
    for (std::string_view f : {"highest_difficulty_won_with", "highest_difficulty_won_with_up",
                               "highest_difficulty_won_with_down"})
        EXPECT_EQ(chip.get(f), Variant(2)) << f;
    EXPECT_EQ(chip.get("times_won_with"), Variant(1));

    EXPECT_EQ(deck("hearts").get("highest_difficulty_won_with"), Variant(2));
    EXPECT_EQ(deck("hearts").get("highest_difficulty_won_with_down"), Variant(2));
    EXPECT_EQ(deck("hearts").get("highest_difficulty_won_with_up"), Variant(-1));
    EXPECT_EQ(deck("hearts").get("runs_won_down"), Variant(1));
    EXPECT_EQ(deck("hearts").get("current_win_streak"), Variant(1));
    // A first win sets both sizes to 5, replacing the -1 that meant no win.
    EXPECT_EQ(meta->get_size_of_largest_winning_deck(), 5);
    EXPECT_EQ(meta->get_size_of_smallest_winning_deck(), 5);

    // Each copy in the deck counts, so two of "189" give 2, and "190" follows its partner without
    // being in the deck.
    EXPECT_EQ(card_field("189", "times_won_with"), 2);
    EXPECT_EQ(card_field("190", "times_won_with"), 2);
    EXPECT_EQ(card_field("190", "highest_difficulty_won_with_down"), 2);
    EXPECT_EQ(card_field("030", "highest_difficulty_won_with_up"), -1);
    EXPECT_EQ(meta->card_unlocks_dict.get("175"), Variant(VariantMap{}));
    // The four are "040", "189", "190" and "030"; "175" has no fields to record a win in. A win at
    // difficulty 2 earns the stickers for 0, 1 and 2, hence 4 * 3 = 12 for cards and 3 each for
    // the deck and the chip.
    EXPECT_EQ(meta->get_num_cards_won_with(), 4);
    EXPECT_EQ(meta->get_count_unlocked_card_stickers(), 12);
    EXPECT_EQ(meta->get_count_unlocked_deck_stickers(), 3);
    EXPECT_EQ(meta->get_count_starting_decks_won_with(), 1);
    EXPECT_EQ(meta->get_count_unlocked_unique_chip_stickers(), 3);
    EXPECT_EQ(meta->tutorialisation_dict.get("tutorial_run_seen"), Variant(true));

    // Upper path, no difficulty chip, 52 cards none of which the spades deck starts with.
    const Ids big(52, "150");
    // Without a difficulty chip the run counts as difficulty 0, which is a real win and not the -1
    // of a card that never won.
    meta->on_Player_won_run("spades", true, {}, big, false);
    EXPECT_TRUE(achievements.marked("ACH_4_BEAT_DIFFICULTY_0_PLAY_IT_SAFE"));
    EXPECT_TRUE(achievements.marked("ACH_2_060_BIG_DECK"));
    EXPECT_TRUE(achievements.marked("ACH_3_120_WIN_WITH_NO_STARTING_CARDS"));
    EXPECT_TRUE(achievements.marked("ACH_3_050_WIN_WITHOUT_ADVANTAGE"));
    EXPECT_EQ(meta->get_size_of_largest_winning_deck(), 52);
    EXPECT_EQ(meta->get_size_of_smallest_winning_deck(), 5);
    EXPECT_EQ(card_field("150", "times_won_with"), 52);
    EXPECT_EQ(card_field("150", "highest_difficulty_won_with_up"), 0);
    // The overall streak runs across decks: one win with "hearts" and one with "spades" make 2.
    EXPECT_EQ(meta->get_longest_win_streak(), 2);
}

TEST_F(MetaProgressionRecordsTest, RandomDeckNeverWinsWithNoStartingCards) {
    // With "spades", a deck without starting cards earned this achievement. The random deck must
    // not earn it, though its win is still counted.
    meta->on_Player_won_run("random", true, {}, {"150", "151"}, true);
    EXPECT_FALSE(achievements.marked("ACH_3_120_WIN_WITH_NO_STARTING_CARDS"));
    EXPECT_EQ(deck("random").get("runs_won_up"), Variant(1));
}

TEST_F(MetaProgressionRecordsTest, TwentyFirstWinAndWinningEveryCard) {
    for (int i = 0; i < 20; ++i)
        meta->on_Player_won_run("clubs", true, {}, {"020"}, true);
    EXPECT_FALSE(achievements.marked("ACH_2_020_TOTAL_WINS"));
    EXPECT_FALSE(achievements.marked("ACH_5_3_WIN_EVERY_CARD"));
    // This win takes the lower path, and the total adds both paths: 20 + 1 = 21. The streak does
    // not break at the change of path either.
    meta->on_Player_won_run("clubs", false, {}, {"020"}, true);
    EXPECT_TRUE(achievements.marked("ACH_2_020_TOTAL_WINS"));
    EXPECT_EQ(meta->get_total_num_runs_won(), 21);
    EXPECT_EQ(meta->get_longest_win_streak(), 21);

    // Every collectable card but "300" has won; the win that holds it marks the achievement.
    for (const std::string& id : catalogue().cards.collectable_card_ids())
        if (id != "300") meta->card_unlocks_dict[id].map().set("highest_difficulty_won_with", 0);
    // The loop has already given "001" a win, so this run completes nothing. It is also win 22,
    // which must not mark the total again.
    meta->on_Player_won_run("clubs", true, {}, {"001"}, true);
    EXPECT_FALSE(achievements.marked("ACH_5_3_WIN_EVERY_CARD"));
    meta->on_Player_won_run("clubs", true, {}, {"300"}, true);
    EXPECT_TRUE(achievements.marked("ACH_5_3_WIN_EVERY_CARD"));
}

TEST_F(MetaProgressionRecordsTest, EveryDeckAndEveryDeckSticker) {
    const auto& decks = catalogue().decks.starting_deck_dictionary();
    // Writing i + 1 < size stops before the last deck and, unlike size - 1, cannot wrap around for
    // an empty list.
    for (size_t i = 0; i + 1 < decks.size(); ++i)
        meta->on_Player_won_run(decks[i].first, true, {"104"}, {"001"}, true);
    EXPECT_FALSE(achievements.marked("ACH_5_0_BEAT_EVERY_STARTING_DECK"));
    // Difficulty 3 is enough for a win with every deck but earns only 4 of the last deck's 5
    // stickers: 17 * 5 + 4 = 89 of 90.
    meta->on_Player_won_run(decks.back().first, true, {"103"}, {"001"}, true);
    EXPECT_TRUE(achievements.marked("ACH_5_0_BEAT_EVERY_STARTING_DECK"));
    EXPECT_FALSE(achievements.marked("ACH_5_1_COLLECT_EVERY_DECK_STICKER"));
    // The missing sticker may come from the other path, since deck stickers follow the highest
    // difficulty over both.
    meta->on_Player_won_run(decks.back().first, false, {"104"}, {"001"}, true);
    EXPECT_TRUE(achievements.marked("ACH_5_1_COLLECT_EVERY_DECK_STICKER"));
    EXPECT_EQ(meta->get_count_unlocked_deck_stickers(), 5 * 18);
}

TEST_F(MetaProgressionRecordsTest, WinOrLossWithoutAKnownDeck) {
    // A copy, so that the comparison also shows that no record was added for the unknown names.
    const VariantMap decks_before = meta->starting_decks_dict;
    for (std::string_view name : {"", "no_such_deck"}) {
        meta->on_Player_won_run(name, true, {"101"}, {"020"}, false);
        EXPECT_EQ(meta->starting_decks_dict, decks_before) << name;
    }
    // The deck-free parts still count.
    EXPECT_EQ(misc("current_win_streak"), 2);
    EXPECT_EQ(card_field("020", "times_won_with"), 2);
    EXPECT_FALSE(achievements.marked("ACH_3_120_WIN_WITH_NO_STARTING_CARDS"));

    // A loss without a known deck changes nothing at all, so the streak of 2 survives it, whereas
    // a win without a known deck does count towards that streak.
    EXPECT_FALSE(writes([&] { meta->on_Player_lost_run(""); }));
    EXPECT_FALSE(writes([&] { meta->on_Player_lost_run("no_such_deck"); }));
    EXPECT_EQ(misc("current_win_streak"), 2);
}

TEST_F(MetaProgressionRecordsTest, LossResetsCurrentStreaksOnly) {
    meta->on_Player_won_run("red", true, {}, {"030"}, true);
    meta->on_Player_won_run("red", true, {}, {"030"}, true);
    EXPECT_TRUE(writes([&] { meta->on_Player_lost_run("red"); }));
    // The loss clears the current streak of the deck and the overall one, while both longest
    // streaks keep their 2.
    EXPECT_EQ(deck("red").get("current_win_streak"), Variant(0));
    EXPECT_EQ(deck("red").get("longest_win_streak"), Variant(2));
    EXPECT_EQ(misc("current_win_streak"), 0);
    EXPECT_EQ(misc("longest_win_streak"), 2);
}

TEST_F(MetaProgressionRecordsTest, FirstLossClearsTheTutorialRun) {
    // A loss sets this flag just as a win does, so the first finished run is enough whatever its
    // outcome.
    meta->on_Player_lost_run("hearts");
    EXPECT_EQ(meta->tutorialisation_dict.get("tutorial_run_seen"), Variant(true));
}

}  // namespace
}  // namespace game
