/*
 * Runs Input against a live SceneTree and checks the state and signals it derives from raw events.
 * The fixture feeds events through an InputDriver, advances the tree with step(), and then
 * compares the polled state with the names recorded from the two action signals. Connecting pads,
 * leaving the window and changing the pointer's look are direct calls on Input, whose effect is
 * checked without a step. The last two tests build their own trees to check how an Input is found
 * from a tree or node and whose action map decides.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "tests/support/input_driver.h"

namespace engine {
namespace {

// Records the action signals in order. The two vectors are not cleared between steps, so later
// expectations include earlier entries.
class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        input.action_pressed.connect([this](const std::string& a) { pressed.push_back(a); });
        input.action_released.connect([this](const std::string& a) { released.push_back(a); });
    }
    void step() { tree.step(1.0 / 60.0); }

    // The tree is declared first because Input and the driver are constructed from it; members are
    // destroyed in reverse, so both are gone before the tree is.
    SceneTree tree;
    Input input{tree};
    hitstand_test::InputDriver driver{tree};
    std::vector<std::string> pressed, released;
};

TEST_F(InputTest, APressAloneReleasesNothing) {
    driver.press_action("interact");
    step();
    EXPECT_TRUE(input.is_action_pressed("interact"));
    EXPECT_TRUE(released.empty());
    EXPECT_FALSE(input.is_action_just_released("interact"));
    EXPECT_EQ(pressed, std::vector<std::string>{"interact"});
}

TEST_F(InputTest, EchoesAreIgnoredAndTheReleaseFiresOnce) {
    driver.press_key(key::ENTER);
    // Only the first of the three presses may reach the signal. Were echoes counted as presses,
    // the one release below might not balance them.
    driver.press_key(key::ENTER, /*echo=*/true);
    driver.press_key(key::ENTER, /*echo=*/true);
    step();
    EXPECT_EQ(pressed.size(), 1u);
    driver.release_key(key::ENTER);
    driver.release_key(key::ENTER);  // a stray second release
    step();
    EXPECT_EQ(released, std::vector<std::string>{"interact"});
    EXPECT_FALSE(input.is_action_pressed("interact"));
}

TEST_F(InputTest, JustReleasedHoldsForTheStepThatSawTheRelease) {
    // Takes one sample per _process call, so two steps give two entries: true for the step that
    // delivered the release, false for the next.
    struct Probe : Node {
        Input* input = nullptr;
        std::vector<bool> seen;
        void _process(double) override { seen.push_back(input->is_action_just_released("hit")); }
    };
    auto* probe = tree.get_root()->make_child<Probe>();
    probe->input = &input;
    driver.tap_action("hit");
    step();
    step();
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, NodesSeeTheStateAlreadyUpdated) {
    // Counts a release only if Input already reports it while the event is being handed to the
    // node. If nodes received the event before Input updated its state, the count would stay 0.
    struct Listener : Node {
        Input* input = nullptr;
        int released_seen = 0;
        void _input(const InputEvent& e) override {
            if (event_is_action_released(e, "stand") && input->is_action_just_released("stand"))
                ++released_seen;
        }
    };
    auto* l = tree.get_root()->make_child<Listener>();
    l->input = &input;
    driver.tap_action("stand");
    step();
    EXPECT_EQ(l->released_seen, 1);
    EXPECT_EQ(Input::of(l), &input);
}

TEST_F(InputTest, AnActionHeldByTwoInputsIsReleasedByTheLast) {
    // LEFT and 'a' are both bound to move_left. Letting go of LEFT leaves 'a' holding the action,
    // so the signal waits for the second release.
    driver.press_key(key::LEFT);
    driver.press_key('a');
    driver.release_key(key::LEFT);
    step();
    EXPECT_TRUE(released.empty());
    EXPECT_TRUE(input.is_action_pressed("move_left"));
    driver.release_key('a');
    step();
    EXPECT_EQ(released, std::vector<std::string>{"move_left"});
}

