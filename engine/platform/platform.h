#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {

class Image;
class SceneTree;
struct PointerState;

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const PixelPoint&) const = default;
};

// Whether an address may be handed to the system browser: http:// or https:// (any case) with a
// host, and no spaces or control characters. Everything else (file:, javascript:, "http:x") is
// refused.
bool is_openable_url(std::string_view url);

// What the game's main loop drives: a window (or none), input, the picture and the sound device.
// The game never sees SDL; only the back ends do.
//
// Each frame the app calls poll_events(tree), steps the tree, draws the canvas, then
// apply_pointer, pump_audio and present.
class Platform {
  public:
    virtual ~Platform() = default;

    // Turns the window system's events into input events pushed into the tree, and reports pads
    // that came or went to the tree's Input. A close request emits close_requested.
    virtual void poll_events(SceneTree& tree) = 0;
    // Shows a finished canvas.
    virtual void present(const Image& canvas) = 0;
    // Takes the pointer's look (custom picture, hot spot, system pointer shown or hidden).
    virtual void apply_pointer(const PointerState& state) = 0;
    // Hands the sound mixed since the last frame to the sound device.
    virtual void pump_audio() {}

    // --- window ---
    virtual PixelSize get_window_size() const = 0;
    virtual void set_window_size(PixelSize size) = 0;
    int get_window_height() const { return get_window_size().height; }
    virtual PixelPoint get_window_position() const = 0;
    virtual void set_window_position(PixelPoint position) = 0;
    // Full screen at the desktop's resolution, or back to a window.
    virtual void set_fullscreen(bool fullscreen) = 0;
    virtual bool is_fullscreen() const = 0;
    // The size of the screen the window is on.
    virtual PixelSize get_screen_size() const = 0;
    // 2 on a high-density display, else 1.
    virtual double get_screen_scale_factor() const = 0;
    // The display's refresh rate in frames per second.
    virtual double get_refresh_rate() const { return 60.0; }

    // Opens a web page in the system browser. Only addresses that is_openable_url accepts are
    // opened; any other is refused with a logged message. Returns whether it was handed over.
    bool open_url(const std::string& url);

    // Tells the player of a fault that ends the game in a box of the window system, readable
    // even when the game's own fonts are missing; returns once the player has closed it.
    // False when no box could be shown (a back end without windows shows none).
    virtual bool show_error_message(const std::string& title, const std::string& message) {
        (void)title;
        (void)message;
        return false;
    }

    // The window system asks the program to close.
    Signal<> close_requested;

  protected:
    // Hands an accepted address to the system.
    virtual bool open_accepted_url(const std::string& url) = 0;
};

}  // namespace engine
