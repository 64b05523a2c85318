// Whole duels headless against an opponent whose deck is all tarot cards, the turn machine and
// the opponent's decision rule answering every prompt: each duel ends, nothing stalls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/encounter/game_controller.h"
#include "game/run/duel_stand_in.h"
#include "game/widgets/card.h"
#include "tests/support/headless_game.h"
#include "tests/support/scripted_duel.h"

namespace hitstand_test {
namespace {

// The opponent's tarot cards; the World cards and the Fool are left out, since they would deal
// tarot cards to the player, whose prompts the scripted player does not answer.
std::vector<std::string> opponent_tarot_deck() {
    std::vector<std::string> deck;
    for (int id = 123; id <= 144; ++id)
        for (int reversed : {0, 151}) {
            const int card = id + reversed;
            if (card == 143 || card == 294 || card == 144) continue;
            deck.push_back(game::Card::format_card_id(card));
        }
    // Plain cards so that scores are made too.
    for (int id = 2; id <= 10; ++id)
        deck.push_back(game::Card::format_card_id(id));
    return deck;
}

TEST(TarotDuels, DuelsAgainstATarotDeckAllEndWithoutAStall) {
    HeadlessGame game;
    ScriptedDuels duels(game, [](int) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(0);
        duel.setup.opponent_deck = opponent_tarot_deck();
        return duel;
    });
    for (int duel = 0; duel < 12; ++duel) {
        SCOPED_TRACE(duel);
        ASSERT_TRUE(duels.play_to_end());
    }
}

}  // namespace
}  // namespace hitstand_test
