/*
 * Lets the player try to get away from the cultists by one of three choices, and repeats the offer
 * until an attempt works. Each choice settles event_will_end and then calls answer, which shows a
 * line; on_dialogue_cleared reads the flag afterwards and either completes the room or opens input
 * again. The flag therefore has to be set before answer is called. The bribe waits on a timer
 * first, and the distraction goes through a card pick and a deck removal.
 */
#include "game/events/event_surrounded.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timer.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/seeded_rng.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/events/sub_event_parts.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

using States = InteractionState::States;

namespace {

// Rounds rather than cuts off, since a product such as 0.29 * 100 comes out just under 29 in
// floating point and would be shown as 28.
std::string whole_percent(double chance) {
    return std::to_string(static_cast<long long>(std::lround(chance * 100)));
}

ChoiceEntry cultist_choice(std::string_view name, std::string description) {
    ChoiceEntry entry;
    entry.name = std::string(name);
    entry.description = std::move(description);
    return entry;
}

}  // namespace

// The costs and chances in the texts are the members' default values, which are in place before
// this body runs. The texts are filled once, so a later change to a member would not show on the
// cards.
EventSurrounded::EventSurrounded() : SubEvent("EventSurrounded") {
    event_description = "EVENT_SURROUNDED_DESCRIPTION";
    choice_dictionary["1"] = cultist_choice(
        BRIBE, filled_text("EVENT_SURROUNDED_CHOICE_ONE_DESCRIPTION",
                           {{"chip_cost", std::to_string(bribe_chip_cost)},
                            {"end_event_chance", whole_percent(bribe_chance_to_end_event)}}));
    choice_dictionary["2"] = cultist_choice(
        DISTRACT, filled_text("EVENT_SURROUNDED_CHOICE_TWO_DESCRIPTION",
                              {{"end_event_chance", whole_percent(distract_chance_to_end_event)}}));
    choice_dictionary["3"] = cultist_choice(
        FIGHT, filled_text("EVENT_SURROUNDED_CHOICE_THREE_DESCRIPTION",
                           {{"damage_amount", std::to_string(fight_damage_amount)},
                            {"end_event_chance", whole_percent(fight_chance_to_end_event)}}));

    id_card =
        event_parts::make_character_card(*this, "DIALOGUE_CULTIST_NAME", CULTIST_PORTRAIT_FRAME);
    delay_timer = make_child<engine::Timer>("DelayTimer");
    // One start gives one timeout, so each bribe is judged once.
    delay_timer->set_one_shot(true);
    delay_timer->set_wait_time(DELAY_TIME);
    choice_controller = make_child<ChoiceController>();
}

void EventSurrounded::_on_Card_clicked(Card* card) {
    // Once an attempt has worked, the room is only waiting for its line to be cleared, and no
    // further choice may cost the player anything.
    if (event_will_end) return;
    event_parts::request_state(States::NO_INTERACTION);
    if (card->card_name == BRIBE)
        bribe();
    else if (card->card_name == DISTRACT)
        distract(card);
    else if (card->card_name == FIGHT)
        fight();
}

void EventSurrounded::bribe() {
    MacroController* run = run_controller();
    // The chips are gone before the outcome is known, and a failed bribe doesn't give them back.
    // If the payment is refused, no timer starts and no chance is drawn.
    if (run == nullptr || !event_rules::pay_chips(*run, bribe_chip_cost)) return;
    delay_timer->timeout.wait(
        [this] {
            // With a chance of 0.35, a draw of 0.34 works and a draw of 0.35 does not.
            const bool works = Services::get().rng.events_rng.randf() < bribe_chance_to_end_event;
            event_will_end = works;
            answer(works ? "EVENT_SURROUNDED_CHOICE_ONE_SUCC" : "EVENT_SURROUNDED_CHOICE_ONE_FAIL");
        },
        this, "the cultists count the bribe");
    delay_timer->start();
}

