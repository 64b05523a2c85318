/*
 * Sets up to number_cards_to_lose eligible deck cards aside and lets the player either take damage
 * or lose those cards. _ready slides the deck in, then set_aside_next calls itself again through
 * the completion of each card's move until enough cards lie on the table and the deck slides out.
 * A click may come before that, so choice_made_name and set_up_ together decide when act runs:
 * whichever of the click and the end of the setup comes second starts it. The deck loses its cards
 * only in act.
 */
#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {
constexpr std::string_view ONE = "EVENT_TROLLEY_PROBLEM_CHOICE_ONE_NAME";
constexpr std::string_view TWO = "EVENT_TROLLEY_PROBLEM_CHOICE_TWO_NAME";
// The pause after the blow before the room ends, in seconds the animation speed leaves alone.
constexpr double AFTER_DAMAGE_WAIT = 0.4;

// The name damage_amount has to match the placeholder in the translated text; a damage of 15 goes
// in as "15".
std::string damage_text(std::string_view key, int damage) {
    return engine::format_named(Services::translate(key),
                                {{"damage_amount", std::to_string(damage)}});
}
}  // namespace

EventTrolleyProblem::EventTrolleyProblem() : SubEvent("EventTrolleyProblem") {
    event_description = "EVENT_TROLLEY_PROBLEM_DESCRIPTION";
    // This text is filled in once, with the damage_amount of construction time. The label and the
    // blow read the member later, so a changed value would not reach this text.
    choice_dictionary["1"] = choice_entry(
        std::string(ONE),
        damage_text("EVENT_TROLLEY_PROBLEM_CHOICE_ONE_DESCRIPTION", damage_amount), "red");
    choice_dictionary["2"] =
        choice_entry(std::string(TWO), "EVENT_TROLLEY_PROBLEM_CHOICE_TWO_DESCRIPTION", "red");
    add_event_id_card(*this, "DIALOGUE_EXECUTIONER_NAME", 49);
}

void EventTrolleyProblem::_ready() {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // The indexes stay usable through the whole animated setup because this class leaves the deck
    // alone until act.
    std::vector<int> eligible =
        event_rules::eligible_deck_indices(Services::get().cards, controller->run_state().deck);
    controller->animate_showing_deck({[this, eligible] { set_aside_next(eligible); }, this,
                                      "trolley problem: the deck display slides in"});
}

void EventTrolleyProblem::set_aside_next(std::vector<int> eligible) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // With one eligible card only one is set aside. With none, wanted is 0 and the deck is hidden
    // at once, so the draw below never gets an empty list.
    const int wanted = std::min(static_cast<int>(eligible.size()), number_cards_to_lose);
    if (static_cast<int>(cards_to_lose.size()) >= wanted) {
        controller->animate_hiding_deck({[this] {
                                             set_up_ = true;
                                             // A click during the setup acts now.
                                             if (!choice_made_name.empty()) act(choice_made_name);
                                         },
                                         this, "trolley problem: the deck display slides out"});
        return;
    }
    auto& rng = Services::get().rng.events_rng;
    int index = 0;
    // Draws again until the index is new. This ends because fewer cards than eligible.size() are
    // set aside here, as long as the list names each index once.
    do {
        index = eligible[static_cast<size_t>(
            rng.randi_range(0, static_cast<int64_t>(eligible.size()) - 1))];
    } while (std::find(deck_indexes.begin(), deck_indexes.end(), index) != deck_indexes.end());
    const int n = static_cast<int>(cards_to_lose.size());
    Card* card = lay_table_card(
        *this, controller->run_state().deck.cards()[static_cast<size_t>(index)].card_id,
        SystemParameters::DECK_DISPLAY_POSITION);
    cards_to_lose.push_back(card);
    deck_indexes.push_back(index);
    // Card 0 heads for x 60 and card 1 for x 80; with the offset, card 1 lands at x 75 to 85 and y
    // 140 to 160.
    const engine::Vector2 end = engine::Vector2(60 + 20 * n, 150) + table_offset();
    move_cards_in_turn(*this, {card}, {end},
                       {[this, eligible] { set_aside_next(eligible); }, this,
                        "trolley problem: a card is set aside"});
}

void EventTrolleyProblem::_on_event_initialised() {
    // The host has set the translated description without its damage figure, so the whole text is
    // replaced.
    if (SimpleChoiceEvent* h = host())
        h->event_description_label->set_text(
            "[center]" + damage_text("EVENT_TROLLEY_PROBLEM_DESCRIPTION", damage_amount) +
            "[/center]");
}

void EventTrolleyProblem::_on_Card_clicked(Card* card) {
    if (!choice_made_name.empty()) return;
    choice_made_name = card->card_name;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    // The cards set aside are still being laid out: the choice waits for them.
    if (set_up_) act(choice_made_name);
}

void EventTrolleyProblem::act(const std::string& name) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    if (name == ONE) {
        event_rules::pay_hitpoints(*controller, damage_amount);
        get_tree()
            ->create_timer(AFTER_DAMAGE_WAIT)
            ->timeout.wait([this] { complete_event(); }, this, "trolley problem: the blow lands");
        return;
    }
    // Let the cards go: they burn, and leave the deck from the highest index down.
    std::vector<int> indexes = deck_indexes;
    // Working downwards keeps the remaining indexes right even if a removal shifts later cards:
    // with 3 and 7, removing 7 first leaves 3 pointing at the same card.
    std::sort(indexes.rbegin(), indexes.rend());
    for (int index : indexes)
        controller->run_state().deck.logically_remove_card_from_deck(index);
    if (cards_to_lose.empty()) {
        complete_event();
        return;
    }
    for (size_t i = 0; i < cards_to_lose.size(); ++i) {
        Card* lost = cards_to_lose[i];
        // Each card frees itself after its own burn, but only the first one ends the event.
        // Connecting before the burn starts means its end cannot be missed.
        lost->burn_complete.connect(
            [this, first = i == 0](Card* burnt) {
                burnt->hide();
                burnt->queue_free();
                if (first) complete_event();
            },
            this, engine::CONNECT_ONE_SHOT);
        lost->start_burn_animation();
    }
}

}  // namespace game
