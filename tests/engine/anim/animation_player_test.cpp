/*
 * Checks how an animation player turns frame steps into values, method calls and completion
 * signals. The fixture puts one player in a scene tree, and the tests move time only by stepping
 * that tree, so each result follows from the sum of the steps. Method tracks and the finished
 * signal write into two shared lists, whose content and order the tests compare. Besides plain
 * playback they cover looping, speed, seeking and pausing, and what happens when a callback
 * switches the animation or frees the player in the middle of a step.
 */
#include "engine/anim/animation_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

class AnimationPlayerTest : public ::testing::Test {
  protected:
    // Declared before player, whose initialiser already uses the tree.
    SceneTree tree;
    // Owned by the tree's root. This pointer is only borrowed and must not be used once a test has
    // freed the player.
    AnimationPlayer* player = tree.get_root()->make_child<AnimationPlayer>();
    std::vector<std::string> finished;
    std::vector<std::string> calls;

    AnimationPlayerTest() {
        player->animation_finished.connect([this](const std::string& n) { finished.push_back(n); });
    }
    void steps(int n, double dt) {
        for (int i = 0; i < n; ++i)
            tree.step(dt);
    }
    // Length 1: calls "a" at 0, "b" at 0.2, "c" at 0.5 and "end" at 1.
    Animation timeline(bool loop = false) {
        Animation anim(1.0, loop);
        auto& track = anim.add_method_track();
        // The first entry names std::pair so that the list's element type can be deduced; the
        // braced ones convert to it.
        for (auto [t, name] : {std::pair{0.0, "a"}, {0.2, "b"}, {0.5, "c"}, {1.0, "end"}})
            track.add_key(t, [this, name = std::string(name)] { calls.push_back(name); });
        return anim;
    }
};

TEST_F(AnimationPlayerTest, ValueTracksInterpolateOrHoldTheirKeys) {
    // The starting values of -1 differ from the first expected ones, so the first row also proves
    // that the tracks have written.
    double x = -1;
    int frame = -1;
    bool shown = false;
    Vector2 scale;
    Color colour;
    Animation anim(1.0);
    // The first key is at 0.2, not 0. At 0.6 the track is halfway through its 0.8 seconds, giving
    // 4; at 0.95 it is 0.75 / 0.8 of the way, giving 7.5.
    anim.add_value_track<double>([&](double v) { x = v; }).add_key(0.2, 0).add_key(1.0, 8);
    // With interpolation the value at 0.6 would be 6, a quarter of the way from 5 to 9. Discrete
    // keeps it at 5.
    anim.add_value_track<int>([&](int v) { frame = v; }, TrackInterpolation::Discrete)
        .add_key(0, 0)
        .add_key(0.5, 5)
        .add_key(0.9, 9);
    // No mode is given here, yet a bool holds its last key. At 0.6 the step lands on the key
    // itself, which already counts as passed.
    anim.add_value_track<bool>([&](bool v) { shown = v; }).add_key(0, false).add_key(0.6, true);
    anim.add_value_track<Vector2>([&](Vector2 v) { scale = v; })
        .add_key(0, {1, 1})
        .add_key(0.5, {0, 1})
        .add_key(1.0, {1, 1});
    // Each channel runs from 0 to 1 over one second, so the red value equals the time and needs no
    // column in the table.
    anim.add_value_track<Color>([&](Color c) { colour = c; })
        .add_key(0, Color(0, 0, 0, 0))
        .add_key(1, Color(1, 1, 1, 1));
    player->add_animation("flip", std::move(anim));
    ASSERT_TRUE(player->play("flip"));

    struct Expect {
        double at;
        double x;
        int frame;
        bool shown;
        Vector2 scale;
    };
    const Expect table[] = {
        {0.1, 0.0, 0, false, {0.8, 1}},  // before the first key: the first key holds
        {0.6, 4.0, 5, true, {0.2, 1}},   // between keys
        {0.95, 7.5, 9, true, {0.9, 1}},  // discrete holds the last key passed
    };
    double now = 0;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.at);
        // The table holds absolute times, while step takes the time since the last frame.
        tree.step(e.at - now);
        now = e.at;
        EXPECT_NEAR(x, e.x, 1e-9);
        EXPECT_EQ(frame, e.frame);
        EXPECT_EQ(shown, e.shown);
        EXPECT_TRUE(scale.is_equal_approx(e.scale, 1e-9));
        EXPECT_NEAR(colour.r, e.at, 1e-6);
    }
    // Goes past the end, to 1.45. The values must stop exactly on their last keys and not run
    // beyond them.
    tree.step(0.5);
    EXPECT_EQ(x, 8.0);
    EXPECT_EQ(scale, Vector2(1, 1));
    EXPECT_EQ(colour, Color(1, 1, 1, 1));
}

