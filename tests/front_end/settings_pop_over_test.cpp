/*
 * Tests the settings in two stages: first the functions that turn a row's index into a stored
 * value, a stored value into an index and an index into a text, then the panel that works on them.
 * A step on a row stores its value at once. A new window mode or size is also applied at once, and
 * a banner then asks about it; refusal, silence or the loss of the panel puts the old one back.
 * The window and the settings are prepared before open(), which returns when the panel has slid
 * in.
 */
#include "game/front_end/settings_pop_over.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/timer.h"
#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "game/front_end/menu_arrow.h"
#include "game/front_end/settings_rows.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/standard_button.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/legibility.h"
#include "tools/translation_fold/fold.h"

namespace menu_test {
namespace {

using game::SettingsChanger;
using game::SettingsPopOver;
using game::SettingsRow;

// Longer than the slide-in at animation speed 1.
constexpr double kSlide = 1.2;

// --- the rows' mapping, without a panel ---

class SettingsRowsTest : public MenuTest {};

TEST_F(SettingsRowsTest, EveryIndexStoresItsValueAndTheStoredValueShowsItAgain) {
    // `stored` is a Variant because the rows keep integers, floats, booleans and strings.
    struct Case {
        SettingsRow row;
        int index;
        engine::Variant stored;
        std::string shown;
    };
    // Index and value are different things: music stores 7 at index 7, but the window multiplier
    // stores 4 at index 3 and the animation speed 3.0 at index 5. The texts are those before
    // translation, so words appear as keys and numbers as they are.
    const std::vector<Case> cases = {
        {SettingsRow::MUSIC, 0, int64_t{0}, "0"},
        {SettingsRow::MUSIC, 7, int64_t{7}, "7"},
        {SettingsRow::MUSIC, 10, int64_t{10}, "10"},
        {SettingsRow::SOUND, 3, int64_t{3}, "3"},
        {SettingsRow::FULL_SCREEN, 0, false, "SETTINGS_FULLSCREEN_FALSE_NAME"},
        {SettingsRow::FULL_SCREEN, 1, true, "SETTINGS_FULLSCREEN_TRUE_NAME"},
        {SettingsRow::WINDOW_MULTIPLIER, 0, int64_t{1}, "1"},
        {SettingsRow::WINDOW_MULTIPLIER, 3, int64_t{4}, "4"},
        {SettingsRow::LANGUAGE, 0, "en", "SETTINGS_LANGUAGE_en"},
        {SettingsRow::LANGUAGE, 2, "zh_TW", "SETTINGS_LANGUAGE_zh_TW"},
        {SettingsRow::LANGUAGE, 6, "pt_BR", "SETTINGS_LANGUAGE_PTBR"},
        {SettingsRow::LANGUAGE, 8, "ru", "SETTINGS_LANGUAGE_RU"},
        {SettingsRow::ANIMATION_SPEED, 0, 0.85, "0.85"},
        {SettingsRow::ANIMATION_SPEED, 2, 1.25, "1.25"},
        {SettingsRow::ANIMATION_SPEED, 5, 3.0, "3"},
        {SettingsRow::GLITCHED_INTENSITY, 0, int64_t{0}, "0"},
        {SettingsRow::GLITCHED_INTENSITY, 3, int64_t{3}, "3"},
        {SettingsRow::SHOW_CIGARETTE, 1, true, "SETTINGS_SMOKING_ALLOWED"},
        {SettingsRow::SHOW_CIGARETTE, 0, false, "SETTINGS_SMOKING_NO_SMOKING"},
        {SettingsRow::CARD_HOVER_CLICKS, 0, false, "SETTINGS_CARD_HOVER_CLICKS_OFF"},
        {SettingsRow::CARD_HOVER_CLICKS, 1, true, "SETTINGS_CARD_HOVER_CLICKS_ON"},
        {SettingsRow::UNLOCK_ALL, 1, true, "SETTINGS_UNLOCK_ALL_TRUE"},
    };
    for (const Case& c : cases) {
        const game::SettingsRowInfo& item = game::settings_row_info(c.row);
        SCOPED_TRACE(std::string(item.node_name) + " index " + std::to_string(c.index));
        // A full round trip: index to value, value into the store, and from the store back to the
        // index.
        const engine::Variant value = game::settings_row_value(c.row, c.index);
        EXPECT_EQ(value, c.stored);
        settings().save_new_value(item.setting_key, value);
        EXPECT_EQ(settings().player_settings().get_value("Settings", item.setting_key), c.stored);
        // The last argument is the client's language. It has no effect here, since each language
        // case stores one that the row offers.
        EXPECT_EQ(game::settings_row_index(c.row, settings(), "en"), c.index);
        // at() throws if the row has fewer options than the case expects, where [] would read past
        // the end.
        EXPECT_EQ(game::settings_row_options(c.row).at(static_cast<size_t>(c.index)), c.shown);
    }
}

TEST_F(SettingsRowsTest, ASpeedTheRowDoesNotOfferShowsTheNearestOfTheSix) {
    // The store keeps any speed from 0.75 to 3; of two equally near rows the slower one shows.
    const std::vector<std::pair<double, int>> cases = {{0.75, 0}, {0.9, 0}, {0.95, 1}, {1.1, 1},
                                                       {1.2, 2},  {1.4, 3}, {1.75, 3}, {1.8, 4},
                                                       {2.4, 4},  {2.6, 5}, {3.0, 5}};
    // The rows offer 0.85, 1, 1.25, 1.5, 2 and 3. A speed of 0.9 is 0.05 from the first and 0.1
    // from the second, so it shows index 0; 1.75 is 0.25 from both 1.5 and 2, and the slower one,
    // index 3, wins.
    for (const auto& [speed, index] : cases) {
        SCOPED_TRACE(speed);
        settings().save_new_value("animation_speed", speed);
        EXPECT_EQ(game::settings_row_index(SettingsRow::ANIMATION_SPEED, settings(), "en"), index);
    }
}

TEST_F(SettingsRowsTest, TheDefaultLanguageShowsTheClientsAndAnUnknownOneFallsBackToIt) {
    settings().save_new_value("language", "");
    EXPECT_EQ(game::settings_row_index(SettingsRow::LANGUAGE, settings(), "fr"), 3);
    EXPECT_EQ(game::settings_row_index(SettingsRow::LANGUAGE, settings(), "ja"), 7);
    // A stored language that the row offers beats the client's: "de" is index 4 although the
    // client says "fr".
    settings().save_new_value("language", "de");
    EXPECT_EQ(game::settings_row_index(SettingsRow::LANGUAGE, settings(), "fr"), 4);
    // "xx" is not offered, so the client's "fr" decides. When the client's language is not offered
    // either, index 0, English, is the last resort.
    settings().save_new_value("language", "xx");
    EXPECT_EQ(game::settings_row_index(SettingsRow::LANGUAGE, settings(), "fr"), 3);
    EXPECT_EQ(game::settings_row_index(SettingsRow::LANGUAGE, settings(), "xx"), 0);
}

// --- the panel ---

class SettingsPopOverTest : public MenuTest {
  protected:
    // A window of multiplier 2 on a 2560 x 1440 screen unless a test says otherwise.
    void windowed(int multiplier = 2) {
        // The stored values and the platform window are set together so that they agree when the
        // panel opens. The window is 640 x 360 times the multiplier, so 2 gives 1280 x 720.
        settings().save_new_value("is_fullscreen", false);
        settings().save_new_value("windowed_multiplier", int64_t{multiplier});
        window.set_fullscreen(false);
        window.set_screen_size({2560, 1440});
        window.set_window_size({640 * multiplier, 360 * multiplier});
    }

