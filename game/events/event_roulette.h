#pragma once

// The roulette "EventRoulette": a wheel of 42 pockets, each holding a number card. A spin costs
// chips; the pocket that comes up turns every plain number card of the run deck into that
// pocket's card, and the price rises with every spin of the visit. Started by being added (the
// run controller shows the room's start line meanwhile).
//
// The pocket is drawn when the spin starts; the wheel and the ball only show it. The wheel makes
// one full turn after the ball is launched and stops on the pocket; the slow-down near the end
// never takes either speed below a floor (event_roulette_rules.h), so the wheel always comes
// back round.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace engine {
class AnimatedSprite;
class Label;
class RichLabel;
}  // namespace engine

namespace game {

class Card;
class EventRouletteSpinButton;
class IDCard;
class StandardButton;

class EventRoulette : public EventScene {
  public:
    static constexpr int DEALER_PORTRAIT_FRAME = 45;
    static constexpr engine::Vector2 WHEEL_POSITION{256, 74};
    static constexpr engine::Vector2 VIEWER_POSITION{420, 90};
    static constexpr engine::Vector2 SPIN_BUTTON_POSITION{410, 160};
    // The row of changed cards: from x 70, 35 apart, at y 220; a longer row than fits on the
    // canvas is drawn closer together.
    static constexpr double ROW_START_X = 70;
    static constexpr double ROW_SPACING = 35;
    static constexpr double ROW_Y = 220;
    static constexpr double ROW_LAST_X = 640 - 57 - 10;
    // The ball's frame at which the result is shown; the slow-down starts after it.
    static constexpr int RESULT_BALL_FRAME = 15;

    EventRoulette();

    int spin_cost = 21;
    int number_times_played = 0;
    int drawn_pocket = -1;

    IDCard* id_card = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    engine::AnimatedSprite* wheel = nullptr;
    engine::AnimatedSprite* ball = nullptr;
    engine::Node2D* result_viewer = nullptr;
    engine::AnimatedSprite* viewer_colour = nullptr;
    engine::Label* viewer_value_label = nullptr;
    engine::AnimatedSprite* viewer_suit_icon = nullptr;
    engine::AnimatedSprite* viewer_overlay = nullptr;
    EventRouletteSpinButton* spin_button = nullptr;
    StandardButton* leave_button = nullptr;

    // Where the n-th of `count` changed cards lies before its jitter.
    static engine::Vector2 row_position(int n, int count);

    void _on_SpinButton_button_pressed();
    void _on_LeaveButton_button_pressed();

    // The cards on the table while a spin changes them.
    const std::vector<Card*>& changing_cards() const { return changing_; }
    bool is_spinning() const { return spinning_; }
    bool result_shown() const { return result_shown_; }
    // The chips pay the price and the deck holds a card that a spin changes.
    bool can_spin() const;

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void show_price();
    void on_smears_finished();
    void on_wheel_frame_changed();
    void on_ball_frame_changed();
    void show_result();
    void resolve_spin();
    void lay_out_card(size_t n);
    void turn_card(size_t n);
    void take_back_card(size_t n);
    void finish_spin();

    struct Changing {
        int deck_index;
    };
    bool entered_ = false;
    bool spinning_ = false;
    bool result_shown_ = false;
    bool leaving_ = false;
    bool setting_frame_ = false;
    int pocket_passes_ = 0;
    std::string new_id_;
    std::vector<Card*> changing_;
    std::vector<int> changing_indices_;
    size_t cards_back_ = 0;
};

}  // namespace game
