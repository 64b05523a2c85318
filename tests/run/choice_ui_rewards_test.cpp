// The reward offer after a won encounter and the plain shop.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/input/input_event.h"
#include "game/catalogue/card_list.h"
#include "game/widgets/id_card.h"
#include "game/widgets/unread_badge.h"
#include "tests/run/choice_ui_fixture.h"

namespace choice_ui_test {
namespace {

using game::SystemParameters;

// Checks what the reward offer and the shop deal, what they charge, and what a pick, a skip or a
// purchase leaves in the run state. Tests that need a repeatable draw set the state of rewards_rng
// before the deal. Cards are then clicked through their signal and buttons through press(), and
// the results are read after a wait, since the signals that end a screen come only after its
// animations. Run state and signal counters carry over within a test, so loops over cases reset
// them or compare with earlier counts.
class RewardScreenTest : public ChoiceUITest {
  protected:
    game::CardList& cards() { return game.services().cards; }
    bool in(const std::vector<std::string>& pool, const std::string& id) {
        return std::find(pool.begin(), pool.end(), id) != pool.end();
    }
    // Returns after the deal has ended, so the cards stand at their places. Each call builds a new
    // screen and points ui at it; a caller that repeats it frees the previous screen first.
    void offer() {
        add_screen();
        ui->present_rewards();
        settle(2);
    }
    // The ids come in the order of the places: 0 to 2 are the open cards, 3 is the shrouded one,
    // whose id can be read before it is revealed.
    std::vector<std::string> offered_ids() {
        std::vector<std::string> ids;
        for (Card* card : ui->reward_cards)
            ids.push_back(card->card_id);
        return ids;
    }
    bool chips_error_shown() { return run->id_card->chip_counter->error_display->is_visible(); }
    // A run deck of the given ids.
    void give_deck(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            game::RunDeckCard card;
            card.card_id = id;
            run_state().deck.logically_add_card_to_deck(card);
        }
    }
    // Returns two frames after the tap, while a reroll's deal is still running; the reroll test
    // relies on this when it checks is_dealing().
    void release_cheat_reroll() {
        game.input().tap_action("cheat_reroll");
        step(2);
    }
};

TEST_F(RewardScreenTest, TheOfferDrawsThreeDifferentCardsAndAShroudedSpecialOne) {
    struct Case {
        const char* floor;
        int slot;
        bool all_special;
    };
    // Only the tavern at slot 2 deals special cards throughout. The tavern at slot 4 and the
    // lounge at slot 2 show that neither the floor nor the slot is enough by itself.
    for (const Case c : {Case{"tavern", 2, true}, Case{"tavern", 4, false},
                         Case{"lounge", 2, false}, Case{"dungeon", 5, false}}) {
        for (uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(c.floor) + " slot " + std::to_string(c.slot) + " seed " +
                         std::to_string(seed));
            run_state().floor_name = c.floor;
            run_state().encounter_count = c.slot;
            game.services().rng.rewards_rng.set_state(seed * 104729);
            offer();
            const std::vector<std::string> ids = offered_ids();
            // A repeated id would shrink the set below 4, so this covers the shrouded card against
            // the open ones as well. That matters most when all four come from the special pool.
            EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 4u);
            const auto pool =
                c.all_special ? cards().special_reward_cards() : cards().reward_candidates({});
            for (size_t i = 0; i < 3; ++i)
                EXPECT_TRUE(in(pool, ids[i])) << ids[i];
            EXPECT_TRUE(in(cards().special_reward_cards(), ids[3])) << ids[3];
            EXPECT_TRUE(ui->reward_cards[3]->card_reward_shrouded);
            for (size_t i = 0; i < 3; ++i)
                EXPECT_FALSE(ui->reward_cards[i]->card_reward_shrouded);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(ui->reward_cards[i]->get_position(), ChoiceUI::REWARD_PLACES[i]);
            ui->queue_free();
            step();
        }
    }
}

