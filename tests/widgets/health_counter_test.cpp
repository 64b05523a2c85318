/*
 * Drives a health counter through gains, losses, zero and negative values, and checks its numbers,
 * icons, sounds, colours and floating change labels. The fixture starts from 20 of 30, set without
 * animation, so the first animated change is measured from a known drawn number. Animated changes
 * leave that drawn number behind until time runs, and several tests depend on the gap. Where the
 * drawn number has to be exact, it is set directly.
 */
#include "game/widgets/health_counter.h"

#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "game/shell/sound_effect.h"
#include "game/widgets/card_material.h"
#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::IDCardWorld;

struct HealthCounterTest : ::testing::Test {
    IDCardWorld world;
    // Initialisers run in declaration order, so world has to stay declared above counter.
    game::HealthCounter* counter =
        world.root()->make_child<game::HealthCounter>(world.widget_services());

    void SetUp() override {
        counter->set_max_health(30);
        counter->set_health_without_animations(20);
    }
    // An expired label can still be a child until its deletion is carried out, so queued ones are
    // left out. The result follows child order, which lets a test read index 1 as the newer label.
    std::vector<engine::Label*> change_labels() const {
        std::vector<engine::Label*> out;
        for (engine::Node* n : counter->get_children())
            if (n->is_in_group("change_labels") && !n->is_queued_for_deletion())
                out.push_back(static_cast<engine::Label*>(n));
        return out;
    }
    // The material carries two separate flags, and a label counts as red only with red set and
    // black clear.
    static bool is_red(const engine::Label* label) {
        return label->get_material()->get_bool("red") && !label->get_material()->get_bool("black");
    }
};

TEST_F(HealthCounterTest, HealIsBlackPlusAndLossIsRedMinus) {
    // From the drawn 20 to 25 gives the label +5.
    counter->set_health(25);
    ASSERT_EQ(change_labels().size(), 1u);
    EXPECT_EQ(change_labels()[0]->get_text(), "+5");
    EXPECT_FALSE(is_red(change_labels()[0]));
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::HEAL_SOUND);
    EXPECT_EQ(counter->player_health_icon_animated_sprite->get_animation(), "gain_health");
    // Brings the drawn number to 25 without adding a label, so the next change reads 18 - 25 = -7.
    counter->set_health_without_animations(25);

    counter->set_health(18);
    ASSERT_EQ(change_labels().size(), 2u);
    EXPECT_EQ(change_labels()[1]->get_text(), "-7");
    EXPECT_TRUE(is_red(change_labels()[1]));
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::DAMAGE_SOUND);
    EXPECT_EQ(counter->opponent_health_icon_animated_sprite->get_animation(), "lose_health");

    // No time has run since the loss, so returning to 25 is a difference of 0 and must add neither
    // sound nor label.
    const int sounds = counter->audio->sounds_played;
    counter->set_health(25);  // the drawn value is still 25
    EXPECT_EQ(counter->audio->sounds_played, sounds);
    EXPECT_EQ(change_labels().size(), 2u);
}

TEST_F(HealthCounterTest, ZeroPlaysTheLastHealthAndTurnsBothNumbersRed) {
    EXPECT_FALSE(counter->numbers_red());
    counter->set_health(0);
    EXPECT_EQ(counter->player_health_icon_animated_sprite->get_animation(), "lose_last_health");
    // Reaching zero with set_health starts the icon's animation; the red numbers are checked once
    // 0 is really drawn.
    counter->set_health_without_animations(0);
    EXPECT_TRUE(counter->numbers_red());
    EXPECT_TRUE(counter->max_label->get_material()->get_bool("active"));
    EXPECT_NE(counter->max_label->get_material(), counter->hit_point_label->get_material());
    EXPECT_EQ(counter->hit_point_label->get_text(), "0");
    EXPECT_EQ(counter->max_label->get_text(), "/30");
    // Values below zero are drawn as they are, not clamped to 0, and stay red; 1 turns the red off
    // again.
    counter->set_health_without_animations(-3);
    EXPECT_EQ(counter->hit_point_label->get_text(), "-3");
    EXPECT_TRUE(counter->numbers_red());
    counter->set_health_without_animations(1);
    EXPECT_FALSE(counter->numbers_red());
}

