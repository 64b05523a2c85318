// The relic catalogue: its records and pool, the random chip pick on the rewards stream and the
// cumulative text of a difficulty chip, built when asked in the language of that moment.
#include "game/effects/relics/relic_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/io/resources.h"
#include "engine/random/random_number_generator.h"
#include "engine/text/translation.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/relics/relic_ids.h"
#include "game/services.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// The five difficulty texts in English and German, as short markers.
constexpr const char* kTexts =
    "keys,en,de\n"
    "DIFFICULTY_CHIP_0_DESCRIPTION,zero,null\n"
    "DIFFICULTY_CHIP_1_DESCRIPTION,one,eins\n"
    "DIFFICULTY_CHIP_2_DESCRIPTION,two,zwei\n"
    "DIFFICULTY_CHIP_3_DESCRIPTION,three,drei\n"
    "DIFFICULTY_CHIP_4_DESCRIPTION,four,vier\n"
    "RELIC_BLUE_CHIP_NAME,Blue Chip,Blauer Chip\n";

// Checks the relic catalogue against a small two-language text table and a random generator with
// known state. The texts are loaded in the fixture's constructor because a RelicList composes some
// descriptions while it is being built, so each test creates its list afterwards. The list also
// asks the translation again later, so the fixture's translation has to outlive it. The last two
// tests leave the fixture and use the game's own services and translation files.
class RelicListTest : public ::testing::Test {
  protected:
    RelicListTest() { translation.load_csv_text(kTexts); }

    engine::Translation translation;
    SeededRNG rng;
};

TEST_F(RelicListTest, HoldsTwentyRecordsAndTheFifteenUniqueChipsInCatalogueOrder) {
    RelicList relics(rng, translation);
    // The 15 unique chips and the 5 difficulty chips make up the 20.
    EXPECT_EQ(relics.relic_dictionary().size(), 20u);

    const std::vector<std::string> expected_pool(UNIQUE_CHIP_RELIC_IDS.begin(),
                                                 UNIQUE_CHIP_RELIC_IDS.end());
    EXPECT_EQ(relics.chip_relics(), expected_pool);
    for (const std::string& id : relics.chip_relics()) {
        ASSERT_NE(relics.find_relic(id), nullptr) << id;
        // The whole attribute list is compared, so a second attribute on a unique chip would fail
        // too.
        EXPECT_EQ(relics.find_relic(id)->attributes, std::vector<std::string>{"chip"}) << id;
        EXPECT_FALSE(relics.is_difficulty_chip(id)) << id;
    }
    for (std::string_view id : DIFFICULTY_CHIP_RELIC_IDS) {
        ASSERT_NE(relics.find_relic(id), nullptr) << id;
        EXPECT_TRUE(relics.is_difficulty_chip(id)) << id;
    }
    // "008" is a gap in the numbering and "105" lies past the last difficulty chip; an unknown id
    // gives null, and the difficulty question answers false.
    EXPECT_EQ(relics.find_relic("008"), nullptr);
    EXPECT_EQ(relics.find_relic("105"), nullptr);
    EXPECT_FALSE(relics.is_difficulty_chip("008"));

    const RelicRecord* blue = relics.find_relic(RelicList::RELIC_BLUE_CHIP);
    ASSERT_NE(blue, nullptr);
    // The record holds translation keys and not finished texts, so the name follows the language
    // in use when it is shown.
    EXPECT_EQ(blue->name, "RELIC_BLUE_CHIP_NAME");
    EXPECT_EQ(blue->description, "RELIC_BLUE_CHIP_DESCRIPTION");
    EXPECT_EQ(blue->hard_description, "RELIC_BLUE_CHIP_DESCRIPTION_HARD");
}

// The walk goes from the chip's own level down and stops at level 1: "103" gives three, two, one
// and never zero. "100" shows just its own line, and ids that are no difficulty chip give an empty
// text.
TEST_F(RelicListTest, TheDifficultyTextHoldsTheChipsOwnLineThenEachLowerOneDownToChipOne) {
    RelicList relics(rng, translation);
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"100", "zero"},
        {"101", "one"},
        {"102", "two\none"},
        {"103", "three\ntwo\none"},
        {"104", "four\nthree\ntwo\none"},
        {"005", ""},
        {"008", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relics.get_loc_description_difficulty_chip(c.id), c.text) << c.id;
}