TEST_F(InputTest, ReleaseWithoutAPressFiresNothing) {
    // A release counts only for an input that was seen going down.
    driver.release_key(key::ESCAPE);
    step();
    EXPECT_TRUE(released.empty());
}

TEST_F(InputTest, StickPushedAllTheWayPressesAndLettingGoReleases) {
    driver.pad_axis(PadAxis::LeftX, 0.99);
    step();
    EXPECT_FALSE(input.is_action_pressed("move_right"));
    driver.pad_axis(PadAxis::LeftX, 1.0);
    driver.pad_axis(PadAxis::LeftX, 1.0);  // held there
    step();
    // Two reports of 1.0 give one press, since the axis was already holding the action.
    EXPECT_EQ(pressed, std::vector<std::string>{"move_right"});
    driver.pad_axis(PadAxis::LeftX, 0.4);
    // Both 0.4 and 0.0 are short of full deflection, yet together they produce a single release.
    driver.pad_axis(PadAxis::LeftX, 0.0);
    step();
    EXPECT_EQ(released, std::vector<std::string>{"move_right"});
    // Straight across to the other side.
    driver.pad_axis(PadAxis::LeftX, -1.0);
    // The stick never reports a value near the centre here, so the jump from -1.0 to 1.0 must
    // itself release move_left as well as press move_right.
    driver.pad_axis(PadAxis::LeftX, 1.0);
    step();
    EXPECT_EQ(released, (std::vector<std::string>{"move_right", "move_left"}));
    EXPECT_TRUE(input.is_action_pressed("move_right"));
}

TEST_F(InputTest, PadsAreListedAndAPadThatGoesLetsGo) {
    std::vector<std::pair<int, bool>> changes;
    input.pad_connection_changed.connect([&](int d, bool c) { changes.emplace_back(d, c); });
    input.pad_connected(3, "Pad three");
    input.pad_connected(5, "Pad five");
    // A known id updates its entry in place: the list keeps two pads with pad three first, but the
    // change signal still fires again.
    input.pad_connected(3, "Pad three again");
    ASSERT_EQ(input.get_connected_pads().size(), 2u);
    EXPECT_EQ(input.get_connected_pads()[0], (PadInfo{3, "Pad three again"}));

    driver.pad_button(PadButton::A, true, 3);
    step();
    EXPECT_TRUE(input.is_action_pressed("interact"));
    // The button is still down on this pad, and no release event will come for it. Disconnecting
    // therefore releases the action at once, with no step in between.
    input.pad_disconnected(3);
    input.pad_disconnected(42);  // unknown: nothing
    EXPECT_FALSE(input.is_action_pressed("interact"));
    EXPECT_EQ(released, std::vector<std::string>{"interact"});
    EXPECT_EQ(input.get_connected_pads(), (std::vector<PadInfo>{{5, "Pad five"}}));
    EXPECT_EQ(changes,
              (std::vector<std::pair<int, bool>>{{3, true}, {5, true}, {3, true}, {3, false}}));
}

TEST_F(InputTest, PointerFollowsMotionAndButtons) {
    EXPECT_FALSE(input.is_pointer_in_window());
    driver.move_pointer(Vector2(10, 20));
    step();
    EXPECT_EQ(input.get_pointer_position(), Vector2(10, 20));
    EXPECT_TRUE(input.is_pointer_in_window());
    // A button event carries a position too, and it moves the pointer without a separate motion
    // event.
    driver.press_mouse(Vector2(30.5, 40));
    step();
    EXPECT_EQ(input.get_pointer_position(), Vector2(30.5, 40));
    input.pointer_left_window();
    EXPECT_FALSE(input.is_pointer_in_window());
}

