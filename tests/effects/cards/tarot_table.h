#pragma once

// A small table for the tarot cards' tests: both real table sides with stacked piles, a card's
// kind called as a chain calls it, and the steps until it has completed, the player's prompts
// answered by the index the test gives.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/render/label.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {

class TarotTable : public ::testing::Test {
  protected:
    using Card = game::Card;
    using CardEffect = game::CardEffect;
    using DeckController = game::DeckController;

    // A new card of the id in the side's pile (effects skipped, as a test places it).
    Card* put(DeckController& side, std::string_view id,
              std::string_view pile = DeckController::PLAY_PILE) {
        Card* card = table.add_card(side, id);
        table.place(side, card, pile);
        return card;
    }
    std::vector<Card*> put_all(DeckController& side, std::string_view pile,
                               const std::vector<std::string>& ids) {
        std::vector<Card*> cards;
        for (const std::string& id : ids)
            cards.push_back(put(side, id, pile));
        return cards;
    }

    // Calls the kind of the card's effect with `c` acting, as a chain does; `completions` counts
    // its ends. Returns how many came inside the call.
    int call(std::string_view kind, DeckController& c, Card* card, Card* newly_played = nullptr,
             int healed = 0) {
        completions = 0;
        CardEffect::KindCall args{&c, c.other_player, card, newly_played, healed};
        card->card_effect_resource->call_kind(kind, args,
                                              {[this] { ++completions; }, nullptr, "the test"});
        return completions;
    }
    int play(DeckController& c, Card* card) { return call(CardEffect::PLAY_EFFECT, c, card); }

    // Steps until the call has completed and the table has come to rest, answering each of the
    // player's prompts with the next index of `picks` (0 once they run out). True when it
    // completed exactly once.
    bool finish(std::vector<int> picks = {}, double seconds = 12.0) {
        size_t next = 0;
        for (double t = 0; t < seconds; t += HeadlessGame::kFrame) {
            if (completions > 0 && !game.tree().has_pending_work()) break;
            const int index = next < picks.size() ? picks[next] : 0;
            if (table.answer_player_prompt(index)) {
                ++next;
                continue;
            }
            game.step();
        }
        game.step_for(0.5);
        return completions == 1;
    }

    // Steps only until the call has completed (an error label still shows then).
    bool step_until_completed(double seconds = 5.0) {
        for (double t = 0; completions == 0 && t < seconds; t += HeadlessGame::kFrame)
            game.step();
        return completions == 1;
    }

    bool shows_no_target(const Card& card) {
        return card.error_label->is_visible() &&
               card.error_label->get_text() ==
                   game.services().translation.tr(Card::NO_TARGET_ERROR);
    }

    static std::vector<std::string> ids_of(const std::vector<Card*>& cards) {
        std::vector<std::string> ids;
        for (const Card* card : cards)
            ids.push_back(card->card_id);
        return ids;
    }

    // The side's score and bust limit, as a count would leave them.
    static void set_score(DeckController& side, int score, int limit = 21) {
        side.score = score;
        side.score_card->max_score = limit;
    }

    engine::RandomNumberGenerator& opponent_stream() {
        return game.services().rng.opponent_action_rng;
    }
    engine::RandomNumberGenerator& action_stream() { return game.services().rng.action_rng; }

    // Sets the opponent's stream so that its next draw of 0..19 is `stop`.
    void next_wheel_stop(int stop) {
        for (uint64_t seed = 1;; ++seed) {
            engine::RandomNumberGenerator probe(seed);
            const uint64_t state = probe.get_state();
            if (probe.randi_range(0, 19) == stop) {
                opponent_stream().set_state(state);
                return;
            }
        }
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    int completions = 0;
};

}  // namespace hitstand_test
