/*
 * Keeps the player's advantage and shows it on a token that spins on a change. The number is
 * stored at once, while the label takes it over separately in take_new_label_text. The first hover
 * also clears a tutorial mark and removes the token's unread badges.
 */
#include "game/widgets/advantage_counter.h"

#include "game/services.h"
#include "game/shell/sound_effect.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

namespace {
const SpinningCounter::Layout kLayout{assets::ADVANTAGE_SET,     assets::ADVANTAGE_HIGHLIGHT,
                                      assets::ADVANTAGE_WIDTH,   assets::ADVANTAGE_HEIGHT,
                                      "font_advantage_numbers",  "HOVER_ADVANTAGE_COUNTER",
                                      "ADVANTAGE_ERROR_MESSAGE", {0, 43}};
}  // namespace

AdvantageCounter::AdvantageCounter(IDCardServices services)
    : SpinningCounter("AdvantageCounter", std::move(services), kLayout) {
    set_position(POSITION);
    advantage_label = label;
    // Matches the starting value of advantage; set_advantage(0) on a new counter returns early and
    // would not write it.
    set_label_text("0");
    hide();
}

void AdvantageCounter::set_advantage(int new_advantage) {
    if (new_advantage == advantage) return;
    start_spin();
    // The comparison needs the old value, so advantage is overwritten afterwards: 3 to 5 plays the
    // gain sound, 5 to 3 the spending one.
    audio->play_sound(new_advantage > advantage ? SoundEffect::GET_CHIP_SOUND
                                                : SoundEffect::SPEND_CHIP_SOUND);
    advantage = new_advantage;
}

void AdvantageCounter::take_new_label_text() {
    set_label_text(std::to_string(advantage));
}

void AdvantageCounter::on_hover_started() {
    Services* s = Services::current();
    if (s == nullptr) return;
    if (s->meta.is_tutorialisation_cleared("advantage_seen")) return;
    s->meta.clear_tutorialisation("advantage_seen");
    for (engine::Node* child : get_children())
        if (child->is_in_group("unread_badge")) child->queue_free();
}

}  // namespace game
