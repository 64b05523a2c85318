// The table side's prompts of card effects: a choice of a card, a choice of an action and a look
// at cards, routed by the side's name to the Player's choice overlays or to the Opponent's
// decision rule, and the answers re-emitted as the side's own signals (see deck_controller.h).

#include <cstdio>
#include <functional>
#include <utility>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/seeded_rng.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/opponent_ai.h"
#include "game/widgets/card.h"

namespace game {

namespace {

// Opens one prompt through `ask` (the decision rule's or the overlay's call, by the side's name),
// or refuses it: for an empty list, or when `ask` finds nobody free to answer. A refused prompt's
// completion is cancelled and the refusal is said in one line.
template <typename Done>
bool open_prompt(const DeckController& side, std::string_view what, const Card* card,
                 const ChoiceList& choices, Done& done, const std::function<bool(Done&)>& ask) {
    const char* why = nullptr;
    if (choices.empty())
        why = "nothing to offer";
    else if (ask(done))
        return true;
    else
        why = side.is_player() ? "no free choice overlay" : "no decision rule to answer it";
    done.cancel();
    std::fprintf(stderr, "%s: %.*s of card %s refused: %s\n", side.get_name().c_str(),
                 static_cast<int>(what.size()), what.data(), card ? card->card_id.c_str() : "?",
                 why);
    return false;
}

using Chosen = engine::Completion<const ChoiceList&, int>;

}  // namespace

bool DeckController::make_choice(Card* card, ChoiceList choices, bool hide_order,
                                 Chosen on_chosen) {
    return open_prompt<Chosen>(*this, "a choice", card, choices, on_chosen, [&](Chosen& done) {
        if (!is_player()) return ai && ai->_on_Opponent_card_choice_to_make(card, choices, done);
        if (!card_choice_controller ||
            !card_choice_controller->_on_Player_card_choice_to_make(card, choices, hide_order))
            return false;
        open_card_choice_ = std::move(done);
        return true;
    });
}

bool DeckController::make_action_choice(Card* card, ChoiceList choices, Chosen on_chosen) {
    return open_prompt<Chosen>(
        *this, "an action choice", card, choices, on_chosen, [&](Chosen& done) {
            if (!is_player())
                return ai && ai->_on_Opponent_action_choice_to_make(card, choices, done);
            if (!action_choice_controller ||
                !action_choice_controller->_on_Player_action_choice_to_make(card, choices))
                return false;
            open_action_choice_ = std::move(done);
            return true;
        });
}

bool DeckController::show_preview_choice(Card* card, ChoiceList choices, bool hide_order,
                                         engine::Completion<> on_dismissed) {
    using Seen = engine::Completion<>;
    return open_prompt<Seen>(*this, "a preview", card, choices, on_dismissed, [&](Seen& done) {
        if (!is_player()) return ai && ai->_on_Opponent_preview_to_make(card, choices, done);
        if (!preview_choice_controller || !preview_choice_controller->_on_Player_preview_to_view(
                                              card, choices, hide_order, false))
            return false;
        open_preview_ = std::move(done);
        return true;
    });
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
