// The plain-choice events, each played through the host as the player plays it: what every
// choice costs, heals, pays and takes from the deck, the choices a run without cards is not
// offered, and the random draws each choice makes.

#include "game/events/plain_choice_events.h"

#include <gtest/gtest.h>

#include "game/encounter/choice_controller.h"
#include "game/events/simple_choice_event.h"
#include "game/run/run_deck.h"
#include "game/widgets/background_scene.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

#include "game/widgets/dialogue_manager.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::SimpleChoiceEvent;
using hitstand_test::click_event_choice;
using hitstand_test::offered_choice_names;

class PlainChoiceEventTest : public EventTest {
  protected:
    // The deck, the run's numbers, then the room named `name` as the run controller opens it.
    SimpleChoiceEvent* start(std::string_view name) {
        // The host joins the tree before it is told which room to build, and the settle lets the
        // choices and laid-out cards arrive before a test clicks them.
        host = add_event(std::make_unique<SimpleChoiceEvent>());
        host->initialise_event(name);
        settle();
        return host;
    }
    // Cards are added in the order given, so a position in `ids` is also the deck index when the
    // deck was empty. Several tests count on that.
    void give_deck(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            game::RunDeckCard card;
            card.card_id = id;
            run_state().deck.logically_add_card_to_deck(card);
        }
    }
    std::vector<std::string> deck_ids() {
        std::vector<std::string> ids;
        for (const game::RunDeckCard& card : run_state().deck.cards())
            ids.push_back(card.card_id);
        return ids;
    }
    // Clicks the choice and lets everything it starts run out.
    void choose(std::string_view name) {
        // A failed assertion here leaves only this helper, not the test that called it, so later
        // failures in the same test may be mere consequences.
        ASSERT_TRUE(click_event_choice(game, *host, name)) << name;
        settle();
    }
    // The stream is named by a pointer to member, so one helper serves events, action and any
    // other stream of SeededRNG.
    engine::RandomNumberGenerator& rng(engine::RandomNumberGenerator game::SeededRNG::*stream) {
        return services().rng.*stream;
    }
    // How many draws the stream has made since `before` (up to 20).
    int draws_since(engine::RandomNumberGenerator before,
                    engine::RandomNumberGenerator game::SeededRNG::*stream) {
        // `before` is a copy and is moved on one draw at a time until its state meets the
        // stream's. An untouched stream gives 0. No match within 20 draws gives -1, as when the
        // stream was set to some other state in between.
        for (int n = 0; n <= 20; ++n) {
            if (before.get_state() == rng(stream).get_state()) return n;
            before.randi();
        }
        return -1;
    }

    // The run screen's dialogue box, for the events that speak.
    game::DialogueManager* add_dialogue_box() {
        // Add it once for each test and before the first room that speaks; the box belongs to the
        // run screen and stays there when a room is freed.
        run->dialogue_manager = run->make_child<game::DialogueManager>();
        return run->dialogue_manager;
    }
    // The player clears the line; the run controller then opens input.
    void clear_line() {
        // Nothing here listens to the box, so PLAYING has to be set by hand. Without it the
        // choices would stay closed after the line has gone.
        run->dialogue_manager->clear_dialogue_text();
        services().interaction_state()->set_interaction_state(States::PLAYING);
        settle();
    }
    // Unlike `give_deck()`, keeps each card's foil and `x_value`, for rooms that treat such cards
    // differently.
    void give_cards(const std::vector<game::RunDeckCard>& cards) {
        for (const game::RunDeckCard& card : cards)
            run_state().deck.logically_add_card_to_deck(card);
    }
    static game::RunDeckCard deck_card(std::string id, bool foil = false, int x_value = 0) {
        game::RunDeckCard card;
        card.card_id = std::move(id);
        card.foil = foil;
        card.x_value = x_value;
        return card;
    }

    // Picks the card at `index` of the open card pick, as the player does.
    void pick(game::ChoiceController* overlay, size_t index) {
        // Two seconds let the offered cards come to rest, so that the click lands on the card.
        // `index` counts the cards on offer, which can differ from the deck index when some cards
        // are not eligible.
        settle(2);
        ASSERT_TRUE(overlay->is_open());
        const std::vector<Card*> offered = overlay->offered_cards();
        ASSERT_LT(index, offered.size());
        click_at(middle_of(*offered[index]));
        settle();
    }
    std::vector<std::string> offered_ids(game::ChoiceController* overlay) {
        std::vector<std::string> ids;
        for (Card* card : overlay->offered_cards())
            ids.push_back(card->card_id);
        return ids;
    }

    // An overlay under `node` that offers cards now, or nullptr.
    static game::ChoiceController* open_overlay(engine::Node& node) {
        // Searches depth first. An overlay that is open but has no cards is passed over, so a
        // caller may take the first card without checking.
        if (auto* overlay = dynamic_cast<game::ChoiceController*>(&node);
            overlay != nullptr && overlay->is_open() && !overlay->offered_cards().empty())
            return overlay;
        for (engine::Node* child : node.get_children())
            if (game::ChoiceController* found = open_overlay(*child)) return found;
        return nullptr;
    }

    // Not owned: the tree frees it. After `queue_free()` it must not be used until `start()` sets
    // it again.
    SimpleChoiceEvent* host = nullptr;
};

// --- change of direction ---