    // Waits out the slide before it returns, so that clicks aimed at a row find it in its final
    // place.
    SettingsPopOver* open(engine::Node* parent = nullptr) {
        panel = (parent ? parent : root())->make_child<SettingsPopOver>(services());
        panel->dismissed.connect([this] { ++dismissed; }, panel);
        settle(kSlide);
        return panel;
    }

    SettingsChanger* row(SettingsRow r) { return panel->row(r); }
    std::string shown(SettingsRow r) { return row(r)->value_label()->get_text(); }
    // The click goes to the arrow's position whatever its look, so a grey arrow or a locked row
    // has to refuse it itself.
    void right(SettingsRow r) { click_node(*row(r)->right_arrow()); }
    void left(SettingsRow r) { click_node(*row(r)->left_arrow()); }
    engine::Variant stored(std::string_view key) {
        return settings().player_settings().get_value("Settings", key);
    }

    // Owned by the parent node; the pointer is dead once the panel has been freed.
    SettingsPopOver* panel = nullptr;
    int dismissed = 0;
};

TEST_F(SettingsPopOverTest, OpensBelowTheScreenSlidesInAndShowsEveryStoredValue) {
    windowed(3);
    settings().save_new_value("music", int64_t{4});
    settings().save_new_value("animation_speed", 2.0);
    settings().save_new_value("show_cigarette", true);
    // Built here without open(), which would already have waited until the slide was over.
    panel = root()->make_child<SettingsPopOver>(services());
    step();
    EXPECT_GT(panel->get_position().y, 300);
    EXPECT_NE(services().sound_player()->movement_voice()->get_stream(), nullptr);
    settle(kSlide);
    EXPECT_EQ(panel->get_position(), Vector2(0, 0));
    EXPECT_EQ(shown(SettingsRow::MUSIC), "4");
    // The test stores no sound volume, so this is the default.
    EXPECT_EQ(shown(SettingsRow::SOUND), "2");
    // The panel shows the translated word, where the row functions give its key.
    EXPECT_EQ(shown(SettingsRow::FULL_SCREEN), "Off");
    EXPECT_EQ(shown(SettingsRow::WINDOW_MULTIPLIER), "3");
    EXPECT_EQ(shown(SettingsRow::LANGUAGE), "English");
    EXPECT_EQ(shown(SettingsRow::ANIMATION_SPEED), "2");
    EXPECT_EQ(shown(SettingsRow::SHOW_CIGARETTE), "Allowed");
    EXPECT_EQ(shown(SettingsRow::CARD_HOVER_CLICKS), "Off");
    EXPECT_TRUE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST_F(SettingsPopOverTest, ArrowsStepAndStoreButNeverPassTheEndsNorMoveALockedRow) {
    open();
    right(SettingsRow::MUSIC);
    // The default volume is 2, so one step stores 3.
    EXPECT_EQ(stored("music"), engine::Variant(int64_t{3}));
    EXPECT_EQ(shown(SettingsRow::MUSIC), "3");

    // Glitched intensity 1 -> 0, then the grey left arrow does nothing.
    left(SettingsRow::GLITCHED_INTENSITY);
    EXPECT_EQ(row(SettingsRow::GLITCHED_INTENSITY)->left_arrow()->look(), "grey");
    left(SettingsRow::GLITCHED_INTENSITY);
    EXPECT_EQ(stored("glitched_intensity"), engine::Variant(int64_t{0}));

    right(SettingsRow::UNLOCK_ALL);
    EXPECT_EQ(row(SettingsRow::UNLOCK_ALL)->right_arrow()->look(), "grey");
    // Index 1 is the last of this row, and a press at the end neither wraps nor changes the value,
    // unlike the arrows of the customisation menu.
    right(SettingsRow::UNLOCK_ALL);
    EXPECT_TRUE(settings().unlock_all);
    EXPECT_EQ(row(SettingsRow::UNLOCK_ALL)->current_option_index, 1);

    right(SettingsRow::ANIMATION_SPEED);
    EXPECT_DOUBLE_EQ(settings().animation_speed, 1.25);
    // Delays are divided by the speed: 0.8 seconds becomes 0.64 at 1.25.
    EXPECT_DOUBLE_EQ(services().system.DELAY_TIME_MEDIUM, 0.8 / 1.25);

    // Full screen is on by default: the multiplier row is locked.
    ASSERT_FALSE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_EQ(row(SettingsRow::WINDOW_MULTIPLIER)->right_arrow()->look(), "grey");
    right(SettingsRow::WINDOW_MULTIPLIER);
    EXPECT_EQ(stored("windowed_multiplier"), engine::Variant(int64_t{2}));
    // A refused press must not raise the question about the window either.
    EXPECT_FALSE(panel->banner()->is_visible());
}

TEST_F(SettingsPopOverTest, TheArrowsAreReachedAndUsedFromTheKeyboard) {
    open();
    game::NavigationController& nav = *services().navigation();
    EXPECT_TRUE(nav.grid_mode);
    // Walk the grid until an arrow that can step is focused, then interact with it.
    game::MenuArrow* focused = nullptr;
    // Going down and right in turn needs no knowledge of the grid's layout. The limit ends the
    // walk if no usable arrow ever takes the focus.
    for (int i = 0; i < 60 && focused == nullptr; ++i) {
        game.input().tap_action(i % 2 == 0 ? "move_down" : "move_right");
        step(2);
        auto* arrow = dynamic_cast<game::MenuArrow*>(nav.get_focused_node());
        // A grey arrow can hold the focus too, but interacting with it would not step the row.
        if (arrow != nullptr && arrow->look() == "default" && arrow->is_focused) focused = arrow;
    }
    ASSERT_NE(focused, nullptr);
    // The row lies three levels above its arrow. If that nesting changes, the cast gives null and
    // the ASSERT stops the test before the pointer is used.
    auto* changer =
        dynamic_cast<SettingsChanger*>(focused->get_parent()->get_parent()->get_parent());
    ASSERT_NE(changer, nullptr);
    const int before = changer->current_option_index;
    // The walk may end on either arrow, so the expected direction is taken from the one it found.
    const bool right = focused == changer->right_arrow();
    int emitted = 0;
    changer->arrow_pressed.connect([&emitted](int) { ++emitted; }, changer);
    game.input().tap_action("interact");
    step(2);
    // One tap has to count once; an arrow that reported it twice would step two options.
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(changer->current_option_index, before + (right ? 1 : -1)) << changer->get_name();
    press(*panel->back_button());
    EXPECT_FALSE(nav.grid_mode);
}

TEST_F(SettingsPopOverTest, AStoredSpeedBetweenTheRowsShowsTheNearestAndStepsFromIt) {
    settings().save_new_value("animation_speed", 1.7);
    open();
    // 1.7 is 0.2 from 1.5 and 0.3 from 2. The step then goes from the row shown, not from the
    // stored number, and stores 2.0.
    EXPECT_EQ(shown(SettingsRow::ANIMATION_SPEED), "1.5");
    right(SettingsRow::ANIMATION_SPEED);
    EXPECT_EQ(stored("animation_speed"), engine::Variant(2.0));
}

TEST_F(SettingsPopOverTest, AnUnansweredWindowChangeRevertsAfterTheCountdown) {
    windowed(2);
    open();
    right(SettingsRow::WINDOW_MULTIPLIER);
    // Applied and stored at once, centred, and asked about.
    EXPECT_EQ(window.get_window_size(), (engine::PixelSize{1920, 1080}));
    // Centred on the 2560 x 1440 screen: (2560 - 1920) / 2 = 320 and (1440 - 1080) / 2 = 180.
    EXPECT_EQ(window.get_window_position(), (engine::PixelPoint{320, 180}));
    EXPECT_EQ(stored("windowed_multiplier"), engine::Variant(int64_t{3}));
    game::SettingsReversionBanner& banner = *panel->banner();
    EXPECT_TRUE(banner.is_visible());
    EXPECT_FALSE(panel->reset_button()->is_visible());
    EXPECT_FALSE(panel->back_button()->is_visible());
    // All rows are locked while the question stands, so that no second change can be made before
    // the first is settled.
    for (const game::SettingsRowInfo& item : game::SETTINGS_ROWS)
        EXPECT_FALSE(row(item.row)->interactable) << item.node_name;
    EXPECT_FALSE(game.rests_at_decision_point());

    // The buttons wait for the debounce.
    press(*banner.confirm_button());
    // The early press is dropped, not kept for later: the countdown below still ends in a
    // reversion.
    EXPECT_TRUE(banner.is_asking());
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS);
    EXPECT_FALSE(banner.confirm_button()->is_disabled);

    // The extra tenth of a second carries the wait past the end of the countdown.
    settle(game::SettingsReversionBanner::REVERSION_SECONDS + 0.1);
    EXPECT_FALSE(banner.is_visible());
    EXPECT_EQ(window.get_window_size(), (engine::PixelSize{1280, 720}));
    // The position is worked out again for the smaller window: (2560 - 1280) / 2 = 640 and (1440 -
    // 720) / 2 = 360.
    EXPECT_EQ(window.get_window_position(), (engine::PixelPoint{640, 360}));
    EXPECT_EQ(shown(SettingsRow::WINDOW_MULTIPLIER), "2");
    EXPECT_EQ(stored("windowed_multiplier"), engine::Variant(int64_t{2}));
    EXPECT_TRUE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_TRUE(panel->back_button()->is_visible());
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST_F(SettingsPopOverTest, ConfirmingFullScreenOffAndOnUnlocksAndLocksTheMultiplier) {
    // Stored while full screen is on and the row is locked; leaving full screen takes it up, which
    // gives the 1920 x 1080 below.
    settings().save_new_value("windowed_multiplier", int64_t{3});
    window.set_fullscreen(true);
    open();
    left(SettingsRow::FULL_SCREEN);
    EXPECT_FALSE(window.is_fullscreen());
    EXPECT_EQ(window.get_window_size(), (engine::PixelSize{1920, 1080}));
    // A little longer than the debounce, since a press before its end is ignored.
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS + 0.05);
    press(*panel->banner()->confirm_button());
    EXPECT_FALSE(panel->banner()->is_asking());
    EXPECT_TRUE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_EQ(stored("is_fullscreen"), engine::Variant(false));

    right(SettingsRow::FULL_SCREEN);
    EXPECT_TRUE(window.is_fullscreen());
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS + 0.05);
    press(*panel->banner()->confirm_button());
    // The answer releases the rows that the question had locked, except this one, which follows
    // the window mode and stays locked in full screen.
    EXPECT_FALSE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_TRUE(row(SettingsRow::FULL_SCREEN)->interactable);
    EXPECT_EQ(stored("is_fullscreen"), engine::Variant(true));
}

TEST_F(SettingsPopOverTest, RevertWithTheButtonRestoresFullScreenAndLocksTheMultiplier) {
    window.set_fullscreen(true);
    open();
    left(SettingsRow::FULL_SCREEN);
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS + 0.05);
    press(*panel->banner()->revert_button());
    // The button undoes the whole change, as the countdown does: the window, the row's text, the
    // lock on the multiplier and the stored value.
    EXPECT_TRUE(window.is_fullscreen());
    EXPECT_EQ(shown(SettingsRow::FULL_SCREEN), "On");
    EXPECT_FALSE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_EQ(stored("is_fullscreen"), engine::Variant(true));
}

