#pragma once

// A standalone card art picture with a fixed look, for scenes that show one art: the settings
// below are given before it enters the scene tree, which must happen after the art store has
// loaded. A burning one loops its burn frames without end.

#include <string>

#include "engine/core/timer.h"
#include "engine/render/sprite.h"
#include "game/widgets/card_services.h"

namespace game {

class CardNewArtSprite : public engine::Sprite {
  public:
    static constexpr double FOIL_FRAME_PERIOD = 0.06;
    static constexpr double BURN_FRAME_PERIOD = 0.063;
    // The burn loops frames 0 to LAST_BURN_FRAME.
    static constexpr int LAST_BURN_FRAME = 14;
    static constexpr int FOIL_FRAMES = 128;

    explicit CardNewArtSprite(const CardServices& services, std::string name = "CardNewArtSprite");

    int art_index = 0;
    bool is_foil = false;
    int distress_index = 22;
    int grime_index = 249;
    bool flip_distress_h = false;
    bool flip_distress_v = false;
    bool flip_grime_h = false;
    bool flip_grime_v = false;
    bool is_grey = false;
    bool burning = false;

    int current_foil_frame = 0;
    int current_burn_frame = 0;

    void _enter_tree() override;

  private:
    void on_foil_tick();
    void on_burn_tick();

    CardServices services_;
    engine::Timer* foil_timer_ = nullptr;
    engine::Timer* burn_timer_ = nullptr;
};

}  // namespace game
