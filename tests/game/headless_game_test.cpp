/*
 * Checks that a headless game runs on game time until nothing is scheduled, and that it tells rest
 * from a stall. Timers and tickers count as scheduled work, while a pending wait with nothing
 * scheduled is a stall unless it is a decision. A stall is raised as a non-fatal test failure that
 * carries the text of the wait, so the tests catch it and look for that text.
 */
#include "tests/support/headless_game.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/completion.h"
#include "engine/core/timer.h"
#include "engine/core/wait_registry.h"
#include "engine/io/file_system.h"

namespace hitstand_test {
namespace {

TEST(HeadlessGame, RunsUntilIdleOnGameTime) {
    HeadlessGame game;
    auto* timer = game.tree().get_root()->make_child<engine::Timer>();
    bool fired = false;
    timer->timeout.connect([&] { fired = true; }, timer);
    timer->start(1.5);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(fired);
    // Time advances in whole steps, so the clock may stop a little off the timer's end: from about
    // 1.467 to 1.533 passes.
    EXPECT_NEAR(game.tree().clock().seconds(), 1.5, 1.0 / 30.0);
}

// Something that never ends by itself is reported with what waits on it, instead of hanging.
class Forever : public engine::Ticker {
  public:
    bool tick(double) override { return true; }
};

TEST(HeadlessGame, ReportsAStallWithThePendingWaits) {
    HeadlessGame game;
    game.tree().add_ticker(std::make_shared<Forever>());
    engine::Signal<> never;
    auto* waiter = game.tree().get_root()->make_child<engine::Node>("Waiter");
    never.wait([] {}, waiter, "a signal nobody emits");
    // Passes only if the run raises exactly one non-fatal failure containing this text. The
    // argument 1.0 keeps the endless ticker from holding up the test.
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(1.0), "a signal nobody emits");
}

// Nothing is scheduled, but a wait that only the game could end is still pending: a stall, not
// an idle game.
TEST(HeadlessGame, ReportsAStallWhenIdleWithAWaitLeft) {
    HeadlessGame game;
    auto* waiter = game.tree().get_root()->make_child<engine::Node>("Waiter");
    engine::Completion<> never([] {}, waiter, "an effect that never completes");
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "an effect that never completes");
    EXPECT_FALSE(game.rests_at_decision_point());
    // Calling the completion ends its wait, and the same game then runs to idle: a reported stall
    // does not spoil the game for later runs.
    never();
    EXPECT_TRUE(game.run_until_idle());
}

TEST(HeadlessGame, RestingAtADecisionPointIsIdle) {
    HeadlessGame game;
    auto* turn = game.tree().get_root()->make_child<engine::Node>("PlayerTurn");
    EXPECT_FALSE(game.rests_at_decision_point()) << "no decision pending";
    engine::WaitToken decision(turn, "the player's move", engine::WaitKind::Decision);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    auto* timer = turn->make_child<engine::Timer>();
    // The decision token is still held here, so the running timer alone makes the answer false,
    // and it turns true again once the timer has run out.
    timer->start(1.0);
    EXPECT_FALSE(game.rests_at_decision_point()) << "something is still scheduled";
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST(HeadlessGame, EachGameHasItsOwnDataFolder) {
    std::string first;
    {
        HeadlessGame game;
        first = game.data_folder();
        EXPECT_TRUE(engine::file_exists(first + "/player_settings.cfg"));
    }
    EXPECT_FALSE(engine::dir_exists(first));
    HeadlessGame second;
    EXPECT_NE(second.data_folder(), first);
}

}  // namespace
}  // namespace hitstand_test
