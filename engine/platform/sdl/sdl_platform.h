#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine {

struct SdlPlatformOptions {
    std::string title = "hitstand";
    PixelSize window_size{1280, 720};
    bool vsync = true;
    // Opens the sound device (44100 Hz stereo float) fed from AudioServer::get().
    bool audio = true;
};

// The windowed back end on SDL2: one window, the canvas presented as one streaming texture
// scaled by whole multiples and letterboxed (fit_canvas), keyboard, mouse and game controllers
// (SDL's controller API; a mapping database "controller_mappings.txt" among the resources is
// added to SDL's own when present), the sound device fed on the main thread, the close request,
// and web pages opened in the system browser.
//
// Pointer positions are mapped to canvas pixels with the same fit that places the picture.
// Pad events carry SDL's joystick instance id as their device. Stick values are scaled so that a
// stick pushed all the way reads exactly -1.0 or 1.0.
class SdlPlatform : public Platform {
  public:
    // nullptr (with the reason in *error) when SDL or the window cannot start. A missing sound
    // device is not an error: the game runs silent.
    static std::unique_ptr<SdlPlatform> create(const SdlPlatformOptions& options,
                                               std::string* error = nullptr);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void poll_events(SceneTree& tree) override;
    void present(const Image& canvas) override;
    void apply_pointer(const PointerState& state) override;
    void pump_audio() override;

    PixelSize get_window_size() const override;
    void set_window_size(PixelSize size) override;
    PixelPoint get_window_position() const override;
    void set_window_position(PixelPoint position) override;
    void set_fullscreen(bool fullscreen) override;
    bool is_fullscreen() const override;
    PixelSize get_screen_size() const override;
    double get_screen_scale_factor() const override;
    double get_refresh_rate() const override;

    bool has_audio_device() const;

    bool show_error_message(const std::string& title, const std::string& message) override;
    // The same before any window exists (the game could not start).
    static bool show_error_message_without_window(const std::string& title,
                                                  const std::string& message);

  protected:
    bool open_accepted_url(const std::string& url) override;

  private:
    struct Impl;
    explicit SdlPlatform(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
