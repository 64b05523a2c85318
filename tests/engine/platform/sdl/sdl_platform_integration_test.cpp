// The SDL back end with SDL's dummy video driver: a virtual game controller, and window events
// turned into our input events.
// Needs the test executable linked with engine_sdl and SDL2, which the build marks with
// HITSTAND_TEST_LINKS_ENGINE_SDL; without it the test reports itself skipped.

#include <gtest/gtest.h>

#ifdef HITSTAND_TEST_LINKS_ENGINE_SDL

#include <SDL.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {
namespace {

// Owns the platform, the tree and the Input built on it, and logs the action signals by name. A
// test changes SDL's state, calls frames() and then compares the lists.
class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No display or sound card needed; pads count even without window focus.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads these variables while it starts, so they have to be set before create(). The
        // last argument 1 replaces a value already in the environment.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        SdlPlatformOptions options;
        options.audio = false;
        options.vsync = false;
        std::string error;
        platform = SdlPlatform::create(options, &error);
        // A failure here skips the test body but still runs TearDown, which therefore has to cope
        // with null pointers and a device_index of -1.
        ASSERT_NE(platform, nullptr) << error;
        input = std::make_unique<Input>(tree);
        input->action_pressed.connect([this](const std::string& a) { pressed.push_back(a); });
        input->action_released.connect([this](const std::string& a) { released.push_back(a); });
    }
    // The pad is closed and detached while the platform still exists, and Input goes before the
    // platform.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device_index >= 0) SDL_JoystickDetachVirtual(device_index);
        input.reset();
        platform.reset();
    }
    // A few polls and steps: SDL reports virtual pad changes on its next event pump.
    void frames(int n = 3) {
        // Polling comes before the step, so that events fetched in a round are handled by the step
        // of the same round.
        for (int i = 0; i < n; ++i) {
            platform->poll_events(tree);
            tree.step(1.0 / 60.0);
        }
    }
    void attach_pad() {
        device_index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_index, 0) << SDL_GetError();
        // The open handle is what the tests use to set buttons and axes, while device_index is
        // kept for detaching.
        joystick = SDL_JoystickOpen(device_index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        frames();
        ASSERT_EQ(input->get_connected_pads().size(), 1u) << "the virtual pad was not reported";
    }

    std::unique_ptr<SdlPlatform> platform;
    SceneTree tree;
    std::unique_ptr<Input> input;
    std::vector<std::string> pressed, released;
    // -1 and null mean that there is no pad for TearDown to release.
    int device_index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlPlatformTest, ButtonAActsAsInteractOnRelease) {
    attach_pad();
    // The pad is known to Input by SDL's instance id, not by the index used to attach it.
    EXPECT_EQ(input->get_connected_pads()[0].device, SDL_JoystickInstanceID(joystick));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    frames();
    // The button was held for three frames, yet the action is pressed once.
    EXPECT_EQ(pressed, std::vector<std::string>{"interact"});
    EXPECT_TRUE(released.empty());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    frames();
    EXPECT_EQ(released, std::vector<std::string>{"interact"});
}

TEST_F(SdlPlatformTest, StickAllTheWayIsAMoveAndDetachingListsThePadGone) {
    attach_pad();
    // 32000 of 32767 is about 0.98 of the full travel, which must not yet count as a move.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32000);
    frames();
    EXPECT_TRUE(pressed.empty()) << "a stick short of the end is no move";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    frames();
    EXPECT_EQ(pressed, std::vector<std::string>{"move_right"});
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames();
    EXPECT_EQ(released, std::vector<std::string>{"move_right"});

    // The pad is released here instead of in TearDown, so both fields go back to their empty
    // values to prevent a second close or detach.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_index), 0) << SDL_GetError();
    device_index = -1;
    frames();
    EXPECT_TRUE(input->get_connected_pads().empty());
}

TEST_F(SdlPlatformTest, KeysAndPointerBecomeCanvasEvents) {
    // Writes key and motion events as text, so that their order and contents can be compared in
    // one go. Other kinds of event are ignored.
    struct Recorder : Node {
        std::vector<std::string> seen;
        void _input(const InputEvent& e) override {
            if (e.kind() == InputEvent::Kind::Key) {
                const auto& k = static_cast<const InputEventKey&>(e);
                seen.push_back("key " + std::to_string(k.keycode) + (k.pressed ? " down" : " up") +
                               (k.echo ? " echo" : ""));
            } else if (e.kind() == InputEvent::Kind::MouseMotion) {
                const auto& m = static_cast<const InputEventMouseMotion&>(e);
                seen.push_back("motion " + std::to_string(m.position.x) + " " +
                               std::to_string(m.position.y));
            }
        }
    };
    auto* rec = tree.get_root()->make_child<Recorder>();
    ASSERT_EQ(platform->get_window_size(), (PixelSize{1280, 720}));
    // The back end's one window, whatever id SDL gave it.
    SDL_Window* window = nullptr;
    // SDL_GetWindowFromID gives null for an unknown id, so the loop runs on until it hits the
    // window or reaches 1000.
    for (Uint32 id = 1; id < 1000 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);

    // The same key goes down twice; the second event carries SDL's repeat flag and must arrive as
    // an echo.
    for (int repeat : {0, 1}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = SDLK_RETURN;
        e.key.repeat = static_cast<Uint8>(repeat);
        SDL_PushEvent(&e);
    }
    SDL_Event up{};
    up.type = SDL_KEYUP;
    // 'H' is 72, but the expected keycode is 104, the code of 'h': letters arrive in lower case.
    up.key.keysym.sym = 'H';
    SDL_PushEvent(&up);
    // The pointer position is halved on its way to the canvas: 641 / 2 = 320.5 and 361 / 2 =
    // 180.5. The odd numbers show that the half is not rounded away.
    SDL_WarpMouseInWindow(window, 641, 361);
    frames(1);
    EXPECT_EQ(rec->seen,
              (std::vector<std::string>{"key " + std::to_string(key::ENTER) + " down",
                                        "key " + std::to_string(key::ENTER) + " down echo",
                                        "key 104 up", "motion 320.500000 180.500000"}));
    EXPECT_EQ(input->get_pointer_position(), Vector2(320.5, 180.5));
}

TEST_F(SdlPlatformTest, WindowCloseRequestIsSignalled) {
    int closes = 0;
    platform->close_requested.connect([&] { ++closes; });
    SDL_Event e{};
    // The quit event must come out of poll_events as one close_requested signal.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    frames(1);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace engine

#else

// A plain TEST, because the fixture of the same name is compiled only in the other branch.
TEST(SdlPlatformTest, NeedsTheSdlBackEndLinked) {
    GTEST_SKIP() << "this test executable is not linked with engine_sdl; "
                    "see HITSTAND_TEST_LINKS_ENGINE_SDL in tests/CMakeLists.txt";
}

#endif