TEST_F(PlainChoiceEventTest, ChangeOfDirectionTakesTheOtherFloorsLaterSlotsOrChangesNothing) {
    // Switching floors keeps the rooms up to the present one and takes the rest from the other
    // floor; staying leaves the whole array alone.
    struct Case {
        const char* floor;
        const char* choice;
        const char* floor_after;
        const char* path_after;
    };
    const Case cases[] = {
        {"vip_area", "EVENT_CHANGE_DIRECTION_CHOICE_ONE_NAME", "underground_casino", "down"},
        {"underground_casino", "EVENT_CHANGE_DIRECTION_CHOICE_ONE_NAME", "vip_area", "up"},
        {"vip_area", "EVENT_CHANGE_DIRECTION_CHOICE_TWO_NAME", "vip_area", "up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << " " << c.choice);
        // Ten slots with made-up names, so a slot that was kept can be told from one taken out of
        // the catalogue. An empty optional is a slot not yet drawn.
        const game::FloorSlots before = {"a",      "b",          "c",    "d",      "here",
                                         "linked", std::nullopt, "boss", "teller", "end"};
        run_state().floor_name = c.floor;
        run_state().floor_path = std::string(c.floor) == "vip_area" ? "up" : "down";
        run_state().floor_rooms_array = before;
        // The present room is slot 4, the last that a switch keeps. Slot 5, "linked", is the first
        // to be replaced.
        run_state().encounter_count = 4;
        completed = 0;
        start("EventChangeDirection");
        choose(c.choice);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(run_state().floor_name, c.floor_after);
        EXPECT_EQ(run_state().floor_path, c.path_after);
        const game::FloorSlots& after = run_state().floor_rooms_array;
        if (run_state().floor_name == c.floor) {
            EXPECT_EQ(after, before);
        } else {
            // The expected tail is read from the catalogue, so the test follows changes to the
            // floor's order.
            const game::FloorSlots& order = services().rooms.order_array(c.floor_after);
            ASSERT_EQ(after.size(), 10u);
            // Slot 3 must still be "d", for example, while slot 7 no longer holds "boss" but what
            // the other floor has there.
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i], i <= 4 ? before[i] : order[i]) << "slot " << i;
            // The linked room of the old floor is gone; the open slots are drawn anew.
            EXPECT_FALSE(after[5].has_value());
            EXPECT_FALSE(after[6].has_value());
        }
        host->queue_free();
        settle(0.1);
    }
}

// Tests the two helpers without a room. With slot 1 as the present one, "a" and "b" stay and slot
// 2 becomes "z". Slot 3 has no counterpart in the shorter floor, so the result has three slots.
TEST(ChangeOfDirectionSlots, ASlotPastTheOtherFloorsEndIsDropped) {
    const game::FloorSlots current = {"a", "b", "c", "d"};
    const game::FloorSlots other = {"x", "y", "z"};
    EXPECT_EQ(game::EventChangeDirection::switched_slots(current, other, 1),
              (game::FloorSlots{"a", "b", "z"}));
    // A floor that is not one of the pair has no other side, and the empty optional says so.
    EXPECT_FALSE(game::EventChangeDirection::other_floor("tavern").has_value());
}

// --- the collector's wanted card ---

constexpr const char* kGive = "EVENT_COLLECTOR_SPECIFIC_CHOICE_ONE_NAME";
// Choices are clicked by these names, so a renamed key makes the click fail rather than the later
// checks.
constexpr const char* kKeep = "EVENT_COLLECTOR_SPECIFIC_CHOICE_TWO_NAME";

// One eligible card in the deck makes the collector's choice certain, so the test need not prepare
// a random stream.
TEST_F(PlainChoiceEventTest, TheCollectorWantsTheOnlyEligibleCardAndGivingItCancelsHisFight) {
    for (const char* choice : {kGive, kKeep}) {
        SCOPED_TRACE(choice);
        run_state().deck = game::RunDeck(&services().cards);
        // Tarot cards of both orientations and a foil card around one Loyalty card with stamps.
        give_cards({deck_card("123"), deck_card("002", true), deck_card("149", false, 4),
                    deck_card("290")});
        // The collector's fight lies in slot 2, ahead of the present room in slot 1. Giving the
        // card empties that slot; keeping it leaves the fight in place.
        run_state().floor_rooms_array = {"a", "this", "dungeon_encounter_collector", std::nullopt};
        run_state().encounter_count = 1;
        // The run screen lives through both rounds, so a second box would be left beside the
        // first.
        if (run->dialogue_manager == nullptr) add_dialogue_box();
        completed = 0;
        start("EventCollectorSpecific");
        auto* collector = dynamic_cast<game::EventCollectorSpecific*>(host->sub_event());
        ASSERT_NE(collector, nullptr);
        EXPECT_TRUE(collector->is_set_up());
        // The index is into the whole deck, not into the eligible cards, where it would be 0.
        EXPECT_EQ(collector->chosen_card_index, 2);
        ASSERT_NE(collector->wanted_card, nullptr);
        EXPECT_EQ(collector->wanted_card->card_id, "149");
        // The card on show has to carry the stamps of the deck's card, not just its id.
        EXPECT_EQ(collector->wanted_card->x_value, 4);
        // The opening line closes the choices until it is read.
        EXPECT_EQ(state(), States::NO_INTERACTION);
        EXPECT_TRUE(offered_choice_names(*host).empty());
        clear_line();
        ASSERT_EQ(offered_choice_names(*host), (std::vector<std::string>{kGive, kKeep}));
        choose(choice);
        EXPECT_EQ(completed, 0);  // the closing line is still up
        clear_line();
        EXPECT_EQ(completed, 1);
        const bool given = std::string(choice) == kGive;
        // Only the wanted card goes and the others keep their order.
        const std::vector<std::string> expected =
            given ? std::vector<std::string>{"123", "002", "290"}
                  : std::vector<std::string>{"123", "002", "149", "290"};
        EXPECT_EQ(deck_ids(), expected);
        EXPECT_EQ(run_state().floor_rooms_array[2].has_value(), !given);
        EXPECT_FALSE(run->deck_shows > run->deck_hides) << "the deck display stays out";
        host->queue_free();
        settle(0.1);
    }
}

