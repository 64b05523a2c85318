// The round result on a real table: the order of its outputs, ties, the bust countdown with its
// numbers and blips, the blackjack bonuses and the awaited heal, the swords and their turns, the
// times under the animation speed, the score cards' drift over many rounds, and goldens of a won
// round and a tie in the middle of the animation.

#include "game/encounter/damage_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::DamageAnimator;
using game::DeckController;
using game::ScoreCard;
using States = game::InteractionState::States;
using Round = DamageAnimator::RoundResult;

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

class DamageAnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        animator = table.encounter->make_child<DamageAnimator>();
        animator->set_sides(&player, &opponent);
        animator->round_just_won.connect(
            [this](DeckController* w, DeckController* l) {
                events.push_back("won:" + w->get_name() + ">" + l->get_name());
            },
            animator);
        animator->damage_animation_finished.connect([this] { events.push_back("finished"); },
                                                    animator);
        for (DeckController* side : {&player, &opponent})
            side->deal_damage_completed.connect(
                [this, side] { events.push_back("dealt:" + side->get_name()); }, side);
        gate().interaction_state_changed.connect(
            [this] {
                events.push_back(std::string("state:") + game::to_string(gate().current_state));
            },
            animator);
    }

    game::InteractionState& gate() { return *game.services().interaction_state(); }

    void scores(int player_score, int opponent_score) {
        player.score = player_score;
        opponent.score = opponent_score;
    }

    // Starts the round; `done` is set by its completion.
    void start(Round round) {
        done = false;
        animator->animate_round_result(round, {[this] {
                                                   done = true;
                                                   events.push_back("done");
                                               },
                                               nullptr, "the test's round"});
    }

    // Runs the round to its end in steps of `delta`; the game time it took.
    double run(Round round, double delta = HeadlessGame::kFrame, double max_seconds = 10) {
        start(round);
        double t = 0;
        while (!done && t < max_seconds) {
            game.step(delta);
            t += delta;
        }
        EXPECT_TRUE(done) << "the round result did not finish";
        return t;
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    DamageAnimator* animator = nullptr;
    std::vector<std::string> events;
    bool done = false;
};

// Player 20, Opponent 18: no countdown; the 2 flies to the Opponent's ID card with the sword
// turning to 30 degrees, input opens before it flies, round_just_won comes just before the
// Player deals the damage, and the end follows the damage.
TEST_F(DamageAnimatorTest, AWonRoundPaysInOrder) {
    scores(20, 18);
    const int opponent_hitpoints = opponent.hitpoints;
    start({&player, &opponent, 2});
    game.step_for(0.7);  // to the middle, smash: the result shows
    EXPECT_TRUE(animator->damage_holder->is_visible());
    EXPECT_EQ(animator->damage_label->get_text(), "2");
    EXPECT_TRUE(animator->damage_sword->is_visible());
    EXPECT_FALSE(animator->draw_sword->is_visible());
    EXPECT_FALSE(animator->damage_sword->is_flipped_h());
    EXPECT_TRUE(animator->backdrop->is_visible());
    EXPECT_EQ(opponent.id_card->get_z_index(), DamageAnimator::RAISED_Z);
    // The result is centred on x = 320 with its top at y = 84, the sword over it at (320, 73).
    const double width = animator->damage_label->get_size().x;
    EXPECT_DOUBLE_EQ(animator->damage_holder->get_global_position().x, 320 - width / 2);
    EXPECT_DOUBLE_EQ(animator->damage_holder->get_global_position().y, 84);
    EXPECT_EQ(animator->damage_sword->get_global_position(), Vector2(320, 73));

    // The number flies to the Opponent's ID card while the sword turns.
    const Vector2 target = opponent.id_card->get_global_position();
    bool arrived = false;
    for (int i = 0; i < 120 && animator->damage_holder->is_visible(); ++i) {
        arrived = animator->damage_holder->get_global_position() == target;
        EXPECT_TRUE(events.size() < 3) << "dealt before the number arrived";
        game.step();
    }
    EXPECT_FALSE(arrived) << "the number hid only in the frame it arrived";
    EXPECT_EQ(animator->damage_holder->get_global_position(), target);
    EXPECT_NEAR(animator->damage_sword->get_rotation(), 30 * kDegrees, 1e-6);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{"state:NO_INTERACTION", "state:PLAYING",
                                                "won:Player>Opponent", "dealt:Player", "finished",
                                                "done"}));
    EXPECT_EQ(opponent.hitpoints, opponent_hitpoints - 2);
    EXPECT_FALSE(animator->backdrop->is_visible());
    EXPECT_EQ(opponent.id_card->get_z_index(), 0);
    EXPECT_EQ(player.score_card->get_z_index(), 0);
    EXPECT_FALSE(animator->is_running());
}