TEST_F(AnimationPlayerTest, MethodCallsFireOnceAtTheirTimes) {
    player->add_animation("t", timeline());
    player->play("t");
    tree.step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    tree.step(0.1);  // reaches 0.2 exactly (0.1 + 0.1)
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Moves on to 0.4, where no key lies between, so the number of calls stays at two.
    steps(2, 0.1);
    EXPECT_EQ(calls.size(), 2u);
    tree.step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // Runs to 1.5, past the end. The key at 1 must fire although it lies on the very end, and
    // nothing may fire twice.
    steps(10, 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "end"}));
}

TEST_F(AnimationPlayerTest, OneBigStepFiresEveryCallInTimeOrderAcrossTracks) {
    Animation anim = timeline();
    // The second track's keys are added out of time order. The call at 0.1 must still come between
    // "a" and "b", and of the two calls at 0.5 the one on the earlier track goes first.
    anim.add_method_track().add_key(0.5, [this] { calls.push_back("c2"); }).add_key(0.1, [this] {
        calls.push_back("a2");
    });
    player->add_animation("t", std::move(anim));
    player->play("t");
    tree.step(5.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a2", "b", "c", "c2", "end"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"t"}));
}

TEST_F(AnimationPlayerTest, FinishesOnceAndSpeedTwoHalvesTheTime) {
    struct Case {
        double speed;
        int frames_to_finish;  // frames of 0.1 s for an animation of 1 s
    };
    for (const Case c : {Case{1.0, 10}, Case{2.0, 5}, Case{0.5, 20}}) {
        SCOPED_TRACE(c.speed);
        finished.clear();
        // Adding under the same name again gives each case a fresh animation.
        player->add_animation("t", Animation(1.0));
        player->set_speed_scale(c.speed);
        player->play("t");
        int frames = 0;
        // The cap keeps an animation that does not finish from hanging the test.
        while (finished.empty() && frames < 100) {
            tree.step(0.1);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames_to_finish);
        EXPECT_FALSE(player->is_playing());
        // After the end no animation is current, but the last one played is still remembered as
        // assigned.
        EXPECT_EQ(player->get_current_animation(), "");
        EXPECT_EQ(player->get_assigned_animation(), "t");
        // Two more seconds, to show that the finished signal is not sent again.
        steps(20, 0.1);
        EXPECT_EQ(finished, (std::vector<std::string>{"t"}));
        EXPECT_FALSE(tree.has_pending_work());
    }
}

TEST_F(AnimationPlayerTest, LoopingRepeatsItsCallsAndNeverFinishes) {
    player->add_animation("loop", timeline(true));
    player->play("loop");
    // A loop has no end to wait for, so it does not count as pending work, unlike the plain
    // animation in PlayStopAndReplay.
    EXPECT_FALSE(player->_has_pending_work());
    // In 2.5 seconds the key at 0 fires at 0, 1 and 2, which is three times; the key at 1 fires at
    // the end of the two full rounds.
    steps(25, 0.1);  // 2.5 loops
    int a = 0, ends = 0;
    for (auto& c : calls) {
        a += c == "a";
        ends += c == "end";
    }
    EXPECT_EQ(a, 3);
    EXPECT_EQ(ends, 2);
    tree.step(100.0);  // a huge step stays bounded and keeps playing
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->get_current_animation(), "loop");
}