// A tarot card and a foil card are both refused, which leaves nothing to want: no card shown, no
// draw made and no way to give.
TEST_F(PlainChoiceEventTest, TheCollectorWithNoEligibleCardDoesNotOfferGive) {
    give_cards({deck_card("123"), deck_card("002", true)});
    run_state().floor_rooms_array = {"a", "this", "dungeon_encounter_collector"};
    const std::vector<std::string> before = deck_ids();
    // Copied before the room opens, because the choice of a card would be drawn during the
    // opening.
    const engine::RandomNumberGenerator draws_before = services().rng.events_rng;
    start("EventCollectorSpecific");
    auto* collector = dynamic_cast<game::EventCollectorSpecific*>(host->sub_event());
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->wanted_card, nullptr);
    EXPECT_EQ(draws_since(draws_before, &game::SeededRNG::events_rng), 0);
    EXPECT_EQ(offered_choice_names(*host), std::vector<std::string>{kKeep});
    choose(kKeep);
    // No dialogue box was added, so the room ends with the choice and has no closing line to wait
    // for.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deck_ids(), before);
    EXPECT_EQ(run_state().floor_rooms_array[2], "dungeon_encounter_collector");
    EXPECT_EQ(run->deck_shows, run->deck_hides);
}

// --- the counterfeiters ---

constexpr const char* kCopy = "EVENT_COUNTERFEITER_CURSED_CHOICE_ONE_NAME";

// Walks through the forger's bargain: the price is taken first, then a card is picked, then its
// copy and one of four cursed fives are added.
TEST_F(PlainChoiceEventTest, TheForgerCopiesThePickedCardAndACursedFiveComesWithIt) {
    struct Case {
        int chips;
        size_t picked;  // deck index
        bool copies;
    };
    // A foil two, a Loyalty card with stamps, a plain club.
    const Case cases[] = {{249, 0, false}, {250, 0, true}, {400, 1, true}};
    add_dialogue_box();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chips << " chips, card " << c.picked);
        run_state().deck = game::RunDeck(&services().cards);
        give_cards({deck_card("002", true), deck_card("149", false, 4), deck_card("015")});
        run_state().player_chips = c.chips;
        completed = 0;
        start("EventCounterfeiterCursed");
        auto* forger = dynamic_cast<game::EventCounterfeiterCursed*>(host->sub_event());
        ASSERT_NE(forger, nullptr);
        ASSERT_TRUE(forger->is_set_up());
        // One laid out for each of the ids 296 to 299.
        ASSERT_EQ(forger->cursed_cards.size(), 4u);
        clear_line();
        ASSERT_EQ(offered_choice_names(*host),
                  (std::vector<std::string>{kCopy, std::string(game::LEAVE_BUTTON_NAME)}));
        choose(kCopy);
        // Refused at the price: no pick opens, nothing is taken, and the player can still leave by
        // the button.
        if (!c.copies) {
            EXPECT_FALSE(forger->card_pick->is_open());
            EXPECT_EQ(run_state().player_chips, c.chips);
            EXPECT_EQ(run_state().deck.size(), 3);
            EXPECT_EQ(state(), States::PLAYING);
            ASSERT_TRUE(click_event_choice(game, *host, game::LEAVE_BUTTON_NAME));
            settle();
            EXPECT_EQ(completed, 1);
        } else {
            // The chips are gone as soon as the pick opens, before a card has been chosen.
            EXPECT_EQ(run_state().player_chips, c.chips - 250);
            EXPECT_EQ(offered_ids(forger->card_pick),
                      (std::vector<std::string>{"002", "149", "015"}));
            // Copied after the pick has opened, so the count covers only what follows the click:
            // one draw, which settles the cursed card.
            const engine::RandomNumberGenerator before = services().rng.events_rng;
            pick(forger->card_pick, c.picked);
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(draws_since(before, &game::SeededRNG::events_rng), 1);
            const std::vector<game::RunDeckCard> after = run_state().deck.cards();
            // Three cards, the copy and the five. Asserted, because the lines below index up to 4.
            ASSERT_EQ(after.size(), 5u);
            // The copy first, with the id and foil of the card picked but none of its stamps.
            const game::RunDeckCard& original = after[c.picked];
            EXPECT_EQ(after[3].card_id, original.card_id);
            EXPECT_EQ(after[3].foil, original.foil);
            EXPECT_EQ(after[3].x_value, 0);
            // The ids are compared as text, which agrees with their numeric order because all have
            // three digits. Which of the four comes is left open.
            EXPECT_GE(after[4].card_id, "296");
            EXPECT_LE(after[4].card_id, "299");
            // The three fives not drawn burnt away.
            EXPECT_EQ(forger->cursed_cards.size(), 3u);
            for (Card* left : forger->cursed_cards)
                EXPECT_FALSE(left->is_visible());
            EXPECT_EQ(run->deck_shows, run->deck_hides);
        }
        host->queue_free();
        settle(0.1);
    }
}

// With nothing to copy the bargain is not offered at all, even though 300 chips would pay for it.
TEST_F(PlainChoiceEventTest, TheForgerWithAnEmptyDeckOffersOnlyTheWayOutAndTakesNothing) {
    run_state().player_chips = 300;
    start("EventCounterfeiterCursed");
    EXPECT_EQ(offered_choice_names(*host),
              std::vector<std::string>{std::string(game::LEAVE_BUTTON_NAME)});
    ASSERT_TRUE(click_event_choice(game, *host, game::LEAVE_BUTTON_NAME));
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().player_chips, 300);
    EXPECT_EQ(run_state().deck.size(), 0);
}

