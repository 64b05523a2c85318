/*
 * Drives the room choice screen in a headless game and checks what it deals, shows and answers. A
 * test hands over room ids, a floor's slots and the current slot, runs the game until it is idle,
 * then picks through the click handler or with a simulated pointer. The answer comes back through
 * a signal and collects in one list. Offered cards and the history and future rows are children of
 * the same screen and are told apart by group membership. Two-option offers draw from the shared
 * event stream, so a test that needs a known outcome seeds it first.
 */
#include "game/run/room_choice_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "game/run/room_list.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/room_choice_id_card.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::Card;
using game::FloorSlots;
using game::RoomChoiceIDCard;
using game::RoomChoiceUI;
using States = game::InteractionState::States;

// The room choice screen on an empty run screen, with what it answered.
class RoomChoiceUITest : public ::testing::Test {
  protected:
    // The listener is connected before any offer is made, because a room with nothing to choose is
    // answered inside the present call itself and a later connection would miss it.
    RoomChoiceUITest() : input(game.tree()) {
        screen = game.tree().get_root()->make_child<RoomChoiceUI>(game.services());
        screen->next_room_chosen.connect([this](std::string id) { chosen.push_back(id); });
        game.step();
    }

    FloorSlots floor(const std::string& name) { return game.services().rooms.order_array(name); }
    // Offers the rooms and lets every deal finish.
    void offer(const std::vector<std::string>& rooms, const FloorSlots& slots, int slot) {
        screen->present_possible_room_choices(rooms, slots, slot);
        // A fatal assertion in a helper returns from the helper only. The test that called it goes
        // on, so its own checks on the cards still have to guard their indexing.
        ASSERT_TRUE(game.run_until_idle());
    }
    States state() { return game.services().interaction_state()->current_state; }
    // The offered cards (the ones a pick can reach), in child order.
    std::vector<engine::Node2D*> offered() const {
        std::vector<engine::Node2D*> cards;
        for (engine::Node2D* card : screen->choice_cards())
            if (card->is_in_group("navigatable_node")) cards.push_back(card);
        return cards;
    }
    // The complement of offered(): cards that navigation cannot reach. The rows test relies on
    // child order here, with the history cards ahead of the future ones.
    std::vector<engine::Node2D*> rows() const {
        std::vector<engine::Node2D*> cards;
        for (engine::Node2D* card : screen->choice_cards())
            if (!card->is_in_group("navigatable_node")) cards.push_back(card);
        return cards;
    }
    // What a card shows of its room: an event card its choice name, an encounter card the
    // opponent's name.
    std::string shown_room(engine::Node2D* card) {
        if (auto* c = dynamic_cast<Card*>(card)) return c->card_description;
        return dynamic_cast<RoomChoiceIDCard*>(card)->name_label->get_text();
    }
    // An ID card shows the translated opponent name, while an event card's description holds the
    // untranslated key, so only the encounter branch goes through the translation.
    std::string expected_shown(const game::RoomRecord& record) {
        return record.is_encounter() ? game.services().translation.tr(record.name)
                                     : *record.event_room_choice_name;
    }
    // True as soon as one of the four labels shows, so a false result means that all of them are
    // hidden.
    bool any_label_visible() const {
        for (engine::Label* label : {screen->history_label, screen->future_label,
                                     screen->lore_label, screen->choice_label})
            if (label->is_visible()) return true;
        return false;
    }

    // The game has to be declared before the input, which is constructed from the game's tree.
    HeadlessGame game;
    engine::Input input;
    RoomChoiceUI* screen = nullptr;
    std::vector<std::string> chosen;
};

