/*
 * Checks how RunSaveFormat::read turns a parsed config into a RunState and stream states: what it
 * keeps of the target, what it leaves alone on refusal, and that the fuzz seeds are still
 * readable. The tests compare with or start from the mid-run fixture, which mid_run parses afresh
 * on each call, so a test may spoil its own copy.
 */
#include "game/run/run_save_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/config_cipher.h"
#include "engine/io/file_system.h"
#include "game/run/run_state.h"
#include "tests/fuzz/fuzz_key.h"
#include "tests/run/run_save_fixture.h"

namespace game {
namespace {

using engine::IoStatus;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; callers that go on
// to index the text check first that it is not empty.
std::string read_text(const std::string& path) {
    std::string text;
    EXPECT_EQ(engine::read_file(path, text), IoStatus::Ok) << path;
    return text;
}

class RunSaveFormatTest : public ::testing::Test, public testing::RunSaveWorld {
  protected:
    engine::ConfigFile mid_run() const {
        engine::ConfigFile file;
        EXPECT_EQ(file.parse(read_text(HITSTAND_TEST_DATA_DIR "/run/mid_run.cfg")), IoStatus::Ok);
        return file;
    }
};

// The run controller keeps its deck's listener through a load: the meta-progression still
// hears of the loaded deck's changes.
TEST_F(RunSaveFormatTest, ALoadKeepsTheDecksListenerAndCatalogue) {
    std::vector<std::string> told;
    RunState run;
    // The removal callback is left null, as this test only changes a card. told must end with 027
    // alone, so the load itself may report none of its three cards.
    run.deck =
        RunDeck(&cards, {[&](std::string_view id, bool, bool) { told.emplace_back(id); }, nullptr});
    SavedStreamStates streams{};
    ASSERT_TRUE(RunSaveFormat::read(mid_run(), catalogues, run, streams));
    EXPECT_EQ(run.deck.size(), 3);
    run.deck.logically_change_card_id_in_deck(0, "027");
    EXPECT_EQ(told, (std::vector<std::string>{"027"}));
    EXPECT_FALSE(run.deck.logically_change_card_id_in_deck(0, "072"));  // still checked
}

TEST_F(RunSaveFormatTest, ARefusedReadChangesNothing) {
    engine::ConfigFile file = mid_run();
    // One unknown id in an otherwise valid file; the run and streams below get recognisable values
    // first, so that a partial write shows.
    file.set_value("EncounterSpecific", "unchosen_cards", engine::VariantList{"999"});
    RunState run;
    run.player_chips = 9;
    run.deck.assign_cards({{"001"}});
    SavedStreamStates streams{1, 2, 3, 4, 5};
    std::string why;
    EXPECT_FALSE(RunSaveFormat::read(file, catalogues, run, streams, &why));
    EXPECT_EQ(why, "EncounterSpecific/unchosen_cards[0] \"999\" is no card");
    EXPECT_EQ(run.player_chips, 9);
    EXPECT_EQ(run.deck.player_deck(), (std::vector<std::string>{"001"}));
    EXPECT_EQ(streams, (SavedStreamStates{1, 2, 3, 4, 5}));
}

// The fuzz target's seeds stay runs: the plain ones load, and the encrypted one opens with the
// target's key and reads as the mid-run fixture.
TEST_F(RunSaveFormatTest, TheFuzzCorpusSeedsAreRuns) {
    const std::string corpus = HITSTAND_TEST_DATA_DIR "/../fuzz/corpus/run_save_fuzz/";
    for (const char* name : {"plain_mid_run.cfg", "plain_first_version.cfg"}) {
        const std::string text = read_text(corpus + name);
        ASSERT_FALSE(text.empty());
        // The first byte of a seed tells its form, even for plain text and odd for encrypted, and
        // is cut off with substr(1) before the rest is read.
        EXPECT_EQ(text[0] % 2, 0) << name;
        engine::ConfigFile file;
        ASSERT_EQ(file.parse(text.substr(1)), IoStatus::Ok) << name;
        RunState run;
        SavedStreamStates streams{};
        EXPECT_TRUE(RunSaveFormat::read(file, catalogues, run, streams)) << name;
    }

    const std::string sealed = read_text(corpus + "encrypted_mid_run.bin");
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(sealed[0] % 2, 1);
    std::string plain;
    ASSERT_EQ(engine::config_cipher::decrypt_with_key(sealed.substr(1), fuzzing::fuzz_key(), plain),
              IoStatus::Ok);
    engine::ConfigFile file;
    ASSERT_EQ(file.parse(plain), IoStatus::Ok);
    EXPECT_EQ(file, mid_run());
}

}  // namespace
}  // namespace game
