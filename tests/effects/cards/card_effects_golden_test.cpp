// The faces that these card rules draw, on the tavern's table: a Gravecard's rolled number, a
// Flash card's revealed number, a Jack in a Box's open box, and the Fingerprint's pointer at the
// top of its arc on its way to the Jack.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

class CardRulesGolden : public ::testing::Test {
  protected:
    Card* play(DeckController& side, const char* id) {
        Card* card = table.add_card(side, id);
        table.place(side, card, DeckController::PLAY_PILE);
        bool done = false;
        card->card_effect_resource->call_play_effect(
            &side, side.other_player, card, {[&done] { done = true; }, nullptr, "the test"});
        EXPECT_TRUE(table.step_until(done));
        return card;
    }

    HeadlessGame game;
    bool art_loaded = load_card_art(game);
    EncounterTable table{game};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
};

TEST_F(CardRulesGolden, OverlaysAndTheFingerprintsPointerInFlight) {
    ASSERT_TRUE(art_loaded);
    table.fill_draw_pile(player, {"002", "003", "004"});
    table.fill_draw_pile(opponent, {"015", "016"});
    play(player, "168");
    Card* flash = play(player, "214");
    int clicked = 0;
    flash->card_effect_resource->call_clicked_effect(&player, &opponent, flash,
                                                     {[&] { ++clicked; }, nullptr, "the test"});
    ASSERT_EQ(clicked, 1);
    ASSERT_EQ(flash->art_overlays().size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(flash->art_overlays().front())->get_frame(),
              flash->card_value + 9);
    play(player, "191");
    Card* time = table.add_card(opponent, "172");
    table.place(opponent, time, DeckController::PLAY_PILE);
    Card* fingerprint = table.add_card(player, "272");
    table.place(player, fingerprint, DeckController::PLAY_PILE);
    // Only the Jack may be clicked now.
    player.play_pile[0]->card_effect_resource->can_be_clicked = false;
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());

    int completions = 0;
    fingerprint->card_effect_resource->call_stand_effect(
        &player, &opponent, fingerprint, {[&] { ++completions; }, nullptr, "the test"});
    game.step_for(0.25);
    expect_matches_golden(game.snapshot(), "effects/card_rules_overlays_and_pointer");
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace hitstand_test
