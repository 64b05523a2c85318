// The shared patterns of the card rules: no target, handy, created card, choice and foresight.
// Card rules that name one call it here, so each is written once.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "game/effects/card_effect.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

// The completion of a prompt that hands the picked item to `on_pick`.
engine::Completion<const ChoiceList&, int> pick_of(std::function<void(const ChoiceItem&)> on_pick,
                                                   const engine::Object* waiter, std::string what) {
    // Takes over `on_pick` and returns a completion that turns the answered index into the item at
    // that place in the list. An index outside the list, such as -1 or one equal to the list's
    // size, is dropped without calling `on_pick`.
    return {[pick = std::move(on_pick)](const ChoiceList& list, int index) {
                // The sign is tested before the cast, because `size_t` cannot hold a negative
                // index.
                if (index >= 0 && static_cast<size_t>(index) < list.size() && pick)
                    pick(list[static_cast<size_t>(index)]);
            },
            waiter, std::move(what)};
}

}  // namespace

// Ends `kind` although nothing was done, so a caller must return right after it and not complete
// the kind again. A null card only skips the error display.
void CardEffect::no_valid_target(Card* card, std::string_view kind) {
    if (card) card->show_no_target_error();
    complete(kind);
}

// Splits on who plays the card. A player's card moves on from the play pile into the hand, and its
// sleeve effect is left for later; for the other side the sleeve effect runs at once. Either way
// PLAY_EFFECT completes only when that step reports its end.
void CardEffect::play_handy(DeckController* current_player, DeckController* other_player,
                            Card* card) {
    if (!current_player || !card) {
        complete(PLAY_EFFECT);
        return;
    }
    if (current_player->is_player()) {
        current_player->move_card_to_new_pile(card, DeckController::PLAY_PILE,
                                              DeckController::SLEEVE_PILE, false, -1,
                                              {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                               describe("the handy card's way into the hand")});
        return;
    }
    call_sleeve_played_effect(current_player, other_player, card,
                              {[this] { complete(PLAY_EFFECT); }, this,
                               describe("the handy card's sleeve effect in play")});
}

// Makes a card, hands it to `holder` and starts its move into `pile`. The returned pointer does
// not own the card, and the card may still be on its way; `on_completed` tells of the arrival. On
// failure both the result and the completion's argument are null, so a chain waiting on it can go
// on.
Card* CardEffect::create_card(DeckController* holder, std::string_view card_id,
                              std::string_view pile, CreatedCard how,
                              engine::Completion<Card*> on_completed) {
    if (!holder) {
        on_completed(nullptr);
        return nullptr;
    }
    std::unique_ptr<Card> made = holder->instance_new_card(card_id, how.hoverable);
    // A card that came back with another id than the one asked for counts as a failure too, and is
    // destroyed on return.
    if (!made || made->card_id != card_id) {
        std::fprintf(stderr, "%s: no card \"%.*s\" to create; nothing made\n",
                     describe("a created card").c_str(), static_cast<int>(card_id.size()),
                     card_id.data());
        on_completed(nullptr);
        return nullptr;
    }
    if (how.position) made->set_position(*how.position);
    Card* card = holder->add_child(std::move(made));
    if (!how.origin_card_id.empty()) card->set_card_origin(how.origin_card_id);
    // Runs after the origin is set and before the move starts, so `prepare` can override the
    // origin and its changes are in place during the move.
    if (how.prepare) how.prepare(*card);
    holder->move_card_to_new_pile(card, DeckController::NO_PILE_YET, pile, false, -1,
                                  std::move(on_completed));
    return card;
}

// Builds on `create_card` and finishes the card on arrival. `done` is called with null when no
// card could be made, which lets a caller's chain carry on.
void CardEffect::create_into_draw_pile(DeckController* side, std::string_view card_id,
                                       std::optional<engine::Vector2> start, bool hoverable,
                                       std::string origin, std::function<void(Card&)> prepare,
                                       std::function<void(Card*)> done, std::string what) {
    CreatedCard how;
    how.position = start;
    how.hoverable = hoverable;
    how.prepare = std::move(prepare);
    create_card(side, card_id, DeckController::DRAW_PILE, std::move(how),
                {[side, origin = std::move(origin), done = std::move(done)](Card* made) {
                     if (made) {
                         // An origin that `prepare` has already set is kept; otherwise the card
                         // travels without one and gets it here.
                         if (made->origin_card_id.empty()) made->set_card_origin(origin);
                         // Draw-pile cards are not shown.
                         if (DeckController::pile_holds(side->draw_pile, made))
                             side->hold_out_of_scene(made);
                     }
                     if (done) done(made);
                 },
                 this, std::move(what)});
}

// Asks for one item and passes it to `on_pick`, which then has to complete `kind`. If there is
// nobody to ask, nothing to offer, or the prompt is refused, `kind` ends here as having no target
// and `on_pick` is not called.
void CardEffect::choose(DeckController* asked, Card* card, ChoiceList options,
                        std::string_view kind, std::function<void(const ChoiceItem& pick)> on_pick,
                        bool hide_order) {
    if (!asked || options.empty()) {
        no_valid_target(card, kind);
        return;
    }
    if (!asked->make_choice(
            card, std::move(options), hide_order,
            pick_of(std::move(on_pick), this, describe("the answer to its choice"))))
        no_valid_target(card, kind);
}

// Follows the same contract as `choose`, but through the action prompt, which takes no order flag.
void CardEffect::choose_action(DeckController* asked, Card* card, ChoiceList actions,
                               std::string_view kind,
                               std::function<void(const ChoiceItem& pick)> on_pick) {
    if (!asked || actions.empty()) {
        no_valid_target(card, kind);
        return;
    }
    if (!asked->make_action_choice(
            card, std::move(actions),
            pick_of(std::move(on_pick), this, describe("the answer to its action choice"))))
        no_valid_target(card, kind);
}

// Shows up to `count` cards from the front of the draw pile. After a successful start `kind` stays
// open, and `on_seen` has to complete it.
void CardEffect::foresee(DeckController* side, Card* card, int count, std::string_view kind,
                         std::function<void()> on_seen) {
    // The count is raised to 0 before the cast, since -1 as `size_t` would be huge and would
    // select the whole pile. A count of 3 with 2 cards left gives 2; a count of -1 gives 0 and
    // ends as no target.
    const size_t n =
        side ? std::min(static_cast<size_t>(std::max(count, 0)), side->draw_pile.size()) : 0;
    if (n == 0) {
        no_valid_target(card, kind);
        return;
    }
    const std::vector<Card*> top(side->draw_pile.begin(),
                                 side->draw_pile.begin() + static_cast<std::ptrdiff_t>(n));
    engine::Completion<> seen(
        [seen_fn = std::move(on_seen)] {
            if (seen_fn) seen_fn();
        },
        this, describe("the end of its foresight"));
    if (!side->show_preview_choice(card, choice_list_of(top), false, seen))
        no_valid_target(card, kind);
}

}  // namespace game
