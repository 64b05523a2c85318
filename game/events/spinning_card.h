#pragma once

// "SpinningCard": a card that rises while it turns over and over, falls back and lands face up
// on a card chosen beforehand. It decides nothing: the caller draws the outcome and passes the
// card to land on; the spinning card shows it and reports the landing and the end.
//
//     spinner->set_position(where);            // the card's top-left corner, as for a Card
//     spinner->start_spin_animation("218", false, "218", "219",
//                                   {[this] { on_coin_landed(); }, this, "the coin lands"});
//     ... spin_animation_completed / the completion: hide the spinner when done.
//
// With `show_random` the front walks through random card faces (cosmetic stream only) and
// begins with a green see-through action-card face; without it the front shows
// `card_id_to_show` and the back `card_back_to_show` on every turn (a coin's two sides). The
// faces are frames of the card-art sheet (id n is frame n - 1), never looked up in the
// catalogue, so art-only frames such as a coin's tails can be shown.
//
// The card ends 10 pixels lower than it started (25 up, then 35 down); the caller sets the
// position before every start and hides the object afterwards (it shows itself, never hides).

#include <string>
#include <string_view>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/widgets/card_services.h"

namespace engine {
class AnimationPlayer;
class ColorRect;
class Sprite;
}  // namespace engine

namespace game {

class CardArt;
class ColourChangeMaterial;

// The card-art frame of an id ("001" is 0); -1 for no number of the sheet.
int art_frame(std::string_view card_id);
// Shows the frame on the sprite; no picture for a frame outside the sheet (or before the art
// has loaded).
void show_art_frame(engine::Sprite& sprite, const CardArt* art, int frame);

class SpinningCard : public engine::Node2D {
  public:
    // The middle of the card, where its faces turn.
    static constexpr engine::Vector2 CARD_CENTRE{28.5, 44.5};
    // Seconds of the rise at animation speed 1, and how far it goes.
    static constexpr double RISE_TIME = 2.4;
    static constexpr double RISE_HEIGHT = 25;
    // The fall goes back down and this much further.
    static constexpr double FALL_BELOW_START = 10;
    // One whole turn (front, then back), the first turn from rest, and the landing, in seconds
    // at animation speed 1.
    static constexpr double SPIN_LENGTH = 0.3;
    static constexpr double FIRST_SPIN_LENGTH = 0.4;
    static constexpr double LAND_LENGTH = 0.3;
    // How dark the screen behind gets while the card spins.
    static constexpr double BACKGROUND_ALPHA = 0.4;
    // The frame of the action card's face, where a random walk begins.
    static constexpr int RANDOM_WALK_START_FRAME = 174;
    static constexpr std::string_view DEFAULT_FRONT = "001";
    static constexpr std::string_view DEFAULT_BACK = "073";

    explicit SpinningCard(CardServices services = CardServices::from_current(),
                          std::string name = "SpinningCard");

    // Starts the whole animation and returns at once; `on_completed` fires when the landing has
    // ended, right after spin_animation_completed. Refused (false, the completion cancelled)
    // while a spin is still running.
    bool start_spin_animation(std::string reward_card_id, bool show_random,
                              std::string card_id_to_show = std::string(DEFAULT_FRONT),
                              std::string card_back_to_show = std::string(DEFAULT_BACK),
                              engine::Completion<> on_completed = {});

    // The spinning is over and the landing begins (the front still shows the last turn's face).
    engine::Signal<> spin_landing;
    // The landing has ended; the object may be started again.
    engine::Signal<> spin_animation_completed;

    // --- parts and state, for the screens that lay it out and for tests ---
    engine::AnimationPlayer* animation_player = nullptr;
    // Darkens the whole canvas behind the card, wherever the card is.
    engine::ColorRect* background = nullptr;
    engine::Sprite* front_sprite = nullptr;
    engine::Sprite* back_sprite = nullptr;

    bool is_spinning() const { return spinning_; }
    bool is_going_upward() const { return going_upward_; }
    // The card-art frame on the front and on the back (-1: none shown yet).
    int front_frame() const { return front_frame_; }
    int back_frame() const { return back_frame_; }
    // Whether the front wears its green see-through tint.
    bool front_tinted() const;
    // The number of card records, the random walk's range.
    int card_record_count() const { return record_count_; }

  private:
    void build_animations();
    void start_phase();
    void on_animation_finished(const std::string& name);
    void show_next_face();
    int advance_random_card_frame();
    void set_front_frame(int frame);
    void set_back_frame(int frame);
    void set_front_tint(bool on);
    double animation_speed() const;

    CardServices services_;
    int record_count_ = 0;
    std::string reward_card_id_;
    bool show_random_ = false;
    std::string card_id_to_show_;
    std::string card_back_to_show_;
    bool going_upward_ = true;
    bool stop_ = false;
    bool spinning_ = false;
    int current_frame_ = RANDOM_WALK_START_FRAME;
    int front_frame_ = -1;
    int back_frame_ = -1;
    std::shared_ptr<ColourChangeMaterial> tint_;
    engine::Completion<> on_completed_;
};

}  // namespace game