// The winner's factors apply: the Player's Moon (x3) turns the round's 2 into 6.
TEST_F(DamageAnimatorTest, TheWinnerDealsTheDamageWithItsOwnFactors) {
    game::Card* moon = table.add_card(player, "140");
    table.place(player, moon, DeckController::PLAY_PILE);
    scores(20, 18);
    const int before = opponent.hitpoints;
    run({&player, &opponent, 2});
    EXPECT_EQ(opponent.hitpoints, before - 6);
}

// Equal scores, and both bust: "TIE!" under the draw sword, no round_just_won, no damage; the
// bonus sums are ignored.
TEST_F(DamageAnimatorTest, TiesShowTheDrawSwordAndDealNothing) {
    struct Case {
        int player_score;
        int opponent_score;
    };
    for (const Case c : {Case{19, 19}, Case{25, 23}}) {
        SCOPED_TRACE(std::to_string(c.player_score) + " v " + std::to_string(c.opponent_score));
        events.clear();
        scores(c.player_score, c.opponent_score);
        const int hp[2] = {player.hitpoints, opponent.hitpoints};
        const int chips = player.chips;
        start({nullptr, nullptr, 0, 5, 5, 5});
        bool tie_shown = false;
        while (!done) {
            game.step();
            if (animator->damage_holder->is_visible()) {
                tie_shown = animator->damage_label->get_text() == "TIE!" &&
                            animator->draw_sword->is_visible() &&
                            !animator->damage_sword->is_visible();
                EXPECT_FALSE(animator->draw_sword->is_flipped_h());
            }
        }
        EXPECT_TRUE(tie_shown);
        EXPECT_EQ(events, (std::vector<std::string>{"state:NO_INTERACTION", "state:PLAYING",
                                                    "finished", "done"}));
        EXPECT_EQ(player.hitpoints, hp[0]);
        EXPECT_EQ(opponent.hitpoints, hp[1]);
        EXPECT_EQ(player.chips, chips);
        ASSERT_TRUE(game.run_until_idle());
    }
}

// The countdown's numbers, one per dropped slot: the step is a 22nd of the score, rounded down,
// so 33 counts by 1 and a bust of 21 over a limit of 20 stays at 21; the 22nd slot ends the count
// at 0.
TEST_F(DamageAnimatorTest, ABustScoreCountsDownSlotBySlot) {
    struct Case {
        int score;
        int limit;
        int step;
        int first;
    };
    for (const Case c :
         {Case{25, 21, 1, 24}, Case{33, 21, 1, 32}, Case{21, 20, 0, 21}, Case{44, 21, 2, 42}}) {
        SCOPED_TRACE(c.score);
        player.score_card->max_score = c.limit;
        player.score_card->show_correct_number_of_suit_icons();
        scores(c.score, 17);
        start({&opponent, &player, 17});
        // The number in the frame each slot reaches the bottom.
        std::vector<int> shown;
        size_t dropped = 0;
        while (!done) {
            game.step();
            size_t now = 0;
            for (const engine::Sprite* slot : player.score_card->suit_sprite_array)
                now += slot->get_position().y == DamageAnimator::COUNTDOWN_DROP_Y ? 1 : 0;
            if (now > dropped)
                shown.push_back(std::stoi(player.score_card->score_label->get_text()));
            if (now > dropped + 1) ADD_FAILURE() << "two slots dropped in one frame";
            dropped = std::max(dropped, now);
        }
        ASSERT_EQ(shown.size(), 22u);
        EXPECT_EQ(shown.front(), c.first);
        for (size_t k = 1; k + 1 < shown.size(); ++k)
            EXPECT_EQ(shown[k - 1] - shown[k], c.step) << "slot " << k;
        EXPECT_EQ(shown.back(), 0);
        EXPECT_GE(shown[20], 0);
        EXPECT_EQ(player.score_card->score_label->get_text(), "0");
        // The slots are back at rest and the limit's slots show again.
        for (int i = 0; i < ScoreCard::SLOT_COUNT; ++i) {
            EXPECT_EQ(player.score_card->suit_sprite_array[i]->get_position(),
                      ScoreCard::slot_position(i));
            EXPECT_EQ(player.score_card->suit_sprite_array[i]->is_visible(), i < c.limit);
        }
        ASSERT_TRUE(game.run_until_idle());
    }
}

