#pragma once

// The room choice screen "RoomChoiceUI", a part of the run screen that lives as long as it: once
// per room slot the run controller hands it the rooms that the selection rules allow, and it
// shows where the player stands on the floor (the rooms already played as a grey row at the
// bottom left, the rooms to come at the bottom right), offers one room or two as cards and
// reports the pick by `next_room_chosen`. Where there is nothing to choose (a start, end, testing
// or relic-reward room, or the fixed room after a floor's start) it answers at once, showing
// nothing. Between offers it shows nothing.
//
// Children, looked up by these names:
//
//   HoverController   the tooltip controller of the offered cards
//   LoreLabel         the floor's line for this slot
//   HistoryLabel, FutureLabel, ChoiceLabel   the captions of the two rows and of the offer
//
// Every card it deals is its child in the group "choices". The rows report nothing to the
// tooltip controller and are no navigation targets; the offered cards are both. A pick counts
// only once the offered cards have arrived (the keyboard's "interact", which no gate stops,
// cannot pick during the deal), and only once per offer.
//
// A synchronous answer is the last thing an offer does: whatever the listener of
// `next_room_chosen` starts (another offer included) finds the screen at rest.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"
#include "game/run/room_table.h"

namespace engine {
class Label;
}

namespace game {

class HoverController;
class Services;
struct RoomRecord;

class RoomChoiceUI : public engine::Node2D {
  public:
    // --- layout (the canvas is 640 x 360) ---
    static constexpr engine::Vector2 OFFER_LEFT{240, 145};
    static constexpr engine::Vector2 OFFER_CENTRE{320, 145};
    static constexpr engine::Vector2 OFFER_RIGHT{400, 145};
    // Where a card stands against its offer position: an encounter's ID card is wider and lower.
    static constexpr engine::Vector2 ENCOUNTER_CARD_OFFSET{-44, 10};
    static constexpr engine::Vector2 EVENT_CARD_OFFSET{-28, 0};
    // The rows: the k-th card of a row stands ROW_STEP_X further in and k / 2 pixels lower.
    static constexpr engine::Vector2 HISTORY_ROW_START{6, 265};
    static constexpr engine::Vector2 FUTURE_ROW_START{577, 265};
    static constexpr double ROW_STEP_X = 11;
    // A turned encounter card's place against its row place: the history turns its cards a
    // quarter to the left, so they hang from their bottom corner; the future a quarter to the
    // right, from their top right one.
    static constexpr engine::Vector2 HISTORY_ENCOUNTER_OFFSET{0, 89};
    static constexpr engine::Vector2 FUTURE_ENCOUNTER_OFFSET{57, 0};
    // The captions.
    static constexpr engine::Vector2 LORE_LABEL_POSITION{120, 58};
    static constexpr engine::Vector2 LORE_LABEL_SIZE{400, 40};
    static constexpr engine::Vector2 CHOICE_LABEL_POSITION{120, 118};
    static constexpr engine::Vector2 CHOICE_LABEL_SIZE{400, 12};
    // Standing on the turned encounter cards of the rows, whose tops reach up to y 257: their
    // boxes end there and their lines sit on the boxes' bottoms, so a taller line (CJK) or a
    // second one goes upward.
    static constexpr engine::Vector2 HISTORY_LABEL_POSITION{6, 245};
    static constexpr engine::Vector2 FUTURE_LABEL_POSITION{480, 245};
    static constexpr engine::Vector2 ROW_LABEL_SIZE{154, 12};

    // --- texts ---
    static constexpr std::string_view ACTION_CARD_ID = "175";
    static constexpr std::string_view EVENT_NAME = "EVENT_NAME";
    static constexpr std::string_view ENCOUNTER_NAME = "ENCOUNTER_NAME";
    static constexpr std::string_view UNKNOWN_NAME = "UNKNOWN_NAME";
    static constexpr std::string_view HISTORY_CAPTION = "ROOM_CHOICE_HISTORY";
    static constexpr std::string_view FUTURE_CAPTION = "ROOM_CHOICE_FUTURE";
    static constexpr std::string_view CHOICE_CAPTION = "ROOM_CHOICE_CHOOSE";

