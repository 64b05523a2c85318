// The run screen's room flow: where a started or continued run enters, what each room's end
// does to the slot, the save points, pause, and the encounter's outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "engine/input/input_event.h"
#include "game/run/pause_menu_view.h"
#include "game/run/room_ids.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/id_card.h"
#include "tests/run/run_screen_fixture.h"

namespace run_screen_test {
namespace {

// What the run screen has open once it rests.
std::string what_is_open(const RunScreen& screen, const std::vector<engine::Node2D*>& offer) {
    if (screen.choice_UI != nullptr) {
        switch (screen.choice_UI->current_screen()) {
            case ChoiceUI::Screen::STARTING_DECK:
                return "starting deck";
            case ChoiceUI::Screen::REWARDS:
                return "rewards";
            case ChoiceUI::Screen::SHOP:
                return "shop";
            case ChoiceUI::Screen::LAND_CARDS:
                return "next floor";
            case ChoiceUI::Screen::TESTING_ROOM:
                return "testing room";
            default:
                return "choice screen";
        }
    }
    if (screen.game_controller != nullptr) return "encounter";
    if (screen.placeholder_room() != nullptr) return "event";
    if (!offer.empty()) return "offer of " + std::to_string(offer.size());
    return "nothing";
}

// The slot of the floor's order array that holds the room.
int slot_of(const game::Services& services, std::string_view floor, std::string_view room) {
    const game::FloorSlots& order = services.rooms.order_array(floor);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] && *order[i] == room) return static_cast<int>(i);
    return -1;
}

