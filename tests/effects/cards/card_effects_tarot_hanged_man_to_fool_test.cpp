// The upright tarot cards from the Hanged Man to the Fool, on a real table; the Moon and the
// World with their reversed twins.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_registry.h"
#include "game/effects/cards/tarot_effect.h"
#include "game/encounter/game_controller.h"
#include "tests/effects/cards/tarot_table.h"

namespace hitstand_test {
namespace {

class UprightTarotTwoTest : public TarotTable {};

// Every tarot card has its own effect, so the exactly-once harness calls each of its kinds;
// the Devil's rule is the round comparison's, so it keeps the passive effect.
TEST_F(UprightTarotTwoTest, EveryTarotButTheDevilHasAnEffectOfItsOwn) {
    const game::CardList& list = *player.card_services().card_list;
    ASSERT_EQ(list.tarot_cards().size(), 44u);
    for (const std::string& id : list.tarot_cards()) {
        SCOPED_TRACE(id);
        const bool registered = game::CardEffectRegistry::game_effects().has_effect(id);
        EXPECT_EQ(registered, id != "137");
        if (registered) {
            EXPECT_FALSE(game::CardEffectRegistry::game_effects().create(id)->effects_list.empty());
        }
    }
}

TEST_F(UprightTarotTwoTest, TheHangedManDiscardsOneOfTheTopTwoOrHasNoTarget) {
    Card* hanged = put(player, "134");
    EXPECT_EQ(play(player, hanged), 1);
    EXPECT_TRUE(shows_no_target(*hanged));

    table.fill_draw_pile(player, {"002", "003", "004"});
    Card* second = player.draw_pile[1];
    play(player, hanged);
    game.step_for(0.6);
    ASSERT_TRUE(table.card_choices->is_open());
    EXPECT_EQ(table.card_choices->offered_cards().size(), 2u);
    ASSERT_TRUE(finish({1}));
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{second});
    EXPECT_EQ(ids_of(player.draw_pile), (std::vector<std::string>{"002", "004"}));
}

TEST_F(UprightTarotTwoTest, DeathOffersUpToThreeRandomCardsAndShredsThePick) {
    Card* death = put(player, "135");
    EXPECT_EQ(play(player, death), 1) << "Death alone in the searched piles";
    EXPECT_TRUE(shows_no_target(*death));

    table.fill_draw_pile(player, {"002"});
    Card* discarded = put(player, "005", DeckController::DISCARD_PILE);
    player.deck_storage.push_back(discarded);
    play(player, death);
    game.step_for(0.6);
    ASSERT_TRUE(table.card_choices->is_open());
    EXPECT_EQ(table.card_choices->offered_cards().size(), 2u) << "both candidates";
    ASSERT_TRUE(finish({0}));
    ASSERT_EQ(player.burn_pile.size(), 1u);
    Card* burnt = player.burn_pile[0];
    EXPECT_FALSE(DeckController::pile_holds(player.deck_storage, burnt));
    EXPECT_EQ(player.deck_storage.size(), 1u);
}

TEST_F(UprightTarotTwoTest, TemperanceCountsEveryCardOfTheSideItselfIncluded) {
    Card* temperance = put(player, "136");
    const int chips = player.chips;
    EXPECT_EQ(play(player, temperance), 1);
    EXPECT_EQ(player.chips, chips + 2);

    table.fill_draw_pile(player, {"002", "003"});
    put(player, "004", DeckController::DISCARD_PILE);
    put(player, "005", DeckController::SLEEVE_PILE);
    put(opponent, "006");
    play(player, temperance);
    EXPECT_EQ(player.chips, chips + 2 + 2 * 5);
}

// The Tower completes once, when the first of its lock changes ends; the later ones end nothing.
TEST_F(UprightTarotTwoTest, TheTowerTogglesEveryOtherLockAndCompletesOnce) {
    Card* tower = put(player, "138");
    EXPECT_EQ(play(player, tower), 1);
    EXPECT_TRUE(shows_no_target(*tower));

    Card* open = put(player, "002");
    Card* locked = put(player, "003");
    locked->lock_card(false);
    game.step_for(1.0);
    play(player, tower);
    EXPECT_TRUE(open->card_locked);
    EXPECT_FALSE(locked->card_locked);
    EXPECT_FALSE(tower->card_locked);
    ASSERT_TRUE(finish());
    game.step_for(2.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(UprightTarotTwoTest, TheStarReflectsWhatWasHealed) {
    Card* star = put(player, "139");
    player.hitpoints = 20;
    const int opponent_hp = opponent.hitpoints;
    player.heal(4);
    game.step_for(3.0);
    EXPECT_EQ(opponent.hitpoints, opponent_hp - 4);

    // At full hit points nothing is healed, so the Star does nothing.
    player.hitpoints = player.max_hitpoints;
    player.heal(4);
    game.step_for(3.0);
    EXPECT_EQ(opponent.hitpoints, opponent_hp - 4);
    EXPECT_EQ(call(CardEffect::ON_HEAL_EFFECT, player, star, nullptr, 0), 1);
}

// The Moon shrouds the other side; the reversed Moon its own. A click reveals and lifts it.
TEST_F(UprightTarotTwoTest, TheMoonsShroudTheirSideAndAClickLiftsIt) {
    struct Case {
        const char* id;
        bool held_by_player;
        bool own_side_shrouded;
    };
    for (const Case& c : {Case{"140", true, false}, Case{"140", false, false},
                          Case{"291", true, true}, Case{"291", false, true}}) {
        SCOPED_TRACE(std::string(c.id) +
                     (c.held_by_player ? " of the player" : " of the opponent"));
        HeadlessGame fresh;
        EncounterTable t(fresh, false);
        DeckController& holder = c.held_by_player ? *t.player : *t.opponent;
        DeckController& shrouded = c.own_side_shrouded ? holder : *holder.other_player;
        Card* moon = t.add_card(holder, c.id);
        t.place(holder, moon, "play_pile");
        int done = 0;
        moon->card_effect_resource->call_play_effect(&holder, holder.other_player, moon,
                                                     {[&] { ++done; }, nullptr, "play"});
        fresh.step_for(1.0);
        ASSERT_EQ(done, 1);
        EXPECT_TRUE(moon->card_locked);
        // A new card of the shrouded side lies face down; the other side's does not.
        Card* hidden = t.add_card(shrouded, "009");
        t.place(shrouded, hidden, "play_pile");
        Card* seen = t.add_card(*shrouded.other_player, "010");
        t.place(*shrouded.other_player, seen, "play_pile");
        EXPECT_TRUE(shrouded.moon_shroud_effect_active);
        EXPECT_FALSE(shrouded.other_player->moon_shroud_effect_active);
        EXPECT_TRUE(hidden->card_shrouded);
        EXPECT_FALSE(seen->card_shrouded);

        // The player clicks it, on either side.
        done = 0;
        moon->card_effect_resource->call_clicked_effect(t.player, t.opponent, moon,
                                                        {[&] { ++done; }, nullptr, "click"});
        EXPECT_FALSE(moon->card_effect_resource->can_be_clicked);
        EXPECT_FALSE(hidden->card_shrouded);
        EXPECT_FALSE(shrouded.moon_shroud_effect_active);
        EXPECT_TRUE(moon->card_effect_resource->get_shroud_disabled());
        fresh.step_for(1.0);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(moon->card_locked);
        EXPECT_TRUE(moon->card_effect_resource->can_be_clicked);
        // A Moon whose shroud is off still multiplies its holder's damage.
        EXPECT_EQ(holder.get_dealing_multiplier(), 3);
        // The discard phase switches it back on for a Moon that stays in play.
        moon->card_effect_resource->set_shroud_disabled(false);
        shrouded.check_and_update_moon_shroud_effect_status();
        EXPECT_TRUE(shrouded.moon_shroud_effect_active);
    }
}

TEST_F(UprightTarotTwoTest, TwoMoonsMultiplyTheirHoldersDamageByNine) {
    put(player, "140");
    put(player, "291");
    EXPECT_EQ(player.get_dealing_multiplier(), 9);
}

TEST_F(UprightTarotTwoTest, TheSunPutsThePickedCardOnTopOfTheDrawPile) {
    Card* sun = put(player, "141");
    EXPECT_EQ(play(player, sun), 1);
    EXPECT_TRUE(shows_no_target(*sun));

    table.fill_draw_pile(player, {"002", "003", "004"});
    play(player, sun);
    game.step_for(0.6);
    ASSERT_TRUE(table.card_choices->is_open());
    // The overlay hides the pile's order, so pick by what is offered.
    const std::string offered = table.card_choices->offered_cards()[2]->card_id;
    ASSERT_TRUE(finish({2}));
    EXPECT_EQ(player.draw_pile.size(), 3u);
    EXPECT_EQ(player.draw_pile[0]->card_id, offered);
}

TEST_F(UprightTarotTwoTest, JudgmentOffersOneBurntCardPerIdAndCopiesThePick) {
    Card* judgment = put(player, "142");
    EXPECT_EQ(play(player, judgment), 1);
    EXPECT_TRUE(shows_no_target(*judgment));

    for (const char* id : {"005", "005", "007"}) {
        Card* card = put(player, id, DeckController::DISCARD_PILE);
        player.burn_card(card);
    }
    game.step_for(1.0);
    ASSERT_EQ(player.burn_pile.size(), 3u);
    play(player, judgment);
    game.step_for(0.6);
    ASSERT_TRUE(table.card_choices->is_open());
    EXPECT_EQ(table.card_choices->offered_cards().size(), 2u);
    ASSERT_TRUE(finish({0}));
    ASSERT_EQ(player.draw_pile.size(), 1u);
    EXPECT_EQ(player.draw_pile[0]->origin_card_id, "142");
    EXPECT_TRUE(player.draw_pile[0]->card_id == "005" || player.draw_pile[0]->card_id == "007");
}

// The World deals every tarot of its orientation once per 22 stands, from a stack of its own.
TEST_F(UprightTarotTwoTest, TheWorldsDealEachTarotOncePerTwentyTwoStandsFromTheirOwnStack) {
    struct Case {
        const char* id;
        int first;
    };
    for (const Case& c : {Case{"143", 123}, Case{"294", 274}}) {
        SCOPED_TRACE(c.id);
        HeadlessGame fresh;
        EncounterTable t(fresh, false);
        Card* world = t.add_card(*t.player, c.id);
        t.place(*t.player, world, "play_pile");
        Card* second_world = t.add_card(*t.player, c.id);
        t.place(*t.player, second_world, "play_pile");
        auto stand = [&](Card* card) {
            int done = 0;
            card->card_effect_resource->call_stand_effect(t.player, t.opponent, card,
                                                          {[&] { ++done; }, nullptr, "stand"});
            for (double s = 0; done == 0 && s < 5; s += HeadlessGame::kFrame)
                fresh.step();
            return done;
        };
        for (int i = 0; i < 22; ++i)
            ASSERT_EQ(stand(world), 1);
        std::set<std::string> ids;
        for (const Card* card : t.player->draw_pile) {
            EXPECT_EQ(card->origin_card_id, c.id);
            ids.insert(card->card_id);
        }
        EXPECT_EQ(ids.size(), 22u) << "each once";
        EXPECT_EQ(*ids.begin(), Card::format_card_id(c.first));
        EXPECT_EQ(t.encounter->update_scores_calls, 22);
        auto* effect = dynamic_cast<game::TarotWorldEffect*>(world->card_effect_resource.get());
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->tarot_card_id_stack.empty());
        // The 23rd stand starts a fresh shuffle; the second World's stack is its own.
        ASSERT_EQ(stand(world), 1);
        EXPECT_EQ(effect->tarot_card_id_stack.size(), 21u);
        ASSERT_EQ(stand(second_world), 1);
        auto* second =
            dynamic_cast<game::TarotWorldEffect*>(second_world->card_effect_resource.get());
        EXPECT_EQ(second->tarot_card_id_stack.size(), 21u);
        EXPECT_EQ(effect->tarot_card_id_stack.size(), 21u);
    }
}

TEST_F(UprightTarotTwoTest, TheFoolSwapsPlayPilesItselfIncludedThenDiscardPiles) {
    // With both discard piles empty the second swap has nothing to move.
    Card* fool = put(player, "144");
    Card* theirs = put(opponent, "002");
    play(player, fool);
    ASSERT_TRUE(finish());
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{fool});
    EXPECT_EQ(player.play_pile, std::vector<Card*>{theirs});

    // Played again by its new holder, with a discard pile to swap.
    Card* discarded = put(player, "003", DeckController::DISCARD_PILE);
    play(opponent, fool);
    ASSERT_TRUE(finish());
    EXPECT_EQ(player.play_pile, std::vector<Card*>{fool});
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{theirs});
    EXPECT_EQ(opponent.discard_pile, std::vector<Card*>{discarded});
    EXPECT_TRUE(player.discard_pile.empty());
}

}  // namespace
}  // namespace hitstand_test