// Each row gives one candidate room. A filled answer means the screen passes the room through, an
// empty one means it deals a card and waits for a pick.
TEST_F(RoomChoiceUITest, RoomsWithNothingToChooseAreAnsweredAtOnceWithoutCardsOrLabels) {
    struct Case {
        const char* floor;
        int slot;
        std::vector<std::string> rooms;
        std::string answer;  // "" when cards are shown
    };
    const std::vector<Case> cases = {
        {"tavern", 0, {"tavern_event_testing_room"}, "tavern_event_testing_room"},
        {"tavern", 1, {"tavern_start_of_floor"}, "tavern_start_of_floor"},
        // The bartender follows the tavern's start without an offer.
        {"tavern", 2, {"tavern_encounter_bartender"}, "tavern_encounter_bartender"},
        {"tavern", 3, {"tavern_event_relic_reward"}, "tavern_event_relic_reward"},
        {"tavern", 12, {"tavern_end_of_floor"}, "tavern_end_of_floor"},
        {"lounge", 1, {"lounge_encounter_luck_pusher"}, "lounge_encounter_luck_pusher"},
        {"downward", 1, {"downward_encounter_cardinal_sin"}, "downward_encounter_cardinal_sin"},
        {"upward", 4, {"hope_end_of_floor"}, "hope_end_of_floor"},
        // The landlord's office start room is not among those that enter the next slot.
        {"landlords_office", 1, {"landlords_office_event_fortune_teller_three"}, ""},
        // The tavern's fortune teller is no excluded room: it is offered as one card.
        {"tavern", 11, {"tavern_event_fortune_teller"}, ""},
        {"tavern", 10, {"tavern_encounter_manager"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floor) + " slot " + std::to_string(c.slot));
        // All rows share one screen, so the answers of the row before must be cleared.
        chosen.clear();
        // The stream's state is kept to show that a single candidate costs no random draw, whether
        // it is passed through or offered. A stray draw would shift each later result of the run.
        const uint64_t stream = game.services().rng.events_rng.get_state();
        screen->present_possible_room_choices(c.rooms, floor(c.floor), c.slot);
        if (!c.answer.empty()) {
            // At once: before the call returned, with nothing dealt or drawn.
            EXPECT_EQ(chosen, std::vector<std::string>{c.answer});
            EXPECT_TRUE(screen->choice_cards().empty());
            EXPECT_FALSE(any_label_visible());
            EXPECT_EQ(game.services().rng.events_rng.get_state(), stream);
            // Running on to idle after the immediate answer keeps anything still pending from
            // leaking into the next row.
            ASSERT_TRUE(game.run_until_idle());
            continue;
        }
        // An offered room must not be answered before a pick, so the list is checked before the
        // deal runs and only filled by the click below.
        EXPECT_TRUE(chosen.empty());
        ASSERT_TRUE(game.run_until_idle());
        ASSERT_EQ(offered().size(), 1u);
        EXPECT_EQ(state(), States::PLAYING);
        EXPECT_TRUE(screen->choice_label->is_visible());
        EXPECT_TRUE(screen->lore_label->is_visible());
        EXPECT_EQ(game.services().rng.events_rng.get_state(), stream);
        // A single room stands in the centre.
        engine::Node2D* card = offered().front();
        // The two card kinds are placed with different offsets from the same centre, so the
        // expected position depends on which kind was dealt.
        const bool encounter = dynamic_cast<RoomChoiceIDCard*>(card) != nullptr;
        EXPECT_EQ(card->get_position(),
                  RoomChoiceUI::OFFER_CENTRE + (encounter ? RoomChoiceUI::ENCOUNTER_CARD_OFFSET
                                                          : RoomChoiceUI::EVENT_CARD_OFFSET));
        // The handler gets the room id together with the card. Picking also ends this offer, which
        // leaves the screen free for the next row.
        screen->_on_Card_clicked(card, c.rooms.front());
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(chosen, c.rooms);
    }
}

