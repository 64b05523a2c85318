// The player's score card in its states, side by side: plain, a blackjack's wave mid-step, bust,
// shrouded by the opponent's Moon, and the limit indicator sliding out after a change.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/image.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using game::DeckController;

TEST(ScoreCardGolden, PlainBlackjackWaveBustShroudedAndLimitIndicator) {
    HeadlessGame game;
    ASSERT_TRUE(load_card_art(game));
    EncounterTable table(game);
    DeckController& player = *table.player;
    game::ScoreCard& card = *player.score_card;

    auto deal = [&](std::vector<const char*> ids) {
        for (game::Card* c : player.play_pile)
            c->queue_free();
        player.play_pile.clear();
        player.play_pile_pos_offset_array.clear();
        for (const char* id : ids)
            table.place(player, table.add_card(player, id), DeckController::PLAY_PILE);
        card.update_score();
    };
    // The card with the room its limit indicator slides into.
    constexpr int X = 124, Y = 176, W = 126, H = 102;
    std::vector<engine::Image> shots;
    auto shoot = [&] { shots.push_back(game.snapshot().get_region(X, Y, W, H)); };

    deal({"005", "044"});
    ASSERT_TRUE(game.run_until_idle());
    shoot();

    deal({"001", "013"});
    card.current_partying_icon = 0;
    game.step_for(0.25);  // the wave runs along the first row
    shoot();

    deal({"013", "026", "005"});
    ASSERT_TRUE(game.run_until_idle());
    shoot();

    game::Card* moon = table.add_card(*table.opponent, "140");
    table.place(*table.opponent, moon, DeckController::PLAY_PILE);
    deal({"013", "005"});
    ASSERT_TRUE(game.run_until_idle());
    shoot();
    table.opponent->move_card_to_new_pile(moon, DeckController::PLAY_PILE,
                                          DeckController::DISCARD_PILE);

    deal({"013", "009"});
    ASSERT_TRUE(game.run_until_idle());
    card.change_max_score(22, &player);
    game.step_for(0.65);  // the indicator has arrived; the card flashes
    shoot();

    engine::Image strip(static_cast<int>(shots.size()) * (W + 2) - 2, H, engine::Color(0, 0, 0, 1));
    for (size_t i = 0; i < shots.size(); ++i)
        strip.blit(shots[i], 0, 0, W, H, static_cast<int>(i) * (W + 2), 0);
    expect_matches_golden(strip, "encounter/score_card_states");
}

}  // namespace
}  // namespace hitstand_test
