// The won-run and lost-run screens: the final deck read from the save, the win recorded only
// when the save loads, the save gone before the player can leave, the card mat of the floor the
// run ended on, and one action for the first click on either choice card.

#include "game/events/event_end_of_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/features.h"
#include "engine/core/wait_registry.h"
#include "engine/io/file_system.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/new_run.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "tests/events/event_fixture.h"
#include "tests/shell/io_faults.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EndOfRunScreen;
using game::EventPlayerLost;
using game::EventPlayerWonRun;
using game::RunSaveResult;
using Kind = EndOfRunScreen::Kind;

enum class SaveOnDisk { Readable, Unrecognised, Unreadable, Missing };

const char* name_of(SaveOnDisk s) {
    switch (s) {
        case SaveOnDisk::Readable:
            return "readable";
        case SaveOnDisk::Unrecognised:
            return "unrecognised";
        case SaveOnDisk::Unreadable:
            return "unreadable";
        case SaveOnDisk::Missing:
            return "missing";
    }
    return "?";
}

class EndOfRunTest : public EventTest {
  protected:
    EndOfRunTest() {
        engine::set_feature("standalone", false);
        game.tree().register_scene(std::string(game::TITLE_SCREEN_NAME), [this] {
            ++title_screens;
            return std::make_unique<engine::Node>("TitleScreen");
        });
        game.tree().register_scene(std::string(game::RUN_SCREEN_NAME), [this] {
            ++run_screens;
            return std::make_unique<engine::Node>("RunScreen");
        });
    }

    std::string save_path() { return services().run_save.path(); }

    // A run that ended on `floor`: three cards (the second foil with an x value), two relics.
    void write_save(SaveOnDisk kind, const std::string& floor = "downward",
                    const std::string& path = "down") {
        switch (kind) {
            case SaveOnDisk::Readable: {
                game::RunState saved;
                saved.deck = game::RunDeck(&services().cards);
                for (auto [id, x, foil] :
                     {std::tuple{"001", 0, false}, {"149", 3, true}, {"040", 0, false}}) {
                    game::RunDeckCard card;
                    card.card_id = id;
                    card.x_value = x;
                    card.foil = foil;
                    saved.deck.logically_add_card_to_deck(card);
                }
                saved.player_starting_deck = "hearts";
                saved.floor_name = floor;
                saved.floor_path = path;
                saved.player_relics = {"005", "101"};
                ASSERT_EQ(services().run_save.save_game(saved, services().rng),
                          engine::IoStatus::Ok);
                break;
            }
            case SaveOnDisk::Unrecognised:
                ASSERT_TRUE(engine::ensure_dir(engine::parent_dir(save_path())));
                ASSERT_EQ(engine::write_file_atomic(save_path(), "not a save of this game"),
                          engine::IoStatus::Ok);
                break;
            case SaveOnDisk::Unreadable:
                // A folder where the file belongs cannot be read as one.
                ASSERT_TRUE(engine::ensure_dir(save_path()));
                break;
            case SaveOnDisk::Missing:
                break;
        }
    }