// The Player bust at 25 against 17: the slots drop while the number counts down, the blips
// fall in pitch every third slot, and the Opponent's 17 flies to the Player's card under a
// mirrored sword that turns to -30 degrees.
TEST_F(DamageAnimatorTest, ABustLoserSeesItsSlotsDropAndAMirroredSword) {
    scores(25, 17);
    player.score_card->bust_cross->show();
    const int before = player.hitpoints;
    start({&opponent, &player, 17});
    std::vector<double> pitches;
    bool slot_dropped_and_hidden = false;
    while (!done) {
        game.step();
        const double pitch = animator->sound_player->get_pitch_scale();
        if (animator->sound_player->is_playing() && (pitches.empty() || pitches.back() != pitch))
            pitches.push_back(pitch);
        if (animator->is_counting_down(&player)) {
            EXPECT_FALSE(player.score_card->bust_cross->is_visible());
            const engine::Sprite* first = player.score_card->suit_sprite_array[0];
            slot_dropped_and_hidden |=
                !first->is_visible() && first->get_position().y == DamageAnimator::COUNTDOWN_DROP_Y;
        }
        if (animator->damage_holder->is_visible()) {
            EXPECT_TRUE(animator->damage_sword->is_flipped_h());
            EXPECT_EQ(animator->damage_label->get_text(), "17");
        }
    }
    EXPECT_TRUE(slot_dropped_and_hidden);
    // The sword keeps the turn it ended its flight with.
    EXPECT_NEAR(animator->damage_sword->get_rotation(), -30 * kDegrees, 1e-6);
    // Blips at slots 0, 3 ... 21 (the last one not cut short by the count's end), then the smash
    // at 1.0.
    const std::vector<double> expected{1.0, 0.925, 0.85, 0.775, 0.7, 0.625, 0.55, 0.475, 1.0};
    ASSERT_EQ(pitches.size(), expected.size()) << testing::PrintToString(pitches);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(pitches[i], expected[i], 1e-9) << i;
    EXPECT_EQ(player.hitpoints, before - 17);
    EXPECT_EQ(events.front(), "state:NO_INTERACTION");
    EXPECT_EQ(events[2], "won:Opponent>Player");
}

// Both bust: the two countdowns run side by side and end together.
TEST_F(DamageAnimatorTest, BothBustCountDownTogether) {
    scores(26, 30);
    start({});
    bool both = false;
    while (!done) {
        game.step();
        both |= animator->is_counting_down(&player) && animator->is_counting_down(&opponent);
        EXPECT_EQ(animator->is_counting_down(&player), animator->is_counting_down(&opponent));
    }
    EXPECT_TRUE(both);
    EXPECT_EQ(player.score_card->score_label->get_text(), "0");
    EXPECT_EQ(opponent.score_card->score_label->get_text(), "0");
}

