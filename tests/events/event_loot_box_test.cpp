// The loot box: the price and its refusal, a box's states from the spin to its closing after
// the last reward animation, the potions' heals within the maximum and their draws after the
// spin, forfeiting with and without the card taken, boxes bought again and again, a potion that
// waits behind the gate, and no chip error over a box still open.

#include "game/events/event_loot_box.h"

#include <gtest/gtest.h>

#include "engine/core/timer.h"
#include "engine/render/sprite.h"
#include "game/events/event_cards.h"
#include "game/events/spinning_card.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "game/widgets/id_card_counter_parts.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventLootBox;

class LootBoxTest : public EventTest {
  protected:
    // The deck starts with two cards, so later a size of 3 means that the reward card was taken
    // and 2 that it was not. The chips are set before the screen is added, so it opens with the
    // sum under test.
    EventLootBox* open(int chips) {
        run_state().player_chips = chips;
        run_state().deck.assign_cards(std::vector<game::RunDeckCard>{{"002"}, {"003"}});
        screen = add_event(std::make_unique<EventLootBox>());
        settle(1);
        return screen;
    }
    // Opens a box and waits for the rewards to be offered.
    void open_box() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LOOT_BOX_HOVER_NAME"));
        ASSERT_TRUE(screen->is_box_open());
        ASSERT_TRUE(game.run_until_idle());
        ASSERT_TRUE(game.rests_at_decision_point());
        // The three rewards are the card and the two potions.
        ASSERT_EQ(screen->number_rewards_left, 3);
    }
    bool chip_error_showing() {
        // The error is read through its timer: time left on it means that the message is still up.
        return run->id_card->chip_counter->error_timer->get_time_left() > 0;
    }
    std::vector<std::string> names() { return hitstand_test::offered_choice_names(*screen); }
    EventLootBox* screen = nullptr;
};

TEST_F(LootBoxTest, ABoxCostsNinetyNineAndIsRefusedWithoutThem) {
    open(98);
    EXPECT_EQ(names(), std::vector<std::string>{"EVENT_LEAVE_NAME"});
    // With 98 chips the box is not among the offered choices, so the test clicks the card's own
    // place on the screen to reach the refusal.
    click_at(game::card_click_point(*screen->open_card));
    EXPECT_FALSE(screen->is_box_open());
    EXPECT_TRUE(chip_error_showing());
    EXPECT_EQ(run_state().player_chips, 98);
    // The old screen is given a step to go away before open() adds another and overwrites the
    // pointer.
    screen->queue_free();
    step();

    open(99);
    open_box();
    // The price is taken when the box opens: 99 - 99 leaves 0, and the rewards are still offered.
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_FALSE(screen->leave_button->is_visible());
    EXPECT_TRUE(screen->skip_rewards_button->is_visible());
    EXPECT_TRUE(screen->reward_card->is_visible());
    EXPECT_EQ(screen->reward_card->card_id, screen->reward_card_id);
    EXPECT_EQ(names(), (std::vector<std::string>{"take_reward", "potion_1", "potion_2",
                                                 "EVENT_LOOT_BOX_SKIP_REWARDS"}));
}

TEST_F(LootBoxTest, ThePotionsAreDrawnAfterTheSpinFromTheRewardStream) {
    open(99);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LOOT_BOX_HOVER_NAME"));
    // The reward card is drawn; the potions are not yet.
    engine::RandomNumberGenerator twin;
    // The twin starts from the stream's state after the click, when the card's number is already
    // used up. Its next two values are therefore those the potions must get, first potion first. A
    // further draw in between, or potions filled in the other order, would break the agreement.
    twin.set_state(services().rng.rewards_rng.get_state());
    EXPECT_TRUE(screen->spinning_card->is_spinning());
    // A heal of 0 lies outside the drawn range of 1 to 4, so it marks a potion not yet drawn.
    EXPECT_EQ(screen->potions[0]->heal_value, 0);
    EXPECT_FALSE(screen->potions[0]->is_clickable);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(screen->potions[0]->heal_value, twin.randi_range(1, 4));
    EXPECT_EQ(screen->potions[1]->heal_value, twin.randi_range(1, 4));
    EXPECT_FALSE(screen->spinning_card->is_visible());
    EXPECT_EQ(screen->potions[0]->get_position(), EventLootBox::POTION_PLACES[0]);
    EXPECT_EQ(screen->potions[1]->get_modulate(), engine::Color(1, 1, 1));
}

TEST_F(LootBoxTest, TakingEverythingClosesTheBoxOnceAfterTheLastHeart) {
    open(200);
    // Far enough below the maximum of 100 that nothing is cut off: two heals of at most 4 reach
    // 58, so the full sum can be checked.
    run_state().player_hitpoints = 50;
    open_box();
    const int heal = screen->potions[0]->heal_value + screen->potions[1]->heal_value;
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "take_reward"));
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "potion_1"));
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "potion_2"));
    // The count drops with the clicks and reaches 0 while animations still run, so it cannot by
    // itself mean that the box is closed.
    EXPECT_EQ(screen->number_rewards_left, 0);
    // The run's hit points at once; the box stays open until the hearts have arrived.
    EXPECT_EQ(run_state().player_hitpoints, 50 + heal);
    EXPECT_TRUE(screen->is_box_open());
    EXPECT_GT(screen->rewards_animating(), 0);
    ASSERT_TRUE(game.run_until_idle());
    // Exactly one closing, although three rewards finish their animations separately.
    EXPECT_EQ(screen->boxes_closed, 1);
    EXPECT_FALSE(screen->is_box_open());
    EXPECT_EQ(run_state().deck.player_deck().back(), screen->reward_card_id);
    EXPECT_EQ(run_state().deck.size(), 3);
    EXPECT_TRUE(screen->leave_button->is_visible());
    EXPECT_FALSE(screen->skip_rewards_button->is_visible());
    EXPECT_EQ(names(), (std::vector<std::string>{"EVENT_LOOT_BOX_HOVER_NAME", "EVENT_LEAVE_NAME"}));
}