    EndOfRunScreen* open(Kind kind) {
        if (kind == Kind::WON) {
            screen = add_event(std::make_unique<EventPlayerWonRun>());
        } else {
            // The lost-run screen replaces the run screen; here it stands beside the stand-in.
            screen = game.tree().get_root()->add_child(std::make_unique<EventPlayerLost>());
        }
        step();
        return screen;
    }
    int wins_recorded(const std::string& deck = "hearts") {
        const engine::VariantMap record = services().meta.starting_decks_dict.get(deck).as_map();
        return static_cast<int>(record.get("runs_won_up").as_int() +
                                record.get("runs_won_down").as_int());
    }
    // The run save's files in its folder (the progress file lives there too).
    std::vector<std::string> files_in_save_folder() {
        std::vector<std::string> names;
        const std::string folder = engine::parent_dir(save_path());
        if (!engine::dir_exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (const std::string name = entry.path().filename().string();
                name.rfind("save_game", 0) == 0)
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    EndOfRunScreen* screen = nullptr;
    int title_screens = 0;
    int run_screens = 0;
};

// What the opening finds on disk, and what it leaves.
struct SaveCase {
    Kind kind;
    SaveOnDisk save;
    RunSaveResult read;
    size_t cards;
    // The save folder afterwards: empty, the damaged file moved aside (never lost), or the
    // unreadable folder left alone.
    const char* left;
};

class EndOfRunSaveTest : public EndOfRunTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(EndOfRunSaveTest, ReadsThenRecordsThenDeletesTheSave) {
    const SaveCase c = GetParam();
    write_save(c.save);
    open(c.kind);
    EXPECT_EQ(screen->save_result, c.read);
    EXPECT_EQ(screen->final_deck.size(), c.cards);
    // The win is recorded once, and only from a save that loaded.
    EXPECT_EQ(wins_recorded(), c.kind == Kind::WON && c.read == RunSaveResult::Loaded ? 1 : 0);
    const std::vector<std::string> left = files_in_save_folder();
    if (std::string(c.left).empty()) {
        EXPECT_TRUE(left.empty());
    } else {
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].rfind(c.left, 0), 0u) << left[0];
    }
    // The title screen offers no Continue, even if the player quits now.
    EXPECT_FALSE(services().run_save.probe().can_continue());
    // Nothing reacts before the choice cards begin to fade in.
    EXPECT_TRUE(screen->offered_choices().empty());
    settle();
    EXPECT_EQ(wins_recorded(), c.kind == Kind::WON && c.read == RunSaveResult::Loaded ? 1 : 0);
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen).size(), 2u);
    EXPECT_TRUE(game.rests_at_decision_point()) << testing::PrintToString(engine::pending_waits());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSave, EndOfRunSaveTest,
    testing::Values(
        SaveCase{Kind::WON, SaveOnDisk::Readable, RunSaveResult::Loaded, 3, ""},
        SaveCase{Kind::WON, SaveOnDisk::Unrecognised, RunSaveResult::Unrecognised, 0,
                 "save_game.cfg.damaged-"},
        SaveCase{Kind::WON, SaveOnDisk::Unreadable, RunSaveResult::Unreadable, 0, "save_game.cfg"},
        SaveCase{Kind::WON, SaveOnDisk::Missing, RunSaveResult::Missing, 0, ""},
        SaveCase{Kind::LOST, SaveOnDisk::Readable, RunSaveResult::Loaded, 3, ""},
        SaveCase{Kind::LOST, SaveOnDisk::Unrecognised, RunSaveResult::Unrecognised, 0,
                 "save_game.cfg.damaged-"},
        SaveCase{Kind::LOST, SaveOnDisk::Unreadable, RunSaveResult::Unreadable, 0, "save_game.cfg"},
        SaveCase{Kind::LOST, SaveOnDisk::Missing, RunSaveResult::Missing, 0, ""}),
    [](const testing::TestParamInfo<SaveCase>& info) {
        return std::string(info.param.kind == Kind::WON ? "Won" : "Lost") + "_" +
               name_of(info.param.save);
    });

TEST_F(EndOfRunTest, TheWonRunIsRecordedWithTheSavesDeckPathRelicsAndAdvantage) {
    write_save(SaveOnDisk::Readable, "upward", "up");
    open(Kind::WON);
    const engine::VariantMap record = services().meta.starting_decks_dict.get("hearts").as_map();
    EXPECT_EQ(record.get("runs_won_up").as_int(), 1);
    EXPECT_EQ(record.get("runs_won_down").as_int(), 0);
    // Difficulty 1 from the chip "101" the run held.
    EXPECT_EQ(record.get("highest_difficulty_won_with").as_int(), 1);
    EXPECT_TRUE(screen->up_path);
    EXPECT_EQ(screen->description_label->get_text(),
              "[center]" + game::Services::translate("EVENT_PLAYER_WON_DESCRIPTION") + "[/center]");
}

