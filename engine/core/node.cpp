/*
 * Keeps the ownership tree of nodes and carries each subtree into and out of a scene tree.
 * Entering runs from parent to children, while ready and exit run from children to parent.
 * Handlers called on the way may change the hierarchy, so these walks hold ids and check each
 * child again before visiting it. Alongside, every node counts how many nodes of its subtree take
 * part in each tree callback, and these counts must follow each entry, exit and switch. Deferred
 * frees are only queued here.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/free_queue.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {

namespace detail {

FreeQueue& free_queue() {
    static FreeQueue q;
    return q;
}

}  // namespace detail

namespace {

// Input is 1, Advance 2, Process 4 and PendingWork 8, so 0xF stands for all four.
constexpr uint8_t bit_of(NodeCallback callback) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(callback));
}

// Per class, the callbacks it may override: all until a node of the class runs a base one.
// Keyed by the address of the class's type_info: should a class have two, it is learnt twice.
uint8_t& overrides_of_class(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, uint8_t> classes;
    // try_emplace inserts 0xF only for a class not seen before; bits already cleared stay cleared.
    return classes.try_emplace(&type, uint8_t{0xF}).first->second;
}

// Ids are never reused: a live id still names the node it was taken from.
Node* live_node(ObjectId id) {
    return static_cast<Node*>(object_from_id(id));
}

// The ids of a node's children, for a walk whose handlers may add, remove or free children. All
// walks share one stack, taken and given back in order, so that a tree entering allocates once.
class ChildIds {
  public:
    explicit ChildIds(const std::vector<std::unique_ptr<Node>>& children) : base_(stack().size()) {
        for (const auto& c : children)
            stack().push_back(c->get_instance_id());
        end_ = stack().size();
    }
    ~ChildIds() { stack().resize(base_); }
    ChildIds(const ChildIds&) = delete;
    ChildIds& operator=(const ChildIds&) = delete;

    size_t size() const { return end_ - base_; }
    ObjectId operator[](size_t i) const { return stack()[base_ + i]; }

  private:
    static std::vector<ObjectId>& stack() {
        thread_local std::vector<ObjectId> ids;
        return ids;
    }
    // Offsets rather than pointers, because a nested walk may grow the shared vector and move its
    // storage.
    size_t base_;
    size_t end_;
};

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first, deepest first, while this node is still whole.
    while (!children_.empty()) {
        // Taken off the list before it is destroyed, so code run by its destructor does not find a
        // dying child here.
        std::unique_ptr<Node> c = std::move(children_.back());
        children_.pop_back();
        c->parent_ = nullptr;
        c.reset();
    }
    // A node that went through propagate_exit_tree has already left its groups and has no tree
    // here.
    if (tree_) {
        for (auto& g : groups_)
            tree_->node_group_left(this, g);
    }
}

void Node::add_child_node(std::unique_ptr<Node> child) {
    if (!child) return;
    if (child->parent_) {
        print_error("add_child: node '" + child->name_ + "' already has a parent");
        return;
    }
    Node* raw = child.get();
    // The parent link must be set before the child enters, since update_part follows it to raise
    // the ancestors' counts.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    _children_changed();
    if (tree_) {
        // The whole subtree enters before any of it becomes ready, so a _ready handler can already
        // find its siblings' children inside the tree.
        raw->propagate_enter_tree(tree_);
        raw->propagate_ready();
    }
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Exits while still linked to its parent, so that its counts are taken off every ancestor.
    if (child->tree_) child->propagate_exit_tree();
    // Exiting may have changed the list; find the child again.
    it = std::find_if(children_.begin(), children_.end(),
                      [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    _children_changed();
    return out;
}

void Node::reparent(Node* new_parent) {
    // Moving a node under itself or one of its descendants would make a cycle that owns itself.
    if (!new_parent || new_parent == parent_ || is_ancestor_of(new_parent) || new_parent == this)
        return;
    std::unique_ptr<Node> self;
    if (parent_) {
        // Inside a tree this is a real exit and, if the new parent is in a tree, a new entry, with
        // their signals; _ready does not run again.
        self = parent_->remove_child(this);
    } else {
        print_error("reparent: node '" + name_ + "' has no parent that owns it");
        return;
    }
    new_parent->add_child_node(std::move(self));
}

void Node::move_child(Node* child, int to_index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> c = std::move(*it);
    children_.erase(it);
    const int n = static_cast<int>(children_.size());
    // A negative index counts from the end of the final list. With four children, n is 3 after the
    // erase, so -1 gives 3 (last) and -4 gives 0; 9 is clamped to 3.
    to_index = std::clamp(to_index < 0 ? n + 1 + to_index : to_index, 0, n);
    children_.insert(children_.begin() + to_index, std::move(c));
    if (tree_) {
        // The counts stay the same, but the order of nodes has changed, which matters only to
        // callbacks that have a member in this subtree.
        for (int i = 0; i < kNodeCallbackCount; ++i)
            if (subtree_parts_[static_cast<size_t>(i)] != 0)
                tree_->callback_list_changed(static_cast<NodeCallback>(i));
    }
    _children_changed();
}

int Node::get_index() const {
    if (!parent_) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

Node* Node::get_child(int index) const {
    if (index < 0) index += static_cast<int>(children_.size());
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index].get();
}

std::vector<Node*> Node::get_children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.push_back(c.get());
    return out;
}

bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Node* Node::get_node_or_null(std::string_view path) const {
    const Node* at = this;
    if (!path.empty() && path.front() == '/') {
        // Climbs to the topmost ancestor, whether or not it is in a scene tree. For "/root/A",
        // "root" must match that node's name and "A" is left for the loop below.
        while (at->parent_)
            at = at->parent_;
        path.remove_prefix(1);
        // The first element names the root itself.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first != at->name_) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path yields the starting
        // node.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            if (!at) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        // Among siblings of the same name, the first in child order wins.
        for (auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Node*>(at);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    // Direct children are checked before any deeper level, so a child beats a grandchild under an
    // earlier sibling. Below that, the branches are searched one after another.
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive) {
        for (auto& c : children_)
            if (Node* n = c->find_child(name, true)) return n;
    }
    return nullptr;
}

std::string Node::get_path() const {
    if (!parent_) return "/" + name_;
    return parent_->get_path() + "/" + name_;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    groups_.push_back(group);
    if (tree_) tree_->node_group_joined(this, group);
}

void Node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->node_group_left(this, group);
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::queue_free() {
    if (queued_for_deletion_) return;
    if (!parent_ && !tree_) {
        print_error("queue_free: node '" + name_ + "' has no parent; use free_later");
        return;
    }
    queued_for_deletion_ = true;
    // Queued by id: should the node die before the queue is handled, its id cannot name another
    // node.
    detail::free_queue().ids.push_back(get_instance_id());
}

void free_later(std::unique_ptr<Node> node) {
    if (!node) return;
    if (node->get_parent()) {
        // The parent's unique_ptr owns the node too, so this one must let go without deleting it.
        node.release()->queue_free();  // still owned by its parent
        return;
    }
    // The id has to be read before the move below empties the pointer.
    detail::free_queue().ids.push_back(node->get_instance_id());
    detail::free_queue().orphans.push_back(std::move(node));
}

void Node::set_process(bool enabled) {
    process_enabled_ = enabled;
    update_part(NodeCallback::Process, tree_);
}

void Node::set_process_input(bool enabled) {
    input_enabled_ = enabled;
    update_part(NodeCallback::Input, tree_);
}

void Node::_advance(double /*delta*/) {
    learn_not_overridden(NodeCallback::Advance);
}

