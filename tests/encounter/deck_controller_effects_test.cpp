// The table side's effect chains: each family's order over its gathered cards, the list fixed at
// the start, the hand's stand effects last, waits on effects that complete later, and the
// calling rules' faults.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/expected_assertions.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;
using Log = std::vector<std::string>;

// An effect that answers the kinds it is given by writing "<kind> <card id>" to the log (with
// the card just played or the amount healed where the kind has one), running `during` inside the
// call, and completing at once unless `hold` is set; then `release()` completes the held call.
class RecordingEffect : public CardEffect {
  public:
    RecordingEffect(Log& log, std::vector<std::string> kinds) : log_(log) {
        effects_list = std::move(kinds);
    }

    bool hold = false;
    std::function<void(DeckController* side, Card* card)> during;

    void release() { complete(held_); }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        record(PLAY_EFFECT, c, card, "");
    }
    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card* newly) override {
        record(ANOTHER_CARD_DRAWN_EFFECT, c, card, "(" + newly->card_id + ")");
    }
    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        record(HIT_EFFECT, c, card, "");
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        record(STAND_EFFECT, c, card, "");
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        record(SLEEVE_EFFECT, c, card, "");
    }
    void enact_bust_limit_exceeded_effect(DeckController* c, DeckController*, Card* card) override {
        record(BUST_LIMIT_EXCEEDED_EFFECT, c, card, "");
    }
    void enact_start_of_turn_effect(DeckController* c, DeckController*, Card* card) override {
        record(START_OF_TURN_EFFECT, c, card, "");
    }
    void enact_on_damage_taken_effect(DeckController* c, DeckController*, Card* card) override {
        record(ON_DAMAGE_TAKEN_EFFECT, c, card, "");
    }
    void enact_on_heal_effect(DeckController* c, DeckController*, Card* card, int healed) override {
        record(ON_HEAL_EFFECT, c, card, "(" + std::to_string(healed) + ")");
    }

  private:
    void record(std::string_view kind, DeckController* side, Card* card, const std::string& extra) {
        log_.push_back(std::string(kind) + " " + card->card_id + extra);
        if (during) during(side, card);
        held_ = kind;
        if (!hold) complete(kind);
    }

    Log& log_;
    std::string_view held_;
};

// A table with the Player's side, and the log its recording effects write.
struct Bed {
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    Log log;

    // A card of the id in the side's pile, its effect a recording one listing `kinds`.
    RecordingEffect* card_in(std::string_view pile, std::string_view id,
                             std::vector<std::string> kinds, Card** out = nullptr) {
        Card* card = table.add_card(player, id);
        auto effect = std::make_unique<RecordingEffect>(log, std::move(kinds));
        RecordingEffect* raw = effect.get();
        card->card_effect_resource = std::move(effect);
        table.place(player, card, pile);
        if (out) *out = card;
        return raw;
    }

    static engine::Completion<> counted(int& fired) {
        return {[&fired] { ++fired; }, nullptr, "the test's chain"};
    }
};

class DeckControllerEffectsTest : public ::testing::Test, protected Bed {};

