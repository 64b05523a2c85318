// The spinning card: it rises turning, falls back and lands on the card it was given; the
// landing is reported before that face shows and the end after the landing; it draws only
// cosmetic numbers and starts again the same way.

#include "game/events/spinning_card.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/render/color_rect.h"
#include "engine/render/sprite.h"
#include "game/catalogue/seeded_rng.h"
#include "game/services.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"
#include "tests/support/headless_game.h"

namespace {

using engine::Vector2;
using game::SpinningCard;
using hitstand_test::HeadlessGame;

constexpr Vector2 kStart{292, 120};

// What one spin showed, frame by frame.
struct SpinRecord {
    int landings = 0;
    int completions = 0;
    int completion_calls = 0;
    // The front's frame when spin_landing came, and when the end came.
    int front_at_landing = -2;
    int front_at_end = -2;
    bool land_playing_at_end = true;
    double seconds_to_landing = 0;
    double seconds_to_end = 0;
    Vector2 position_at_end;
    double highest_alpha = 0;
    double alpha_at_end = 1;
    // Every front frame seen while the front was visible, in order, without repeats in a row.
    std::vector<int> fronts;
    std::vector<bool> tinted;
    std::set<int> backs;
};

class SpinningCardTest : public ::testing::Test {
  protected:
    SpinningCardTest() {
        spinner = game.tree().get_root()->make_child<SpinningCard>();
        spinner->hide();
    }

    SpinRecord spin(const std::string& reward, bool random, const std::string& front = "001",
                    const std::string& back = "073", bool default_back = false) {
        SpinRecord r;
        double t = 0;
        const engine::Connection landing = spinner->spin_landing.connect(
            [&] {
                ++r.landings;
                r.front_at_landing = spinner->front_frame();
                r.seconds_to_landing = t;
            },
            spinner);
        const engine::Connection done = spinner->spin_animation_completed.connect(
            [&] {
                ++r.completions;
                r.front_at_end = spinner->front_frame();
                r.land_playing_at_end = spinner->animation_player->is_playing();
                r.seconds_to_end = t;
                r.position_at_end = spinner->get_position();
                r.alpha_at_end = spinner->background->get_modulate().a;
            },
            spinner);
        spinner->set_position(kStart);
        const bool started = default_back
                                 ? spinner->start_spin_animation(reward, random, front)
                                 : spinner->start_spin_animation(
                                       reward, random, front, back,
                                       {[&] { ++r.completion_calls; }, spinner, "the test's spin"});
        EXPECT_TRUE(started);
        for (int i = 0; i < 60 * 20 && r.completions == 0; ++i) {
            game.step();
            t += HeadlessGame::kFrame;
            if (spinner->front_sprite->is_visible() &&
                (r.fronts.empty() || r.fronts.back() != spinner->front_frame())) {
                r.fronts.push_back(spinner->front_frame());
                r.tinted.push_back(spinner->front_tinted());
            }
            if (spinner->back_sprite->is_visible()) r.backs.insert(spinner->back_frame());
            r.highest_alpha =
                std::max<double>(r.highest_alpha, spinner->background->get_modulate().a);
        }
        game.run_until_idle();
        landing.disconnect();
        done.disconnect();
        return r;
    }

    HeadlessGame game;
    SpinningCard* spinner = nullptr;
};

TEST_F(SpinningCardTest, TheCoinRisesTurnsFallsAndLandsOnTheSideItWasGiven) {
    struct Case {
        const char* lands_on;
        int landing_frame;
    };
    for (const Case c : {Case{"218", 217}, Case{"219", 218}}) {
        SCOPED_TRACE(c.lands_on);
        const SpinRecord r = spin(c.lands_on, false, "218", "219");
        EXPECT_EQ(r.landings, 1);
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.completion_calls, 1);
        // The landing is told while the front still shows heads; the end once the landing
        // animation is over, with the given side up.
        EXPECT_EQ(r.front_at_landing, 217);
        EXPECT_EQ(r.front_at_end, c.landing_frame);
        EXPECT_FALSE(r.land_playing_at_end);
        // Heads on the front and tails on the back on every turn.
        EXPECT_EQ(std::set<int>(r.fronts.begin(), r.fronts.end()),
                  (std::set<int>{217, c.landing_frame}));
        EXPECT_EQ(r.fronts.back(), c.landing_frame);
        EXPECT_EQ(r.backs, std::set<int>{218});
        // At least the whole rise and the whole fall, landing at a whole turn.
        EXPECT_GE(r.seconds_to_landing, SpinningCard::RISE_TIME + 0.75 - 1e-9);
        EXPECT_LT(r.seconds_to_landing,
                  SpinningCard::RISE_TIME + 0.75 + 2 * SpinningCard::SPIN_LENGTH);
        EXPECT_NEAR(r.seconds_to_end - r.seconds_to_landing, SpinningCard::LAND_LENGTH, 0.05);
        // Ten pixels lower than it started; the screen darkened while it spun and is clear
        // again; the card is left shown for its owner to hide.
        EXPECT_EQ(r.position_at_end, kStart + Vector2(0, 10));
        EXPECT_NEAR(r.highest_alpha, SpinningCard::BACKGROUND_ALPHA, 1e-6);
        EXPECT_NEAR(spinner->background->get_modulate().a, 0, 1e-6);
        EXPECT_TRUE(spinner->is_visible());
        EXPECT_FALSE(spinner->is_spinning());
    }
}

