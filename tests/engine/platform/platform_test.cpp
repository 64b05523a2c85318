/*
 * Checks the headless platform: which URLs it agrees to open, how queued input and close requests
 * come out, and what its window and present calls record. Input goes from a queue_ call through
 * poll_events into the SceneTree, where Input turns it into signals that the test collects. The
 * order is queue, then poll, then step, since the expected release is checked after a step.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/platform/headless_platform.h"

namespace engine {
namespace {

TEST(OpenUrlTest, OnlyWebPagesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    for (const Case c : {
             Case{"https://example.com/store", true},
             Case{"http://example.com", true},
             Case{"HTTPS://Example.com/a?b=c#d", true},
             Case{"https://user@example.com:8080/", true},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"http:example.com", false},
             Case{"http:/example.com", false},
             Case{"https://", false},
             Case{"https:///path", false},
             Case{"https://:80/", false},
             Case{"ftp://example.com", false},
             Case{" https://example.com", false},
             Case{"https://exa mple.com", false},
             Case{"https://example.com/\n--flag", false},
             Case{"https://example.com\\evil", false},
             Case{"", false},
             Case{"example.com", false},
         }) {
        // A new platform and log capture for each row keep the counts at 0 or 1 for that URL
        // alone.
        HeadlessPlatform platform;
        std::vector<std::string> errors;
        LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        EXPECT_EQ(platform.open_url(c.url), c.opened) << c.url;
        EXPECT_EQ(platform.get_opened_urls().size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(errors.size(), c.opened ? 0u : 1u) << c.url;
        // The URL with a newline in it must not be logged raw, or one error would spread over two
        // lines.
        for (const auto& e : errors)
            EXPECT_EQ(e.find('\n'), std::string::npos) << c.url;
    }
}

TEST(HeadlessPlatformTest, ScriptedInputPadsAndCloseReachTheTree) {
    SceneTree tree;
    Input input(tree);
    HeadlessPlatform platform;
    int closes = 0;
    platform.close_requested.connect([&] { ++closes; });
    std::vector<std::string> released;
    input.action_released.connect([&](const std::string& a) { released.push_back(a); });

    platform.queue_pad_connected(7, "Test pad");
    // Press and release are queued together, so a single poll has to deliver both in order.
    for (bool pressed : {true, false}) {
        auto e = std::make_unique<InputEventPadButton>();
        e->device = 7;
        e->button = PadButton::Start;
        e->pressed = pressed;
        platform.queue_event(std::move(e));
    }
    platform.queue_close_request();
    platform.poll_events(tree);
    EXPECT_EQ(input.get_connected_pads(), (std::vector<PadInfo>{{7, "Test pad"}}));
    EXPECT_EQ(closes, 1);
    tree.step(1.0 / 60);
    EXPECT_EQ(released, std::vector<std::string>{"ui_cancel"});
    // The queue was emptied by the first poll, so a second one must not signal the close again.
    platform.poll_events(tree);
    EXPECT_EQ(closes, 1);
}

TEST(HeadlessPlatformTest, WindowCallsAreRecorded) {
    HeadlessPlatform platform;
    EXPECT_EQ(platform.get_window_size(), (PixelSize{1280, 720}));
    EXPECT_EQ(platform.get_window_height(), 720);
    platform.set_window_size({640, 360});
    platform.set_window_position({10, 20});
    EXPECT_EQ(platform.get_window_size(), (PixelSize{640, 360}));
    EXPECT_EQ(platform.get_window_position(), (PixelPoint{10, 20}));
    // Fullscreen reports the screen size in place of the 640x360 set above.
    platform.set_screen_size({2560, 1440});
    platform.set_fullscreen(true);
    EXPECT_TRUE(platform.is_fullscreen());
    EXPECT_EQ(platform.get_window_size(), (PixelSize{2560, 1440}));
    platform.set_screen_scale_factor(2.0);
    EXPECT_DOUBLE_EQ(platform.get_screen_scale_factor(), 2.0);

    Image canvas(640, 360, Color(0, 1, 0, 1));
    platform.present(canvas);
    EXPECT_EQ(platform.get_presented_count(), 1);
    EXPECT_EQ(platform.get_last_presented(), canvas);
}

}  // namespace
}  // namespace engine
