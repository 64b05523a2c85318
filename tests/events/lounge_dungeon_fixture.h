#pragma once

// A plain-choice room of the lounge or the dungeon on the stand-in run screen, with the run
// screen's dialogue box: the room opened by name as the run controller opens it, a deck of
// given cards, choices clicked and card picks answered through the real input path, lines
// cleared as the player clears them, and the draws each stream made.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "game/catalogue/seeded_rng.h"
#include "game/encounter/choice_controller.h"
#include "game/events/simple_choice_event.h"
#include "game/run/run_deck.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/events/event_fixture.h"

namespace event_test {

using Stream = engine::RandomNumberGenerator game::SeededRNG::*;

class PlainRoomTest : public EventTest {
  protected:
    PlainRoomTest() {
        run->dialogue_manager = run->make_child<game::DialogueManager>();
        // The run screen closes input while a line shows and opens it when it is cleared.
        run->dialogue_manager->dialogue_set.connect(
            [this] {
                services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
            },
            run);
        run->dialogue_manager->dialogue_cleared.connect(
            [this] { services().interaction_state()->set_interaction_state(States::PLAYING); },
            run);
    }

    game::SimpleChoiceEvent* open_room(std::string_view name) {
        host = add_event(std::make_unique<game::SimpleChoiceEvent>());
        // Under the speech lines, as the run screen places its rooms.
        run->move_child(host, run->dialogue_manager->get_index());
        host->initialise_event(name);
        settle();
        return host;
    }
    static game::RunDeckCard deck_card(std::string id, bool foil = false, int x_value = 0) {
        game::RunDeckCard card;
        card.card_id = std::move(id);
        card.foil = foil;
        card.x_value = x_value;
        return card;
    }
    void give_deck(const std::vector<game::RunDeckCard>& cards) {
        for (const game::RunDeckCard& card : cards)
            run_state().deck.logically_add_card_to_deck(card);
    }
    void give_deck_ids(const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            give_deck({deck_card(id)});
    }
    std::vector<std::string> deck_ids() {
        std::vector<std::string> ids;
        for (const game::RunDeckCard& card : run_state().deck.cards())
            ids.push_back(card.card_id);
        return ids;
    }

    std::vector<std::string> offered() const { return hitstand_test::offered_choice_names(*host); }
    // Clicks the offered choice and lets what it starts run for `seconds`.
    void choose(std::string_view name, double seconds = kSettle) {
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *host, name)) << name;
        settle(seconds);
    }
    bool line_showing() const { return run->dialogue_manager->showing_dialogue; }
    // The line on show, as the player reads it.
    std::string line() const { return run->dialogue_manager->dialogue_label()->get_text(); }
    static std::string text_of(std::string_view key) { return game::Services::translate(key); }
    // The player clears the line on show, as with a click once it may be cleared.
    void clear_line(double then = kSettle) {
        ASSERT_TRUE(line_showing());
        settle(game::DialogueManager::START_UP_DELAY + 0.1);
        run->dialogue_manager->clear_dialogue_text();
        settle(then);
    }
    // Picks the card at `index` of the open card pick, as the player does.
    void pick(game::ChoiceController& overlay, size_t index) {
        settle(2);
        ASSERT_TRUE(overlay.is_open());
        const std::vector<Card*> cards = overlay.offered_cards();
        ASSERT_LT(index, cards.size());
        click_at(middle_of(*cards[index]));
        settle();
    }
    static std::vector<std::string> offered_ids(const game::ChoiceController& overlay) {
        std::vector<std::string> ids;
        for (Card* card : overlay.offered_cards())
            ids.push_back(card->card_id);
        return ids;
    }

    engine::RandomNumberGenerator& rng(Stream stream) { return services().rng.*stream; }
    // How many draws the stream made since `before` (-1 for more than 40).
    int draws_since(engine::RandomNumberGenerator before, Stream stream) {
        for (int n = 0; n <= 40; ++n) {
            if (before.get_state() == rng(stream).get_state()) return n;
            before.randi();
        }
        return -1;
    }
    // Sets the stream to a state from which the draws `wanted` makes on a copy satisfy it.
    void next_draws(Stream stream,
                    const std::function<bool(engine::RandomNumberGenerator&)>& wanted) {
        engine::RandomNumberGenerator probe;
        for (uint64_t k = 1;; ++k) {
            // Spread over the whole range: small states give small first numbers.
            const uint64_t state = k * 0x9E3779B97F4A7C15ull;
            probe.set_state(state);
            if (wanted(probe)) {
                rng(stream).set_state(state);
                return;
            }
        }
    }
    // The same for one randf().
    void next_randf(Stream stream, bool (*wanted)(double)) {
        next_draws(stream,
                   [wanted](engine::RandomNumberGenerator& r) { return wanted(r.randf()); });
    }

    game::SimpleChoiceEvent* host = nullptr;
};

}  // namespace event_test