void Node::_process(double /*delta*/) {
    learn_not_overridden(NodeCallback::Process);
}

void Node::_input(const InputEvent& /*event*/) {
    learn_not_overridden(NodeCallback::Input);
}

bool Node::_has_pending_work() const {
    learn_not_overridden(NodeCallback::PendingWork);
    return false;
}

bool Node::should_take_part(NodeCallback callback) const {
    // A bit still set means only that no base callback has run yet, so a node may be listed until
    // its first call shows otherwise.
    if (!tree_ || (overridden_ & bit_of(callback)) == 0) return false;
    switch (callback) {
        case NodeCallback::Process:
            return process_enabled_;
        case NodeCallback::Input:
            return input_enabled_;
        case NodeCallback::Advance:
        case NodeCallback::PendingWork:
            return true;
    }
    return true;
}

void Node::update_part(NodeCallback callback, SceneTree* tree) const {
    const uint8_t bit = bit_of(callback);
    const bool take_part = should_take_part(callback);
    // counted_ records what was last added to the counts, so repeated calls change nothing and
    // each node is counted at most once per callback.
    if (take_part == ((counted_ & bit) != 0)) return;
    counted_ ^= bit;
    const auto index = static_cast<size_t>(callback);
    // Covers the node itself and all its ancestors: in root/A/B, B joining adds one to each of the
    // three.
    for (const Node* n = this; n; n = n->parent_) {
        if (take_part)
            ++n->subtree_parts_[index];
        else
            --n->subtree_parts_[index];
    }
    if (tree) tree->callback_list_changed(callback);
}

