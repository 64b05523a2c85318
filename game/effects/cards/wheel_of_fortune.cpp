/*
 * Steps a sprite through its frames in two phases that _process tells apart by two flags: a full
 * turn that ends on frame 0, then single steps up to the drawn stop. The stop is drawn before the
 * first step, so the outcome is fixed while the wheel still turns.
 */
#include "game/effects/cards/wheel_of_fortune.h"

#include "engine/random/random_number_generator.h"
#include "engine/render/sprite.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

static_assert(WheelOfFortune::WHEEL_FRAMES == card_widget_assets::WHEEL_OF_FORTUNE_FRAMES);

WheelOfFortune::WheelOfFortune(engine::RandomNumberGenerator& stream, std::string name)
    : engine::Node2D(std::move(name)), stream_(stream) {
    sprite_ = make_child<engine::Sprite>("WheelSprite");
    sprite_->set_centered(true);
    sprite_->set_texture(card_widget_assets::load(card_widget_assets::WHEEL_OF_FORTUNE_SHEET));
    sprite_->set_hframes(WHEEL_FRAMES);
    show_frame();
}

void WheelOfFortune::_ready() {
    // The wheel lies on the card's face layer, so the card is its parent's parent.
    engine::Node* layer = get_parent();
    const auto* card = layer ? dynamic_cast<const Card*>(layer->get_parent()) : nullptr;
    if (card && card->is_in_group("choices")) return;
    spin_the_wheel();
}

void WheelOfFortune::spin_the_wheel() {
    random_number = static_cast<int>(stream_.randi_range(0, WHEEL_FRAMES - 1));
    total_spins = 0;
    spins = 0;
    winding_down = false;
    is_spinning = true;
}

void WheelOfFortune::_process(double /*delta*/) {
    if (is_spinning) {
        if (++wheel_frame >= WHEEL_FRAMES) {
            wheel_frame = 0;
            ++spins;
        }
        show_frame();
        if (spins > total_spins) {
            is_spinning = false;
            winding_down = true;
        }
    } else if (winding_down) {
        // The turn left the wheel on frame 0 and the stop is at most 19, so this climb needs no
        // wrap. On a fresh wheel a stop of 3 takes 20 calls for the turn and three steps, and
        // signals on the 24th call; a stop of 0 signals on the 21st.
        if (wheel_frame == random_number) {
            winding_down = false;
            spin_completed.emit();
            return;
        }
        ++wheel_frame;
        show_frame();
    }
}

void WheelOfFortune::show_frame() {
    sprite_->set_frame(wheel_frame);
}

}  // namespace game