TEST_F(RewardScreenTest, ASuitWithoutStandardCardsInTheDeckOffersNoNegativeCardsOfIt) {
    // Only hearts in the deck: no negative spades, clubs or diamonds anywhere.
    give_deck(game.services().decks.find_deck("hearts")->deck_list);
    run_state().floor_name = "lounge";
    run_state().encounter_count = 3;
    std::vector<std::string> forbidden = cards().negative_spades();
    for (const auto& pool : {cards().negative_clubs(), cards().negative_diamonds()})
        forbidden.insert(forbidden.end(), pool.begin(), pool.end());
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        game.services().rng.rewards_rng.set_state(seed * 31337);
        add_screen();
        ui->present_rewards();
        // The ids are fixed as soon as present_rewards() returns, so the thirty rounds need no
        // wait for the deal.
        for (const std::string& id : offered_ids())
            EXPECT_FALSE(in(forbidden, id)) << id;
        ui->queue_free();
        add_screen();
        ui->show_shop();
        for (Card* card : ui->shop_cards)
            EXPECT_FALSE(in(forbidden, card->card_id)) << card->card_id;
        ui->queue_free();
        step();
    }
}

// The foil offer needs both the right floor and slot 8. The VIP area at slot 8 and the lounge at
// slot 7 are the counterexamples, one for each condition.
TEST_F(RewardScreenTest, TheOfferAfterTheseBossesIsFoilThroughout) {
    struct Case {
        const char* floor;
        int slot;
        bool foil;
    };
    for (const Case c :
         {Case{"lounge", 8, true}, Case{"head_office", 8, true}, Case{"basement", 8, true},
          Case{"dungeon", 8, true}, Case{"vip_area", 8, false}, Case{"lounge", 7, false}}) {
        SCOPED_TRACE(std::string(c.floor) + " " + std::to_string(c.slot));
        run_state().floor_name = c.floor;
        run_state().encounter_count = c.slot;
        offer();
        for (Card* card : ui->reward_cards)
            EXPECT_EQ(card->is_foil, c.foil);
        if (c.foil) {
            const int chosen_before = reward_card_chosen;
            ui->reward_cards[1]->card_clicked.emit();
            // Foil cards never stand still (their shine cycles), so the tree is never idle.
            settle(2);
            EXPECT_EQ(reward_card_chosen, chosen_before + 1);
            // The deck is not emptied between the cases, so the flag of the card just taken is the
            // last one in the list.
            EXPECT_TRUE(run_state().deck.player_foil_cards().back());
        }
        ui->queue_free();
        step();
    }
}

TEST_F(RewardScreenTest, TheSameSavedStreamDealsTheSameOffer) {
    run_state().floor_name = "basement";
    run_state().encounter_count = 4;
    game.services().rng.rewards_rng.set_state(777);
    offer();
    const std::vector<std::string> first = offered_ids();
    ui->queue_free();
    step();
    // The first offer has moved the stream on, so it is set back before the second. The comparison
    // is by place, so the same cards in another order would fail.
    game.services().rng.rewards_rng.set_state(777);
    offer();
    EXPECT_EQ(offered_ids(), first);
}

TEST_F(RewardScreenTest, RevealingTheMysteryCardCostsItsPriceOrShowsTheError) {
    // The price is 21: with 20 chips the click is refused and the chips stay at 20, with 21 it
    // succeeds and leaves 0.
    run_state().player_chips = 20;
    offer();
    Card* mystery = ui->reward_cards[3];
    ASSERT_TRUE(game::has_unread_badge(*mystery->lift_on_hover));
    mystery->card_clicked.emit();
    settle(1);
    EXPECT_TRUE(mystery->card_reward_shrouded);
    EXPECT_EQ(run_state().player_chips, 20);
    EXPECT_TRUE(chips_error_shown());
    // Input has to be open again after the refusal, otherwise the player could neither take
    // another card nor skip.
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_TRUE(run_state().deck.empty());

    run_state().player_chips = 21;
    // The same signal does two things on this card: while it is shrouded a click pays and reveals,
    // and once it is revealed a click takes it into the deck.
    mystery->card_clicked.emit();
    settle(1);
    EXPECT_FALSE(mystery->card_reward_shrouded);
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_TRUE(game.services().meta.is_tutorialisation_cleared("mystery_card_seen"));
    EXPECT_FALSE(game::has_unread_badge(*mystery->lift_on_hover));
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(reward_card_chosen, 0) << "the offer stays open";

    // Taking the revealed card costs nothing more.
    mystery->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>{mystery->card_id}));
    EXPECT_EQ(reward_card_chosen, 1);
}

