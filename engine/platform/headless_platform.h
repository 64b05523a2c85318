#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/platform.h"
#include "engine/render/image.h"

namespace engine {

// No window and no sound device. Input is scripted: queued events, pads and close requests are
// handed to the tree at the next poll_events. Window calls are recorded as if a window obeyed.
class HeadlessPlatform : public Platform {
  public:
    HeadlessPlatform();

    // --- scripting ---
    void queue_event(std::unique_ptr<InputEvent> event);
    void queue_pad_connected(int device, std::string name);
    void queue_pad_disconnected(int device);
    // The next poll_events emits close_requested.
    void queue_close_request() { close_pending_ = true; }
    void set_screen_size(PixelSize size) { screen_size_ = size; }
    void set_screen_scale_factor(double factor) { scale_factor_ = factor; }

    // --- what happened ---
    const Image& get_last_presented() const { return last_presented_; }
    int get_presented_count() const { return presented_; }
    const PointerState& get_applied_pointer() const { return pointer_; }
    const std::vector<std::string>& get_opened_urls() const { return opened_urls_; }
    // The error messages the game asked to show, "title: message" each.
    const std::vector<std::string>& get_error_messages() const { return error_messages_; }

    // --- Platform ---
    void poll_events(SceneTree& tree) override;
    void present(const Image& canvas) override;
    void apply_pointer(const PointerState& state) override { pointer_ = state; }
    PixelSize get_window_size() const override;
    void set_window_size(PixelSize size) override { window_size_ = size; }
    PixelPoint get_window_position() const override { return window_position_; }
    void set_window_position(PixelPoint position) override { window_position_ = position; }
    void set_fullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    bool is_fullscreen() const override { return fullscreen_; }
    PixelSize get_screen_size() const override { return screen_size_; }
    double get_screen_scale_factor() const override { return scale_factor_; }
    // Recorded, not shown: there is no one to close a box.
    bool show_error_message(const std::string& title, const std::string& message) override {
        error_messages_.push_back(title + ": " + message);
        return false;
    }

  protected:
    bool open_accepted_url(const std::string& url) override;

  private:
    struct PadChange {
        int device;
        std::string name;
        bool connected;
    };

    std::vector<std::unique_ptr<InputEvent>> events_;
    std::vector<PadChange> pad_changes_;
    bool close_pending_ = false;
    PixelSize window_size_{1280, 720};
    PixelPoint window_position_{};
    PixelSize screen_size_{1920, 1080};
    double scale_factor_ = 1.0;
    bool fullscreen_ = false;
    Image last_presented_;
    int presented_ = 0;
    PointerState pointer_;
    std::vector<std::string> opened_urls_;
    std::vector<std::string> error_messages_;
};

}  // namespace engine