TEST_F(RelicListTest, StoredDifficultyTextsKeepTheStartUpLanguageWhileTheOperationFollowsTheNew) {
    RelicList relics(rng, translation);
    // The language changes after the list was built, which separates the texts stored at that time
    // from those composed on request.
    translation.set_locale("de");

    EXPECT_EQ(relics.get_loc_description_difficulty_chip("103"), "drei\nzwei\neins");
    EXPECT_EQ(relics.find_relic("103")->description, "three\ntwo\none");
    EXPECT_EQ(relics.find_relic("103")->hard_description, "three\ntwo\none");
    // The two lowest chips keep their keys, translated when shown.
    EXPECT_EQ(relics.find_relic("101")->description, "DIFFICULTY_CHIP_1_DESCRIPTION");
    EXPECT_EQ(relics.find_relic("100")->hard_description, "DIFFICULTY_CHIP_0_DESCRIPTION");
}

TEST_F(RelicListTest, ARandomChipIsOneDrawFromTheRewardsStreamOverTheWholePool) {
    RelicList relics(rng, translation);
    rng.rewards_rng.set_state(0x1234);
    // The other stream's state is kept to show that a reward pick does not shift it.
    const uint64_t action_state = rng.action_rng.get_state();

    engine::RandomNumberGenerator replay;
    replay.set_state(0x1234);
    // Both bounds are included, so 0 to 14 covers the 15 chips. The upper bound has to follow the
    // size of the pool.
    const int64_t index = replay.randi_range(0, 14);

    EXPECT_EQ(relics.get_random_chip_relic_id(), relics.chip_relics()[static_cast<size_t>(index)]);
    // Equal states after one replayed call prove that the pick consumed exactly one draw; a
    // second, hidden draw would leave them apart.
    EXPECT_EQ(rng.rewards_rng.get_state(), replay.get_state());
    EXPECT_EQ(rng.action_rng.get_state(), action_state);

    // Nothing is excluded: over many draws every unique chip comes up, and repeats happen.
    std::set<std::string> seen;
    bool repeated = false;
    std::string last;
    // The stream continues from the fixed state set above, so these 500 draws are the same on
    // every run and the result does not depend on luck. A repeat here means the same chip twice in
    // a row.
    for (int i = 0; i < 500; ++i) {
        const std::string id = relics.get_random_chip_relic_id();
        repeated = repeated || id == last;
        last = id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_TRUE(repeated);
}

TEST(RelicListServicesTest, TheGameServicesHoldTheCatalogueFromStartUp) {
    hitstand_test::HeadlessGame game;
    EXPECT_EQ(game.services().relics.chip_relics().size(), 15u);
    EXPECT_EQ(game.services().relics.get_loc_description_difficulty_chip("102"),
              game.services().translation.tr("DIFFICULTY_CHIP_2_DESCRIPTION") + "\n" +
                  game.services().translation.tr("DIFFICULTY_CHIP_1_DESCRIPTION"));
}

// Every key of the catalogue has an English row in the game's tables.
TEST(RelicTextsTest, EveryRelicKeyHasAnEnglishRow) {
    const std::string table = engine::resource_path("translations/relics.csv");
    ASSERT_FALSE(table.empty()) << "translations/relics.csv not found";
    engine::Translation translation;
    // The one known file only serves to find the folder; all tables in it are loaded before the
    // list is built.
    ASSERT_TRUE(translation.load_folder(std::filesystem::path(table).parent_path().string()));
    SeededRNG rng;
    RelicList relics(rng, translation);
    for (const auto& [id, record] : relics.relic_dictionary()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(translation.has_text(record.name));
        // The upper difficulty chips store composed text in their descriptions, which is no key to
        // look up. Their keys are checked by level in the loop below.
        if (relics.is_difficulty_chip(id)) continue;
        EXPECT_TRUE(translation.has_text(record.description));
        EXPECT_TRUE(translation.has_text(record.hard_description));
    }
    for (int level = 0; level <= 4; ++level)
        EXPECT_TRUE(
            translation.has_text("DIFFICULTY_CHIP_" + std::to_string(level) + "_DESCRIPTION"));
}

}  // namespace
}  // namespace game
