#pragma once

// The chips of an ID card: a plaque with the count on it, in the short chip text. A new count
// is counted towards in steps (a quarter of the way each, the rest at the end) while the plaque
// spins once; the very first count shows at once and silently.

#include <optional>

#include "engine/core/timer.h"
#include "game/widgets/id_card_counter_parts.h"

namespace game {

class ChipCounter : public SpinningCounter {
  public:
    static constexpr engine::Vector2 PLAYER_POSITION{44, 41};
    static constexpr engine::Vector2 OPPONENT_POSITION{82, -11};
    // Between two steps of a count.
    static constexpr double STEP_DELAY = 0.06;

    explicit ChipCounter(IDCardServices services = IDCardServices::from_current());

    std::optional<int> last_chip_count;
    int new_chip_count = 0;
    int target_chip_count = 0;
    int chip_change_size = 0;

    engine::Node2D* chip_target = nullptr;
    engine::Timer* delay_timer = nullptr;

    void change_chip_number(int chip_count);
    void show_not_enough_chips_error() { show_error(); }
    void set_chip_label_text(int chips);

  private:
    void take_step();
    void on_delay_timeout();
};

}  // namespace game
