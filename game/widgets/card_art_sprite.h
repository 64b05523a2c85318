#pragma once

// The face art of a card, drawn through the card's own copy of the card shader: the art, the
// foil layer, the two kinds of wear, grey, glitch and the frames of a burn.
//
// The wear (six fields) is drawn once from the cosmetic stream at the first art setting, each
// field only while unset, so a caller that restores stored wear before binding draws nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/timer.h"
#include "engine/render/sprite.h"
#include "game/widgets/card_services.h"

namespace game {

class CardArtSprite : public engine::Sprite {
  public:
    // Seconds a foil frame shows.
    static constexpr double FOIL_FRAME_PERIOD = 0.06;
    // Seconds a burn frame shows at animation speed 1.
    static constexpr double BURN_FRAME_PERIOD = 0.063;

    explicit CardArtSprite(const CardServices& services, std::string name = "CardArtSprite");

    std::optional<int> distress_frame;
    std::optional<bool> distress_flip_h;
    std::optional<bool> distress_flip_v;
    std::optional<int> grime_frame;
    std::optional<bool> grime_flip_h;
    std::optional<bool> grime_flip_v;
    bool foiled = false;
    int current_foil_frame = 0;
    bool glitching = false;
    int current_burn_frame = 0;
    bool burning = false;

    engine::Timer* burn_timer() const { return burn_timer_; }
    engine::Timer* foil_timer() const { return foil_timer_; }

    // The burn has passed its last frame.
    engine::Signal<> burn_animation_completed;

    // Sets art, foil layer, wear and burn frame on a fresh copy of the card shader. An art id
    // outside the art store shows no picture (and says so once on stderr).
    void set_card_art(std::string_view art_id, bool foil);
    void update_shader_params();
    void remove_distress_and_grime();
    void make_card_grey(bool grey);
    void make_card_glitched(bool glitched);
    void start_burn_animation();
    // Starts the foil cycling again (copies of a foil card do it themselves).
    void start_foil_timer();

    void _enter_tree() override;

  private:
    void write(const std::string& name, engine::MaterialParam value);
    void write_wear(int distress, bool dh, bool dv, int grime, bool gh, bool gv);
    void write_burn_frame();
    void on_burn_tick();
    void on_foil_tick();

    CardServices services_;
    engine::Timer* burn_timer_ = nullptr;
    engine::Timer* foil_timer_ = nullptr;
};

// The art index of a card id ("001" is 0), or nullopt when the id is no number of the art store
// (not three digits, or outside 1..count).
std::optional<int> card_art_index(std::string_view art_id, size_t count);

}  // namespace game