// Repeats the expected draws on a copy of the generator and compares both the rooms shown and the
// final state of the stream. The equal state matters as much as the rooms: it proves the screen
// drew exactly as often as expected.
TEST_F(RoomChoiceUITest, TwoOptionsAreDrawnFromTheEventStreamAsTwoDifferentIndexes) {
    const std::vector<std::string> pool = {"lounge_encounter_teacher", "lounge_encounter_wizard",
                                           "lounge_event_three_card_monte",
                                           "lounge_event_sofa_sleeper", "lounge_event_memory"};
    const game::RoomList& rooms = game.services().rooms;
    for (size_t n = 2; n <= pool.size(); ++n) {
        for (uint64_t seed : {1u, 7u, 99u, 12345u}) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            // The candidates are the first n rooms of the pool, so n = 2 offers two encounters and
            // larger sets mix in events, which covers both card kinds.
            const std::vector<std::string> candidates(pool.begin(), pool.begin() + n);
            auto& stream = game.services().rng.events_rng;
            stream.set_seed(seed);
            // This is a copy, taken after seeding. Drawing from it leaves the real stream
            // untouched until the screen draws for itself.
            engine::RandomNumberGenerator expected = stream;
            const int last = static_cast<int>(n) - 1;
            const auto first = static_cast<size_t>(expected.randi_range(0, last));
            // The second index comes from the full range again and is redrawn while it equals the
            // first. With n = 2 the range is 0 to 1, so draws of 1, 1, 0 give first = 1 and second
            // = 0 and use up three draws.
            auto second = static_cast<size_t>(expected.randi_range(0, last));
            while (second == first)
                second = static_cast<size_t>(expected.randi_range(0, last));

            FloorSlots slots = floor("lounge");
            // Slot 2 counts as already played when the offer is for slot 3, so history cards are
            // on screen too and offered() has to filter them out.
            slots[2] = "lounge_encounter_card_shark";
            offer(candidates, slots, 3);
            EXPECT_EQ(stream.get_state(), expected.get_state());
            const std::vector<engine::Node2D*> cards = offered();
            ASSERT_EQ(cards.size(), 2u);
            const std::string left_room = candidates[first];
            const std::string right_room = candidates[second];
            // The first drawn index goes to the left place and the second to the right, so
            // exchanging the two draws would fail even though the same rooms are offered.
            for (size_t i = 0; i < 2; ++i) {
                const std::string& room = i == 0 ? left_room : right_room;
                const game::RoomRecord& record = *rooms.find_room(room);
                EXPECT_EQ(shown_room(cards[i]), expected_shown(record));
                const Vector2 place = i == 0 ? RoomChoiceUI::OFFER_LEFT : RoomChoiceUI::OFFER_RIGHT;
                EXPECT_EQ(cards[i]->get_position(),
                          place + (record.is_encounter() ? RoomChoiceUI::ENCOUNTER_CARD_OFFSET
                                                         : RoomChoiceUI::EVENT_CARD_OFFSET));
            }
            chosen.clear();
            // The right card is picked so that the answer must follow the id handed over, not
            // simply the first option. It also closes the offer before the next seed.
            screen->_on_Card_clicked(cards[1], right_room);
            ASSERT_TRUE(game.run_until_idle());
            EXPECT_EQ(chosen, std::vector<std::string>{right_room});
        }
    }
}

