/*
 * Makes tweens on nodes of a scene tree, advances the tree by hand with chosen frame lengths, and
 * checks the values written, the order of callbacks and the moment `finished` fires. The steps of
 * a tween run inside tree.step(), which calls a getter for the start value and a setter for each
 * new one. The tree owns its nodes while getters and setters hold raw pointers to them, so several
 * tests check that nothing is called after a node is destroyed. The last test compares a tween's
 * completion with those of two kinds of timer.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"

namespace engine {
namespace {

// A node with values to move; `writes` counts setter calls.
struct Mover : Node {
    explicit Mover(std::string name = "Mover") : Node(std::move(name)) {}
    double value = 0;
    Vector2 offset;
    Color colour{1, 1, 1, 1};
    int frame = 0;
    int writes = 0;
};

// Returns a getter and a setter that both capture the raw pointer, so neither may be called after
// the Mover is destroyed. Counting in the setter lets a test tell "no write" from "the same value
// written again".
auto value_of(Mover* m) {
    return std::make_pair([m] { return m->value; },
                          [m](double v) {
                              m->value = v;
                              ++m->writes;
                          });
}

// GoogleTest builds a new fixture for each test, so tests share no tree or node. `tree` must stay
// declared before `node`, whose initializer uses it.
class TweenTest : public ::testing::Test {
  protected:
    SceneTree tree;
    Mover* node = tree.get_root()->make_child<Mover>();

    // The shortest useful tween: one linear step on `value` from whatever it holds when the step
    // starts. Further steps and `finished` handlers can still be added to the returned tween
    // before the first frame.
    std::shared_ptr<Tween> tween_value(double to, double duration) {
        auto tw = create_tween(*node);
        auto [get, set] = value_of(node);
        tw->tween_property(get, set, to, duration);
        return tw;
    }
    void steps(int n, double dt) {
        for (int i = 0; i < n; ++i)
            tree.step(dt);
    }
};

// Frames of 0.25 s add up to 1.0 without rounding, so the end falls exactly in the fourth frame.
// After one frame the value is 10 * 0.25 = 2.5.
TEST_F(TweenTest, MovesLinearlyAndFinishesOnceAtTheEnd) {
    auto tw = tween_value(10.0, 1.0);
    int finished = 0;
    tw->finished.connect([&] { ++finished; });
    EXPECT_TRUE(tw->is_running());
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 2.5);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 5.0);
    steps(2, 0.25);
    EXPECT_EQ(node->value, 10.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw->is_valid());
    EXPECT_FALSE(tw->is_running());
    // A snapshot of the setter count: an unchanged value alone would not show that the finished
    // tween has stopped writing.
    const int writes = node->writes;
    steps(3, 0.25);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(node->writes, writes);
    EXPECT_FALSE(tree.has_pending_work());
}

// Uses exact comparison on purpose. Back and Bounce go through rounded arithmetic, so a result
// that is merely close to the target would fail here.
TEST_F(TweenTest, EndsOnTheExactFinalValueWhateverTheCurve) {
    auto tw = create_tween(*node);
    tw->tween_property([this] { return node->offset; }, [this](Vector2 v) { node->offset = v; },
                       Vector2(0, -10), 0.3)
        .set_trans(TransitionType::Back)
        .set_ease(EaseType::InOut);
    // parallel() lets the next step start together with the one before it, so both end after 0.3 s
    // and not after 0.6 s.
    tw->parallel()
        .tween_property([this] { return node->colour; }, [this](Color c) { node->colour = c; },
                        Color(0, 0.5f, 1, 0), 0.3)
        .set_trans(TransitionType::Bounce)
        .set_ease(EaseType::Out);
    steps(3, 0.1);  // 0.1 * 3 is not exactly 0.3
    EXPECT_EQ(node->offset, Vector2(0, -10));
    EXPECT_EQ(node->colour, Color(0, 0.5f, 1, 0));
    EXPECT_FALSE(tw->is_valid());
}

// The value runs from 0 to 11 in 1.1 s, which is 10 per second. At 0.26 s it is 2.6 and must
// become 3; truncation would give 2.
TEST_F(TweenTest, IntegersRoundToNearest) {
    auto tw = create_tween(*node);
    tw->tween_property([this] { return node->frame; }, [this](int f) { node->frame = f; }, 11, 1.1);
    tree.step(0.26);  // 2.6 frames in
    EXPECT_EQ(node->frame, 3);
    tree.step(0.84);
    EXPECT_EQ(node->frame, 11);
}

TEST_F(TweenTest, StartValueIsReadWhenTheStepStarts) {
    node->value = 100;
    auto tw = create_tween(*node);
    // The interval ends exactly at 0.5 s, so the property step starts in the second frame with no
    // time left over. It still reads its start and writes it once, which is the single write
    // counted below.
    tw->tween_interval(0.5);
    auto [get, set] = value_of(node);
    tw->tween_property(get, set, 10.0, 0.5);
    tree.step(0.25);
    node->value = 4;  // changed after the tween was made, before its step starts
    tree.step(0.25);
    EXPECT_EQ(node->writes, 1);  // the step started at its first instant and wrote the start
    EXPECT_DOUBLE_EQ(node->value, 4);
    // Half of the step from 4 to 10 gives 4 + 6 * 0.5 = 7. A start captured when the tween was
    // made would give 55.
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 7);
}

TEST_F(TweenTest, FromRelativeAndMethodSteps) {
    node->value = 5;
    auto tw = create_tween(*node);
    auto [get, set] = value_of(node);
    // from(10.0) replaces the 5 that the getter would return, so halfway the value is 10 + 10 *
    // 0.5 = 15.
    tw->tween_property(get, set, 20.0, 1.0).from(10.0);
    // as_relative() makes 3.0 a distance from the start: the step begins at 20 and ends at 23,
    // with 21.5 halfway.
    tw->tween_property(get, set, 3.0, 1.0).as_relative();
    std::vector<double> seen;
    // A method step has no getter, so both ends are given. It starts when the relative step is
    // done, at 2.0 s, and the first value it passes on is the start, 1.0.
    tw->tween_method<double>([&](double v) { seen.push_back(v); }, 1.0, 2.0, 1.0);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(node->value, 15);
    tree.step(1.0);  // through the end of the first step and half the relative one
    EXPECT_DOUBLE_EQ(node->value, 21.5);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(node->value, 23);
    ASSERT_FALSE(seen.empty());
    EXPECT_DOUBLE_EQ(seen.front(), 1.0);
    tree.step(1.0);
    EXPECT_DOUBLE_EQ(seen.back(), 2.0);
}

// One after the other, 0.3 s and 0.2 s take 0.5 s, which is 5 frames. Side by side the longer one
// decides, which is 3 frames.
TEST_F(TweenTest, SequenceAddsDurationsAndParallelTakesTheLongest) {
    struct Case {
        const char* name;
        bool parallel;
        int finished_frame;  // with frames of 0.1 s
    };
    for (const Case c : {Case{"sequence", false, 5}, Case{"parallel", true, 3}}) {
        SCOPED_TRACE(c.name);
        SceneTree t;
        auto* m = t.get_root()->make_child<Mover>();
        auto tw = create_tween(*m);
        tw->set_parallel(c.parallel);
        tw->tween_property([m] { return m->value; }, [m](double v) { m->value = v; }, 1.0, 0.3);
        tw->tween_property([m] { return m->frame; }, [m](int v) { m->frame = v; }, 10, 0.2);
        int finished_at = 0;
        // The frame counter has not yet moved on while the handler runs: in the fifth step it
        // reads 4, so 1 is added to count frames from 1.
        tw->finished.connect([&] { finished_at = static_cast<int>(t.get_frame()) + 1; });
        for (int i = 0; i < 10; ++i)
            t.step(0.1);
        EXPECT_EQ(finished_at, c.finished_frame);
        EXPECT_EQ(m->value, 1.0);
        EXPECT_EQ(m->frame, 10);
    }
}

TEST_F(TweenTest, TimeLeftOverInAFrameGoesToTheNextStep) {
    auto tw = create_tween(*node);
    auto [get, set] = value_of(node);
    // The frames add up to 0.4 s. Without the carry of the spare 0.1 s, `frame` would still be at
    // its start after the second one.
    tw->tween_property(get, set, 1.0, 0.3);
    tw->tween_property([this] { return node->frame; }, [this](int v) { node->frame = v; }, 100,
                       0.2);
    tree.step(0.25);
    EXPECT_EQ(node->frame, 0);
    tree.step(0.15);  // 0.05 finishes the first step, 0.1 is half of the second
    EXPECT_EQ(node->value, 1.0);
    EXPECT_EQ(node->frame, 50);
}

TEST_F(TweenTest, ChainEndsAParallelGroupAndCallbacksFireInOrder) {
    std::vector<std::string> log;
    auto tw = create_tween(*node);
    // From here on added steps join the current group. The group holds "a" at 0 s, "b" at 0.1 s
    // and an interval that keeps it open until 0.2 s.
    tw->set_parallel(true);
    tw->tween_callback([&] { log.push_back("a"); });
    tw->tween_interval(0.2);
    tw->tween_callback([&] { log.push_back("b"); }).set_delay(0.1);
    // chain() makes this step open a new group after the first has ended. Parallel mode stays on,
    // so "d" joins "c", and its delay counts from 0.2 s: it is due at 0.25 s, the end of the third
    // frame.
    tw->chain().tween_callback([&] { log.push_back("c"); });
    tw->tween_callback([&] { log.push_back("d"); }).set_delay(0.05);  // parallel with c
    tree.step(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    tree.step(0.1);  // the group ends at 0.2, and "d" waits 0.05 after it
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The five callbacks and intervals need 0.5 s in all, so a single 10 s frame must pass through ten
// steps and then finish.
TEST_F(TweenTest, ManyStepsInOneBigFrameRunInOrder) {
    std::vector<int> log;
    auto tw = create_tween(*node);
    for (int i = 0; i < 5; ++i) {
        tw->tween_callback([&log, i] { log.push_back(i); });
        tw->tween_interval(0.1);
    }
    bool finished = false;
    tw->finished.connect([&] { finished = true; });
    tree.step(10.0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(finished);
}

// At scale 2 a frame of 0.25 s counts as 0.5 s of tween time, so the 1 s step is done after two
// frames.
TEST_F(TweenTest, SpeedScaleTwoHalvesTheTime) {
    auto tw = tween_value(1.0, 1.0);
    tw->set_speed_scale(2.0);
    bool finished = false;
    tw->finished.connect([&] { finished = true; });
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 0.5);
    tree.step(0.25);
    EXPECT_TRUE(finished);
}

TEST_F(TweenTest, KillStopsWithoutFinishing) {
    auto tw = tween_value(10.0, 1.0);
    bool finished = false;
    tw->finished.connect([&] { finished = true; });
    tree.step(0.5);
    tw->kill();
    EXPECT_FALSE(tw->is_valid());
    // These 2.5 s are far more than the 0.5 s the step had left, so a tween that was still alive
    // would have reached 10 and finished.
    steps(5, 0.5);
    EXPECT_DOUBLE_EQ(node->value, 5.0);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(tree.has_pending_work());
}

// A paused tween is still valid but not running, unlike a killed one. The four paused frames last
// a full second, enough to finish the step if they counted; after play() it goes on from 0.25.
TEST_F(TweenTest, PauseAndPlayHoldAndResume) {
    auto tw = tween_value(1.0, 1.0);
    tree.step(0.25);
    tw->pause();
    EXPECT_FALSE(tw->is_running());
    EXPECT_TRUE(tw->is_valid());
    steps(4, 0.25);
    EXPECT_DOUBLE_EQ(node->value, 0.25);
    tw->play();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 0.5);
}

TEST_F(TweenTest, FreedNodeKillsItsTweenWithoutTouchingTheNode) {
    // The setter writes through a raw pointer: any call after the free would be a use after free.
    auto tw = tween_value(10.0, 1.0);
    bool finished = false;
    int callbacks = 0;
    tw->tween_callback([&] { ++callbacks; });
    tw->finished.connect([&] { finished = true; });
    tree.step(0.25);
    // queue_free() only marks the node; the destruction comes at the end of the next step.
    node->queue_free();
    tree.step(0.25);  // the node is freed at the end of this frame
    EXPECT_TRUE(tw->is_valid() == false);
    // Goes well past the 1 s length, so a tween still alive would have called the setter, the
    // callback and `finished` by now.
    steps(10, 0.25);
    EXPECT_FALSE(finished);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(tw->is_valid());
    EXPECT_FALSE(tree.has_pending_work());
}

// The tween must notice that its node died inside one of its own callbacks. The property step in
// the same group starts at the same instant and would call a getter on the destroyed node if it
// still ran.
TEST_F(TweenTest, CallbackThatDestroysTheNodeStopsTheRest) {
    auto tw = create_tween(*node);
    auto [get, set] = value_of(node);
    int later = 0;
    tw->tween_callback([this] {
        // Taken out and destroyed at once, not at the end of the frame.
        std::unique_ptr<Node> gone = tree.get_root()->remove_child(node);
    });
    tw->parallel().tween_property(get, set, 1.0, 0.5);
    tw->tween_callback([&] { ++later; });
    tree.step(1.0);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(tw->is_valid());
    tree.step(1.0);
}

// Both callbacks have no delay and fall due in the same frame, so the kill must take effect within
// the running step and not just from the next frame on.
TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
    auto tw = create_tween(*node);
    int later = 0;
    bool finished = false;
    tw->tween_callback([&] { tw->kill(); });
    tw->tween_callback([&] { ++later; });
    tw->finished.connect([&] { finished = true; });
    tree.step(0.1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(finished);
}

TEST_F(TweenTest, PausedTreeStopsItUnlessTheNodeProcessesWhilePaused) {
    auto* always = tree.get_root()->make_child<Mover>("Always");
    // Gives this node leave to process while the tree is paused, and its tween follows it. Two
    // paused frames take it from 0.25 to 0.75 while `held` stays at 0.25.
    always->set_pause_mode(PauseMode::Process);
    auto held = tween_value(1.0, 1.0);
    auto moving = create_tween(*always);
    moving->tween_property([always] { return always->value; },
                           [always](double v) { always->value = v; }, 1.0, 1.0);
    tree.step(0.25);
    tree.set_paused(true);
    steps(2, 0.25);
    EXPECT_DOUBLE_EQ(node->value, 0.25);
    EXPECT_DOUBLE_EQ(always->value, 0.75);
    tree.set_paused(false);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(node->value, 0.5);
}

TEST_F(TweenTest, NodeOutsideTheTreeStartsWhenItEnters) {
    auto outside = std::make_unique<Mover>("Outside");
    Mover* m = outside.get();
    auto tw = create_tween(*m);
    tw->tween_property([m] { return m->value; }, [m](double v) { m->value = v; }, 1.0, 1.0);
    // Time that passes before the node enters is not counted: after entry, a frame of 0.5 s brings
    // the value to 0.5 and not to the end.
    tree.step(0.5);
    EXPECT_EQ(m->value, 0.0);
    EXPECT_TRUE(tw->is_valid());
    // It waits for its node, so the tree has nothing due meanwhile.
    EXPECT_FALSE(tree.has_pending_work());
    tree.get_root()->add_child(std::move(outside));
    EXPECT_TRUE(tree.has_pending_work());
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(m->value, 0.5);
    // Taken out again halfway, it holds again.
    std::unique_ptr<Node> out_again = tree.get_root()->remove_child(m);
    EXPECT_FALSE(tree.has_pending_work());
    tree.get_root()->add_child(std::move(out_again));
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(m->value, 1.0);

    // One that never enters is dropped with its node.
    auto never = std::make_unique<Mover>("Never");
    // The returned shared_ptr is dropped on this line, so the tween lives on only because
    // something else holds it until the node is destroyed.
    std::weak_ptr<Tween> weak = create_tween(*never);
    EXPECT_FALSE(weak.expired());
    never.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, LastTweenMadeWinsAndEachFinishes) {
    // Both tweens write the same value in each frame, in the order they were made. The second
    // starts from the 5 just written, so halfway it gives 5 - 15 * 0.5 = -2.5.
    auto first = tween_value(10.0, 0.5);
    auto second = tween_value(-10.0, 0.5);
    int finished = 0;
    first->finished.connect([&] { ++finished; });
    second->finished.connect([&] { ++finished; });
    tree.step(0.25);
    // The first wrote 5; the second then started from there and wrote last.
    EXPECT_DOUBLE_EQ(node->value, -2.5);
    tree.step(0.25);
    EXPECT_EQ(node->value, -10.0);
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenTest, HandlersHoldingTheirTweenDoNotKeepItAlive) {
    for (bool kill : {false, true}) {
        std::weak_ptr<Tween> weak;
        {
            auto tw = tween_value(1.0, 0.5);
            // The handler holds the tween and the tween holds the handler, a cycle of shared_ptr.
            // It is broken only if finishing and killing both drop the handlers; otherwise `weak`
            // would never expire.
            tw->finished.connect([tw] { EXPECT_FALSE(tw->is_valid()); });
            weak = tw;
            if (kill) tw->kill();
        }
        steps(2, 0.5);
        EXPECT_TRUE(weak.expired()) << (kill ? "killed" : "finished");
    }
}

TEST_F(TweenTest, EmptyTweenFinishesOnItsFirstFrame) {
    auto tw = create_tween(*node);
    bool finished = false;
    tw->finished.connect([&] { finished = true; });
    // A frame of zero length is enough, since there is no step to wait for.
    tree.step(0.0);
    EXPECT_TRUE(finished);
}

// Completions due in one frame fire in the order their waits started, whichever kind of wait.
TEST(TweenCompletionOrder, SameFrameCompletionsFollowTheOrderTheWaitsStarted) {
    // Three waits of 0.3 s fall due together in the third frame of 0.1 s. Each kind stands first
    // in one of the orders, so a fixed ranking by kind could not pass.
    const std::vector<std::vector<std::string>> orders = {
        {"tween", "timer_node", "tree_timer"},
        {"tree_timer", "timer_node", "tween"},
        {"timer_node", "tween", "tree_timer"},
    };
    for (const auto& order : orders) {
        SceneTree tree;
        auto* node = tree.get_root()->make_child<Mover>();
        auto* timer = tree.get_root()->make_child<Timer>();
        std::vector<std::string> fired;
        std::shared_ptr<Tween> tween;
        std::shared_ptr<SceneTreeTimer> tree_timer;
        for (const auto& kind : order) {
            if (kind == "tween") {
                tween = create_tween(*node);
                tween->tween_interval(0.3);
                tween->finished.connect([&] { fired.push_back("tween"); });
            } else if (kind == "timer_node") {
                timer->start(0.3);
                timer->timeout.connect([&] { fired.push_back("timer_node"); });
            } else {
                tree_timer = tree.create_timer(0.3);
                tree_timer->timeout.connect([&] { fired.push_back("tree_timer"); });
            }
        }
        for (int i = 0; i < 3; ++i)
            tree.step(0.1);
        // Comparing whole lists also catches a completion that is missing or fires twice.
        EXPECT_EQ(fired, order);
    }
}

}  // namespace
}  // namespace engine