TEST_F(EndOfRunTest, TheDescriptionTellsAWinOverTheLandlordFromAPathsEnd) {
    struct Case {
        const char* floor;
        SaveOnDisk save;
        const char* key;
    };
    const Case cases[] = {
        {"landlords_office", SaveOnDisk::Readable, "EVENT_PLAYER_WON_FINAL_BOSS_DESCRIPTION"},
        {"downward", SaveOnDisk::Readable, "EVENT_PLAYER_WON_DESCRIPTION"},
        {"upward", SaveOnDisk::Missing, "EVENT_PLAYER_WON_DESCRIPTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        write_save(c.save, c.floor, "down");
        open(Kind::WON);
        EXPECT_EQ(screen->description_label->get_text(),
                  "[center]" + game::Services::translate(c.key) + "[/center]");
        screen->queue_free();
        step();
    }
}

TEST(EndOfRunCardMat, OnlyTheTenFloorsNameACardMat) {
    const std::string tavern = game::BackgroundScene::mat_path("tavern");
    EXPECT_EQ(EndOfRunScreen::card_mat_path_for("tavern"), tavern);
    EXPECT_EQ(EndOfRunScreen::card_mat_path_for("dungeon"),
              game::BackgroundScene::mat_path("dungeon"));
    for (const char* foreign : {"", "../../secrets", "dungeon/../../x", "DUNGEON", "kitchen"})
        EXPECT_EQ(EndOfRunScreen::card_mat_path_for(foreign), tavern) << foreign;
}

TEST_F(EndOfRunTest, TheLostRunShowsTheFinalDeckWithItsSavedValuesInTheLookOnlyView) {
    write_save(SaveOnDisk::Readable, "dungeon", "down");
    open(Kind::LOST);
    ASSERT_EQ(screen->final_deck.size(), 3u);
    EXPECT_EQ(screen->final_deck[1]->card_id, "149");
    EXPECT_EQ(screen->final_deck[1]->x_value, 3);
    EXPECT_TRUE(screen->final_deck[1]->is_foil);
    EXPECT_EQ(screen->view_deck_card->card_id, "135");
    settle();
    EXPECT_EQ(screen->view_deck_card->get_position(),
              game::SystemParameters::ONE_CARD_CHOICE_START_POSITION);
    click_at(middle_of(*screen->view_deck_card));
    settle(2);
    ASSERT_TRUE(screen->choice_controller->is_open());
    EXPECT_EQ(screen->choice_controller->current_prompt(), game::ChoiceController::Prompt::PREVIEW);
    EXPECT_EQ(screen->choice_controller->offered_cards().size(), 3u);
    EXPECT_EQ(state(), States::PREVIEWING);
    screen->choice_controller->_on_BackButton_pressed();
    settle(1);
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(EndOfRunTest, WithoutASaveTheDeckViewOpensNothing) {
    open(Kind::WON);
    settle();
    click_at(middle_of(*screen->view_deck_card));
    settle(1);
    EXPECT_FALSE(screen->choice_controller->is_open());
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(EndOfRunTest, TheTryAgainCardComesFirstAndTheTitleCardLater) {
    open(Kind::LOST);
    game.step_for(game::SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING + 0.1);
    // Both are wired while still transparent.
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen).size(), 2u);
    game.step_for(1.3);
    EXPECT_GT(screen->try_again_card->get_modulate().a, 0.5);
    EXPECT_EQ(screen->done_card->get_modulate().a, 0);
    settle();
    EXPECT_EQ(screen->done_card->get_modulate().a, 1);
}

// Each choice card acts once, also under a double click or a click on the other card during the
// fade; the screen changes only when its fade has ended.
TEST_F(EndOfRunTest, DoneAndTryAgainEachActOnceUnderADoubleClick) {
    struct Case {
        Kind kind;
        bool try_again;
        SaveOnDisk save;
        int titles, runs;
    };
    const Case cases[] = {
        {Kind::LOST, true, SaveOnDisk::Readable, 0, 1},
        {Kind::LOST, false, SaveOnDisk::Readable, 1, 0},
        {Kind::WON, true, SaveOnDisk::Missing, 0, 1},
        {Kind::WON, false, SaveOnDisk::Readable, 1, 0},
        // A save that cannot be replaced: no new run can start, so the title screen follows.
        {Kind::LOST, true, SaveOnDisk::Unreadable, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.kind == Kind::WON ? "won, " : "lost, ")
                     << (c.try_again ? "try again, " : "done, ") << name_of(c.save));
        title_screens = run_screens = 0;
        write_save(c.save);
        open(c.kind);
        settle();
        Card* chosen = c.try_again ? screen->try_again_card : screen->done_card;
        Card* other = c.try_again ? screen->done_card : screen->try_again_card;
        const Vector2 at = middle_of(*chosen);
        click_at(at);
        click_at(at);
        click_at(middle_of(*other));
        EXPECT_EQ(screen->chosen_card(), chosen);
        EXPECT_TRUE(screen->offered_choices().empty());
        game.step_for(0.3);
        EXPECT_EQ(title_screens + run_screens, 0);
        settle(1);
        EXPECT_EQ(title_screens, c.titles);
        EXPECT_EQ(run_screens, c.runs);
        EXPECT_EQ(screen->description_label->get_modulate().a, 0);
        EXPECT_EQ(chosen->get_modulate().a, 0);
        EXPECT_EQ(other->get_modulate().a, 1);
        if (c.runs == 1) {
            // A fresh run's save: hit points, chips and floor of a new run.
            game::RunState fresh;
            fresh.deck = game::RunDeck(&services().cards);
            EXPECT_EQ(services().run_save.read_saved_run(fresh), RunSaveResult::Loaded);
            EXPECT_EQ(fresh.player_hitpoints, 100);
            EXPECT_EQ(fresh.player_chips, 25);
            EXPECT_EQ(fresh.floor_name, "tavern");
            EXPECT_EQ(fresh.deck.size(), 0);
            services().run_save.delete_saved_game();
        }
        screen->queue_free();
        step();
        std::filesystem::remove_all(save_path());
    }
}

