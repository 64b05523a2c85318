/*
 * Offers three ways to spend the night, each healing the player at a different price: chips, chips
 * and a random deck card, or nothing. The constructor copies the amounts and writes them into the
 * choice texts, and _on_Card_clicked then tells the choices apart by the card's name. Input is
 * closed before a choice is carried out, and the room completes at once, or after the lost card
 * has left the deck.
 */
#include "engine/text/translation.h"
#include "game/catalogue/event_parameters.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {
constexpr std::string_view ONE = "EVENT_STAY_A_NIGHT_CHOICE_ONE_NAME";
constexpr std::string_view TWO = "EVENT_STAY_A_NIGHT_CHOICE_TWO_NAME";
constexpr std::string_view THREE = "EVENT_STAY_A_NIGHT_CHOICE_THREE_NAME";
}  // namespace

// The amounts are members that are set before the body runs, so the texts below can use them. The
// texts are built once: changing an amount later would change what is charged or healed, but not
// what the cards say.
EventStayANight::EventStayANight()
    : SubEvent("EventStayANight"),
      choice_one_cost(EventParameters::STAY_A_NIGHT_CHOICE_ONE_CHIP_COST),
      choice_one_heal_amount(EventParameters::STAY_A_NIGHT_CHOICE_ONE_HEAL_AMOUNT),
      choice_two_cost(EventParameters::STAY_A_NIGHT_CHOICE_TWO_CHIP_COST),
      choice_two_heal_amount(EventParameters::STAY_A_NIGHT_CHOICE_TWO_HEAL_AMOUNT),
      choice_three_heal_amount(EventParameters::STAY_A_NIGHT_CHOICE_THREE_HEAL_AMOUNT) {
    event_description = "EVENT_STAY_A_NIGHT_DESCRIPTION";
    auto text = [](std::string_view key, std::vector<std::pair<std::string, std::string>> values) {
        return engine::format_named(Services::translate(key), values);
    };
    choice_dictionary["1"] =
        choice_entry(std::string(ONE),
                     text("EVENT_STAY_A_NIGHT_CHOICE_ONE_DESCRIPTION",
                          {{"cost", std::to_string(choice_one_cost)},
                           {"heal_amount", std::to_string(choice_one_heal_amount)}}),
                     "green");
    choice_dictionary["2"] =
        choice_entry(std::string(TWO),
                     text("EVENT_STAY_A_NIGHT_CHOICE_TWO_DESCRIPTION",
                          {{"cost", std::to_string(choice_two_cost)},
                           {"heal_amount", std::to_string(choice_two_heal_amount)}}),
                     "grey");
    // The plain room costs a deck card: with an empty deck there is none to lose.
    choice_dictionary["2"].offered = [this] {
        // Asks the run each time it is called, so the answer follows the deck as it is then.
        // Without a run the choice isn't offered.
        RunState* state = run();
        return state != nullptr && state->deck.size() > 0;
    };
    choice_dictionary["3"] =
        choice_entry(std::string(THREE),
                     text("EVENT_STAY_A_NIGHT_CHOICE_THREE_DESCRIPTION",
                          {{"heal_amount", std::to_string(choice_three_heal_amount)}}),
                     "red");
}

void EventStayANight::_on_Card_clicked(Card* card) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    choice_made_name = card->card_name;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (choice_made_name == ONE) {
        // Payment comes before healing, so a refused payment gives no heal and doesn't end the
        // room.
        if (!event_rules::pay_chips(*controller, choice_one_cost)) return;
        event_rules::heal(*controller, choice_one_heal_amount);
        complete_event();
    } else if (choice_made_name == TWO) {
        // The size is checked again before any chips are taken. An empty deck costs nothing here,
        // and input is reopened so that another choice can be made.
        const int size = controller->run_state().deck.size();
        if (size == 0) {
            event_rules::set_interaction_state(InteractionState::States::PLAYING);
            return;
        }
        if (!event_rules::pay_chips(*controller, choice_two_cost)) return;
        event_rules::heal(*controller, choice_two_heal_amount);
        // Drawn only after the payment went through, so a refused one uses up nothing from
        // action_rng. A deck of 10 gives an index from 0 to 9.
        const int index = static_cast<int>(Services::get().rng.action_rng.randi_range(0, size - 1));
        // Completion waits in the callback, so the room doesn't end before the card has left the
        // deck.
        controller->remove_card_from_deck(index, {[this] { complete_event(); }, this,
                                                  "stay a night: the lost card leaves the deck"});
    } else if (choice_made_name == THREE) {
        event_rules::heal(*controller, choice_three_heal_amount);
        complete_event();
    }
}

}  // namespace game