// Tests the step table alone, without a room: steps within a row, steps across to a special card,
// and steps off an end, which give 166.
TEST(CounterfeiterLadder, StepsUpAndDownTheRowsAndOffTheEndsIntoTheGlitchedCard) {
    using Ladder = game::EventCounterfeiterIncreaseDecrease;
    EXPECT_EQ(Ladder::standard_card_ids_in_order().size(), 122u);
    struct Case {
        const char* from;
        bool up;
        const char* to;
    };
    // Going up, 010 becomes 053; 055 is the top of its row and becomes 166. From 196 a step down
    // reaches 074, and one more falls off to 166.
    const Case cases[] = {
        {"010", true, "053"},  {"055", true, "166"},  {"089", false, "166"}, {"245", true, "241"},
        {"002", false, "176"}, {"080", true, "245"},  {"122", false, "166"}, {"064", true, "166"},
        {"074", false, "166"}, {"196", false, "074"}, {"206", true, "166"},  {"074", true, "196"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ladder::stepped(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
    // `stepped()` does answer for 074 going up, with 196, yet the card does not count as one that
    // can be increased. The two are separate rules, and the pick has to ask this one.
    EXPECT_FALSE(Ladder::can_be_increased("074"));
    EXPECT_TRUE(Ladder::can_be_decreased("074"));
    // 166 can go neither way, so a card that has fallen off its row stays there.
    EXPECT_FALSE(Ladder::can_be_increased("166"));
    EXPECT_FALSE(Ladder::can_be_decreased("166"));
    EXPECT_FALSE(Ladder::can_be_increased("123"));  // a tarot card is on no row
}

constexpr const char* kStepUp = "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_ONE_NAME";
constexpr const char* kStepDown = "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_TWO_NAME";

// Several steps in one visit: each takes its price and changes the deck, and the next pick is
// built from the deck as it then is.
TEST_F(PlainChoiceEventTest, TheLadderCounterfeiterStepsPickedCardsForAPriceUntilThePlayerLeaves) {
    // The king of spades, the blank card, a tarot card, the nine of spades.
    give_deck({"055", "074", "123", "009"});
    // Four steps at 45 cost 180 and leave 10, too little for a fifth.
    run_state().player_chips = 190;
    add_dialogue_box();
    start("EventCounterfeiterIncreaseDecrease");
    auto* ladder = dynamic_cast<game::EventCounterfeiterIncreaseDecrease*>(host->sub_event());
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(offered_choice_names(*host).empty());  // the opening line is up
    clear_line();
    // Up: the blank card and the tarot card are not offered.
    choose(kStepUp);
    // The pick keeps deck order but leaves out cards that cannot go up, so the nine is second here
    // while its deck index is 3.
    EXPECT_EQ(offered_ids(ladder->card_pick), (std::vector<std::string>{"055", "009"}));
    pick(ladder->card_pick, 0);
    EXPECT_EQ(deck_ids(), (std::vector<std::string>{"166", "074", "123", "009"}));
    // The run screen is told the deck index and the new id, so that it can change the right card.
    EXPECT_EQ(run->cards_changed.back(), (std::pair<int, std::string>{0, "166"}));
    // The nine twice: ten, then jack; each step costs its price.
    for (const char* nine_then_ten : {"009", "010"}) {
        choose(kStepUp);
        // The king has become 166 and is no longer offered, which leaves one card at position 0.
        // That position has to be mapped back to deck index 3, or the wrong card would change.
        EXPECT_EQ(offered_ids(ladder->card_pick), std::vector<std::string>{nine_then_ten});
        pick(ladder->card_pick, 0);
    }
    EXPECT_EQ(deck_ids(), (std::vector<std::string>{"166", "074", "123", "053"}));
    // 190 - 135 = 55, enough for exactly one more step.
    EXPECT_EQ(run_state().player_chips, 190 - 3 * 45);
    // Down: the glitched card stays glitched; the blank card falls off its row.
    choose(kStepDown);
    // 074 was missing from the way up but is offered on the way down; 166 and the tarot card are
    // in neither pick.
    EXPECT_EQ(offered_ids(ladder->card_pick), (std::vector<std::string>{"074", "053"}));
    pick(ladder->card_pick, 0);
    EXPECT_EQ(deck_ids(), (std::vector<std::string>{"166", "166", "123", "053"}));
    EXPECT_EQ(run_state().player_chips, 10);
    // A step does not end the room; only leaving does.
    EXPECT_EQ(completed, 0);
    // Short of the price: the error, nothing else.
    choose(kStepDown);
    // 10 chips are less than 45: no pick opens, and input is open again so that the player can
    // leave.
    EXPECT_FALSE(ladder->card_pick->is_open());
    EXPECT_EQ(run_state().player_chips, 10);
    EXPECT_EQ(state(), States::PLAYING);
    ASSERT_TRUE(click_event_choice(game, *host, game::LEAVE_BUTTON_NAME));
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().player_chips, 10);
}

// There are chips enough, so the refusal comes from the cards: 123 is on no row and 166 cannot
// move. Both directions must give input back and take no price.
TEST_F(PlainChoiceEventTest, TheLadderCounterfeiterWithNoNumberCardTakesNothing) {
    give_deck({"123", "166"});
    run_state().player_chips = 100;
    start("EventCounterfeiterIncreaseDecrease");
    auto* ladder = dynamic_cast<game::EventCounterfeiterIncreaseDecrease*>(host->sub_event());
    ASSERT_NE(ladder, nullptr);
    for (const char* choice : {kStepUp, kStepDown}) {
        choose(choice);
        EXPECT_FALSE(ladder->card_pick->is_open()) << choice;
        EXPECT_EQ(state(), States::PLAYING) << choice;
    }
    EXPECT_EQ(run_state().player_chips, 100);
    EXPECT_EQ(completed, 0);
}

// Compares the opened room with its stored picture. The art, the mat, the stream state and the
// deck are all in place before the room opens.
TEST_F(PlainChoiceEventTest, TheForgerGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    // Child 0 is drawn first, so the mat lies behind everything else on the run screen.
    run->move_child(mat, 0);
    mat->set_current_floor("dungeon");
    run->id_card->hide();
    // A fixed state, so that whatever is drawn from this stream for the room's look comes out the
    // same every time.
    services().rng.incidental_rng.set_state(3);
    give_deck({"005", "020"});
    run_state().player_chips = 300;
    start("EventCounterfeiterCursed");
    // The pointer rests on the one choice: its tooltip tells the price.
    game.input().move_pointer(middle_of(*host->action_cards()[0]));
    settle(1);
    expect_matches_golden(game.snapshot(), "events/counterfeiter_cursed");
}

// --- have a drink ---

constexpr const char* kSpirit = "EVENT_HAVE_A_DRINK_CHOICE_ONE_NAME";
constexpr const char* kCocktail = "EVENT_HAVE_A_DRINK_CHOICE_TWO_NAME";
constexpr const char* kSpecial = "EVENT_HAVE_A_DRINK_CHOICE_THREE_NAME";

// A drink is paid for at once, may add a card of its own, and then asks for one card to be given
// up; the room ends only after that pick.
TEST_F(PlainChoiceEventTest, EachDrinkCostsItsPriceAndOneCardOfTheDeckMustGo) {
    struct Case {
        const char* choice;
        int chips, hitpoints;
        size_t picked;
        int chips_after, hitpoints_after;
        std::vector<std::string> offered;  // the removal pick
        std::vector<std::string> deck_after;
        // For a card that is still in the deck this is its `x_value`: 1 from the cocktail, 3 from
        // the special.
        int stamps;  // of the Loyalty card left in the deck, -1: none
    };
    // The spirit takes 3 hit points and no chips, 50 to 47. The special takes 65 chips and 6 hit
    // points, 100 to 35 and 50 to 44. At 2 hit points both the spirit and the cocktail leave 1, so
    // a drink does not kill.
    const Case cases[] = {
        {kSpirit, 10, 50, 1, 10, 47, {"002", "015"}, {"002"}, -1},
        {kSpirit, 10, 2, 0, 10, 1, {"002", "015"}, {"015"}, -1},
        // At 2 hit points the cocktail leaves 1 and still brings its card with 1 stamp.
        {kCocktail, 40, 2, 0, 0, 1, {"002", "015", "149"}, {"015", "149"}, 1},
        // Giving up the special's own card leaves the deck as it was.
        {kSpecial, 100, 50, 2, 35, 44, {"002", "015", "149"}, {"002", "015"}, -1},
        {kSpecial, 65, 50, 0, 0, 44, {"002", "015", "149"}, {"015", "149"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " at " << c.hitpoints << " hit points");
        run_state().deck = game::RunDeck(&services().cards);
        give_deck({"002", "015"});
        run_state().player_chips = c.chips;
        run_state().player_hitpoints = c.hitpoints;
        completed = 0;
        start("EventHaveADrink");
        auto* bar = dynamic_cast<game::EventHaveADrink*>(host->sub_event());
        ASSERT_NE(bar, nullptr);
        choose(c.choice);
        EXPECT_EQ(run_state().player_chips, c.chips_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        // The drink's own card, 149, is already in the deck when the pick is built, which is why
        // it can be the one given up.
        EXPECT_EQ(offered_ids(bar->card_pick), c.offered);
        // Only the pick is open: another drink cannot be taken now.
        EXPECT_EQ(offered_choice_names(*host), c.offered);
        pick(bar->card_pick, c.picked);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(deck_ids(), c.deck_after);
        // The new card was added last, and giving up another card does not change that, so it is
        // at the back.
        if (c.stamps >= 0) {
            EXPECT_EQ(run_state().deck.cards().back().x_value, c.stamps);
        }
        host->queue_free();
        settle(0.1);
    }
}

// 39 chips are one short of the cocktail's 40. The refusal must come before any effect, or the
// player would lose hit points or gain a card for nothing.
TEST_F(PlainChoiceEventTest, ADrinkShortOfChipsChangesNothingAndTheSpiritCanStillBeTaken) {
    give_deck({"002", "015"});
    run_state().player_chips = 39;
    run_state().player_hitpoints = 50;
    start("EventHaveADrink");
    auto* bar = dynamic_cast<game::EventHaveADrink*>(host->sub_event());
    ASSERT_NE(bar, nullptr);
    choose(kCocktail);
    // Still false after a refusal, so the first drink has not been used up and the spirit below
    // can be taken.
    EXPECT_FALSE(bar->initial_choice_made);
    EXPECT_FALSE(bar->card_pick->is_open());
    EXPECT_EQ(run_state().player_chips, 39);
    EXPECT_EQ(run_state().player_hitpoints, 50);
    EXPECT_EQ(run_state().deck.size(), 2);
    choose(kSpirit);
    EXPECT_TRUE(bar->card_pick->is_open());
    EXPECT_EQ(run_state().player_hitpoints, 47);
}

// With no card and no chip the spirit is the way on: it costs its hit points, finds nothing to
// give up, and the room ends.
TEST_F(PlainChoiceEventTest, TheBarWithAnEmptyDeckAndNoChipsStillLetsThePlayerOn) {
    run_state().player_chips = 0;
    run_state().player_hitpoints = 50;
    start("EventHaveADrink");
    EXPECT_EQ(offered_choice_names(*host),
              (std::vector<std::string>{kSpirit, kCocktail, kSpecial}));
    // Offered although it cannot be paid, and clicking it neither ends nor blocks the room.
    choose(kCocktail);
    EXPECT_EQ(completed, 0);
    // No card can be given up, so no pick is waited for and the choice ends the room directly.
    choose(kSpirit);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().player_hitpoints, 47);
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_EQ(run_state().deck.size(), 0);
}

// Every plain-choice room, met with an empty deck and no chips, still has a choice that ends it:
// clicked, with the first card taken in any pick it opens and any line it says cleared.
TEST_F(PlainChoiceEventTest, EveryRoomHasAWayOnWithNoCardsAndNoChips) {
    // Listed by hand: a new plain-choice room is covered only once its name is added here.
    const char* rooms[] = {"EventChangeDirection",
                           "EventCollectorSpecific",
                           "EventCounterfeiterCursed",
                           "EventCounterfeiterIncreaseDecrease",
                           "EventFlipACoin",
                           "EventHaveADrink",
                           "EventLayoffs",
                           "EventShopCardRemoval",
                           "EventSofaSleeper",
                           "EventStayANight",
                           "EventSurrounded",
                           "EventTaxes",
                           "EventTrolleyProblem"};
    add_dialogue_box();
    for (const char* room : rooms) {
        SCOPED_TRACE(room);
        // Resets the run and opens the room from scratch. It runs again for each further choice,
        // since the one before may have changed the run or closed the room.
        auto open = [&] {
            run_state().deck = game::RunDeck(&services().cards);
            run_state().player_chips = 0;
            run_state().player_hitpoints = 50;
            completed = 0;
            start(room);
            if (run->dialogue_manager->showing_dialogue) clear_line();
        };
        open();
        // Read once from the first opening and kept as copies, because that room is freed after
        // its first attempt.
        const std::vector<std::string> offered = offered_choice_names(*host);
        EXPECT_FALSE(offered.empty());
        bool way_on = false;
        for (const std::string& choice : offered) {
            // The first choice uses the room opened above. After that `host` is null and a fresh
            // room is needed.
            if (host == nullptr) open();
            ASSERT_TRUE(click_event_choice(game, *host, choice)) << choice;
            // At most ten rounds of waiting, clearing a line and taking a card. The limit matters
            // for choices that are refused for want of chips: they never end the room, and the
            // loop has to move on to the next choice.
            for (int step = 0; step < 10 && completed == 0; ++step) {
                settle();
                if (run->dialogue_manager->showing_dialogue) clear_line();
                // Searched for anew in each round, since a pick can open late or close after its
                // card is taken.
                if (game::ChoiceController* overlay = open_overlay(*host))
                    click_at(middle_of(*overlay->offered_cards().front()));
            }
            // Exactly one completion counts; a room that reported its end twice would not pass as
            // a way on.
            way_on = way_on || completed == 1;
            host->queue_free();
            // Cleared because the freed host must not be clicked, and because the null tells the
            // next round to open again.
            host = nullptr;
            settle(0.1);
            // One way out is enough, so later choices of the room are not tried.
            if (way_on) break;
        }
        EXPECT_TRUE(way_on) << "no choice of " << offered.size() << " ends the room";
    }
}

// --- layoffs ---

constexpr const char* kCutRight = "EVENT_LAYOFFS_CHOICE_ONE_NAME";
constexpr const char* kCutLeft = "EVENT_LAYOFFS_CHOICE_TWO_NAME";

// Checks how the eligible cards are shared between the two sets and that exactly the chosen set
// leaves the deck.
TEST_F(PlainChoiceEventTest, LayoffsLayOutTwoSetsOfEligibleCardsAndOneSetGoes) {
    struct Case {
        std::vector<game::RunDeckCard> deck;
        const char* choice;
        size_t left, right;
    };
    // Tarot and foil cards are not eligible. Five eligible cards make 3 and 2; seven make 3 and 3,
    // so one is not laid out at all; a single one goes left. Cutting the empty right set then
    // removes nothing, and the room still ends.
    const Case cases[] = {
        // Five eligible cards among a tarot and a foil card: three left, two right.
        {{deck_card("002"), deck_card("123"), deck_card("015"), deck_card("028", true),
          deck_card("041"), deck_card("053"), deck_card("054")},
         kCutRight,
         3,
         2},
        {{deck_card("002"), deck_card("123"), deck_card("015"), deck_card("041"), deck_card("053"),
          deck_card("054"), deck_card("055"), deck_card("056")},
         kCutLeft,
         3,
         3},
        {{deck_card("123"), deck_card("002")}, kCutRight, 1, 0},  // nothing to lay off
        {{deck_card("123"), deck_card("002")}, kCutLeft, 1, 0},
        {{deck_card("123"), deck_card("002", true)}, kCutLeft, 0, 0},  // nothing laid out
    };
    add_dialogue_box();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << ", deck of " << c.deck.size());
        run_state().deck = game::RunDeck(&services().cards);
        give_cards(c.deck);
        const std::vector<std::string> before = deck_ids();
        completed = 0;
        start("EventLayoffs");
        auto* layoffs = dynamic_cast<game::EventLayoffs*>(host->sub_event());
        ASSERT_NE(layoffs, nullptr);
        ASSERT_TRUE(layoffs->is_set_up());
        EXPECT_EQ(layoffs->left_set.size(), c.left);
        EXPECT_EQ(layoffs->right_set.size(), c.right);
        // The sets lie on opposite sides of the screen, so a card placed with the wrong set is
        // caught by its x.
        for (Card* card : layoffs->left_set)
            EXPECT_LT(card->get_position().x, 140);
        for (Card* card : layoffs->right_set)
            EXPECT_GT(card->get_position().x, 430);
        clear_line();
        const bool right_goes = std::string(c.choice) == kCutRight;
        // Copied before the choice, while the indexes still match the deck. They refer to the deck
        // as it was before any card went.
        std::vector<int> gone = right_goes ? layoffs->right_indexes : layoffs->left_indexes;
        std::vector<std::string> expected;
        // The cards are chosen at random, so the expected deck is worked out from the room's own
        // indexes: all ids but those at the chosen set's places, in the old order.
        for (size_t i = 0; i < before.size(); ++i)
            if (std::find(gone.begin(), gone.end(), static_cast<int>(i)) == gone.end())
                expected.push_back(before[i]);
        choose(c.choice);
        EXPECT_EQ(completed, 0);  // the closing line is up
        EXPECT_TRUE(run->dialogue_manager->showing_dialogue);
        clear_line();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(deck_ids(), expected);
        // The tarot card is never laid off.
        const std::vector<std::string> after = deck_ids();
        EXPECT_NE(std::find(after.begin(), after.end(), "123"), after.end());
        // The deck display is put away as often as it is brought out, also when no card was
        // removed.
        EXPECT_EQ(run->deck_shows, run->deck_hides);
        host->queue_free();
        settle(0.1);
    }
}

// --- stay a night ---

constexpr const char* kSuite = "EVENT_STAY_A_NIGHT_CHOICE_ONE_NAME";
constexpr const char* kPlainRoom = "EVENT_STAY_A_NIGHT_CHOICE_TWO_NAME";
constexpr const char* kSofa = "EVENT_STAY_A_NIGHT_CHOICE_THREE_NAME";

// Compares the three ways to sleep, including exact payment, one chip too few and a heal that
// meets the maximum.
TEST_F(PlainChoiceEventTest, StayANightPaysHealsAndLosesWhatEachRoomSays) {
    struct Case {
        const char* choice;
        int chips, hitpoints;
        int chips_after, hitpoints_after, deck_after;
        bool ends;
        int action_draws;
    };
    // The suite costs 65 and heals 15: 100 to 35 chips, 50 to 65 hit points. The plain room costs
    // 45, heals 8 and takes a card. The sofa is free, and from 99 its heal stops at 100.
    const Case cases[] = {
        {kSuite, 100, 50, 35, 65, 3, true, 0},
        {kSuite, 65, 100, 0, 100, 3, true, 0},    // full hit points: still pays, heals nothing
        {kSuite, 64, 50, 64, 50, 3, false, 0},    // one chip short: the error, nothing else
        {kPlainRoom, 45, 50, 0, 58, 2, true, 1},  // one random card, one draw
        {kPlainRoom, 44, 50, 44, 50, 3, false, 0},
        {kSofa, 0, 99, 0, 100, 3, true, 0},  // the heal stops at the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << " with " << c.chips << " chips");
        run_state().deck = game::RunDeck(&services().cards);
        give_deck({"002", "015", "028"});
        run_state().player_chips = c.chips;
        run_state().player_hitpoints = c.hitpoints;
        completed = 0;
        start("EventStayANight");
        // Copied after the room has opened, so only the choice's own draws count. The lost card is
        // drawn from the action stream here, not from the events stream.
        const engine::RandomNumberGenerator before = services().rng.action_rng;
        choose(c.choice);
        EXPECT_EQ(run_state().player_chips, c.chips_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        EXPECT_EQ(run_state().deck.size(), c.deck_after);
        EXPECT_EQ(completed, c.ends ? 1 : 0);
        EXPECT_EQ(draws_since(before, &game::SeededRNG::action_rng), c.action_draws);
        // After a refusal all three choices are still there, and input is open.
        if (!c.ends) {
            EXPECT_EQ(state(), States::PLAYING);
            EXPECT_EQ(offered_choice_names(*host).size(), 3u);
        }
        host->queue_free();
        settle(0.1);
    }
}

// 64 chips miss the suite by one but cover the plain room: 64 - 45 = 19. The refused click must
// not use up the player's choice.
TEST_F(PlainChoiceEventTest, StayANightShortOfTheSuiteCanStillTakeThePlainRoom) {
    give_deck({"002", "015"});
    run_state().player_chips = 64;
    start("EventStayANight");
    choose(kSuite);
    EXPECT_EQ(completed, 0);
    choose(kPlainRoom);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().player_chips, 19);
    EXPECT_EQ(run_state().deck.size(), 1);
}

// The plain room takes a card, so without one it is not offered; 100 chips would have paid for it.
// The other two need no deck.
TEST_F(PlainChoiceEventTest, StayANightWithAnEmptyDeckDoesNotOfferThePlainRoom) {
    run_state().player_chips = 100;
    start("EventStayANight");
    EXPECT_EQ(offered_choice_names(*host), (std::vector<std::string>{kSuite, kSofa}));
}

// --- taxes ---

constexpr const char* kPay = "EVENT_TAXES_CHOICE_ONE_NAME";
constexpr const char* kHandOver = "EVENT_TAXES_CHOICE_TWO_NAME";
constexpr const char* kRefuse = "EVENT_TAXES_CHOICE_THREE_NAME";

// Each choice takes something different: a fixed sum, up to three cards, or all chips together
// with hit points.
TEST_F(PlainChoiceEventTest, TaxesCostChipsCardsOrEverythingAndSomeHitPoints) {
    struct Case {
        const char* choice;
        std::vector<std::string> deck;
        int chips, hitpoints;
        int chips_after, hitpoints_after, deck_after;
        bool ends;
        int event_draws;
    };
    // Paying needs the full 1000, and 999 is refused untouched. Handing over takes three cards of
    // five, or both when there are two. Refusing takes all chips and 10 hit points, 50 to 40, but
    // 5 end at 1.
    const Case cases[] = {
        {kPay, {"002"}, 1000, 50, 0, 50, 1, true, 0},
        {kPay, {"002"}, 999, 50, 999, 50, 1, false, 0},
        {kHandOver, {"002", "015", "028", "041", "053"}, 10, 50, 10, 50, 2, true, 3},
        {kHandOver, {"002", "015"}, 10, 50, 10, 50, 0, true, 2},  // both go, two draws only
        {kHandOver, {}, 10, 50, 10, 50, 0, true, 0},              // nothing to take
        {kRefuse, {"002"}, 0, 5, 0, 1, 1, true, 0},               // no chips: still the damage
        {kRefuse, {"002"}, 300, 50, 0, 40, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << ", deck of " << c.deck.size());
        run_state().deck = game::RunDeck(&services().cards);
        give_deck(c.deck);
        run_state().player_chips = c.chips;
        run_state().player_hitpoints = c.hitpoints;
        completed = 0;
        start("EventTaxes");
        const engine::RandomNumberGenerator before = services().rng.events_rng;
        choose(c.choice);
        EXPECT_EQ(run_state().player_chips, c.chips_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        EXPECT_EQ(run_state().deck.size(), c.deck_after);
        EXPECT_EQ(completed, c.ends ? 1 : 0);
        // One draw for each card taken and no more: a deck that runs out after two cards must not
        // be drawn from a third time.
        EXPECT_EQ(draws_since(before, &game::SeededRNG::events_rng), c.event_draws);
        host->queue_free();
        settle(0.1);
    }
}

// --- trolley problem ---

constexpr const char* kTakeTheBlow = "EVENT_TROLLEY_PROBLEM_CHOICE_ONE_NAME";
constexpr const char* kLetThemGo = "EVENT_TROLLEY_PROBLEM_CHOICE_TWO_NAME";

// Letting them go removes the cards set aside and spares the player; taking the blow keeps the
// deck and costs hit points.
TEST_F(PlainChoiceEventTest, TrolleyProblemSetsAsideOnlyEligibleCardsAndLetsThemGoOrHurts) {
    struct Case {
        std::vector<std::string> deck;  // "F" after an id makes it foil
        const char* choice;
        int hitpoints;
        std::vector<std::string> deck_after;
        int hitpoints_after;
    };
    // The blow takes 15: 40 becomes 25, and 10 becomes 1 rather than falling below. With no
    // eligible card, letting them go still ends the room and the deck stays whole.
    const Case cases[] = {
        // Tarot and foil cards are never set aside: only the two plain cards can go.
        {{"123", "002F", "015", "274", "028"}, kLetThemGo, 50, {"123", "002", "274"}, 50},
        {{"123", "015", "274"}, kLetThemGo, 50, {"123", "274"}, 50},  // one eligible card
        {{"123", "002F"}, kLetThemGo, 50, {"123", "002"}, 50},        // none: nothing changes
        {{"015", "028"}, kTakeTheBlow, 10, {"015", "028"}, 1},        // the blow leaves 1
        {{"015", "028"}, kTakeTheBlow, 40, {"015", "028"}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice << ", deck of " << c.deck.size());
        run_state().deck = game::RunDeck(&services().cards);
        // A copy, because the foil mark is cut off below before the id is used. The ids must not
        // be empty, since `back()` needs a character.
        for (std::string id : c.deck) {
            game::RunDeckCard card;
            card.foil = id.back() == 'F';
            if (card.foil) id.pop_back();
            card.card_id = id;
            run_state().deck.logically_add_card_to_deck(card);
        }
        run_state().player_hitpoints = c.hitpoints;
        completed = 0;
        start("EventTrolleyProblem");
        auto* trolley = dynamic_cast<game::EventTrolleyProblem*>(host->sub_event());
        ASSERT_NE(trolley, nullptr);
        EXPECT_TRUE(trolley->is_set_up());
        for (Card* card : trolley->cards_to_lose)
            EXPECT_TRUE(card->is_in_group("choices"));
        choose(c.choice);
        EXPECT_EQ(deck_ids(), c.deck_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        EXPECT_EQ(completed, 1);
        host->queue_free();
        settle(0.1);
    }
}

// A click that comes too early must neither be lost nor act on a half-filled set of cards.
TEST_F(PlainChoiceEventTest, TrolleyProblemAClickWhileTheCardsAreLaidOutWaitsForThem) {
    give_deck({"002", "015", "028"});
    // Opened by hand rather than with `start()`, whose settle would let the cards finish arriving
    // before the click.
    host = add_event(std::make_unique<SimpleChoiceEvent>());
    host->initialise_event("EventTrolleyProblem");
    // Both choices have landed; the first card set aside is still on its way.
    game.step_for(0.6);
    auto* trolley = dynamic_cast<game::EventTrolleyProblem*>(host->sub_event());
    ASSERT_NE(trolley, nullptr);
    // Guards the test itself: if the cards were already laid out after 0.6 seconds, the early
    // click would not be tested.
    ASSERT_FALSE(trolley->is_set_up());
    ASSERT_TRUE(click_event_choice(game, *host, kLetThemGo));
    // Runs until nothing moves any more, so it covers the rest of the laying out as well as the
    // choice that waited for it.
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    // Both cards set aside are there and both go, 3 - 2 = 1. Had the click acted at once, the
    // second could have been missing.
    EXPECT_EQ(trolley->cards_to_lose.size(), 2u);
    EXPECT_EQ(run_state().deck.size(), 1);
    // One showing and one hiding for the whole removal, not one for each card or each click.
    EXPECT_EQ(run->deck_shows, 1);
    EXPECT_EQ(run->deck_hides, 1);
}

// Compares the laid-out room with its stored picture, with a tarot card in the deck that must not
// be among the cards set aside.
TEST_F(PlainChoiceEventTest, TheTrolleyProblemGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("dungeon");
    run->id_card->hide();
    // Both streams are fixed before the room opens, because the cards to set aside are picked
    // during the opening.
    services().rng.events_rng.set_state(11);
    services().rng.incidental_rng.set_state(7);
    give_deck({"005", "123", "020", "036", "044"});
    start("EventTrolleyProblem");
    // The pointer rests on the first choice: its tooltip tells the damage.
    game.input().move_pointer(middle_of(*host->action_cards()[0]));
    // Gives the tooltip time to appear before the picture is taken.
    settle(1);
    expect_matches_golden(game.snapshot(), "events/trolley_problem");
}

}  // namespace
}  // namespace event_test