TEST_F(RunScreenTest, TheRunEntersWhereItsSaveStands) {
    struct Case {
        const char* what;
        int deck_size;
        const char* floor;
        int slot;
        bool defeated;
        bool test_build;
        const char* expected;
    };
    const Case cases[] = {
        {"a new run", 0, "tavern", 1, false, false, "starting deck"},
        {"a new run of a test build", 0, "tavern", 0, false, true, "starting deck"},
        {"left during the starting deck choice", 0, "tavern", 1, false, false, "starting deck"},
        // Slot 1 is the tavern's start, which opens by itself (a closed room for now).
        {"the deck taken", 10, "tavern", 1, false, false, "event"},
        // The testing room comes at once in the slot before the tavern's start.
        {"the deck taken in a test build", 10, "tavern", 0, false, true, "testing room"},
        // The first encounter after the start is entered without an offer.
        {"after the tavern's start", 10, "tavern", 2, false, false, "encounter"},
        {"after a won encounter", 10, "lounge", 3, true, false, "rewards"},
        {"an empty deck past the tavern", 0, "lounge", 3, false, false, "offer of 2"},
        {"an empty deck late in the tavern", 0, "tavern", 5, false, false, "offer of 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::set_feature("test_build", c.test_build);
        RunState run = run_at(c.floor, c.slot, c.deck_size);
        run.this_opponent_defeated = c.defeated;
        if (c.defeated) run.floor_rooms_array = services().rooms.order_array(c.floor);
        continue_run(run);
        EXPECT_EQ(what_is_open(*screen, offered()), c.expected);
        EXPECT_EQ(screen->state.encounter_count, c.slot);
        // Whatever is open waits for the player: a headless rest there is a rest at a decision.
        EXPECT_TRUE(game.rests_at_decision_point()) << engine::pending_waits().size();
    }
}

TEST_F(RunScreenTest, EachRoomsEndMovesTheSlotAsItRequires) {
    struct Case {
        const char* handler;
        void (RunScreen::*end)();
        int expected_slot;
    };
    const Case cases[] = {
        {"starting deck taken", &RunScreen::_on_ChoiceUI_starting_suit_chosen, 3},
        {"reward taken", &RunScreen::_on_ChoiceUI_reward_card_chosen, 4},
        {"shop left", &RunScreen::_on_ChoiceUI_shop_card_chosen, 4},
        {"testing room left", &RunScreen::_on_ChoiceUI_test_room_finished, 4},
        {"next floor chosen", &RunScreen::_on_ChoiceUI_land_card_chosen, 0},
        {"event completed", &RunScreen::_on_Event_completed, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // Between rooms with no room offer up yet (the rewards of a won encounter show), as
        // when a room ends.
        RunState run = run_at("lounge", 3);
        run.this_opponent_defeated = true;
        continue_run(run);
        (screen->*c.end)();
        EXPECT_EQ(screen->state.encounter_count, c.expected_slot);
        // The next offer has saved the slot it offers.
        const RunState saved = saved_run();
        EXPECT_EQ(saved.encounter_count, c.expected_slot);
        idle();
    }
}

TEST_F(RunScreenTest, AChosenRoomIsSavedInItsSlotAndAShopIsNeverOfferedAgain) {
    continue_run(run_at("lounge", 5));
    const std::string shop(game::ShopRooms::SHOP_CARD_REMOVAL);
    screen->_on_RoomChoiceUI_next_room_chosen(shop);
    const RunState saved = saved_run();
    EXPECT_EQ(saved.floor_rooms_array[5], shop);
    EXPECT_EQ(saved.seen_shops_array, std::vector<std::string>{shop});
    // The floor of hope's one shop slot offers every random shop but that one.
    const std::vector<std::string> later = services().room_rules.get_next_room_possibilities(
        "upward", 2, services().rooms.order_array("upward"), saved.seen_shops_array);
    EXPECT_FALSE(later.empty());
    EXPECT_EQ(std::count(later.begin(), later.end(), shop), 0);
}

TEST_F(RunScreenTest, ALinkedRoomFillsTheNextSlotAndIsThenTheOnlyOffer) {
    const std::string memory(game::LoungeRooms::EVENT_MEMORY);
    const game::RoomRecord* record = services().rooms.find_room(memory);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->linked_room);
    // Continued after the memory game was chosen for slot 3: it is the one offer.
    RunState run = run_at("lounge", 3);
    run.floor_rooms_array = services().rooms.order_array("lounge");
    run.floor_rooms_array[3] = memory;
    continue_run(run);
    ASSERT_EQ(offered().size(), 1u);
    click(offered()[0]);
    idle();
    EXPECT_EQ(screen->state.floor_rooms_array[4], *record->linked_room);
    ASSERT_NE(screen->placeholder_room(), nullptr);
    screen->_on_Event_completed();
    idle();
    ASSERT_EQ(offered().size(), 1u);
    EXPECT_EQ(screen->state.encounter_count, 4);
}

TEST_F(RunScreenTest, ContinuingDuringAnEncounterOffersThatRoomAloneOrStartsIt) {
    struct Case {
        const char* floor;
        int slot;
        const char* expected;
    };
    for (const Case c : {Case{"lounge", 3, "offer of 1"}, Case{"tavern", 2, "encounter"}}) {
        SCOPED_TRACE(c.floor);
        RunState run = run_at(c.floor, c.slot);
        run.floor_rooms_array = services().rooms.order_array(c.floor);
        std::string chosen;
        if (!run.floor_rooms_array[static_cast<size_t>(c.slot)]) {
            chosen = services().rooms.pool(std::string(c.floor) + "_easy_random_encounters")[0];
            run.floor_rooms_array[static_cast<size_t>(c.slot)] = chosen;
        }
        continue_run(run);
        EXPECT_EQ(what_is_open(*screen, offered()), c.expected);
        if (!chosen.empty()) {
            auto* card = dynamic_cast<game::RoomChoiceIDCard*>(offered()[0]);
            ASSERT_NE(card, nullptr);
            click(card);
            idle();
            EXPECT_EQ(screen->current_room_id, chosen);
            EXPECT_NE(screen->game_controller, nullptr);
        }
    }
}

TEST_F(RunScreenTest, InTheFirstRunTheChipRelicRoomIsPassedAndTheNextSlotOffered) {
    int relic_slot = -1;
    const game::FloorSlots& tavern = services().rooms.order_array("tavern");
    for (size_t i = 0; i < tavern.size(); ++i)
        if (tavern[i] && services().rooms.find_room(*tavern[i])->type == "event_relic_reward_chip")
            relic_slot = static_cast<int>(i);
    ASSERT_GE(relic_slot, 0);
    continue_run(run_at("tavern", relic_slot));
    // The passed room answered inside its own offer; the next slot's offer stands and is saved.
    EXPECT_EQ(screen->state.encounter_count, relic_slot + 1);
    EXPECT_NE(what_is_open(*screen, offered()), "nothing");
    const RunState saved = saved_run();
    EXPECT_EQ(saved.encounter_count, relic_slot + 1);
}

TEST_F(RunScreenTest, PauseOpensAndClosesOncePerPressAndNotDuringTheLossAnimation) {
    continue_run(run_at("lounge", 3));
    auto press_cancel = [&] {
        game.input().press_action("ui_cancel");
        game.step();
        game.input().release_action("ui_cancel");
        game.step(0.01);
    };
    const States before = game.services().interaction_state()->current_state;
    press_cancel();
    EXPECT_TRUE(screen->pause_menu->is_showing());
    EXPECT_EQ(game.services().interaction_state()->current_state, States::PAUSED);
    press_cancel();
    EXPECT_FALSE(screen->pause_menu->is_showing());
    EXPECT_EQ(game.services().interaction_state()->current_state, before);

    screen->on_GameController_loss_animation_started();
    press_cancel();
    EXPECT_FALSE(screen->pause_menu->is_showing());
}

// Taps cancel, which opens or closes the pause menu, and lets the two frames it takes pass.
void tap_cancel(hitstand_test::HeadlessGame& game) {
    game.input().tap_action("ui_cancel");
    game.step();
    game.step();
}

// A screen's request lands a frame later: a pause taken in between comes back to what the screen
// asked for, not to the state it was leaving (which could be NO_INTERACTION for good).
TEST_F(RunScreenTest, APauseInTheFrameAfterAScreenAskedForAStateResumesIntoThatState) {
    struct Case {
        States from;
        States asked;
    };
    const Case cases[] = {
        {States::NO_INTERACTION, States::PLAYING},
        {States::PLAYING, States::CHOOSING},
        {States::PLAYING, States::NO_INTERACTION},
    };
    continue_run(run_at("lounge", 3));
    game::InteractionState& gate = *game.services().interaction_state();
    for (const Case& c : cases) {
        SCOPED_TRACE(game::to_string(c.asked));
        gate.set_interaction_state(c.from);
        game.step();
        ASSERT_EQ(gate.current_state, c.from);
        game.input().press_action("ui_cancel");
        game.step();
        // The screen asks, and the pause comes in the very next input phase.
        gate.set_interaction_state(c.asked);
        game.input().release_action("ui_cancel");
        game.step();
        ASSERT_TRUE(screen->pause_menu->is_showing());
        game.step();
        EXPECT_EQ(gate.current_state, States::PAUSED);
        tap_cancel(game);
        ASSERT_FALSE(screen->pause_menu->is_showing());
        EXPECT_EQ(gate.current_state, c.asked);
    }
}

// What the game asks for while the pause menu is open (a deferred request of a room, a speech
// line) does not land over the menu, whose cards would stop taking clicks; the resume goes there.
TEST_F(RunScreenTest, AStateAskedForUnderThePauseWaitsForTheResume) {
    continue_run(run_at("lounge", 3));
    game::InteractionState& gate = *game.services().interaction_state();
    for (const States asked : {States::NO_INTERACTION, States::CHOOSING, States::PLAYING}) {
        SCOPED_TRACE(game::to_string(asked));
        gate.set_interaction_state(States::PLAYING);
        game.step();
        tap_cancel(game);
        ASSERT_TRUE(screen->pause_menu->is_showing());
        ASSERT_EQ(gate.current_state, States::PAUSED);
        gate.set_interaction_state(asked);
        game.step();
        game.step();
        EXPECT_EQ(gate.current_state, States::PAUSED);
        tap_cancel(game);
        ASSERT_FALSE(screen->pause_menu->is_showing());
        EXPECT_EQ(gate.current_state, asked);
    }
}

TEST_F(RunScreenTest, AWinAddsTheChipRewardSavesAndShowsTheRewardsAfterTheClosingLine) {
    RunState run = run_at("tavern", 2);
    run.player_chips = 40;
    continue_run(run);
    ASSERT_NE(screen->game_controller, nullptr);
    const game::RoomRecord* room = screen->current_room;
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    decide_encounter(true);
    const int reward = std::max(0, room->chip_reward.value_or(0));
    EXPECT_EQ(screen->state.player_chips, 40 + reward);
    const RunState saved = saved_run();
    EXPECT_TRUE(saved.this_opponent_defeated);
    EXPECT_EQ(saved.player_chips, 40 + reward);
    idle();
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    EXPECT_EQ(what_is_open(*screen, offered()), "rewards");
    EXPECT_EQ(screen->game_controller, nullptr);
}

// The chipmunk starts each encounter with the stored advantage plus three and, after a win,
// stores what the side holds then; without it a win leaves the stored number alone.
TEST_F(RunScreenTest, AWinStoresTheSidesAdvantageForTheChipmunkOnly) {
    struct Case {
        bool chipmunk;
        int advantage_at_the_start;
        int stored_after_the_win;
    };
    for (const Case c : {Case{true, 2 + 3, 4}, Case{false, 0, 2}}) {
        SCOPED_TRACE(c.chipmunk ? "with the chipmunk" : "without it");
        RunState run = run_at("tavern", 2);
        run.chipmunk_stored_advantage = 2;
        if (c.chipmunk) run.player_relics = {std::string(RunScreen::CHIPMUNK_RELIC)};
        continue_run(run);
        ASSERT_NE(encounter(), nullptr);
        if (dialogue_showing()) dismiss_dialogue();
        idle();
        game::DeckController& side = *encounter()->player;
        EXPECT_EQ(side.advantage, c.advantage_at_the_start);
        side.set_advantage(4);
        decide_encounter(true);
        EXPECT_EQ(screen->state.chipmunk_stored_advantage, c.stored_after_the_win);
        EXPECT_EQ(saved_run().chipmunk_stored_advantage, c.stored_after_the_win);
        EXPECT_EQ(screen->id_card->advantage_counter->advantage, c.chipmunk ? 4 : 0);
    }
}

TEST_F(RunScreenTest, TheLandlordsFinalBossLeadsToTheWonRunScreenAndItsSaveOffersNoReward) {
    const int boss_slot =
        slot_of(services(), "landlords_office", game::LandlordsOfficeRooms::ENCOUNTER_LANDLORD_TWO);
    ASSERT_GT(boss_slot, 0);
    RunState run = run_at("landlords_office", boss_slot);
    run.floor_path = "up";
    run.player_relics = {"104"};
    run.floor_rooms_array = services().rooms.order_array("landlords_office");
    continue_run(run);
    ASSERT_EQ(offered().size(), 1u);
    click(offered()[0]);
    idle();
    ASSERT_NE(screen->game_controller, nullptr);
    ASSERT_EQ(screen->current_room->type, "boss");
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    decide_encounter(true);
    const RunState saved = saved_run();
    EXPECT_FALSE(saved.this_opponent_defeated);
    EXPECT_EQ(saved.encounter_count, boss_slot + 1);
    idle();
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    EXPECT_EQ(screen->current_room->type, "win_screen");
    EXPECT_NE(screen->placeholder_room(), nullptr);
}

TEST_F(RunScreenTest, ALossSavesNothingAndEndsTheRun) {
    continue_run(run_at("tavern", 2));
    ASSERT_NE(screen->game_controller, nullptr);
    const RunState before = saved_run();
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    screen->state.player_chips = 999;
    decide_encounter(false);
    idle();
    const RunState after = saved_run();
    EXPECT_EQ(after.player_chips, before.player_chips);
    EXPECT_EQ(screen->game_controller, nullptr);
    ASSERT_NE(screen->placeholder_room(), nullptr);
    EXPECT_EQ(screen->placeholder_room()->get_name(), "EventPlayerLost");
}

}  // namespace
}  // namespace run_screen_test
