#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class InputEvent;

// Something the tree moves on every frame in its advance phase: tree timers, tweens.
class Ticker {
  public:
    virtual ~Ticker() = default;
    // Moves on by delta. Returns false once done; the tree then drops it.
    virtual bool tick(double delta) = 0;
    // Whether it moves while the tree is paused.
    virtual bool processes_while_paused() const { return false; }
    // A cosmetic loop that plays for as long as some state lasts (a pulse, a wave): it moves
    // like any other ticker but is not something due to happen, so a tree whose only tickers
    // are ambient counts as idle.
    virtual bool is_ambient() const { return false; }
    // Held until something else happens first (a tween of a node outside the tree moves on only
    // once the node is back): not due by itself, so the tree does not count it as pending, as it
    // does not count a timer node outside the tree. What waits on it shows as a pending wait.
    virtual bool is_held() const { return false; }
};

// A one-shot timer owned by the tree (create_timer). Connect to `timeout` with an owner.
class SceneTreeTimer : public Object, public Ticker {
  public:
    SceneTreeTimer(class SceneTree& tree, double seconds, bool process_while_paused);

    Signal<> timeout;
    double get_time_left() const { return time_left_; }
    void set_time_left(double seconds) { time_left_ = seconds; }
    // Stops the timer without firing.
    void cancel() { cancelled_ = true; }

    bool tick(double delta) override;
    bool processes_while_paused() const override { return process_while_paused_; }

  private:
    SceneTree& tree_;
    double time_left_;
    bool process_while_paused_;
    bool cancelled_ = false;
    uint64_t order_;
};

// The scene tree: a root node, the current scene, groups, pause, deferred calls and the frame.
//
// One step(delta) runs these phases in order:
//   1. calls queued with call_next_frame during the previous frame
//   2. input: queued events go to `input_event`, then to _input of the nodes in tree order
//   3. the clock moves on by delta
//   4. advance: tree tickers (timers, tweens), then _advance of the nodes in tree order;
//      completions they post fire afterwards in the order their waits started
//   5. process: `process_started`, then _process of the nodes in tree order
//   6. deferred calls, including those queued while they run
//   7. frees queued during the frame, then a pending change of scene
//   8. `frame_finished` (stores that coalesce their writes save here)
// Each callback goes only to the nodes whose class overrides it (see Node), that have it switched
// on and that can process now (pause modes); the tree keeps a list per callback.
// Nodes added during a phase take part from the next phase that starts after they were added.
class SceneTree {
  public:
    explicit SceneTree(Clock::Mode clock_mode = Clock::Mode::Manual);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* get_root() const { return root_.get(); }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    uint64_t get_frame() const { return frame_; }
    // Inside step(): the delta of the frame being run.
    double get_frame_delta() const { return frame_delta_; }

    // --- scenes ---
    Node* get_current_scene() const { return object_from_id_as<Node>(current_scene_); }
    // Puts a scene under the root at once, freeing the current one.
    Node* set_current_scene(std::unique_ptr<Node> scene);
    // Replaces the current scene at the end of the frame.
    void change_scene(std::unique_ptr<Node> scene);
    using SceneFactory = std::function<std::unique_ptr<Node>()>;
    void register_scene(const std::string& name, SceneFactory factory);
    bool has_scene(std::string_view name) const;
    // Changes to a registered scene at the end of the frame. Returns false for an unknown name;
    // the request is remembered either way.
    bool change_scene_to(std::string_view name);
    const std::string& get_last_requested_scene() const { return last_requested_scene_; }

    // --- pause ---
    void set_paused(bool paused) { paused_ = paused; }
    bool is_paused() const { return paused_; }

    // --- groups ---
    // Members inside the tree, in the order they joined the group.
    std::vector<Node*> get_nodes_in_group(std::string_view group) const;
    Node* get_first_node_in_group(std::string_view group) const;

    // --- calls and timers ---
    // Runs in this frame's deferred phase (or the next frame's, when called after it).
    // Skipped when the owner is gone by then.
    void call_deferred(std::function<void()> fn, const Object* owner = nullptr);
    // Runs at the start of the next frame. Skipped when the owner is gone by then.
    void call_next_frame(std::function<void()> fn, const Object* owner = nullptr);
    // A timer of the game world: it stops while the tree is paused. One that must run under the
    // pause (a change of the input gate, the pause menu's own notices) says so here.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_while_paused = false);
    void add_ticker(std::shared_ptr<Ticker> ticker);

    // A number that orders completions: take one when a wait starts, and post the completion
    // with it; completions posted in one advance phase fire in ascending order.
    static uint64_t next_wait_order();
    void post_completion(uint64_t order, std::function<void()> fn, const Object* owner = nullptr);