// A blackjack win: 10 chips and the healing start from the winner's score card before the cards
// move; the shield stays; the cards wait for the healing and its on-heal effects. A negative
// suit sum pays nothing.
TEST_F(DamageAnimatorTest, BlackjackBonusesComeFirstAndOnlyTheHealingIsAwaited) {
    game::Card* herbs = table.add_card(player, "041");
    table.place(player, herbs, DeckController::PLAY_PILE);
    ScriptedEffect* on_heal = table.give_effect(*herbs, {"on_heal_effect"});
    on_heal->complete_on_heal = false;
    player.hitpoints = 10;
    player.shieldpoints = 4;
    const int chips = player.chips;
    scores(21, 18);
    const Vector2 home = player.score_card->get_global_position();
    start({&player, &opponent, 4, 0, 10, 11});
    EXPECT_EQ(player.chips, chips + 10);
    EXPECT_EQ(player.shieldpoints, 4);
    EXPECT_EQ(player.hitpoints, std::min(21, player.max_hitpoints));
    game.step_for(1.5);
    EXPECT_EQ(player.score_card->get_global_position(), home) << "moved before the heal ended";
    ASSERT_EQ(on_heal->heal_amounts.size(), 1u);
    on_heal->complete_on_heal_effect();
    game.step_for(0.1);
    EXPECT_NE(player.score_card->get_global_position(), home);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(done);

    // Spades 6, hearts -3: the shield grows, nothing is healed.
    const int hitpoints = player.hitpoints;
    on_heal->heal_amounts.clear();
    run({&player, &opponent, 4, 6, 0, -3});
    EXPECT_EQ(player.shieldpoints, 10);
    EXPECT_EQ(player.hitpoints, hitpoints);
    EXPECT_TRUE(on_heal->heal_amounts.empty());
}

// Every time is divided by the animation speed: a bust round takes 0.2 + 0.55 + 0.4 + 0.2 + 0.5
// seconds, a tie 0.2 + 0.4 + 0.2 + 1.0; at speed 2 half of that.
TEST_F(DamageAnimatorTest, TimesAreDividedByTheAnimationSpeed) {
    struct Case {
        double speed;
        bool tie;
        double seconds;
    };
    constexpr double kStep = 0.001;
    for (const Case c : {Case{1, false, 1.85}, Case{2, false, 0.925}, Case{1, true, 1.8},
                         Case{2, true, 0.9}, Case{3, true, 0.6}}) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.tie ? " tie" : " bust"));
        game.services().settings.animation_speed = c.speed;
        if (c.tie) {
            scores(18, 18);
            EXPECT_NEAR(run({}, kStep), c.seconds, 8 * kStep);
        } else {
            scores(24, 18);
            EXPECT_NEAR(run({&opponent, &player, 1}, kStep), c.seconds, 8 * kStep);
        }
    }
}

// Over many rounds each score card comes home to its home position plus an offset of -5 to 5
// drawn from the cosmetic stream (Player x, Player y, Opponent x, Opponent y), never further.
TEST_F(DamageAnimatorTest, TheScoreCardsDriftAtMostFivePixelsFromHome) {
    game.services().settings.animation_speed = 3;
    const Vector2 player_home = animator->home_position(&player);
    const Vector2 opponent_home = animator->home_position(&opponent);
    ASSERT_EQ(player_home, player.score_card->get_global_position());
    scores(18, 18);
    int moved = 0;
    for (int round = 0; round < 60; ++round) {
        engine::RandomNumberGenerator copy = game.services().rng.incidental_rng;
        Vector2 drift[2];
        for (Vector2& d : drift) {
            d.x = static_cast<double>(copy.randi_range(-5, 5));
            d.y = static_cast<double>(copy.randi_range(-5, 5));
        }
        const Vector2 p = drift[0], o = drift[1];
        run({});
        ASSERT_EQ(player.score_card->get_global_position(), player_home + p) << round;
        ASSERT_EQ(opponent.score_card->get_global_position(), opponent_home + o) << round;
        for (Vector2 d : {p, o}) {
            EXPECT_LE(std::abs(d.x), 5);
            EXPECT_LE(std::abs(d.y), 5);
        }
        moved += p != Vector2() ? 1 : 0;
    }
    EXPECT_GT(moved, 30);
}

