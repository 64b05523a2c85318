#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

class SceneTree;
class InputEvent;

enum class PauseMode {
    Inherit,  // as the parent (the root stops)
    Stop,     // does not process while the tree is paused
    Process,  // processes while the tree is paused
};

// The callbacks the tree makes on the nodes that take part in them (see SceneTree::step).
enum class NodeCallback : uint8_t { Input, Advance, Process, PendingWork };
inline constexpr int kNodeCallbackCount = 4;

// A node of the scene tree. A parent owns its children; a node outside any parent is owned by
// whoever made it. Nodes are freed by queue_free() at the end of the frame.
class Node : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& get_name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // --- hierarchy ---
    Node* get_parent() const { return parent_; }
    template <typename T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        add_child_node(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    // Makes a child of type T from the arguments and adds it.
    template <typename T, typename... A>
    T* make_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Takes a child out; it leaves the tree and is handed back to the caller.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a node to another parent, keeping it alive.
    void reparent(Node* new_parent);
    void move_child(Node* child, int to_index);
    int get_index() const;
    int get_child_count() const { return static_cast<int>(children_.size()); }
    Node* get_child(int index) const;
    std::vector<Node*> get_children() const;
    bool is_ancestor_of(const Node* node) const;

    // A relative path ("A/B", "../C") or an absolute one ("/root/A"). nullptr when absent.
    Node* get_node_or_null(std::string_view path) const;
    Node* get_node(std::string_view path) const { return get_node_or_null(path); }
    template <typename T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node_or_null(path));
    }
    Node* find_child(std::string_view name, bool recursive = true) const;
    std::string get_path() const;

    // --- tree ---
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* get_tree() const { return tree_; }
    bool is_ready() const { return ready_done_; }

    // --- groups ---
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& get_groups() const { return groups_; }

    // --- freeing ---
    // Frees the node (with its children) at the end of the frame. Safe to call twice.
    // A node with no parent and outside the tree cannot be freed this way (its maker owns it).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }

    // --- processing ---
    PauseMode get_pause_mode() const { return pause_mode_; }
    void set_pause_mode(PauseMode mode) { pause_mode_ = mode; }
    // Whether this node processes now, given the tree's pause state and the pause modes.
    bool can_process() const;
    void set_process(bool enabled);
    bool is_processing() const { return process_enabled_; }
    void set_process_input(bool enabled);
    bool is_processing_input() const { return input_enabled_; }

    // --- signals ---
    Signal<> tree_entered;
    Signal<> tree_exiting;
    Signal<> ready;

    // --- overridables ---
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    // The tree calls the four below only on the nodes whose class overrides them: the empty
    // base tells the tree, the first time it runs, that nodes of this class need not be called
    // again. So an override never calls the base.
    //
    // Timers, tweens and animations move here, before _process; see SceneTree::step.
    virtual void _advance(double delta);
    virtual void _process(double delta);
    virtual void _input(const InputEvent& event);
    // True while something the node runs will still end by itself (a timer counting down, a
    // one-shot animation playing); loops do not count. Headless runs use it to find idleness.
    virtual bool _has_pending_work() const;

  protected:
    // Called after a child has been added or removed.
    virtual void _children_changed() {}

  private:
    friend class SceneTree;

    void add_child_node(std::unique_ptr<Node> child);
    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    void collect_tree_order(std::vector<ObjectId>& out) const;

    // --- the tree's lists of the nodes that take part in each callback ---
    // Whether the node should be in the list: inside the tree, its class overrides the
    // callback (as far as is known yet), and the callback is switched on.
    bool should_take_part(NodeCallback callback) const;
    // Counts the node in or out of the list as should_take_part now says, telling the tree
    // whose list it is (null when none).
    void update_part(NodeCallback callback, SceneTree* tree) const;
    void update_parts(SceneTree* tree) const;
    // The base callback ran: the node's class does not override it.
    void learn_not_overridden(NodeCallback callback) const;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    SceneTree* tree_ = nullptr;
    std::vector<std::string> groups_;
    PauseMode pause_mode_ = PauseMode::Inherit;
    bool process_enabled_ = true;
    bool input_enabled_ = true;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;
    // Bookkeeping of the tree's callback lists, also learnt in const callbacks: the callbacks
    // the class may override (bits by NodeCallback; all until learnt), those the node is
    // counted in, and per callback how many nodes of this subtree are counted in it.
    mutable uint8_t overridden_ = 0xF;
    mutable uint8_t counted_ = 0;
    mutable std::array<uint32_t, kNodeCallbackCount> subtree_parts_{};
};

// Frees a node that no parent owns at the end of the frame.
void free_later(std::unique_ptr<Node> node);

}  // namespace engine
