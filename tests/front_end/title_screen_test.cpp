/*
 * Drives the title and boot screens inside a headless game, with scripted pointer input and
 * stepped time, and checks what the player sees and what lands on disk. A typical test places a
 * save or a fault first, then opens the title, acts on a card or button, and reads back the
 * requested scene, the labels, the stored progress or the save file. That order matters, because
 * the tests expect the title to reflect what was in place when it opened. The title fixture loads
 * the card art before any test body runs, and the boot tests build on it, so they begin with the
 * art already loaded.
 */
#include "game/front_end/title_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/label.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/new_run.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/boot_title_assets.h"
#include "game/front_end/settings_pop_over.h"
#include "game/run/choice_ui.h"
#include "game/run/choice_ui_assets.h"
#include "game/shell/hover_controller.h"
#include "game/shell/save_notice.h"
#include "game/shell/save_problems.h"
#include "game/widgets/card.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/unread_badge.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/shell/io_faults.h"
#include "tests/support/golden.h"
#include "tests/support/legibility.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;
namespace bt = game::boot_title_assets;
using game::TitleScreen;

// Longer than the deal of the title menu at animation speed 1.
constexpr double kDeal = 1.5;

class TitleScreenTest : public MenuTest {
  public:
    // Registers a bare node under the run screen's name, so Continue and New game have a scene to
    // change to without building a real run. Tests therefore check the name of the requested
    // scene, not anything inside it.
    TitleScreenTest() {
        game::register_front_end_screens(game.tree());
        game.tree().register_scene(std::string(game::RUN_SCREEN_NAME), [] {
            return std::make_unique<engine::Node>("MacroController");
        });
        // The loading sits in its own void function because GoogleTest's ASSERT macros contain a
        // return statement and cannot be used directly in a constructor.
        load_card_art();
    }

    void load_card_art() {
        game::CardArt* art = services().card_art();
        art->load_art_into_arrays();
        // Loading advances with the game's steps. The limit of 600 turns a load that never ends
        // into a failed assertion instead of a hanging test.
        for (int i = 0; i < 600 && !art->is_loaded(); ++i)
            step();
        ASSERT_TRUE(art->is_loaded());
    }

    std::string save_path() { return services().run_save.path(); }
    void put_save(const std::string& fixture) {
        // copy_file does not create missing folders, so the parent has to exist first. An existing
        // save is overwritten, which lets a test put a second fixture over the first.
        engine::ensure_dir(engine::parent_dir(save_path()));
        fs::copy_file(fs::path(HITSTAND_TEST_DATA_DIR) / "run" / fixture, save_path(),
                      fs::copy_options::overwrite_existing);
    }

    // Requests the title, takes one step so the scene change happens, and then lets the deal
    // finish so the cards can be found and clicked. Returns null, and leaves title null, when the
    // current scene is not a TitleScreen. Every call replaces title, so pointers taken from the
    // earlier screen must not be used afterwards.
    TitleScreen* open() {
        game.tree().change_scene_to(game::TITLE_SCREEN_NAME);
        step();
        title = dynamic_cast<TitleScreen*>(game.tree().get_current_scene());
        settle(kDeal);
        return title;
    }

    // Looks through the dealt cards by card_name and gives null when there is none, which the
    // tests also use to prove that a card is absent. Needs an open title whose choice_ui still
    // exists; it is null while the settings panel is up.
    game::Card* card(const std::string& name) {
        for (engine::Node* n : title->choice_ui->title_card_choice->get_children())
            if (auto* c = dynamic_cast<game::Card*>(n); c && c->card_name == name) return c;
        return nullptr;
    }
    void click_card(const std::string& name) {
        game::Card* c = card(name);
        // A failed ASSERT leaves only this helper, not the calling test, so the test's later
        // expectations still run and may fail as well.
        ASSERT_NE(c, nullptr) << name;
        click_at(c->get_global_position() + Vector2(20, 30));
    }
    std::string requested() { return game.tree().get_last_requested_scene(); }
    // With a save, New game must be held until its animation has run.
    void hold_new_game() {
        game::Card* new_game = card("TITLE_NEW_GAME");
        ASSERT_NE(new_game, nullptr);
        const Vector2 point = new_game->get_global_position() + Vector2(20, 30);
        // The pointer arrives one step before the press, so the card can register the hover before
        // the button goes down.
        game.input().move_pointer(point);
        step();
        game.input().press_mouse(point);
        // Frames divided by frames per second gives the animation's length in seconds, and the
        // extra 0.2 keeps the button down past its end. Releasing earlier would not count as a
        // completed hold.
        settle(game::choice_ui_assets::NEW_GAME_HOLD_FRAMES /
                   game::choice_ui_assets::NEW_GAME_HOLD_FPS +
               0.2);
        game.input().release_mouse(point);
        step(3);
    }

