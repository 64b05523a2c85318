#include "engine/core/signal.h"

#include <typeinfo>

#include "engine/core/node.h"

namespace engine {

namespace detail {

namespace {
std::vector<std::weak_ptr<WaitEntry>>& waits() {
    static std::vector<std::weak_ptr<WaitEntry>> w;
    return w;
}
}  // namespace

std::shared_ptr<WaitEntry> register_wait(ObjectId waiter, std::string what) {
    auto entry = std::make_shared<WaitEntry>(WaitEntry{waiter, std::move(what)});
    auto& w = waits();
    std::erase_if(w, [](const std::weak_ptr<WaitEntry>& e) { return e.expired(); });
    w.push_back(entry);
    return entry;
}

uint64_t next_slot_id() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace detail

std::vector<std::string> pending_waits() {
    std::vector<std::string> out;
    for (auto& weak : detail::waits()) {
        auto e = weak.lock();
        if (!e) continue;
        if (!e->waiter.is_null() && !is_instance_valid(e->waiter)) continue;
        std::string who = "?";
        if (auto* n = object_from_id_as<Node>(e->waiter)) {
            who = n->get_path();
        } else if (Object* o = object_from_id(e->waiter)) {
            who = typeid(*o).name();
        }
        out.push_back(who + "#" + std::to_string(e->waiter.value) + ": " + e->what);
    }
    return out;
}

}  // namespace engine