TEST_F(SpinningCardTest, StartedAgainAfterItsEndItSpinsTheSameWay) {
    const SpinRecord first = spin("219", false, "218", "219");
    const SpinRecord second = spin("219", false, "218", "219");
    EXPECT_EQ(second.landings, 1);
    EXPECT_EQ(second.completions, 1);
    EXPECT_EQ(second.fronts, first.fronts);
    EXPECT_NEAR(second.seconds_to_end, first.seconds_to_end, 1e-9);
    EXPECT_EQ(second.position_at_end, first.position_at_end);
}

TEST_F(SpinningCardTest, AStartWhileItSpinsIsRefusedAndItsCompletionCancelled) {
    ASSERT_TRUE(spinner->start_spin_animation("218", false, "218", "219"));
    game.step_for(0.5);
    int fired = 0;
    EXPECT_FALSE(spinner->start_spin_animation("219", false, "218", "219",
                                               {[&] { ++fired; }, spinner, "a second spin"}));
    int ends = 0;
    spinner->spin_animation_completed.connect([&] { ++ends; }, spinner);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(spinner->front_frame(), 217);
}

TEST_F(SpinningCardTest, RandomFacesBeginTintedOnTheActionCardWalkTheCatalogueAndLandOnTheReward) {
    game::SeededRNG& rng = game.services().rng;
    const uint64_t rewards = rng.rewards_rng.get_state(), events = rng.events_rng.get_state(),
                   actions = rng.action_rng.get_state();
    const uint64_t incidental = rng.incidental_rng.get_state();
    const SpinRecord r = spin("042", true);
    ASSERT_GE(r.fronts.size(), 4u);
    // The rise begins on the action card's face, tinted; the fall begins on it again, untinted.
    EXPECT_EQ(r.fronts.front(), SpinningCard::RANDOM_WALK_START_FRAME);
    EXPECT_TRUE(r.tinted.front());
    int restarts = 0;
    for (size_t i = 1; i + 1 < r.fronts.size(); ++i) {
        EXPECT_GE(r.fronts[i], 1);
        EXPECT_LE(r.fronts[i], spinner->card_record_count());
        EXPECT_FALSE(r.tinted[i]) << i;
        if (r.fronts[i] == SpinningCard::RANDOM_WALK_START_FRAME) ++restarts;
    }
    EXPECT_GE(restarts, 1);
    EXPECT_EQ(r.fronts.back(), 41);
    EXPECT_EQ(r.front_at_end, 41);
    // Only the cosmetic stream moved.
    EXPECT_EQ(rng.rewards_rng.get_state(), rewards);
    EXPECT_EQ(rng.events_rng.get_state(), events);
    EXPECT_EQ(rng.action_rng.get_state(), actions);
    EXPECT_NE(rng.incidental_rng.get_state(), incidental);
    EXPECT_GT(spinner->card_record_count(), 300);
}

TEST_F(SpinningCardTest, WithoutABackTheBackShowsTheDefaultBack) {
    const SpinRecord r = spin("001", false, "001", "", true);
    EXPECT_EQ(r.backs, std::set<int>{72});
    EXPECT_EQ(std::set<int>(r.fronts.begin(), r.fronts.end()), std::set<int>{0});
}

TEST_F(SpinningCardTest, TheAnimationSpeedSettingShortensTheWholeSpin) {
    const SpinRecord normal = spin("218", false, "218", "219");
    game.services().settings.animation_speed = 2.0;
    game.services().system.update_time_variables(2.0);
    const SpinRecord fast = spin("218", false, "218", "219");
    EXPECT_LT(fast.seconds_to_end, normal.seconds_to_end * 0.6);
    EXPECT_GE(fast.seconds_to_landing, (SpinningCard::RISE_TIME + 0.75) / 2 - 1e-9);
}

TEST_F(SpinningCardTest, GoldenTheCoinHighAboveTheDarkenedTable) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* table = game.tree().get_root()->make_child<engine::ColorRect>("Table");
    table->set_size({640, 360});
    table->set_color(engine::Color(0.2f, 0.45f, 0.3f, 1));
    game.tree().get_root()->move_child(table, 0);
    spinner->set_position(kStart);
    ASSERT_TRUE(spinner->start_spin_animation("219", false, "218", "219"));
    // Near the top of the rise, the heads side full on.
    game.step_for(SpinningCard::RISE_TIME - 0.2);
    while (spinner->front_sprite->get_scale().x < 0.85 || !spinner->front_sprite->is_visible())
        game.step();
    expect_matches_golden(game.snapshot(), "events/spinning_card_rising");
    // Landed tails up.
    ASSERT_TRUE(game.run_until_idle());
    expect_matches_golden(game.snapshot(), "events/spinning_card_landed_tails");
}

}  // namespace
