// The rules every event follows when it changes the run: hit-point costs, heals, chip costs,
// the cards an event may lay out by itself, and the card pick that never opens over nothing.

#include "game/events/event_rules.h"

#include <gtest/gtest.h>

#include "game/encounter/choice_controller.h"
#include "game/widgets/chip_counter.h"
#include "game/widgets/health_counter.h"
#include "game/widgets/id_card.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

namespace rules = game::event_rules;

TEST(EventRulesArithmetic, HitPointCostsNeverKillAndHealsStopAtTheMaximum) {
    struct Case {
        int hitpoints, max, amount, after_cost, after_heal;
    };
    const Case cases[] = {
        {50, 100, 8, 42, 58},      // plain
        {5, 100, 8, 1, 13},        // a cost larger than the hit points leaves 1
        {8, 100, 8, 1, 16},        // a cost equal to them leaves 1 too
        {1, 100, 3, 1, 4},         // a cost at 1 hit point leaves 1
        {100, 100, 15, 85, 100},   // a heal at full hit points stays at the maximum
        {95, 100, 15, 80, 100},    // a heal past the maximum stops there
        {40, 100, 0, 40, 40},      // nothing
        {40, 100, -5, 40, 40},     // a negative amount counts as nothing
        {2, 100, INT_MAX, 1, 100}, // no overflow either way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hitpoints << " hp, amount " << c.amount);
        EXPECT_EQ(rules::hitpoints_after_cost(c.hitpoints, c.amount), c.after_cost);
        EXPECT_EQ(rules::hitpoints_after_heal(c.hitpoints, c.max, c.amount), c.after_heal);
    }
}

class EventRulesTest : public EventTest {};

TEST_F(EventRulesTest, CostsAndHealsChangeTheRunAndTheIdCardShowsThem) {
    run_state().player_max_hitpoints = 60;
    run_state().player_hitpoints = 6;
    run->id_card->initialise_id_card("DIALOGUE_BARTENDER_NAME", 0, 25, 6, 60, false, true);
    EXPECT_EQ(rules::pay_hitpoints(*run, 8), 1);
    EXPECT_EQ(run_state().player_hitpoints, 1);
    settle(1);
    EXPECT_EQ(run->id_card->health_counter->health, 1);

    EXPECT_EQ(rules::heal(*run, 100), 60);
    EXPECT_EQ(run_state().player_hitpoints, 60);
    settle(1);
    EXPECT_EQ(run->id_card->health_counter->health, 60);
}

TEST_F(EventRulesTest, ChipCostsArePaidOnlyWhenTheChipsSuffice) {
    struct Case {
        int chips, cost;
        bool paid;
        int after;
    };
    const Case cases[] = {
        {65, 65, true, 0},    // exactly enough pays and leaves 0
        {64, 65, false, 64},  // one chip less shows the error and changes nothing
        {100, 40, true, 60},
        {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chips << " chips, cost " << c.cost);
        run_state().player_chips = c.chips;
        run->chips_set.clear();
        game.services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
        step();
        EXPECT_EQ(rules::pay_chips(*run, c.cost), c.paid);
        step();
        EXPECT_EQ(run_state().player_chips, c.after);
        if (c.paid) {
            EXPECT_EQ(run->chips_set, std::vector<int>{c.after});
        } else {
            EXPECT_TRUE(run->chips_set.empty());
            // Input opens again, so the choice can be made again.
            EXPECT_EQ(state(), States::PLAYING);
            EXPECT_TRUE(run->id_card->chip_counter->error_display->is_visible());
        }
        settle(3);
    }
    run_state().player_chips = 10;
    rules::gain_chips(*run, 15);
    EXPECT_EQ(run_state().player_chips, 25);
}

TEST_F(EventRulesTest, EligibleCardsAreNeitherTarotNorFoil) {
    game::RunDeck& deck = run_state().deck;
    // A plain card, an upright and a reversed tarot card, a foil plain card, another plain one.
    for (auto [id, foil] : {std::pair{"001", false}, {"123", false}, {"274", false}, {"002", true},
                            {"040", false}}) {
        game::RunDeckCard card;
        card.card_id = id;
        card.foil = foil;
        deck.logically_add_card_to_deck(card);
    }
    EXPECT_EQ(rules::eligible_deck_indices(services().cards, deck), (std::vector<int>{0, 4}));
}

TEST_F(EventRulesTest, ACardPickOverNothingOpensNothingAndTakesTheNothingToPickPath) {
    auto* overlay = run->make_child<game::ChoiceController>();
    step();
    int picked = -1;
    int nothing = 0;
    EXPECT_FALSE(rules::open_card_pick(*overlay, run->id_card, {}, "CHOICE_PERMANENTLY_REMOVE",
                                       run, [&](int i) { picked = i; }, [&] { ++nothing; }));
    EXPECT_EQ(nothing, 1);
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(picked, -1);

    // With cards the pick opens, in the given order, and reports the index once.
    EXPECT_TRUE(rules::open_card_pick(*overlay, run->id_card, {"001", "040", "017"},
                                      "CHOICE_PERMANENTLY_REMOVE", run,
                                      [&](int i) { picked = i; }, [&] { ++nothing; }));
    settle(2);
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(overlay->action_text, "CHOICE_PERMANENTLY_REMOVE");
    std::vector<Card*> offered = overlay->offered_cards();
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[1]->card_id, "040");
    click_at(middle_of(*offered[1]));
    settle(2);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(nothing, 1);
    EXPECT_FALSE(overlay->is_open());
}

}  // namespace
}  // namespace event_test
