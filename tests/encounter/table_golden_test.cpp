// Both table sides mid-round, drawn from the real sides: a fanned play pile on each side, a hand
// of five, the score cards counting what lies in play.

#include <gtest/gtest.h>

#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using game::DeckController;

TEST(TableGolden, BothSidesMidRoundWithAFannedPlayPileAndAHandOfFive) {
    HeadlessGame game;
    ASSERT_TRUE(load_card_art(game));
    game.services().translation.load_csv_text("keys,en\nTABLE_GOLDEN_OPPONENT_NAME,Old Marlow\n");
    EncounterTable table(game);
    table.opponent->id_card->set_name("TABLE_GOLDEN_OPPONENT_NAME");
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    table.fill_draw_pile(player, {"002", "003", "004", "005", "006", "007", "008", "009"});
    table.fill_draw_pile(opponent, {"015", "016", "017", "018", "019", "020", "021"});
    for (const char* id : {"014", "005", "033"}) {
        game::Card* card = table.add_card(player, id);
        table.place(player, card, DeckController::DISCARD_PILE);
    }
    for (const char* id : {"047", "010"}) {
        game::Card* card = table.add_card(opponent, id);
        table.place(opponent, card, DeckController::DISCARD_PILE);
    }
    for (const char* id : {"003", "028", "044", "006"}) {
        game::Card* card = table.add_card(player, id);
        table.place(player, card, DeckController::PLAY_PILE);
    }
    for (const char* id : {"052", "029", "041"}) {
        game::Card* card = table.add_card(opponent, id);
        table.place(opponent, card, DeckController::PLAY_PILE);
    }
    for (const char* id : {"001", "017", "035", "049", "012"}) {
        game::Card* card = table.add_card(player, id);
        table.place(player, card, DeckController::SLEEVE_PILE);
    }
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());
    expect_matches_golden(game.snapshot(), "encounter/table_mid_round");
}

}  // namespace
}  // namespace hitstand_test
