// The table side's prompts of card effects: a choice of a card, a choice of an action and a look
// at cards, routed by the side's name to the Player's choice overlays or to the Opponent's
// decision rule, and the answers re-emitted as the side's own signals (see deck_controller.h).

#include <cstdio>
#include <utility>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/seeded_rng.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/opponent_ai.h"
#include "game/widgets/card.h"

namespace game {

bool DeckController::refuse_prompt(std::string_view what, const Card* card,
                                   std::string_view why) const {
    std::fprintf(stderr, "%s: %.*s of card %s refused: %.*s\n", get_name().c_str(),
                 static_cast<int>(what.size()), what.data(), card ? card->card_id.c_str() : "?",
                 static_cast<int>(why.size()), why.data());
    return false;
}

bool DeckController::make_choice(Card* card, ChoiceList choices, bool hide_order,
                                 engine::Completion<const ChoiceList&, int> on_chosen) {
    if (choices.empty()) {
        on_chosen.cancel();
        return refuse_prompt("a choice", card, "nothing to choose from");
    }
    if (!is_player()) {
        if (ai && ai->_on_Opponent_card_choice_to_make(card, std::move(choices), on_chosen))
            return true;
        on_chosen.cancel();
        return refuse_prompt("a choice", card, "no decision rule to answer it");
    }
    if (!card_choice_controller || !card_choice_controller->_on_Player_card_choice_to_make(
                                       card, std::move(choices), hide_order)) {
        on_chosen.cancel();
        return refuse_prompt("a choice", card, "no free choice overlay");
    }
    open_card_choice_ = std::move(on_chosen);
    return true;
}

bool DeckController::make_action_choice(Card* card, ChoiceList choices,
                                        engine::Completion<const ChoiceList&, int> on_chosen) {
    if (choices.empty()) {
        on_chosen.cancel();
        return refuse_prompt("an action choice", card, "no action to choose from");
    }
    if (!is_player()) {
        if (ai && ai->_on_Opponent_action_choice_to_make(card, std::move(choices), on_chosen))
            return true;
        on_chosen.cancel();
        return refuse_prompt("an action choice", card, "no decision rule to answer it");
    }
    if (!action_choice_controller ||
        !action_choice_controller->_on_Player_action_choice_to_make(card, std::move(choices))) {
        on_chosen.cancel();
        return refuse_prompt("an action choice", card, "no free choice overlay");
    }
    open_action_choice_ = std::move(on_chosen);
    return true;
}

bool DeckController::show_preview_choice(Card* card, ChoiceList choices, bool hide_order,
                                         engine::Completion<> on_dismissed) {
    if (choices.empty()) {
        on_dismissed.cancel();
        return refuse_prompt("a preview", card, "nothing to show");
    }
    if (!is_player()) {
        if (ai && ai->_on_Opponent_preview_to_make(card, std::move(choices), on_dismissed))
            return true;
        on_dismissed.cancel();
        return refuse_prompt("a preview", card, "no decision rule to answer it");
    }
    if (!preview_choice_controller || !preview_choice_controller->_on_Player_preview_to_view(
                                          card, std::move(choices), hide_order, false)) {
        on_dismissed.cancel();
        return refuse_prompt("a preview", card, "no free preview overlay");
    }
    open_preview_ = std::move(on_dismissed);
    return true;
}

// --- answers ---

// The prompt's own completion is taken before the signal: a listener of the answer may open the
// next prompt on the same overlay, whose completion must not be the one fired here.

void DeckController::_on_CardChoiceController_choice_made_(engine::Node* origin,
                                                           const ChoiceList& choices, int index) {
    engine::Completion<const ChoiceList&, int> answered = std::exchange(open_card_choice_, {});
    const ChoiceList list = choices;
    choice_made.emit(dynamic_cast<Card*>(origin), list, index);
    answered(list, index);
}

void DeckController::_on_ActionChoiceController_action_choice_made(engine::Node* origin,
                                                                   const ChoiceList& choices,
                                                                   int index) {
    engine::Completion<const ChoiceList&, int> answered = std::exchange(open_action_choice_, {});
    const ChoiceList list = choices;
    choice_made.emit(dynamic_cast<Card*>(origin), list, index);
    answered(list, index);
}

void DeckController::_on_PreviewChoiceController_preview_dismissed() {
    engine::Completion<> dismissed = std::exchange(open_preview_, {});
    preview_completed.emit();
    dismissed();
}

void DeckController::link_prompt_answers() {
    if (is_player()) {
        if (card_choice_controller)
            card_choice_controller->choice_made_.connect(
                [this](engine::Node* origin, const ChoiceList& list, int index) {
                    _on_CardChoiceController_choice_made_(origin, list, index);
                },
                this);
        if (action_choice_controller)
            action_choice_controller->action_choice_made.connect(
                [this](engine::Node* origin, const ChoiceList& list, int index) {
                    _on_ActionChoiceController_action_choice_made(origin, list, index);
                },
                this);
        if (preview_choice_controller)
            preview_choice_controller->preview_dismissed.connect(
                [this] { _on_PreviewChoiceController_preview_dismissed(); }, this);
        return;
    }
    if (!ai) return;
    ai->ai_choice_made.connect(
        [this](Card* origin, const ChoiceList& list, int index) {
            _on_CardChoiceController_choice_made_(origin, list, index);
        },
        this);
    ai->ai_action_choice_made.connect(
        [this](Card* origin, const ChoiceList& list, int index) {
            _on_ActionChoiceController_action_choice_made(origin, list, index);
        },
        this);
    ai->ai_preview_dismissed.connect([this] { _on_PreviewChoiceController_preview_dismissed(); },
                                     this);
}

engine::RandomNumberGenerator& DeckController::opponent_action_rng() {
    static engine::RandomNumberGenerator fallback(0x0bb0);
    return services_.rng ? services_.rng->opponent_action_rng : fallback;
}

}  // namespace game