// In a folder that can be read but not written the ended run's save cannot be removed, nor a
// new run's written: try again leads to the title, which never offers to continue the run that
// has ended.
TEST_F(EndOfRunTest, InAReadOnlyFolderTryAgainLeavesNoContinueToTheEndedRun) {
    write_save(SaveOnDisk::Readable);
    {
        game::testing::ReadOnlyFolder read_only(engine::parent_dir(save_path()));
        open(Kind::LOST);
        EXPECT_TRUE(engine::file_exists(save_path()));
        settle();
        click_at(middle_of(*screen->try_again_card));
        settle(1);
    }
    EXPECT_EQ(title_screens, 1);
    EXPECT_EQ(run_screens, 0);
    EXPECT_TRUE(engine::file_exists(save_path()));
    EXPECT_FALSE(services().run_save.probe().can_continue());
}

class EndOfRunPicturesTest : public EndOfRunTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(hitstand_test::load_card_art(game));
        services().rng.incidental_rng.set_state(5);
    }
    // Everything faded in, the pointer resting on the try-again card.
    void settle_on_try_again() {
        settle();
        game.input().move_pointer(middle_of(*screen->try_again_card));
        settle(1);
    }
};

TEST_F(EndOfRunPicturesTest, LostRunGolden) {
    write_save(SaveOnDisk::Readable, "dungeon", "down");
    run->hide();
    open(Kind::LOST);
    settle_on_try_again();
    expect_matches_golden(game.snapshot(), "events/player_lost");
}

TEST_F(EndOfRunPicturesTest, WonRunGolden) {
    write_save(SaveOnDisk::Readable, "downward", "down");
    // The run screen's mat, ID card and relics stay as the run left them.
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("downward");
    run->id_card->initialise_id_card("PLAYER", 0, 312, 41, 100, false, true);
    open(Kind::WON);
    settle_on_try_again();
    expect_matches_golden(game.snapshot(), "events/player_won");
}

}  // namespace
}  // namespace event_test
