// The upright tarot cards from the Magician to Strength, and the wheel overlay, on a real table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/effects/cards/wheel_of_fortune.h"
#include "game/encounter/game_controller.h"
#include "game/widgets/advantage_counter.h"
#include "tests/effects/cards/tarot_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using game::WheelOfFortune;

// Puts upright tarot cards and some reversed ones on a table, runs their effects and checks piles,
// points, locks and the turning wheel. The play helper starts an effect and returns how often it
// has completed so far: 1 if it ended at once, 0 if it still waits. The finish helper then runs
// the game to the end of the effect and takes the picks for a choice. Tests that need exact piles
// or points for each case build a game and a table of their own. The last test does without the
// fixture and compares pictures of two wheels in mid-turn.
class UprightTarotTest : public TarotTable {
  protected:
    // Searches the overlays on the card's art and gives the first one that is a wheel, or null if
    // the card has none.
    WheelOfFortune* wheel_of(const Card& card) {
        for (engine::Node* overlay : card.art_overlays())
            if (auto* wheel = dynamic_cast<WheelOfFortune*>(overlay)) return wheel;
        return nullptr;
    }
};

// --- into the draw pile ---

TEST_F(UprightTarotTest, TheMagiciansCreateTheirThreeCardsIntoTheDrawPileOutOfTheScene) {
    struct Case {
        const char* id;
        std::vector<std::string> created;
    };
    // The expected ids are written in sorted order, because the created ones are sorted before
    // they are compared.
    for (const Case& c : {Case{"123", {"071", "071", "145"}}, Case{"274", {"230", "230", "259"}}}) {
        SCOPED_TRACE(c.id);
        HeadlessGame fresh;
        EncounterTable t(fresh, false);
        t.fill_draw_pile(*t.player, {"002", "003", "004"});
        Card* magician = t.add_card(*t.player, c.id);
        t.place(*t.player, magician, "play_pile");
        int done = 0;
        magician->card_effect_resource->call_play_effect(t.player, t.opponent, magician,
                                                         {[&] { ++done; }, nullptr, "test"});
        EXPECT_EQ(done, 0) << "each card flies in first";
        // Runs frame by frame until the effect completes, but for ten seconds of game time at
        // most, so an effect that never ends fails the test and does not hang it.
        for (double s = 0; done == 0 && s < 10; s += HeadlessGame::kFrame)
            fresh.step();
        ASSERT_EQ(done, 1);
        std::vector<std::string> made;
        for (Card* card : t.player->draw_pile)
            if (!card->origin_card_id.empty()) {
                // Only created cards have an origin id, which tells them from the three cards the
                // pile was filled with.
                made.push_back(card->card_id);
                EXPECT_EQ(card->origin_card_id, c.id);
                EXPECT_TRUE(t.player->holds_out_of_scene(card));
            }
        // Where in the pile the cards land is not part of this test, so their order is removed.
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, c.created);
        // Three cards from the start and three created ones. The deck storage below stays at the
        // three from the start.
        EXPECT_EQ(t.player->draw_pile.size(), 6u);
        EXPECT_TRUE(t.player->deck_storage.size() == 3u) << "created cards join no deck";
    }
}

TEST_F(UprightTarotTest, TheLoversCreatePickedCardThatBurnsInsteadOfBeingDiscarded) {
    Card* lovers = put(player, "128");
    play(player, lovers);
    ASSERT_TRUE(finish({1}));  // "040", the ace of hearts
    ASSERT_EQ(player.draw_pile.size(), 1u);
    Card* ace = player.draw_pile[0];
    EXPECT_EQ(ace->card_id, "040");
    EXPECT_TRUE(ace->card_does_burn);
    EXPECT_EQ(ace->origin_card_id, "128");

    // Drawn and discarded at the round's end, it burns.
    bool moved = false;
    // The draw is made by hand, and the card has to have arrived in the play pile before that pile
    // is discarded. The flag lives in this test, so the wait also keeps it alive until the
    // callback has run.
    player.move_card_to_new_pile(ace, DeckController::DRAW_PILE, DeckController::PLAY_PILE, true,
                                 -1, {[&](Card*) { moved = true; }, nullptr, "draw"});
    ASSERT_TRUE(table.step_until(moved));
    player.discard_played_cards();
    game.step_for(3.0);
    // The mark on the card sends it to the burn pile, where a normal card would go to the discard
    // pile.
    EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, ace));
}

