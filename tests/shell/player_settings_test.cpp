/*
 * Checks how the settings store reads its file, corrects what it finds, keeps the values in memory
 * and writes them back. Building a PlayerSettings stands for a launch: the constructor loads the
 * file, sets the locale and writes the file again where keys are missing or out of range. Later
 * changes stay in memory until save_if_changed(), so the tests call that before they read the
 * disk. The failure tests tell apart a folder that cannot be written, a damaged file and a file
 * that cannot be read, since each is logged and reported in its own way.
 */
#include "game/shell/player_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "engine/text/translation.h"
#include "game/shell/global_storefront.h"
#include "game/shell/save_problems.h"
#include "tests/shell/io_faults.h"
#include "tests/shell/temp_user_data.h"

namespace game {
namespace {

using engine::IoStatus;
using engine::Variant;

constexpr double kInf = std::numeric_limits<double>::infinity();

// A client whose language is German, so "the client's language" is visible as "de".
class GermanClient : public StoreClient {
  public:
    std::string start(const std::string&) override { return "ok"; }
    std::string get_current_game_language() override { return "german"; }
    std::string get_current_ui_language() override { return "german"; }
    void request_current_stats() override {}
    bool is_on_handheld() override { return false; }
};

class PlayerSettingsTest : public ::testing::Test {
  protected:
    PlayerSettingsTest() {
        // Swallows what is logged while the storefront is built. The capture ends with this
        // constructor, so it does not hide lines from the tests themselves.
        engine::LogCapture quiet([](std::string_view, bool) {});
        storefront = std::make_unique<GlobalStorefront>(StorefrontConfig{},
                                                        std::make_unique<GermanClient>());
    }

    // Supplies the section header, so callers pass bare key=value lines, joined by a line break
    // when there are several.
    void write_settings(const std::string& lines) {
        data.write(PlayerSettings::FILE_NAME, "[Settings]\n" + lines + "\n");
    }
    // Acts as a new launch on whatever file is there now. The translation is shared between
    // launches, so a locale set by an earlier one remains until something changes it.
    std::unique_ptr<PlayerSettings> load(SaveProblems* told = nullptr) {
        return std::make_unique<PlayerSettings>(*storefront, translation, data.path(),
                                                told ? told : &problems);
    }
    // Whether the store writes its file now: it is removed first and must come back.
    bool writes_now(PlayerSettings& settings) {
        // When nothing is pending the file stays removed, so a test must cause a write before it
        // reads the disk again.
        std::filesystem::remove(data.file(PlayerSettings::FILE_NAME));
        settings.save_if_changed();
        return engine::file_exists(data.file(PlayerSettings::FILE_NAME));
    }
    // Uses EXPECT because ASSERT cannot return from a function that yields a value. After a failed
    // load the test goes on with whatever the object holds.
    engine::ConfigFile file_on_disk() const {
        engine::ConfigFile f;
        EXPECT_EQ(f.load(data.file(PlayerSettings::FILE_NAME)), IoStatus::Ok);
        return f;
    }