    // --- input ---
    // Queues an event for the next step's input phase.
    void push_input(std::unique_ptr<InputEvent> event);
    // How many input events have been dispatched so far, the one being dispatched included:
    // tells a change made while one event is handled from one made before it.
    uint64_t get_input_event_count() const { return input_events_; }
    // Sees every event before the nodes do (the input map listens here).
    Signal<const InputEvent&> input_event;

    // --- frames ---
    void step(double delta);
    // Emitted at the start of every step's process phase (the hover areas are tested here).
    Signal<> process_started;
    // Emitted once at the very end of every step, after the frees and a change of scene.
    Signal<> frame_finished;
    // Frees what is queued now (also done at the end of every step).
    void flush_frees();
    // Whether anything is due to happen without new input: tickers that are not ambient, queued
    // calls, input or frees, a change of scene, or a node whose _has_pending_work says so.
    bool has_pending_work() const;
    // Runs fn on every node inside the tree, in tree order, over a snapshot taken first. It
    // walks the whole tree: not for every frame.
    void for_each_node_in_tree_order(const std::function<void(Node*)>& fn) const;
    // Whether node a comes before node b in tree order (a parent before its children, children
    // in order). Both must be inside this tree.
    static bool is_before_in_tree_order(const Node* a, const Node* b);

    // Ends the main loop after this frame; the process exits with `status`.
    void quit(int status = 0) {
        quit_requested_ = true;
        exit_status_ = status;
    }
    bool is_quit_requested() const { return quit_requested_; }
    int get_exit_status() const { return exit_status_; }

    // Called by nodes.
    void node_group_joined(Node* node, const std::string& group);
    void node_group_left(Node* node, const std::string& group);
    void queue_delete(ObjectId id);
    // A node of the callback's list joined or left the tree or it, or children holding some
    // were reordered: the list is taken anew.
    void callback_list_changed(NodeCallback callback) {
        ++callback_lists_[static_cast<size_t>(callback)].version;
    }

  private:
    struct Call {
        std::function<void()> fn;
        ObjectId owner;
        bool has_owner = false;
    };
    struct Completion {
        uint64_t order;
        std::function<void()> fn;
        ObjectId owner;
        bool has_owner;
    };

    static void run_call(const Call& c);
    void run_deferred();
    void run_frees();

    Clock clock_;
    std::unique_ptr<Node> root_;
    ObjectId current_scene_;
    std::unique_ptr<Node> pending_scene_;
    bool pending_scene_change_ = false;
    std::map<std::string, SceneFactory, std::less<>> factories_;
    std::string last_requested_scene_;
    bool paused_ = false;
    bool quit_requested_ = false;
    int exit_status_ = 0;
    uint64_t frame_ = 0;
    uint64_t input_events_ = 0;
    double frame_delta_ = 0.0;
    bool in_deferred_phase_ = false;

    // Per callback, the nodes inside the tree that take part in it, in tree order, with their
    // ids; kept until a node enters, leaves, moves or changes what it takes part in. A walk
    // holds its own reference, so a change during the walk builds a new list and leaves the
    // walk's alone.
    struct OrderEntry {
        Node* node;
        ObjectId id;
    };
    using OrderList = std::vector<OrderEntry>;
    static void collect_participants(const Node& node, NodeCallback callback, OrderList& out);
    const std::shared_ptr<const OrderList>& participants(NodeCallback callback) const;
    // Calls fn on every node of the list that is still inside the tree when its turn comes.
    template <typename Fn>
    void for_each_participant(NodeCallback callback, Fn&& fn) const;
    struct CallbackList {
        std::shared_ptr<const OrderList> nodes;
        std::shared_ptr<OrderList> spare;  // the list before, its storage kept for the next
        uint64_t version = 1;
        uint64_t built_for = 0;
    };
    mutable std::array<CallbackList, kNodeCallbackCount> callback_lists_;

    std::map<std::string, std::vector<ObjectId>, std::less<>> groups_;
    std::vector<Call> deferred_;
    std::vector<Call> next_frame_;
    std::vector<std::shared_ptr<Ticker>> tickers_;
    std::vector<Completion> completions_;
    std::vector<std::unique_ptr<InputEvent>> input_queue_;
};

template <typename Fn>
void SceneTree::for_each_participant(NodeCallback callback, Fn&& fn) const {
    const std::shared_ptr<const OrderList> list = participants(callback);
    const uint64_t& version_now = callback_lists_[static_cast<size_t>(callback)].version;
    const uint64_t version = version_now;
    for (const OrderEntry& entry : *list) {
        // While the list has not changed since the walk began, every entry is alive. After that
        // one may have been freed: only a live id (ids are never reused) still has its node.
        if (version_now != version && !is_instance_valid(entry.id)) continue;
        if (entry.node->is_inside_tree()) fn(entry.node);
    }
}

}  // namespace engine
