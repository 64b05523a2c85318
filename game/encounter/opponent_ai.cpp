/*
 * Decides for the opponent's side whether it hits or stands, and answers the card prompts put to
 * that side. The hit decision is worked out on the spot from the parent side's score, play pile
 * and card piles. Prompts take a delayed path: each request is packed into one shared record,
 * checked, held by a scene tree timer and then answered with a random pick or, for a preview, a
 * plain dismissal.
 */
#include "game/encounter/opponent_ai.h"

#include <cstdio>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/random/random_number_generator.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "game/widgets/intent_indicator.h"

namespace game {

// One pending question. Of the two completions only the one that fits the kind is filled:
// dismissed for a preview, chosen for the other kinds.
struct OpponentAI::Prompt {
    PromptKind kind = PromptKind::CARD_CHOICE;
    // Kept as an id rather than a pointer, because the card may be gone by the time the delay
    // ends.
    engine::ObjectId origin;
    ChoiceList list;
    engine::Completion<const ChoiceList&, int> chosen;
    engine::Completion<> dismissed;
};

OpponentAI::OpponentAI(std::string name) : OpponentAIView(std::move(name)) {}

OpponentAI::~OpponentAI() = default;

// Null when the parent is missing or is not a DeckController, so callers test the result.
DeckController* OpponentAI::side() const {
    return dynamic_cast<DeckController*>(get_parent());
}

// --- hit or stand ---

bool OpponentAI::will_hit(bool await_input_checking) {
    DeckController* opponent = side();
    if (!opponent || !opponent->score_card) return false;
    const int limit = opponent->score_card->max_score;
    // With a max_score of 21 and a stand point of 4, a score of 16 goes on and 17 stands. This
    // test comes first, so a side that stands on its score shows no error.
    if (opponent->score >= limit - stand_point) return false;
    GameController* encounter = opponent->game_controller;
    if (encounter && encounter->get_is_jester_stopping_cards_from_being_played(*opponent)) {
        // The flag only controls whether the refusal is explained on the table; the answer is the
        // same either way.
        if (await_input_checking) {
            for (Card* jester : encounter->get_jesters_in_play(*opponent))
                if (jester->card_effect_resource)
                    jester->card_effect_resource->show_cannot_play_cards_error(*jester);
        }
        return false;
    }
    // Cards in the discard pile alone are enough to allow a hit.
    if (opponent->draw_pile.empty() && opponent->discard_pile.empty()) {
        if (await_input_checking && encounter) encounter->show_error(NO_CARDS_ERROR, false);
        return false;
    }
    return true;
}

void OpponentAI::set_stand_point(int new_stand_point) {
    stand_point = new_stand_point;
    engine::Node* opponent = get_parent();
    auto* indicator =
        opponent ? opponent->get_node_as<IntentIndicator>("IntentIndicator") : nullptr;
    // The new stand point is already stored, so it counts for will_hit even without an indicator.
    if (!indicator) return;
    indicator->stand_point = new_stand_point;
    // Shows the score at which the side stands: a bust limit of 21 and a stand point of 4 give
    // "17".
    indicator->set_stand_point_text(std::to_string(indicator->bust_limit - new_stand_point));
}

// --- prompts ---

std::shared_ptr<OpponentAI::Prompt> OpponentAI::new_prompt(PromptKind kind, const Card* card,
                                                           ChoiceList choice_array) {
    auto prompt = std::make_shared<Prompt>();
    prompt->kind = kind;
    prompt->origin = card ? card->get_instance_id() : engine::ObjectId{};
    prompt->list = std::move(choice_array);
    return prompt;
}

bool OpponentAI::_on_Opponent_card_choice_to_make(
    Card* card, ChoiceList choice_array, engine::Completion<const ChoiceList&, int> on_chosen) {
    auto prompt = new_prompt(PromptKind::CARD_CHOICE, card, std::move(choice_array));
    prompt->chosen = std::move(on_chosen);
    return ask(std::move(prompt));
}

bool OpponentAI::_on_Opponent_action_choice_to_make(
    Card* card, ChoiceList choice_array, engine::Completion<const ChoiceList&, int> on_chosen) {
    auto prompt = new_prompt(PromptKind::ACTION_CHOICE, card, std::move(choice_array));
    prompt->chosen = std::move(on_chosen);
    return ask(std::move(prompt));
}

bool OpponentAI::_on_Opponent_preview_to_make(Card* card, ChoiceList choice_array,
                                              engine::Completion<> on_dismissed) {
    auto prompt = new_prompt(PromptKind::PREVIEW, card, std::move(choice_array));
    prompt->dismissed = std::move(on_dismissed);
    return ask(std::move(prompt));
}

bool OpponentAI::ask(std::shared_ptr<Prompt> prompt) {
    if (prompt->list.empty()) {
        std::fprintf(stderr, "%s: a prompt with nothing to offer is not answered\n",
                     get_name().c_str());
        // Only one of the two is filled, so cancelling both spares a test of the kind.
        prompt->chosen.cancel();
        prompt->dismissed.cancel();
        return false;
    }
    engine::SceneTree* tree = get_tree();
    if (!tree) {
        std::fprintf(stderr, "%s: not in a scene tree; the prompt is not answered\n",
                     get_name().c_str());
        prompt->chosen.cancel();
        prompt->dismissed.cancel();
        return false;
    }
    // Counted only once both refusals are behind, so each increment is matched by the decrement in
    // answer.
    ++pending_prompts_;
    // Timers of equal length fire in the order they were started, so the prompts are answered
    // in the order asked. The game's pause holds them.
    tree->create_timer(ANSWER_DELAY, false)
        ->timeout.connect([this, prompt] { answer(prompt); }, this, engine::CONNECT_ONE_SHOT);
    return true;
}

void OpponentAI::answer(const std::shared_ptr<Prompt>& prompt) {
    // Lowered before anything is emitted, so code run by the signal or the completion already
    // finds this prompt off the count.
    --pending_prompts_;
    Card* origin = engine::object_from_id_as<Card>(prompt->origin);
    if (prompt->kind == PromptKind::PREVIEW) {
        ai_preview_dismissed.emit();
        prompt->dismissed();
        return;
    }
    DeckController* opponent = side();
    // Never below 0, since ask turns empty lists away. Three choices give 2, and the pick is 0, 1
    // or 2.
    const int last = static_cast<int>(prompt->list.size()) - 1;
    const int index =
        opponent ? static_cast<int>(opponent->opponent_action_rng().randi_range(0, last)) : 0;
    if (prompt->kind == PromptKind::CARD_CHOICE)
        ai_choice_made.emit(origin, prompt->list, index);
    else
        ai_action_choice_made.emit(origin, prompt->list, index);
    // Runs after the signal, with the same list and index that the listeners received.
    prompt->chosen(prompt->list, index);
}

}  // namespace game