// Each family over a play pile of three cards (the second listing nothing) and a hand of one:
// the calls in pile order, each card with the family's own arguments, the end once.
TEST(DeckControllerEffects, EveryFamilyCallsItsGatheredCardsInPileOrder) {
    struct Family {
        const char* name;
        std::string_view kind;
        std::function<void(DeckController&, Card* played, engine::Completion<>)> start;
        Log calls;
    };
    const std::vector<Family> families = {
        {"play",
         CardEffect::PLAY_EFFECT,
         [](DeckController& side, Card* played, engine::Completion<> done) {
             side.enact_play_chain(played, std::move(done));
         },
         // The played card's play effect, then every card's reaction to it.
         {"play_effect 004"}},
        {"another card drawn",
         CardEffect::ANOTHER_CARD_DRAWN_EFFECT,
         [](DeckController& side, Card* played, engine::Completion<> done) {
             side.enact_another_card_drawn_effects(played, std::move(done));
         },
         {"another_card_drawn_effect 002(004)", "another_card_drawn_effect 004(004)"}},
        {"stand",
         CardEffect::STAND_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_all_stand_effects(std::move(done));
         },
         {"stand_effect 002", "stand_effect 004"}},
        {"hit",
         CardEffect::HIT_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_hit_effects(std::move(done));
         },
         {"hit_effect 002", "hit_effect 004"}},
        {"start of turn",
         CardEffect::START_OF_TURN_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_start_of_turn_effects(std::move(done));
         },
         {"start_of_turn_effect 002", "start_of_turn_effect 004"}},
        {"bust",
         CardEffect::BUST_LIMIT_EXCEEDED_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_bust_limit_exceeded_effects(std::move(done));
         },
         {"bust_limit_exceeded_effect 002", "bust_limit_exceeded_effect 004"}},
        {"on damage taken",
         CardEffect::ON_DAMAGE_TAKEN_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_on_damage_taken_effects(std::move(done));
         },
         {"on_damage_taken_effect 002", "on_damage_taken_effect 004"}},
        {"on heal",
         CardEffect::ON_HEAL_EFFECT,
         [](DeckController& side, Card*, engine::Completion<> done) {
             side.enact_on_heal_effects(7, std::move(done));
         },
         {"on_heal_effect 002(7)", "on_heal_effect 004(7)"}},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        Bed bed;
        const std::string kind(family.kind);
        bed.card_in("play_pile", "002", {kind});
        bed.card_in("play_pile", "003", {});
        Card* played = nullptr;
        bed.card_in("play_pile", "004", {kind}, &played);
        // A hand card that lists the kind: only the stand chain looks at the hand, and then for
        // "stand_in_hand_effect".
        bed.card_in("sleeve_pile", "005", {kind});
        bed.log.clear();
        int fired = 0;
        family.start(bed.player, played, Bed::counted(fired));
        EXPECT_EQ(fired, 1) << "every effect completed inside its call";
        EXPECT_EQ(bed.log, family.calls);
        EXPECT_TRUE(bed.game.run_until_idle());
    }
}

TEST_F(DeckControllerEffectsTest, ThePlayChainAnnouncesTheCardBetweenItsPlayEffectAndTheReactions) {
    Card* played = nullptr;
    card_in("play_pile", "002", {"another_card_drawn_effect"});
    card_in("play_pile", "004", {"play_effect", "another_card_drawn_effect"}, &played);
    player.card_just_played.connect(
        [this](DeckController*, DeckController*, Card* c) { log.push_back("just " + c->card_id); },
        nullptr);
    log.clear();
    int fired = 0;
    player.enact_play_chain(played, counted(fired));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log, (Log{"play_effect 004", "just 004", "another_card_drawn_effect 002(004)",
                        "another_card_drawn_effect 004(004)"}));
}

// A hand card that lists both a sleeve and a play effect runs only its sleeve effect when played
// from the hand; one without a sleeve effect runs its play effect; the reactions follow.
TEST_F(DeckControllerEffectsTest, AHandPlayRunsTheSleeveEffectInsteadOfThePlayEffect) {
    card_in("play_pile", "002", {"another_card_drawn_effect"});
    Card* both = nullptr;
    RecordingEffect* effect = card_in("play_pile", "004", {"sleeve_effect", "play_effect"}, &both);
    effect->during = [this](DeckController*, Card* card) { log.back() += " via " + card->card_id; };
    Card* plain = nullptr;
    card_in("play_pile", "005", {"play_effect"}, &plain);
    log.clear();
    int fired = 0;
    player.enact_hand_play_effects(both, counted(fired));
    player.enact_hand_play_effects(plain, counted(fired));
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log, (Log{"sleeve_effect 004 via 004", "another_card_drawn_effect 002(004)",
                        "play_effect 005", "another_card_drawn_effect 002(005)"}));
}

TEST_F(DeckControllerEffectsTest, AChainWithNothingToCallEndsBeforeTheCallReturns) {
    card_in("play_pile", "002", {"play_effect"});
    int stood = 0;
    player.all_stand_effects_completed.connect([&stood] { ++stood; }, nullptr);
    int fired = 0;
    player.enact_all_stand_effects(counted(fired));
    EXPECT_EQ(stood, 1);
    EXPECT_EQ(fired, 1);
    player.run_effect_chain(CardEffect::HIT_EFFECT, player.play_pile, counted(fired));
    player.enact_on_heal_effects(3, counted(fired));
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(log.empty());
}

