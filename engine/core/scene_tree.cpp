/*
 * Drives the node tree one frame at a time: step() drains queues of calls, input, completions and
 * frees in a fixed order and walks the nodes that take part in each callback. Work queued from a
 * handler lands in a member queue, and the queue is swapped out before it is run, so handlers can
 * add to it freely. Nodes and owners are remembered by id and looked up again at the moment of
 * use, which lets handlers free them in between. Lists of participating nodes are cached per
 * callback and rebuilt when their version moves on.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>

#include "engine/core/free_queue.h"
#include "engine/core/log.h"
#include "engine/input/input_event.h"

namespace engine {

// --- SceneTreeTimer ---

SceneTreeTimer::SceneTreeTimer(SceneTree& tree, double seconds, bool process_while_paused)
    : tree_(tree),
      time_left_(seconds),
      process_while_paused_(process_while_paused),
      order_(SceneTree::next_wait_order()) {}

// Running out only posts the completion; `timeout` is emitted later in the advance phase, sorted
// with the others. The timer is its own owner there, so the emission is skipped if the timer no
// longer exists.
bool SceneTreeTimer::tick(double delta) {
    if (cancelled_) return false;
    time_left_ -= delta;
    // The tolerance absorbs rounding: ten steps of 0.1 take 1.0 down to about 1.4e-16 rather than
    // 0, and the timer must still end on the tenth.
    if (time_left_ > 1e-9) return true;
    time_left_ = 0;
    tree_.post_completion(
        order_, [this] { timeout.emit(); }, this);
    return false;
}

// --- SceneTree ---

SceneTree::SceneTree(Clock::Mode clock_mode) : clock_(clock_mode) {
    root_ = std::make_unique<Node>("root");
    root_->set_pause_mode(PauseMode::Stop);
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Let every node see its exit while the tree still exists.
    root_->propagate_exit_tree();
    // Destroys the nodes under the root first; ids of theirs still in the free queue then resolve
    // to null, and run_frees only has detached nodes left to destroy.
    root_.reset();
    run_frees();
    tickers_.clear();
}

// The old scene is detached at once but handed to free_later, not destroyed here. A null scene
// leaves the tree without a current one.
Node* SceneTree::set_current_scene(std::unique_ptr<Node> scene) {
    if (Node* old = get_current_scene()) {
        if (old->get_parent()) free_later(old->get_parent()->remove_child(old));
    }
    // Cleared before add_child, so get_current_scene returns null while the new scene is being
    // added.
    current_scene_ = {};
    if (!scene) return nullptr;
    Node* raw = root_->add_child(std::move(scene));
    current_scene_ = raw->get_instance_id();
    return raw;
}

// The last request in a frame wins, and the scene it replaces is destroyed unused. The flag is
// separate from the pointer because a null scene is a valid request: it removes the current one.
void SceneTree::change_scene(std::unique_ptr<Node> scene) {
    pending_scene_ = std::move(scene);
    pending_scene_change_ = true;
}

void SceneTree::register_scene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

bool SceneTree::has_scene(std::string_view name) const {
    return factories_.count(name) != 0;
}

bool SceneTree::change_scene_to(std::string_view name) {
    last_requested_scene_ = std::string(name);
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        print_error("change_scene_to: no screen named '" + std::string(name) + "'");
        return false;
    }
    // The factory runs now, inside this call; only the swap waits for the end of the frame.
    change_scene(it->second());
    return true;
}

std::vector<Node*> SceneTree::get_nodes_in_group(std::string_view group) const {
    std::vector<Node*> out;
    auto it = groups_.find(group);
    if (it == groups_.end()) return out;
    // Ids of freed nodes or of nodes outside the tree may still be listed, so each one is checked
    // here.
    for (ObjectId id : it->second) {
        Node* n = object_from_id_as<Node>(id);
        if (n && n->is_inside_tree()) out.push_back(n);
    }
    return out;
}

Node* SceneTree::get_first_node_in_group(std::string_view group) const {
    auto nodes = get_nodes_in_group(group);
    return nodes.empty() ? nullptr : nodes.front();
}

// Joining again keeps the first position, so the group's order does not change.
void SceneTree::node_group_joined(Node* node, const std::string& group) {
    auto& ids = groups_[group];
    if (std::find(ids.begin(), ids.end(), node->get_instance_id()) == ids.end())
        ids.push_back(node->get_instance_id());
}

void SceneTree::node_group_left(Node* node, const std::string& group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) return;
    std::erase(it->second, node->get_instance_id());
}

void SceneTree::call_deferred(std::function<void()> fn, const Object* owner) {
    deferred_.push_back(
        Call{std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr});
}

void SceneTree::call_next_frame(std::function<void()> fn, const Object* owner) {
    next_frame_.push_back(
        Call{std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr});
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_while_paused) {
    auto t = std::make_shared<SceneTreeTimer>(*this, seconds, process_while_paused);
    // Tree and caller share the timer. One created during the advance phase is not in that phase's
    // snapshot and first ticks in the next step.
    tickers_.push_back(t);
    return t;
}

void SceneTree::add_ticker(std::shared_ptr<Ticker> ticker) {
    if (ticker) tickers_.push_back(std::move(ticker));
}

// The counter is static, so numbers are unique and ascending across all trees in the process.
uint64_t SceneTree::next_wait_order() {
    static uint64_t next = 1;
    return next++;
}

void SceneTree::post_completion(uint64_t order, std::function<void()> fn, const Object* owner) {
    completions_.push_back(Completion{
        order, std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, owner != nullptr});
}

void SceneTree::push_input(std::unique_ptr<InputEvent> event) {
    if (event) input_queue_.push_back(std::move(event));
}

void SceneTree::run_call(const Call& c) {
    // Checked just before the call, so an earlier call in the same batch that destroys the owner
    // also cancels this one. Without has_owner, a call that never had an owner would look like one
    // with a null id and be dropped.
    if (c.has_owner && !is_instance_valid(c.owner)) return;
    c.fn();
}

void SceneTree::run_deferred() {
    in_deferred_phase_ = true;
    // Calls queued while these run join the same phase; a runaway chain is cut off.
    size_t guard = 0;
    while (!deferred_.empty()) {
        std::vector<Call> batch;
        batch.swap(deferred_);
        for (auto& c : batch)
            run_call(c);
        // Counts batches, not calls: a call that queues itself again runs 10001 times before the
        // cut, and the remainder stays in deferred_ for the next run.
        if (++guard > 10000) {
            print_error("call_deferred: deferred calls keep queueing more; rest left for later");
            break;
        }
    }
    in_deferred_phase_ = false;
}

void SceneTree::flush_frees() {
    run_frees();
}

void SceneTree::run_frees() {
    auto& q = detail::free_queue();
    // Destroying a node may queue more ids, so this repeats until the queue stays empty.
    while (!q.ids.empty()) {
        std::vector<ObjectId> ids;
        ids.swap(q.ids);
        for (ObjectId id : ids) {
            Node* n = object_from_id_as<Node>(id);
            // An id queued twice finds no node the second time. The root is never freed this way.
            if (!n || n == root_.get()) continue;
            if (Node* parent = n->get_parent()) {
                std::unique_ptr<Node> owned = parent->remove_child(n);
                owned.reset();
            } else {
                auto it =
                    std::find_if(q.orphans.begin(), q.orphans.end(),
                                 [n](const std::unique_ptr<Node>& o) { return o.get() == n; });
                if (it != q.orphans.end()) {
                    // Taken out of the orphans before it is destroyed, since its destructor may
                    // change that vector and invalidate the iterator.
                    std::unique_ptr<Node> owned = std::move(*it);
                    q.orphans.erase(it);
                    owned.reset();
                }
            }
        }
    }
}

void SceneTree::step(double delta) {
    frame_delta_ = delta;

    // 1. next-frame calls
    if (!next_frame_.empty()) {
        std::vector<Call> batch;
        // Swapped once, not in a loop as in run_deferred: a call that queues another for the next
        // frame must not see it run in this one.
        batch.swap(next_frame_);
        for (auto& c : batch)
            run_call(c);
    }

    // 2. input
    if (!input_queue_.empty()) {
        std::vector<std::unique_ptr<InputEvent>> events;
        // Events pushed by a handler go to the next step.
        events.swap(input_queue_);
        for (auto& ev : events) {
            // Counted before dispatch so that handlers of the first event already read 1.
            ++input_events_;
            input_event.emit(*ev);
            const InputEvent& event = *ev;
            for_each_participant(NodeCallback::Input, [this, &event](Node* n) {
                // The pause is read again for each node, so a handler that pauses the tree affects
                // the nodes after it for this same event.
                if (n->is_processing_input() && (!paused_ || n->can_process())) n->_input(event);
            });
        }
    }

    // 3. clock
    clock_.advance(delta);

    // 4. advance
    {
        // A copy, because tick() may add tickers and so reallocate tickers_; the added ones start
        // with the next step.
        std::vector<std::shared_ptr<Ticker>> ticking = tickers_;
        std::vector<std::shared_ptr<Ticker>> finished;  // alive until their completions fired
        for (auto& t : ticking) {
            if (paused_ && !t->processes_while_paused()) continue;
            if (!t->tick(delta)) finished.push_back(t);
        }
        if (!finished.empty()) {
            // Erased by identity instead of writing the snapshot back, which would lose tickers
            // added during the ticks.
            std::erase_if(tickers_, [&](const std::shared_ptr<Ticker>& t) {
                return std::find(finished.begin(), finished.end(), t) != finished.end();
            });
        }
        for_each_participant(NodeCallback::Advance, [this, delta](Node* n) {
            if (!paused_ || n->can_process()) n->_advance(delta);
        });
        std::vector<Completion> fired;
        // Taken after both tickers and nodes have advanced. A completion posted by one of these
        // handlers waits for the next step.
        fired.swap(completions_);
        // Sorts by when the wait began, not by when it ran out: if a 0.5 s timer is created before
        // a 0.2 s one and a step of 1.0 ends both, the 0.5 s one fires first.
        std::stable_sort(fired.begin(), fired.end(), [](const Completion& a, const Completion& b) {
            return a.order < b.order;
        });
        for (auto& c : fired) {
            if (c.has_owner && !is_instance_valid(c.owner)) continue;
            c.fn();
        }
    }

    // 5. process
    process_started.emit();
    for_each_participant(NodeCallback::Process, [this, delta](Node* n) {
        if (n->is_processing() && (!paused_ || n->can_process())) n->_process(delta);
    });

    // 6. deferred calls
    run_deferred();

    // 7. frees, then a change of scene
    run_frees();
    if (pending_scene_change_) {
        // Cleared before the swap, so a change requested while the new scene is being added is
        // kept for the next frame.
        pending_scene_change_ = false;
        set_current_scene(std::move(pending_scene_));
        // Destroys the old scene, queued by set_current_scene just above, within this step.
        run_frees();
    }
    // Raised before the signal: listeners read 1 after the first step, while its phases read 0.
    ++frame_;
    frame_finished.emit();
}

// Visits a node before its children, which gives tree order, and skips a subtree whose count for
// this callback is zero.
void SceneTree::collect_participants(const Node& node, NodeCallback callback, OrderList& out) {
    const auto index = static_cast<size_t>(callback);
    if ((node.counted_ & (1u << index)) != 0)
        out.push_back({const_cast<Node*>(&node), node.get_instance_id()});
    for (const auto& child : node.children_)
        if (child->subtree_parts_[index] != 0) collect_participants(*child, callback, out);
}

// Returns the cached list while built_for matches version. Version starts at 1 and built_for at 0,
// so the first call builds. The reference is to a slot that a rebuild replaces; a walk must copy
// the shared pointer.
const std::shared_ptr<const SceneTree::OrderList>& SceneTree::participants(
    NodeCallback callback) const {
    CallbackList& list = callback_lists_[static_cast<size_t>(callback)];
    if (!list.nodes || list.built_for != list.version) {
        // The old list is rebuilt in place unless a walk still holds it.
        std::shared_ptr<OrderList> nodes = std::move(list.spare);
        if (!nodes || nodes.use_count() != 1) nodes = std::make_shared<OrderList>();
        nodes->clear();
        if (root_->subtree_parts_[static_cast<size_t>(callback)] != 0)
            collect_participants(*root_, callback, *nodes);
        // The outgoing list becomes the spare, so two vectors take turns and keep their storage.
        list.spare = std::const_pointer_cast<OrderList>(std::move(list.nodes));
        list.nodes = std::move(nodes);
        list.built_for = list.version;
    }
    return list.nodes;
}

void SceneTree::for_each_node_in_tree_order(const std::function<void(Node*)>& fn) const {
    std::vector<ObjectId> ids;
    root_->collect_tree_order(ids);
    for (ObjectId id : ids) {
        Node* n = object_from_id_as<Node>(id);
        if (n && n->is_inside_tree()) fn(n);
    }
}

// Lifts the deeper node to the other's depth, then both together until they share a parent, and
// compares their indexes there. For a = root/0/2 and b = root/1, a is lifted to root/0, and 0 < 1
// gives true.
bool SceneTree::is_before_in_tree_order(const Node* a, const Node* b) {
    if (a == b) return false;
    auto depth = [](const Node* n) {
        int d = 0;
        for (; n->get_parent(); n = n->get_parent())
            ++d;
        return d;
    };
    int depth_a = depth(a);
    int depth_b = depth(b);
    for (; depth_a > depth_b; --depth_a) {
        a = a->get_parent();
        if (a == b) return false;  // b holds a
    }
    for (; depth_b > depth_a; --depth_b) {
        b = b->get_parent();
        if (b == a) return true;  // a holds b
    }
    while (a->get_parent() != b->get_parent()) {
        a = a->get_parent();
        b = b->get_parent();
    }
    return a->get_index() < b->get_index();
}

bool SceneTree::has_pending_work() const {
    // Only emptiness is tested, so a queued call counts even if its owner is already gone.
    if (!deferred_.empty() || !next_frame_.empty() || !completions_.empty() ||
        !input_queue_.empty() || pending_scene_change_ || !detail::free_queue().ids.empty())
        return true;
    // Under the pause, what stops with the game world is not due: a game paused in the middle
    // of an animation rests at the pause menu.
    for (const auto& t : tickers_)
        if (!t->is_ambient() && !t->is_held() && (!paused_ || t->processes_while_paused()))
            return true;
    bool busy = false;
    for_each_participant(NodeCallback::PendingWork, [&busy](Node* n) {
        // The walk cannot stop early; once busy is true, the remaining nodes are no longer asked.
        busy = busy || (n->can_process() && n->_has_pending_work());
    });
    return busy;
}

}  // namespace engine
