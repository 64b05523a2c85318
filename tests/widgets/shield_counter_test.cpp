/*
 * Drives a shield counter through gains, losses and no change, then reads back its label, sprites,
 * sounds and visibility. Each test gets a fresh counter from the fixture, and the amounts passed
 * in are totals, so an expected change depends on the total set before it. Animations advance with
 * the world's clock, so a test has to run the world on before it can check what an animation
 * leaves behind.
 */
#include "game/widgets/shield_counter.h"

#include <gtest/gtest.h>

#include "game/shell/sound_effect.h"
#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::IDCardWorld;

// The world has to stay declared above the counter: members initialise in declaration order, and
// the counter's initialiser calls into the world.
struct ShieldCounterTest : ::testing::Test {
    IDCardWorld world;
    game::ShieldCounter* counter =
        world.root()->make_child<game::ShieldCounter>(world.widget_services());
};

TEST_F(ShieldCounterTest, GainShowsTheCounterAndDropToZeroHidesItAfterItsAnimation) {
    EXPECT_FALSE(counter->is_visible());
    counter->set_shield(6);
    EXPECT_TRUE(counter->is_visible());
    EXPECT_EQ(counter->shield_label->get_text(), "6");
    EXPECT_EQ(counter->shield_sprite->get_animation(), "gain_shield");
    EXPECT_TRUE(counter->gain_shield_sprite->is_visible());
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::GAIN_SHIELD_SOUND);
    world.run_for(2.0);
    EXPECT_FALSE(counter->gain_shield_sprite->is_visible());
    EXPECT_TRUE(counter->shield_sprite->is_visible());

    // Going from 6 to 2 is a loss that leaves some shield, so the counter is still visible once
    // the animation is over.
    counter->set_shield(2);
    EXPECT_EQ(counter->shield_sprite->get_animation(), "player_lose_shield");
    EXPECT_EQ(counter->shield_label->get_text(), "2");
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::DAMAGE_BLOCKED_SOUND);
    world.run_for(2.0);
    EXPECT_TRUE(counter->is_visible());

    // The side is switched before the drop, because it decides which losing animation plays. At
    // zero the label goes empty at once instead of showing 0.
    counter->set_is_player(false);
    counter->set_shield(0);
    EXPECT_EQ(counter->shield_sprite->get_animation(), "opponent_lose_last_shield");
    EXPECT_EQ(counter->shield_label->get_text(), "");
    EXPECT_TRUE(counter->is_visible());  // until the animation ends
    world.run_for(2.0);
    EXPECT_FALSE(counter->is_visible());

    counter->set_shield(3);
    EXPECT_TRUE(counter->is_visible());
    EXPECT_EQ(counter->shield_label->get_text(), "3");
}

TEST_F(ShieldCounterTest, ChangeLabelsStartRightOfTheShield) {
    counter->set_shield(4);
    counter->set_shield(1);
    std::vector<std::pair<std::string, double>> labels;
    // Membership of the group is what makes the unchecked cast to Label valid. The texts are
    // signed differences: 0 to 4 gives +4, then 4 to 1 gives -3.
    for (engine::Node* n : counter->get_children())
        if (n->is_in_group("change_labels"))
            labels.emplace_back(static_cast<engine::Label*>(n)->get_text(),
                                static_cast<engine::Label*>(n)->get_position().x);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], std::make_pair(std::string("+4"), 33.0));
    EXPECT_EQ(labels[1], std::make_pair(std::string("-3"), 41.0));
}

TEST_F(ShieldCounterTest, UnchangedShieldDoesNothing) {
    // A new counter already stands at 0, so this is no change and must not play a sound.
    counter->set_shield(0);
    EXPECT_FALSE(counter->is_visible());
    EXPECT_EQ(counter->audio->sounds_played, 0);
}

}  // namespace
