#include "engine/core/scene_tree.h"
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/timer.h"
#include "engine/core/variant.h"
#include "engine/input/input_event.h"

namespace engine {
namespace {

// A node that records what happens to it.
class Probe : public Node {
  public:
    Probe(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    ~Probe() override { log_.push_back("free " + get_name()); }
    void _enter_tree() override { log_.push_back("enter " + get_name()); }
    void _ready() override { log_.push_back("ready " + get_name()); }
    void _exit_tree() override { log_.push_back("exit " + get_name()); }
    void _process(double) override { log_.push_back("process " + get_name()); }

  private:
    std::vector<std::string>& log_;
};

TEST(Node, EnterGoesDownAndReadyComesUpOnce) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto parent = std::make_unique<Probe>("P", log);
    parent->make_child<Probe>("C", log);
    Node* p = tree.get_root()->add_child(std::move(parent));
    EXPECT_EQ(log, (std::vector<std::string>{"enter P", "enter C", "ready C", "ready P"}));
    log.clear();
    auto taken = tree.get_root()->remove_child(p);
    tree.get_root()->add_child(std::move(taken));
    EXPECT_EQ(log, (std::vector<std::string>{"exit C", "exit P", "enter P", "enter C"}));
}

TEST(Node, PathsAndLookups) {
    SceneTree tree;
    Node* card = tree.get_root()->make_child<Node>("Card");
    Node* lift = card->make_child<Node>("LiftOnHover");
    Node* art = lift->make_child<Node>("CardArtSprite");
    EXPECT_EQ(card->get_node("LiftOnHover/CardArtSprite"), art);
    EXPECT_EQ(art->get_node("../.."), card);
    EXPECT_EQ(art->get_node("/root/Card"), card);
    EXPECT_EQ(card->get_node("Missing/CardArtSprite"), nullptr);
    EXPECT_EQ(card->get_node("/other/Card"), nullptr);
    EXPECT_EQ(art->get_path(), "/root/Card/LiftOnHover/CardArtSprite");
    EXPECT_EQ(card->find_child("CardArtSprite"), art);
}

TEST(Node, QueueFreeIsByIdAtTheEndOfTheFrame) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto* parent = tree.get_root()->make_child<Probe>("P", log);
    auto* child = parent->make_child<Probe>("C", log);
    const ObjectId child_id = child->get_instance_id();
    log.clear();

    child->queue_free();
    child->queue_free();   // twice: freed once
    parent->queue_free();  // the parent of a queued child: the child goes with it
    EXPECT_TRUE(is_instance_valid(child_id));
    tree.step(0.1);
    EXPECT_FALSE(is_instance_valid(child_id));
    EXPECT_EQ(std::count(log.begin(), log.end(), "free C"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "free P"), 1);
    // It leaves the tree before it is freed.
    auto exit_c = std::find(log.begin(), log.end(), "exit C");
    auto free_c = std::find(log.begin(), log.end(), "free C");
    EXPECT_LT(exit_c, free_c);
}

TEST(Node, FreeLaterTakesParentlessNodes) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto orphan = std::make_unique<Probe>("O", log);
    const ObjectId id = orphan->get_instance_id();
    free_later(std::move(orphan));
    EXPECT_TRUE(is_instance_valid(id));
    tree.step(0.1);
    EXPECT_FALSE(is_instance_valid(id));
}

TEST(SceneTree, PauseModesDecideWhoProcesses) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto* stop = tree.get_root()->make_child<Probe>("Stop", log);
    auto* always = tree.get_root()->make_child<Probe>("Always", log);
    always->set_pause_mode(PauseMode::Process);
    auto* inherits = always->make_child<Probe>("Inherits", log);
    auto* stops_again = always->make_child<Probe>("StopsAgain", log);
    stops_again->set_pause_mode(PauseMode::Stop);
    (void)stop;
    (void)inherits;
    log.clear();
    tree.set_paused(true);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"process Always", "process Inherits"}));
    log.clear();
    tree.set_paused(false);
    tree.step(0.1);
    EXPECT_EQ(log.size(), 4u);
}

