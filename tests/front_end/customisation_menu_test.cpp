/*
 * Plays the customisation menu with the pointer and checks that the stored setting, the row's
 * label and the portrait's frame agree. A test saves its settings first and then calls open(),
 * because the helpers read `menu` and a fresh menu shows what is stored. Arrow presses step one
 * layer and wrap at both ends. The randomiser's result is predicted by copying the state of the
 * incidental stream before a roll and replaying the draws on a second generator.
 */
#include "game/front_end/customisation_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/input/hover_area.h"
#include "engine/random/random_number_generator.h"
#include "game/front_end/menu_arrow.h"
#include "game/shell/cursor.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/standard_button.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/support/golden.h"

namespace menu_test {
namespace {

using game::CUSTOMISATION_LAYERS;
using game::CustomisationMenu;

class CustomisationMenuTest : public MenuTest {
  protected:
    // The root owns the menu and the fixture keeps a bare pointer. A second open() overwrites that
    // pointer, so the first menu has to be freed before it; `dismissed` keeps counting across
    // both.
    CustomisationMenu* open() {
        menu = root()->make_child<CustomisationMenu>(services());
        menu->dismissed.connect([this] { ++dismissed; }, menu);
        step();
        return menu;
    }
    int stored(std::string_view key) {
        return static_cast<int>(settings().player_settings().get_value("Settings", key).as_int());
    }
    std::string label(std::string_view type) { return menu->customiser(type)->label()->get_text(); }
    void click_dice() { click_node(*menu->randomiser()); }

    // What the randomiser stores for `type` from a stream in the given state: the same draws in
    // the same order, each wrapped by the layer's count.
    std::map<std::string, int> expected_draws(uint64_t state) {
        // A generator of its own, so that the prediction does not advance the stream the menu is
        // about to draw from.
        engine::RandomNumberGenerator rng;
        rng.set_state(state);
        std::map<std::string, int> out;
        auto draw = [&](std::string_view type) {
            // A draw is 0 to 10 whatever the layer's size, and one beyond the last choice becomes
            // 0 instead of being taken modulo the count. With five choices a 4 stays 4, while 5 to
            // 10 all give 0.
            const int v = static_cast<int>(rng.randi_range(0, 10));
            out[std::string(type)] = v > menu->choice_count(type) - 1 ? 0 : v;
        };
        // The order is part of the result: each draw moves the stream on, so swapping two layers
        // would change what both get.
        draw("background");
        draw("face");
        draw("hair");
        // The toss uses up a draw too. When it gives none, facial hair makes no index draw, and
        // the glasses take the value that facial hair would have had.
        if (rng.randf() > 0.5)
            out["facial_hair"] = 0;
        else
            draw("facial_hair");
        for (std::string_view type : {"glasses", "clothes", "accessory", "hat", "border"})
            draw(type);
        return out;
    }

