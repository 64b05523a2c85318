/*
 * Checks when HoverArea objects send enter, exit and button signals as the pointer or the tree
 * changes. The fixture joins a SceneTree, an Input and a driver; its tests move the pointer, run a
 * frame and compare the log of signals in order. Entries come with a frame's pass, exits before
 * entries and button events after them. Disabling a hovered area, or the pointer leaving the
 * window, ends the hover within the call, but a paused area keeps its hover until it can process
 * again.
 */
#include "engine/input/hover_area.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "tests/support/input_driver.h"

namespace engine {
namespace {

class HoverAreaTest : public ::testing::Test {
  protected:
    // An area with one rectangle, logging its signals as "<name> entered" and so on.
    HoverArea* add_area(const std::string& name, Rect2 rect, Node* parent = nullptr) {
        auto* a = (parent ? parent : tree.get_root())->make_child<HoverArea>(name);
        a->add_rect(rect);
        watch(a);
        return a;
    }
    void watch(HoverArea* a) {
        const std::string name = a->get_name();
        a->mouse_entered.connect([this, name] { log.push_back(name + " entered"); });
        a->mouse_exited.connect([this, name] { log.push_back(name + " exited"); });
        a->input_event.connect([this, name](const InputEvent& e, int shape) {
            // Other kinds are left out so that plain moves add nothing but entries and exits to
            // the log.
            if (e.kind() == InputEvent::Kind::MouseButton)
                log.push_back(name + " button " + std::to_string(shape));
        });
    }
    void move(double x, double y) {
        driver.move_pointer(Vector2(x, y));
        step();
    }
    void step() { tree.step(1.0 / 60.0); }

    SceneTree tree;
    Input input{tree};
    hitstand_test::InputDriver driver{tree};
    std::vector<std::string> log;
};

TEST_F(HoverAreaTest, CrossingARectangleEntersThenExits) {
    auto* a = add_area("A", Rect2(100, 100, 50, 20));
    // Left edge and top edge belong to the rectangle; right and bottom do not.
    struct Case {
        double x, y;
        bool hovered;
    };
    // The rectangle spans x from 100 up to 150 and y from 100 up to 120. The seven moves go out,
    // in, in, out, out, in, out; the second point inside adds no entry, which leaves two entries
    // and two exits.
    for (const Case c : {Case{99.9, 110, false}, Case{100, 110, true}, Case{149.9, 110, true},
                         Case{150, 110, false}, Case{120, 99.5, false}, Case{120, 100, true},
                         Case{120, 120, false}}) {
        move(c.x, c.y);
        EXPECT_EQ(a->is_hovered(), c.hovered) << c.x << "," << c.y;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited", "A entered", "A exited"}));
}

TEST_F(HoverAreaTest, PlacedByItsParentsTransform) {
    auto* parent = tree.get_root()->make_child<Node2D>("Card");
    parent->set_position(Vector2(200, 50));
    parent->set_scale(Vector2(2, 2));
    auto* a = add_area("A", Rect2(0, 0, 10, 10), parent);
    a->set_position(Vector2(5, 0));  // local rect now covers (210..230, 50..70) on the canvas
    // The parent's scale applies to the offset and the size: 200 + 2 * 5 = 210 is the left edge
    // and 2 * 10 = 20 the width, so 209 is just outside and 229 just inside.
    move(209, 60);
    EXPECT_FALSE(a->is_hovered());
    move(229, 69);
    EXPECT_TRUE(a->is_hovered());
    parent->set_position(Vector2(0, 0));  // moves away under the still pointer
    step();
    EXPECT_FALSE(a->is_hovered());
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited"}));
}

TEST_F(HoverAreaTest, PolygonShape) {
    auto* a = tree.get_root()->make_child<HoverArea>("Tri");
    a->add_polygon({Vector2(0, 0), Vector2(100, 0), Vector2(0, 100)});
    move(10, 10);
    EXPECT_TRUE(a->is_hovered());
    // Within the triangle's bounding box but past its slanted side, where x + y = 100; here the
    // sum is 120.
    move(60, 60);
    EXPECT_FALSE(a->is_hovered());
}

TEST_F(HoverAreaTest, OverlappingAreasAreAllHoveredAndExitsComeFirst) {
    add_area("A", Rect2(0, 0, 100, 100));
    add_area("B", Rect2(50, 0, 100, 100));
    add_area("C", Rect2(200, 0, 10, 10));
    move(75, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "B entered"}));
    log.clear();
    // From the overlap straight onto C: both exits before C's entry.
    move(205, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"A exited", "B exited", "C entered"}));
}