    // Not owned: the scene tree holds the screen. It is valid only while that screen lives, so a
    // test in which the game itself changes scene has to fetch the new one.
    TitleScreen* title = nullptr;
};

TEST_F(TitleScreenTest, TheSaveProbeDecidesContinueTheIdCardAndTheMat) {
    // One row per state of the save. A continue_label_x of -1 marks rows without Continue; it is
    // never compared, since the label positions are checked only when can_continue is true.
    struct Case {
        const char* what;
        std::function<void(TitleScreenTest&)> prepare;
        bool can_continue;
        int hitpoints, chips;
        std::string_view mat;
        double continue_label_x;
    };
    const Case cases[] = {
        {"no save", [](TitleScreenTest&) {}, false, 100, 25, bt::TITLE_MAT, -1},
        {"a run on a later floor", [](TitleScreenTest& t) { t.put_save("mid_run.cfg"); }, true, 64,
         187, bt::TITLE_MAT_CONTINUE, TitleScreen::CONTINUE_LABEL_X},
        {"a first-version run in the tavern",
         [](TitleScreenTest& t) { t.put_save("first_version.cfg"); }, true, 100, 25,
         bt::TITLE_MAT_CONTINUE_TWO_TAVERN, TitleScreen::CONTINUE_LABEL_TAVERN_X},
        {"an unreadable save (a folder in its place)",
         [](TitleScreenTest& t) { fs::create_directories(t.save_path()); }, false, 100, 25,
         bt::TITLE_MAT, -1},
        {"a save without floor_name",
         [](TitleScreenTest& t) {
             // Starts from a save that can be continued and removes a single key, so the missing
             // floor_name is the only reason for the refusal. The row then expects the same values
             // as having no save, 100 hitpoints instead of the fixture's 64.
             t.put_save("mid_run.cfg");
             engine::ConfigFile file;
             ASSERT_EQ(file.load(t.save_path()), engine::IoStatus::Ok);
             file.erase_section_key("Progression", "floor_name");
             ASSERT_EQ(file.save(t.save_path()), engine::IoStatus::Ok);
         },
         false, 100, 25, bt::TITLE_MAT, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous row left in this folder, such as the directory standing in for
        // a save. Removing a folder that does not exist is no error, so the first row passes
        // through here too.
        fs::remove_all(engine::join_path(game.data_folder(), "0"));
        c.prepare(*this);
        // An ASSERT here ends the whole test and skips the remaining rows, because everything
        // below dereferences title. The EXPECT checks let the other rows run.
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(title->show_continue, c.can_continue);
        EXPECT_EQ(card("TITLE_CONTINUE") != nullptr, c.can_continue);
        EXPECT_NE(card("TITLE_NEW_GAME"), nullptr);
        EXPECT_EQ(title->id_card->health_label->get_text(), std::to_string(c.hitpoints));
        EXPECT_EQ(title->title_mat, c.mat);
        EXPECT_EQ(title->continue_label->is_visible(), c.can_continue);
        if (c.can_continue) {
            EXPECT_DOUBLE_EQ(title->continue_label->get_position().x, c.continue_label_x);
            EXPECT_DOUBLE_EQ(title->new_game_label->get_position().x,
                             TitleScreen::NEW_GAME_LABEL_BESIDE_CONTINUE_X);
        }
        EXPECT_EQ(services().interaction_state()->current_state, States::PLAYING);
    }
}

TEST_F(TitleScreenTest, ContinueAddsTheMissingKeysWritesTheSaveBackAndOpensTheRun) {
    put_save("first_version.cfg");
    open();
    click_card("TITLE_CONTINUE");
    settle(kDeal);
    EXPECT_EQ(requested(), game::RUN_SCREEN_NAME);
    engine::ConfigFile file;
    // Reads the file from disk again, so the keys below are proved to have been written and not
    // merely filled in within memory.
    ASSERT_EQ(file.load(save_path()), engine::IoStatus::Ok);
    for (const auto& [section, key] :
         {std::pair{"Player_Deck", "player_foil_cards"}, std::pair{"Player", "player_relics"},
          std::pair{"Progression", "floor_rooms_array"},
          std::pair{"Progression", "seen_shops_array"}})
        EXPECT_TRUE(file.has_section_key(section, key)) << section << "/" << key;
}

TEST_F(TitleScreenTest, NewGameOverASaveCountsTheOldRunAsLostAndWritesANewRun) {
    put_save("mid_run.cfg");
    open();
    // Checks the starting state first; if the flag were already set, finding it set after the new
    // game would prove nothing.
    ASSERT_FALSE(services().meta.is_tutorialisation_cleared("tutorial_run_seen"));
    hold_new_game();
    EXPECT_EQ(requested(), game::RUN_SCREEN_NAME);
    // The loss of a run with a known starting deck marks the first run as played.
    EXPECT_TRUE(services().meta.is_tutorialisation_cleared("tutorial_run_seen"));
    // The old run stood on a later floor, so reading "tavern" shows that the new run has replaced
    // it in the save.
    EXPECT_EQ(services().run_save.probe().floor_name, "tavern");
}

// When the new run's save cannot be written no new run starts: the title comes again with the
// old run still to be continued, says why, and counts nothing as lost.
TEST_F(TitleScreenTest, ANewGameWhoseSaveCannotBeWrittenLeavesTheOldRunAndSaysWhy) {
    put_save("mid_run.cfg");
    std::string before;
    ASSERT_EQ(engine::read_file(save_path(), before), engine::IoStatus::Ok);
    open();
    {
        // The guard lives just for this block, which covers the hold and the three steps that end
        // hold_new_game, where the failed write takes place.
        game::testing::ReadOnlyFolder read_only(engine::parent_dir(save_path()));
        hold_new_game();
    }
    EXPECT_EQ(requested(), game::TITLE_SCREEN_NAME);
    // (The progress, written as the title opens again, cannot be saved there either.)
    const std::vector<std::string>& said = services().save_notice()->shown_texts();
    // Stops the test before said[0] is read from an empty list.
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said[0], services().translation.tr(game::SaveProblems::NEW_RUN_NOT_STARTED_KEY));
    EXPECT_FALSE(services().meta.is_tutorialisation_cleared("tutorial_run_seen"));
    std::string after;
    ASSERT_EQ(engine::read_file(save_path(), after), engine::IoStatus::Ok);
    EXPECT_EQ(after, before);
    settle(kDeal);
    // The failed start opened a new title, so the pointer from open() is out of date and is
    // fetched again. The 64 hitpoints below are those of the old run in mid_run.cfg.
    title = dynamic_cast<TitleScreen*>(game.tree().get_current_scene());
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->show_continue);
    EXPECT_EQ(title->id_card->health_label->get_text(), "64");
}

