#pragma once

// Three-card monte "EventThreeCardMonte" (the lounge's dealer): three different reward cards
// lie face up. For 85 chips the dealer turns them down, moves them about in 13 quick moves and
// lays them in a row again; the card the player picks joins the run deck and the two others
// burn. Leaving without playing burns the three and costs 8 hit points (never below 1).
//
// The moves come from a random source apart from the run's seeded streams (they take no part in
// the saved stream states); tests give their own with set_position_source.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/random/random_number_generator.h"
#include "game/events/event_scene.h"

namespace engine {
class RichLabel;
class Timer;
}  // namespace engine

namespace game {

class Card;
class HoverController;
class IDCard;
class StandardButton;

class EventThreeCardMonte : public EventScene {
  public:
    static constexpr int event_chip_cost = 85;
    static constexpr int event_skip_health_cost = 8;
    static constexpr int MOVES = 13;
    static constexpr double FIRST_TWEEN_TIME = 1.2;
    static constexpr double TWEEN_TIME_STEP = 0.1;
    static constexpr double SHORTEST_TWEEN_TIME = 0.7;
    static constexpr double RETURN_TIME = 0.4;
    static constexpr double PAUSE_TIME = 0.15;
    static constexpr double LEAVE_PAUSE_TIME = 1.2;
    // Where a move may take a card's top-left corner.
    static constexpr double MOVE_MIN_X = 50, MOVE_MAX_X = 640 - 50 - 57;
    static constexpr double MOVE_MIN_Y = 50, MOVE_MAX_Y = 360 - 50 - 89;
    static constexpr int PORTRAIT_FRAME = 8;
    static constexpr std::string_view DEALER_NAME = "EVENT_DEALER_NAME";
    static constexpr std::string_view DESCRIPTION = "EVENT_THREE_CARD_MONTE_DESCRIPTION";
    static constexpr std::string_view PLAY_KEY = "EVENT_THREE_CARD_MONTE_PLAY";
    static constexpr std::string_view SKIP_KEY = "EVENT_THREE_CARD_MONTE_SKIP";
    static constexpr std::string_view WATCH_KEY = "EVENT_THREE_CARD_MONTE_WATCH_CAREFULLY";
    static constexpr std::string_view CHOOSE_KEY = "CHOOSE_A_CARD";
    static constexpr engine::Vector2 ID_CARD_POSITION{260, 12};
    static constexpr std::array<engine::Vector2, 3> CARD_SLOTS = {
        engine::Vector2{227, 135}, engine::Vector2{292, 135}, engine::Vector2{357, 135}};
    static constexpr engine::Vector2 START_BUTTON_POSITION{320, 250};
    static constexpr engine::Vector2 DESCRIPTION_POSITION{170, 96};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{300, 20};

    // A uniform real number from `from` to `to`.
    using PositionSource = std::function<double(double from, double to)>;

    EventThreeCardMonte();

    double tween_time = FIRST_TWEEN_TIME;

    engine::Node2D* monte_cards = nullptr;
    std::array<Card*, 3> cards{};
    std::array<engine::Vector2, 3> slots = CARD_SLOTS;
    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    StandardButton* start_event_button = nullptr;
    StandardButton* skip_event_button = nullptr;
    engine::Timer* pause_timer = nullptr;

    // The end of each move.
    engine::Signal<> random_movement_completed;

    void set_position_source(PositionSource source) { position_source_ = std::move(source); }
    engine::Vector2 get_random_valid_position();

    void _on_StartEventButton_button_pressed();
    void _on_SkipEventButton_button_pressed();
    void start_event();
    void move_cards_randomly();
    void move_cards_to_final_positions();
    static bool position_custom_sort(const Card* a, const Card* b);
    void on_Card_clicked(Card* card);

    int moves_made() const { return moves_made_; }
    bool is_offering() const { return offering_; }
    bool is_picking() const { return picking_; }

    void _enter_tree() override;

  protected:
    // "play" and "leave" while the offer stands; "card_<index>" once a card may be picked.
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void deal(size_t index);
    void hide_card(size_t index);
    void next_move();
    void burn_the_others(Card* picked, size_t index);
    void take(Card* picked);

    // The cards' moves: no run stream, seeded afresh by the tree's clock as the event starts.
    engine::RandomNumberGenerator move_stream_;
    PositionSource position_source_;
    bool entered_ = false;
    bool offering_ = false;
    bool picking_ = false;
    int moves_made_ = 0;
};

}  // namespace game
