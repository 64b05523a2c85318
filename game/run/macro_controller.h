#pragma once

// The run screen's controller and root object, "MacroController". Only the members that the
// table widgets, the table sides and the choice screens call are declared so far; the run
// controller completes the class.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace game {

class Card;
class DialogueManager;
class IDCard;
class RelicController;
struct RunState;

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

    // The run ID card between rooms ("IDCard"): the choice screens show chip payments on it.
    IDCard* id_card = nullptr;
    // The current floor's name; the low-health music plays that floor's stem.
    std::string floor_name;
    // The run screen's relic row ("RelicController"); hidden while a chip flies into it.
    RelicController* relic_controller = nullptr;

    // Ends after the deck display's animations (the per-call completions below come with them).
    engine::Signal<> card_add_animation_completed;
    engine::Signal<> deck_hide_animation_completed;

    // Opens the pause menu when pausing is allowed, or closes it when it is open.
    virtual void pause_or_unpause() = 0;

    // One new card object per run-deck entry, in deck order, outside the scene; empty when the
    // run deck is empty. The caller owns them (the ID card's deck view frees them as soon as its
    // overlay has copied them).
    virtual std::vector<std::unique_ptr<Card>> get_instanced_deck() = 0;

    // The run's state: fields that screens read and write directly, and the run deck with its
    // logical operations.
    virtual RunState& run_state() = 0;

    // Sets the run's chips and counts the run ID card's chip counter to them.
    virtual void set_player_chips(int chip_number) = 0;

    // Appends the relic to the run's relics and redraws the relic row with it.
    virtual void add_new_player_relic(std::string_view relic_id) = 0;

    // Flies a copy of each card into the deck display, which slides in and out, and hides the
    // card; then calls `on_completed` once (unless `owner` has died) and emits
    // card_add_animation_completed.
    virtual void animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                              std::function<void()> on_completed,
                                              const engine::Object* owner) = 0;

    // Slides the deck display in to its shown place.
    virtual void animate_showing_deck() = 0;

    // Slides the deck display out; then calls `on_completed` once (unless `owner` has died) and
    // emits deck_hide_animation_completed.
    virtual void animate_hiding_deck(std::function<void()> on_completed,
                                     const engine::Object* owner) = 0;
};

}  // namespace game
