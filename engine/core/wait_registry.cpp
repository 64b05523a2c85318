#include "engine/core/wait_registry.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/node.h"

namespace engine {

namespace detail {

struct WaitEntry {
    ObjectId waiter;
    std::string what;
    WaitKind kind = WaitKind::Wait;
    bool abandoned = false;
    uint64_t serial = 0;

    // Whether the entry still counts: its waiter, if it has one, lives.
    bool counts() const { return waiter.is_null() || is_instance_valid(waiter); }
};

namespace {

struct Registry {
    std::vector<std::weak_ptr<WaitEntry>> live;
    // Held here once their token is gone; dropped when their waiter dies.
    std::vector<std::shared_ptr<WaitEntry>> abandoned;
    uint64_t next_serial = 1;

    void prune() {
        std::erase_if(live, [](const std::weak_ptr<WaitEntry>& e) { return e.expired(); });
        std::erase_if(abandoned, [](const std::shared_ptr<WaitEntry>& e) { return !e->counts(); });
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

}  // namespace detail

WaitToken::WaitToken(const Object* waiter, std::string what, WaitKind kind)
    : WaitToken(waiter ? waiter->get_instance_id() : ObjectId{}, std::move(what), kind) {}

WaitToken::WaitToken(ObjectId waiter, std::string what, WaitKind kind) {
    auto& r = detail::registry();
    r.prune();
    entry_ = std::make_shared<detail::WaitEntry>();
    entry_->waiter = waiter;
    entry_->what = std::move(what);
    entry_->kind = kind;
    entry_->serial = r.next_serial++;
    r.live.push_back(entry_);
}

WaitToken::WaitToken(WaitToken&& other) noexcept : entry_(std::move(other.entry_)) {
    other.entry_.reset();
}

WaitToken& WaitToken::operator=(WaitToken&& other) noexcept {
    if (this != &other) {
        abandon();
        entry_ = std::move(other.entry_);
        other.entry_.reset();
    }
    return *this;
}

WaitToken::~WaitToken() {
    abandon();
}

void WaitToken::release() {
    entry_.reset();
}

void WaitToken::abandon() {
    if (!entry_) return;
    // Without a waiter nobody could be resumed, and nothing would ever drop the entry.
    if (!entry_->waiter.is_null() && entry_->counts()) {
        entry_->abandoned = true;
        detail::registry().abandoned.push_back(entry_);
    }
    entry_.reset();
}

std::string PendingWait::describe() const {
    std::string out = waiter + ": " + what;
    if (kind == WaitKind::Decision) out += " (decision)";
    if (abandoned) out += " (can no longer end)";
    return out;
}

std::vector<PendingWait> pending_wait_list() {
    auto& r = detail::registry();
    r.prune();
    std::vector<std::shared_ptr<detail::WaitEntry>> entries;
    // An abandoned entry is still reachable from `live` (its list of abandoned entries keeps
    // it); it is taken from there once.
    for (auto& weak : r.live)
        if (auto e = weak.lock(); e && !e->abandoned) entries.push_back(std::move(e));
    entries.insert(entries.end(), r.abandoned.begin(), r.abandoned.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a->serial < b->serial; });
    std::vector<PendingWait> out;
    for (const auto& e : entries) {
        if (!e->counts()) continue;
        std::string who = "?";
        if (auto* n = object_from_id_as<Node>(e->waiter)) {
            who = n->get_path();
        } else if (Object* o = object_from_id(e->waiter)) {
            who = typeid(*o).name();
        }
        if (!e->waiter.is_null()) who += "#" + std::to_string(e->waiter.value);
        out.push_back(PendingWait{std::move(who), e->what, e->kind, e->abandoned});
    }
    return out;
}

std::vector<std::string> pending_waits() {
    std::vector<std::string> out;
    for (const PendingWait& w : pending_wait_list())
        out.push_back(w.describe());
    return out;
}

std::vector<std::string> stalled_waits() {
    const std::vector<PendingWait> waits = pending_wait_list();
    const bool at_decision = std::any_of(waits.begin(), waits.end(), [](const PendingWait& w) {
        return w.kind == WaitKind::Decision && !w.abandoned;
    });
    std::vector<std::string> out;
    for (const PendingWait& w : waits) {
        if (w.kind == WaitKind::Decision && !w.abandoned) continue;
        // Behind an open decision the other waits may all be waiting for it (a move whose card's
        // effect asks the player to pick); only those that can no longer end hold the run up.
        if (at_decision && !w.abandoned) continue;
        out.push_back(w.describe());
    }
    return out;
}

bool has_decision_point() {
    for (const PendingWait& w : pending_wait_list())
        if (w.kind == WaitKind::Decision && !w.abandoned) return true;
    return false;
}

}  // namespace engine