// A damaged save is kept aside, and the title says so once: that the run could not be read and
// under which name the file was kept.
TEST_F(TitleScreenTest, ADamagedSaveIsToldOnceWithWhereItWasKept) {
    put_save("mid_run.cfg");
    std::string text;
    ASSERT_EQ(engine::read_file(save_path(), text), engine::IoStatus::Ok);
    // The 19 is the length of "player_hitpoints=64": 16 for the name, 1 for the equals sign and 2
    // for the digits. If the fixture's value changes, find returns npos and replace throws
    // std::out_of_range, so both must be changed together.
    text.replace(text.find("player_hitpoints=64"), 19, "player_hitpoints=2000000000");
    ASSERT_EQ(engine::write_file_atomic(save_path(), text), engine::IoStatus::Ok);
    open();
    EXPECT_FALSE(title->show_continue);
    const std::string kept = services().run_save.set_aside_path();
    ASSERT_FALSE(kept.empty());
    const std::vector<std::string> said = services().save_notice()->shown_texts();
    ASSERT_EQ(said.size(), 1u);
    // Looks for the bare file name, the part after the last slash: "a/b.cfg" gives "b.cfg". With
    // no slash, npos + 1 wraps to 0 and the whole path is used.
    EXPECT_NE(said[0].find(kept.substr(kept.rfind('/') + 1)), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("SAVE_NOTICE"), std::string::npos) << said[0];
    // The file is gone from its place: a second visit says nothing more.
    settle(game::SaveNotice::NOTICE_SECONDS + 0.1);
    // The first notice has outlasted NOTICE_SECONDS by now, so any text found after this visit
    // would be a new one.
    open();
    EXPECT_TRUE(services().save_notice()->shown_texts().empty());
}

