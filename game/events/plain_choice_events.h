#pragma once

// The plain-choice events: sub-events of the plain-choice host (simple_choice_event.h), each
// named by its room's `name` in sub_event_table.cpp.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/events/simple_choice_event.h"
#include "game/events/sub_event_parts.h"
#include "game/run/room_table.h"

namespace game {

class ChoiceController;
class IDCard;
class MacroController;
class StandardButton;

// The event's own character: an ID card of the sub-event at the top of the table.
constexpr engine::Vector2 EVENT_ID_CARD_POSITION{260, 12};
IDCard* add_event_id_card(SubEvent& event, std::string_view name_key, int portrait_frame);
// A choice of the host's row (no custom position).
inline ChoiceEntry choice_entry(std::string name, std::string description, std::string colour) {
    ChoiceEntry entry;
    entry.name = std::move(name);
    entry.description = std::move(description);
    entry.card_colour = std::move(colour);
    return entry;
}

// A card the event lays on the table: a child of the event in "choices", showing deck card
// `card_id` at `from`, its hover (not its click) reported to the host's tooltip controller.
Card* lay_table_card(SubEvent& event, std::string_view card_id, engine::Vector2 from);
// The same with a card made already (a deck card with its own values).
Card* lay_table_card(SubEvent& event, std::unique_ptr<Card> card, engine::Vector2 from);
// The small random displacement of a card laid on the table: x in [-5, 5], then y in [-10, 10],
// from the cosmetic stream.
engine::Vector2 table_offset();

// The event's own must-pick overlay ("ChoiceController").
ChoiceController* add_card_pick(SubEvent& event);
// Opens the overlay over the run's whole deck in deck order (the picked index is the deck
// index), from `origin`, with the action line `action_text`. Over an empty deck it opens
// nothing and calls `on_nothing_to_pick`.
bool open_deck_pick(SubEvent& event, MacroController& run, ChoiceController& overlay, Card* origin,
                    std::string_view action_text, std::function<void(int)> on_picked,
                    std::function<void()> on_nothing_to_pick);
// Closes input at the end of this frame, after the PLAYING that the overlay asks for once a
// card is picked.
void close_input_after_pick(SubEvent& event);

// The leave button at the bottom right: pressing it disables it and calls `leave`; nothing is
// paid.
inline constexpr std::string_view LEAVE_BUTTON_NAME = "EVENT_SKIP_AND_LEAVE_BUTTON";
StandardButton* add_leave_button(SubEvent& event, std::function<void()> leave);
// The button while it can be pressed, named LEAVE_BUTTON_NAME.
void add_leave_clickable(const StandardButton* button, std::vector<SubEvent::OwnClickable>& out);

// On the second floor of either path: switch to the other path's second floor from the next
// slot on, or stay.
class EventChangeDirection : public SubEvent {
  public:
    EventChangeDirection();

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;

    // The floor and path a switch leads to from `floor_name`; empty for any other floor.
    struct OtherFloor {
        std::string floor_name;
        std::string floor_path;
    };
    static std::optional<OtherFloor> other_floor(std::string_view floor_name);
    // The current slots kept up to and including `current_slot`, the other floor's after it,
    // none past the end of the other floor's order array.
    static FloorSlots switched_slots(const FloorSlots& current, const FloorSlots& other_order,
                                     int current_slot);
};

// The dungeon's collector wants one eligible card of the deck: giving it up also cancels the
// collector's fight in the next slot; keeping it leaves the fight in place.
class EventCollectorSpecific : public SubEvent {
  public:
    EventCollectorSpecific();

    static constexpr engine::Vector2 WANTED_CARD_POSITION{110, 135};

    int chosen_card_index = -1;
    // The card shown on the table; none when the deck holds no eligible card.
    Card* wanted_card = nullptr;

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;

    bool is_set_up() const { return set_up_; }

  private:
    void lay_out_wanted_card();
    void act(const std::string& name);

    std::vector<int> eligible_;
    std::string choice_made_name_;
    bool set_up_ = false;
};

// The dungeon's counterfeiter: for a price, a copy of any deck card, which comes with one of
// four cursed fives.
class EventCounterfeiterCursed : public SubEvent {
  public:
    EventCounterfeiterCursed();