TEST_F(AnimationPlayerTest, PlayStopAndReplay) {
    EXPECT_TRUE(player->has_animation("") == false);
    {
        // The capture lives only in this block, so later log lines go their usual way.
        std::vector<std::string> errors;
        LogCapture capture([&](std::string_view l, bool) { errors.emplace_back(l); });
        EXPECT_FALSE(player->play("missing"));
        EXPECT_EQ(errors.size(), 1u);
    }
    player->add_animation("t", timeline());
    player->play("t");
    EXPECT_TRUE(player->_has_pending_work());
    tree.step(0.3);
    // A restart here would call "a" and "b" again. Going on instead, the next step reaches 0.6 and
    // adds only "c".
    player->play("t");  // already playing: goes on
    tree.step(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    player->stop();
    EXPECT_FALSE(player->is_playing());
    // More than the whole length passes after the stop, and a stopped animation must not report
    // itself finished.
    steps(20, 0.1);
    EXPECT_TRUE(finished.empty());
    calls.clear();
    player->play("t");  // after a stop: from the start
    tree.step(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "end"}));
    EXPECT_EQ(finished.size(), 1u);
    calls.clear();
    player->play("t");  // after the end: from the start again
    tree.step(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(AnimationPlayerTest, SeekSkipsCallsAndCanWriteValues) {
    double x = 0;
    Animation anim = timeline();
    anim.add_value_track<double>([&](double v) { x = v; }).add_key(0, 0).add_key(1, 10);
    player->add_animation("t", std::move(anim));
    player->play("t");
    // Jumps over the keys at 0, 0.2 and 0.5 without calling them. The second argument asks for the
    // values at the new time, so x is 6 straight away.
    player->seek(0.6, true);
    EXPECT_DOUBLE_EQ(x, 6);
    // Playing on from 0.6 must not make up for the calls that were jumped over.
    tree.step(0.1);
    EXPECT_TRUE(calls.empty());
    tree.step(0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

TEST_F(AnimationPlayerTest, CallThatSwitchesAnimationStopsTheRestOfTheStep) {
    Animation first(1.0);
    // Both keys lie inside the one step of 0.5. Once the first has switched animations, the second
    // must be dropped, since it belongs to an animation that is no longer playing.
    first.add_method_track().add_key(0.1, [this] { player->play("second"); }).add_key(0.2, [this] {
        calls.push_back("first-late");
    });
    Animation second(1.0);
    second.add_method_track().add_key(0.0, [this] { calls.push_back("second-start"); });
    player->add_animation("first", std::move(first));
    player->add_animation("second", std::move(second));
    player->play("first");
    tree.step(0.5);
    // The new animation's key at 0 has not fired either: it begins with the next step, not with
    // the rest of this one.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(player->get_current_animation(), "second");
    tree.step(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"second-start"}));
    // The animation that was switched away from does not report itself finished.
    EXPECT_EQ(finished, (std::vector<std::string>{"second"}));
}

TEST_F(AnimationPlayerTest, FreedPlayerStopsQuietly) {
    player->add_animation("t", timeline());
    player->play("t");
    tree.step(0.1);
    player->queue_free();
    tree.step(0.1);  // still plays this frame ("b" at 0.2), freed at its end
    steps(20, 0.1);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(tree.has_pending_work());
}

TEST_F(AnimationPlayerTest, CallThatFreesThePlayerOutrightEndsTheStep) {
    Animation anim(1.0);
    anim.add_method_track()
        .add_key(0.1,
                 [this] { std::unique_ptr<Node> gone = tree.get_root()->remove_child(player); })
        .add_key(0.2, [this] { calls.push_back("late"); });
    player->add_animation("t", std::move(anim));
    player->play("t");
    tree.step(1.0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimationPlayerTest, TrackWithADeadOwnerIsSkipped) {
    auto target = std::make_unique<Node>("Target");
    double x = 0;
    Animation anim(1.0);
    anim.add_value_track<double>([&](double v) { x = v; })
        .add_key(0, 0)
        .add_key(1, 10)
        .set_owner(target.get());
    player->add_animation("t", std::move(anim));
    player->play("t");
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(x, 5);
    target.reset();
    // At 0.75 a live track would write 7.5; x staying at 5 shows the track was skipped.
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(x, 5);
}

TEST_F(AnimationPlayerTest, CompletionOrderFollowsPlayCalls) {
    auto* other = tree.get_root()->make_child<AnimationPlayer>("Other");
    other->animation_finished.connect([this](const std::string& n) { finished.push_back(n); });
    other->add_animation("other", Animation(0.3));
    player->add_animation("mine", Animation(0.3));
    other->play("other");  // earlier in the frame's wait order, later in tree order
    player->play("mine");
    // Both animations end in the same frame, so the order of the signals shows which rule applies:
    // the order of the play calls, not the order in the tree.
    steps(3, 0.1);
    EXPECT_EQ(finished, (std::vector<std::string>{"other", "mine"}));
}

TEST_F(AnimationPlayerTest, PausedTreeHoldsPlayback) {
    double x = 0;
    Animation anim(1.0);
    anim.add_value_track<double>([&](double v) { x = v; }).add_key(0, 0).add_key(1, 1);
    player->add_animation("t", std::move(anim));
    player->play("t");
    tree.step(0.5);
    tree.set_paused(true);
    // These 1.5 seconds would run past the end if they counted.
    steps(3, 0.5);
    EXPECT_DOUBLE_EQ(x, 0.5);
    tree.set_paused(false);
    // Playback picks up at 0.5, and the time spent paused is not made up.
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(x, 0.75);
}

}  // namespace
}  // namespace engine