TEST(SceneTree, DeferredCallsRunThisFrameAndNextFrameCallsTheNext) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto* owner = tree.get_root()->make_child<Node>("Owner");
    tree.call_next_frame([&] { log.push_back("next"); });
    tree.call_deferred([&] {
        log.push_back("deferred");
        tree.call_deferred([&] { log.push_back("deferred from deferred"); });
        tree.call_next_frame([&] { log.push_back("next from deferred"); });
        tree.call_next_frame([&] { log.push_back("never: owner freed"); }, owner);
    });
    tree.call_deferred([&] { log.push_back("owned"); }, owner);
    owner->queue_free();  // freed at the end of the frame, after the deferred calls
    tree.step(0.1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"next", "deferred", "owned", "deferred from deferred"}));
    log.clear();
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"next from deferred"}));
}

TEST(SceneTree, CompletionsInOneFrameFireInTheOrderTheirWaitsStarted) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    auto* late_timer = tree.get_root()->make_child<Timer>("Late");
    auto tree_timer = tree.create_timer(0.5);  // started first
    late_timer->start(0.3);                    // started second, due earlier
    tree_timer->timeout.connect([&] { log.push_back("tree timer"); });
    late_timer->timeout.connect([&] { log.push_back("timer node"); });
    tree.step(0.25);
    EXPECT_TRUE(log.empty());
    tree.step(0.3);  // both are due in this frame
    EXPECT_EQ(log, (std::vector<std::string>{"tree timer", "timer node"}));
}

// A cosmetic loop (a pulse, a wave) plays on while the tree counts as idle; anything else that
// ticks keeps it busy.
TEST(SceneTree, AmbientTickersDoNotKeepTheTreeBusy) {
    SceneTree tree;
    Node* node = tree.get_root()->make_child<Node>();
    double value = 0;
    auto loop = create_tween(*node);
    loop->set_ambient();
    loop->tween_method<double>([&value](double v) { value = v; }, 0.0, 1.0, 10.0);
    EXPECT_FALSE(tree.has_pending_work());
    tree.step(0.5);
    EXPECT_GT(value, 0.0) << "it still moves";
    auto real = create_tween(*node);
    real->tween_interval(0.1);
    EXPECT_TRUE(tree.has_pending_work());
    for (int i = 0; i < 10; ++i)
        tree.step(0.05);
    EXPECT_FALSE(tree.has_pending_work());
}

// A one-shot timer restarted on every timeout (a foil's shine) is busy unless marked ambient.
TEST(SceneTree, AnAmbientTimerNodeDoesNotKeepTheTreeBusy) {
    SceneTree tree;
    auto* shine = tree.get_root()->make_child<Timer>();
    int beats = 0;
    shine->timeout.connect([&] {
        ++beats;
        shine->start(0.1);
    });
    shine->start(0.1);
    EXPECT_TRUE(tree.has_pending_work());
    shine->set_ambient(true);
    EXPECT_FALSE(tree.has_pending_work());
    for (int i = 0; i < 10; ++i)
        tree.step(0.05);
    EXPECT_GE(beats, 4) << "it still beats";
}

// Under the pause only what runs there is due: a tween of a stopped node and a timer of the game
// world wait for the resume, so a paused tree can come to rest.
TEST(SceneTree, APausedTreeWaitsOnlyForWhatRunsUnderThePause) {
    SceneTree tree;
    auto* world = tree.get_root()->make_child<Node>("World");
    auto* menu = tree.get_root()->make_child<Node>("Menu");
    menu->set_pause_mode(PauseMode::Process);
    create_tween(*world)->tween_interval(1.0);
    tree.create_timer(1.0);
    auto* timer = world->make_child<Timer>("Timer");
    timer->start(1.0);
    tree.step(0.016);
    tree.set_paused(true);
    EXPECT_FALSE(tree.has_pending_work());
    create_tween(*menu)->tween_interval(1.0);
    EXPECT_TRUE(tree.has_pending_work());
}

