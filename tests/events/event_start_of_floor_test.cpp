// The start of a floor: the lore, the card that enters, the music that starts from its opening
// only when it must, and the one click that fades the screen out before the room ends.

#include "game/events/event_start_of_floor.h"

#include <gtest/gtest.h>

#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/music_player.h"
#include "game/widgets/background_scene.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventStartOfFloor;
using MusicStates = game::MusicPlayer::States;

class StartOfFloorTest : public EventTest {
  protected:
    EventStartOfFloor* open(const std::string& floor) {
        screen = add_event(std::make_unique<EventStartOfFloor>());
        screen->initialise_event(floor);
        return screen;
    }
    game::MusicPlayer& music() { return *services().music(); }

    EventStartOfFloor* screen = nullptr;
};

TEST_F(StartOfFloorTest, TheFloorsMusicStartsFromItsOpeningOnlyWhenItMust) {
    struct Case {
        const char* playing_floor;
        MusicStates playing_state;
        const char* floor;
        bool restarts;
    };
    const Case cases[] = {
        // The run's first start room, after the deck choice: another floor's music, or none.
        {"", MusicStates::TITLE_OR_ELEVATOR, "tavern", true},
        // After the next-floor choice the elevator plays under the old floor's name.
        {"tavern", MusicStates::TITLE_OR_ELEVATOR, "lounge", true},
        // The floor's own music in its success or failure section starts again.
        {"lounge", MusicStates::SUCCESS, "lounge", true},
        {"lounge", MusicStates::FAIL, "lounge", true},
        // A continued run whose title screen already started this floor: it goes on.
        {"basement", MusicStates::INTRO, "basement", false},
        {"basement", MusicStates::LOOP, "basement", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playing_floor << " -> " << c.floor);
        music().current_floor_name = c.playing_floor;
        music().current_state = c.playing_state;
        open(c.floor);
        EXPECT_EQ(music().current_floor_name, c.restarts ? c.floor : c.playing_floor);
        EXPECT_EQ(music().current_state, c.restarts ? MusicStates::INTRO : c.playing_state);
        screen->queue_free();
        step();
    }
}

TEST_F(StartOfFloorTest, ShowsTheLoreAndDealsTheCardThatEntersTheFloor) {
    services().rng.incidental_rng.set_state(99);
    open("underground_casino");
    EXPECT_EQ(screen->description_label->get_text(),
              "[center]" + game::Services::translate("LORE_UNDERGROUND_CASINO_PARAGRAPH") +
                  "[/center]");
    Card* card = screen->done_card;
    EXPECT_EQ(card->card_id, "175");
    EXPECT_EQ(card->card_name, game::Services::translate("LORE_ENTER_BUTTON_NAME"));
    EXPECT_NE(card->get_card_description().find(
                  game::Services::translate("FLOOR_NAME_UNDERGROUND_CASINO")),
              std::string::npos);
    EXPECT_TRUE(card->is_in_group("choices"));
    EXPECT_FALSE(card->show_value);
    EXPECT_EQ(card->get_position(), game::SystemParameters::DEALER_POSITION);
    step();
    EXPECT_EQ(state(), States::PLAYING);
    settle(1);
    const Vector2 offset = card->get_position() - EventStartOfFloor::DONE_CARD_POSITION;
    EXPECT_LE(std::abs(offset.x), EventStartOfFloor::DONE_CARD_JITTER);
    EXPECT_LE(std::abs(offset.y), EventStartOfFloor::DONE_CARD_JITTER);
    EXPECT_TRUE(game.rests_at_decision_point());
    EXPECT_EQ(completed, 0);
}

TEST_F(StartOfFloorTest, OneClickFadesTheScreenOutAndEndsTheRoomOnce) {
    open("tavern");
    settle(1);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, screen->done_card->card_name));
    // The fade takes half a second whatever the animation speed; clicks meanwhile do nothing.
    EXPECT_TRUE(screen->offered_choices().empty());
    click_at(middle_of(*screen->done_card));
    game.step_for(0.3);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(screen->description_label->get_modulate().a, 0);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screen->description_label->get_modulate().a, 0);
    EXPECT_EQ(screen->done_card->get_modulate().a, 0);
}

TEST_F(StartOfFloorTest, AClickWhileTheCardStillFliesInEndsTheRoomOnlyWhenItHasLanded) {
    services().settings.animation_speed = 0.1;
    services().system.update_time_variables(0.1);
    open("dungeon");
    game.step_for(0.3);
    ASSERT_NE(screen->done_card->get_position(), game::SystemParameters::DEALER_POSITION);
    screen->done_card->card_clicked.emit();
    game.step_for(0.6);
    // The fade is over but the card still moves: the room waits for it.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
}

TEST_F(StartOfFloorTest, TheTavernsStartGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    run->move_child(mat, 0);
    mat->set_current_floor("tavern");
    run->id_card->hide();
    services().rng.incidental_rng.set_state(7);
    open("tavern");
    settle(1);
    // The pointer rests on the card: its tooltip names the floor.
    game.input().move_pointer(middle_of(*screen->done_card));
    settle(1);
    expect_matches_golden(game.snapshot(), "events/start_of_floor_tavern");
}

}  // namespace
}  // namespace event_test
