/*
 * Stands in for a real window by keeping its state in plain fields. Scripted input collects in
 * queues until poll_events delivers it in a fixed order: pad changes, input events, then the close
 * request. Output goes the other way, with present and the window calls storing what they were
 * given for later inspection.
 */
#include "engine/platform/headless_platform.h"

#include <utility>

#include "engine/core/scene_tree.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::queue_event(std::unique_ptr<InputEvent> event) {
    if (event) events_.push_back(std::move(event));
}

void HeadlessPlatform::queue_pad_connected(int device, std::string name) {
    pad_changes_.push_back(PadChange{device, std::move(name), true});
}

void HeadlessPlatform::queue_pad_disconnected(int device) {
    pad_changes_.push_back(PadChange{device, {}, false});
}

void HeadlessPlatform::poll_events(SceneTree& tree) {
    std::vector<PadChange> pads;
    // Emptied before delivery, so a change queued by a handler waits for the next poll and does
    // not alter the vector being walked. Without an Input for the tree, the changes taken here are
    // dropped.
    pads.swap(pad_changes_);
    if (Input* input = Input::for_tree(&tree)) {
        for (auto& p : pads) {
            if (p.connected)
                input->pad_connected(p.device, std::move(p.name));
            else
                input->pad_disconnected(p.device);
        }
    }
    std::vector<std::unique_ptr<InputEvent>> events;
    events.swap(events_);
    for (auto& e : events)
        tree.push_input(std::move(e));
    if (close_pending_) {
        // Cleared before the signal, so a close request made by a handler survives until the next
        // poll.
        close_pending_ = false;
        close_requested.emit();
    }
}

void HeadlessPlatform::present(const Image& canvas) {
    last_presented_ = canvas;
    ++presented_;
}

PixelSize HeadlessPlatform::get_window_size() const {
    // `window_size_` is left alone in fullscreen, so the windowed size returns afterwards.
    return fullscreen_ ? screen_size_ : window_size_;
}

bool HeadlessPlatform::open_accepted_url(const std::string& url) {
    opened_urls_.push_back(url);
    return true;
}

}  // namespace engine
