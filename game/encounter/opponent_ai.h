#pragma once

// The opponent's decision rule, the node "AI" of the side "Opponent". It decides at each of the
// opponent's turns whether it hits or stands, and it answers the prompts that card effects put
// to the Opponent side (a card choice, an action choice, a look at cards). It looks only at the
// Opponent's own score, limit, play pile and remaining cards, and it picks among options by
// chance, never by what they do.
//
// Each prompt is answered after a fixed ANSWER_DELAY (not scaled by the animation speed), in
// the order the prompts were asked: a choice with one draw from opponent_action_rng, a look at
// cards with none. The answer is the rule's signal (which the side re-emits as its own) and then
// the prompt's own completion. The rule reaches its side as its parent and the encounter
// controller through the side.

#include <memory>
#include <string>

#include "engine/core/completion.h"
#include "engine/core/signal.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/opponent_ai_view.h"

namespace game {

class Card;
class DeckController;

class OpponentAI : public OpponentAIView {
  public:
    // The opponent's thinking time per prompt, in seconds.
    static constexpr double ANSWER_DELAY = 0.2;
    // The stand point of a room that names none.
    static constexpr int DEFAULT_STAND_POINT = 4;
    static constexpr std::string_view NO_CARDS_ERROR = "NO_CARDS_TO_PLAY_ERROR_MESSAGE";

    explicit OpponentAI(std::string name = "AI");
    ~OpponentAI() override;

    // How many points below its own bust limit the opponent stops hitting; set once at setup.
    int stand_point = DEFAULT_STAND_POINT;

    // With L the Opponent's bust limit: false when its score is at least L - stand_point
    // (a bust included); false when the Jester rule blocks it (with `await_input_checking`,
    // each of its Jesters in play shows why); false when its draw and discard piles are both
    // empty (with `await_input_checking`, the encounter's error display says so for the
    // opponent); else true.
    bool will_hit(bool await_input_checking = false) override;

    // Stores the stand point and copies it to the side's intent indicator, which shows the
    // score the opponent stands on.
    void set_stand_point(int new_stand_point);

    // The prompts of the Opponent side (deck_controller.h). Each returns false and asks nothing
    // for an empty list (its completion cancelled); otherwise the answer follows after
    // ANSWER_DELAY: ai_choice_made or ai_action_choice_made (origin, list, a random index), or
    // ai_preview_dismissed, and then the completion.
    bool _on_Opponent_card_choice_to_make(
        Card* card, ChoiceList choice_array,
        engine::Completion<const ChoiceList&, int> on_chosen = {});
    bool _on_Opponent_action_choice_to_make(
        Card* card, ChoiceList choice_array,
        engine::Completion<const ChoiceList&, int> on_chosen = {});
    bool _on_Opponent_preview_to_make(Card* card, ChoiceList choice_array,
                                      engine::Completion<> on_dismissed = {});

    engine::Signal<Card*, const ChoiceList&, int> ai_choice_made;
    engine::Signal<Card*, const ChoiceList&, int> ai_action_choice_made;
    engine::Signal<> ai_preview_dismissed;

    // Prompts asked and not yet answered.
    int pending_prompts() const { return pending_prompts_; }

  private:
    enum class PromptKind { CARD_CHOICE, ACTION_CHOICE, PREVIEW };
    struct Prompt;
    std::shared_ptr<Prompt> new_prompt(PromptKind kind, const Card* card, ChoiceList choice_array);
    bool ask(std::shared_ptr<Prompt> prompt);
    void answer(const std::shared_ptr<Prompt>& prompt);
    DeckController* side() const;

    int pending_prompts_ = 0;
};

}  // namespace game
