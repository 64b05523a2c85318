/*
 * Checks how the advantage counter answers a new value, a payment it cannot meet and the pointer.
 * Each test works on a real counter in a world of its own, calling it directly or moving the
 * pointer through the world's driver, and then reads the label, animation, sounds and saved flags.
 * The stored value changes at once but the label waits for the spin, so the world must be stepped
 * before the new text can be read.
 */
#include "game/widgets/advantage_counter.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/sound_effect.h"
#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::IDCardWorld;

struct AdvantageCounterTest : ::testing::Test {
    IDCardWorld world;
    // Declared after world, because members are initialised in order and this one needs a finished
    // world.
    game::AdvantageCounter* counter =
        world.root()->make_child<game::AdvantageCounter>(world.widget_services());
};

TEST_F(AdvantageCounterTest, NewValueShowsOnlyWhenTheSpinComesRound) {
    counter->set_advantage(3);
    EXPECT_EQ(counter->advantage, 3);
    EXPECT_EQ(counter->advantage_label->get_text(), "0");
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::GET_CHIP_SOUND);
    bool seen_new_value_before_end = false;
    for (int i = 0; i < 240; ++i) {
        world.step();
        // The new text may appear only in the closing animation or at rest; in any other it came
        // too early.
        if (counter->sprite->get_animation() != "4_end_spin_chip" &&
            counter->sprite->get_animation() != "0_default" &&
            counter->advantage_label->get_text() == "3")
            seen_new_value_before_end = true;
    }
    EXPECT_FALSE(seen_new_value_before_end);
    EXPECT_EQ(counter->advantage_label->get_text(), "3");
    EXPECT_EQ(counter->sprite->get_animation(), "0_default");

    counter->set_advantage(1);
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::SPEND_CHIP_SOUND);
}

TEST_F(AdvantageCounterTest, EqualValueLeavesEverythingUntouched) {
    counter->advantage_label->set_text("written by a relic");
    // The counter starts at 0, so this is no change. The foreign text would be lost if the label
    // were rewritten.
    counter->set_advantage(0);
    EXPECT_EQ(counter->advantage_label->get_text(), "written by a relic");
    EXPECT_EQ(counter->audio->sounds_played, 0);
    EXPECT_FALSE(counter->sprite->is_playing());
}

TEST_F(AdvantageCounterTest, CannotPayMessageUnderTheTokenOnceAtATime) {
    counter->show_not_enough_advantage_error();
    counter->show_not_enough_advantage_error();
    EXPECT_EQ(counter->audio->sounds_played, 1);
    EXPECT_EQ(counter->error_label->get_position(), engine::Vector2(0, 43));
    EXPECT_EQ(counter->error_label->get_text(),
              world.services.translation.tr("ADVANTAGE_ERROR_MESSAGE"));
}

TEST_F(AdvantageCounterTest, FirstHoverClearsTheTutorialFlagAndItsBadge) {
    counter->show();
    auto* badge = counter->make_child<engine::Sprite>("UnreadBadge");
    badge->add_to_group("unread_badge");
    world.driver.move_pointer(counter->get_global_position() + engine::Vector2(5, 5));
    world.step();
    world.step();
    EXPECT_TRUE(world.services.meta.tutorialisation_dict.get("advantage_seen").as_bool(false));
    // Looked up by name, since the badge pointer may dangle once the node is gone.
    EXPECT_EQ(counter->get_node_or_null("UnreadBadge"), nullptr);
    EXPECT_TRUE(counter->highlight_sprite->is_visible());
}

}  // namespace
