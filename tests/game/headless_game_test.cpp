#include "tests/support/headless_game.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/timer.h"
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
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(1.0), "a signal nobody emits");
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
