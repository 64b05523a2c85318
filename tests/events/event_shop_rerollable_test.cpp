// The slot-machine shop: the reels' rules on their own (how long each column turns, where it
// stops), the first roll that waits for the opening line, what the chips allow at a stop, a
// re-spin's price and cards, a purchase, and a golden of the machine at rest.

#include "game/events/event_shop_rerollable.h"

#include <gtest/gtest.h>

#include "engine/render/rich_label.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventShopRerollable;
using game::SlotReels;
using Step = SlotReels::Step;

// Plays a roll on the rules alone, every step of every column in the order the machine would
// end them (one step at a time per column, columns in turn). Returns the full turns ("spin_3")
// of each column and whether each column's last shop picture was its true art.
struct RollTrace {
    std::array<int, 3> turns{};
    std::array<bool, 3> stopped_on_true_art{};
    bool over = false;
};

RollTrace play_roll(SlotReels& reels, int clear_dialogue_after_steps = -1) {
    RollTrace trace;
    std::array<std::optional<Step>, 3> playing{Step::SPIN_0, std::nullopt, std::nullopt};
    for (int tick = 0; tick < 100000 && !trace.over; ++tick) {
        if (tick == clear_dialogue_after_steps) reels.clear_dialogue();
        for (int c = 0; c < 3; ++c) {
            if (!playing[static_cast<size_t>(c)]) continue;
            const Step step = *playing[static_cast<size_t>(c)];
            const SlotReels::Outcome out = reels.end_of_step(c + 1, step);
            if (step == Step::SPIN_3) ++trace.turns[static_cast<size_t>(c)];
            if (out.repaint == SlotReels::Row::SHOP)
                trace.stopped_on_true_art[static_cast<size_t>(c)] = out.true_art;
            if (out.start_column != 0)
                playing[static_cast<size_t>(out.start_column - 1)] = Step::SPIN_0;
            playing[static_cast<size_t>(c)] = out.next;
            if (out.roll_over) trace.over = true;
        }
    }
    return trace;
}

TEST(SlotReelsTest, StepsFollowOneAnotherAndEveryColumnStopsOnItsTrueArt) {
    struct Row {
        const char* what;
        bool later_roll;
        int column_1_turns;
    };
    for (const Row& row :
         {Row{"first roll, line cleared at once", false, 5}, Row{"later roll", true, 10}}) {
        SCOPED_TRACE(row.what);
        SlotReels reels;
        if (row.later_roll) {
            reels.clear_dialogue();
            reels.new_roll();
        } else {
            reels.clear_dialogue();
        }
        const RollTrace trace = play_roll(reels);
        ASSERT_TRUE(trace.over);
        EXPECT_EQ(trace.turns[0], row.column_1_turns);
        // Each later column turns no more than the one before it and stops on a turn that
        // began after the one before it slowed.
        EXPECT_LE(trace.turns[1], trace.turns[0]);
        EXPECT_LE(trace.turns[2], trace.turns[1] + 1);
        EXPECT_EQ(trace.stopped_on_true_art, (std::array<bool, 3>{true, true, true}));
    }
}

TEST(SlotReelsTest, TheOneStepTable) {
    struct Case {
        int column;
        Step step;
        int spin_count;
        bool cleared;
        bool column_1_slowing;
        Step next;  // SPIN_END for a halt at spin_end itself is never asked
        bool true_art;
    };
    const std::vector<Case> cases = {
        {1, Step::SPIN_0, 3, true, false, Step::SPIN_1, false},
        {1, Step::SPIN_1, 0, true, false, Step::SPIN_2, true},
        {1, Step::SPIN_1, 0, false, false, Step::SPIN_2, false},
        {1, Step::SPIN_2, 0, true, false, Step::SPIN_END, false},
        {1, Step::SPIN_2, 0, false, false, Step::SPIN_3, false},
        {1, Step::SPIN_2, 2, true, false, Step::SPIN_3, false},
        {1, Step::SPIN_3, 2, true, false, Step::SPIN_0, false},
        {2, Step::SPIN_1, 0, true, true, Step::SPIN_2, true},
        {2, Step::SPIN_1, 0, true, false, Step::SPIN_2, false},
    };
    for (const Case& c : cases) {
        SlotReels reels;
        reels.spin_count = c.spin_count;
        reels.dialogue_cleared = c.cleared;
        reels.column_1_slowing = c.column_1_slowing;
        const SlotReels::Outcome out = reels.end_of_step(c.column, c.step);
        ASSERT_TRUE(out.next.has_value());
        EXPECT_EQ(*out.next, c.next) << "column " << c.column << " " << SlotReels::name_of(c.step);
        EXPECT_EQ(out.true_art, c.true_art)
            << "column " << c.column << " " << SlotReels::name_of(c.step);
    }
    // Column 1's first spin_2 starts column 2, once.
    SlotReels reels;
    EXPECT_EQ(reels.end_of_step(1, Step::SPIN_2).start_column, 2);
    EXPECT_EQ(reels.end_of_step(1, Step::SPIN_2).start_column, 0);
    EXPECT_EQ(reels.end_of_step(2, Step::SPIN_2).start_column, 3);
    // While the line is up the counter only runs below zero.
    EXPECT_EQ(reels.spin_count, -2);
    EXPECT_TRUE(reels.end_of_step(3, Step::SPIN_END).roll_over);
    EXPECT_FALSE(reels.end_of_step(2, Step::SPIN_END).roll_over);
}