    testing::TempUserData data;
    std::unique_ptr<GlobalStorefront> storefront;
    engine::Translation translation;
    SaveProblems problems;
};

// Runs one stored line at a time through a load, then checks both sides: the member the game uses
// and the value now in the file. For volumes these differ, as the file holds a step from 0 to 10
// and the member holds decibels.
TEST_F(PlayerSettingsTest, StoredValueToMemberAndWrittenBackValue) {
    using Member = std::function<double(const PlayerSettings&)>;
    const Member music = [](const PlayerSettings& s) { return s.music_volume; };
    const Member multiplier = [](const PlayerSettings& s) { return s.windowed_multiplier; };
    const Member speed = [](const PlayerSettings& s) { return s.animation_speed; };
    const Member glitch = [](const PlayerSettings& s) { return s.glitched_intensity; };
    const Member fullscreen = [](const PlayerSettings& s) { return s.is_fullscreen ? 1 : 0; };
    const Member card_back = [](const PlayerSettings& s) { return s.card_back_index; };

    struct Case {
        const char* name;
        std::optional<std::string> stored;  // a line of the file; no file at all when empty
        std::string key;
        Variant written;  // the value the file holds afterwards
        Member member;
        // Flags are given as 1 or 0, so that a double can stand for a member of each type used
        // here.
        double expected;
    };
    // Music step 2 is 20 * log10(0.2) = -13.9794 dB, step 10 is 0 dB and step 0 is minus infinity.
    // Numbers out of range go to the nearest limit, while NaN, infinity and wrong types give the
    // default. The multiplier also loses its fraction, 2.5 becoming 2, but a music step keeps it.
    // The card back wraps around 20 instead: 25 gives 5 and -1 gives 19. The huge index is not
    // wrapped, which would give 19, but becomes 0.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, "music", 2, music, -13.9794},
        {"music above range", "music=11", "music", 10, music, 0.0},
        {"music below range", "music=-3", "music", 0, music, -kInf},
        {"music fraction kept", "music=2.5", "music", 2.5, music, 20 * std::log10(0.25)},
        {"music wrong type", "music=\"loud\"", "music", 2, music, -13.9794},
        {"multiplier 0", "windowed_multiplier=0", "windowed_multiplier", 1, multiplier, 1},
        {"multiplier 9", "windowed_multiplier=9", "windowed_multiplier", 4, multiplier, 4},
        {"multiplier fraction", "windowed_multiplier=2.5", "windowed_multiplier", 2, multiplier, 2},
        {"speed 0.5", "animation_speed=0.5", "animation_speed", 0.75, speed, 0.75},
        {"speed 0.8", "animation_speed=0.8", "animation_speed", 0.8, speed, 0.8},
        {"speed 0", "animation_speed=0", "animation_speed", 0.75, speed, 0.75},
        {"speed nan", "animation_speed=nan", "animation_speed", 1.0, speed, 1.0},
        {"speed inf", "animation_speed=inf", "animation_speed", 1.0, speed, 1.0},
        {"speed as text", "animation_speed=\"2\"", "animation_speed", 1.0, speed, 1.0},
        {"glitch 7", "glitched_intensity=7", "glitched_intensity", 3, glitch, 3},
        {"bool wrong type", "is_fullscreen=0", "is_fullscreen", true, fullscreen, 1},
        {"bool kept", "is_fullscreen=false", "is_fullscreen", false, fullscreen, 0},
        {"card back 25", "card_back_index=25", "card_back_index", 5, card_back, 5},
        {"card back -1", "card_back_index=-1", "card_back_index", 19, card_back, 19},
        {"card back huge", "card_back_index=99999999999", "card_back_index", 0, card_back, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before has written, so that the case without a stored line really
        // starts with no file.
        std::filesystem::remove(data.file(PlayerSettings::FILE_NAME));
        if (c.stored) write_settings(*c.stored);
        auto settings = load();
        EXPECT_EQ(settings->last_save_status(), IoStatus::Ok);
        const double got = c.member(*settings);
        // The difference of two equal infinities is NaN, which no tolerance covers, so silence is
        // compared exactly.
        if (std::isinf(c.expected))
            EXPECT_EQ(got, c.expected);
        else
            EXPECT_NEAR(got, c.expected, 1e-3);
        const engine::ConfigFile f = file_on_disk();
        EXPECT_EQ(f.get_value("Settings", c.key), c.written);
        // A file with a single line, or none, comes back with the full set of keys.
        EXPECT_EQ(f.get_section_keys("Settings").size(), 20u);
    }
}

TEST_F(PlayerSettingsTest, FreshFileHoldsTwentyDefaultsInOrder) {
    auto settings = load();
    EXPECT_EQ(settings->load_status(), IoStatus::NotFound);
    const engine::ConfigFile f = file_on_disk();
    const std::vector<std::string> keys = f.get_section_keys("Settings");
    // Must stop the test on a mismatch, because the loop uses this size to index KEYS.
    ASSERT_EQ(keys.size(), 20u);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], PlayerSettings::KEYS[i]);
        EXPECT_EQ(f.get_value("Settings", keys[i]), settings->default_value(keys[i])) << keys[i];
    }
    EXPECT_NEAR(settings->sound_volume, -13.9794, 1e-3);
    EXPECT_TRUE(settings->is_fullscreen);
    EXPECT_TRUE(settings->play_hover_clicks);
    EXPECT_EQ(settings->animation_speed, 1.0);
    // The empty string means that no language was chosen. The locale then follows the client,
    // whose "german" becomes "de".
    EXPECT_EQ(settings->language, "");
    EXPECT_EQ(translation.get_locale(), "de");
}