TEST_F(InputTest, PointerLookChangesBumpTheRevision) {
    // The checks are relative to this value, so the starting revision does not matter.
    const uint64_t r0 = input.get_pointer_state().revision;
    auto image = std::make_shared<const Image>(4, 4, Color(1, 1, 1, 1));
    input.set_custom_pointer(image, Vector2(1, 1));
    EXPECT_EQ(input.get_pointer_state().image, image);
    EXPECT_EQ(input.get_pointer_state().hotspot, Vector2(1, 1));
    input.set_system_pointer_visible(false);
    input.set_system_pointer_visible(false);  // no change
    EXPECT_FALSE(input.is_system_pointer_visible());
    // Three calls but two changes: setting the image, and hiding the system pointer once. The
    // repeated hide adds nothing.
    EXPECT_EQ(input.get_pointer_state().revision, r0 + 2);
    input.clear_custom_pointer();
    EXPECT_EQ(input.get_pointer_state().image, nullptr);
    EXPECT_EQ(input.get_pointer_state().revision, r0 + 3);

    auto texture = Texture::from_image(Image(2, 3, Color(1, 0, 0, 1)));
    input.set_custom_pointer(texture, Vector2(0, 1));
    ASSERT_NE(input.get_pointer_state().image, nullptr);
    // Compares addresses: the pointer state refers to the texture's own image, not to a copy of
    // its pixels.
    EXPECT_EQ(input.get_pointer_state().image.get(), &texture->image());
}

TEST(InputRegistryTest, OneInputPerTreeFoundByTree) {
    SceneTree a, b;
    EXPECT_EQ(Input::for_tree(&a), nullptr);
    {
        // The inner scope ends this Input's life while tree `a` lives on, so the lookup after it
        // shows that destruction removes the entry.
        Input ia(a);
        EXPECT_EQ(Input::for_tree(&a), &ia);
        EXPECT_EQ(Input::for_tree(&b), nullptr);
        EXPECT_EQ(Input::of(a.get_root()), &ia);
    }
    EXPECT_EQ(Input::for_tree(&a), nullptr);
    // Events without an Input are harmless.
    hitstand_test::InputDriver(a).tap_action("interact");
    a.step(0.1);
}

TEST(LeftButtonReleaseTest, OnlyALeftReleaseBoundToTheActionInTheTreesMap) {
    struct Case {
        const char* what;
        MouseButton button;
        bool pressed;
        bool echo;
        bool expected;
    };
    const Case cases[] = {
        {"left release", MouseButton::Left, false, false, true},
        {"left press", MouseButton::Left, true, false, false},
        {"echoed release", MouseButton::Left, false, true, false},
        {"right release", MouseButton::Right, false, false, false},
    };
    SceneTree tree;
    Input input(tree);
    for (const Case& c : cases) {
        InputEventMouseButton event;
        event.button = c.button;
        event.pressed = c.pressed;
        event.echo = c.echo;
        EXPECT_EQ(is_left_button_release(event, tree.get_root(), "click"), c.expected) << c.what;
    }
    InputEventKey key_event;
    // An event of another type is answered with false, so callers may pass whatever event they
    // receive.
    EXPECT_FALSE(is_left_button_release(key_event, tree.get_root(), "click"));

    // The tree's own map decides, the global one only for a node outside any tree with an Input.
    InputEventMouseButton release;
    InputMap own;
    own.action_erase_bindings("click");
    SceneTree other;
    // This tree's Input uses a map where "click" has no binding, so the same left release that
    // counts elsewhere is refused here.
    Input other_input(other, own);
    EXPECT_FALSE(is_left_button_release(release, other.get_root(), "click"));
    // The node belongs to no tree, so no Input can be found for it and the global map, where
    // "click" is still bound, answers.
    Node loose("Loose");
    EXPECT_TRUE(is_left_button_release(release, &loose, "click"));
    EXPECT_FALSE(is_left_button_release(release, tree.get_root(), "interact"));
}

}  // namespace
}  // namespace engine