TEST_F(HoverAreaTest, ButtonEventsGoToHoveredAreasAfterTheirEntry) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    a->add_rect(Rect2(10, 0, 10, 10));
    add_area("B", Rect2(100, 100, 10, 10));
    // x = 15 falls in the second rectangle, shape 1. No motion came earlier, so the press itself
    // has to bring the entry, which must be logged before either button event.
    driver.press_mouse(Vector2(15, 5));
    driver.release_mouse(Vector2(15, 5));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A button 1", "A button 1"}));
}

TEST_F(HoverAreaTest, DisablingWhileHoveredExitsAtOnceAndEnablingEntersAgain) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    move(5, 5);
    a->set_enabled(false);
    // Read without a step: the exit is sent from within set_enabled().
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited"}));
    driver.press_mouse(Vector2(5, 5));
    step();
    EXPECT_EQ(log.size(), 2u);  // a disabled area gets no input
    a->set_enabled(true);
    // Unlike the exit, the entry waits for the next frame's pass.
    step();
    EXPECT_EQ(log.back(), "A entered");
}

TEST_F(HoverAreaTest, DisablingTheHoveredShapeLeavesAnotherShapeHovered) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    const int wide = a->add_rect(Rect2(0, 0, 100, 10));
    move(5, 5);
    // The pointer is over both shapes, so losing shape 0 sends nothing; the exit comes when the
    // wide one goes too.
    a->set_shape_disabled(0, true);
    EXPECT_TRUE(a->is_hovered());
    a->set_shape_disabled(wide, true);
    EXPECT_FALSE(a->is_hovered());
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited"}));
}

TEST_F(HoverAreaTest, AnAreaFreedByAnExitHandlerIsNotSignalledAgain) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    auto* b = add_area("B", Rect2(0, 0, 10, 10));
    move(5, 5);
    const ObjectId b_id = b->get_instance_id();
    // remove_child() hands back ownership and reset() frees B on the spot, while the pass that
    // ends both hovers is still running.
    a->mouse_exited.connect([this, b] { tree.get_root()->remove_child(b).reset(); });
    move(50, 50);
    EXPECT_FALSE(is_instance_valid(b_id));
    // B's hover ends as it leaves the tree, before it is freed; nothing reaches it after.
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "B entered", "A exited", "B exited"}));
}

// A hovered area handed to another parent under a still pointer (a card moving to the other
// side) leaves the tree and comes back: its hover ends and begins again, never two entries
// without an exit between them.
TEST_F(HoverAreaTest, AnAreaMovedToAnotherParentWhileHoveredExitsAndEntersAgain) {
    Node* first = tree.get_root()->make_child<Node>("First");
    Node* second = tree.get_root()->make_child<Node>("Second");
    auto* a = add_area("A", Rect2(0, 0, 10, 10), first);
    move(5, 5);
    // One entry from the move, then an exit and an entry for each of the two reparentings: five
    // lines.
    for (Node* to : {second, first}) {
        a->reparent(to);
        step();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited", "A entered", "A exited",
                                             "A entered"}));
    EXPECT_TRUE(a->is_hovered());
}

TEST_F(HoverAreaTest, LeavingTheWindowExitsAndNoPointerHoversNothing) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    step();  // before any pointer event nothing is hovered, even at (0, 0)
    EXPECT_FALSE(a->is_hovered());
    move(1, 1);
    input.pointer_left_window();
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited"}));
}

TEST_F(HoverAreaTest, PausedAreasKeepTheirHover) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    move(5, 5);
    tree.set_paused(true);
    // While paused, the frame inside move() does not update the area, so it stays hovered with the
    // pointer elsewhere.
    move(50, 50);
    EXPECT_TRUE(a->is_hovered());
    tree.set_paused(false);
    step();
    EXPECT_FALSE(a->is_hovered());
}

TEST_F(HoverAreaTest, APausedAreaLeftByThePointerOutsideTheWindowExitsOnceItProcesses) {
    auto* a = add_area("A", Rect2(0, 0, 10, 10));
    move(5, 5);
    tree.set_paused(true);
    input.pointer_left_window();
    // The pointer is gone, but the exit is held back while the area cannot process; the first
    // frame after the pause sends it, once.
    step();
    EXPECT_TRUE(a->is_hovered());
    tree.set_paused(false);
    step();
    EXPECT_FALSE(a->is_hovered());
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "A exited"}));
}

