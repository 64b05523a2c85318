#pragma once

// The plain-choice host "SimpleChoiceEvent": the scene of every room of type "event". It makes
// the sub-event named by the room, reads the sub-event's choice table and deals one action card
// (card "175") per choice; the sub-event decides what each card does.
//
// Adding a plain-choice event:
//   1. Derive a class from SubEvent. In its constructor set `event_description` (a key, or a
//      text already translated and filled in) and `choice_dictionary`: entries under the keys
//      "1", "2", ... (read in that order) with the choice's `name` key (the card's name, its
//      action label and what tells clicks apart), `description` (its tooltip), `card_colour`
//      ("grey", "red" or "green") and, for every entry or none, `custom_position`. A choice
//      that needs something the run may lack (a card to pick) sets `offered`; the host leaves
//      it out when that says false, so no must-pick prompt is ever opened over nothing.
//   2. In `_on_Card_clicked(card)` act on `card->card_name` through the run controller
//      (`run_controller()`, event_rules.h for costs, heals, chips and card picks) and call
//      `complete_event()` once when the room is over. The host collects its cards and only
//      then reports the room's end, also when the click came while the cards were still being
//      dealt.
//   3. Anything to do once the cards exist (new tooltip texts, closing input behind an opening
//      line) goes in `_on_event_initialised()`; the cards are `host()->action_cards()`.
//   4. Add one line for the scene name (the room's `name`) to the table in sub_event_table.cpp.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/events/event_scene.h"

namespace engine {
class RichLabel;
}

namespace game {

class Card;
class HoverController;
class MacroController;
class SimpleChoiceEvent;
struct RunState;

// One choice of a sub-event's table.
struct ChoiceEntry {
    std::string name;
    std::string description;
    std::string card_colour = "grey";
    std::optional<engine::Vector2> custom_position;
    // Whether the choice is offered now; none: always.
    std::function<bool()> offered;
};

// Keys "1", "2", ... in decimal.
using ChoiceDictionary = std::map<std::string, ChoiceEntry>;

// A plain-choice sub-event: a child of the host, which reaches the run controller as its
// grandparent.
class SubEvent : public engine::Node2D {
  public:
    explicit SubEvent(std::string name) : engine::Node2D(std::move(name)) {}

    std::string event_description;
    ChoiceDictionary choice_dictionary;

    // The room is over (connected by the host).
    engine::Signal<> event_completed;

    // The player clicked one of the host's action cards.
    virtual void _on_Card_clicked(Card* card) = 0;
    // The host has made and started dealing its action cards.
    virtual void _on_event_initialised() {}
    // What the sub-event itself offers for a click (its own buttons, its card pick), listed
    // before the host's action cards.
    virtual std::vector<EventScene::ClickableThing> clickable_things() const { return {}; }

    // What the sub-event's own nodes (a leave button) offer for a click now, each with the node
    // the click reaches; the host lists them after its action cards and the cards of an open
    // card pick that is a child of the sub-event.
    struct OwnClickable {
        EventChoicePoint point;
        const engine::Node* node = nullptr;
    };
    virtual std::vector<OwnClickable> own_clickables() const { return {}; }

  protected:
    SimpleChoiceEvent* host() const;
    // The run controller, or nullptr (with one line on stderr).
    MacroController* run_controller() const;
    RunState* run() const;
    // Emits event_completed once; later calls do nothing.
    void complete_event();

  private:
    bool completed_ = false;
};

// The sub-event for a scene name (the room's `name`); nullptr for a name without one.
std::unique_ptr<SubEvent> make_sub_event(std::string_view event_name);

class SimpleChoiceEvent : public EventScene {
  public:
    // The canvas places of the description and of the cards' row.
    // Below the cards a sub-event sets aside at y 150 (and up to 10 lower).
    static constexpr engine::Vector2 DESCRIPTION_POSITION{60, 250};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{520, 60};
    // What a room whose sub-event does not exist offers: one card that leaves.
    static constexpr std::string_view LEAVE_NAME = "EVENT_LEAVE_NAME";
    static constexpr std::string_view LEAVE_DESCRIPTION = "EVENT_LEAVE_DESCRIPTION";
    static constexpr std::string_view MISSING_DESCRIPTION = "EVENT_MISSING_DESCRIPTION";
    static constexpr std::string_view ACTION_CARD_ID = "175";

    SimpleChoiceEvent();
    ~SimpleChoiceEvent() override;

    HoverController* hover_controller = nullptr;
    engine::RichLabel* event_description_label = nullptr;

    // Every action card exists and is being dealt.
    engine::Signal<> event_initialised;
    // The last card of a deal or a collection has arrived (after that sequence's own
    // completion).
    engine::Signal<> card_movement_complete;

    bool is_started_by_name() const override { return true; }
    // Makes the sub-event `event_name`, deals its choices and opens input.
    void initialise_event(std::string_view event_name) override;
    // The same with a sub-event made already (initialise_event makes it from the table).
    void start_sub_event(std::unique_ptr<SubEvent> sub_event);

    // Puts every card at the dealer position, then moves_cards.
    void deal_cards(const std::vector<Card*>& cards, const std::vector<engine::Vector2>& ends,
                    engine::Completion<> on_completed = {});
    // Moves card i to end i, one after another, each over MOVEMENT_TIME_SHORT.
    void move_cards(const std::vector<Card*>& cards, const std::vector<engine::Vector2>& ends,
                    engine::Completion<> on_completed = {});
    // move_cards to the dealer position.
    void collect_cards(const std::vector<Card*>& cards, engine::Completion<> on_completed = {});
    // The sub-event is over: once every deal has ended, collects the action cards, then emits
    // event_completed.
    void end_current_event();

    // The places of a row of `count` choice cards; empty for more than four.
    static std::vector<engine::Vector2> choice_positions(int count);

    SubEvent* sub_event() const;
    // The host's action cards (children in "choices"), in deal order.
    std::vector<Card*> action_cards() const;
    Card* action_card(std::string_view name) const;
    bool is_dealing() const { return deals_running_ > 0; }
    bool is_moving() const { return sequences_running_ > 0; }

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    Card* make_action_card(const ChoiceEntry& entry);
    void run_sequence(const std::vector<Card*>& cards, const std::vector<engine::Vector2>& ends,
                      bool deal, engine::Completion<> on_completed);
    void sequence_finished(bool deal, const engine::Completion<>& on_completed);
    void collect_and_complete();

    engine::ObjectId sub_event_;
    int deals_running_ = 0;
    int sequences_running_ = 0;
    bool ending_ = false;
    // Waits for the last deal to end before the collection.
    bool collect_after_deal_ = false;
};

}  // namespace game
