// Both table sides drawn from the real sides: mid-round, with a fanned play pile on each side, a
// hand of five and the score cards counting what lies in play; and mid-fight, with the damage
// sword and the flying icons of a heal, a shield and a gain of chips.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using game::DeckController;

// A table on the tavern's mat with the card art, a named opponent and both draw piles.
class TableGolden : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(art_loaded);
        table.name_the_opponent();
        table.fill_draw_pile(player, {"002", "003", "004", "005", "006", "007", "008", "009"});
        table.fill_draw_pile(opponent, {"015", "016", "017", "018", "019", "020", "021"});
    }

    // Puts new cards of the ids into the side's pile, in order; returns the last.
    game::Card* put(DeckController& side, std::string_view pile,
                    std::initializer_list<const char*> ids) {
        game::Card* card = nullptr;
        for (const char* id : ids) {
            card = table.add_card(side, id);
            table.place(side, card, pile);
        }
        return card;
    }

    HeadlessGame game;
    // Before the table: the draw-pile displays take their card backs when they are made.
    bool art_loaded = load_card_art(game);
    EncounterTable table{game};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
};

TEST_F(TableGolden, BothSidesMidRoundWithAFannedPlayPileAndAHandOfFive) {
    put(player, DeckController::DISCARD_PILE, {"014", "005", "033"});
    put(opponent, DeckController::DISCARD_PILE, {"047", "010"});
    put(player, DeckController::PLAY_PILE, {"003", "028", "044", "006"});
    put(opponent, DeckController::PLAY_PILE, {"052", "029", "041"});
    put(player, DeckController::SLEEVE_PILE, {"001", "017", "035", "049", "012"});
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());
    expect_matches_golden(game.snapshot(), "encounter/table_mid_round");
}

// The middle of a fight: the opponent's damage sword on its way from the Devil that dealt it,
// the hearts of a heal and the spades of a shield flying to the player's counters, and the
// diamonds of a gain on their way to the chip counter.
TEST_F(TableGolden, ASwordHeartsSpadesAndDiamondsInFlight) {
    game::Card* devil = put(opponent, DeckController::PLAY_PILE, {"029", "137"});
    game::Card* trap = put(player, DeckController::PLAY_PILE, {"009", "042", "151"});
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());

    const engine::Vector2 centre = game::SystemParameters::CARD_CENTRE_OFFSET;
    opponent.deal_damage(7, devil->get_position() + centre);
    player.set_spade_shield(9, player.play_pile[1]->get_position() + centre);
    player.heal(6, trap->get_position() + centre);
    player.add_chips(12, player.play_pile[0]->get_position() + centre);
    game.step_for(0.55);
    expect_matches_golden(game.snapshot(), "encounter/combat_in_flight");
}

}  // namespace
}  // namespace hitstand_test
