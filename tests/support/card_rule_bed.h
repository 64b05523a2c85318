#pragma once

// A small table for tests of card rules by id: the real table sides of EncounterTable with the
// game's own effects, helpers to lay out piles, to call one kind of a card's effect as the
// engine does (answering the Player's prompts by index as a player would) and to steer the
// action stream to a wanted draw.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/wait_registry.h"
#include "engine/random/random_number_generator.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {

class CardRuleBed {
  public:
    CardRuleBed() = default;

    HeadlessGame game;
    EncounterTable table{game, false};
    game::DeckController& player = *table.player;
    game::DeckController& opponent = *table.opponent;
    // The Player's answers to the prompts a call opens, by index, in order; once used up, the
    // first card is picked and previews are closed.
    std::deque<int> answers;

    game::Card* in_pile(game::DeckController& side, std::string_view id, std::string_view pile) {
        game::Card* card = table.add_card(side, id);
        table.place(side, card, pile);
        return card;
    }
    game::Card* in_play(game::DeckController& side, std::string_view id) {
        return in_pile(side, id, game::DeckController::PLAY_PILE);
    }
    game::Card* in_discard(game::DeckController& side, std::string_view id) {
        return in_pile(side, id, game::DeckController::DISCARD_PILE);
    }
    game::Card* in_hand(std::string_view id) {
        return in_pile(player, id, game::DeckController::SLEEVE_PILE);
    }
    void draw_pile(game::DeckController& side, const std::vector<std::string>& ids) {
        table.fill_draw_pile(side, ids);
    }

    // Calls the kind on the card's effect with `current` as the acting side, as the engine
    // does, and steps until it has completed (answering the Player's prompts) and the table has
    // come to rest. Returns how many times it completed: 1 is right.
    int call(std::string_view kind, game::DeckController& current, game::Card* card,
             game::Card* newly_played = nullptr, int healed = 0, double max_seconds = 20.0) {
        int completions = 0;
        game::CardEffect::KindCall args{&current, current.other_player, card,
                                        newly_played ? newly_played : card, healed};
        card->card_effect_resource->call_kind(
            kind, args, {[&completions] { ++completions; }, nullptr, "the test's call"});
        settle(completions, max_seconds);
        return completions;
    }
    int play(game::DeckController& current, game::Card* card) {
        return call(game::CardEffect::PLAY_EFFECT, current, card);
    }

    // Steps until `completions` is positive and nothing is left to do, answering prompts.
    void settle(const int& completions, double max_seconds = 20.0) {
        for (double t = 0; t < max_seconds; t += HeadlessGame::kFrame) {
            if (prompt_open()) {
                const int index = answers.empty() ? 0 : answers.front();
                if (!answers.empty()) answers.pop_front();
                table.answer_player_prompt(index);
                continue;
            }
            // A line the effect has shown (a refused limit change) is dismissed as the player
            // would.
            if (table.dialogue->showing_dialogue && table.dialogue->can_clear_dialogue)
                table.dialogue->clear_dialogue_text();
            if (completions > 0 && !game.tree().has_pending_work() && !engine::has_decision_point())
                return;
            game.step();
        }
    }
    bool prompt_open() const {
        return table.card_choices->is_open() || table.action_choices->is_open() ||
               table.previews->is_open();
    }

    // Sets the action stream so that its next whole draw from lo to hi gives `wanted`.
    void rig_action_draw(int64_t lo, int64_t hi, int64_t wanted) {
        rig(player.action_rng(), lo, hi, wanted);
    }
    // The same for the opponent's choices.
    void rig_opponent_draw(int64_t lo, int64_t hi, int64_t wanted) {
        rig(player.opponent_action_rng(), lo, hi, wanted);
    }
    static void rig(engine::RandomNumberGenerator& rng, int64_t lo, int64_t hi, int64_t wanted) {
        rig_until(rng, [=](engine::RandomNumberGenerator& probe) {
            return probe.randi_range(lo, hi) == wanted;
        });
    }
    // Sets the stream to the first state found from which `draws_wanted` holds.
    template <typename Pred>
    static void rig_until(engine::RandomNumberGenerator& rng, Pred draws_wanted) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::RandomNumberGenerator probe(seed);
            const uint64_t state = probe.get_state();
            if (draws_wanted(probe)) {
                rng.set_state(state);
                return;
            }
        }
        ADD_FAILURE() << "no state of the stream draws what the test wants";
    }

    // The card has shown the error (its label keeps the text after it has faded).
    bool shows_error(const game::Card& card, std::string_view key) {
        return card.error_label->get_text() == game.services().translation.tr(key);
    }
    bool shows_no_target(const game::Card& card) {
        return shows_error(card, game::Card::NO_TARGET_ERROR);
    }
    std::vector<std::string> ids_of(const std::vector<game::Card*>& cards) const {
        std::vector<std::string> ids;
        for (const game::Card* card : cards)
            ids.push_back(card ? card->card_id : "null");
        return ids;
    }
};

}  // namespace hitstand_test
