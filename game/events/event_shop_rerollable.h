#pragma once

// The slot-machine shop "EventShopRerollable": three random reward cards sold together for 115
// chips, shown in the middle row of a machine with three reels. Each roll draws three new cards
// and spins the reels until, column by column, they stop on the cards' true art; 50 chips buy
// another roll. The first roll turns for as long as the room's opening line is shown.
//
// The reels' rules are the plain state machine `SlotReels`; `SlotColumn` turns one column step
// by step and reports each step's end.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_scene.h"

namespace engine {
class RichLabel;
}  // namespace engine

namespace game {

class Card;
class HoverController;
class IDCard;
class StandardButton;

// The reels' rules, apart from any picture.
class SlotReels {
  public:
    enum class Step { SPIN_0, SPIN_1, SPIN_2, SPIN_3, SPIN_END };
    enum class Row { NONE, TOP, SHOP, BOTTOM };
    static constexpr int FIRST_ROLL_TURNS = 5;
    static constexpr int LATER_ROLL_TURNS = 10;

    // What follows the end of a step of a column (1 to 3).
    struct Outcome {
        // The row whose picture changes, and whether the shop card shows its own art.
        Row repaint = Row::NONE;
        bool true_art = false;
        // The column that starts turning now (0: none).
        int start_column = 0;
        // The next step; none when the column halts.
        std::optional<Step> next;
        // The last column halted: the roll is over.
        bool roll_over = false;
    };

    int spin_count = 0;
    bool dialogue_cleared = false;
    bool column_2_started = false;
    bool column_3_started = false;
    bool column_1_slowing = false;
    bool column_2_slowing = false;
    bool column_2_art_shown = false;
    bool column_3_art_shown = false;

    // The opening line is gone: five more turns of column 1.
    void clear_dialogue();
    // A later roll: ten turns, every per-roll flag cleared.
    void new_roll();
    void clear_roll_flags();

    Outcome end_of_step(int column, Step step);

    static std::string_view name_of(Step step);
};

// One column of the machine: its top, shop and bottom card slide down a quarter of a row per
// step; "spin_end" settles the middle card in the window. `step_finished` reports each step.
class SlotColumn : public engine::Node2D {
  public:
    static constexpr double STEP_TIME = 0.05;
    static constexpr double END_TIME = 0.3;
    static constexpr double ROW_PITCH = 92;

    SlotColumn(std::string name, std::array<Card*, 3> cards, double top_y);

    engine::Signal<SlotReels::Step> step_finished;

    void play(SlotReels::Step step);
    bool is_turning() const { return turning_; }
    // While the machine only waits for the opening line, its turning is decoration: the
    // game is not busy with it.
    bool decorative = false;

    void _process(double delta) override;
    bool _has_pending_work() const override { return turning_ && !decorative; }

  private:
    void place(double offset);

    std::array<Card*, 3> cards_;
    double top_y_;
    SlotReels::Step step_ = SlotReels::Step::SPIN_0;
    double elapsed_ = 0;
    double length_ = STEP_TIME;
    bool turning_ = false;
};

class EventShopRerollable : public EventScene {
  public:
    static constexpr int buy_price = 115;
    static constexpr int spin_price = 50;
    static constexpr std::array<double, 3> COLUMN_X = {227, 292, 357};
    static constexpr double SHOP_ROW_Y = 150;
    static constexpr engine::Vector2 SPIN_BUTTON_POSITION{252, 272};
    static constexpr engine::Vector2 BUY_BUTTON_POSITION{388, 272};
    static constexpr engine::Vector2 DESCRIPTION_POSITION{222, 292};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{198, 24};
    static constexpr std::string_view SPIN_TEXT = "EVENT_SHOP_REROLLABLE_SPIN_BUTTON";
    static constexpr std::string_view BUY_TEXT = "EVENT_SHOP_REROLLABLE_BUY_BUTTON";
    static constexpr std::string_view DESCRIPTION_ONE = "EVENT_SHOP_REROLLABLE_DESCRIPTION_ONE";
    static constexpr std::string_view DESCRIPTION_TWO = "EVENT_SHOP_REROLLABLE_DESCRIPTION_TWO";
    static constexpr std::string_view START_SOUND = "sound_effects/slot_machine/slot_start.wav";
    static constexpr std::string_view SPIN_SOUND = "sound_effects/slot_machine/slot_spin.wav";
    static constexpr std::string_view END_SOUND = "sound_effects/slot_machine/slot_end.wav";
    static constexpr std::string_view WIN_SOUND = "sound_effects/slot_machine/slot_machine_win.wav";

    EventShopRerollable();
    ~EventShopRerollable() override;

    SlotReels reels;
    // The ids of the three shop cards of this roll, in column order.
    std::array<std::string, 3> shop_ids;

    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::Node2D* card_mask = nullptr;
    std::array<Card*, 3> top_cards{};
    std::array<Card*, 3> shop_cards{};
    std::array<Card*, 3> bottom_cards{};
    std::array<SlotColumn*, 3> columns{};
    StandardButton* spin_button = nullptr;
    StandardButton* buy_button = nullptr;
    StandardButton* shop_finished_button = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    event_parts::DecorativeSound* sound_player = nullptr;

    void start_the_event();
    void restart_the_event();
    void on_dialogue_cleared();
    void on_final_spin_animation_completed();
    void _on_SpinButton_button_pressed();
    void _on_BuyButton_button_pressed();
    void _on_ShopFinishedButton_button_pressed();

    bool is_rolling() const { return rolling_; }
    int rolls() const { return rolls_; }

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void random_picture(Card& card);
    void draw_shop_ids();
    void spin();
    void on_step_finished(int column, SlotReels::Step step);
    void play_sound(std::string_view path);
    void on_sound_finished();
    void set_decorative();

    bool entered_ = false;
    bool rolling_ = false;
    bool leaving_ = false;
    int rolls_ = 0;
    std::string playing_sound_;
};

}  // namespace game
