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
#include "game/run/room_table.h"

namespace game {

class IDCard;
class MacroController;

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

// Shows `line_key` in the run controller's dialogue box (nothing without one).
void show_dialogue_line(MacroController* run, std::string_view line_key);

// Shows the closing line and ends the room when the player clears it; without a dialogue box
// the room ends at once.
void end_after_line(SubEvent& event, MacroController* run, std::string_view line_key,
                    std::function<void()> complete);

// A card the event lays on the table: a child of the event in "choices", showing deck card
// `card_id` at `from`, its hover (not its click) reported to the host's tooltip controller.
Card* lay_table_card(SubEvent& event, std::string_view card_id, engine::Vector2 from);
// The same with a card made already (a deck card with its own values).
Card* lay_table_card(SubEvent& event, std::unique_ptr<Card> card, engine::Vector2 from);
// The small random displacement of a card laid on the table: x in [-5, 5], then y in [-10, 10],
// from the cosmetic stream.
engine::Vector2 table_offset();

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