TEST_F(SettingsPopOverTest, APanelFreedWhileItAsksPutsTheOldWindowModeBack) {
    windowed(2);
    auto* holder = root()->make_child<engine::Node>("PauseMenu");
    open(holder);
    right(SettingsRow::WINDOW_MULTIPLIER);
    ASSERT_EQ(window.get_window_size(), (engine::PixelSize{1920, 1080}));
    // The owner closes the panel before the player answered.
    panel->queue_free();
    // queue_free() takes effect with this frame. The countdown goes with the panel, so the
    // reversion has to happen as the panel leaves.
    step();
    EXPECT_EQ(window.get_window_size(), (engine::PixelSize{1280, 720}));
    EXPECT_EQ(stored("windowed_multiplier"), engine::Variant(int64_t{2}));
    // A save that follows must keep the restored 2 and not bring back the unanswered 3.
    settings().save_if_changed();
    EXPECT_EQ(settings().windowed_multiplier, 2);
}

TEST_F(SettingsPopOverTest, ALanguageChangeStoresItAndSlidesThePanelInAgain) {
    open();
    right(SettingsRow::LANGUAGE);
    EXPECT_EQ(stored("language"), engine::Variant("zh_CN"));
    EXPECT_EQ(services().translation.get_locale(), "zh_CN");
    // A single frame is enough to find the panel far down again, at the start of its second slide.
    step();
    EXPECT_GT(panel->get_position().y, 100);
    settle(kSlide);
    EXPECT_EQ(panel->get_position(), Vector2(0, 0));
    EXPECT_EQ(row(SettingsRow::LANGUAGE)->current_option_index, 1);
    services().translation.set_locale("en");
}