TEST_F(RewardScreenTest, PassedOverCardsAreRememberedForALaterShop) {
    struct Case {
        const char* name;
        bool reveal;
        int take;  // -1: skip
        size_t remembered;
    };
    for (const Case c : {Case{"skip", false, -1, 3}, Case{"skip after a reveal", true, -1, 4},
                         Case{"take one", false, 0, 2}, Case{"take after a reveal", true, 2, 3},
                         Case{"take the revealed card", true, 3, 3}}) {
        SCOPED_TRACE(c.name);
        run_state().unchosen_cards.clear();
        // Refilled for each case, so that an earlier reveal never leaves too little for the next
        // one.
        run_state().player_chips = 100;
        offer();
        const std::vector<std::string> ids = offered_ids();
        if (c.reveal) {
            ui->reward_cards[3]->card_clicked.emit();
            settle(1);
        }
        if (c.take < 0)
            ui->skip_reward_button->press();
        else
            ui->reward_cards[static_cast<size_t>(c.take)]->card_clicked.emit();
        ASSERT_TRUE(game.run_until_idle());
        std::vector<std::string> expected;
        // The shrouded card is remembered only if it was revealed and then passed over. Skipping
        // at once keeps 0, 1 and 2; taking card 2 after a reveal keeps 0, 1 and 3; taking the
        // revealed card keeps 0, 1 and 2.
        for (size_t i = 0; i < 4; ++i)
            if (static_cast<int>(i) != c.take && (i < 3 || c.reveal)) expected.push_back(ids[i]);
        EXPECT_EQ(run_state().unchosen_cards, expected);
        EXPECT_EQ(run_state().unchosen_cards.size(), c.remembered);
        // Every card but the taken one went back to the dealer before the signal.
        for (size_t i = 0; i < 4; ++i)
            if (static_cast<int>(i) != c.take) {
                EXPECT_EQ(ui->reward_cards[i]->get_position(), SystemParameters::DEALER_POSITION);
            }
        EXPECT_EQ(run_state().deck.size(), c.take < 0 ? 0 : 1);
        // Empties the deck so that the next case can again expect exactly one card after a pick
        // and none after a skip.
        run_state().deck.assign_cards(std::vector<game::RunDeckCard>{});
        ui->queue_free();
        step();
    }
    // Skipping emits the same signal as taking a card, so the five cases add up to five.
    EXPECT_EQ(reward_card_chosen, 5);
}

TEST_F(RewardScreenTest, TakingACardLetsTheOthersLeaveOneAfterAnotherFirst) {
    offer();
    ui->reward_cards[2]->card_clicked.emit();
    // Passes the taken card's own animation, with two frames to spare; the others start to leave
    // only after it.
    game.step_for(FakeRunController::ANIMATION_TIME + 2 * kFrame);
    // The collection: one card after another, and the signal only after the last.
    const double move = system().MOVEMENT_TIME_SHORT;
    game.step_for(move);
    EXPECT_EQ(ui->reward_cards[0]->get_position(), SystemParameters::DEALER_POSITION);
    EXPECT_NE(ui->reward_cards[1]->get_position(), SystemParameters::DEALER_POSITION);
    EXPECT_EQ(reward_card_chosen, 0);
    // Cards 1 and 3 use up the two remaining moves. The taken card 2 has no turn of its own, so
    // three moves in all bring the signal.
    game.step_for(2 * move);
    EXPECT_EQ(reward_card_chosen, 1);
    // The taken card is hidden where it lay, so its position still reads as its reward place.
    EXPECT_EQ(ui->reward_cards[2]->get_position(), ChoiceUI::REWARD_PLACES[2])
        << "the taken card is not collected";
    EXPECT_FALSE(ui->reward_cards[2]->is_visible());
}

TEST_F(RewardScreenTest, TheSkipButtonActsOnlyWhileClicksAreAllowed) {
    offer();
    gate().set_interaction_state(States::NO_INTERACTION);
    step();
    // A press while input is blocked is dropped, not kept for later: the count is still 0 after
    // two seconds and reaches only 1 after the presses that follow.
    ui->skip_reward_button->press();
    settle(2);
    EXPECT_EQ(reward_card_chosen, 0);
    gate().set_interaction_state(States::PLAYING);
    step();
    ui->skip_reward_button->press();
    // Pressed twice without a frame in between, so the first press has to shut out the second at
    // once, before any animation has run.
    ui->skip_reward_button->press();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(reward_card_chosen, 1);
    EXPECT_TRUE(ui->skip_reward_button->is_disabled);
    EXPECT_TRUE(run_state().deck.empty());
}

