/*
 * Runs the Player's turn. Entry either passes at once, when an earlier result or a skipped round
 * leaves no choice, or sets up the two buttons and opens a wait that a click handler later ends.
 * Each handler asks accepts_moves first, then tests the conditions of its own move, and leaves
 * through end_with. The turn result lives in the controller: hit and stand write it before
 * leaving, while hand plays and exploits leave it as it was, so the turn stays open for another
 * move.
 */
#include "game/encounter/states/player_await_input.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/turn_result.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/card.h"
#include "game/widgets/hit_or_stand_button.h"

namespace game {

namespace {

constexpr std::string_view STRENGTH_ID = "133";
constexpr std::string_view TIME_ID = "172";

// True if a card in the side's play pile has value `a` or `b`; an empty pile gives false.
bool holds_value(const DeckControllerView& side, int a, int b) {
    for (const Card* card : side.play_pile)
        if (card->get_card_value() == a || card->get_card_value() == b) return true;
    return false;
}

// The limit itself is not a bust: with a max_score of 21, 21 gives false and 22 gives true.
bool is_bust(const DeckController& side) {
    return side.score_card != nullptr && side.score > side.score_card->max_score;
}

const InteractionState* gate() {
    Services* services = Services::current();
    return services != nullptr ? services->interaction_state() : nullptr;
}

// A missing node is refused, but a missing interaction state lets the click through, so the turn
// still works without the services.
bool gate_lets_click(const engine::Node* node) {
    const InteractionState* state = gate();
    return node != nullptr && (state == nullptr || state->is_object_clickable(node));
}

}  // namespace

HitOrStandButton* PlayerAwaitInput::hit_button() const {
    GameController* controller = game_controller();
    return controller ? controller->hit_button : nullptr;
}

HitOrStandButton* PlayerAwaitInput::stand_button() const {
    GameController* controller = game_controller();
    return controller ? controller->stand_button : nullptr;
}

void PlayerAwaitInput::change_hit_button_clickability(bool clickable) {
    if (HitOrStandButton* button = hit_button()) button->set_clickability(clickable);
}

void PlayerAwaitInput::change_stay_button_clickability(bool clickable) {
    if (HitOrStandButton* button = stand_button()) button->set_clickability(clickable);
}

// can_pulse has to be set before the pulse is started.
void PlayerAwaitInput::change_button_pulsing(HitOrStandButton* button, bool should_pulse) {
    if (button == nullptr) return;
    if (should_pulse) {
        button->animated_sprite->can_pulse = true;
        button->animated_sprite->pulse_button_highlight();
    } else {
        button->animated_sprite->stop_pulse_highlight();
    }
}

void PlayerAwaitInput::stop_pulses() {
    change_button_pulsing(hit_button(), false);
    change_button_pulsing(stand_button(), false);
}

// Refreshes which cards in play may be exploited, from the piles and score as they stand at entry.
// _on_PlayPile_Card_clicked reads the resulting flags.
void PlayerAwaitInput::update_exploit_clickability() {
    DeckController* me = player();
    DeckController* them = opponent();
    if (me != nullptr) {
        const bool bust = is_bust(*me);
        for (Card* card : me->play_pile) {
            CardEffect* effect = card->card_effect_resource.get();
            if (effect == nullptr) continue;
            const std::string id = resolved_card_id(*card);
            // This rule just switches the flag on; a score back under the limit does not clear it
            // here.
            if (id == STRENGTH_ID && bust) effect->can_be_clicked = true;
            // Set both ways on each entry: a pile with values 3 and 9 enables the card, and once
            // the 9 is gone and no 5 is there, it is disabled again. Each pile is judged by its
            // own cards.
            if (id == TIME_ID) effect->can_be_clicked = holds_value(*me, 9, 5);
        }
    }
    if (them != nullptr)
        for (Card* card : them->play_pile)
            if (card->card_effect_resource && resolved_card_id(*card) == TIME_ID)
                card->card_effect_resource->can_be_clicked = holds_value(*them, 9, 5);
}

void PlayerAwaitInput::enter_state(DeckController* /*curr_player*/) {
    GameController* controller = game_controller();
    DeckController* me = player();
    if (controller == nullptr || me == nullptr) return;
    // Reopens the state for moves; end_with closed it at the end of the last turn.
    ended_ = false;
    entered_frame_ = get_tree() ? get_tree()->get_frame() : 0;
    update_exploit_clickability();

    std::string& result = controller->player_last_turn_result;
    // Ends the turn without asking the Player, with both buttons off.
    auto pass = [this](std::string_view action) {
        change_hit_button_clickability(false);
        change_stay_button_clickability(false);
        end_with({std::string(action)});
    };
    // Rewritten to "stay" so that the next turn falls into the test below and passes as
    // "no_input_possible".
    if (result == turn_result::FORCED_STAND) {
        strength_just_exploited = false;
        result = turn_result::STAY;
        pass(STAY);
        return;
    }
    if (result == turn_result::STAY || result == turn_result::NO_INPUT_POSSIBLE) {
        pass(NO_INPUT_POSSIBLE);
        return;
    }
    // A bust Player can still stand, and the hit is switched off. strength_just_exploited lifts
    // this, so the turn goes on to the normal choice.
    if (is_bust(*me) && !strength_just_exploited) {
        change_hit_button_clickability(false);
        change_stay_button_clickability(true);
        change_button_pulsing(stand_button(), true);
        wait_for_player();
        return;
    }
    // The flag is used up here, but the stored result keeps the side passing on its following
    // turns.
    if (me->skip_next_round) {
        result = turn_result::NO_INPUT_POSSIBLE;
        me->skip_next_round = false;
        pass(NO_INPUT_POSSIBLE);
        return;
    }
    // Stays on even with no cards to draw; pressing it then shows an error instead of hitting.
    change_hit_button_clickability(true);
    bool pulse_hit = false;
    bool pulse_stand = false;
    const bool all_empty = me->play_pile.empty() && me->draw_pile.empty() &&
                           me->discard_pile.empty() && me->sleeve_pile.empty();
    if (all_empty) {
        change_stay_button_clickability(true);
        pulse_stand = true;
    } else if (me->play_pile.empty() && !can_stand()) {
        change_stay_button_clickability(false);
        pulse_hit = true;
    } else {
        change_stay_button_clickability(true);
        // No other move: the stand is what is left (see the header).
        if (me->play_pile.empty()) pulse_stand = true;
    }
    // At exactly the limit the stand is suggested, while hitting stays possible.
    if (me->score_card != nullptr && me->score == me->score_card->max_score) pulse_stand = true;
    if (pulse_hit) change_button_pulsing(hit_button(), true);
    if (pulse_stand) change_button_pulsing(stand_button(), true);
    wait_for_player();
}

void PlayerAwaitInput::wait_for_player() {
    // A wait entered again ends the earlier one rather than leaving it open.
    waiting_.release();
    waiting_ = engine::WaitToken(this, "the player's move", engine::WaitKind::Decision);
}

// Guards every move handler. The frame test stops the input that led into this state from also
// counting as its first move: a state entered in frame 500 refuses clicks in frame 500 and takes
// them from 501. Since is_current_state is false without a controller, handlers may use
// game_controller() freely once this has passed.
bool PlayerAwaitInput::accepts_moves() const {
    if (ended_ || !is_current_state()) return false;
    const engine::SceneTree* tree = get_tree();
    return tree == nullptr || tree->get_frame() != entered_frame_;
}

// Applies the same tests as a click on a hand card: a foil card costs nothing, any other needs at
// least 1 advantage, and a sleeve condition must be met.
bool PlayerAwaitInput::has_playable_hand_card() const {
    DeckController* me = player();
    if (me == nullptr) return false;
    for (Card* card : me->sleeve_pile) {
        if (!card->is_foil && me->advantage <= 0) continue;
        CardEffect* effect = card->card_effect_resource.get();
        if (effect != nullptr && effect->lists_kind(CardEffect::SLEEVE_CONDITIONAL_EFFECT) &&
            !effect->check_if_sleeve_effect_condition_met(me))
            continue;
        return true;
    }
    return false;
}

// Standing needs a card in play, or no other move at all. With both piles empty and one non-foil
// card in hand, 0 advantage allows the stand, while 1 advantage forbids it if the card has no
// unmet condition.
bool PlayerAwaitInput::can_stand() const {
    DeckController* me = player();
    if (me == nullptr) return false;
    if (!me->play_pile.empty()) return true;
    const bool nothing_to_draw = me->draw_pile.empty() && me->discard_pile.empty();
    return nothing_to_draw && !has_playable_hand_card();
}

// Not a pure test: when it returns true, it has also made each jester in play show its error.
bool PlayerAwaitInput::blocked_by_jester() {
    GameController* controller = game_controller();
    DeckController* me = player();
    if (controller == nullptr || me == nullptr ||
        !controller->get_is_jester_stopping_cards_from_being_played(*me))
        return false;
    for (Card* jester : controller->get_jesters_in_play(*me))
        if (jester->card_effect_resource)
            jester->card_effect_resource->show_cannot_play_cards_error(*jester);
    return true;
}

// Closes the turn before emitting, because the controller can enter the next state, or this one
// again, inside the signal. Changing ended_ or the wait afterwards would spoil that new turn.
void PlayerAwaitInput::end_with(Action action) {
    ended_ = true;
    waiting_.release();
    if (GameController* controller = game_controller(); controller && controller->hover_panel)
        controller->hover_panel->_on_Card_clicked();
    state_exited.emit(action);
}

void PlayerAwaitInput::_on_HitButton_pressed() {
    if (!accepts_moves() || !gate_lets_click(hit_button())) return;
    GameController* controller = game_controller();
    DeckController* me = player();
    if (blocked_by_jester()) return;
    // Repeats the bust rule of enter_state, so a press that arrives in spite of the disabled
    // button does nothing.
    if (me->score_card != nullptr && me->score > me->score_card->max_score &&
        !strength_just_exploited)
        return;
    // A discard pile alone is enough, since InputHit shuffles it in.
    if (me->draw_pile.empty() && me->discard_pile.empty()) {
        controller->show_error(NO_CARDS_ERROR, true);
        return;
    }
    controller->player_last_turn_result = turn_result::HIT;
    change_stay_button_clickability(false);
    stop_pulses();
    if (HitOrStandButton* button = hit_button()) button->play_button_audio();
    // The exemption from the bust rule lasts for one hit.
    strength_just_exploited = false;
    end_with({std::string(HIT)});
}

void PlayerAwaitInput::_on_StayButton_pressed() {
    if (!accepts_moves() || !gate_lets_click(stand_button())) return;
    // Covers presses that reach the handler while standing is not allowed; they are dropped
    // without a message.
    if (!can_stand()) return;
    game_controller()->player_last_turn_result = turn_result::STAY;
    change_hit_button_clickability(false);
    stop_pulses();
    if (HitOrStandButton* button = stand_button()) button->play_button_audio();
    strength_just_exploited = false;
    end_with({std::string(STAY)});
}

// Plays a hand card for 1 advantage, or free if it is foil. The tests run before the payment, so a
// refused card costs nothing.
void PlayerAwaitInput::_on_SleevePile_Card_clicked(Card* card) {
    if (card == nullptr || !accepts_moves()) return;
    DeckController* me = player();
    if (blocked_by_jester()) return;
    const bool paid = !card->is_foil;
    if (paid && me->advantage <= 0) {
        if (me->advantage_counter) me->advantage_counter->show_not_enough_advantage_error();
        return;
    }
    stop_pulses();
    CardEffect* effect = card->card_effect_resource.get();
    if (effect != nullptr && effect->lists_kind(CardEffect::SLEEVE_CONDITIONAL_EFFECT) &&
        !effect->check_if_sleeve_effect_condition_met(me)) {
        card->show_no_target_error();
        return;
    }
    // Paid before leaving, since the card's effects may start inside end_with: 2 advantage is
    // already 1 when they run.
    if (paid) me->set_advantage(me->advantage - 1);
    end_with({std::string(SLEEVE), card});
}

// Exploits a card in either play pile. Being foil gives no discount here: the price is 1 advantage
// for any card, taken from the Player even when the card is the opponent's.
void PlayerAwaitInput::_on_PlayPile_Card_clicked(Card* card) {
    if (card == nullptr || !accepts_moves()) return;
    CardEffect* effect = card->card_effect_resource.get();
    if (effect == nullptr || !effect->lists_kind(CardEffect::CLICKED_EFFECT) ||
        !effect->can_be_clicked)
        return;
    DeckController* me = player();
    if (me->advantage <= 0) {
        if (me->advantage_counter) me->advantage_counter->show_not_enough_advantage_error();
        return;
    }
    me->set_advantage(me->advantage - 1);
    stop_pulses();
    end_with({std::string(PLAYPILE_CLICKED), card});
}

// Keys go through the button's own interaction handler rather than straight to the move handlers.
// It reacts to the release of the key, and an event matching both actions counts as a hit.
void PlayerAwaitInput::_input(const engine::InputEvent& event) {
    engine::Input* input = engine::Input::of(this);
    const engine::InputMap& map = input != nullptr ? input->map() : engine::InputMap::global();
    HitOrStandButton* button = nullptr;
    if (map.event_is_action_released(event, "hit"))
        button = hit_button();
    else if (map.event_is_action_released(event, "stand"))
        button = stand_button();
    if (button != nullptr && gate_lets_click(button))
        button->_on_NavigationInterpreter_node_interacted_with();
}

}  // namespace game
