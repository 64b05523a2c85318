/*
 * Sets up the window, starts loading the card art and leads on to the title screen. Two things
 * must happen before the splash appears, in either order: the timer runs out and the art is
 * loaded. Each handler records its own half and checks the other's, so whichever comes last shows
 * the splash; the timer then runs a second time and its end changes the scene. A failure sets
 * `failed`, which the handlers check first, and leads to closing the game.
 */
#include "game/front_end/boot_scene.h"

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/platform/platform.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_art.h"
#include "game/front_end/boot_title_assets.h"
#include "game/front_end/title_screen.h"
#include "game/services.h"
#include "game/shell/cursor.h"

namespace game {

namespace bt = boot_title_assets;

namespace {

constexpr engine::Vector2 kThrobberPosition{320, 200};

}  // namespace

BootScene::BootScene(Services& services) : engine::Sprite("BootScene"), services_(services) {
    set_centered(false);
    set_texture(Services::localized_texture(bt::BOOT_BACKGROUND));

    loading_throbber = make_child<engine::AnimatedSprite>("LoadingThrobber");
    loading_throbber->set_sprite_frames(id_card_assets::load_frames(
        bt::LOADING_THROBBER, bt::THROBBER_ANIMATIONS, bt::THROBBER_SIZE, bt::THROBBER_SIZE));
    loading_throbber->set_animation("default");
    loading_throbber->set_position(kThrobberPosition);

    splash_sprite = make_child<engine::Sprite>("SplashSprite");
    splash_sprite->set_centered(false);
    splash_sprite->set_texture(Services::localized_texture(bt::SPLASH));
    // Lifts the splash above the throbber once it is shown.
    splash_sprite->set_z_index(10);
    splash_sprite->hide();

    error_label = make_child<engine::Label>("ErrorLabel");
    error_label->set_font(services_.fonts.font_pixel_5_9);
    error_label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    error_label->set_position({40, 240});
    error_label->set_size({560, 60});
    error_label->set_align(engine::HAlign::Center);
    error_label->set_autowrap(true);
    error_label->hide();

    timer = make_child<engine::Timer>("Timer");
    timer->set_wait_time(TIMER_LENGTH);
    // One run per start: show_splash starts it again for the splash's own time.
    timer->set_one_shot(true);
    timer->timeout.connect([this] { _on_Timer_timeout(); }, this);
}

void BootScene::_ready() {
    if (engine::Platform* window = services_.window()) {
        // Keeps a setting outside the range usable: 0 becomes 1 and 7 becomes 4.
        const int multiplier = std::clamp(services_.settings.windowed_multiplier, 1, 4);
        const engine::Vector2 size = SystemParameters::BASE_RESOLUTION * multiplier;
        window->set_window_size({static_cast<int>(size.x), static_cast<int>(size.y)});
        const engine::PixelSize screen = window->get_screen_size();
        // Read back rather than assumed, since the window system may grant another size. On a
        // screen 1920 wide, a window of 1280 is placed at 960 - 640 = 320.
        const engine::PixelSize actual = window->get_window_size();
        window->set_window_position(
            {screen.width / 2 - actual.width / 2, screen.height / 2 - actual.height / 2});
    }
    if (Cursor* cursor = services_.cursor()) cursor->init_cursor();

    CardArt* art = services_.card_art();
    if (art == nullptr) {
        fail(LOAD_FAILED_KEY, LOAD_FAILED_TEXT, "no art store");
        return;
    }
    // Both signals are connected before loading starts, so a result reported during the call
    // itself is not lost.
    art->loading_completed.connect([this] { _on_CardArt_loading_completed(); }, this);
    art->loading_failed.connect(
        [this](const std::string& path) { fail(LOAD_FAILED_KEY, LOAD_FAILED_TEXT, path); }, this);
    art->start_time = get_tree()->clock().ticks_msec();
    loading_throbber->play("default");
    // Art loaded earlier needs no new load, so the flag is set directly instead of by the signal.
    if (art->is_loaded())
        card_art_loaded = true;
    else
        art->load_art_into_arrays();

    // The load may already have failed inside the call above; starting the timer would undo the
    // stop made by fail.
    if (failed) return;
    timer->start(engine::is_debug_build() ? DEVELOPMENT_TIMER_LENGTH : TIMER_LENGTH);
}

void BootScene::_advance(double delta) {
    if (failed) return;
    // At most one picture is read per frame while the splash is up, and the index moves on only
    // when the call returns true.
    if (showing_splash && TitleScreen::read_picture_ahead(read_ahead_)) ++read_ahead_;
    if (card_art_loaded) return;
    // Counts only the time spent waiting for art; once it is loaded, the limit no longer applies.
    load_time_ += delta;
    if (load_time_ >= LOAD_TIME_LIMIT) fail(LOAD_TOO_SLOW_KEY, LOAD_TOO_SLOW_TEXT, "");
}

void BootScene::show_splash() {
    showing_splash = true;
    splash_sprite->show();
    timer->start();
}

void BootScene::change_to_title() {
    if (engine::SceneTree* tree = get_tree()) tree->change_scene_to(TITLE_SCREEN_SCENE);
}

// Serves both runs of the timer: the first may show the splash, the second leaves for the title.
// If the art is still missing, only timer_done is kept and the loading handler goes on from there.
void BootScene::_on_Timer_timeout() {
    if (failed) return;
    timer_done = true;
    if (showing_splash)
        change_to_title();
    else if (card_art_loaded)
        show_splash();
}

void BootScene::_on_CardArt_loading_completed() {
    if (failed) return;
    card_art_loaded = true;
    if (showing_splash)
        change_to_title();
    else if (timer_done)
        show_splash();
}

void BootScene::fail(std::string_view key, std::string_view english, const std::string& detail) {
    // The first failure wins; later ones change neither the message nor the exit.
    if (failed) return;
    failed = true;
    // Without the translation tables the key would show: the reason is said in English then.
    std::string said = Services::translate(key);
    if (said == key) said = std::string(english);
    engine::print_error("hitstand: " + said + (detail.empty() ? "" : " (" + detail + ")"));
    const std::string reason = detail.empty() ? said : said + "\n" + detail;
    loading_throbber->stop();
    timer->stop();
    error_label->set_text(reason);
    error_label->show();
    engine::SceneTree* tree = get_tree();
    if (tree == nullptr) return;
    // The closing can run after this scene is gone, so it checks the id instead of relying on the
    // object.
    const engine::ObjectId me = get_instance_id();
    const auto close = [tree, me] {
        if (engine::is_instance_valid(me)) tree->quit(EXIT_ART_LOAD_FAILED);
    };
    // Once the reason is on screen, a box of the window system says it too, readable even when
    // the fonts are what is missing; the game closes when the player has read it.
    tree->call_next_frame(
        [this, tree, reason, close] {
            engine::Platform* window = services_.window();
            // Once the box has been shown the game closes at once; if there is no window or no
            // box, the label stays up for ERROR_SHOW_TIME first.
            if (window != nullptr && window->show_error_message("hitstand", reason)) return close();
            tree->create_timer(ERROR_SHOW_TIME)->timeout.connect(close, this);
        },
        this);
}

}  // namespace game