TEST_F(RoomChoiceUITest, TheRowsShowThePlayedAndComingRoomsWithoutStartEndOrRelicRooms) {
    // The tavern at slot 8: the history holds the bartender and slots 4 to 7; the future the
    // open slot 9, the manager and the fortune teller (the end room is left out).
    FloorSlots slots = floor("tavern");
    slots[4] = "tavern_encounter_drunk";
    slots[5] = "tavern_event_have_a_drink";
    slots[6] = "tavern_encounter_gambler";
    slots[7] = "tavern_event_stay_a_night";
    offer({"tavern_encounter_janitor", "shop_eight_cards"}, slots, 8);
    const std::vector<engine::Node2D*> row = rows();
    // Five history cards and three future cards. The offered pair is not counted, since rows()
    // leaves out cards that can be picked.
    ASSERT_EQ(row.size(), 8u);

    const game::RoomList& rooms = game.services().rooms;
    const std::vector<std::string> history = {
        "tavern_encounter_bartender", "tavern_encounter_drunk", "tavern_event_have_a_drink",
        "tavern_encounter_gambler", "tavern_event_stay_a_night"};
    for (size_t k = 0; k < history.size(); ++k) {
        SCOPED_TRACE(history[k]);
        const game::RoomRecord& record = *rooms.find_room(history[k]);
        // Each card sits 11 further right, and every second one drops by 1 because k / 2 is an
        // integer division made before the cast. For k = 3 this gives x = 6 + 33 = 39 and y = 265
        // + 1 = 266.
        const Vector2 place{6 + 11.0 * static_cast<double>(k), 265.0 + static_cast<double>(k / 2)};
        if (record.is_encounter()) {
            auto* card = dynamic_cast<RoomChoiceIDCard*>(row[k]);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(shown_room(card), expected_shown(record));
            EXPECT_EQ(card->portrait_sprite->get_frame(), *record.sprite);
            // A played encounter is only a reminder: it is greyed out and does not react to the
            // pointer.
            EXPECT_TRUE(card->is_greyed());
            EXPECT_FALSE(card->hovering_allowed);
            EXPECT_NEAR(card->get_rotation(), -1.5707963, 1e-6);
            // The card is turned about its origin by minus a quarter turn, which points its width
            // towards smaller y. The shift of 89 in y makes up for that, so it lines up with the
            // unturned event cards.
            EXPECT_EQ(card->get_position(), place + Vector2(0, 89));
        } else {
            auto* card = dynamic_cast<Card*>(row[k]);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->card_id, "175");
            EXPECT_EQ(card->card_name, "EVENT_NAME");
            EXPECT_EQ(card->card_description, *record.event_room_choice_name);
            EXPECT_EQ(card->get_position(), place);
        }
    }
    // From the last slot backwards: fortune teller, manager, the open slot 9.
    struct Coming {
        const char* name;  // card name, or the encounter's name key
        bool encounter;
    };
    const std::vector<Coming> future = {
        {"EVENT_NAME", false}, {"DIALOGUE_MANAGER_NAME", true}, {"UNKNOWN_NAME", false}};
    for (size_t k = 0; k < future.size(); ++k) {
        SCOPED_TRACE(future[k].name);
        // Future cards follow the history among the children, so the first of them is at index 5.
        engine::Node2D* card = row[history.size() + k];
        // The future row mirrors the history: it starts at 577 and grows to the left. For k = 2,
        // the open slot 9, this gives x = 577 - 22 = 555 and y = 265 + 1 = 266.
        const Vector2 place{577 - 11.0 * static_cast<double>(k),
                            265.0 + static_cast<double>(k / 2)};
        if (future[k].encounter) {
            auto* id_card = dynamic_cast<RoomChoiceIDCard*>(card);
            ASSERT_NE(id_card, nullptr);
            EXPECT_NEAR(id_card->get_rotation(), 1.5707963, 1e-6);
            // Turned the opposite way to the history cards, so the card reaches towards smaller x
            // and is shifted by 57 in x instead of by 89 in y.
            EXPECT_EQ(id_card->get_position(), place + Vector2(57, 0));
        } else {
            auto* plain = dynamic_cast<Card*>(card);
            ASSERT_NE(plain, nullptr);
            EXPECT_EQ(plain->card_name, future[k].name);
            EXPECT_EQ(plain->get_position(), place);
        }
    }
    // Row cards belong to the screen's choices but stay out of the navigation group, which is what
    // keeps them from being picked.
    for (engine::Node2D* card : row) {
        EXPECT_TRUE(card->is_in_group("choices"));
        EXPECT_FALSE(card->is_in_group("navigatable_node"));
    }
    EXPECT_TRUE(screen->history_label->is_visible());
    EXPECT_TRUE(screen->future_label->is_visible());
}

