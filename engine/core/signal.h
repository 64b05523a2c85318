#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/wait_registry.h"

namespace engine {

enum ConnectFlags : unsigned {
    CONNECT_DEFAULT = 0,
    // Disconnected before its first call.
    CONNECT_ONE_SHOT = 1u << 0,
};

namespace detail {

class SignalStateBase {
  public:
    virtual ~SignalStateBase() = default;
    virtual void disconnect(uint64_t slot_id) = 0;
    virtual bool is_connected(uint64_t slot_id) const = 0;
};

uint64_t next_slot_id();

}  // namespace detail

// A handle to one connection. Copyable; outliving the signal is harmless.
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalStateBase> state, uint64_t id)
        : state_(std::move(state)), id_(id) {}

    bool is_connected() const {
        auto s = state_.lock();
        return s && s->is_connected(id_);
    }
    void disconnect() const {
        if (auto s = state_.lock()) s->disconnect(id_);
    }
    uint64_t id() const { return id_; }

  private:
    std::weak_ptr<detail::SignalStateBase> state_;
    uint64_t id_ = 0;
};

// A signal with typed arguments.
//
// Emission works on a snapshot of the connections taken when it starts: a handler connected during
// an emission is not called by it; a handler disconnected during an emission (or whose owner died)
// is skipped. Handlers may free objects, emit again or destroy the signal itself.
// A connection with an owner is dropped once the owner no longer exists. A signal that was never
// connected holds nothing and emits at no cost.
template <typename... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(Handler fn, const Object* owner = nullptr,
                       unsigned flags = CONNECT_DEFAULT) {
        return connect(std::move(fn), owner ? owner->get_instance_id() : ObjectId{}, flags);
    }

    Connection connect(Handler fn, ObjectId owner, unsigned flags = CONNECT_DEFAULT) {
        auto slot = std::make_shared<Slot>();
        slot->id = detail::next_slot_id();
        slot->owner = owner;
        slot->one_shot = (flags & CONNECT_ONE_SHOT) != 0;
        slot->fn = std::move(fn);
        if (!state_) state_ = std::make_shared<State>();
        state_->slots.push_back(slot);
        return Connection(state_, slot->id);
    }

    // A one-shot connection that is listed as a pending wait (wait_registry.h) until it fires,
    // is disconnected or its owner dies. `what` says what is awaited, for stall reports. A signal
    // destroyed before it fires leaves the wait listed as one that can no longer end.
    Connection wait(Handler fn, const Object* owner, std::string what,
                    WaitKind kind = WaitKind::Wait) {
        Connection c = connect(std::move(fn), owner, CONNECT_ONE_SHOT);
        state_->slots.back()->wait = WaitToken(owner, std::move(what), kind);
        return c;
    }

    void disconnect(const Connection& c) {
        if (state_) state_->disconnect(c.id());
    }
    bool is_connected(const Connection& c) const { return state_ && state_->is_connected(c.id()); }

    // Drops every connection owned by this object.
    void disconnect_owner(const Object* owner) {
        if (!owner || !state_) return;
        const ObjectId id = owner->get_instance_id();
        for (auto& s : state_->slots)
            if (s->owner == id) s->close();
        state_->prune();
    }

    void disconnect_all() {
        if (!state_) return;
        for (auto& s : state_->slots)
            s->close();
        state_->slots.clear();
    }

    // Live connections (owners that died are not counted).
    size_t connection_count() const {
        size_t n = 0;
        if (!state_) return n;
        for (auto& s : state_->slots)
            if (s->is_live()) ++n;
        return n;
    }

    void emit(Args... args) const {
        if (!state_ || state_->slots.empty()) return;
        std::shared_ptr<State> keep = state_;  // the signal may be destroyed by a handler
        std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
        ++keep->emitting;
        for (auto& slot : snapshot) {
            if (!slot->is_live()) {
                slot->close();
                continue;
            }
            if (slot->one_shot) slot->close();
            // The slot is held by the snapshot, so its handler stays alive through the call.
            slot->fn(args...);
        }
        --keep->emitting;
        keep->prune();
    }

  private:
    struct Slot {
        uint64_t id = 0;
        ObjectId owner;
        bool one_shot = false;
        bool connected = true;
        Handler fn;
        WaitToken wait;

        bool is_live() const { return connected && (owner.is_null() || is_instance_valid(owner)); }
        void close() {
            connected = false;
            wait.release();
        }
    };

    struct State : detail::SignalStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        int emitting = 0;

        void disconnect(uint64_t id) override {
            for (auto& s : slots)
                if (s->id == id) s->close();
            prune();
        }
        bool is_connected(uint64_t id) const override {
            for (auto& s : slots)
                if (s->id == id) return s->is_live();
            return false;
        }
        void prune() {
            if (emitting > 0) return;
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) {
                if (!s->is_live()) s->close();
                return !s->connected;
            });
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