TEST_F(UprightTarotTest, JusticeTurnsEveryJackOfTheSideIncludingTheHandAndAddsOneMore) {
    // One jack for each of the four piles of the side, "011", "024", "037" and "050", so that a
    // pile left out by the effect shows up in the count.
    table.fill_draw_pile(player, {"011", "002"});
    put(player, "024", DeckController::DISCARD_PILE);
    put(player, "037", DeckController::SLEEVE_PILE);
    Card* jack_in_play = put(player, "050");
    // The same card on the other side, which must keep its id.
    Card* opponents_jack = put(opponent, "011");
    Card* justice = put(player, "130");
    play(player, justice);
    ASSERT_TRUE(finish());
    const game::CardList& list = *player.card_services().card_list;
    int jackpots = 0;
    for (const auto* pile :
         {&player.draw_pile, &player.discard_pile, &player.sleeve_pile, &player.play_pile})
        for (const Card* card : *pile) {
            if (card->card_id == "226") ++jackpots;
            // Looks at the attributes as well as the count, so that a jack overlooked in any of
            // the four piles is found whatever its id.
            const auto& attrs = list.find_card(card->card_id)->attributes;
            if (std::find(attrs.begin(), attrs.end(), "jack") != attrs.end()) {
                EXPECT_EQ(card->card_id, "226");
            }
        }
    EXPECT_EQ(jackpots, 5) << "four jacks and one new Jackpot";
    // The card in play is still the same object; only its id has changed, so pointers to it stay
    // good.
    EXPECT_EQ(jack_in_play->card_id, "226");
    EXPECT_EQ(opponents_jack->card_id, "011");
    // The pile had two cards. The jack in it was turned on the spot, and the third card is the new
    // Jackpot.
    EXPECT_EQ(player.draw_pile.size(), 3u);
}

// --- lock on play ---

TEST_F(UprightTarotTest, LockOnPlayCompletesWhenTheLockHasClosed) {
    for (const char* id : {"126", "127", "129", "143", "277", "278", "280", "288", "294"}) {
        SCOPED_TRACE(id);
        Card* card = put(player, id);
        // The card counts as locked as soon as it is played, but the effect completes only later,
        // so nothing has been signalled yet.
        EXPECT_EQ(play(player, card), 0);
        EXPECT_TRUE(card->card_locked);
        ASSERT_TRUE(finish());
        // A locked card stays in play when the pile is discarded.
        player.discard_played_cards();
        EXPECT_TRUE(DeckController::pile_holds(player.play_pile, card));
        // Lets the discard come to rest before the next card is laid on the same table.
        game.step_for(1.0);
    }
}

TEST_F(UprightTarotTest, TheEmpressesPlayTheirCreatedCardAndLockIt) {
    for (const auto& [id, created] : {std::pair{"125", "040"}, std::pair{"276", "112"}}) {
        SCOPED_TRACE(id);
        Card* empress = put(opponent, id);
        play(opponent, empress);
        ASSERT_TRUE(finish());
        // The created card is the newest in play and so the last of the pile. It lies there locked
        // by the time the effect has completed.
        Card* made = opponent.play_pile.back();
        EXPECT_EQ(made->card_id, created);
        EXPECT_EQ(made->origin_card_id, id);
        EXPECT_TRUE(made->card_locked);
    }
}

// --- overshoot ---

