/*
 * Checks which waits are reported as pending or stalled as their holders fire, are released or
 * cancelled, or die. A WaitToken, a signal's wait() and a Completion put their entries in the same
 * lists, read through pending_waits() and stalled_waits(). An open decision keeps ordinary waits
 * off the stalled list; an entry dropped unfired stays, marked as unable to end, until its waiter
 * dies. The lists are shared between tests, so entries must not outlast the test that made them.
 */
#include "engine/core/wait_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/features.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "tests/support/expected_assertions.h"

namespace engine {
namespace {

// Matches part of an entry, since entries carry more than the reason: the waiter's name with a #
// and, for some, a suffix such as (decision).
bool listed(const std::vector<std::string>& waits, const std::string& part) {
    return std::any_of(waits.begin(), waits.end(),
                       [&part](const std::string& w) { return w.find(part) != std::string::npos; });
}

TEST(WaitRegistry, TellsWaitsFromDecisionPoints) {
    auto waiter = std::make_unique<Node>("Waiter");
    {
        WaitToken wait(waiter.get(), "a card to land");
        EXPECT_TRUE(listed(stalled_waits(), "a card to land"));
        wait.release();
        EXPECT_FALSE(listed(stalled_waits(), "a card to land"));
    }
    EXPECT_FALSE(listed(stalled_waits(), "a card to land")) << "a released token ends quietly";
    // A decision stays open until the player acts, so it shows as pending but not as stalled.
    WaitToken decision(waiter.get(), "the player to pick a card", WaitKind::Decision);
    EXPECT_TRUE(has_decision_point());
    EXPECT_FALSE(listed(stalled_waits(), "pick a card"));
    EXPECT_TRUE(listed(pending_waits(), "Waiter#"));
    EXPECT_TRUE(listed(pending_waits(), "the player to pick a card (decision)"));
    decision.release();
    EXPECT_FALSE(has_decision_point());
}

// A move whose card's effect asks the player waits, through the effect, for the answer: while the
// prompt is open the move's wait is behind it. A wait that can no longer end stalls regardless.
TEST(WaitRegistry, WaitsBehindAnOpenDecisionDoNotStallButLostOnesDo) {
    // Declared first so that it dies last. The move token is not released: at the end of the test
    // it is dropped while pending, which marks its wait as lost, and the waiter's death then takes
    // the entry off the list.
    auto waiter = std::make_unique<Node>("Waiter");
    WaitToken move(waiter.get(), "the move of the card that asks");
    EXPECT_TRUE(listed(stalled_waits(), "the move of the card that asks"));
    WaitToken prompt(waiter.get(), "the player to pick a card", WaitKind::Decision);
    EXPECT_TRUE(stalled_waits().empty());
    EXPECT_TRUE(listed(pending_waits(), "the move of the card that asks"));
    { WaitToken lost(waiter.get(), "an effect freed before it completed"); }
    // One entry, not two: the open prompt still covers the move, but not the lost wait.
    EXPECT_EQ(stalled_waits().size(), 1u);
    EXPECT_TRUE(listed(stalled_waits(), "an effect freed before it completed (can no longer end)"));
    prompt.release();
    EXPECT_TRUE(listed(stalled_waits(), "the move of the card that asks"));
}

TEST(WaitRegistry, AWaitWhoseTokenIsDroppedPendingCanNoLongerEndWhileItsWaiterLives) {
    auto waiter = std::make_unique<Node>("Waiter");
    { WaitToken lost(waiter.get(), "an effect freed before it completed"); }
    EXPECT_TRUE(listed(stalled_waits(), "an effect freed before it completed (can no longer end)"));
    waiter.reset();
    EXPECT_FALSE(listed(pending_waits(), "an effect freed before it completed"));
    // Without a waiter nothing could be resumed and nothing is kept.
    { WaitToken ownerless(static_cast<const Object*>(nullptr), "nobody's"); }
    EXPECT_FALSE(listed(pending_waits(), "nobody's"));
}

TEST(WaitRegistry, ASignalFreedBeforeItFiresLeavesItsWaitListed) {
    auto waiter = std::make_unique<Node>("Waiter");
    auto emitter = std::make_unique<Signal<>>();
    emitter->wait([] {}, waiter.get(), "a signal whose emitter is freed");
    emitter.reset();
    EXPECT_TRUE(listed(stalled_waits(), "a signal whose emitter is freed (can no longer end)"));
    // A wait that is disconnected ends; so does one whose waiter dies.
    Signal<> other;
    Connection c = other.wait([] {}, waiter.get(), "a disconnected wait");
    c.disconnect();
    EXPECT_FALSE(listed(pending_waits(), "a disconnected wait"));
}

TEST(Completion, FiresOnceForAllItsCopies) {
    auto waiter = std::make_unique<Node>("Waiter");
    int calls = 0;
    Completion<int> done([&calls](int n) { calls += n; }, waiter.get(), "the move to end");
    Completion<int> copy = done;
    EXPECT_TRUE(listed(stalled_waits(), "the move to end"));
    // Copies share one state: firing this one ends the wait and leaves the original no longer
    // pending.
    copy(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(done.is_pending());
    EXPECT_FALSE(listed(pending_waits(), "the move to end"));
    // With the debug flag off, a second firing is reported and the call returns; with it on, the
    // same call ends the process, hence the death test further down.
    set_debug_build(false);
    {
        hitstand_test::ExpectedAssertions expected;
        done(5);  // a second firing is a fault of the operation: ignored outside development builds
        EXPECT_EQ(expected.seen,
                  std::vector<std::string>{"a completion fired twice: the move to end"});
    }
    // A total of 7 would mean that the second firing had reached the continuation, 2 + 5.
    EXPECT_EQ(calls, 2);
    set_debug_build(true);
    EXPECT_DEATH(done(5), "a completion fired twice: the move to end");
    // The debug flag is not local to the test, so it is reset before the next one runs.
    reset_features();
}

TEST(Completion, ACancelledOneEndsItsWaitWithoutItsContinuation) {
    auto waiter = std::make_unique<Node>("Waiter");
    bool called = false;
    Completion<> done([&called] { called = true; }, waiter.get(), "a prompt that was refused");
    Completion<> copy = done;
    copy.cancel();
    EXPECT_FALSE(done.is_pending());
    EXPECT_FALSE(listed(pending_waits(), "a prompt that was refused"));
    set_debug_build(false);
    {
        hitstand_test::ExpectedAssertions expected;
        done();
        EXPECT_EQ(expected.seen.size(), 1u);
    }
    EXPECT_FALSE(called);
    set_debug_build(true);
    EXPECT_DEATH(done(), "a cancelled completion fired: a prompt that was refused");
    reset_features();
}

TEST(Completion, SkipsTheContinuationOfADeadWaiterAndEmptyOnesDoNothing) {
    auto waiter = std::make_unique<Node>("Waiter");
    bool called = false;
    Completion<> done([&called] { called = true; }, waiter.get(), "a waiter that dies");
    waiter.reset();
    EXPECT_FALSE(listed(pending_waits(), "a waiter that dies"));
    done();
    EXPECT_FALSE(called);
    Completion<> empty;
    EXPECT_TRUE(empty.is_empty());
    // Called twice because the second call is the one that would trip the fired-twice check.
    empty();
    empty();
}

TEST(Completion, DroppedUnfiredItCanNoLongerEnd) {
    auto waiter = std::make_unique<Node>("Waiter");
    {
        Signal<> effect_done;
        Completion<> done([] {}, waiter.get(), "the play effect");
        // The handler holds a copy of the completion. When the block ends, done goes first and the
        // signal after it, taking the last copy along unfired; that is the moment the wait becomes
        // lost.
        effect_done.connect([done] { done(); }, waiter.get(), CONNECT_ONE_SHOT);
    }  // the effect and its signal are freed before they complete
    EXPECT_TRUE(listed(stalled_waits(), "the play effect (can no longer end)"));
}

}  // namespace
}  // namespace engine
