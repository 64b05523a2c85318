/*
 * Sells one-step changes to a deck card's value for a fixed chip price. One static list of card
 * ids, the ladder, holds the order of values; the tests for which cards may go up or down and the
 * step itself read it. A click on one of the two choice cards gathers the deck cards that can
 * move, takes the payment and opens a card pick, and the pick swaps the chosen id in the run's
 * deck. The direction, the offered ids and their deck positions are kept in members between click
 * and pick.
 */
#include <algorithm>

#include "engine/text/translation.h"
#include "game/catalogue/event_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_deck.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/standard_button.h"

namespace game {

namespace {
// These strings both name the entries built in the constructor and are what the click handler
// compares card_name with, so the two places must go on sharing the constants.
constexpr std::string_view UP = "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_ONE_NAME";
constexpr std::string_view DOWN = "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_TWO_NAME";
constexpr std::string_view GLITCHED = "166";
constexpr std::string_view BLANK = "074";

// Pads to three digits, the form of the ladder's ids: 7 gives "007", 53 gives "053", 196 stays as
// it is. The min keeps the unsigned subtraction from wrapping round when the number has more than
// three digits.
std::string id_of(int number) {
    std::string id = std::to_string(number);
    return std::string(3 - std::min<size_t>(3, id.size()), '0') + id;
}

// One suit's row: the glitched card, -11 to -2 (ids counting down), -1, 0, 1, 2 to 10 (ids
// counting up), 11 to 13, the glitched card.
void add_suit_row(std::vector<std::string>& ladder, int minus_eleven, std::string_view minus_one,
                  std::string_view zero, std::string_view one, int two, int eleven) {
    ladder.emplace_back(GLITCHED);
    // For spades minus_eleven is 89, so this runs from "089" for -11 to "080" for -2: the value
    // rises while the id falls.
    for (int i = 0; i < 10; ++i)
        ladder.push_back(id_of(minus_eleven - i));
    ladder.emplace_back(minus_one);
    ladder.emplace_back(zero);
    ladder.emplace_back(one);
    // For spades this gives "002" to "010" and the next loop "053" to "055", so one step up from
    // "010" lands on "053".
    for (int i = 0; i < 9; ++i)
        ladder.push_back(id_of(two + i));
    for (int i = 0; i < 3; ++i)
        ladder.push_back(id_of(eleven + i));
    ladder.emplace_back(GLITCHED);
}
}  // namespace

const std::vector<std::string>& EventCounterfeiterIncreaseDecrease::standard_card_ids_in_order() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and iterators from separate calls belong to the same vector.
    static const std::vector<std::string> ladder = [] {
        std::vector<std::string> rows;
        add_suit_row(rows, 89, "245", "241", "176", 2, 53);    // spades
        add_suit_row(rows, 100, "246", "242", "177", 15, 56);  // clubs
        add_suit_row(rows, 111, "247", "243", "178", 28, 59);  // diamonds
        add_suit_row(rows, 122, "248", "244", "179", 41, 62);  // hearts
        // The nothings: the blank card (0), then one to eleven of nothings.
        rows.emplace_back(GLITCHED);
        rows.emplace_back(BLANK);
        // Gives "196" to "206". Because of the closing entry, a step up from "206" yields the
        // glitched card.
        for (int i = 0; i < 11; ++i)
            rows.push_back(id_of(196 + i));
        rows.emplace_back(GLITCHED);
        return rows;
    }();
    return ladder;
}

namespace {
bool on_ladder(std::string_view card_id) {
    const auto& ladder = EventCounterfeiterIncreaseDecrease::standard_card_ids_in_order();
    return std::find(ladder.begin(), ladder.end(), card_id) != ladder.end();
}
}  // namespace

// The blank card is refused although "196" follows it in the ladder. The glitched card is refused
// both here and for decreasing: it stands at ten places in the ladder, so it has no single
// neighbour to move to.
bool EventCounterfeiterIncreaseDecrease::can_be_increased(std::string_view card_id) {
    return card_id != GLITCHED && card_id != BLANK && on_ladder(card_id);
}

// The blank card is allowed here, and its step down turns it into the glitched card.
bool EventCounterfeiterIncreaseDecrease::can_be_decreased(std::string_view card_id) {
    return card_id != GLITCHED && on_ladder(card_id);
}

// An id outside the ladder comes back unchanged. "002" goes up to "003" and down to "176"; "055"
// goes up to "166", which cannot be moved again. The can_be tests are not repeated here: "166"
// with up set would match the ladder's first entry and give "089", so callers filter first.
std::string EventCounterfeiterIncreaseDecrease::stepped(std::string_view card_id, bool up) {
    const auto& ladder = standard_card_ids_in_order();
    const auto it = std::find(ladder.begin(), ladder.end(), card_id);
    if (it == ladder.end()) return std::string(card_id);
    // Every row starts and ends with the glitched card, so a step never leaves the array.
    if (up) return it + 1 == ladder.end() ? std::string(card_id) : *(it + 1);
    return it == ladder.begin() ? std::string(card_id) : *(it - 1);
}