TEST_F(RewardScreenTest, CheatRerollDealsAFreshOfferOnlyInDevelopmentBuilds) {
    // With both switches off the tap does nothing. Further down the debug build alone is turned
    // on, which is enough to bring the reroll back.
    engine::set_debug_build(false);
    engine::set_feature("test_build", false);
    offer();
    const std::vector<std::string> first = offered_ids();
    release_cheat_reroll();
    settle(2);
    EXPECT_EQ(offered_ids(), first);

    engine::set_debug_build(true);
    run_state().player_chips = 0;
    // Kept to show that the reroll draws on from the saved stream; a fresh offer has to move its
    // state.
    const uint64_t before = game.services().rng.rewards_rng.get_state();
    ui->reward_cards[3]->card_clicked.emit();  // not enough chips: stays shrouded
    settle(1);
    release_cheat_reroll();
    EXPECT_NE(game.services().rng.rewards_rng.get_state(), before);
    EXPECT_TRUE(ui->is_dealing());
    settle(2);
    EXPECT_NE(offered_ids(), first);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(ui->reward_cards[i]->get_position(), ChoiceUI::REWARD_PLACES[i]);
    EXPECT_TRUE(ui->reward_cards[3]->card_reward_shrouded);
    // Still connected once: one click takes one card.
    ui->reward_cards[0]->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    // If the reroll connected the click handler a second time, this one click would animate and
    // add the card twice.
    EXPECT_EQ(run->cards_animated.size(), 1u);
    EXPECT_EQ(run_state().deck.size(), 1);
}

TEST_F(RewardScreenTest, TheShopOffersEightDifferentCardsAtSixtyFiveChips) {
    // One chip short of the price, so each of the eight cards has to refuse.
    run_state().player_chips = 64;
    add_screen();
    ui->show_shop();
    settle(3);
    std::set<std::string> ids;
    for (size_t i = 0; i < ui->shop_cards.size(); ++i) {
        ids.insert(ui->shop_cards[i]->card_id);
        EXPECT_EQ(ui->shop_cards[i]->get_position(), ChoiceUI::SHOP_PLACES[i]);
    }
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_NE(ui->explanation_label->get_parsed_text().find("65 chips"), std::string::npos);
    EXPECT_EQ(ui->shop_id_card->name_label->get_text(), "The Dealer");

    // 64 chips buy nothing.
    for (Card* card : ui->shop_cards) {
        card->card_clicked.emit();
        step(2);
        EXPECT_TRUE(chips_error_shown());
        settle(0.2);
    }
    EXPECT_TRUE(run_state().deck.empty());
    EXPECT_EQ(run_state().player_chips, 64);

    // 130 chips buy two; the third is refused; a bought card is off the table.
    run_state().player_chips = 130;
    for (size_t i = 0; i < 3; ++i) {
        ui->shop_cards[i]->card_clicked.emit();
        ASSERT_TRUE(game.run_until_idle());
    }
    EXPECT_EQ(run_state().deck.player_deck(),
              (std::vector<std::string>{ui->shop_cards[0]->card_id, ui->shop_cards[1]->card_id}));
    // One entry for each accepted purchase: 130 - 65 = 65, then 65 - 65 = 0. The refused third
    // click sets nothing.
    EXPECT_EQ(run->chips_set, (std::vector<int>{65, 0}));
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_FALSE(ui->shop_cards[0]->is_visible());
    ui->shop_cards[0]->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run_state().deck.size(), 2) << "a bought card cannot be bought again";
    // Buying does not end the shop, so the signal has not fired after two purchases; it comes from
    // the button that leaves.
    EXPECT_EQ(shop_card_chosen, 0);

    // Leaving always works, once.
    ui->shop_finished_button->press();
    ui->shop_finished_button->press();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(shop_card_chosen, 1);
    EXPECT_FALSE(ui->shop->is_visible());
    // Unlike the cards passed over in a reward offer, those left in the shop are not remembered.
    EXPECT_TRUE(run_state().unchosen_cards.empty());
}

TEST_F(RewardScreenTest, TheShopLeavesInputToItsStartLine) {
    add_screen();
    ui->show_shop();
    settle(3);
    // The run controller's start line sets the state; the shop's deal asks for nothing.
    EXPECT_EQ(state(), States::NO_INTERACTION);
    // The reroll action must not replace the shop with another screen.
    release_cheat_reroll();
    EXPECT_EQ(ui->current_screen(), ChoiceUI::Screen::SHOP);
}

}  // namespace
}  // namespace choice_ui_test
