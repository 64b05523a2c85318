/*
 * Stands in for the run controller by recording each request and finishing animations on a timer
 * instead of drawing them. Changes to chips and relics and the removal of a card also reach the
 * run state at once. The animation methods all end in finish_later, so callers still see
 * completion arrive after the call has returned.
 */
#include "tests/support/fake_run_controller.h"

#include "engine/core/scene_tree.h"
#include "game/effects/relics/relic_controller.h"
#include "game/run/run_screen.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace hitstand_test {

FakeRunController::FakeRunController() = default;
FakeRunController::~FakeRunController() = default;

void FakeRunController::add_run_widgets() {
    id_card = make_child<game::IDCard>();
    id_card->set_position(game::RunScreen::ID_CARD_POSITION);
    relic_controller = make_child<game::RelicController>();
}

std::vector<std::unique_ptr<game::Card>> FakeRunController::get_instanced_deck() {
    return state.deck.get_instanced_deck();
}

void FakeRunController::set_player_chips(int chip_number) {
    chips_set.push_back(chip_number);
    state.set_player_chips(chip_number);
}

void FakeRunController::add_new_player_relic(std::string_view relic_id) {
    relics_added.emplace_back(relic_id);
    state.add_new_player_relic(relic_id);
}

void FakeRunController::animate_showing_deck(engine::Completion<> on_completed) {
    // Counted when the request comes in, so a test sees the show before its animation has
    // finished.
    ++deck_shows;
    finish_later(std::move(on_completed), deck_show_animation_completed);
}

void FakeRunController::animate_hiding_deck(engine::Completion<> on_completed) {
    ++deck_hides;
    finish_later(std::move(on_completed), deck_hide_animation_completed);
}

void FakeRunController::animate_adding_cards_to_deck(const std::vector<game::Card*>& cards,
                                                     engine::Completion<> on_completed) {
    std::vector<std::string> ids;
    for (game::Card* card : cards) {
        // Ids are copied as strings, so the record does not depend on the cards living on. The
        // cards are hidden immediately, and the deck in the state is left as it was.
        ids.push_back(card->card_id);
        card->hide();
    }
    cards_animated.push_back(std::move(ids));
    finish_later(std::move(on_completed), card_add_animation_completed);
}

void FakeRunController::animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                                      engine::Completion<> on_completed) {
    // Only the request is noted; the state's deck keeps its old card.
    cards_changed.emplace_back(deck_index, std::string(new_card_id));
    finish_later(std::move(on_completed), card_change_animation_completed);
}

void FakeRunController::remove_card_from_deck(int deck_index, engine::Completion<> on_completed) {
    cards_removed.push_back(deck_index);
    // The deck loses the card before the wait begins, so code running meanwhile already sees the
    // smaller deck.
    state.deck.logically_remove_card_from_deck(deck_index);
    finish_later(std::move(on_completed), card_remove_animation_completed);
}

// The node must be in a tree, which provides the timer. The signal is held by reference until the
// timer fires, so it has to outlive the wait.
void FakeRunController::finish_later(engine::Completion<> on_completed, engine::Signal<>& done) {
    auto timer = get_tree()->create_timer(ANIMATION_TIME);
    timer->timeout.wait(
        [on_completed = std::move(on_completed), &done] {
            // Listeners to the signal run before the caller's own continuation.
            done.emit();
            on_completed();
        },
        this, "fake run controller: a deck animation");
}

}  // namespace hitstand_test
