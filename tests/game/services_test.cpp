/*
 * Builds the game's services on throwaway data folders and checks their life from start to close.
 * Construction loads settings and texts and makes the object the current one; attach then adds the
 * services that live in a scene tree, and tree steps drive the delayed work such as writing
 * changed records and showing notices. Destruction writes what still waits and gives the current
 * place back to the previous object. The order of declarations therefore matters in these tests:
 * it decides whether the tree or the services go first, and which log lines a capture sees.
 */
#include "game/services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/config_file.h"
#include "engine/io/data_folder_lock.h"
#include "engine/io/file_system.h"
#include "game/catalogue/card_art.h"
#include "game/shell/cursor.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/save_notice.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// Empties whatever an earlier run left under this name, so a test starts from no files. Folders in
// use at the same time need different names, as with "outer" and "inner": a second call with the
// same name deletes the first one's files.
std::string fresh_folder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / "hitstand-services-test" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(Services, StartUpOrderGivesLoadedSettingsTextsAndScaledTimes) {
    Services services(ServicesConfig{.user_data_folder = fresh_folder("start")});
    EXPECT_EQ(&Services::get(), &services);
    // The settings file is written at start-up, with the storefront's language.
    EXPECT_TRUE(engine::file_exists(services.user_data_folder() + "/player_settings.cfg"));
    EXPECT_EQ(services.translation.get_locale(), "en");
    // The authored tables are loaded before anything reads a text.
    EXPECT_NE(services.translation.tr("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
    // An exact count, so adding or removing a card in the catalogue means changing it here.
    EXPECT_EQ(services.cards.card_dictionary().size(), 308u);
    // The settings must be loaded before the times are scaled, because the constant is divided by
    // the speed: at speed 2.0, a constant of 0.5 would give 0.25.
    EXPECT_DOUBLE_EQ(
        services.system.MOVEMENT_TIME_SHORT,
        SystemParameters::CONST_MOVEMENT_TIME_SHORT / services.settings.animation_speed);
}

// The passwords are configuration values; compared without printing them.
TEST(Services, PasswordsComeFromTheConfiguration) {
    {
        Services defaults(ServicesConfig{.user_data_folder = fresh_folder("default_passwords")});
        // EXPECT_TRUE on the comparison prints only true or false when it fails; EXPECT_EQ would
        // print both strings.
        EXPECT_TRUE(defaults.system.save_file_password() ==
                    SystemParameters::DEFAULT_SAVE_FILE_PASSWORD);
    }
    Services configured(ServicesConfig{.user_data_folder = fresh_folder("passwords"),
                                       .save_file_password = "configured"});
    EXPECT_TRUE(configured.system.save_file_password() == "configured");
}

TEST(Services, TranslateUsesTheCurrentTablesAndShowsTheKeyWithoutServices) {
    // Must come before the services are built: with no current object, translate hands the key
    // back.
    EXPECT_EQ(Services::translate("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
    Services services(ServicesConfig{.user_data_folder = fresh_folder("translate")});
    EXPECT_EQ(Services::translate("CARD_NAME_PREFIX_ACE_OF"),
              services.translation.tr("CARD_NAME_PREFIX_ACE_OF"));
    // The equality above would also hold if both calls returned the bare key; this rules that out.
    EXPECT_NE(Services::translate("CARD_NAME_PREFIX_ACE_OF"), "CARD_NAME_PREFIX_ACE_OF");
}

// Without translation tables every text shows its key: the start says so, once, and where it
// looked.
TEST(Services, MissingTranslationTablesAreSaidAtTheStart) {
    const std::string empty = fresh_folder("no_tables");
    std::vector<std::string> errors;
    // Declared before the services, because the message is logged while they are being
    // constructed.
    engine::LogCapture capture([&](std::string_view line, bool is_error) {
        if (is_error) errors.emplace_back(line);
    });
    Services services(ServicesConfig{.user_data_folder = fresh_folder("no_tables_data"),
                                     .translations_folder = empty});
    EXPECT_EQ(services.translation.tr("TITLE_NEW_GAME"), "TITLE_NEW_GAME");
    // Counted after the lookup above, so a missing text must not add an error of its own. It is an
    // ASSERT because the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no translation table in " + empty), std::string::npos) << errors[0];
}

TEST(Services, NestedServicesRestoreThePreviousOne) {
    Services outer(ServicesConfig{.user_data_folder = fresh_folder("outer")});
    {
        Services inner(ServicesConfig{.user_data_folder = fresh_folder("inner")});
        EXPECT_EQ(Services::current(), &inner);
    }
    // The objects nest like a stack: leaving the block destroys the inner one, which puts back the
    // one that was current before it.
    EXPECT_EQ(Services::current(), &outer);
}

TEST(Services, AttachPutsTheTreeServicesUnderTheRootWithThePointerNamedCursor) {
    // Declared outside the block so that it is still alive when the services are destroyed, which
    // the last step depends on.
    engine::SceneTree tree;
    {
        Services services(ServicesConfig{.user_data_folder = fresh_folder("attach")});
        EXPECT_FALSE(services.is_attached());
        EXPECT_EQ(services.cursor(), nullptr);
        services.attach(tree);
        ASSERT_NE(services.cursor(), nullptr);
        EXPECT_EQ(services.cursor()->get_parent(), tree.get_root());
        EXPECT_EQ(tree.get_root()->get_node("Cursor"), services.cursor());
        // The pointer service exists before the navigation service.
        EXPECT_LT(services.cursor()->get_index(), services.navigation()->get_index());
        EXPECT_NE(services.interaction_state(), nullptr);
        // The static accessor goes through the current services, so it must reach the very object
        // this instance holds.
        EXPECT_EQ(&Services::attached_interaction_state(), services.interaction_state());
        EXPECT_NE(services.sound_player(), nullptr);
        EXPECT_NE(services.music(), nullptr);
        EXPECT_NE(services.card_art(), nullptr);
        tree.step(1.0 / 60);
    }
    tree.step(1.0 / 60);  // the tree outlives the services without touching them
}

// The card faces carry their names: they load in the language chosen at the start and change
// when the player chooses another.
TEST(Services, TheCardFacesFollowTheChosenLanguage) {
    hitstand_test::HeadlessGame game;
    game.services().translation.set_locale("ru");
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    CardArt& art = *game.services().card_art();
    EXPECT_EQ(art.loaded_language(), "ru");
    // The Devil (id 137) names itself on its banner; the two of hearts (002) shows pips.
    const engine::Image devil_ru = art.card_art_array[136]->image();
    // A card sits at its id minus one: 137 at index 136, 002 at index 1. Both pictures are taken
    // before the language changes, as the reference for the comparisons at the end.
    const engine::Image two_ru = art.card_art_array[1]->image();

    game.services().translation.set_locale("ja");
    // The new faces arrive over several steps. The limit of 600 turns a load that never finishes
    // into a failed expectation below instead of an endless loop.
    for (int i = 0; i < 600 && art.loaded_language() != "ja"; ++i)
        game.step();
    EXPECT_EQ(art.loaded_language(), "ja");
    EXPECT_FALSE(art.card_art_array[136]->image() == devil_ru);
    // The control for the line above: a face without words must stay identical, so the changed
    // picture is down to the language and not to loading again.
    EXPECT_TRUE(art.card_art_array[1]->image() == two_ru);
}

TEST(ServicesDeathTest, AnInteractionStateBeforeAttachIsAProgrammingError) {
    // The statement runs in a child process, so the abort does not end the test program, and the
    // text is matched against what the child writes to stderr.
    EXPECT_DEATH(
        {
            Services services(ServicesConfig{.user_data_folder = fresh_folder("unattached")});
            Services::attached_interaction_state();
        },
        "no interaction state");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(ServicesStores, AFrameWithManyRecordChangesWritesTheProgressFileOnce) {
    const std::string folder = fresh_folder("coalesced");
    const std::string progress = folder + "/0/meta_progression.cfg";
    {
        Services services(ServicesConfig{.user_data_folder = folder});
        // Declared after the services, so it is destroyed first: the write at closing has to work
        // without another step of the tree.
        engine::SceneTree tree;
        services.attach(tree);
        services.meta.initialise_meta_progression();
        // Lets the writes caused by initialising happen now, so that the count taken next covers
        // only the changes below.
        tree.step(1.0 / 60);

        const uint64_t before = engine::atomic_write_count();
        for (int i = 0; i < 300; ++i)
            services.meta.increase_player_blackjack_count(1);
        EXPECT_EQ(engine::atomic_write_count(), before);  // nothing yet inside the frame
        tree.step(1.0 / 60);
        // All 300 changes end in a single write, made by the step and not by the calls.
        EXPECT_EQ(engine::atomic_write_count(), before + 1);
        tree.step(1.0 / 60);
        EXPECT_EQ(engine::atomic_write_count(), before + 1);  // nothing changed: no write

        // What waits when the game closes is written as it closes.
        services.settings.save_new_value("music", 9);
        services.meta.increase_player_blackjack_count(1);
    }
    engine::ConfigFile file;
    ASSERT_EQ(file.load(progress), engine::IoStatus::Ok);
    // 300 from the loop and 1 added just before closing: 301 shows that the last change reached
    // the file without a step.
    EXPECT_EQ(file.get_value("Misc", "misc_stats").as_map().get("total_blackjacks"),
              engine::Variant(301));
    ASSERT_EQ(file.load(folder + "/player_settings.cfg"), engine::IoStatus::Ok);
    EXPECT_EQ(file.get_value("Settings", "music"), engine::Variant(9));
}

TEST(ServicesStores, AFailedSaveIsShownOnceOnScreen) {
    const std::string folder = fresh_folder("notice");
    Services services(ServicesConfig{.user_data_folder = folder});
    engine::SceneTree tree;
    services.attach(tree);
    ASSERT_NE(services.save_notice(), nullptr);
    EXPECT_EQ(services.save_notice()->get_parent(), tree.get_root());
    tree.step(1.0 / 60);
    EXPECT_FALSE(services.save_notice()->is_shown());

    // A file where the progress folder belongs: every write of the progress file fails.
    ASSERT_EQ(engine::write_file_atomic(folder + "/0", "in the way"), engine::IoStatus::Ok);
    // Keeps the expected error lines of the failing writes out of the test output.
    engine::LogCapture quiet([](std::string_view, bool) {});
    services.meta.initialise_meta_progression();
    tree.step(1.0 / 60);
    ASSERT_TRUE(services.save_notice()->is_shown());
    EXPECT_EQ(services.save_notice()->shown_texts(),
              std::vector<std::string>{services.translation.tr("SAVE_NOTICE_PROGRESS_NOT_SAVED")});
    // Guards the comparison above, which would also pass if the text were missing and both sides
    // were the key.
    EXPECT_NE(services.save_notice()->shown_texts()[0], "SAVE_NOTICE_PROGRESS_NOT_SAVED");

    // Later failures of the same file add nothing; the notice goes after its time.
    services.meta.clear_tutorialisation("deck_seen");
    // Runs 0.1 seconds, about six frames, past the notice's time, so that rounding in the summed
    // steps cannot leave it on screen.
    for (double t = 0; t < SaveNotice::NOTICE_SECONDS + 0.1; t += 1.0 / 60)
        tree.step(1.0 / 60);
    EXPECT_FALSE(services.save_notice()->is_shown());
    // This failure comes after the notice has gone, so it shows that a file is reported once for
    // these services, not once for each notice.
    services.meta.clear_tutorialisation("advantage_seen");
    tree.step(1.0 / 60);
    EXPECT_FALSE(services.save_notice()->is_shown());
}

TEST(ServicesStores, ASettingsProblemAtStartShowsWhenTheTreeServicesCome) {
    const std::string folder = fresh_folder("early_notice");
    // A folder where the settings file belongs: it cannot be read, nor written over.
    std::filesystem::create_directories(folder + "/player_settings.cfg");
    engine::LogCapture quiet([](std::string_view, bool) {});
    Services services(ServicesConfig{.user_data_folder = folder});
    // The problem arises during construction, when there is no notice to show it. The record kept
    // here carries it over to attach.
    EXPECT_TRUE(services.save_problems.was_reported(SavedFile::Settings));
    engine::SceneTree tree;
    services.attach(tree);
    tree.step(1.0 / 60);
    ASSERT_TRUE(services.save_notice()->is_shown());
    EXPECT_EQ(services.save_notice()->shown_texts(),
              std::vector<std::string>{services.translation.tr("SAVE_NOTICE_SETTINGS_UNREADABLE")});
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/player_settings.cfg"));
}

TEST(ServicesStores, ClaimingTheDataFolderLocksItAndClearsStaleTempFiles) {
    const std::string folder = fresh_folder("claim");
    const std::vector<std::string> stale = {"player_settings.cfg.tmp-77-0",
                                            "0/meta_progression.cfg.tmp-77-1",
                                            "1/save_game.cfg.tmp-78-0"};
    for (const std::string& name : stale) {
        // The subfolders 0 and 1 do not exist yet and must be there before the file is written.
        // The names cover the top folder and both subfolders, so the clean-up has to look in each.
        engine::ensure_dir(engine::parent_dir(folder + "/" + name));
        ASSERT_EQ(engine::write_file_atomic(folder + "/" + name, "cut short"),
                  engine::IoStatus::Ok);
    }
    ASSERT_EQ(engine::write_file_atomic(folder + "/0/meta_progression.cfg", "kept"),
              engine::IoStatus::Ok);

    const ServicesConfig config{.user_data_folder = folder};
    std::string error;
    // The result is kept in a variable because the lock has to be held while the second claim is
    // tried below.
    auto lock = Services::claim_user_data_folder(config, &error);
    ASSERT_NE(lock, nullptr) << error;
    for (const std::string& name : stale)
        EXPECT_FALSE(engine::file_exists(folder + "/" + name)) << name;
    // It lies beside one of the removed files, which shows that the clean-up goes by the temporary
    // name and not by the folder.
    EXPECT_TRUE(engine::file_exists(folder + "/0/meta_progression.cfg"));

    // A second instance is refused and removes nothing of the first one's.
    ASSERT_EQ(engine::write_file_atomic(folder + "/player_settings.cfg.tmp-99-0", "in flight"),
              engine::IoStatus::Ok);
    // The lock has to be tried before any clean-up: a temporary file may belong to a write that
    // the running instance has not finished.
    EXPECT_EQ(Services::claim_user_data_folder(config, &error), nullptr);
    EXPECT_NE(error.find("another instance"), std::string::npos) << error;
    EXPECT_TRUE(engine::file_exists(folder + "/player_settings.cfg.tmp-99-0"));
}

}  // namespace
}  // namespace game
