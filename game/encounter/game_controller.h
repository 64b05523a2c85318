#pragma once

// The encounter controller, "GameController", a child of the run controller while an encounter
// runs. Only the members that the table widgets, the table sides and the opponent's decision
// rule use are declared so far; the encounter engine completes the class.
//
// The choice overlay asks for fresh scores when it opens over a table side's card.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/node_2d.h"

namespace game {

class Card;
class DeckControllerView;
class MacroController;

class GameController : public engine::Node2D {
  public:
    static constexpr std::string_view JIMBO_ID = "300";

    explicit GameController(std::string name = "GameController")
        : engine::Node2D(std::move(name)) {}

    // The run controller that created the encounter.
    MacroController* macro_controller = nullptr;

    // The opponent's last turn: "hit" at the start, then "hit", "stay", "no_input_possible" or
    // "forced_stand"; "" after each round's comparison.
    std::string opponent_last_turn_result = "hit";
    // The player's, the same way.
    std::string player_last_turn_result = "hit";
    // While set, the Opponent's turn opens each exchange.
    bool play_order_reversed = false;

    // Both sides' score cards recount, the Player's first.
    virtual void update_scores() = 0;

    // The Jimbo rule: the side's play pile holds at least CardParameters::JIMBO_MAX_CARD_NUMBER
    // cards and one of them is a Jimbo (by resolved id, so a Glitched card that copied one
    // counts). While it holds, the side may neither hit nor play from its hand.
    bool get_is_jimbo_stopping_cards_from_being_played(const DeckControllerView& side) const;
    // The Jimbos of the side's play pile, in pile order.
    std::vector<Card*> get_jimbos_in_play(const DeckControllerView& side) const;

    // Explains a refused move: on the player's side (`is_player`) on its error label, on the
    // opponent's side by its dialogue line.
    virtual void show_error(std::string_view error_string, bool is_player) = 0;
};

}  // namespace game