// Checks that a pick is latched: the first click closes the screen for further picks, the cards
// are collected, and only then is the room reported.
TEST_F(RoomChoiceUITest, APickCollectsEveryCardThenReportsTheRoomOnce) {
    FloorSlots slots = floor("lounge");
    slots[2] = "lounge_encounter_teacher";
    offer({"lounge_encounter_wizard", "lounge_event_memory"}, slots, 3);
    std::vector<engine::Node2D*> cards = offered();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(screen->is_accepting_pick());

    screen->_on_Card_clicked(cards[0], "lounge_encounter_wizard");
    // A second pick, or a pick of the other card, while the first is handled does nothing.
    screen->_on_Card_clicked(cards[1], "lounge_event_memory");
    screen->_on_Card_clicked(cards[0], "lounge_encounter_wizard");
    // Still empty here, because the answer waits until the cards have been collected. That wait is
    // the window in which the repeated picks above must be ignored.
    EXPECT_TRUE(chosen.empty());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(chosen, std::vector<std::string>{"lounge_encounter_wizard"});
    EXPECT_TRUE(screen->choice_cards().empty());
    EXPECT_FALSE(any_label_visible());
    // Picking stays closed after the answer, so a late click cannot report a second room.
    EXPECT_FALSE(screen->is_accepting_pick());
}

TEST_F(RoomChoiceUITest, APickDuringTheDealIsIgnoredAndTheRealClickPathPicks) {
    FloorSlots slots = floor("lounge");
    slots[2] = "lounge_encounter_teacher";
    // Calls the screen directly, since offer() would run the deal to its end and the test needs to
    // act in the middle of it.
    screen->present_possible_room_choices({"lounge_encounter_wizard", "lounge_event_memory"}, slots,
                                          3);
    // One step is enough for the cards to exist while they are still being dealt.
    game.step();
    std::vector<engine::Node2D*> cards = offered();
    ASSERT_EQ(cards.size(), 2u);
    // The keyboard's interact reaches a card whatever the gate says (the card emits its click);
    // during the deal it picks nothing.
    if (auto* id_card = dynamic_cast<RoomChoiceIDCard*>(cards[0]))
        id_card->card_clicked.emit();
    else
        dynamic_cast<Card*>(cards[0])->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(state(), States::PLAYING);

    // Under the hover-click setting (the default), as on every card, the first click on either
    // card shows its tooltip and the second picks it.
    for (engine::Node2D* card : offered()) {
        // The point lies a little inside the card, measured from its global position, because the
        // pointer works in screen coordinates.
        const engine::Vector2 point = card->get_global_position() + Vector2(20, 30);
        game.input().move_pointer(point);
        game.step();
        game.input().click(point);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(screen->hover_controller->is_hovered(card)) << card->get_name();
        // Moves the pointer away from the card just tried, so that the next card, and the final
        // pick below, start without a hover.
        game.input().move_pointer({639, 200});
        game.step();
    }
    engine::Node2D* right = offered()[1];
    // With the left and right rooms unknown, the expected answer is read from the kind of the
    // right card: one candidate is an encounter and the other an event, so the kind identifies the
    // room.
    const std::string expected =
        dynamic_cast<RoomChoiceIDCard*>(right) ? "lounge_encounter_wizard" : "lounge_event_memory";
    const engine::Vector2 point = right->get_global_position() + Vector2(20, 30);
    game.input().move_pointer(point);
    game.step();
    game.input().click(point);
    // The step between the clicks lets the first one be handled on its own as the tooltip click.
    // The second then finds the card already hovered and picks it.
    game.step();
    game.input().click(point);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(chosen, std::vector<std::string>{expected});
}

