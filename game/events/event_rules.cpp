/*
 * Applies the shared rules for hit points, chips and card picks to a run. The two arithmetic
 * functions are pure; pay_hitpoints and heal feed them from the run state and hand the result to
 * show_hitpoints, while chip changes go through set_player_chips. Each use of the ID card or the
 * interaction gate is skipped when there is none. open_card_pick ties a one-shot handler to the
 * overlay before opening it, so that no pick can come too early.
 */
#include "game/events/event_rules.h"

#include <algorithm>
#include <climits>

#include "engine/core/signal.h"
#include "game/catalogue/card_list.h"
#include "game/encounter/choice_controller.h"
#include "game/run/macro_controller.h"
#include "game/run/run_deck.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/id_card.h"

namespace game::event_rules {

// With 5 hit points a cost of 8 gives -3, which the floor lifts to 1. The floor holds for a cost
// of 0 too, so 0 hit points come back as 1.
int hitpoints_after_cost(int hitpoints, int cost) {
    cost = std::max(cost, 0);
    // No overflow for a very low number: the subtraction saturates.
    const long long left = static_cast<long long>(hitpoints) - cost;
    return static_cast<int>(std::max<long long>(1, left));
}

// At 18 of 20 a heal of 5 gives 23, cut to 20. Hit points already above the maximum come down to
// it, even with a heal of 0.
int hitpoints_after_heal(int hitpoints, int max_hitpoints, int heal) {
    heal = std::max(heal, 0);
    const long long healed = static_cast<long long>(hitpoints) + heal;
    return static_cast<int>(std::min<long long>(max_hitpoints, healed));
}

namespace {

int show_hitpoints(MacroController& run, int hitpoints) {
    run.run_state().player_hitpoints = hitpoints;
    if (run.id_card != nullptr) run.id_card->change_hitpoints(hitpoints);
    return hitpoints;
}

}  // namespace

int pay_hitpoints(MacroController& run, int cost) {
    return show_hitpoints(run, hitpoints_after_cost(run.run_state().player_hitpoints, cost));
}

int heal(MacroController& run, int amount) {
    const RunState& state = run.run_state();
    return show_hitpoints(
        run, hitpoints_after_heal(state.player_hitpoints, state.player_max_hitpoints, amount));
}

bool pay_chips(MacroController& run, int cost) {
    cost = std::max(cost, 0);
    const int chips = run.run_state().player_chips;
    if (chips >= cost) {
        run.set_player_chips(chips - cost);
        return true;
    }
    // A caller may have closed input before trying to pay, so this path asks for PLAYING itself.
    if (run.id_card != nullptr) run.id_card->show_not_enough_chips_error();
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(InteractionState::States::PLAYING);
    return false;
}

void gain_chips(MacroController& run, int amount) {
    // Summed in long long and capped at INT_MAX, so a gain on a nearly full purse cannot wrap to a
    // negative count.
    const long long chips = static_cast<long long>(run.run_state().player_chips) + std::max(amount, 0);
    run.set_player_chips(static_cast<int>(std::min<long long>(chips, INT_MAX)));
}

void set_interaction_state(InteractionState::States state) {
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(state);
}

bool is_eligible_card(const CardList& cards, const RunDeckCard& card) {
    if (card.foil) return false;
    const auto& tarot = cards.tarot_cards();
    return std::find(tarot.begin(), tarot.end(), card.card_id) == tarot.end();
}

// The indices are positions in the deck as it is now; adding or removing a card afterwards can
// make them point at others.
std::vector<int> eligible_deck_indices(const CardList& cards, const RunDeck& deck) {
    std::vector<int> indices;
    const std::vector<RunDeckCard> all = deck.cards();
    for (size_t i = 0; i < all.size(); ++i)
        if (is_eligible_card(cards, all[i])) indices.push_back(static_cast<int>(i));
    return indices;
}

bool open_card_pick(ChoiceController& overlay, engine::Node* origin, ChoiceList cards,
                    std::string_view action_text, const engine::Object* owner,
                    std::function<void(int)> on_picked, std::function<void()> on_nothing_to_pick) {
    if (cards.empty()) {
        if (on_nothing_to_pick) on_nothing_to_pick();
        return false;
    }
    overlay.action_text = std::string(action_text);
    const engine::Connection link = overlay.choice_made_.connect(
        [on_picked = std::move(on_picked)](engine::Node*, const ChoiceList&, int index) {
            if (on_picked) on_picked(index);
        },
        owner, engine::CONNECT_ONE_SHOT);
    if (overlay._on_Player_card_choice_to_make(origin, std::move(cards), false)) return true;
    // The overlay refused (its list held no card it could show): nothing to pick after all.
    link.disconnect();
    // With the link gone, the unused handler cannot take the pick of a later prompt as its own.
    if (on_nothing_to_pick) on_nothing_to_pick();
    return false;
}

}  // namespace game::event_rules