// The stand chain's list is fixed when it starts: the first card's stand effect moves the
// second one out of play and puts a third stand card in; the second is still called, the third
// is not. The hand's card, which entered first, runs last.
TEST_F(DeckControllerEffectsTest, TheStandChainIsGatheredOnceAndTheHandRunsLast) {
    card_in("sleeve_pile", "007", {"stand_in_hand_effect"});
    RecordingEffect* first = card_in("play_pile", "002", {"stand_effect"});
    Card* second = nullptr;
    card_in("play_pile", "003", {"stand_effect"}, &second);
    Card* late = table.add_card(player, "004");
    late->card_effect_resource = std::make_unique<RecordingEffect>(log, Log{"stand_effect"});
    first->during = [&](DeckController* side, Card*) {
        side->move_card_to_new_pile(second, "play_pile", "discard_pile");
        side->move_card_to_new_pile(late, "no_pile_yet", "play_pile", true);
    };
    log.clear();
    int stood = 0;
    player.all_stand_effects_completed.connect([&stood] { ++stood; }, nullptr);
    int fired = 0;
    player.enact_all_stand_effects(counted(fired));
    EXPECT_EQ(log, (Log{"stand_effect 002", "stand_effect 003", "stand_effect 007"}));
    EXPECT_EQ(stood, 1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerEffectsTest, TheChainWaitsForAnEffectThatCompletesLater) {
    RecordingEffect* slow = card_in("play_pile", "002", {"on_damage_taken_effect"});
    card_in("play_pile", "004", {"on_damage_taken_effect"});
    slow->hold = true;
    log.clear();
    int fired = 0;
    player.enact_on_damage_taken_effects(counted(fired));
    EXPECT_EQ(log, Log{"on_damage_taken_effect 002"});
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "the on_damage_taken_effect of card 002");
    EXPECT_EQ(fired, 0);
    slow->release();
    EXPECT_EQ(log, (Log{"on_damage_taken_effect 002", "on_damage_taken_effect 004"}));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DeckControllerEffectsTest, ACardFreedBeforeItsTurnIsSkipped) {
    RecordingEffect* first = card_in("play_pile", "002", {"hit_effect"});
    Card* second = nullptr;
    card_in("play_pile", "003", {"hit_effect"}, &second);
    card_in("play_pile", "004", {"hit_effect"});
    first->hold = true;
    int fired = 0;
    player.enact_hit_effects(counted(fired));
    player.play_pile.erase(player.play_pile.begin() + 1);
    player.play_pile_pos_offset_array.pop_back();
    player.remove_child(second).reset();
    first->release();
    EXPECT_EQ(log.back(), "hit_effect 004");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(fired, 1);
}

// A reaction that puts another card into play runs, through that card's own chain, a nested
// call of the same kind on its own effect: each call ends its own caller, the inner first.
TEST_F(DeckControllerEffectsTest, NestedCallsOfOneKindEachEndTheirOwnCaller) {
    RecordingEffect* effect = card_in("play_pile", "002", {"another_card_drawn_effect"});
    Card* first = table.add_card(player, "004");
    Card* second = table.add_card(player, "005");
    table.place(player, first, "play_pile");
    effect->during = [&](DeckController* side, Card*) {
        if (side->play_pile.size() > 2) return;
        side->move_card_to_new_pile(
            second, "no_pile_yet", "play_pile", false, -1,
            {[this](Card*) { log.push_back("second landed"); }, nullptr, "the nested play"});
    };
    effect->hold = true;
    log.clear();
    int fired = 0;
    player.enact_another_card_drawn_effects(first, counted(fired));
    game.step_for(1.0);
    ASSERT_EQ(effect->pending_calls("another_card_drawn_effect"), 2u);
    effect->release();  // the inner call, for the second card
    EXPECT_EQ(log.back(), "second landed");
    EXPECT_EQ(fired, 0);
    effect->release();  // the outer call, for the first card
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(log, (Log{"another_card_drawn_effect 002(004)", "another_card_drawn_effect 002(005)",
                        "second landed"}));
    EXPECT_TRUE(game.run_until_idle());
}

// A stand effect must complete carrying its own card: the chain could not tell its call apart
// otherwise. A development assertion; elsewhere the latest call ends.
TEST_F(DeckControllerEffectsTest, AStandCompletionCarryingAnotherCardIsADevelopmentAssertion) {
    Card* card = nullptr;
    RecordingEffect* effect = card_in("play_pile", "002", {"stand_effect"}, &card);
    Card* other = table.add_card(player, "003");
    effect->hold = true;
    int fired = 0;
    player.enact_all_stand_effects(counted(fired));
    engine::set_debug_build(true);
    EXPECT_DEATH(effect->stand_effect_completed.emit(other),
                 "card 002: \"stand_effect\" completed carrying card 003");
    engine::set_debug_build(false);
    ExpectedAssertions expected;
    effect->stand_effect_completed.emit(other);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(expected.seen.size(), 1u);
}

}  // namespace
}  // namespace hitstand_test