void Node::update_parts(SceneTree* tree) const {
    for (int i = 0; i < kNodeCallbackCount; ++i)
        update_part(static_cast<NodeCallback>(i), tree);
}

void Node::learn_not_overridden(NodeCallback callback) const {
    // Clears the bit for the class and for this node. Nodes that enter later start from the class
    // record; others already inside learn it at their own first base call.
    overrides_of_class(typeid(*this)) &= static_cast<uint8_t>(~bit_of(callback));
    overridden_ &= static_cast<uint8_t>(~bit_of(callback));
    update_part(callback, tree_);
}

bool Node::can_process() const {
    if (!tree_ || !tree_->is_paused()) return true;
    // The nearest node with a mode other than Inherit decides, so a Process node runs even under a
    // Stop parent. If all inherit, the answer is false.
    for (const Node* n = this; n; n = n->parent_) {
        if (n->pause_mode_ == PauseMode::Process) return true;
        if (n->pause_mode_ == PauseMode::Stop) return false;
    }
    return false;
}

void Node::propagate_enter_tree(SceneTree* tree) {
    tree_ = tree;
    // Done on entry and not in the constructor, where typeid would still name the base class. The
    // tree and these bits must be set before update_parts reads them.
    overridden_ &= overrides_of_class(typeid(*this));
    update_parts(tree_);
    for (auto& g : groups_)
        tree_->node_group_joined(this, g);
    _enter_tree();
    tree_entered.emit();
    // Children may be added or removed by the handlers; walk by id.
    const ChildIds ids(children_);
    for (size_t i = 0; i < ids.size(); ++i) {
        Node* c = live_node(ids[i]);
        // Skips children that died or moved away, and those a handler added, which entered through
        // add_child_node since tree_ was already set.
        if (c && c->parent_ == this && !c->tree_) c->propagate_enter_tree(tree);
    }
}

void Node::propagate_ready() {
    const ChildIds ids(children_);
    for (size_t i = 0; i < ids.size(); ++i) {
        Node* c = live_node(ids[i]);
        if (c && c->parent_ == this && c->tree_) c->propagate_ready();
    }
    if (!ready_done_ && tree_) {
        // Set before the handlers run, so a nested call or a later return to a tree does not
        // repeat them.
        ready_done_ = true;
        _ready();
        ready.emit();
    }
}

void Node::propagate_exit_tree() {
    const ChildIds ids(children_);
    for (size_t i = 0; i < ids.size(); ++i) {
        Node* c = live_node(ids[i]);
        if (c && c->parent_ == this && c->tree_) c->propagate_exit_tree();
    }
    // tree_ is still set here, so exit handlers can reach the tree.
    tree_exiting.emit();
    _exit_tree();
    SceneTree* tree = tree_;
    if (tree) {
        for (auto& g : groups_)
            tree->node_group_left(this, g);
    }
    // With tree_ cleared, should_take_part is false for every callback, so update_parts takes the
    // node out of all its counts. The saved pointer still tells the old tree.
    tree_ = nullptr;
    update_parts(tree);
}

void Node::collect_tree_order(std::vector<ObjectId>& out) const {
    // Each parent comes before its children, and siblings follow in child order.
    out.push_back(get_instance_id());
    for (auto& c : children_)
        c->collect_tree_order(out);
}

}  // namespace engine