TEST_F(LootBoxTest, ThingsPutAwayByTheirOwnClickLeaveNoClickOnTheEmptyTable) {
    // A click on the bare table mat pauses the game; the open card's and the skip button's own
    // clicks must not.
    run->make_child<game::BackgroundScene>();
    open(99);
    open_box();
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LOOT_BOX_SKIP_REWARDS"));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(screen->boxes_closed, 1);
    EXPECT_EQ(run->pause_calls, 0);
}

TEST_F(LootBoxTest, APotionAtFullHitPointsHealsNothing) {
    open(99);
    open_box();
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "potion_1"));
    EXPECT_EQ(run_state().player_hitpoints, 100);
    // One point short, so each possible heal has to stop at the maximum: a potion of 3 would
    // otherwise give 102.
    run_state().player_hitpoints = 99;
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "potion_2"));
    EXPECT_EQ(run_state().player_hitpoints, 100);
}

TEST_F(LootBoxTest, ForfeitingBurnsOnlyAnUntakenCard) {
    struct Case {
        bool take_card_first;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.take_card_first);
        open(99);
        open_box();
        if (c.take_card_first)
            ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "take_reward"));
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *screen, "EVENT_LOOT_BOX_SKIP_REWARDS"));
        EXPECT_FALSE(screen->potions[0]->is_visible());
        EXPECT_FALSE(screen->potions[1]->is_visible());
        // One animation is left in both cases: the untaken card burning, or the taken card still
        // on its way to the deck, since no time was allowed to settle after its click.
        EXPECT_EQ(screen->rewards_animating(), 1);
        // Noted after the skip, so the later comparison shows that no heal arrives while the last
        // animation runs.
        const int hitpoints = run_state().player_hitpoints;
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(screen->boxes_closed, 1);
        EXPECT_EQ(run_state().player_hitpoints, hitpoints);
        // Only a card taken before the skip counts: 2 + 1 = 3, otherwise the deck keeps its two.
        EXPECT_EQ(run_state().deck.size(), c.take_card_first ? 3 : 2);
        EXPECT_EQ(run->cards_animated.size(), c.take_card_first ? 1u : 0u);
        screen->queue_free();
        step();
    }
}

TEST_F(LootBoxTest, BoxesCanBeBoughtAgainAndAgainAtOnePrice) {
    // Three prices and a remainder of 5: the sum goes from 302 to 203, 104 and 5, which is too
    // little for a fourth box.
    open(99 * 3 + 5);
    for (int box = 1; box <= 3; ++box) {
        SCOPED_TRACE(box);
        open_box();
        EXPECT_EQ(run_state().player_chips, 99 * (3 - box) + 5);
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *screen, "EVENT_LOOT_BOX_SKIP_REWARDS"));
        ASSERT_TRUE(game.run_until_idle());
        // The count runs on across boxes, as the same screen serves all three.
        EXPECT_EQ(screen->count_loot_boxes_opened, box);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"EVENT_LEAVE_NAME"});
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LEAVE_NAME"));
    EXPECT_EQ(completed, 1);
}

TEST_F(LootBoxTest, APotionWaitsBehindTheGate) {
    open(99);
    open_box();
    game::HealPotion* potion = screen->potions[0];
    // The pointer is put on the potion while the gate is still open, so the potion already has
    // focus when the gate closes. The click that follows is then refused by the gate and not for
    // want of focus.
    game.input().move_pointer(potion->click_point());
    step();
    ASSERT_TRUE(potion->is_focused);
    services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
    step();
    game.input().click(potion->click_point());
    step(2);
    // A refused click must not use the potion up, or the same click could not succeed once play
    // resumes.
    EXPECT_TRUE(potion->is_clickable);
    EXPECT_EQ(screen->number_rewards_left, 3);
    services().interaction_state()->set_interaction_state(States::PLAYING);
    step();
    // The same click at the same point; only the interaction state has changed, and now it takes
    // one reward, from 3 to 2.
    game.input().click(potion->click_point());
    step(2);
    EXPECT_FALSE(potion->is_clickable);
    EXPECT_EQ(screen->number_rewards_left, 2);
}

TEST_F(LootBoxTest, NoChipErrorOverABoxStillOpen) {
    open(99);
    open_box();
    ASSERT_EQ(run_state().player_chips, 0);
    // However the open card is reached while a box is open, it says nothing.
    screen->open_card->card_clicked.emit();
    step();
    EXPECT_FALSE(chip_error_showing());
    EXPECT_EQ(screen->count_loot_boxes_opened, 1);
}

TEST_F(LootBoxTest, TheOpenBoxGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    // As first child the mat is drawn behind what the run already holds.
    run->move_child(mat, 0);
    mat->set_current_floor("basement");
    run->id_card->initialise_id_card("PLAYER", 0, 120, 85, 100, false, true);
    // Fixed before the screen opens and the box is bought, so the card and the heals in the
    // picture are the same on each run.
    services().rng.rewards_rng.set_state(31);
    open(120);
    open_box();
    // The picture is taken with the pointer resting on the second potion, so its look in that
    // state is part of what is compared.
    game.input().move_pointer(screen->potions[1]->click_point());
    settle(1);
    expect_matches_golden(game.snapshot(), "events/loot_box");
}

}  // namespace
}  // namespace event_test