TEST_F(PlayerSettingsTest, LanguageStoredOrClientLanguage) {
    write_settings("language=\"ja\"");
    auto settings = load();
    EXPECT_EQ(settings->language, "ja");
    EXPECT_EQ(translation.get_locale(), "ja");

    // Moves the locale away from "ja" to a value the next load should not produce, so that "de"
    // can come from that load alone.
    translation.set_locale("en");
    write_settings("music=3");
    settings = load();
    EXPECT_EQ(settings->language, "");
    EXPECT_EQ(translation.get_locale(), "de");
    // The file keeps the empty string and not "de", so a later launch asks the client again
    // instead of finding a fixed choice.
    EXPECT_EQ(file_on_disk().get_value("Settings", "language"), Variant(""));
}

TEST_F(PlayerSettingsTest, UnknownKeysAndSectionsSurviveEveryWrite) {
    data.write(PlayerSettings::FILE_NAME,
               "[Settings]\nmystery=5\nmusic=4\n[Elsewhere]\nnote=\"kept\"\n");
    auto settings = load();
    // Reads the disk anew at each call, so it covers the write made by the load, the one after a
    // change and the one after the reset.
    const auto still_there = [&] {
        const engine::ConfigFile f = file_on_disk();
        EXPECT_EQ(f.get_value("Settings", "mystery"), Variant(5));
        EXPECT_EQ(f.get_value("Elsewhere", "note"), Variant("kept"));
    };
    still_there();
    settings->save_new_value("music", 7);
    settings->save_if_changed();
    still_there();
    // The reset must touch known keys only. Music going from 7 back to 2 proves that the defaults
    // did reach the file that still holds the foreign entries.
    settings->set_to_defaults_and_save();
    settings->save_if_changed();
    still_there();
    EXPECT_EQ(file_on_disk().get_value("Settings", "music"), Variant(2));
}

// A false result means that the value was refused and the member kept as it was. A number out of
// range is not refused: 0.0 for the speed returns true and is stored as 0.75.
TEST_F(PlayerSettingsTest, SetSettingIgnoresUnknownKeysAndUnusableValues) {
    auto settings = load();
    const double speed = settings->animation_speed;
    EXPECT_FALSE(settings->set_setting("not_a_setting", 3));
    EXPECT_FALSE(settings->set_setting("animation_speed", std::nan("")));
    EXPECT_FALSE(settings->set_setting("animation_speed", "fast"));
    EXPECT_EQ(settings->animation_speed, speed);
    EXPECT_TRUE(settings->set_setting("animation_speed", 0.0));
    EXPECT_EQ(settings->animation_speed, 0.75);  // never 0: every scaled time divides by it
    EXPECT_TRUE(settings->set_setting("music", 10));
    EXPECT_EQ(settings->music_volume, 0.0);
    EXPECT_TRUE(settings->set_setting("language", "fr"));
    EXPECT_EQ(translation.get_locale(), "de");  // set_setting never switches the locale
}

// After the reset the language member and the file hold the empty string, but the running locale
// stays "ja". The text on screen therefore does not switch in the middle of a session; the
// client's language is taken up by the next load.
TEST_F(PlayerSettingsTest, DefaultsKeepTheShownLanguage) {
    write_settings("language=\"ja\"\nunlock_all=true\nhat_index=4");
    auto settings = load();
    settings->set_to_defaults_and_save();
    EXPECT_EQ(settings->save_if_changed(), IoStatus::Ok);
    EXPECT_EQ(settings->language, "");
    EXPECT_FALSE(settings->unlock_all);
    EXPECT_EQ(settings->hat_index, 0);
    EXPECT_EQ(translation.get_locale(), "ja");
    EXPECT_EQ(file_on_disk().get_value("Settings", "language"), Variant(""));
}

TEST_F(PlayerSettingsTest, VolumeStepsRoundTrip) {
    // These are 20 * log10(step / 10) rounded to two decimals, hence the tolerance of 0.01 below:
    // step 5 gives -6.02.
    const double expected_db[] = {-kInf, -20.0, -13.98, -10.46, -7.96, -6.02,
                                  -4.44, -3.10, -1.94,  -0.92,  0.0};
    for (int step = 0; step <= 10; ++step) {
        const double db = PlayerSettings::volume_step_to_db(step);
        if (step == 0)
            EXPECT_EQ(db, -kInf);
        else
            EXPECT_NEAR(db, expected_db[step], 0.01) << step;
        // The way back must give the exact step, and must turn minus infinity into 0, or a volume
        // would drift each time it is converted.
        EXPECT_EQ(PlayerSettings::volume_db_to_step(db), step);
    }
}