// The pointer rests where the offered room lands, from before the deal that closes input: once
// input opens the card takes the hover, and one click picks it (hover-clicks off). For an
// encounter's ID card and for an event's card.
TEST_F(RoomChoiceUITest, AnOfferDealtUnderARestingPointerTakesTheHoverAndTheClick) {
    // With hover clicks off there is no tooltip click, so a single click must be enough to pick.
    game.services().settings.play_hover_clicks = false;
    struct Case {
        const char* room;
        Vector2 offset;
    };
    for (const Case& c : {Case{"lounge_encounter_wizard", RoomChoiceUI::ENCOUNTER_CARD_OFFSET},
                          Case{"lounge_event_memory", RoomChoiceUI::EVENT_CARD_OFFSET}}) {
        chosen.clear();
        // A single offer lands at the centre plus the offset of its card kind. Adding (20, 30)
        // puts the pointer inside the card's future place before the card exists.
        const Vector2 resting = RoomChoiceUI::OFFER_CENTRE + c.offset + Vector2(20, 30);
        game.input().move_pointer(resting);
        game.step();
        FloorSlots slots = floor("lounge");
        slots[2] = "lounge_encounter_teacher";
        offer({c.room}, slots, 3);
        ASSERT_EQ(state(), States::PLAYING) << c.room;
        ASSERT_EQ(offered().size(), 1u) << c.room;
        // The pointer has not moved since the deal, so the hover must come from the screen looking
        // again when input opens, not from a motion event.
        EXPECT_EQ(screen->hover_controller->get_top_card(), offered()[0]) << c.room;
        game.input().click(resting);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(chosen, std::vector<std::string>{c.room});
    }
}

// The completion of a quick deal belongs to the whole batch, not to each card, and it must also
// arrive for an empty batch, or whoever waits for it would wait forever.
TEST_F(RoomChoiceUITest, AQuickDealEndsOnceAfterTheLastCardAndAnEmptyOneAtOnce) {
    std::vector<engine::Node2D*> cards;
    for (int i = 0; i < 3; ++i)
        cards.push_back(screen->make_child<Card>());
    int signals = 0;
    int completions = 0;
    screen->card_movement_complete.connect([&] { ++signals; });
    screen->move_cards_quickly(cards, {{10, 10}, {20, 20}, {30, 30}},
                               {[&] { ++completions; }, screen, "test deal"});
    // With cards to move, completion must not happen inside the call.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(game.run_until_idle());
    // Three cards moved, yet there is one signal and one callback.
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cards[2]->get_position(), Vector2(30, 30));

    screen->move_cards_quickly({}, {}, {[&] { ++completions; }, screen, "empty deal"});
    // Both counters keep running from the first deal, so 2 means exactly one more. There is no
    // step in between: an empty deal completes before the call returns.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(signals, 2);
}

// Compares a complete offer, drawn over the run's mat, with a stored picture. Whatever affects the
// drawing has to be fixed beforehand: card art, floor, slots and random seed.
TEST(RoomChoiceUIGolden, TheLoungeOfferWithItsHistoryTwoOptionsAndTheComingRooms) {
    HeadlessGame game;
    // Asserted, since a picture taken without the card art could not match and would only hide the
    // real cause.
    ASSERT_TRUE(load_card_art(game));
    engine::Input input(game.tree());
    auto* mat = game.tree().get_root()->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    mat->set_current_floor("lounge");
    auto* screen = game.tree().get_root()->make_child<RoomChoiceUI>(game.services());
    FloorSlots slots = game.services().rooms.order_array("lounge");
    // Slots 2 to 4 fill the history, and the slots after 5 stay as the floor defines them, so the
    // picture shows played, offered and coming rooms together.
    slots[2] = "lounge_encounter_teacher";
    slots[3] = "lounge_event_sofa_sleeper";
    slots[4] = "lounge_encounter_wizard";
    // The seed decides which room is dealt left and which right. Another seed, or an extra draw
    // before the offer, can change the picture.
    game.services().rng.events_rng.set_seed(3);
    screen->show_lore("lounge", 5);
    screen->present_possible_room_choices({"lounge_encounter_card_shark", "lounge_event_memory"},
                                          slots, 5);
    ASSERT_TRUE(game.run_until_idle());
    expect_matches_golden(game.snapshot(), "run/room_choice_lounge");
}

}  // namespace
}  // namespace hitstand_test