// The four overshoot cards, at a bust and at a stand, over and at the limit.
TEST_F(UprightTarotTest, OvershootCardsGiveWhatTheScoreIsOverTheLimit) {
    struct Case {
        const char* id;
        int score;
        int limit;
        int damage_to_opponent, heal, shield, chips;
    };
    // Each card has one row over its limit and one at or below it. The limits differ so that a
    // rule with a fixed 21 would fail: 25 at a limit of 22 heals 3, not 4.
    const Case cases[] = {
        {"126", 24, 21, 3, 0, 0, 0}, {"126", 21, 21, 0, 0, 0, 0}, {"127", 25, 22, 0, 3, 0, 0},
        {"127", 19, 21, 0, 0, 0, 0}, {"277", 26, 21, 0, 0, 5, 0}, {"277", 20, 20, 0, 0, 0, 0},
        {"278", 23, 20, 0, 0, 0, 3}, {"278", 18, 21, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The same amounts are due at a bust and at a stand, so each row runs once for each kind.
        for (std::string_view kind :
             {CardEffect::BUST_LIMIT_EXCEEDED_EFFECT, CardEffect::STAND_EFFECT}) {
            SCOPED_TRACE(std::string(c.id) + " " + std::string(kind) + " at " +
                         std::to_string(c.score) + "/" + std::to_string(c.limit));
            HeadlessGame fresh;
            EncounterTable t(fresh, false);
            Card* card = t.add_card(*t.player, c.id);
            t.place(*t.player, card, "play_pile");
            // Score and limit are set directly, without cards that add up to them, so the row
            // alone decides the result.
            t.player->score = c.score;
            t.player->score_card->max_score = c.limit;
            // Only differences from these starting values are compared, so the test does not
            // depend on what a new table gives each side.
            const int hp = t.player->hitpoints, shield = t.player->shieldpoints,
                      chips = t.player->chips, opponent_hp = t.opponent->hitpoints;
            int done = 0;
            CardEffect::KindCall args{t.player, t.opponent, card};
            card->card_effect_resource->call_kind(kind, args, {[&] { ++done; }, nullptr, "test"});
            // At or below the limit there is nothing to wait for, so the completion must have come
            // before the call returned, without a single frame.
            if (c.score <= c.limit) {
                EXPECT_EQ(done, 1) << "nothing to give completes at once";
            }
            for (double s = 0; done == 0 && s < 10; s += HeadlessGame::kFrame)
                fresh.step();
            // The extra second gives a second completion or a late change of points time to appear
            // before the exact checks.
            fresh.step_for(1.0);
            EXPECT_EQ(done, 1);
            EXPECT_EQ(opponent_hp - t.opponent->hitpoints, c.damage_to_opponent);
            EXPECT_EQ(t.player->hitpoints - hp, c.heal);
            EXPECT_EQ(t.player->shieldpoints - shield, c.shield);
            EXPECT_EQ(t.player->chips - chips, c.chips);
        }
    }
}

// --- the other plays ---

TEST_F(UprightTarotTest, TheHighPriestessShowsUpToNineCardsOrHasNoTarget) {
    Card* priestess = put(player, "124");
    // With an empty draw pile the card completes at once and shows that it has no target.
    EXPECT_EQ(play(player, priestess), 1);
    EXPECT_TRUE(shows_no_target(*priestess));

    // Eleven cards, two more than can be shown, so that the limit of nine is really reached.
    table.fill_draw_pile(
        player, {"002", "003", "004", "005", "006", "007", "008", "009", "010", "012", "013"});
    play(player, priestess);
    // The preview needs a moment to open, so it is looked at only after some frames.
    game.step_for(0.6);
    ASSERT_TRUE(table.previews->is_open());
    EXPECT_EQ(table.previews->offered_cards().size(), 9u);
    ASSERT_TRUE(finish());

    // The opponent's foresight ends by itself.
    table.fill_draw_pile(opponent, {"002"});
    Card* theirs = put(opponent, "124");
    // No pick is given, so the effect has to come to its end without any help.
    play(opponent, theirs);
    EXPECT_TRUE(finish());
}

TEST_F(UprightTarotTest, TheHermitGivesALittleOfEverythingThenDamages) {
    // Starts from a known advantage, so that the rise by one to 3 can be checked as a plain
    // number.
    player.set_advantage(2);
    const int hp = player.hitpoints, shield = player.shieldpoints, chips = player.chips,
              opponent_hp = opponent.hitpoints;
    Card* hermit = put(player, "131");
    play(player, hermit);
    ASSERT_TRUE(finish());
    EXPECT_EQ(player.hitpoints, hp + 1);
    EXPECT_EQ(player.shieldpoints, shield + 1);
    EXPECT_EQ(player.chips, chips + 1);
    EXPECT_EQ(player.advantage, 3);
    // The last of the Hermit's steps, a single point of damage to the other side.
    EXPECT_EQ(opponent.hitpoints, opponent_hp - 1);

    // An opponent's Hermit changes no advantage.
    const int their_advantage = opponent.advantage;
    Card* theirs = put(opponent, "131");
    play(opponent, theirs);
    ASSERT_TRUE(finish());
    EXPECT_EQ(opponent.advantage, their_advantage);
    // The player's own Hermit gave one shield point above, and the opponent's one point of damage
    // uses it up, which leaves the starting value.
    EXPECT_EQ(player.shieldpoints, shield) << "its damage took the shield point back";
}

// Strength lets a bust player hit once more per exploit; for anyone else a click does nothing.
TEST_F(UprightTarotTest, StrengthLetsABustPlayerHitAgainUntilTheStand) {
    struct Case {
        bool held_by_player;
        int score;
        bool may_hit;
    };
    // Both conditions are needed: the card is the player's, and the score is over the limit. 21 is
    // exactly at the limit and not a bust, and the opponent's card does nothing even at 24.
    for (const Case& c : {Case{true, 24, true}, Case{true, 21, false}, Case{false, 24, false}}) {
        SCOPED_TRACE(std::string(c.held_by_player ? "player's" : "opponent's") + " at " +
                     std::to_string(c.score));
        DeckController& holder = c.held_by_player ? player : opponent;
        Card* strength = put(holder, "133");
        CardEffect& effect = *strength->card_effect_resource;
        EXPECT_FALSE(effect.can_be_clicked);
        // Switched on by hand, since the card does not start out clickable and the test calls the
        // effect itself.
        effect.can_be_clicked = true;
        set_score(holder, c.score);
        // The cases share one table, so the flag set by the first case has to be cleared before
        // the next.
        table.await_input->strength_just_exploited = false;
        // It is the player who clicks in each case, even when the opponent holds the card.
        EXPECT_EQ(call(CardEffect::CLICKED_EFFECT, player, strength), 1);
        EXPECT_EQ(table.await_input->strength_just_exploited, c.may_hit);
        EXPECT_TRUE(effect.can_be_clicked) << "it may be exploited again";
        // The stand of the side that holds the card ends the exploit, so a click is possible only
        // until then.
        EXPECT_EQ(call(CardEffect::STAND_EFFECT, holder, strength), 1);
        EXPECT_FALSE(effect.can_be_clicked);
    }
}

// --- the wheel ---

// The wheel turns one frame per displayed frame: frames 1 to 19, then 0, then on to its stop,
// and signals on the frame after it.
TEST_F(UprightTarotTest, TheWheelStepsOneFramePerFrameToItsStop) {
    // The first and the last frame of the wheel and one in between, where a wrong wrap from 19 to
    // 0 would show.
    for (int stop : {0, 7, 19}) {
        SCOPED_TRACE(stop);
        Card* card = put(player, "002");
        // Has to come before the wheel is made, because the wheel has drawn its stop by the time
        // it has been added to the card.
        next_wheel_stop(stop);
        auto* wheel = card->lift_on_hover->add_child(
            std::make_unique<WheelOfFortune>(player.opponent_action_rng()));
        EXPECT_EQ(wheel->random_number, stop);
        int signalled_at = -1;
        std::vector<int> frames;
        // The callback runs inside a step, before that step's frame is added to the list. The size
        // at that moment is therefore the index of the frame that signals.
        wheel->spin_completed.connect([&] { signalled_at = static_cast<int>(frames.size()); },
                                      nullptr);
        // The longest turn, to stop 19, takes 19 + 20 + 1 = 40 frames. The bound of 100 only ends
        // the loop if the signal never comes.
        while (signalled_at < 0 && frames.size() < 100) {
            game.step();
            frames.push_back(wheel->wheel_frame);
        }
        // For stop 7 this gives frames 1 to 19, then 0 to 7, then 7 once more: 19 + 8 + 1 = 28
        // entries, with the signal at index 27.
        std::vector<int> expected;
        for (int f = 1; f < 20; ++f)
            expected.push_back(f);
        for (int f = 0; f <= stop; ++f)
            expected.push_back(f);
        expected.push_back(stop);  // the frame that signals
        EXPECT_EQ(frames, expected);
        EXPECT_EQ(signalled_at, static_cast<int>(expected.size()) - 1);
        EXPECT_EQ(wheel->sprite()->get_frame(), stop);
        game.step_for(0.5);
        EXPECT_EQ(wheel->wheel_frame, stop) << "it then stands still";
        // A wheel that has stopped must leave nothing running, or the game would never become
        // idle.
        EXPECT_FALSE(game.tree().has_pending_work());
    }
}

TEST_F(UprightTarotTest, AWheelOnAnOfferedCopyNeverTurns) {
    auto copy = player.instance_new_card("132");
    // The group marks the card as one offered in a choice. It is joined before the card enters the
    // tree and before the wheel is added, so the wheel can find the mark from its start.
    copy->add_to_group("choices");
    // The parent takes over ownership here, and the plain pointer it gives back is used from then
    // on.
    Card* card = player.add_child(std::move(copy));
    auto* wheel = card->lift_on_hover->add_child(
        std::make_unique<WheelOfFortune>(player.opponent_action_rng()));
    game.step_for(1.0);
    EXPECT_FALSE(wheel->is_spinning || wheel->winding_down);
    EXPECT_EQ(wheel->wheel_frame, 0);
}

TEST_F(UprightTarotTest, TheWheelPaysByItsStop) {
    struct Case {
        int stop;
        int chips, damage, shield;
        bool new_wheel;
        const char* suffix;
    };
    // Stops 4 and 5 are neighbours with different prizes, and so are 14 and 15, so a border that
    // is off by one pays out the wrong thing.
    const Case cases[] = {
        {4, 10, 0, 0, false, "CARD_WHEEL_DESCRIPTION_SUFFIX_NORTH"},
        {5, 0, 10, 0, false, "CARD_WHEEL_DESCRIPTION_SUFFIX_WEST"},
        {14, 0, 0, 10, false, "CARD_WHEEL_DESCRIPTION_SUFFIX_SOUTH"},
        {15, 0, 0, 0, true, "CARD_WHEEL_DESCRIPTION_SUFFIX_EAST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop);
        Card* wheel_card = put(player, "132");
        // The cases share one table and its totals add up, so each case compares with the values
        // from just before its own play.
        const int chips = player.chips, shield = player.shieldpoints,
                  opponent_hp = opponent.hitpoints;
        const size_t drawn = player.draw_pile.size();
        next_wheel_stop(c.stop);
        // Read after the stop has been rigged, so that only what the play itself draws can change
        // it.
        const uint64_t action_before = action_stream().get_state();
        EXPECT_EQ(play(player, wheel_card), 0) << "it waits for the wheel";
        ASSERT_TRUE(finish());
        EXPECT_EQ(player.chips - chips, c.chips);
        EXPECT_EQ(opponent_hp - opponent.hitpoints, c.damage);
        EXPECT_EQ(player.shieldpoints - shield, c.shield);
        EXPECT_EQ(player.draw_pile.size() - drawn, c.new_wheel ? 1u : 0u);
        // The case that creates a card is left out of the check on the action stream. The earlier
        // cases add nothing to the draw pile, so the new wheel is its first card.
        if (c.new_wheel) {
            ASSERT_FALSE(player.draw_pile.empty());
            EXPECT_EQ(player.draw_pile[0]->card_id, "132");
            EXPECT_EQ(player.draw_pile[0]->origin_card_id, "132");
        } else {
            EXPECT_EQ(action_stream().get_state(), action_before)
                << "the stop comes from the opponent's stream only";
        }
        const game::CardServices& s = wheel_card->services();
        // The description is the general text, an empty line and the text for the side where the
        // wheel stopped.
        EXPECT_EQ(wheel_card->card_description,
                  s.tr("CARD_WHEEL_DESCRIPTION") + "\n\n" + s.tr(c.suffix));
        ASSERT_NE(wheel_of(*wheel_card), nullptr);
        // The wheel stays on the card after it has paid, still showing its stop.
        EXPECT_EQ(wheel_of(*wheel_card)->wheel_frame, c.stop);
    }
}

TEST_F(UprightTarotTest, APlayersWheelDrawsFromTheOpponentsStreamAndALaterPlayTurnsANewWheel) {
    Card* wheel_card = put(player, "132");
    next_wheel_stop(2);
    // Taken after the rigging, so the difference found below comes from the play, although the
    // card belongs to the player.
    const uint64_t before = opponent_stream().get_state();
    play(player, wheel_card);
    ASSERT_TRUE(finish());
    EXPECT_NE(opponent_stream().get_state(), before);
    // Kept only to be compared with the next wheel. It must not be followed once the card has been
    // played again, because that play frees the old wheel.
    WheelOfFortune* first = wheel_of(*wheel_card);
    ASSERT_NE(first, nullptr);

    next_wheel_stop(3);
    // The checks that follow run before any further frame: the new wheel is already in place, and
    // the description has lost the suffix of the last stop while it turns.
    play(player, wheel_card);
    WheelOfFortune* second = wheel_of(*wheel_card);
    EXPECT_NE(second, first);
    EXPECT_EQ(wheel_card->art_overlays().size(), 1u) << "the old wheel is freed";
    EXPECT_EQ(wheel_card->card_description, "CARD_WHEEL_DESCRIPTION");
    ASSERT_TRUE(finish());
}

}  // namespace
}  // namespace hitstand_test

