/*
 * Makes the player settle a debt with chips, with random deck cards, or with all chips and some
 * hit points. _on_Card_clicked closes input and picks the branch by the card's name. The chip and
 * damage branches complete the room directly, while lose_random_cards takes one card at a time and
 * completes it after the last.
 */
#include "engine/text/translation.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

namespace {
constexpr std::string_view ONE = "EVENT_TAXES_CHOICE_ONE_NAME";
constexpr std::string_view TWO = "EVENT_TAXES_CHOICE_TWO_NAME";
constexpr std::string_view THREE = "EVENT_TAXES_CHOICE_THREE_NAME";
}  // namespace

EventTaxes::EventTaxes() : SubEvent("EventTaxes") {
    event_description = "EVENT_TAXES_DESCRIPTION";
    // Each of the three descriptions has one number to fill in, under a placeholder name of its
    // own.
    auto text = [](std::string_view key, std::string_view name, int value) {
        return engine::format_named(Services::translate(key),
                                    {{std::string(name), std::to_string(value)}});
    };
    choice_dictionary["1"] =
        choice_entry(std::string(ONE),
                     text("EVENT_TAXES_CHOICE_ONE_DESCRIPTION", "cost", choice_one_cost), "red");
    choice_dictionary["2"] = choice_entry(
        std::string(TWO),
        text("EVENT_TAXES_CHOICE_TWO_DESCRIPTION", "card_amount", choice_two_number_cards), "red");
    choice_dictionary["3"] = choice_entry(
        std::string(THREE),
        text("EVENT_TAXES_CHOICE_THREE_DESCRIPTION", "damage_amount", choice_three_damage_amount),
        "red");
    add_event_id_card(*this, "DIALOGUE_DEBT_COLLECTOR_NAME", 55);
}

void EventTaxes::_on_Card_clicked(Card* card) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (card->card_name == ONE) {
        // A refused payment leaves the room uncompleted.
        if (!event_rules::pay_chips(*controller, choice_one_cost)) return;
        complete_event();
    } else if (card->card_name == TWO) {
        lose_random_cards(choice_two_number_cards);
    } else if (card->card_name == THREE) {
        // Takes whatever chips there are, so this choice needs no minimum and has no payment that
        // could be refused.
        controller->set_player_chips(0);
        event_rules::pay_hitpoints(*controller, choice_three_damage_amount);
        complete_event();
    }
}

// Calls itself again from the removal's callback, so a card has left the deck before the next is
// chosen. With left at 2 and 5 cards, the indexes come from 0 to 4 and then from 0 to 3, and the
// third call completes the room. Without a run the size counts as 0, which also completes it.
void EventTaxes::lose_random_cards(int left) {
    MacroController* controller = run_controller();
    const int size = controller != nullptr ? controller->run_state().deck.size() : 0;
    // Each draw is made on the deck the previous removal left; an empty deck ends it early.
    if (left <= 0 || size == 0) {
        complete_event();
        return;
    }
    const int index = static_cast<int>(Services::get().rng.events_rng.randi_range(0, size - 1));
    // The count travels in the callback, so no member has to remember how many cards are still
    // owed.
    controller->remove_card_from_deck(
        index, {[this, left] { lose_random_cards(left - 1); }, this, "taxes: a card is taken"});
}

}  // namespace game