TEST_F(TitleScreenTest, NewGameWithoutASaveStartsAtThePressAndRecordsNoLoss) {
    services().meta.initialise_meta_progression();
    open();
    click_card("TITLE_NEW_GAME");
    // Checked straight after the click with no settling in between: without a save to lose, New
    // game needs no hold.
    EXPECT_EQ(requested(), game::RUN_SCREEN_NAME);
    EXPECT_FALSE(services().meta.is_tutorialisation_cleared("tutorial_run_seen"));
    EXPECT_TRUE(services().run_save.probe().can_continue());
}

TEST_F(TitleScreenTest, TheWebButtonsOpenTheirFixedPagesThroughThePlatform) {
    open();
    click_node(*title->feedback_button);
    click_node(*title->store_button);
    // The size must be right before the two entries are indexed; they come in the order of the
    // clicks.
    ASSERT_EQ(window.get_opened_urls().size(), 2u);
    EXPECT_EQ(window.get_opened_urls()[0], TitleScreen::FEEDBACK_URL);
    EXPECT_EQ(window.get_opened_urls()[1], TitleScreen::STORE_URL);
}

TEST_F(TitleScreenTest, EntryMakesTheSaveFoldersAndAHandheldGoesFullScreen) {
    // Set before open(), because going full screen is part of entering the title.
    services().storefront.is_store_handheld = true;
    open();
    EXPECT_TRUE(fs::is_directory(engine::join_path(game.data_folder(), "0")));
    EXPECT_TRUE(fs::is_directory(engine::join_path(game.data_folder(), "1")));
    EXPECT_TRUE(settings().is_fullscreen);
    EXPECT_TRUE(window.is_fullscreen());
}

// "--scale 3" with full screen stored: the title keeps the launch's window.
TEST_F(TitleScreenTest, TheLaunchWindowHoldsOverTheStoredFullScreen) {
    settings().save_new_value("is_fullscreen", true);
    // The window is really full screen at this point, so the later check shows that it was brought
    // back and did not just start out windowed. Scale 3 gives 640 * 3 = 1920 by 360 * 3 = 1080.
    window.set_fullscreen(true);
    settings().hold_window_for_launch(3);
    open();
    EXPECT_FALSE(window.is_fullscreen());
    EXPECT_EQ(window.get_window_size().width, 640 * 3);
    EXPECT_EQ(window.get_window_size().height, 360 * 3);
}

// A directory cannot be created where a regular file has the same name, which produces the failure
// without touching permissions.
TEST_F(TitleScreenTest, AFolderThatCannotBeMadeIsReported) {
    // A file where the save folder should be.
    ASSERT_EQ(engine::write_file_atomic(engine::join_path(game.data_folder(), "1"), "x"),
              engine::IoStatus::Ok);
    open();
    EXPECT_TRUE(services().save_problems.was_reported(game::SavedFile::Run));
}

