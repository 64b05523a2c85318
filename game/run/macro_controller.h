#pragma once

// The run screen's controller and root object, "MacroController". Only the members that the
// table widgets call are declared so far; the run controller completes the class.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/node_2d.h"

namespace game {

class Card;
class DialogueManager;
class IDCard;

class MacroController : public engine::Node2D {
  public:
    explicit MacroController(std::string name = "MacroController")
        : engine::Node2D(std::move(name)) {}

    // The index of the current room slot on the current floor.
    int encounter_count = 0;

    // The run's player numbers, read by the player's table side when an encounter sets up.
    int player_hitpoints = 0;
    int player_max_hitpoints = 0;
    int player_chips = 0;
    // The advantage a relic keeps from one won encounter to the next.
    int chipmunk_stored_advantage = 0;
    // The opponent's hit points for this encounter.
    int opponent_health_points = 0;

    // The run screen's dialogue box, and the kind of line it shows: with "during_encounter" a
    // line and its dismissal change nothing else.
    DialogueManager* dialogue_manager = nullptr;
    std::string dialogue_type;
    // The run screen's ID card.
    IDCard* id_card = nullptr;
    // The current floor's name; the low-health music plays that floor's stem.
    std::string floor_name;

    // Opens the pause menu when pausing is allowed, or closes it when it is open.
    virtual void pause_or_unpause() = 0;

    // One new card object per run-deck entry, in deck order, outside the scene; empty when the
    // run deck is empty. The caller owns them (the ID card's deck view frees them as soon as its
    // overlay has copied them).
    virtual std::vector<std::unique_ptr<Card>> get_instanced_deck() = 0;
};

}  // namespace game