TEST_F(HoverAreaTest, WhatComesUnderAStillPointerIsEnteredInThatFramesPass) {
    // The pointer rests at (5, 5); each case brings an area there without moving the pointer.
    struct Case {
        const char* what;
        std::function<void(SceneTree&, HoverArea*&)> arrive;
    };
    // In the last four cases a frame runs before the final change, so a pass has already gone by
    // without an entry and the change itself must make the next one look again.
    const Case cases[] = {
        {"enters the tree",
         [](SceneTree& t, HoverArea*& a) {
             a = t.get_root()->make_child<HoverArea>("A");
             a->add_rect(Rect2(0, 0, 10, 10));
         }},
        {"gets a shape",
         [](SceneTree& t, HoverArea*& a) {
             a = t.get_root()->make_child<HoverArea>("A");
             t.step(1.0 / 60.0);
             a->add_polygon({Vector2(0, 0), Vector2(20, 0), Vector2(0, 20)});
         }},
        {"is enabled",
         [](SceneTree& t, HoverArea*& a) {
             a = t.get_root()->make_child<HoverArea>("A");
             a->add_rect(Rect2(0, 0, 10, 10));
             a->set_enabled(false);
             t.step(1.0 / 60.0);
             a->set_enabled(true);
         }},
        {"is carried by a grandparent",
         [](SceneTree& t, HoverArea*& a) {
             auto* holder = t.get_root()->make_child<Node2D>("Holder");
             holder->set_position(Vector2(100, 0));
             // The plain Node in between checks that a move of the holder reaches an area that is
             // not its direct child.
             a = holder->make_child<Node>("Plain")->make_child<HoverArea>("A");
             a->add_rect(Rect2(0, 0, 10, 10));
             t.step(1.0 / 60.0);
             holder->set_position(Vector2(0, 0));
         }},
        {"can process again",
         [](SceneTree& t, HoverArea*& a) {
             a = t.get_root()->make_child<HoverArea>("A");
             a->add_rect(Rect2(0, 0, 10, 10));
             t.set_paused(true);
             t.step(1.0 / 60.0);
             t.set_paused(false);
         }},
    };
    for (const Case& c : cases) {
        SceneTree t;
        Input in{t};
        hitstand_test::InputDriver d{t};
        // Set before the area arrives, so no later motion can be what causes the entry.
        d.move_pointer(Vector2(5, 5));
        t.step(1.0 / 60.0);
        HoverArea* a = nullptr;
        c.arrive(t, a);
        int entered = 0;
        a->mouse_entered.connect([&entered] { ++entered; });
        EXPECT_FALSE(a->is_hovered()) << c.what;
        t.step(1.0 / 60.0);
        EXPECT_TRUE(a->is_hovered()) << c.what;
        EXPECT_EQ(entered, 1) << c.what;
    }
}

TEST_F(HoverAreaTest, SignalsFollowTreeOrderWhateverOrderTheAreasCameIn) {
    auto* b = add_area("B", Rect2(0, 0, 100, 100));
    auto* holder = tree.get_root()->make_child<Node2D>("Holder");
    auto* a = add_area("A", Rect2(0, 0, 100, 100), holder);
    tree.get_root()->move_child(holder, 0);             // A now comes before B
    auto* c = add_area("C", Rect2(0, 0, 100, 100), b);  // a child comes after its parent
    (void)a;
    (void)c;
    // The areas were made in the order B, A, C, but the tree order is Holder, A, B, C. A single
    // frame carries the entries and the press, and the three entries come first.
    driver.press_mouse(Vector2(5, 5));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"A entered", "B entered", "C entered", "A button 0",
                                             "B button 0", "C button 0"}));
    log.clear();
    move(500, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"A exited", "B exited", "C exited"}));
}

// Does without the fixture, whose Input is built before a test can add areas; here Input comes
// second and must pick up an area already in the tree.
TEST(HoverAreaInput, AnInputMadeAfterItsAreasFindsThem) {
    SceneTree tree;
    auto* a = tree.get_root()->make_child<Node2D>("Card")->make_child<HoverArea>("A");
    a->add_rect(Rect2(0, 0, 10, 10));
    Input input{tree};
    hitstand_test::InputDriver driver{tree};
    driver.move_pointer(Vector2(5, 5));
    tree.step(1.0 / 60.0);
    EXPECT_TRUE(a->is_hovered());
}

}  // namespace
}  // namespace engine