// The maximum is drawn in the card's ink, and in clear red (not a darker ink) once at zero.
TEST_F(HealthCounterTest, TheMaximumReadsRedAtZero) {
    // Draws the counter on white and collects the non-white pixels of a 14 by 12 box at the label.
    // The box uses the label's own position, so the counter must be drawn at the canvas origin.
    const auto max_label_pixels = [this] {
        engine::Canvas canvas(120, 60);
        canvas.clear(engine::Color(1, 1, 1));
        engine::draw_tree(*counter, canvas);
        std::vector<engine::Color> drawn;
        const engine::Vector2 at = counter->max_label->get_position();
        for (int y = int(at.y); y < int(at.y) + 12; ++y)
            for (int x = int(at.x); x < int(at.x) + 14; ++x)
                if (const engine::Color c = canvas.image().get_pixel(x, y);
                    c != engine::Color(1, 1, 1))
                    drawn.push_back(c);
        return drawn;
    };
    const auto ink = max_label_pixels();
    // Without this check the loop below would pass on a label that drew nothing.
    ASSERT_FALSE(ink.empty());
    for (const engine::Color& c : ink)
        EXPECT_LT(c.r, 0.3f);
    counter->set_health_without_animations(0);
    const auto red = max_label_pixels();
    ASSERT_FALSE(red.empty());
    for (const engine::Color& c : red) {
        EXPECT_GT(c.r, 0.5f);
        // Red must be more than twice green, so a pixel with red 0.6 needs green below 0.3.
        EXPECT_GT(c.r, 2 * c.g);
    }
}

TEST_F(HealthCounterTest, QuickChangesStandSideBySideAndFadeAway) {
    const engine::Vector2 base = counter->hp_change_label_pos;
    for (int i = 0; i < 3; ++i) {
        counter->set_health(counter->health - 1);
        world.run_for(0.2);
    }
    const auto labels = change_labels();
    ASSERT_EQ(labels.size(), 3u);
    // Labels alive together are placed 8 pixels apart: base.x, then +8, then +16.
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(labels[i]->get_position().x, base.x + 8 * i) << i;
    // Counted from after the last change, so the older labels have expired too.
    world.run_for(game::CHANGE_LABEL_TIME + 0.1);
    EXPECT_TRUE(change_labels().empty());
}

TEST_F(HealthCounterTest, ChangeLabelBaseFollowsTheDrawnNumber) {
    // Using 2 and 22 makes the drawn width an exact multiple of one glyph.
    const double digit = world.fonts.font_id_card_big_numbers->string_width("2");
    counter->set_health_without_animations(2);
    EXPECT_EQ(counter->hp_change_label_pos,
              game::HealthCounter::HIT_POINT_LABEL_POSITION + engine::Vector2(digit, -6));
    counter->set_health_without_animations(22);
    EXPECT_EQ(counter->hp_change_label_pos,
              game::HealthCounter::HIT_POINT_LABEL_POSITION + engine::Vector2(2 * digit, -6));
}

TEST_F(HealthCounterTest, OwnerChoosesTheIcon) {
    counter->set_is_player(false);
    EXPECT_FALSE(counter->player_health_icon_animated_sprite->is_visible());
    EXPECT_TRUE(counter->opponent_health_icon_animated_sprite->is_visible());
    counter->set_is_player(true);
    EXPECT_TRUE(counter->player_health_icon_animated_sprite->is_visible());
    EXPECT_FALSE(counter->opponent_health_icon_animated_sprite->is_visible());
}

}  // namespace
