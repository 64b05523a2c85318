/*
 * Supplies the neighbours and the clock that the ID card and intent indicator are tested with. The
 * fake run screen and overlay leave records, instance ids and previews, for a test to read once
 * the widget has acted.
 */
#include "tests/support/fake_encounter_for_id_card.h"

#include "engine/core/object.h"
#include "game/widgets/card.h"
#include "tests/support/fake_table_widgets.h"

namespace id_card_test {

std::vector<std::unique_ptr<game::Card>> FakeRunScreen::get_instanced_deck() {
    std::vector<std::unique_ptr<game::Card>> deck;
    for (int i = 0; i < deck_size; ++i) {
        auto card = std::make_unique<game::Card>("Card", game::CardServices{});
        // The id is noted before the move gives the card away, so a test can later ask whether the
        // card still exists.
        built_cards.push_back(card->get_instance_id());
        deck.push_back(std::move(card));
    }
    return deck;
}

void RecordingOverlay::_on_Player_preview_to_view(engine::Node* origin,
                                                  const std::vector<game::Card*>& cards,
                                                  bool hide_order, bool) {
    // Validity is checked during the call, because the cards may be gone by the time a test reads
    // the record. An empty list counts as alive.
    bool alive = true;
    for (game::Card* c : cards)
        alive = alive && c != nullptr && engine::is_instance_valid(c->get_instance_id());
    previews.push_back({origin, cards.size(), alive, hide_order});
}

FakeEncounter::FakeEncounter() {
    owned = std::make_unique<hitstand_test::FakeGameController>();
    controller = owned.get();
    await_input = controller->make_child<game::OpponentAwaitInput>();
    start_of_turn = controller->make_child<game::StartOfTurnActions>();
    opponent = controller->make_child<FakeSide>("Opponent");
    score_card = opponent->make_child<game::ScoreCardView>();
    ai = opponent->make_child<FakeAI>();
}

IDCardWorld::IDCardWorld() : services(game::ServicesConfig{.user_data_folder = folder.path()}) {}

IDCardWorld::~IDCardWorld() = default;

game::IDCardServices IDCardWorld::widget_services() {
    game::IDCardServices s;
    s.interaction_state = &interaction_state;
    s.fonts = &fonts;
    return s;
}

void IDCardWorld::run_for(double seconds, double frame) {
    // The margin absorbs rounding: ten steps of 0.1 sum to just under 1.0, and without it an
    // eleventh would run.
    for (double t = 0; t < seconds - 1e-9; t += frame)
        step(frame);
}

void IDCardWorld::set_state(game::InteractionState::States state) {
    interaction_state.set_interaction_state(state);
    step();
}

}  // namespace id_card_test
