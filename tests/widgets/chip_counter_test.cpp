/*
 * Puts a ChipCounter into an IDCardWorld, feeds it chip numbers and steps the world to watch its
 * label, sprite, sounds and error display. The first number, or the first after last_chip_count is
 * reset, shows at once; a later one is approached in steps while frames pass. The fixture's
 * count_to turns such a run into a list of label texts, which is compared with sequences worked
 * out by hand.
 */
#include "game/widgets/chip_counter.h"

#include <gtest/gtest.h>

#include "game/shell/sound_effect.h"
#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::IDCardWorld;

struct ChipCounterTest : ::testing::Test {
    IDCardWorld world;
    game::ChipCounter* counter =
        world.root()->make_child<game::ChipCounter>(world.widget_services());

    // The texts the label shows while a count runs, one per step.
    std::vector<std::string> count_to(int chips) {
        std::vector<std::string> shown{counter->label->get_text()};
        counter->change_chip_number(chips);
        // The text is read before the frame is stepped, because change_chip_number already takes
        // the first step itself; reading after world.step() could miss it.
        for (int frame = 0; frame < 600; ++frame) {
            if (counter->label->get_text() != shown.back())
                shown.push_back(counter->label->get_text());
            world.step();
        }
        // Drops the text from before the change, which served only as the first value to compare
        // with.
        shown.erase(shown.begin());
        return shown;
    }
};

TEST_F(ChipCounterTest, FirstValueShowsAtOnceWithoutSoundOrSpin) {
    counter->change_chip_number(50);
    EXPECT_EQ(counter->label->get_text(), "50");
    EXPECT_EQ(counter->audio->sounds_played, 0);
    EXPECT_EQ(counter->sprite->get_animation(), "0_default");
    EXPECT_FALSE(counter->sprite->is_playing());

    counter->change_chip_number(60);
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::GET_CHIP_SOUND);
    EXPECT_EQ(counter->sprite->get_animation(), "1_no_change");
    counter->change_chip_number(10);
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::SPEND_CHIP_SOUND);
}

// A step is a quarter of the distance, rounded down, and the last step takes what is left: 50 to 0
// moves by 12 through 38, 26, 14 and 2, then to 0. From 0 to 3 the quarter rounds down to nothing,
// and the counter goes straight to 3.
TEST_F(ChipCounterTest, CountsInQuartersPlusTheRemainder) {
    const struct {
        int from, to;
        std::vector<std::string> shown;
    } cases[] = {
        {50, 0, {"38", "26", "14", "2", "0"}},
        {0, 100, {"25", "50", "75", "100"}},
        {0, 10, {"2", "4", "6", "8", "10"}},
        {0, 7, {"1", "2", "3", "4", "5", "6", "7"}},
        {0, 3, {"3"}},
        {9000, 11000, {"9.5k", "10k", "10k", "11k"}},
    };
    for (const auto& c : cases) {
        // Makes c.from count as a first value, so it shows at once and the run starts from a
        // settled label.
        counter->last_chip_count.reset();
        counter->change_chip_number(c.from);
        // The label only changes text when the short form does; collapse repeats as it shows.
        std::vector<std::string> expected;
        // From 9000 the step is 500, so 10000 and 10500 both read 10k and merge into one entry,
        // just as count_to sees no change between them.
        for (const auto& s : c.shown)
            if (expected.empty() || expected.back() != s) expected.push_back(s);
        EXPECT_EQ(count_to(c.to), expected) << c.from << " -> " << c.to;
        EXPECT_EQ(counter->new_chip_count, c.to);
    }
}

TEST_F(ChipCounterTest, RepeatedValueRecomputesTheStepFromTheShownCount) {
    counter->change_chip_number(0);
    counter->change_chip_number(100);
    // No frame has been stepped yet, so this is the step taken inside the call.
    EXPECT_EQ(counter->new_chip_count, 25);
    const int sounds = counter->audio->sounds_played;
    counter->change_chip_number(100);  // 75 left: step 18, taken at once
    EXPECT_EQ(counter->chip_change_size, 18);
    EXPECT_EQ(counter->new_chip_count, 43);
    EXPECT_EQ(counter->audio->sounds_played, sounds);
    world.run_for(2.0);
    EXPECT_EQ(counter->label->get_text(), "100");
}

TEST_F(ChipCounterTest, SpinRunsItsFourStagesAndRestsUpright) {
    counter->change_chip_number(1);
    counter->change_chip_number(2);
    bool label_hidden_while_spinning = false;
    bool tilted = false;
    for (int i = 0; i < 240; ++i) {
        world.step();
        // Later frames of this animation overwrite the flag, so the last one decides, while tilted
        // stays set after a single positive rotation.
        if (counter->sprite->get_animation() == "3_spin_chip")
            label_hidden_while_spinning = !counter->label_pivot->is_visible();
        if (counter->label_pivot->get_rotation() > 0) tilted = true;
    }
    EXPECT_TRUE(label_hidden_while_spinning);
    EXPECT_TRUE(tilted);
    EXPECT_EQ(counter->sprite->get_animation(), "0_default");
    EXPECT_FALSE(counter->sprite->is_playing());
    EXPECT_DOUBLE_EQ(counter->label_pivot->get_rotation(), 0.0);
    EXPECT_TRUE(counter->label_pivot->is_visible());
}

TEST_F(ChipCounterTest, SecondCannotPayRequestWhileShowingIsSilent) {
    counter->show_not_enough_chips_error();
    EXPECT_TRUE(counter->error_display->is_visible());
    EXPECT_EQ(counter->error_label->get_text(),
              world.services.translation.tr("CHIPS_ERROR_MESSAGE"));
    EXPECT_EQ(counter->error_label->get_position(), engine::Vector2(-1, 0));
    EXPECT_EQ(counter->audio->sounds_played, 1);
    EXPECT_EQ(counter->audio->last_sound, game::SoundEffect::NOT_ENOUGH_ADVANTAGE_SOUND);
    world.run_for(0.5);
    const double left = counter->error_timer->get_time_left();
    // A request while the error is up neither plays the sound again nor restarts the timer, so the
    // time left must be unchanged.
    counter->show_not_enough_chips_error();
    EXPECT_EQ(counter->audio->sounds_played, 1);
    EXPECT_DOUBLE_EQ(counter->error_timer->get_time_left(), left);
    // Half a second had already passed, so a full ERROR_TIME surely outlasts the display, and the
    // next request sounds again.
    world.run_for(game::ChipCounter::ERROR_TIME);
    EXPECT_FALSE(counter->error_display->is_visible());
    counter->show_not_enough_chips_error();
    EXPECT_EQ(counter->audio->sounds_played, 2);
}

}  // namespace