// A timer of the game world stops under the pause unless it was made to run there.
TEST(SceneTree, TimersStopWhilePausedUnlessMadeToRun) {
    SceneTree tree;
    int paused_fired = 0, stopped_fired = 0, default_fired = 0;
    tree.create_timer(0.001, true)->timeout.connect([&] { ++paused_fired; });
    tree.create_timer(0.001, false)->timeout.connect([&] { ++stopped_fired; });
    tree.create_timer(0.001)->timeout.connect([&] { ++default_fired; });
    tree.set_paused(true);
    tree.step(0.016);
    EXPECT_EQ(paused_fired, 1);
    EXPECT_EQ(stopped_fired, 0);
    EXPECT_EQ(default_fired, 0);
    tree.set_paused(false);
    tree.step(0.016);
    EXPECT_EQ(stopped_fired, 1);
    EXPECT_EQ(default_fired, 1);
}

TEST(SceneTree, TimerNodeRestartsAndStops) {
    SceneTree tree;
    auto* timer = tree.get_root()->make_child<Timer>();
    int fired = 0;
    timer->timeout.connect([&] { ++fired; });
    timer->start(1.0);
    tree.step(0.6);
    timer->start(1.0);  // restart
    tree.step(0.6);
    EXPECT_EQ(fired, 0);
    tree.step(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->is_stopped());
    timer->start(0.2);
    timer->stop();
    tree.step(1.0);
    EXPECT_EQ(fired, 1);
}

TEST(SceneTree, GroupsListMembersInTheOrderTheyJoined) {
    SceneTree tree;
    Node* a = tree.get_root()->make_child<Node>("A");
    Node* b = tree.get_root()->make_child<Node>("B");
    b->add_to_group("choices");
    a->add_to_group("choices");
    EXPECT_EQ(tree.get_nodes_in_group("choices"), (std::vector<Node*>{b, a}));
    auto out = tree.get_root()->remove_child(b);
    EXPECT_EQ(tree.get_nodes_in_group("choices"), (std::vector<Node*>{a}));
    EXPECT_TRUE(out->is_in_group("choices"));  // membership is kept outside the tree
    tree.get_root()->add_child(std::move(out));
    EXPECT_EQ(tree.get_nodes_in_group("choices").size(), 2u);
}

TEST(SceneTree, ChangeSceneByNameHappensAtTheEndOfTheFrame) {
    SceneTree tree;
    tree.register_scene("run", [] { return std::make_unique<Node>("MacroController"); });
    EXPECT_FALSE(tree.change_scene_to("missing"));
    EXPECT_EQ(tree.get_last_requested_scene(), "missing");
    EXPECT_TRUE(tree.change_scene_to("run"));
    EXPECT_EQ(tree.get_current_scene(), nullptr);
    tree.step(0.016);
    ASSERT_NE(tree.get_current_scene(), nullptr);
    EXPECT_EQ(tree.get_current_scene()->get_name(), "MacroController");
}

// --- the per-frame walk: the tree order is kept between frames, so changes must show ---

// A node that logs its processing and runs a hook at it.
class Hooked : public Node {
  public:
    Hooked(std::string name, std::vector<std::string>& log, std::function<void()> hook = {})
        : Node(std::move(name)), log_(log), hook_(std::move(hook)) {
        set_process(true);
    }
    void _process(double) override {
        log_.push_back(get_name());
        if (hook_) std::exchange(hook_, {})();
    }

  private:
    std::vector<std::string>& log_;
    std::function<void()> hook_;
};

TEST(SceneTreeWalk, OrderFollowsMovesAndNewChildrenFromTheNextFrame) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* root = tree.get_root();
    Node* a = root->make_child<Hooked>("A", log);
    root->make_child<Hooked>("B", log);
    Node* c = root->make_child<Hooked>("C", log);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
    log.clear();
    root->move_child(c, 0);
    a->make_child<Hooked>("A1", log);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A", "A1", "B"}));
}

TEST(SceneTreeWalk, ChangesDuringTheWalkKeepTheFramesSnapshot) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* root = tree.get_root();
    Node* late = nullptr;
    Node* stopped = nullptr;
    // The first node frees a later one (and its child) at once, switches a third off and adds a
    // new one.
    root->make_child<Hooked>("First", log, [&] {
        root->remove_child(late).reset();
        stopped->set_process(false);
        root->make_child<Hooked>("Added", log);
    });
    late = root->make_child<Hooked>("Late", log);
    late->make_child<Hooked>("LateChild", log);
    stopped = root->make_child<Hooked>("Stopped", log);
    tree.step(0.1);
    // Freed and switched-off nodes are skipped, the new one waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"First"}));
    log.clear();
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"First", "Added"}));
}

