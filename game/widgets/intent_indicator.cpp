/*
 * Keeps a two-value state, "hit" or "stand", and plays a chain of animations whenever it flips.
 * The state changes at once when an event arrives, while the picture catches up step by step:
 * play() starts the first clip, and on_sprite_animation_finished starts the next until the sign
 * rests on "red" or "green". The number is worked out apart from this chain, as bust_limit minus
 * stand_point. _ready makes the connections, so the node must already sit under its opponent and
 * encounter by then.
 */
#include "game/widgets/intent_indicator.h"

#include <cmath>

#include "game/encounter/game_controller.h"
#include "game/encounter/opponent_ai_view.h"
#include "game/encounter/score_card_view.h"
#include "game/encounter/states/opponent_await_input.h"
#include "game/encounter/states/start_of_turn_actions.h"
#include "game/services.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

IntentIndicator::IntentIndicator(IDCardServices services)
    : engine::Node2D("IntentIndicator"), services_(std::move(services)) {
    indicator_sprite = make_child<engine::AnimatedSprite>("IndicatorSprite");
    indicator_sprite->set_centered(false);
    indicator_sprite->set_sprite_frames(
        assets::load_frames(assets::INTENT_SET, assets::INTENT_ANIMATIONS, assets::INTENT_WIDTH,
                            assets::INTENT_HEIGHT));
    indicator_sprite->set_animation("green");
    indicator_sprite->animation_finished.connect([this] { on_sprite_animation_finished(); }, this);

    stands_on_sprite = make_child<engine::Sprite>("StandsOnSprite");
    stands_on_sprite->set_centered(false);
    stands_on_sprite->set_texture(Services::localized_texture(assets::INTENT_STANDS_ON));
    has_stood_sprite = make_child<engine::Sprite>("HasStoodSprite");
    has_stood_sprite->set_centered(false);
    has_stood_sprite->set_texture(Services::localized_texture(assets::INTENT_HAS_STOOD));
    // The sign starts green to match current_state "hit", so the red side's words are hidden until
    // the first turn to red.
    has_stood_sprite->hide();

    stand_point_label = make_child<engine::Label>("StandPointLabel");
    stand_point_label->set_font(services_.font("font_intent_indicator_numbers"));
    // With the defaults this shows 21 - 4 = 17. It comes after the font is set, since centring
    // measures the text.
    set_stand_point_text(std::to_string(bust_limit - stand_point));
}

void IntentIndicator::set_stand_point_text(const std::string& text) {
    stand_point_label->set_text(text);
    // The size is reset before it is read, so that the measure comes from the new text and not
    // from a wider earlier one.
    stand_point_label->set_size({0, 0});
    const engine::Vector2 size = stand_point_label->get_size();
    // Half the size is rounded down to keep the label on whole pixels: a 13 by 9 text is placed at
    // 17 - 6 = 11 and 17 - 4 = 13.
    stand_point_label->set_position(
        LABEL_CENTRE - engine::Vector2(std::floor(size.x / 2.0), std::floor(size.y / 2.0)));
}

void IntentIndicator::_ready() {
    engine::Node* opponent = get_parent();
    engine::Node* encounter = opponent != nullptr ? opponent->get_parent() : nullptr;
    // Without a grandparent nothing is connected, and the sign stays as the constructor left it.
    if (encounter == nullptr) return;
    // The three nodes are looked up independently, so one that is absent costs its own event and
    // not the others.
    if (auto* state = encounter->get_node_as<OpponentAwaitInput>("OpponentAwaitInput"))
        state->state_exited.connect(
            [this](const std::string& action) { on_OpponentAwaitInput_state_exited(action); },
            this);
    if (auto* state = encounter->get_node_as<StartOfTurnActions>("StartOfTurnActions"))
        state->state_exited.connect([this] { on_StartOfTurnActions_state_exited(); }, this);
    if (auto* score_card = encounter->get_node_as<ScoreCardView>("Opponent/ScoreCard"))
        score_card->max_score_changed.connect(
            [this](int new_max) { on_OpponentScoreCard_max_score_changed(new_max); }, this);
}

void IntentIndicator::play(const std::string& animation) {
    indicator_sprite->set_animation(animation);
    // Rewound explicitly, so a clip starts from its beginning even when another one was cut off
    // midway.
    indicator_sprite->set_frame(0);
    indicator_sprite->play();
}

void IntentIndicator::show_number(bool shown) {
    stand_point_label->set_visible(shown);
    stands_on_sprite->set_visible(shown);
}

void IntentIndicator::on_OpponentAwaitInput_state_exited(const std::string& action_taken) {
    // Acts from "hit" alone, so a second "stay" while the sign is red or turning red does not
    // restart the chain.
    if ((action_taken == "stay" || action_taken == "no_input_possible") && current_state == "hit") {
        current_state = "stand";
        play("gtr_1_no_change");
    }
}

void IntentIndicator::on_StartOfTurnActions_state_exited() {
    engine::Node* opponent = get_parent();
    auto* encounter =
        opponent != nullptr ? dynamic_cast<GameController*>(opponent->get_parent()) : nullptr;
    auto* ai = opponent != nullptr ? opponent->get_node_as<OpponentAIView>("AI") : nullptr;
    // The cast gives null when the grandparent is not a GameController. A sign already in "hit"
    // has nothing to turn back.
    if (encounter == nullptr || ai == nullptr || current_state != "stand") return;
    const std::string& last = encounter->opponent_last_turn_result;
    // An opponent whose last turn ended without a hit by choice or for want of input keeps the red
    // sign, whatever the AI would answer.
    if (last == "stay" || last == "no_input_possible") return;
    // Turning green also needs the AI to say that it will hit; otherwise the red sign stays for
    // this turn.
    if (!ai->will_hit(false)) return;
    current_state = "hit";
    play("rtg_1_no_change");
}

void IntentIndicator::on_OpponentScoreCard_max_score_changed(int new_max) {
    // A limit raised from 21 to 25 with a stand point of 4 changes the number from 17 to 21. The
    // text is renewed even while the label is hidden, so it is right when the sign turns green
    // again.
    bust_limit = new_max;
    set_stand_point_text(std::to_string(bust_limit - stand_point));
}

void IntentIndicator::on_sprite_animation_finished() {
    // A chain started since the report was posted has taken the sprite over.
    if (indicator_sprite->is_playing()) return;
    const std::string finished = indicator_sprite->get_animation();
    indicator_sprite->stop();
    // Going red, the number leaves before the spin and the "has stood" picture appears after it;
    // going green, that picture leaves before the spin and the number returns after it. The spin
    // itself therefore runs with neither. The end of "red" or "green" matches no branch, which
    // ends the chain.
    if (finished == "gtr_1_no_change") {
        show_number(false);
        play("gtr_2_spin");
    } else if (finished == "gtr_2_spin") {
        has_stood_sprite->show();
        play("red");
    } else if (finished == "rtg_1_no_change") {
        has_stood_sprite->hide();
        play("rtg_2_spin");
    } else if (finished == "rtg_2_spin") {
        show_number(true);
        play("green");
    }
}

}  // namespace game