void EventSurrounded::distract(Card* card) {
    // The distraction can be used once per room. A second click only reopens the input that
    // _on_Card_clicked has just closed.
    if (distract_already_chosen) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    distract_already_chosen = true;
    // The card is spent: no label, no tooltip, burnt away.
    card->add_action_choice_label("");
    // Ends the hover by hand so that the tooltip doesn't outlast the card it belongs to.
    if (SimpleChoiceEvent* h = host()) h->hover_controller->_on_Card_hover_ended(card);
    // Connected before the animation starts, so its end can't be missed. The card itself is the
    // owner of the connection.
    card->burn_complete.connect([](Card* burnt) { burnt->hide(); }, card, engine::CONNECT_ONE_SHOT);
    card->start_burn_animation();

    MacroController* run = run_controller();
    const int size = run != nullptr ? run->run_state().deck.size() : 0;
    if (size == 0) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    // This vector owns the card instances until the function returns; the list called offered
    // below holds plain pointers into it, which are good no longer than that.
    std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
    engine::RandomNumberGenerator& rng = Services::get().rng.events_rng;
    // The cap lets the loop below end: a deck of 3 has only three different indexes, so waiting
    // for 4 would never finish.
    const int wanted = std::min(number_of_removal_options, size);
    valid_choice_deck_indexes.clear();
    while (static_cast<int>(valid_choice_deck_indexes.size()) < wanted) {
        const int index = static_cast<int>(rng.randi_range(0, size - 1));
        // An index already chosen is dropped and drawn again, so the offered cards are different
        // deck entries. Every repeat uses up another draw from events_rng.
        if (std::find(valid_choice_deck_indexes.begin(), valid_choice_deck_indexes.end(), index) ==
            valid_choice_deck_indexes.end())
            valid_choice_deck_indexes.push_back(index);
    }
    // Kept in the same order as valid_choice_deck_indexes, because the pick reports a position in
    // this list and not a deck index.
    std::vector<Card*> offered;
    for (int index : valid_choice_deck_indexes)
        offered.push_back(deck[static_cast<size_t>(index)].get());
    event_rules::open_card_pick(
        *choice_controller, card, choice_list_of(offered), "CHOICE_PERMANENTLY_REMOVE", this,
        [this](int k) { on_distraction_picked(k); },
        [] { event_parts::request_state(States::PLAYING); });
}

void EventSurrounded::on_distraction_picked(int offered_index) {
    MacroController* run = run_controller();
    if (run == nullptr || offered_index < 0 ||
        offered_index >= static_cast<int>(valid_choice_deck_indexes.size()))
        return;
    choice_controller->request_interaction_state_after_pick(States::NO_INTERACTION);
    // Turns the position in the offer into a place in the deck: with indexes {7, 0, 5, 3}, a pick
    // of 2 means deck card 5.
    const int deck_index = valid_choice_deck_indexes[static_cast<size_t>(offered_index)];
    // Read before the removal, since afterwards the same index would mean another card or none.
    const bool throwing = run->run_state().deck.card_at(deck_index).card_id == THROWING_CARD_ID;
    run->remove_card_from_deck(
        deck_index, {[this, throwing] {
                         // Drawn whatever card was thrown.
                         const bool lucky =
                             Services::get().rng.events_rng.randf() < distract_chance_to_end_event;
                         // The Throwing card wins even when the draw fails, while for other cards
                         // the draw alone decides.
                         event_will_end = lucky || throwing;
                         answer(event_will_end ? "EVENT_SURROUNDED_CHOICE_TWO_SUCC"
                                               : "EVENT_SURROUNDED_CHOICE_TWO_FAIL");
                     },
                     this, "the card thrown at the cultists leaves the deck"});
}

// No chance is drawn here: the attempt works outright, and this code uses
// fight_chance_to_end_event only for the card's text.
void EventSurrounded::fight() {
    if (MacroController* run = run_controller())
        event_rules::pay_hitpoints(*run, fight_damage_amount);
    event_will_end = true;
    answer("EVENT_SURROUNDED_CHOICE_THREE_SUCC");
}

void EventSurrounded::answer(std::string_view line_key) {
    // The callback runs on_dialogue_cleared, so the room neither ends nor reopens at the moment
    // the line is asked for.
    after_line(*this, run_controller(), line_key, [this] { on_dialogue_cleared(); });
}

void EventSurrounded::on_dialogue_cleared() {
    if (event_will_end) {
        event_parts::request_state(States::NO_INTERACTION);
        complete_event();
        return;
    }
    // The run screen opens input as the line goes; without one, so does the room.
    event_parts::request_state(States::PLAYING);
}

}  // namespace game
