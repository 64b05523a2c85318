/*
 * Counts a displayed chip number towards its target in timed steps. change_chip_number sets the
 * target and the step size and takes the first step at once; each step restarts the one-shot
 * timer, whose timeout takes the next until the target is reached. The number on show is
 * new_chip_count, so a change in mid-count goes on from there.
 */
#include "game/widgets/chip_counter.h"

#include <algorithm>
#include <cstdlib>

#include "game/shell/sound_effect.h"
#include "game/widgets/chip_text.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

namespace {
const SpinningCounter::Layout kLayout{
    assets::CHIP_SET,    assets::CHIP_HIGHLIGHT, assets::CHIP_WIDTH,    assets::CHIP_HEIGHT,
    "font_chip_numbers", "HOVER_CHIP_COUNTER",   "CHIPS_ERROR_MESSAGE", {-1, 0}};
}  // namespace

ChipCounter::ChipCounter(IDCardServices services)
    : SpinningCounter("ChipCounter", std::move(services), kLayout) {
    set_position(PLAYER_POSITION);
    chip_target = make_child<engine::Node2D>("ChipTarget");
    chip_target->set_position({assets::CHIP_WIDTH / 2, assets::CHIP_HEIGHT / 2});
    delay_timer = make_child<engine::Timer>("DelayTimer");
    delay_timer->set_one_shot(true);
    delay_timer->set_wait_time(STEP_DELAY);
    delay_timer->timeout.connect([this] { on_delay_timeout(); }, this);
}

void ChipCounter::set_chip_label_text(int chips) {
    set_label_text(chip_text(chips));
}

// Repeating the last count starts no spin or sound, but still recomputes the step from the number
// on show.
void ChipCounter::change_chip_number(int chip_count) {
    if (!last_chip_count || *last_chip_count != chip_count) {
        target_chip_count = chip_count;
        if (!last_chip_count) {
            new_chip_count = chip_count;
            set_chip_label_text(chip_count);
        } else {
            start_spin();
            audio->play_sound(chip_count > *last_chip_count ? SoundEffect::GET_CHIP_SOUND
                                                            : SoundEffect::SPEND_CHIP_SOUND);
        }
        last_chip_count = chip_count;
    }
    // From 0 to 11 the step is 11 / 4 = 2, giving 2, 4, 6, 8, 10 and then 11, as take_step clamps
    // at the target. Differences below 4 go in one step, since dividing them would give 0 and
    // stall the count.
    const int remaining = target_chip_count - new_chip_count;
    chip_change_size = std::abs(remaining) < 4 ? remaining : remaining / 4;
    take_step();
}

void ChipCounter::take_step() {
    if (chip_change_size > 0) {
        new_chip_count = std::min(new_chip_count + chip_change_size, target_chip_count);
        delay_timer->start();
    } else if (chip_change_size < 0) {
        new_chip_count = std::max(new_chip_count + chip_change_size, target_chip_count);
        delay_timer->start();
    }
    set_chip_label_text(new_chip_count);
}

void ChipCounter::on_delay_timeout() {
    if ((chip_change_size > 0 && new_chip_count < target_chip_count) ||
        (chip_change_size < 0 && new_chip_count > target_chip_count))
        take_step();
}

}  // namespace game