    int copy_cost = 250;
    // The cursed fives on the table; the one drawn leaves the list when it joins the deck.
    std::vector<Card*> cursed_cards;
    ChoiceController* card_pick = nullptr;
    StandardButton* leave_button = nullptr;

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;
    std::vector<OwnClickable> own_clickables() const override;

    bool is_set_up() const { return set_up_; }

  private:
    void lay_out_cursed(size_t next);
    void copy_card(int deck_index);
    void add_cursed_card();

    bool chosen_ = false;
    bool set_up_ = false;
    // Runs when the cursed fives are all on the table (a fast pick waits for them).
    std::function<void()> after_set_up_;
};

// The tavern's counterfeiter moves a number card of the deck one step up or down a ladder of
// values, for a price a step, as often as the player likes.
class EventCounterfeiterIncreaseDecrease : public SubEvent {
  public:
    EventCounterfeiterIncreaseDecrease();

    int step_cost;
    bool increasing = true;
    std::vector<std::string> valid_choices;
    std::vector<int> valid_choices_index_in_deck;
    ChoiceController* card_pick = nullptr;
    StandardButton* leave_button = nullptr;

    // The ladder: five rows, each from the glitched card over its values to the glitched card.
    static const std::vector<std::string>& standard_card_ids_in_order();
    static bool can_be_increased(std::string_view card_id);
    static bool can_be_decreased(std::string_view card_id);
    // The id one step up or down the ladder from `card_id` (itself when it is not on it).
    static std::string stepped(std::string_view card_id, bool up);

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;
    std::vector<OwnClickable> own_clickables() const override;

  private:
    void step_picked(int choice_index);
};

// The tavern's bar: three drinks, each costing hit points (the dearer two chips too, with a
// Loyalty card), after which one deck card must go.
class EventHaveADrink : public SubEvent {
  public:
    EventHaveADrink();

    static constexpr std::string_view LOYALTY_CARD_ID = "149";

    bool initial_choice_made = false;
    ChoiceController* card_pick = nullptr;
    // The Loyalty card a dearer drink brings, while it is on the table.
    Card* loyalty_card = nullptr;

    void _on_Card_clicked(Card* card) override;

  private:
    void bring_loyalty_card(Card* origin, int stamps);
    void open_removal(Card* origin);
};

// The head office's CEO lays out up to six eligible deck cards in two sets; the player chooses
// which set is laid off (leaves the deck) and which goes back.
class EventLayoffs : public SubEvent {
  public:
    EventLayoffs();

    int set_size = 3;
    std::vector<Card*> left_set, right_set;
    std::vector<int> left_indexes, right_indexes;

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;

    bool is_set_up() const { return set_up_; }

  private:
    void lay_out_next(std::vector<int> eligible);
    void act(const std::string& name);
    void send_back(size_t next, std::vector<Card*> kept);

    std::string choice_made_name_;
    bool set_up_ = false;
};

// The tavern's rooms for the night: the suite (dear, heals most), a plain room (cheaper, heals
// less and a random deck card goes missing) or the lobby sofa (free, heals little).
class EventStayANight : public SubEvent {
  public:
    EventStayANight();

    int choice_one_cost;
    int choice_one_heal_amount;
    int choice_two_cost;
    int choice_two_heal_amount;
    int choice_three_heal_amount;
    std::string choice_made_name;

    void _on_Card_clicked(Card* card) override;
};

// The head office's debt collector: pay a large sum, lose three random deck cards, or lose every
// chip and some hit points.
class EventTaxes : public SubEvent {
  public:
    EventTaxes();

    int choice_one_cost = 1000;
    int choice_two_number_cards = 3;
    int choice_three_damage_amount = 10;

    void _on_Card_clicked(Card* card) override;

  private:
    // Removes one random deck card, then calls itself for the rest; ends the room after the last.
    void lose_random_cards(int left);
};

// The dungeon's executioner sets two eligible deck cards aside: take the damage or let them go.
class EventTrolleyProblem : public SubEvent {
  public:
    EventTrolleyProblem();

    int damage_amount = 15;
    int number_cards_to_lose = 2;
    std::vector<Card*> cards_to_lose;
    std::vector<int> deck_indexes;
    // The choice clicked (the first click only counts).
    std::string choice_made_name;

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _ready() override;

    // The cards have been laid out and the deck display has gone.
    bool is_set_up() const { return set_up_; }

  private:
    void set_aside_next(std::vector<int> eligible);
    void act(const std::string& name);

    bool set_up_ = false;
};

}  // namespace game
