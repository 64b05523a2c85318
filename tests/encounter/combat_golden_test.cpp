// The table in the middle of a fight, drawn from the real sides: the opponent's damage sword on
// its way from the card that dealt it, hearts of a heal and spades of a shield flying to the
// player's counters, and diamonds of a payment on their way to the chip counter.

#include <gtest/gtest.h>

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

TEST(CombatGolden, ASwordHeartsSpadesAndDiamondsInFlight) {
    HeadlessGame game;
    ASSERT_TRUE(load_card_art(game));
    game.services().translation.load_csv_text("keys,en\nTABLE_GOLDEN_OPPONENT_NAME,Old Marlow\n");
    EncounterTable table(game);
    table.opponent->id_card->set_name("TABLE_GOLDEN_OPPONENT_NAME");
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    table.fill_draw_pile(player, {"002", "003", "004", "005", "006"});
    table.fill_draw_pile(opponent, {"015", "016", "017", "018"});
    game::Card* dealer = nullptr;
    for (const char* id : {"029", "137"}) {
        dealer = table.add_card(opponent, id);
        table.place(opponent, dealer, DeckController::PLAY_PILE);
    }
    game::Card* healer = nullptr;
    for (const char* id : {"009", "042", "151"}) {
        healer = table.add_card(player, id);
        table.place(player, healer, DeckController::PLAY_PILE);
    }
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());

    const engine::Vector2 centre = game::SystemParameters::CARD_CENTRE_OFFSET;
    opponent.deal_damage(7, dealer->get_position() + centre);
    player.set_spade_shield(9, player.play_pile[1]->get_position() + centre);
    player.heal(6, healer->get_position() + centre);
    player.add_chips(12, player.play_pile[0]->get_position() + centre);
    game.step_for(0.55);
    expect_matches_golden(game.snapshot(), "encounter/combat_in_flight");
}

}  // namespace
}  // namespace hitstand_test