TEST(SlotReelsTest, TheFirstRollTurnsUntilTheLineIsClearedThenFiveTurnsMore) {
    SlotReels reels;
    const RollTrace trace = play_roll(reels, 400);
    ASSERT_TRUE(trace.over);
    // About a hundred turns while the line was up (one step a tick), then five.
    EXPECT_GT(trace.turns[0], 90);
    EXPECT_EQ(trace.stopped_on_true_art, (std::array<bool, 3>{true, true, true}));
}

class SlotMachineTest : public EventTest {
  protected:
    void open(int chips, bool with_line = false) {
        run_state().player_chips = chips;
        for (const char* id : {"002", "007", "010"})
            run_state().deck.logically_add_card_to_deck(game::RunDeckCard{id});
        if (with_line) {
            dialogue = run->make_child<game::DialogueManager>(services().fonts.font_pixel_5_9);
            run->dialogue_manager = dialogue;
        }
        room = add_event(std::make_unique<EventShopRerollable>());
        if (with_line) dialogue->set_dialogue_text("EVENT_SHOP_REROLLABLE_START");
    }
    std::vector<std::string> shown_ids() {
        std::vector<std::string> ids;
        for (Card* card : room->shop_cards)
            ids.push_back(card->card_id);
        return ids;
    }

    EventShopRerollable* room = nullptr;
    game::DialogueManager* dialogue = nullptr;
};

TEST_F(SlotMachineTest, TheFirstRollWaitsForTheOpeningLine) {
    open(500, true);
    settle(10);
    EXPECT_TRUE(room->is_rolling());
    EXPECT_TRUE(room->offered_choices().empty());
    // The machine only passes the time: the game rests at the line.
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    game.input().tap_action("dismiss");
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_FALSE(room->is_rolling());
    EXPECT_EQ(state(), States::PLAYING);
    std::vector<std::string> ids(room->shop_ids.begin(), room->shop_ids.end());
    EXPECT_EQ(shown_ids(), ids);
}

TEST_F(SlotMachineTest, WhatTheChipsAllowAtAStop) {
    struct Row {
        int chips;
        bool buy;
        bool spin;
    };
    for (const Row& row : {Row{49, false, false}, Row{50, false, false}, Row{114, false, false},
                           Row{115, true, false}, Row{164, true, false}, Row{165, true, true}}) {
        SCOPED_TRACE(row.chips);
        open(row.chips);
        EXPECT_TRUE(game.run_until_idle());
        EXPECT_EQ(!room->buy_button->is_disabled, row.buy);
        EXPECT_EQ(!room->spin_button->is_disabled, row.spin);
        EXPECT_TRUE(room->shop_finished_button->is_visible());
        const std::string text = room->event_description_label->get_text();
        EXPECT_EQ(text.find("]50 chips") != std::string::npos, row.spin) << text;
        room->queue_free();
        run_state().deck = game::RunDeck(&services().cards);
        step();
    }
}

TEST_F(SlotMachineTest, ASpinCostsFiftyAtOnceAndItsCardsAreFixedBeforeTheReelsShowThem) {
    open(300);
    EXPECT_TRUE(game.run_until_idle());
    const std::vector<std::string> first = shown_ids();
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "SpinButton"));
    EXPECT_EQ(run_state().player_chips, 250);
    EXPECT_TRUE(room->is_rolling());
    EXPECT_FALSE(room->shop_finished_button->is_visible());
    const std::vector<std::string> fixed(room->shop_ids.begin(), room->shop_ids.end());
    // The old cards still show while the reels turn.
    EXPECT_EQ(shown_ids(), first);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(shown_ids(), fixed);
    EXPECT_EQ(room->rolls(), 2);
}

TEST_F(SlotMachineTest, BuyingAddsTheThreeCardsInColumnOrderAndTheMachineRollsAgain) {
    open(200);
    EXPECT_TRUE(game.run_until_idle());
    const std::vector<std::string> bought = shown_ids();
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "BuyButton"));
    EXPECT_EQ(run_state().player_chips, 85);
    EXPECT_TRUE(game.run_until_idle());
    const std::vector<std::string>& deck = run_state().deck.player_deck();
    ASSERT_EQ(deck.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(deck.begin() + 3, deck.end()), bought);
    EXPECT_EQ(run->cards_animated.size(), 1u);
    EXPECT_EQ(room->rolls(), 2);
    // 85 chips: neither another set nor a spin.
    EXPECT_TRUE(room->buy_button->is_disabled);
    EXPECT_TRUE(room->spin_button->is_disabled);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "ShopFinishedButton"));
    EXPECT_EQ(completed, 1);
}

TEST_F(SlotMachineTest, TheMachineAtRestGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("lounge");
    run->id_card->initialise_id_card("PLAYER", 0, 240, 64, 100, false, true);
    services().rng.rewards_rng.set_state(33);
    services().rng.action_rng.set_state(34);
    open(240);
    EXPECT_TRUE(game.run_until_idle());
    settle(1);
    expect_matches_golden(game.snapshot(), "events/slot_machine");
}

}  // namespace
}  // namespace event_test