// A round given while one runs waits for it: the outputs of the two never interleave.
TEST_F(DamageAnimatorTest, ASecondRoundWaitsForTheFirst) {
    scores(20, 18);
    bool first_done = false;
    animator->animate_round_result({&player, &opponent, 1},
                                   {[&first_done] { first_done = true; }, nullptr, "first"});
    game.step_for(0.3);
    start({&player, &opponent, 1});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(first_done);
    EXPECT_TRUE(done);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "state:NO_INTERACTION", "state:PLAYING", "won:Player>Opponent",
                          "dealt:Player", "finished", "state:NO_INTERACTION", "state:PLAYING",
                          "won:Player>Opponent", "dealt:Player", "finished", "done"}));
}

// The round end's signal starts the same animation, its wait known to the tree until the end.
TEST_F(DamageAnimatorTest, TheRoundEndsSignalStartsIt) {
    scores(20, 18);
    animator->_on_AfterRoundPhase_damage_determined(&player, &opponent, 3, 0, 0, 0);
    EXPECT_TRUE(animator->is_running());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_FALSE(animator->is_running());
    EXPECT_EQ(events.back(), "finished");
}

// Placed without being told the sides, the animator takes its siblings, and their score cards'
// homes are where the sides place them even while the deal-in has the cards elsewhere.
TEST_F(DamageAnimatorTest, ItFindsTheSidesAndTheirHomesByItself) {
    const Vector2 home = player.score_card->get_global_position();
    player.score_card->set_global_position(game::SystemParameters::DEALER_POSITION);
    auto* other = table.encounter->make_child<DamageAnimator>();
    EXPECT_EQ(other->player(), &player);
    EXPECT_EQ(other->opponent(), &opponent);
    EXPECT_EQ(other->home_position(&player), home);
}

// --- goldens ---

class DamageAnimatorGolden : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(art_loaded);
        table.name_the_opponent();
        table.fill_draw_pile(player, {"002", "003", "004", "005", "006", "007"});
        table.fill_draw_pile(opponent, {"015", "016", "017", "018", "019"});
        animator = table.encounter->make_child<DamageAnimator>();
        animator->set_sides(&player, &opponent);
    }

    void put(DeckController& side, std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            table.place(side, table.add_card(side, id), DeckController::PLAY_PILE);
        side.score_card->update_score();
    }

    HeadlessGame game;
    bool art_loaded = load_card_art(game);
    EncounterTable table{game};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    DamageAnimator* animator = nullptr;
};

// The Player's 20 beats the Opponent's 18: the cards have smashed and are on their way home;
// the 2 stands under the damage sword over the darkened table.
TEST_F(DamageAnimatorGolden, AWonRoundAfterTheSmash) {
    put(player, {"010", "023"});
    put(opponent, {"036", "008"});
    ASSERT_TRUE(game.run_until_idle());
    animator->animate_round_result({&player, &opponent, 2});
    game.step_for(0.67);
    ASSERT_TRUE(animator->damage_holder->is_visible());
    EXPECT_TRUE(animator->backdrop->is_visible());
    expect_matches_golden(game.snapshot(), "encounter/round_result_won");
}

// Both bust: both counts have run down, the cards have met, and "TIE!" stands under the crossed
// draw swords.
TEST_F(DamageAnimatorGolden, ATieAfterBothCountedDown) {
    put(player, {"010", "023", "009"});
    put(opponent, {"036", "013", "004"});
    ASSERT_TRUE(game.run_until_idle());
    animator->animate_round_result({});
    game.step_for(1.25);
    ASSERT_TRUE(animator->draw_sword->is_visible());
    expect_matches_golden(game.snapshot(), "encounter/round_result_tie");
}

}  // namespace
}  // namespace hitstand_test
