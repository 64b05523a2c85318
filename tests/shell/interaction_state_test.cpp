/*
 * Checks the interaction state in two halves. The gate answers at once whether a node may be
 * hovered or clicked, from the current state and mostly from the name of the node's parent.
 * Changes of state are deferred: requests queue up, land in order on a later tree step and emit a
 * signal when the state really changes. Gate tests write current_state directly to avoid that
 * wait, while the DeferredChange tests call set_interaction_state() and step the tree. Clicks are
 * the exception to the wait, since a closing request already shuts them for later input events of
 * the same frame.
 */
#include "game/shell/interaction_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"

namespace {

using game::InteractionState;
using States = InteractionState::States;

// The length of one tree step in seconds; the tests rely on a queued request landing within a
// single step of this size.
constexpr double FRAME = 1.0 / 60.0;

struct GateRow {
    States state;
    std::optional<std::string> parent;  // none: the node is outside the scene tree
    // The node's own name matters for "Cursor": with NO_INTERACTION it may be hovered, but not
    // clicked, whatever its parent is and even outside the tree.
    std::string own_name;
    bool hoverable;
    bool clickable;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages; without it a row would be printed as raw bytes.
void PrintTo(const GateRow& row, std::ostream* os) {
    *os << game::to_string(row.state) << " parent=" << row.parent.value_or("<outside tree>")
        << " name=" << row.own_name;
}

class GateTest : public ::testing::TestWithParam<GateRow> {};

TEST_P(GateTest, AnswersByStateAndParentName) {
    const GateRow& row = GetParam();
    engine::SceneTree tree;
    InteractionState state(tree);
    // Written directly, so the new state is in force without a step and no signal or peek
    // replacement comes into play.
    state.current_state = row.state;

    // Outside the tree the node still has a parent named "Player": the gate must not look at it.
    engine::Node detached_parent("Player");
    engine::Node* node = nullptr;
    if (row.parent) {
        auto* parent = tree.get_root()->make_child<engine::Node>(*row.parent);
        node = parent->make_child<engine::Node>(row.own_name);
    } else {
        // The PEEKING rows show the difference: a Card under a "Player" inside the tree may be
        // hovered, while this one under a detached "Player" may not.
        node = detached_parent.make_child<engine::Node>(row.own_name);
    }
    EXPECT_EQ(state.is_object_hoverable(node), row.hoverable);
    EXPECT_EQ(state.is_object_clickable(node), row.clickable);
}

// The value 17 lies outside the six states. The gate then refuses an ordinary parent such as
// "Player", but still accepts "ControlRight", so the settings rows do not depend on the state
// being a known one.
INSTANTIATE_TEST_SUITE_P(
    Table, GateTest,
    ::testing::Values(GateRow{States::PLAYING, "Whatever", "Card", true, true},
                      GateRow{States::PLAYING, std::nullopt, "Card", true, true},
                      GateRow{States::NO_INTERACTION, "Player", "Card", false, false},
                      GateRow{States::NO_INTERACTION, "ControlLeft", "Arrow", true, true},
                      GateRow{States::NO_INTERACTION, "Anything", "Cursor", true, false},
                      GateRow{States::NO_INTERACTION, std::nullopt, "Cursor", true, false},
                      GateRow{States::PEEKING, "Player", "Card", true, false},
                      GateRow{States::PEEKING, "Opponent", "Card", true, false},
                      GateRow{States::PEEKING, "IDCard", "IDCard", false, true},
                      GateRow{States::PEEKING, "DiscardPilePosition", "DiscardDisplay", true, true},
                      GateRow{States::PEEKING, std::nullopt, "Card", false, false},
                      GateRow{States::PREVIEWING, "PreviewChoiceController", "Card", true, false},
                      GateRow{States::PREVIEWING, "ButtonZIndexNode2D", "BackButton", true, false},
                      GateRow{States::PREVIEWING, "SettingsNodes", "Row", true, true},
                      GateRow{States::PREVIEWING, "Root", "Cursor", false, false},
                      GateRow{States::CHOOSING, "PreviewChoiceController", "Card", false, true},
                      GateRow{States::CHOOSING, "CardChoiceController", "Card", true, true},
                      GateRow{States::CHOOSING, "IDCardChoiceController", "Card", false, false},
                      GateRow{States::CHOOSING, "Root", "Cursor", false, false},
                      GateRow{States::PAUSED, "CardLayer", "Card", true, true},
                      GateRow{States::PAUSED, "Player", "Card", false, false},
                      GateRow{States::PAUSED, "player", "Card", false,
                              false},  // names are case-sensitive
                      GateRow{static_cast<States>(17), "Player", "Card", false, false},
                      GateRow{static_cast<States>(17), "ControlRight", "Arrow", true, true}));

// The whole gate by parent name: for each name, the states in which a child of a node of that
// name may be hovered and clicked. Every name is asked in all six states.
TEST(InteractionStateGate, EveryParentNameInEveryState) {
    using S = States;
    // The two lists are independent, because a name may pass one gate and not the other: "IDCard"
    // while PEEKING can be clicked but not hovered, and "PreviewChoiceController" while PREVIEWING
    // can be hovered but not clicked.
    struct Row {
        const char* parent;
        std::vector<S> hoverable_in;
        std::vector<S> clickable_in;
    };
    // Serves both as the expected value for names that always pass and as the list of states to
    // ask. A state left out here would go untested for all the rows.
    const std::vector<S> every = {S::PLAYING, S::PREVIEWING, S::CHOOSING,
                                  S::PEEKING, S::PAUSED,     S::NO_INTERACTION};
    const Row table[] = {
        {"Player", {S::PLAYING, S::PEEKING}, {S::PLAYING}},
        {"Opponent", {S::PLAYING, S::PEEKING}, {S::PLAYING}},
        {"IDCard", {S::PLAYING}, {S::PLAYING, S::PEEKING}},
        {"DeckDisplay", {S::PLAYING, S::PEEKING}, {S::PLAYING, S::PEEKING}},
        {"DiscardDisplay", {S::PLAYING, S::PEEKING}, {S::PLAYING, S::PEEKING}},
        {"DiscardPilePosition", {S::PLAYING, S::PEEKING}, {S::PLAYING, S::PEEKING}},
        {"ButtonZIndexNode2D",
         {S::PLAYING, S::PREVIEWING, S::CHOOSING, S::PEEKING},
         {S::PLAYING, S::CHOOSING, S::PEEKING}},
        {"ChoiceController", {S::PLAYING, S::PREVIEWING, S::CHOOSING}, {S::PLAYING, S::CHOOSING}},
        {"CardChoiceController", {S::PLAYING, S::CHOOSING}, {S::PLAYING, S::CHOOSING}},
        {"ActionChoiceController", {S::PLAYING, S::CHOOSING}, {S::PLAYING, S::CHOOSING}},
        {"PreviewChoiceController", {S::PLAYING, S::PREVIEWING}, {S::PLAYING, S::CHOOSING}},
        {"IDCardChoiceController", {S::PLAYING, S::PREVIEWING}, {S::PLAYING}},
        {"PauseMenu", {S::PLAYING, S::PAUSED}, {S::PLAYING, S::PAUSED}},
        {"SettingsPopOver", {S::PLAYING, S::PAUSED}, {S::PLAYING, S::PAUSED}},
        {"CollectionScene", {S::PLAYING, S::PAUSED}, {S::PLAYING, S::PAUSED}},
        {"CardLayer", {S::PLAYING, S::PAUSED}, {S::PLAYING, S::PAUSED}},
        {"AnyOtherName", {S::PLAYING}, {S::PLAYING}},
        // The settings rows pass both gates in every state.
        {"MusicSettingChanger", every, every},
        {"SoundSettingChanger", every, every},
        {"FullScreenSettingChanger", every, every},
        {"WindowedSettingsNodes", every, every},
        {"SettingsNodes", every, every},
        {"SettingsReversionBanner", every, every},
        {"ControlLeft", every, every},
        {"ControlRight", every, every},
    };
    // A state missing from a row's list is an expected refusal, so each row checks the closed
    // states as well as the open ones.
    const auto in = [](const std::vector<S>& states, S state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    engine::SceneTree tree;
    InteractionState gate(tree);
    for (const Row& row : table) {
        // The child is called "Thing" so that its own name cannot trigger the "Cursor" exception
        // and the parent's name alone decides. The parents stay in the tree between rows, which
        // works because the names differ.
        engine::Node* node = tree.get_root()
                                 ->make_child<engine::Node>(row.parent)
                                 ->make_child<engine::Node>("Thing");
        for (S state : every) {
            SCOPED_TRACE(std::string(row.parent) + " in " + game::to_string(state));
            gate.current_state = state;
            EXPECT_EQ(gate.is_object_hoverable(node), in(row.hoverable_in, state));
            EXPECT_EQ(gate.is_object_clickable(node), in(row.clickable_in, state));
        }
    }
}

TEST(InteractionStateGate, RefusesNothing) {
    engine::SceneTree tree;
    InteractionState state(tree);
    // A null node is refused even though the state was never changed from its initial PLAYING, in
    // which any real node passes.
    EXPECT_FALSE(state.is_object_hoverable(nullptr));
    EXPECT_FALSE(state.is_object_clickable(nullptr));
}

// --- the deferred change ---

class DeferredChange : public ::testing::Test {
  protected:
    // The handler stores the state as it is at the moment of the signal, so the expected values in
    // `seen` also prove that current_state is updated before the signal goes out.
    DeferredChange() {
        state.interaction_state_changed.connect([this] { seen.push_back(state.current_state); });
    }
    engine::SceneTree tree;
    // Declared after the tree because it is constructed from it; members are destroyed in reverse
    // order, so the tree outlives the state.
    InteractionState state{tree};
    std::vector<States> seen;
};

// Within the call chain that asked, the old state answers (clicks included: a click that asks
// still reaches its other listeners); later input events find clicks closed at once (above).
TEST_F(DeferredChange, OldAnswerWithinTheCallChainNewOneNextFrame) {
    auto* side = tree.get_root()->make_child<engine::Node>("Player");
    auto* card = side->make_child<engine::Node>("Card");
    // This request would close clicks, yet the card is still clickable right after it, because no
    // later input event has begun. The step then lands the change and the refusal follows.
    state.set_interaction_state(States::NO_INTERACTION);
    EXPECT_EQ(state.current_state, States::PLAYING);
    EXPECT_TRUE(state.is_object_clickable(card));
    EXPECT_TRUE(seen.empty());

    tree.step(FRAME);
    EXPECT_EQ(state.current_state, States::NO_INTERACTION);
    EXPECT_EQ(state.previous_state, States::PLAYING);
    EXPECT_FALSE(state.is_object_clickable(card));
    EXPECT_EQ(seen, std::vector<States>{States::NO_INTERACTION});
}

TEST_F(DeferredChange, SameStateEmitsNothingAndKeepsPrevious) {
    state.set_interaction_state(States::CHOOSING);
    tree.step(FRAME);
    // The second request equals the current state, so it lands without a signal. previous_state
    // stays PLAYING; overwriting it with CHOOSING would lose the state that was really left.
    state.set_interaction_state(States::CHOOSING);
    tree.step(FRAME);
    EXPECT_EQ(seen, std::vector<States>{States::CHOOSING});
    EXPECT_EQ(state.previous_state, States::PLAYING);
}

TEST_F(DeferredChange, PreviewOpenedWhilePeekingReturnsToPeeking) {
    for (States s : {States::CHOOSING, States::PEEKING, States::PREVIEWING}) {
        state.set_interaction_state(s);
        tree.step(FRAME);
    }
    seen.clear();
    // PLAYING is requested while the current state is PREVIEWING and the previous one is PEEKING,
    // so PEEKING lands in its place. The replacement happens before the signal: listeners never
    // see PLAYING in between.
    state.set_interaction_state(States::PLAYING);
    tree.step(FRAME);
    EXPECT_EQ(state.current_state, States::PEEKING);
    EXPECT_EQ(state.previous_state, States::PREVIEWING);
    EXPECT_EQ(seen, std::vector<States>{States::PEEKING});  // one signal
}

// Before the last request the current state is PREVIEWING but the previous one is PAUSED. The
// earlier PEEKING lies further back and is not considered, so PLAYING lands unchanged.
TEST_F(DeferredChange, ReplacementLooksOneChangeBackOnly) {
    for (States s : {States::PEEKING, States::PREVIEWING, States::PAUSED, States::PREVIEWING,
                     States::PLAYING}) {
        state.set_interaction_state(s);
        tree.step(FRAME);
    }
    EXPECT_EQ(state.current_state, States::PLAYING);
}

// The requests are not merged, even though the second returns to the starting state. Listeners get
// both signals in one step, and previous_state ends as NO_INTERACTION.
TEST_F(DeferredChange, TwoRequestsInOneFrameGiveTwoChangesInOrder) {
    state.set_interaction_state(States::NO_INTERACTION);
    state.set_interaction_state(States::PLAYING);
    EXPECT_EQ(state.pending_changes(), 2u);
    tree.step(FRAME);
    EXPECT_EQ(seen, (std::vector<States>{States::NO_INTERACTION, States::PLAYING}));
    EXPECT_EQ(state.current_state, States::PLAYING);
    EXPECT_EQ(state.previous_state, States::NO_INTERACTION);
    EXPECT_EQ(state.pending_changes(), 0u);
}

// What a reader that stores the state for later must take: where the requests not landed yet
// will leave it, by the same rules as the landing (the peek replacement included).
TEST_F(DeferredChange, HeadingStateIsWhereThePendingRequestsLand) {
    const std::vector<std::vector<States>> sequences = {
        {},
        {States::NO_INTERACTION},
        {States::NO_INTERACTION, States::PLAYING},
        {States::PLAYING},
        {States::CHOOSING, States::PEEKING, States::PREVIEWING, States::PLAYING},
        {States::PEEKING, States::PREVIEWING, States::PAUSED, States::PREVIEWING, States::PLAYING},
    };
    for (const std::vector<States>& requests : sequences) {
        SCOPED_TRACE(requests.size());
        // Puts each sequence on the same starting state. None of the sequences ends in PREVIEWING,
        // so this request for PLAYING is not replaced by PEEKING.
        state.set_interaction_state(States::PLAYING);
        tree.step(FRAME);
        for (States s : requests)
            state.set_interaction_state(s);
        // Read while the requests are still pending, then compared with the state after they land.
        // For the fifth sequence it must be PEEKING although the last request was PLAYING; for the
        // sixth it is PLAYING, because PAUSED came in between.
        const States heading = state.heading_state();
        tree.step(FRAME);
        EXPECT_EQ(state.pending_changes(), 0u);
        EXPECT_EQ(heading, state.current_state);
        EXPECT_EQ(state.heading_state(), state.current_state);
    }
}

// The deferral has to keep running while the tree is paused, or a request made during a pause
// would stay pending until the pause ended.
TEST_F(DeferredChange, RequestsMadeWhilePausedStillLand) {
    tree.set_paused(true);
    state.set_interaction_state(States::PAUSED);
    tree.step(FRAME);
    EXPECT_EQ(state.current_state, States::PAUSED);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DeferredChange, RequestMadeInsideASignalHandlerLandsNextFrame) {
    // The handler asks while a change is being landed. That request must wait for the next step:
    // landing it at once would hide NO_INTERACTION from whoever reads the state after the first
    // step. The condition keeps the handler from asking again on its own change.
    state.interaction_state_changed.connect([this] {
        if (state.current_state == States::NO_INTERACTION)
            state.set_interaction_state(States::PLAYING);
    });
    state.set_interaction_state(States::NO_INTERACTION);
    tree.step(FRAME);
    EXPECT_EQ(state.current_state, States::NO_INTERACTION);
    tree.step(FRAME);
    EXPECT_EQ(state.current_state, States::PLAYING);
}

// A screen's clickable thing: on every input event it asks the gate, and a click it takes asks
// for the state of its sequence, as the screens do.
class ClickTaker : public engine::Node {
  public:
    ClickTaker(InteractionState& gate, std::string name, std::vector<States> asks)
        : engine::Node(std::move(name)), gate_(gate), asks_(std::move(asks)) {}
    void _input(const engine::InputEvent& /*event*/) override {
        if (!gate_.is_object_clickable(this)) return;
        ++taken;
        // The requests go out in the given order inside the input call, so a list of
        // NO_INTERACTION and PLAYING closes and reopens within a single click.
        for (States s : asks_)
            gate_.set_interaction_state(s);
    }
    int taken = 0;

  private:
    InteractionState& gate_;
    std::vector<States> asks_;
};

// Two clicks queued in one frame (a stalled frame): the first closes the screen's clicks, so the
// second does nothing; the click that closed them still reaches its other listeners, and the
// screen opens again when its sequence asks for input.
TEST_F(DeferredChange, AClickTakenClosesClicksForTheLaterEventsOfTheFrame) {
    // "Screen" is not a name the gate treats specially, so its children can be clicked in PLAYING
    // and are refused in NO_INTERACTION.
    auto* screen = tree.get_root()->make_child<engine::Node>("Screen");
    auto* first = screen->make_child<ClickTaker>(state, "SpeechLine",
                                                 std::vector<States>{States::NO_INTERACTION});
    auto* second = screen->make_child<ClickTaker>(state, "Button",
                                                  std::vector<States>{States::NO_INTERACTION});
    // The kind of event is enough, since ClickTaker ignores its contents; button and position are
    // left at their defaults.
    auto click = [&] { tree.push_input(std::make_unique<engine::InputEventMouseButton>()); };
    click();
    click();
    tree.step(FRAME);
    EXPECT_EQ(first->taken, 1);
    // The first click reaches both takers, although one of them has already asked to close while
    // the other has yet to be called. The second click is refused by both, which leaves both
    // counts at 1.
    EXPECT_EQ(second->taken, 1);
    EXPECT_EQ(state.current_state, States::NO_INTERACTION);

    click();
    tree.step(FRAME);
    EXPECT_EQ(first->taken, 1);
    // Input is handled before pending changes land within a step, so the click queued next still
    // meets the closed state. The click of the following frame is the first to be taken, which
    // raises the count to 2.
    state.set_interaction_state(States::PLAYING);
    click();
    tree.step(FRAME);
    EXPECT_EQ(first->taken, 1) << "the reopening lands after this frame's input";
    click();
    tree.step(FRAME);
    EXPECT_EQ(first->taken, 2);
}

// A choice that is over at once (chips taken, nothing moves) closes and opens again in the same
// call: a second click of the frame still waits for the reopening to land.
TEST_F(DeferredChange, AClickOverAtOnceStillTakesOneClickAFrame) {
    auto* screen = tree.get_root()->make_child<engine::Node>("Screen");
    // Both requests are queued by the first click, so the state they lead to is PLAYING again. The
    // other two clicks of the frame are refused all the same: clicks stay closed until the
    // requests have landed.
    auto* card = screen->make_child<ClickTaker>(
        state, "Card", std::vector<States>{States::NO_INTERACTION, States::PLAYING});
    for (int i = 0; i < 3; ++i)
        tree.push_input(std::make_unique<engine::InputEventMouseButton>());
    tree.step(FRAME);
    EXPECT_EQ(card->taken, 1);
    EXPECT_EQ(state.current_state, States::PLAYING);
    // By now both requests have landed and the state is PLAYING, so a click in a new frame is
    // taken again.
    tree.push_input(std::make_unique<engine::InputEventMouseButton>());
    tree.step(FRAME);
    EXPECT_EQ(card->taken, 2);
}

TEST(InteractionStateLifetime, PendingChangeOfAFreedServiceIsDropped) {
    engine::SceneTree tree;
    {
        // The inner scope destroys the state while its request is pending and the tree lives on.
        // The deferred call must therefore not reach the destroyed object when the step below runs
        // it.
        InteractionState state(tree);
        state.set_interaction_state(States::PAUSED);
    }
    tree.step(FRAME);  // the timer fires with nobody to change: no crash
    SUCCEED();
}

}  // namespace
