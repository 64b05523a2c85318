#pragma once

// The run controller "MacroController" as the rooms and widgets of a run reach it: the run
// screen's root object, whose children (encounters, choice screens, events, the run ID card, the
// deck display) find it as their parent. The run screen (game/run/run_screen.h) implements it;
// the lower layers and the rooms read only what is declared here.
//
// Rooms change the run only through run_state() (fields they read and write directly, and the
// run deck's logical operations) and the operations below. Each animation returns at once and
// reports its end by its signal and by its own completion, fired once, after the signal.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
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

    // The opponent's hit points for the encounter being set up (its side reads them).
    int opponent_health_points = 0;

    // The run screen's dialogue box, and the kind of line it shows: "" (none, or an event's
    // line), "start", "end" or "during_encounter"; with "during_encounter" a line and its
    // dismissal change nothing else.
    DialogueManager* dialogue_manager = nullptr;
    std::string dialogue_type;
    // The run ID card between rooms ("IDCard"); rooms show chip and hit-point changes on it.
    IDCard* id_card = nullptr;
    // The run screen's relic row ("RelicController"), display only; hidden while a chip flies
    // into it.
    RelicController* relic_controller = nullptr;

    // --- the deck display's animations ---
    engine::Signal<> deck_show_animation_completed;
    engine::Signal<> deck_hide_animation_completed;
    engine::Signal<> card_add_animation_completed;
    engine::Signal<> card_remove_animation_completed;
    engine::Signal<> card_change_animation_completed;

    // The run's state: the fields that rooms read and write directly, and the run deck with its
    // logical operations.
    virtual RunState& run_state() = 0;

    // Sets the run's chips (and an encounter's player side's) and counts the run ID card's chip
    // counter to them.
    virtual void set_player_chips(int chip_number) = 0;
    // Appends the relic to the run's relics and redraws the relic row with it.
    virtual void add_new_player_relic(std::string_view relic_id) = 0;

    // Slides the deck display in to its shown place, showing the run deck's size.
    virtual void animate_showing_deck(engine::Completion<> on_completed = {}) = 0;
    // Slides the deck display out of sight.
    virtual void animate_hiding_deck(engine::Completion<> on_completed = {}) = 0;
    // Flies a copy of each card (one after another) into the deck display, which slides in and
    // out, and hides the card. The run deck itself is not changed.
    virtual void animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                              engine::Completion<> on_completed = {}) = 0;
    // Shows the card at the deck index turning into the new id; the run deck itself is not
    // changed (the caller changes it logically right after the call).
    virtual void animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                               engine::Completion<> on_completed = {}) = 0;
    // Shows the card at the deck index leaving the deck and burning, and removes it from the
    // run deck once the deck display is in place.
    virtual void remove_card_from_deck(int deck_index, engine::Completion<> on_completed = {}) = 0;

    // Opens the pause menu when pausing is allowed, or closes it when it is open.
    virtual void pause_or_unpause() = 0;

    // One new card object per run-deck entry, in deck order, outside the scene; empty when the
    // run deck is empty. The caller owns them (the ID card's deck view frees them as soon as its
    // overlay has copied them).
    virtual std::vector<std::unique_ptr<Card>> get_instanced_deck() = 0;
};

}  // namespace game