TEST(SceneTreeWalk, ANodeMovedElsewhereDuringTheWalkIsProcessedOnce) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* root = tree.get_root();
    Node* front = root->make_child<Node>("Front");
    Hooked* moved = nullptr;
    root->make_child<Hooked>("First", log, [&] { moved->reparent(front); });
    moved = root->make_child<Hooked>("Moved", log);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"First", "Moved"}));
    log.clear();
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Moved", "First"}));
}

TEST(SceneTreeWalk, PauseModeChangesCountWithoutAChangeOfTree) {
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* group = tree.get_root()->make_child<Node>("Group");
    group->make_child<Hooked>("Child", log);
    tree.set_paused(true);
    tree.step(0.1);
    EXPECT_TRUE(log.empty());
    group->set_pause_mode(PauseMode::Process);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Child"}));
    log.clear();
    group->set_pause_mode(PauseMode::Stop);
    tree.set_paused(false);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Child"}));
}

TEST(SceneTreeWalk, NodesUnderPlainOnesAreCalledWhereverTheyGo) {
    // Plain nodes drop out of the walk once learnt; what processes below them must not.
    std::vector<std::string> log;  // outlives the tree, whose nodes write to it
    SceneTree tree;
    Node* root = tree.get_root();
    Node* left = root->make_child<Node>("Left")->make_child<Node>("Deep");
    Node* right = root->make_child<Node>("Right");
    Node* x = left->make_child<Hooked>("X", log);
    right->make_child<Hooked>("Y", log);
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"X", "Y", "X", "Y"}));
    log.clear();
    x->reparent(right);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Y", "X"}));
    log.clear();
    std::unique_ptr<Node> taken = right->remove_child(x);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Y"}));
    log.clear();
    x = left->add_child(std::move(taken));
    x->set_process(false);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"Y"}));
    log.clear();
    x->set_process(true);
    tree.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"X", "Y"}));
}

TEST(SceneTreeWalk, InputAndPendingWorkReachNodesBelowPlainOnes) {
    SceneTree tree;
    Node* plain = tree.get_root()->make_child<Node>("Plain")->make_child<Node>("Plainer");
    tree.step(0.1);
    EXPECT_FALSE(tree.has_pending_work());
    auto* timer = plain->make_child<Timer>("Timer");
    timer->start(0.15);
    EXPECT_TRUE(tree.has_pending_work());
    tree.step(0.1);
    EXPECT_TRUE(tree.has_pending_work());
    tree.step(0.1);
    EXPECT_FALSE(tree.has_pending_work());

    struct Listener : Node {
        Listener() : Node("Listener") { set_process_input(false); }
        void _input(const InputEvent&) override { ++events; }
        int events = 0;
    };
    auto* listener = plain->make_child<Listener>();
    tree.push_input(std::make_unique<InputEventKey>());
    tree.step(0.1);
    EXPECT_EQ(listener->events, 0);
    listener->set_process_input(true);
    tree.push_input(std::make_unique<InputEventKey>());
    tree.step(0.1);
    EXPECT_EQ(listener->events, 1);
}

TEST(Variant, KeepsTypesAndOrder) {
    VariantMap m;
    m.set("b", 2);
    m.set("a", VariantList{1, "x", nullptr, Vector2(1, 2)});
    m.set("b", 2.5);
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(m.get("b").is_real());
    EXPECT_EQ(m.get("a").as_list()[1].as_string(), "x");
    Variant copy = Variant(m);
    EXPECT_EQ(copy.as_map(), m);
    EXPECT_EQ(Variant(int64_t{9223372036854775807}).as_int(), 9223372036854775807);
    EXPECT_EQ(Variant("text").as_int(7), 7);  // a fallback for another type
    EXPECT_EQ(Variant(true).as_real(3.0), 3.0);
}

}  // namespace
}  // namespace engine
