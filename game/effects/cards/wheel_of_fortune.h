#pragma once

// The wheel overlay of the two Wheel of Fortune cards, "WheelOfFortune": a wheel of WHEEL_FRAMES
// pictures laid over the card's art. Placed on a card, it turns at once: one full turn, then on
// to a stop drawn from the opponent's stream (whichever side plays the card), one frame of its
// picture per displayed frame, whatever the animation speed. It signals spin_completed on the
// frame after it has reached its stop and then stands still there until it is freed. On a card
// offered by the choice overlay (group "choices") it never turns and never signals.

#include <string>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class RandomNumberGenerator;
class Sprite;
}  // namespace engine

namespace game {

class WheelOfFortune : public engine::Node2D {
  public:
    static constexpr int WHEEL_FRAMES = 20;

    // `stream` serves the stop; it must outlive the wheel's turn (the side's opponent stream).
    explicit WheelOfFortune(engine::RandomNumberGenerator& stream,
                            std::string name = "WheelOfFortune");

    int wheel_frame = 0;
    // The frame at which the wheel stops.
    int random_number = 0;
    // First phase, one full turn; second phase, stepping on to the stop.
    bool is_spinning = false;
    bool winding_down = false;
    int spins = 0;
    int total_spins = 0;

    engine::Signal<> spin_completed;

    // Starts the turn: draws the stop (0 to WHEEL_FRAMES - 1) from the stream.
    void spin_the_wheel();

    engine::Sprite* sprite() const { return sprite_; }

    void _ready() override;
    void _process(double delta) override;
    bool _has_pending_work() const override { return is_spinning || winding_down; }

  private:
    void show_frame();

    engine::RandomNumberGenerator& stream_;
    engine::Sprite* sprite_ = nullptr;
};

}  // namespace game
