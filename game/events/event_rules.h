#pragma once

// The rules that every event follows when it changes the run, in one place:
//
// - a hit-point cost never kills: at least 1 hit point is left;
// - a heal never passes the maximum hit points;
// - a chip cost is paid only when the chips suffice (equal is enough); otherwise the run ID card
//   shows its not-enough-chips error, input opens again and nothing changes, so the choice can
//   be made again;
// - a card that an event lays out by itself for the player to give up is an eligible one: no
//   tarot card, upright or reversed, and not foil;
// - a must-pick prompt is never opened over an empty list: `open_card_pick` takes the event's
//   nothing-to-pick path instead, and a plain-choice event leaves a choice that needs a card
//   out of its table (ChoiceEntry::offered, simple_choice_event.h).
//
// The run's numbers live in the run controller's run state; the ID card only shows them.

#include <functional>
#include <string_view>
#include <vector>

#include "game/encounter/choice_item.h"
#include "game/shell/interaction_state.h"

namespace engine {
class Node;
class Object;
}  // namespace engine

namespace game {

class CardList;
class ChoiceController;
class MacroController;
class RunDeck;
struct RunDeckCard;

namespace event_rules {

// --- the arithmetic (a negative amount counts as 0) ---
int hitpoints_after_cost(int hitpoints, int cost);
int hitpoints_after_heal(int hitpoints, int max_hitpoints, int heal);

// --- on the run ---
// Takes the cost from the run's hit points (never below 1) and shows them; returns them.
int pay_hitpoints(MacroController& run, int cost);
// Heals the run's hit points (never above the maximum) and shows them; returns them.
int heal(MacroController& run, int amount);
// Pays the cost when the run has that many chips and returns true; otherwise shows the error
// on the run ID card, asks for PLAYING and returns false.
bool pay_chips(MacroController& run, int cost);
void gain_chips(MacroController& run, int amount);

// Asks the interaction gate for `state` (it lands a moment later; the last request wins).
void set_interaction_state(InteractionState::States state);

// --- which cards an event may lay out by itself ---
bool is_eligible_card(const CardList& cards, const RunDeckCard& card);
// The deck indices of the eligible cards, in deck order.
std::vector<int> eligible_deck_indices(const CardList& cards, const RunDeck& deck);

// --- the card pick ---
// Opens the event's own must-pick overlay over `cards` from `origin` (the clicked action card or
// the player's ID card), in the given order, with the action line `action_text`; `on_picked`
// gets the index of the picked card once (while `owner` lives). With nothing to pick it opens
// nothing, calls `on_nothing_to_pick` at once and returns false.
bool open_card_pick(ChoiceController& overlay, engine::Node* origin, ChoiceList cards,
                    std::string_view action_text, const engine::Object* owner,
                    std::function<void(int)> on_picked, std::function<void()> on_nothing_to_pick);

}  // namespace event_rules
}  // namespace game
