/*
 * Checks SpriteFrames, which holds named lists of textures with a speed and a loop flag, and
 * AnimatedSprite, which plays them. play() picks an animation, tree.step() moves it on in time,
 * and the sprite reports through frame_changed and animation_finished, which the fixture counts.
 * At 10 fps a frame lasts 0.1 s, so most steps below are multiples of that.
 */
#include "engine/render/animated_sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/sprite_frames.h"
#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::AnimatedSprite;
using engine::Color;
using engine::SpriteFrames;
using namespace render_test;

// "walk" loops 3 red/green/blue frames at 10 fps; "burn" plays 3 frames once at 10 fps.
std::shared_ptr<SpriteFrames> make_frames() {
    auto frames = std::make_shared<SpriteFrames>();
    for (const char* name : {"walk", "burn"}) {
        frames->add_animation(name);
        frames->set_animation_speed(name, 10);
        for (Color c : {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)})
            frames->add_frame(name, solid_texture(2, 2, c));
    }
    // "walk" is left alone and relies on new animations looping by default.
    frames->set_animation_loop("burn", false);
    return frames;
}

TEST(SpriteFramesTest, HoldsNamedAnimationsWithTheirSettings) {
    SpriteFrames frames;
    EXPECT_TRUE(frames.has_animation("default"));
    EXPECT_EQ(frames.get_animation_speed("default"), 5.0);
    EXPECT_TRUE(frames.get_animation_loop("default"));

    const auto a = solid_texture(1, 1, Color(1, 0, 0));
    const auto b = solid_texture(1, 1, Color(0, 1, 0));
    frames.add_frame("flash", a);  // created on first use
    // Index 0 inserts in front, so the order becomes b, a.
    frames.add_frame("flash", b, 0);
    EXPECT_EQ(frames.get_frame_count("flash"), 2);
    EXPECT_EQ(frames.get_frame("flash", 0), b);
    // An index past the end and an unknown name both give null.
    EXPECT_EQ(frames.get_frame("flash", 2), nullptr);
    EXPECT_EQ(frames.get_frame("nothing", 0), nullptr);
    EXPECT_EQ(frames.get_animation_names(), (std::vector<std::string>{"default", "flash"}));

    frames.set_animation_speed("flash", -3);
    // A negative speed is stored as 0.
    EXPECT_EQ(frames.get_animation_speed("flash"), 0.0);
    frames.rename_animation("flash", "glow");
    EXPECT_FALSE(frames.has_animation("flash"));
    EXPECT_EQ(frames.get_frame_count("glow"), 2);
    frames.remove_frame("glow", 0);
    // With b removed, a moves down to index 0.
    EXPECT_EQ(frames.get_frame("glow", 0), a);
    frames.clear("glow");
    EXPECT_EQ(frames.get_frame_count("glow"), 0);
    frames.remove_animation("glow");
    EXPECT_FALSE(frames.has_animation("glow"));
    // Settings of an unknown animation read as 0 and false.
    EXPECT_EQ(frames.get_animation_speed("glow"), 0.0);
    EXPECT_FALSE(frames.get_animation_loop("glow"));
}

// The tree holds the sprite, and the raw pointer is valid as long as the tree keeps it. The
// counters run from SetUp on, so they cover the whole test.
struct AnimatedSpriteTest : ::testing::Test {
    engine::SceneTree tree;
    AnimatedSprite* sprite = nullptr;
    int finished = 0;
    int changes = 0;

    void SetUp() override {
        sprite = tree.get_root()->make_child<AnimatedSprite>();
        sprite->set_sprite_frames(make_frames());
        sprite->animation_finished.connect([this] { ++finished; });
        sprite->frame_changed.connect([this] { ++changes; });
    }
};

