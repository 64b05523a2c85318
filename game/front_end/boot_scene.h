#pragma once

// The boot screen "BootScene", the first screen of the game: it sizes and centres the window,
// sets up the pointer and loads every card picture into the art store (over frames, at most a
// slice of work a frame) while a throbber spins. Once both its timer has run out and the load
// has ended, it shows the game's splash for one more timer period, reading the title's slow
// pictures ahead one a frame meanwhile, then changes to the title.
//
// Children, looked up by these names:
//
//   LoadingThrobber   spins from entry on
//   SplashSprite      the game's own splash, hidden until the load and the timer are done
//   Timer             paces the loading screen, then the splash
//   ErrorLabel        hidden; says what went wrong when the load fails
//
// The load has a time limit and a failure path: a picture the game cannot be played without
// that is missing or damaged (a decoration only draws nothing), or a load that has not ended
// after LOAD_TIME_LIMIT, ends the game with EXIT_ART_LOAD_FAILED, so a broken install never
// hangs on the throbber. The reason goes to stderr and the error label, then to a box of the
// window system (readable when the fonts are missing too); the game closes when the box is
// closed, or after ERROR_SHOW_TIME where no box can be shown.

#include <string>
#include <string_view>

#include "engine/render/sprite.h"
#include "game/events/event_end_of_run.h"

namespace engine {
class AnimatedSprite;
class Label;
class Timer;
}  // namespace engine

namespace game {

class Services;

// The title screen's name with the scene tree (the end-of-run screens change to it too).
inline constexpr std::string_view TITLE_SCREEN_SCENE = TITLE_SCREEN_NAME;

class BootScene final : public engine::Sprite {
  public:
    // The timer's length in a development build, and in any other: the loading screen and the
    // splash each stand this long, short enough that the title is ready within a second.
    static constexpr double DEVELOPMENT_TIMER_LENGTH = 0.25;
    static constexpr double TIMER_LENGTH = 0.35;
    // Far beyond a normal load (well under a second): only a load that is stuck reaches it.
    static constexpr double LOAD_TIME_LIMIT = 30.0;
    static constexpr double ERROR_SHOW_TIME = 4.0;
    // The exit status of a game whose pictures could not be loaded.
    static constexpr int EXIT_ART_LOAD_FAILED = 4;
    static constexpr std::string_view LOAD_FAILED_KEY = "BOOT_LOAD_FAILED";
    static constexpr std::string_view LOAD_TOO_SLOW_KEY = "BOOT_LOAD_TOO_SLOW";
    // What the keys say in English, for an install whose translation tables are missing too.
    static constexpr std::string_view LOAD_FAILED_TEXT =
        "The card pictures could not be loaded, so the game closes.";
    static constexpr std::string_view LOAD_TOO_SLOW_TEXT =
        "The card pictures took too long to load, so the game closes.";

    explicit BootScene(Services& services);

    engine::AnimatedSprite* loading_throbber = nullptr;
    engine::Sprite* splash_sprite = nullptr;
    engine::Timer* timer = nullptr;
    engine::Label* error_label = nullptr;

    bool timer_done = false;
    bool card_art_loaded = false;
    bool showing_splash = false;
    // The load failed or ran out of time; the game is closing.
    bool failed = false;

    void _on_Timer_timeout();
    void _on_CardArt_loading_completed();

    void _ready() override;
    void _advance(double delta) override;

  private:
    void show_splash();
    void change_to_title();
    void fail(std::string_view key, std::string_view english, const std::string& detail);

    Services& services_;
    double load_time_ = 0.0;
    // The next of the title's pictures to read ahead during the splash.
    size_t read_ahead_ = 0;
};

}  // namespace game