TEST_F(PlayerSettingsTest, FailedWriteIsReportedOnceAndValuesStayInMemory) {
    // A file where the data folder belongs: nothing can be written below it.
    data.write("blocked", "a file, not a folder");
    std::vector<std::string> errors;
    // Declared outside the capture's block so that the store can still be examined once the
    // capture has ended.
    std::unique_ptr<PlayerSettings> settings;
    {
        engine::LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        settings = std::make_unique<PlayerSettings>(*storefront, translation,
                                                    data.file("blocked/profile"), &problems);
        EXPECT_EQ(settings->last_save_status(), IoStatus::WriteFailed);
        EXPECT_EQ(settings->animation_speed, 1.0);  // defaults held in memory
        // Causes a second failed write after the one in the constructor. It returns the failure
        // again but must not log another line, which the count of errors below checks.
        settings->save_new_value("animation_speed", 2.0);
        EXPECT_EQ(settings->save_if_changed(), IoStatus::WriteFailed);
    }
    EXPECT_EQ(settings->animation_speed, 2.0);
    ASSERT_EQ(errors.size(), 1u);  // once per launch
    EXPECT_NE(errors[0].find("blocked/profile/player_settings.cfg"), std::string::npos);
    // Two writes failed, yet the player is told once.
    EXPECT_EQ(SaveProblems::keys_of(problems.take_notices()), std::vector<std::string>{"SAVE_NOTICE_SETTINGS_NOT_SAVED"});
}

TEST_F(PlayerSettingsTest, ChangesAreWrittenOnceWhenSaved) {
    auto settings = load();
    EXPECT_FALSE(settings->has_unsaved_changes());
    // The load has already written the defaults, so nothing is pending. That the file is gone does
    // not count as a change.
    EXPECT_FALSE(writes_now(*settings));
    settings->save_new_value("music", 7);
    settings->save_new_value("sound", 3);
    EXPECT_TRUE(settings->has_unsaved_changes());
    // Taken after the load, whose own write would otherwise be counted. Two changed values must
    // then cost a single write.
    const uint64_t before = engine::atomic_write_count();
    EXPECT_TRUE(writes_now(*settings));
    EXPECT_EQ(engine::atomic_write_count(), before + 1);
    EXPECT_EQ(file_on_disk().get_value("Settings", "sound"), Variant(3));
    EXPECT_FALSE(writes_now(*settings));
    // A value of the wrong type is dropped and marks nothing.
    settings->save_new_value("music", "loud");
    EXPECT_FALSE(settings->has_unsaved_changes());

    // A fresh start writes its twenty defaults once, as does a file with missing and clamped keys.
    for (const char* stored : {"", "music=11\nwindowed_multiplier=0"}) {
        std::filesystem::remove(data.file(PlayerSettings::FILE_NAME));
        // The empty string stands for a launch without a file, so nothing is written for it.
        if (*stored) write_settings(stored);
        // In the second round two values are corrected, 11 to 10 and 0 to 1, and the missing keys
        // are added. All of that must go out in one write, not one for each key.
        const uint64_t start = engine::atomic_write_count();
        settings = load();
        EXPECT_EQ(engine::atomic_write_count(), start + 1) << stored;
    }
}

// The damaged file is copied or moved aside unchanged, next to the settings file, before the
// defaults take its name. The log line gives the new path, so that the old contents can be found.
TEST_F(PlayerSettingsTest, DamagedFileIsKeptAsideBeforeTheDefaultsAreWritten) {
    const std::string original = "[Settings]\nmusic=3\nthis line is no setting\n";
    data.write(PlayerSettings::FILE_NAME, original);
    std::vector<std::string> errors;
    std::unique_ptr<PlayerSettings> settings;
    {
        engine::LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        settings = load();
    }
    EXPECT_EQ(settings->load_status(), IoStatus::ParseError);
    const std::string aside = settings->set_aside_path();
    // Stops here when there is no path, since the checks below search it and read the file behind
    // it.
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(engine::parent_dir(aside), data.path());
    EXPECT_NE(aside.find("player_settings.cfg.damaged-"), std::string::npos);
    std::string kept;
    ASSERT_EQ(engine::read_file(aside, kept), IoStatus::Ok);
    EXPECT_EQ(kept, original);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(aside), std::string::npos);
    EXPECT_EQ(file_on_disk().get_section_keys("Settings").size(), 20u);
    // The readable line music=3 is not rescued: one bad line makes the load fall back to the
    // default 2 throughout.
    EXPECT_EQ(file_on_disk().get_value("Settings", "music"), Variant(2));
    EXPECT_FALSE(problems.has_notices());  // not a failure of saving: nothing was lost
}

