#include "tests/support/fake_run_controller.h"

#include "engine/core/scene_tree.h"
#include "game/effects/relics/relic_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace hitstand_test {

FakeRunController::FakeRunController() = default;
FakeRunController::~FakeRunController() = default;

void FakeRunController::add_run_widgets() {
    id_card = make_child<game::IDCard>();
    id_card->set_position({8, 253});
    relic_controller = make_child<game::RelicController>();
}

std::vector<std::unique_ptr<game::Card>> FakeRunController::get_instanced_deck() {
    return {};
}

void FakeRunController::set_player_chips(int chip_number) {
    chips_set.push_back(chip_number);
    state.set_player_chips(chip_number);
}

void FakeRunController::add_new_player_relic(std::string_view relic_id) {
    relics_added.emplace_back(relic_id);
    state.add_new_player_relic(relic_id);
}

void FakeRunController::animate_adding_cards_to_deck(const std::vector<game::Card*>& cards,
                                                     std::function<void()> on_completed,
                                                     const engine::Object* owner) {
    std::vector<std::string> ids;
    for (game::Card* card : cards) {
        ids.push_back(card->card_id);
        card->hide();
    }
    cards_animated.push_back(std::move(ids));
    finish_later(std::move(on_completed), owner, card_add_animation_completed,
                 "fake run controller: cards fly into the deck");
}

void FakeRunController::animate_hiding_deck(std::function<void()> on_completed,
                                            const engine::Object* owner) {
    ++deck_hides;
    finish_later(std::move(on_completed), owner, deck_hide_animation_completed,
                 "fake run controller: the deck display slides out");
}

void FakeRunController::finish_later(std::function<void()> on_completed,
                                     const engine::Object* owner, engine::Signal<>& done,
                                     const char* what) {
    const engine::ObjectId owner_id = owner ? owner->get_instance_id() : engine::ObjectId{};
    auto timer = get_tree()->create_timer(ANIMATION_TIME);
    timer->timeout.wait(
        [owner_id, has_owner = owner != nullptr, on_completed = std::move(on_completed), &done] {
            if (on_completed && (!has_owner || engine::is_instance_valid(owner_id))) on_completed();
            done.emit();
        },
        this, what);
}

}  // namespace hitstand_test