TEST_F(TitleScreenTest, TheBadgeStaysOnTheIdCardUntilItIsClickedThenTheCustomisationOpens) {
    open();
    EXPECT_TRUE(game::has_unread_badge(*title->id_card->lift_on_hover));
    game.tree().change_scene_to(game::TITLE_SCREEN_NAME);
    open();
    EXPECT_TRUE(game::has_unread_badge(*title->id_card->lift_on_hover));
    click_node(*title->id_card, Vector2(10, 10));
    EXPECT_TRUE(services().meta.is_tutorialisation_cleared(TitleScreen::CUSTOMISATION_SEEN));
    // The click clears the badge's flag at once, while the customisation screen is requested only
    // after some time has passed.
    settle(1.0);
    EXPECT_EQ(requested(), TitleScreen::CUSTOMISATION_SCREEN);
    open();
    // This is a newly opened title, so the missing badge shows that the cleared flag is kept in
    // the meta progress and not in the screen.
    EXPECT_FALSE(game::has_unread_badge(*title->id_card->lift_on_hover));
}

TEST_F(TitleScreenTest, SettingsOpensThePanelOnTheTitleAndItsBackBuildsTheTitleAnew) {
    open();
    click_card("TITLE_SETTINGS");
    settle(kDeal);
    ASSERT_NE(title->settings_popover, nullptr);
    EXPECT_EQ(title->choice_ui, nullptr);
    // The captions went with their cards: nothing of the title lies under the panel.
    EXPECT_FALSE(title->new_game_label->is_visible());
    // Waits for running motion to end, so that legibility is judged on the panel's resting layout.
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(hitstand_test::texts_are_legible(*root()));
    // Emits the panel's signal directly in place of a click on its back button; the test is about
    // how the title answers it.
    title->settings_popover->dismissed.emit();
    step(2);
    auto* again = dynamic_cast<TitleScreen*>(game.tree().get_current_scene());
    ASSERT_NE(again, nullptr);
    // Compares addresses only. The old title may be gone by now and must not be dereferenced.
    EXPECT_NE(again, title);
}