TEST_F(AnimatedSpriteTest, LoopingAnimationWrapsAndNeverFinishes) {
    sprite->play("walk");
    // A loop has no end to wait for, so it does not count as pending work, while a playing
    // one-shot does.
    EXPECT_FALSE(sprite->_has_pending_work());
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        tree.step(0.1);
        seen.push_back(sprite->get_frame());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    // The jumps from frame 2 back to 0 count as changes as well.
    EXPECT_EQ(changes, 7);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, OneShotFinishesAfterItsLastFrameAndRestartsOnPlay) {
    sprite->play("burn");
    EXPECT_TRUE(sprite->_has_pending_work());
    EXPECT_TRUE(tree.has_pending_work());
    tree.step(0.1);
    tree.step(0.1);
    // After 0.2 s the last frame has just appeared; the finish is due at 0.3 s.
    EXPECT_EQ(sprite->get_frame(), 2);
    EXPECT_EQ(finished, 0);
    tree.step(0.1);  // the last frame has been shown for one frame time
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sprite->get_frame(), 2);
    EXPECT_FALSE(sprite->is_playing());
    EXPECT_FALSE(sprite->_has_pending_work());
    // A finished animation must not signal again as time goes on.
    tree.step(1.0);
    EXPECT_EQ(finished, 1);

    sprite->play();  // at its last frame: starts over
    EXPECT_EQ(sprite->get_frame(), 0);
    // One step longer than the whole 0.3 s has to pass through the three frames and still signal
    // the finish.
    tree.step(0.35);
    EXPECT_EQ(finished, 2);
}

TEST_F(AnimatedSpriteTest, SpeedScaleAndStop) {
    sprite->play("walk");
    sprite->set_speed_scale(2);
    tree.step(0.1);
    // 0.1 s at 10 fps and double speed is two frames, from 0 to 2.
    EXPECT_EQ(sprite->get_frame(), 2);
    sprite->set_speed_scale(0.5);
    tree.step(0.1);
    // At half speed 0.1 s is half a frame. The fraction is kept, so the next step completes it and
    // wraps to 0.
    EXPECT_EQ(sprite->get_frame(), 2);
    tree.step(0.1);
    EXPECT_EQ(sprite->get_frame(), 0);

    sprite->play("burn");
    EXPECT_EQ(sprite->get_frame(), 0);
    sprite->stop();
    // 5 s would be ample for "burn" to end, so no finish shows that stop() really halted it.
    tree.step(5);
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(sprite->_has_pending_work());
}

TEST_F(AnimatedSpriteTest, FinishesComeInTheOrderThePlaysStarted) {
    auto* first_in_tree = sprite;
    auto* second_in_tree = tree.get_root()->make_child<AnimatedSprite>();
    second_in_tree->set_sprite_frames(make_frames());
    std::vector<std::string> order;
    first_in_tree->animation_finished.connect([&] { order.push_back("first"); });
    second_in_tree->animation_finished.connect([&] { order.push_back("second"); });
    // Played in the reverse of tree order, and both end within the same step, so the signals can
    // follow only the order of the play() calls.
    second_in_tree->play("burn");
    first_in_tree->play("burn");
    tree.step(0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AnimatedSpriteTest, DrawsTheCurrentFrame) {
    sprite->set_animation("walk");
    sprite->set_position({2, 2});
    // Frame 1 is the green one. The 2x2 texture is centred on (2, 2) and covers pixels 1 and 2 in
    // both directions, which leaves (3, 3) black.
    sprite->set_frame(1);
    engine::Canvas canvas(4, 4);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(*tree.get_root(), canvas);
    EXPECT_EQ(px(canvas, 1, 1), kGreen);
    EXPECT_EQ(px(canvas, 2, 2), kGreen);
    EXPECT_EQ(px(canvas, 3, 3), kBlack);
    sprite->set_frame(7);
    // A frame number past the end is held to the last frame, here 7 to 2.
    EXPECT_EQ(sprite->get_frame(), 2);
    // An unknown animation has no texture, and drawing it leaves the canvas as it was.
    sprite->set_animation("missing");
    EXPECT_EQ(sprite->get_current_texture(), nullptr);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(*tree.get_root(), canvas);
    EXPECT_EQ(px(canvas, 1, 1), kBlack);
}

}  // namespace