namespace hitstand_test {
namespace {

// Both Wheels of Fortune in play, their wheels mid-turn: the player's upright, the opponent's
// turned over. The table, and the player's card four times enlarged.
TEST(WheelOfFortuneGolden, BothWheelsMidSpin) {
    HeadlessGame game;
    // Without the card art the pictures could not match, so the test stops here if it cannot be
    // loaded.
    ASSERT_TRUE(load_card_art(game));
    EncounterTable table(game);
    game::DeckController& player = *table.player;
    game::DeckController& opponent = *table.opponent;
    for (game::DeckController* side : {&player, &opponent}) {
        game::Card* plain = table.add_card(*side, "007");
        table.place(*side, plain, "play_pile");
    }
    game::Card* upright = table.add_card(player, "132");
    table.place(player, upright, "play_pile");
    game::Card* reversed = table.add_card(opponent, "283");
    table.place(opponent, reversed, "play_pile");
    // Laying the cards moves them. Everything has to be at rest before the wheels start, or the
    // cards would be caught on their way.
    ASSERT_TRUE(game.run_until_idle());
    // A fixed seed makes the stops the same in each run, and it is set last so that the table's
    // setup cannot use up any draws.
    game.services().rng.opponent_action_rng.set_seed(23);
    for (game::Card* card : {upright, reversed}) {
        game::DeckController& side = card == upright ? player : opponent;
        // The completion is of no interest, as the pictures are taken while both wheels still
        // turn.
        card->card_effect_resource->call_play_effect(&side, side.other_player, card,
                                                     {[] {}, nullptr, "the golden's play"});
    }
    // Even the shortest turn, to stop 0, needs 19 + 1 + 1 = 21 frames, so after seven neither
    // wheel has stopped.
    for (int frame = 0; frame < 7; ++frame)
        game.step();
    const engine::Image shot = game.snapshot();
    expect_matches_golden(shot, "effects/wheel_of_fortune_mid_spin");

    // The player's card, enlarged.
    const engine::Vector2 at = upright->get_global_position();
    // The cut-out is 61 by 93 pixels and becomes 244 by 372. It begins two pixels to the left of
    // and above the card's position, so that the edge is in the picture.
    constexpr int kScale = 4, kW = 61, kH = 93;
    engine::Image zoom(kW * kScale, kH * kScale);
    // The whole-number division repeats each source pixel as a block of 4 by 4 without blending.
    // Columns 0 to 3 read the first source column, and column 243 reads number 60, the last one.
    for (int y = 0; y < kH * kScale; ++y)
        for (int x = 0; x < kW * kScale; ++x)
            zoom.set_pixel_rgba8(x, y,
                                 shot.get_pixel_rgba8(static_cast<int>(at.x) - 2 + x / kScale,
                                                      static_cast<int>(at.y) - 2 + y / kScale));
    expect_matches_golden(zoom, "effects/wheel_of_fortune_mid_spin_card");
}

}  // namespace
}  // namespace hitstand_test