    // `services` must be attached to a tree.
    explicit RoomChoiceUI(Services& services, std::string name = "RoomChoiceUI");
    ~RoomChoiceUI() override;

    // --- children ---
    HoverController* hover_controller = nullptr;
    engine::Label* history_label = nullptr;
    engine::Label* future_label = nullptr;
    engine::Label* lore_label = nullptr;
    engine::Label* choice_label = nullptr;

    // --- signals ---
    // The room picked for the slot (or the only one, answered at once).
    engine::Signal<std::string> next_room_chosen;
    // The last card of a quick deal has arrived.
    engine::Signal<> card_movement_complete;

    // The lore label's line for the floor's slot: "LORE_<FLOOR>_<slot>". Shown only when the
    // offer that follows shows cards.
    void show_lore(std::string_view floor_name, int slot);

    // The offer of the rooms that may fill `slot` of the floor (`floor_rooms`: one entry per
    // slot). Answers at once for a single room on the history exclusion list, and for the slot
    // after a floor's start room (with the first room); otherwise deals the two rows and the
    // offered cards (two drawn from events_rng when there are more than one) and opens the pick.
    // An empty list is refused with one line on stderr (the selection rules never give one).
    void present_possible_room_choices(const std::vector<std::string>& possible_rooms,
                                       const FloorSlots& floor_rooms, int slot);

    // Deals the cards to their end positions, each over MOVEMENT_TIME_SHORT after a short pause
    // (when there are more than one), without waiting for one card before the next; then
    // `card_movement_complete` and the completion.
    void move_cards_quickly(const std::vector<engine::Node2D*>& cards,
                            const std::vector<engine::Vector2>& end_positions,
                            engine::Completion<> on_completed = {});

    // The pick: collects the chosen card, then every card of the screen, frees them, hides the
    // labels and reports the room. Ignored before the offered cards have arrived and after the
    // first pick.
    void _on_Card_clicked(engine::Node2D* card, const std::string& room_id);

    // --- reading ---
    // The cards of the screen, in child order.
    std::vector<engine::Node2D*> choice_cards() const;
    // The offered cards are in place and nothing has been picked.
    bool is_accepting_pick() const { return accepting_pick_; }
    // The start-of-floor rooms after which the next slot answers itself.
    static bool is_start_of_floor_that_enters_next(std::string_view room_id);

  private:
    // The cards of a row or an offer, and where they go.
    struct Deal {
        std::vector<engine::Node2D*> cards;
        std::vector<engine::Vector2> positions;
    };

    void build_history(const FloorSlots& floor_rooms, int slot, Deal& deal);
    void build_future(const FloorSlots& floor_rooms, int slot, Deal& deal);
    // The rooms offered, in their places: one in the centre, or two drawn from events_rng.
    void build_options(const std::vector<std::string>& possible_rooms, Deal& deal);
    void deal_rows_then_options(Deal history, Deal future, Deal options);
    void open_pick();
    void collect_all_then_report(std::string room_id);

    // A grey card of a row: an encounter's turned ID card, or an event card.
    engine::Node2D* make_row_card(const RoomRecord* record, bool history, engine::Vector2 place,
                                  engine::Vector2& position);
    engine::Node2D* make_unknown_card();
    engine::Node2D* make_event_card(std::string_view choice_name);
    engine::Node2D* make_offer_card(const std::string& room_id, const RoomRecord& record);
    // Joins "choices", leaves the navigation, starts at the dealer position.
    void lay_out(engine::Node2D& card);

    void request_playing(bool playing);
    void play_arrival_sound();
    double movement_time_short() const;

    Services& services_;
    bool accepting_pick_ = false;
    bool picking_ = false;
    // A decision point while the offer waits for the pick.
    engine::WaitToken pick_wait_;
};

}  // namespace game
