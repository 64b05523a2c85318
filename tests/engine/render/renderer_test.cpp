/*
 * Builds small node trees, draws them with engine::draw_tree and reads single pixels to learn
 * which item ended on top, where it landed and how it was tinted. Most trees come from add_rect,
 * whose default rectangles overlap at the pixel that draw_and_read samples by default. Where a
 * getter reports the same state, such as the global position or the effective z, it is checked as
 * well. Probe covers what pixels can't show, the time handed to an item while it draws.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/render/color_rect.h"
#include "engine/render/draw_context.h"
#include "engine/render/node_2d.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::ColorRect;
using engine::Node;
using engine::Node2D;
using engine::Vector2;
using namespace render_test;

// The position is relative to the parent. With the defaults, siblings and children cover the same
// 4x4 block, so the colour seen there is that of the item drawn last.
ColorRect* add_rect(Node& parent, Color color, Vector2 pos = {0, 0}, Vector2 size = {4, 4}) {
    auto* r = parent.make_child<ColorRect>();
    r->set_color(color);
    r->set_position(pos);
    r->set_size(size);
    return r;
}

// Each call clears a new canvas, so nothing from an earlier draw can stand in for an item that is
// no longer drawn. The pixel asked for must lie within 8 by 8.
uint32_t draw_and_read(const Node& root, int x = 1, int y = 1) {
    Canvas canvas(8, 8);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(root, canvas);
    return px(canvas, x, y);
}

TEST(RendererTest, LaterSiblingsAndChildrenDrawOver) {
    Node2D root;
    add_rect(root, Color(1, 0, 0));
    auto* green = add_rect(root, Color(0, 1, 0));
    EXPECT_EQ(draw_and_read(root), kGreen);
    add_rect(*green, Color(0, 0, 1));  // a child draws after its parent
    EXPECT_EQ(draw_and_read(root), kBlue);
    // Blue goes down along with green: a child follows its parent's place among the siblings.
    root.move_child(green, 0);  // now red, the later sibling, is on top
    EXPECT_EQ(draw_and_read(root), kRed);
}

TEST(RendererTest, ZIndexOrdersBeforeTreeOrder) {
    struct Case {
        const char* what;
        int z_first, z_second, z_child;
        bool child_relative;
        uint32_t expected;
    };
    // first = red, second = green, child of first = blue.
    const Case cases[] = {
        {"tree order", 0, 0, 0, true, kGreen},
        {"higher z wins", 1, 0, 0, true, kBlue},
        {"negative z goes under", 0, -1, 0, true, kBlue},
        {"relative child adds its parent's z", 1, 2, 2, true, kBlue},
        {"absolute child ties and loses by tree order", 1, 2, 2, false, kGreen},
        {"relative child below its sibling", 0, 1, -1, true, kGreen},
        {"absolute child ignores its parent", 5, 1, 0, false, kRed},
        {"absolute child high", 0, 1, 2, false, kBlue},
    };
    // For first 1, second 2 and child 2, a relative child reaches 1 + 2 = 3 and beats green. An
    // absolute one stays at 2, ties with green and loses, as green comes later in the tree.
    for (const Case& c : cases) {
        Node2D root;
        auto* first = add_rect(root, Color(1, 0, 0));
        auto* second = add_rect(root, Color(0, 1, 0));
        auto* child = add_rect(*first, Color(0, 0, 1), {0, 0}, {1, 1});
        first->set_z_index(c.z_first);
        second->set_z_index(c.z_second);
        child->set_z_index(c.z_child);
        child->set_z_as_relative(c.child_relative);
        // The child covers only pixel (0, 0); elsewhere first and second compete.
        Canvas canvas(8, 8);
        canvas.clear(Color(0, 0, 0));
        engine::draw_tree(root, canvas);
        // On equal z the second wins, being the later sibling.
        const uint32_t top = c.z_first > c.z_second ? kRed : kGreen;
        EXPECT_EQ(px(canvas, 2, 2), top) << c.what;
        EXPECT_EQ(px(canvas, 0, 0), c.expected) << c.what;
    }
}

TEST(RendererTest, ZIndexIsClampedAndEffectiveZIsReported) {
    Node2D root;
    root.set_z_index(4000);
    auto* child = root.make_child<Node2D>();
    child->set_z_index(4000);
    // The sum of 8000 is clamped, not just each stored value.
    EXPECT_EQ(child->get_effective_z_index(), engine::CanvasItem::kZMax);
    // Here the setter itself clamps, as the plain getter shows.
    child->set_z_index(-99999);
    EXPECT_EQ(child->get_z_index(), engine::CanvasItem::kZMin);
    // Cut off from the root's 4000, the child reports its own z unchanged.
    child->set_z_as_relative(false);
    EXPECT_EQ(child->get_effective_z_index(), engine::CanvasItem::kZMin);
}

TEST(RendererTest, ModulateIsInheritedAndSelfModulateIsNot) {
    Node2D root;
    auto* parent = add_rect(root, Color(1, 1, 1), {0, 0}, {2, 2});
    // Offset to (4, 4), clear of the 2x2 parent, so each item's tint can be read by itself.
    auto* child = add_rect(*parent, Color(1, 1, 1), {4, 4}, {2, 2});
    parent->set_modulate(Color(0.5f, 1, 1));
    parent->set_self_modulate(Color(1, 0, 1));
    child->set_self_modulate(Color(1, 1, 0));
    Canvas canvas(8, 8);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(root, canvas);
    // Red is 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(px(canvas, 0, 0), rgba(128, 0, 255));  // modulate * self-modulate
    // Green stays at 255; had the parent's self-modulate been inherited, its zero green would have
    // removed it.
    EXPECT_EQ(px(canvas, 4, 4), rgba(128, 255, 0));  // parent's modulate * own self-modulate
    EXPECT_EQ(child->get_global_modulate(), Color(0.5f, 1, 1));
}

TEST(RendererTest, HiddenItemsHideTheirChildren) {
    Node2D root;
    auto* parent = add_rect(root, Color(1, 0, 0));
    // A plain Node has no visibility of its own, so hiding must reach the child across it.
    auto* middle = parent->make_child<Node>("Plain");
    auto* child = add_rect(*middle, Color(0, 1, 0));
    EXPECT_EQ(draw_and_read(root), kGreen);
    EXPECT_TRUE(child->is_visible_in_tree());

    parent->hide();
    EXPECT_EQ(draw_and_read(root), kBlack);
    // Hiding an ancestor leaves the child's own flag alone; only the in-tree query takes the
    // ancestors into account.
    EXPECT_TRUE(child->is_visible());
    EXPECT_FALSE(child->is_visible_in_tree());
    // Drawing the hidden parent's subtree directly shows nothing either.
    EXPECT_EQ(draw_and_read(*child), kBlack);

    parent->show();
    // Hiding works downwards only: the parent's red is still drawn.
    child->set_visible(false);
    EXPECT_EQ(draw_and_read(root), kRed);
}

TEST(RendererTest, PlainNodesPassTransformsThrough) {
    Node2D root;
    root.set_position({2, 1});
    auto* middle = root.make_child<Node>("Plain");
    auto* holder = middle->make_child<Node2D>();
    holder->set_position({1, 2});
    holder->set_scale({2, 2});
    auto* rect = add_rect(*holder, Color(1, 1, 1), {1, 0}, {1, 1});
    // (1, 0) scaled by 2 is (2, 0); plus (1, 2) and (2, 1): a 2x2 block at (5, 3).
    EXPECT_EQ(rect->get_global_transform().xform({0, 0}), Vector2(5, 3));
    EXPECT_EQ(rect->get_global_position(), Vector2(5, 3));
    // Runs the chain backwards: (6, 4) - (5, 3) = (1, 1), divided by the scale of 2.
    EXPECT_EQ(rect->to_local({6, 4}), Vector2(0.5, 0.5));
    Canvas canvas(8, 8);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(root, canvas);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(px(canvas, x, y), (x >= 5 && x < 7 && y >= 3 && y < 5) ? kWhite : kBlack)
                << x << "," << y;
    // A subtree drawn alone sits where it sits in the whole tree.
    EXPECT_EQ(draw_and_read(*rect, 5, 3), kWhite);

    // The local position has to be solved through the parents: (1, 1) less (2, 1) and (1, 2) is
    // (-2, -2), and halving gives (-1, -1).
    rect->set_global_position({1, 1});
    EXPECT_EQ(rect->get_global_position(), Vector2(1, 1));
}

// An item that records the time and colour it is drawn with.
class Probe : public Node2D {
  public:
    // Mutable because _draw is const. The -1 stands until the first draw, so a probe that was
    // never drawn can't match a real time.
    mutable double seen_time = -1;
    mutable Color seen_modulate;
    void _draw(engine::DrawContext& ctx) const override {
        seen_time = ctx.time();
        seen_modulate = ctx.modulate();
    }
};

TEST(RendererTest, MaterialsSeeTheTreeClockOrTheCanvasTime) {
    Canvas canvas(4, 4);
    canvas.set_time(2.5);
    // Outside a scene tree there is no clock to ask, so the canvas time is what the item sees.
    Probe loose;
    engine::draw_tree(loose, canvas);
    EXPECT_EQ(loose.seen_time, 2.5);

    engine::SceneTree tree;
    auto* probe = tree.get_root()->make_child<Probe>();
    tree.step(0.25);
    // The canvas still holds 2.5, so a match with the tree's clock shows that the clock takes
    // precedence.
    engine::draw_tree(*tree.get_root(), canvas);
    EXPECT_DOUBLE_EQ(probe->seen_time, tree.clock().seconds());
    // Rules out two zeros agreeing above.
    EXPECT_GT(probe->seen_time, 0.0);
}

}  // namespace