// Every language's name stays between the row's arrows, and centred: a long one takes the
// smaller face.
TEST_F(SettingsPopOverTest, EveryLanguagesNameStaysBetweenTheArrows) {
    open();
    const int languages = static_cast<int>(row(SettingsRow::LANGUAGE)->options_labels.size());
    for (int i = 0; i < languages; ++i) {
        SCOPED_TRACE(i);
        // Clicking the arrow would switch the locale and slide the panel in again for each name.
        row(SettingsRow::LANGUAGE)->set_current_option_index(i);
        const engine::Label& value = *row(SettingsRow::LANGUAGE)->value_label();
        EXPECT_LE(value.get_content_size().x, SettingsChanger::VALUE_WIDTH);
        EXPECT_TRUE(hitstand_test::texts_are_legible(*panel));
    }
}

TEST_F(SettingsPopOverTest, ResetStoresEveryDefaultGoesFullScreenAndAsksNothing) {
    windowed(3);
    // The face and the card back have no row in this panel, yet Reset clears them as well.
    settings().save_new_value("face_index", int64_t{4});
    settings().save_new_value("card_back_index", int64_t{9});
    settings().save_new_value("animation_speed", 3.0);
    open();
    right(SettingsRow::MUSIC);
    press(*panel->reset_button());
    EXPECT_TRUE(window.is_fullscreen());
    // The same switch to full screen made in its row would raise the question; Reset goes without
    // it.
    EXPECT_FALSE(panel->banner()->is_visible());
    EXPECT_EQ(shown(SettingsRow::WINDOW_MULTIPLIER), "2");
    EXPECT_FALSE(row(SettingsRow::WINDOW_MULTIPLIER)->interactable);
    EXPECT_EQ(shown(SettingsRow::MUSIC), "2");
    EXPECT_EQ(shown(SettingsRow::ANIMATION_SPEED), "1");
    // The fixture turns hover clicks off, so "On" shows that the default came back.
    EXPECT_EQ(shown(SettingsRow::CARD_HOVER_CLICKS), "On");
    EXPECT_EQ(settings().face_index, 0);
    EXPECT_EQ(settings().card_back_index, 0);
    // At speed 3 the delay was 0.8 / 3; back at speed 1 it is the full 0.8.
    EXPECT_DOUBLE_EQ(services().system.DELAY_TIME_MEDIUM, 0.8);
}

