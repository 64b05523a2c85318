#pragma once

// The player's advantage: a token with the number on it. A change spins the token, and the new
// number shows as the spin comes round.

#include "game/widgets/id_card_counter_parts.h"

namespace game {

class AdvantageCounter : public SpinningCounter {
  public:
    static constexpr engine::Vector2 POSITION{86, 29};

    explicit AdvantageCounter(IDCardServices services = IDCardServices::from_current());

    int advantage = 0;
    // The same label as `label`, under the name the relics write to.
    engine::Label* advantage_label = nullptr;

    void set_advantage(int new_advantage);
    void show_not_enough_advantage_error() { show_error(); }

  protected:
    void take_new_label_text() override;
    void on_hover_started() override;
};

}  // namespace game
