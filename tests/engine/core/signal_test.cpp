/*
 * Checks what an emission does while its handlers change the signal under it: they connect,
 * disconnect, re-emit, or free an owner or the signal itself. Handlers write to locals captured by
 * reference, and the tests read those once emit() returns, which relies on emission being
 * synchronous.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace engine {
namespace {

TEST(Signal, HandlerConnectedDuringEmissionIsNotCalledByIt) {
    Signal<int> s;
    std::vector<int> calls;
    s.connect([&](int v) {
        calls.push_back(v);
        s.connect([&](int w) { calls.push_back(100 + w); });
    });
    s.emit(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // The handler added during the first emission now runs: 2 is logged, then 100 + 2. This
    // emission adds one more handler, and calling it at once would log 102 twice.
    s.emit(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

TEST(Signal, HandlerDisconnectedDuringEmissionIsSkipped) {
    Signal<> s;
    int second = 0;
    Connection c2;
    s.connect([&] { c2.disconnect(); });
    c2 = s.connect([&] { ++second; });
    s.emit();
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(c2.is_connected());
}

TEST(Signal, OwnerDeathDropsConnection) {
    Signal<> s;
    int calls = 0;
    auto owner = std::make_unique<Node>("Owner");
    Connection c = s.connect([&] { ++calls; }, owner.get());
    s.emit();
    owner.reset();
    s.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.is_connected());
    EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Signal, OwnerFreedByEarlierHandlerIsNotCalled) {
    Signal<> s;
    auto owner = std::make_unique<Node>("Owner");
    int calls = 0;
    s.connect([&] { owner.reset(); });
    s.connect([&] { ++calls; }, owner.get());
    s.emit();
    EXPECT_EQ(calls, 0);
}

TEST(Signal, OneShotFiresOnceEvenWhenReemittedInsideHandler) {
    Signal<> s;
    int calls = 0;
    s.connect(
        [&] {
            // The connection must be gone before its handler runs, or this nested emit would call
            // it again without end.
            ++calls;
            s.emit();
        },
        nullptr, CONNECT_ONE_SHOT);
    s.emit();
    s.emit();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, SignalDestroyedByItsOwnHandler) {
    auto s = std::make_unique<Signal<>>();
    int after = 0;
    s->connect([&] { s.reset(); });
    s->connect([&] { ++after; });
    s->emit();  // must not touch freed memory
    // The emission still reaches the second handler although the signal is gone, so it cannot read
    // its handlers from the freed object.
    EXPECT_EQ(after, 1);
}

TEST(Signal, WaitsAreListedUntilFired) {
    Signal<> s;
    auto waiter = std::make_unique<Node>("Waiter");
    auto before = pending_waits().size();
    s.wait([] {}, waiter.get(), "the deal to end");
    EXPECT_EQ(pending_waits().size(), before + 1);
    s.emit();
    EXPECT_EQ(pending_waits().size(), before);
    s.wait([] {}, waiter.get(), "another");
    waiter.reset();
    EXPECT_EQ(pending_waits().size(), before);
}

}  // namespace
}  // namespace engine
