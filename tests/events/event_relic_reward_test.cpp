// The chip relic reward: two different chips offered, the harder texts with a difficulty chip,
// the advantage counter's first-time badge, one chip taken by one click, and its flight into the
// run's relic column before the room ends.

#include "game/events/event_relic_reward.h"

#include <gtest/gtest.h>

#include <set>

#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_controller.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "game/widgets/unread_badge.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventRelicReward;
using game::Relic;

class RelicRewardTest : public EventTest {
  protected:
    EventRelicReward* open() {
        // The room's start line has been cleared.
        services().interaction_state()->set_interaction_state(States::PLAYING);
        screen = add_event(std::make_unique<EventRelicReward>());
        return screen;
    }
    int times_taken(const std::string& id) {
        return static_cast<int>(
            services().meta.unique_chip_dict.get(id).as_map().get("times_taken").as_int());
    }

    EventRelicReward* screen = nullptr;
};

TEST_F(RelicRewardTest, OffersTwoDifferentChipsAtDoubleSizeFromTheBartender) {
    std::set<std::string> seen;
    for (uint64_t seed : {0x9E3779B97F4A7C15ull, 0x1234567890ABCDEFull, 0xDEADBEEFCAFEull, 77ull,
                          0x5555AAAA5555AAAAull, 0x0F0F0F0F12345ull}) {
        SCOPED_TRACE(seed);
        services().rng.rewards_rng.set_state(seed);
        open();
        EXPECT_NE(screen->relic_one_id, screen->relic_two_id);
        EXPECT_EQ(screen->relic_choice_one->this_relic_id, screen->relic_one_id);
        EXPECT_EQ(screen->relic_choice_two->this_relic_id, screen->relic_two_id);
        EXPECT_EQ(screen->relic_choice_one->get_scale(), Vector2(2, 2));
        EXPECT_FALSE(screen->relic_choice_one->harder_advantage_active);
        seen.insert(screen->relic_one_id);
        screen->queue_free();
        step();
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(RelicRewardTest, WithADifficultyChipBothChipsShowTheirHarderTexts) {
    run->relic_controller->harder_advantage_active = true;
    open();
    EXPECT_TRUE(screen->relic_choice_one->harder_advantage_active);
    EXPECT_TRUE(screen->relic_choice_two->harder_advantage_active);
}

TEST_F(RelicRewardTest, TheAdvantageCounterShowsWithItsBadgeUntilItHasBeenSeen) {
    open();
    game::AdvantageCounter* counter = run->id_card->advantage_counter;
    EXPECT_TRUE(counter->is_visible());
    EXPECT_TRUE(game::has_unread_badge(*counter));
    screen->queue_free();
    game::remove_unread_badges(*counter);
    step();
    services().meta.clear_tutorialisation("advantage_seen");
    open();
    EXPECT_FALSE(game::has_unread_badge(*counter));
}

TEST_F(RelicRewardTest, OneClickTakesAChipThatFliesIntoTheRelicColumn) {
    run_state().player_relics = {"101"};
    open();
    // Nothing can be taken before both chips have arrived.
    EXPECT_TRUE(screen->offered_choices().empty());
    step(5);
    screen->relic_choice_two->relic_clicked.emit();
    EXPECT_FALSE(screen->choice_made);
    settle(1);
    ASSERT_EQ(screen->offered_choices().size(), 2u);
    EXPECT_TRUE(game.rests_at_decision_point());
    // Behind a line of dialogue nothing is offered.
    services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
    step();
    EXPECT_TRUE(screen->offered_choices().empty());
    services().interaction_state()->set_interaction_state(States::PLAYING);
    step();

    const std::string taken = screen->relic_one_id;
    const std::string other = screen->relic_two_id;
    const int before = times_taken(taken);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, taken));
    EXPECT_TRUE(screen->choice_made);
    EXPECT_FALSE(screen->relic_choice_one->is_hoverable);
    EXPECT_FALSE(screen->relic_choice_two->is_hoverable);
    // A click on the other chip meanwhile does nothing.
    screen->relic_choice_two->relic_clicked.emit();
    game.step_for(0.6);
    EXPECT_EQ(screen->relic_choice_two->get_modulate().a, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(game.run_until_idle());

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run->relics_added, std::vector<std::string>{taken});
    EXPECT_EQ(run_state().player_relics, (std::vector<std::string>{"101", taken}));
    EXPECT_EQ(times_taken(taken), before + 1);
    EXPECT_EQ(times_taken(other), 0);
    // The next place of the column: one relic was held.
    EXPECT_EQ(screen->relic_choice_one->get_position(), Vector2(8, 78));
    EXPECT_EQ(screen->relic_choice_one->get_scale(), Vector2(1, 1));
}

TEST_F(RelicRewardTest, TheBartendersOfferGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("tavern");
    run->id_card->initialise_id_card("PLAYER", 0, 40, 85, 100, false, true);
    services().rng.rewards_rng.set_state(11);
    open();
    settle(1);
    // The pointer rests on the second chip: its tooltip tells what it does.
    game.input().move_pointer(screen->offered_choices()[1].point);
    settle(1);
    expect_matches_golden(game.snapshot(), "events/relic_reward");
}

}  // namespace
}  // namespace event_test