    CustomisationMenu* menu = nullptr;
    int dismissed = 0;
};

TEST_F(CustomisationMenuTest, ArrowsWrapRoundEveryLayerAndTheCardBacks) {
    open();
    for (const game::CustomisationLayer& layer : CUSTOMISATION_LAYERS) {
        SCOPED_TRACE(std::string(layer.type));
        const int count = menu->choice_count(layer.type);
        // The last press below expects index 1, which a layer with a single choice does not have.
        ASSERT_GT(count, 1);
        game::Customiser& c = *menu->customiser(layer.type);
        // Left of the first choice is the last.
        click_node(*c.left_arrow());
        // The layer starts at 0, so the three presses store count - 1, then 0, then 1.
        EXPECT_EQ(stored(layer.settings_key), count - 1);
        EXPECT_NE(c.label()->get_text().find(std::to_string(count)), std::string::npos);
        // Right of the last is the first.
        click_node(*c.right_arrow());
        EXPECT_EQ(stored(layer.settings_key), 0);
        click_node(*c.right_arrow());
        EXPECT_EQ(stored(layer.settings_key), 1);
    }
    // The loop leaves the layers at index 1. Labels count from one and frames from zero, hence
    // "Face 2" beside frame 1.
    EXPECT_EQ(label("face"), "Face 2");
    EXPECT_EQ(menu->portrait()->layers[1]->get_frame(), 1);

    game::CardBackCustomiser& back = *menu->card_back_customiser();
    click_node(*back.left_arrow());
    // The card backs wrap in the same way: 0, left to 19, right to 0, right to 1.
    EXPECT_EQ(stored("card_back_index"), 19);
    EXPECT_EQ(back.current_back_index, 19);
    click_node(*back.right_arrow());
    click_node(*back.right_arrow());
    EXPECT_EQ(stored("card_back_index"), 1);
    EXPECT_NE(back.get_texture(), nullptr);
}

TEST_F(CustomisationMenuTest, AStoredIndexBeyondTheLayerShowsOneAndTheFirstPressMendsIt) {
    settings().save_new_value("hat_index", int64_t{40});
    open();
    EXPECT_EQ(label("hat"), "Hat 1");
    click_node(*menu->customiser("hat")->right_arrow());
    // 41 is beyond the last choice and wraps to 0. It also shows that opening the menu did not
    // store the "Hat 1" it displayed, for a step right from a stored 0 would have given 1.
    EXPECT_EQ(stored("hat_index"), 0);
    // One step down from 40 is still beyond the last choice: it wraps to the first.
    settings().save_new_value("hat_index", int64_t{40});
    click_node(*menu->customiser("hat")->left_arrow());
    EXPECT_EQ(stored("hat_index"), 0);
}

TEST_F(CustomisationMenuTest, TheRandomiserDrawsOnTheIncidentalStreamAndLeavesTheCardBack) {
    settings().save_new_value("card_back_index", int64_t{7});
    open();
    engine::RandomNumberGenerator& rng = services().rng.incidental_rng;
    rng.set_seed(2024);
    std::map<std::string, int> counts_of_zero;
    std::array<std::map<int, int>, 9> seen;
    constexpr int kRolls = 300;
    for (int roll = 0; roll < kRolls; ++roll) {
        // The state has to be read before the roll, which moves it on.
        const std::map<std::string, int> expected = expected_draws(rng.get_state());
        // Three rolls go through the pointer, at three frames a click; the rest call the handler
        // directly, which keeps 300 rolls quick.
        if (roll < 3)
            click_dice();
        else
            menu->_on_Randomiser_randomiser_clicked();
        for (size_t i = 0; i < CUSTOMISATION_LAYERS.size(); ++i) {
            const game::CustomisationLayer& l = CUSTOMISATION_LAYERS[i];
            const int got = stored(l.settings_key);
            ASSERT_EQ(got, expected.at(std::string(l.type))) << l.type << " roll " << roll;
            ++seen[i][got];
        }
    }
    EXPECT_EQ(stored("card_back_index"), 7);
    // Facial hair is none in more than half of the rolls.
    EXPECT_GT(seen[3][0], kRolls / 2);
    // A layer of fewer than eleven choices gets its draws above the last as the first choice.
    for (size_t i = 0; i < CUSTOMISATION_LAYERS.size(); ++i) {
        const int count = menu->choice_count(CUSTOMISATION_LAYERS[i].type);
        for (const auto& [index, n] : seen[i])
            EXPECT_LT(index, count);
        // Index 0 collects its own draw and those past the end: with eight choices that is 0, 8, 9
        // and 10, against a single draw for each other index. Facial hair is left out because its
        // toss already favours 0.
        if (count < 11 && i != 3)
            for (int other = 1; other < count; ++other)
                EXPECT_GT(seen[i][0], seen[i][other]) << CUSTOMISATION_LAYERS[i].type;
    }
    // The labels and the portrait follow the stored choices.
    EXPECT_EQ(label("face"), "Face " + std::to_string(stored("face_index") + 1));
    EXPECT_EQ(menu->portrait()->layers[2]->get_frame(), stored("hair_index"));
}

TEST_F(CustomisationMenuTest, TheDieShowsWhatItDoesWhileThePointerIsOverIt) {
    open();
    game.input().move_pointer(menu->randomiser()->get_global_position());
    step(2);
    EXPECT_TRUE(services().cursor()->is_tooltip_shown());
    EXPECT_TRUE(menu->randomiser()->dice()->is_playing());
    game.input().move_pointer({20, 20});
    step(2);
    EXPECT_FALSE(services().cursor()->is_tooltip_shown());
    EXPECT_FALSE(menu->randomiser()->dice()->is_playing());
}

TEST_F(CustomisationMenuTest, BackReportsDismissedAndAFreshScreenShowsTheStoredChoices) {
    open();
    EXPECT_TRUE(game.rests_at_decision_point());
    click_node(*menu->customiser("clothes")->right_arrow());
    click_node(*menu->card_back_customiser()->right_arrow());
    press(*menu->back_button());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(game.rests_at_decision_point());
    // Back reports the end but leaves the menu in the tree; freeing it is the owner's part. The
    // step lets the deferred free happen before the next menu is made.
    menu->queue_free();
    step();
    open();
    EXPECT_EQ(label("clothes"), "Clothes 2");
    EXPECT_EQ(menu->card_back_customiser()->current_back_index, 1);
    EXPECT_EQ(menu->portrait()->layers[5]->get_frame(), 1);
}

TEST_F(CustomisationMenuTest, Golden) {
    // Choices other than the first, so that a layer which ignored its stored index would change
    // the picture.
    for (const auto& [key, v] : std::vector<std::pair<std::string, int>>{{"face_index", 2},
                                                                         {"hair_index", 3},
                                                                         {"glasses_index", 1},
                                                                         {"hat_index", 2},
                                                                         {"card_back_index", 4}})
        settings().save_new_value(key, int64_t{v});
    open();
    expect_matches_golden(game.snapshot(), "front_end/customisation");
}

}  // namespace
}  // namespace menu_test