TEST_F(SettingsPopOverTest, WorksWhileTheGameIsPausedAndBackReportsDismissed) {
    windowed(2);
    auto* holder = root()->make_child<engine::Node2D>("PauseMenu");
    // Paused before the panel opens, so the slide-in has to run in the paused tree as well.
    pause_game();
    open(holder);
    EXPECT_EQ(panel->get_position(), Vector2(0, 0));
    right(SettingsRow::SOUND);
    EXPECT_EQ(stored("sound"), engine::Variant(int64_t{3}));
    // The banner's timers run in the paused game too: the countdown reverts.
    right(SettingsRow::WINDOW_MULTIPLIER);
    // The debounce comes before the countdown, so the wait covers both, with 0.2 seconds to spare.
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS +
           game::SettingsReversionBanner::REVERSION_SECONDS + 0.2);
    EXPECT_FALSE(panel->banner()->is_asking());
    EXPECT_EQ(window.get_window_size(), (engine::PixelSize{1280, 720}));
    press(*panel->back_button());
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(game.rests_at_decision_point());
}

TEST_F(SettingsPopOverTest, GoldenOfThePanelAndOfItsQuestion) {
    windowed(2);
    open();
    expect_matches_golden(game.snapshot(), "front_end/settings_panel");
    right(SettingsRow::WINDOW_MULTIPLIER);
    // The picture is taken after the debounce, when the buttons are enabled, and at a fixed moment
    // of the countdown.
    settle(game::SettingsReversionBanner::DEBOUNCE_SECONDS + 0.05);
    expect_matches_golden(game.snapshot(), "front_end/settings_reversion_banner");
}

// The panel in each language the settings offer, chosen in its own row.
class SettingsLanguageGoldenTest : public SettingsPopOverTest,
                                   public ::testing::WithParamInterface<std::string_view> {};

TEST_P(SettingsLanguageGoldenTest, ThePanelInEveryLanguage) {
    const std::string locale(GetParam());
    windowed(2);
    // The setting decides which option the language row shows, the locale the language of the
    // texts. Both are set before open() so that the panel is built with them.
    settings().save_new_value("language", locale);
    services().translation.set_locale(locale);
    open();
    expect_matches_golden(game.snapshot(), "front_end/settings_panel_" + locale);
}

// The locales come from the translation tool's own list, so one added there is tested here and
// needs a golden picture. Each test is named after its locale; gtest allows letters, digits and
// underscores in such names, which fits "zh_TW" but would not fit a hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsLanguageGoldenTest,
                         ::testing::ValuesIn(translation_fold::kLocales),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace menu_test