// What the pointer shows over the ID card and the New game card: the player's name on the card,
// the card's own texts in the tooltips, and no translation key anywhere.
TEST_F(TitleScreenTest, HoveredTheIdCardAndNewGameShowTheirTextsAndNoKey) {
    open();
    EXPECT_EQ(title->id_card->name_label->get_text(),
              game::Services::translate("PLAYER_NAME_FALLBACK"));
    // The item and its tooltip are functions, so each is looked up when its row runs and not while
    // the table is being built.
    struct Case {
        const char* what;
        std::function<engine::Node2D*()> item;
        std::function<game::HoverController*()> tooltip;
        std::string title;
    };
    const Case cases[] = {
        {"the ID card", [this] { return title->id_card; },
         [this] { return title->hover_controller; },
         game::Services::translate("TITLE_ID_CARD_DESCRIPTION")},
        {"New game", [this] { return card("TITLE_NEW_GAME"); },
         [this] { return title->choice_ui->hover_panel; }, title->new_game_label->get_text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.input().move_pointer(c.item()->get_global_position() + Vector2(20, 20));
        settle(0.5);
        const game::HoverBubble* bubble = c.tooltip()->hover_bubble;
        ASSERT_TRUE(bubble->is_visible_in_tree());
        EXPECT_EQ(bubble->name_label->get_parsed_text(), c.title);
        EXPECT_TRUE(hitstand_test::texts_are_legible(*root(), &services().translation));
        // Moves the pointer away from both cards and lets the bubble close, so the next row starts
        // without a leftover hover.
        game.input().move_pointer({630, 200});
        settle(0.5);
    }
}

TEST_F(TitleScreenTest, GoldenTitleWithContinue) {
    put_save("mid_run.cfg");
    open();
    expect_matches_golden(game.snapshot(), "front_end/title_with_continue");
}

// --- the boot screen ---

class BootSceneTest : public TitleScreenTest {
  protected:
    // Keeps a raw pointer before ownership moves into the tree; it is valid as long as the boot
    // scene stays alive. No step is taken here, so each test decides when the scene's first frame
    // runs.
    game::BootScene* boot() {
        auto scene = std::make_unique<game::BootScene>(services());
        game::BootScene* b = scene.get();
        game.tree().set_current_scene(std::move(scene));
        return b;
    }
};

TEST_F(BootSceneTest, ALoadDoneBeforeTheTimerShowsTheSplashAtItsEndAndTheTitleOnePeriodLater) {
    game::BootScene* b = boot();
    // The fixture has already loaded the art, so the scene finds the load done in its first step,
    // well before its timer ends.
    step();
    EXPECT_TRUE(b->card_art_loaded);
    EXPECT_FALSE(b->splash_sprite->is_visible());
    // Taken from the scene's own timer, so the test follows a changed duration. The splash is due
    // after one period and the title after two, with 0.05 seconds to spare.
    const double period = b->timer->get_wait_time();
    settle(period);
    EXPECT_TRUE(b->showing_splash);
    EXPECT_TRUE(b->splash_sprite->is_visible());
    expect_matches_golden(game.snapshot(), "front_end/boot_splash");
    EXPECT_NE(requested(), game::TITLE_SCREEN_NAME);
    settle(period + 0.05);
    EXPECT_EQ(requested(), game::TITLE_SCREEN_NAME);
}

TEST_F(BootSceneTest, AFailedLoadShowsWhyAndClosesTheGameWithAStatus) {
    game::BootScene* b = boot();
    step();
    // The failure is simulated by emitting the signal by hand. The path it carries has to turn up
    // in the text on the screen.
    services().card_art()->loading_failed.emit("art/cards/card_art");
    step();
    EXPECT_TRUE(b->failed);
    EXPECT_TRUE(b->error_label->is_visible());
    EXPECT_NE(b->error_label->get_text().find("art/cards/card_art"), std::string::npos);
    settle(game::BootScene::ERROR_SHOW_TIME + 0.1);
    EXPECT_TRUE(game.tree().is_quit_requested());
    EXPECT_EQ(game.tree().get_exit_status(), game::BootScene::EXIT_ART_LOAD_FAILED);
    EXPECT_FALSE(b->splash_sprite->is_visible());
}

// A window system that shows its boxes and lets the player close them at once.
class WindowWithBoxes : public engine::HeadlessPlatform {
  public:
    bool show_error_message(const std::string& title, const std::string& message) override {
        boxes.push_back(title + ": " + message);
        return true;
    }
    std::vector<std::string> boxes;
};

// With no assets at all the fonts are missing too and the screen says nothing: the reason goes
// to the terminal and to a box of the window system, in English when the translation tables are
// missing as well, and the game closes once the box is closed.
TEST_F(BootSceneTest, AFailedLoadSaysWhyInABoxEvenWithoutTranslationsAndClosesAfterIt) {
    // Hides the fixture's window of the same name. It is local to this test, so the services are
    // detached from it at the end, before it is destroyed.
    WindowWithBoxes window;
    services().attach(game.tree(), &window);
    services().translation.clear();
    std::vector<std::string> errors;
    engine::LogCapture capture([&](std::string_view line, bool is_error) {
        // The line arrives as a view, so it is copied into a string that outlives the callback.
        // The vector is declared before the capture and is therefore destroyed after it.
        if (is_error) errors.emplace_back(line);
    });
    game::BootScene* b = boot();
    step();
    services().card_art()->loading_failed.emit("art/card_art_sprite_frames.png");
    EXPECT_TRUE(window.boxes.empty()) << "the reason is drawn before the box covers it";
    // The box appears in this step and not during the emit, which gives the error screen a chance
    // to be drawn first.
    step();
    const std::string english(game::BootScene::LOAD_FAILED_TEXT);
    EXPECT_NE(b->error_label->get_text().find(english), std::string::npos)
        << b->error_label->get_text();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_NE(window.boxes[0].find(english), std::string::npos) << window.boxes[0];
    EXPECT_NE(window.boxes[0].find("art/card_art_sprite_frames.png"), std::string::npos);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(english), std::string::npos) << errors.back();
    // A single step is enough here: once the box has been closed, the game does not wait out
    // ERROR_SHOW_TIME as it does in the test without a box.
    step();
    EXPECT_TRUE(game.tree().is_quit_requested());
    EXPECT_EQ(game.tree().get_exit_status(), game::BootScene::EXIT_ART_LOAD_FAILED);
    services().detach();
}

}  // namespace
}  // namespace menu_test