// Unlike a damaged file, one that cannot be opened may be perfectly good. It is therefore neither
// set aside nor replaced, and the store runs on defaults without writing for that launch.
TEST_F(PlayerSettingsTest, UnreadableFileIsLeftAsItIsAndNeverWrittenOver) {
    for (testing::ReadFault fault :
         {testing::ReadFault::NoFreeDescriptor, testing::ReadFault::NoReadAccess}) {
        SCOPED_TRACE(testing::read_fault_name(fault));
        // A fresh object for each fault, so that the notices of the two rounds do not mix. The
        // later plain load() reports to the fixture's own member instead.
        SaveProblems told;
        write_settings("music=7\nhat_index=3");
        const std::string path = data.file(PlayerSettings::FILE_NAME);
        const std::string original = data.read(PlayerSettings::FILE_NAME);
        std::vector<std::string> errors;
        testing::with_read_fault(fault, path, [&] {
            engine::LogCapture capture([&](std::string_view line, bool is_error) {
                if (is_error) errors.emplace_back(line);
            });
            // The store is created and destroyed inside the fault, so nothing it does can reach
            // the file under normal conditions.
            auto settings = load(&told);
            EXPECT_EQ(settings->load_status(), IoStatus::ReadFailed);
            EXPECT_EQ(settings->hat_index, 0);  // the defaults, in memory only
            settings->save_new_value("hat_index", 5);
            // The save is refused although the value did change. Writing here would replace
            // music=7 and hat_index=3 with defaults.
            EXPECT_EQ(settings->save_if_changed(), IoStatus::WriteFailed);
            EXPECT_EQ(settings->set_aside_path(), "");
        });
        // The failed read and the refused save together leave a single line in the log.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos);
        EXPECT_EQ(SaveProblems::keys_of(told.take_notices()), std::vector<std::string>{"SAVE_NOTICE_SETTINGS_UNREADABLE"});
        // The next start finds the file as it was.
        EXPECT_EQ(data.read(PlayerSettings::FILE_NAME), original);
        // With the fault gone, a new launch gets the stored values back: hat 3, not the 5 that was
        // set in memory, and music step 7, about -3.10 dB.
        auto next = load();
        EXPECT_EQ(next->hat_index, 3);
        EXPECT_NEAR(next->music_volume, PlayerSettings::volume_step_to_db(7), 1e-9);
    }
}

// The command line's window holds for the launch: the members change, the file keeps the stored
// mode through every write, and a change in the panel is stored as usual.
TEST_F(PlayerSettingsTest, ALaunchWindowHoldsInMemoryAndTheStoredModeStays) {
    write_settings("is_fullscreen=true\nwindowed_multiplier=2");
    auto settings = load();
    // Holding a window switches fullscreen off and sets the multiplier to 3, in the members alone.
    settings->hold_window_for_launch(3);
    EXPECT_FALSE(settings->is_fullscreen);
    EXPECT_EQ(settings->windowed_multiplier, 3);
    settings->save_new_value("music_volume", 5);
    settings->save_if_changed();
    EXPECT_TRUE(file_on_disk().get_value("Settings", "is_fullscreen").as_bool());
    EXPECT_EQ(file_on_disk().get_value("Settings", "windowed_multiplier").as_int(), 2);
    // A second store built from the same file starts in fullscreen again, so the held window does
    // not carry over to another launch.
    EXPECT_TRUE(load()->is_fullscreen);

    // The held multiplier has the same upper limit as a stored one, so 9 becomes 4.
    settings->hold_window_for_launch(9);
    EXPECT_EQ(settings->windowed_multiplier, 4);
    // Saving a new value for a held key ends the protection of the stored one: the file now gets 1
    // in place of 2.
    settings->save_new_value("windowed_multiplier", 1);
    settings->save_if_changed();
    EXPECT_EQ(file_on_disk().get_value("Settings", "windowed_multiplier").as_int(), 1);
}

// The remainder operator alone would leave -1 % 5 at -1, so negative values need the step up to 4.
// A count of 0 gives 0, as there is nothing to divide by.
TEST_F(PlayerSettingsTest, WrapIndex) {
    EXPECT_EQ(PlayerSettings::wrap_index(7, 5), 2);
    EXPECT_EQ(PlayerSettings::wrap_index(-1, 5), 4);
    EXPECT_EQ(PlayerSettings::wrap_index(3, 0), 0);
}

}  // namespace
}  // namespace game