EventCounterfeiterIncreaseDecrease::EventCounterfeiterIncreaseDecrease()
    : SubEvent("EventCounterfeiterIncreaseDecrease"),
      step_cost(EventParameters::COUNTERFEITER_INCREASE_DECREASE_COST) {
    event_description = engine::format_named(
        Services::translate("EVENT_COUNTERFEITER_INCREASE_DECREASE_DESCRIPTION"),
        {{"chip_cost", std::to_string(step_cost)}});
    choice_dictionary["1"] = choice_entry(
        std::string(UP),
        Services::translate("EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_ONE_DESCRIPTION"),
        "grey");
    choice_dictionary["2"] = choice_entry(
        std::string(DOWN),
        Services::translate("EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_TWO_DESCRIPTION"),
        "grey");
    add_event_id_card(*this, "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_NAME", 19);
    card_pick = add_card_pick(*this);
    leave_button = add_leave_button(*this, [this] { complete_event(); });
}

void EventCounterfeiterIncreaseDecrease::_ready() {
    say_line(run_controller(), "DIALOGUE_COUNTERFEITER_INCREASE_DECREASE_START");
}

// Input is closed only if there is a dialogue manager; without one the interaction state is left
// as it was.
void EventCounterfeiterIncreaseDecrease::_on_event_initialised() {
    if (MacroController* controller = run_controller(); controller && controller->dialogue_manager)
        event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
}

void EventCounterfeiterIncreaseDecrease::_on_Card_clicked(Card* card) {
    MacroController* controller = run_controller();
    if (controller == nullptr || (card->card_name != UP && card->card_name != DOWN)) return;
    // Input closes before anything is counted or paid. A new early return below this point has to
    // open it again, as the branch without valid choices does.
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (controller->run_state().player_chips < step_cost) {
        event_rules::pay_chips(*controller, step_cost);  // shows the error and opens input
        return;
    }
    const bool up = card->card_name == UP;
    // The two lists run in parallel: entry k holds a card's id and its place in the deck. For a
    // deck of "166", "002", "074", going down gives ids "002", "074" with places 1, 2; going up
    // gives only "002" with place 1.
    valid_choices.clear();
    valid_choices_index_in_deck.clear();
    const std::vector<RunDeckCard> deck = controller->run_state().deck.cards();
    for (size_t i = 0; i < deck.size(); ++i)
        if (up ? can_be_increased(deck[i].card_id) : can_be_decreased(deck[i].card_id)) {
            valid_choices.push_back(deck[i].card_id);
            valid_choices_index_in_deck.push_back(static_cast<int>(i));
        }
    // No card to step: nothing is paid and no pick opens.
    if (valid_choices.empty()) {
        event_rules::set_interaction_state(InteractionState::States::PLAYING);
        return;
    }
    // step_picked runs later and has no other way to know which of the two cards was clicked.
    increasing = up;
    if (!event_rules::pay_chips(*controller, step_cost)) return;
    // The cards as they are in the deck (foil, wear, stamps), in deck order.
    std::vector<std::unique_ptr<Card>> made;
    // made owns the temporary cards and cards only points at them, so made has to live until
    // open_card_pick has been called.
    std::vector<Card*> cards;
    for (int index : valid_choices_index_in_deck) {
        made.push_back(deck[static_cast<size_t>(index)].instance());
        cards.push_back(made.back().get());
    }
    event_rules::open_card_pick(
        *card_pick, card, choice_list_of(cards),
        up ? "CHOICE_PERMANENTLY_INCREASE_VALUE" : "CHOICE_PERMANENTLY_DECREASE_VALUE", this,
        [this](int index) { step_picked(index); },
        [] { event_rules::set_interaction_state(InteractionState::States::PLAYING); });
}

// choice_index counts within the offered cards, not within the deck. If only the card at deck
// place 1 was offered, choice 0 leads to deck index 1. The stored places are right only while the
// deck keeps its order between click and pick.
void EventCounterfeiterIncreaseDecrease::step_picked(int choice_index) {
    MacroController* controller = run_controller();
    if (controller == nullptr || choice_index < 0 ||
        choice_index >= static_cast<int>(valid_choices_index_in_deck.size()))
        return;
    const int deck_index = valid_choices_index_in_deck[static_cast<size_t>(choice_index)];
    const std::string new_id =
        stepped(valid_choices[static_cast<size_t>(choice_index)], increasing);
    // The change shows on its own; the choices are open again at once (the overlay opens input).
    controller->animate_changing_card_in_deck(deck_index, new_id);
    controller->run_state().deck.logically_change_card_id_in_deck(deck_index, new_id);
}

std::vector<SubEvent::OwnClickable> EventCounterfeiterIncreaseDecrease::own_clickables() const {
    std::vector<OwnClickable> out;
    add_leave_clickable(leave_button, out);
    return out;
}

}  // namespace game
