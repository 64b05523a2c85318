// The Glitched card: the copy at its play (after one frame), the copied record on the card, the
// kinds passed on to its copy of the copied effect, and the id rules that treat it as the card it
// copied.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/card_effect_registry.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// A copied effect of the test: it lists the kinds given, records each call and completes it at
// once; its exploit turns its clickability off.
class RecordingCopy : public CardEffect {
  public:
    // `clickable` stands in for a copied card with an exploit; the flag is the effect's own and
    // changes when it is clicked.
    explicit RecordingCopy(std::vector<std::string> kinds, bool clickable = false) {
        effects_list = std::move(kinds);
        can_be_clicked = clickable;
    }
    // Static, because the registry's factory builds the effect objects and a test has no direct
    // hold on them. The list is therefore shared by all copies and outlives a single test, so it
    // has to be cleared in between.
    static inline std::vector<std::string> calls;
    // The answer that all copies give to the hand-play condition; a test sets it to steer them.
    static inline bool condition = true;

    // Writes one entry as kind, side and card id, such as "play_effect:Player:166". The id is the
    // one the card itself carries, so a Glitched card shows up as 166 whatever it has copied. Null
    // pointers are written as "null" and not followed.
    void record(std::string_view kind, DeckController* c, Card* card) {
        calls.push_back(std::string(kind) + ":" + (c ? c->get_name() : "null") + ":" +
                        (card ? card->card_id : "null"));
    }
    // Like its siblings, it records first and completes second, so the entry is already in the
    // list when the completion is reported.
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        record(PLAY_EFFECT, c, card);
        complete(PLAY_EFFECT);
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        record(SLEEVE_EFFECT, c, card);
        complete(SLEEVE_EFFECT);
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        record(STAND_EFFECT, c, card);
        complete(STAND_EFFECT);
    }
    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        record(HIT_EFFECT, c, card);
        complete(HIT_EFFECT);
    }
    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card*) override {
        record(ANOTHER_CARD_DRAWN_EFFECT, c, card);
        complete(ANOTHER_CARD_DRAWN_EFFECT);
    }
    // The flag goes down before the completion is reported, so whoever waits for the exploit
    // already finds the card unclickable.
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        record(CLICKED_EFFECT, c, card);
        can_be_clicked = false;
        complete(CLICKED_EFFECT);
    }
    void enact_bust_limit_exceeded_effect(DeckController* c, DeckController*, Card* card) override {
        record(BUST_LIMIT_EXCEEDED_EFFECT, c, card);
        complete(BUST_LIMIT_EXCEEDED_EFFECT);
    }
    void enact_start_of_turn_effect(DeckController* c, DeckController*, Card* card) override {
        record(START_OF_TURN_EFFECT, c, card);
        complete(START_OF_TURN_EFFECT);
    }
    void enact_on_damage_taken_effect(DeckController* c, DeckController*, Card* card) override {
        record(ON_DAMAGE_TAKEN_EFFECT, c, card);
        complete(ON_DAMAGE_TAKEN_EFFECT);
    }
    // A Glitched card does not list this kind. Recording it anyway means that a call passed on by
    // mistake would show up in the list.
    void enact_on_heal_effect(DeckController* c, DeckController*, Card* card, int) override {
        record(ON_HEAL_EFFECT, c, card);
        complete(ON_HEAL_EFFECT);
    }
    bool check_if_sleeve_effect_condition_met(DeckController*) override { return condition; }
};

// The cards here take their effects from a registry owned by the test: 166 has its real effect,
// and the ids a test names get recording ones. An id that is not registered ends up with a passive
// effect, which some tests rely on. The card records, such as value and suit, still come from the
// catalogue.
class GlitchedCardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both statics may hold leftovers from an earlier test in the same process.
        RecordingCopy::calls.clear();
        RecordingCopy::condition = true;
        registry.register_effect("166", game::make_card_effect_166);
    }

    // The copied id `id` answers every kind in `kinds` through a recording effect.
    void copy_answers(const std::string& id, std::vector<std::string> kinds,
                      bool clickable = false) {
        // The lambda captures by value because the factory runs later, when the arguments of this
        // call are gone. It builds a new effect each time.
        registry.register_effect(
            id, [kinds, clickable] { return std::make_unique<RecordingCopy>(kinds, clickable); });
    }

    // A Glitched card of the side, in its play pile (or the Player's hand), with this test's
    // effects behind it.
    Card* glitched(DeckController& side, std::string_view pile = "play_pile") {
        // Works on a copy of the side's services and swaps just the effect registry, so other
        // cards on the table keep the game's own effects.
        game::CardServices services = side.card_services();
        services.effects = &registry;
        // The services go in before the id is set, since the card gets its effect through them.
        auto made = std::make_unique<Card>("Card", services);
        EXPECT_TRUE(made->set_card_id("166"));
        // Ownership passes to the side here; the returned pointer merely refers to the card.
        Card* card = side.add_child(std::move(made));
        EncounterTable::clean_wear(*card);
        bed.table.place(side, card, pile);
        return card;
    }

    // The next copy draws `id`.
    void next_copy_is(const std::string& id) {
        const auto& pool = bed.game.services().cards.all_obtainable();
        const auto it = std::find(pool.begin(), pool.end(), id);
        // ASSERT leaves this helper alone, not the calling test, but it does keep the draw from
        // being rigged with the end position.
        ASSERT_NE(it, pool.end()) << id;
        bed.rig_action_draw(0, static_cast<int64_t>(pool.size()) - 1, it - pool.begin());
    }

    // Plays the Glitched card copying `id`.
    Card* played_copying(DeckController& side, const std::string& id) {
        Card* card = glitched(side);
        next_copy_is(id);
        // The play is what makes the copy; until then the card is a plain 166.
        EXPECT_EQ(bed.play(side, card), 1);
        return card;
    }

    CardRuleBed bed;
    game::CardEffectRegistry registry;
};

TEST_F(GlitchedCardTest, BeforeItsFirstPlayItIsAPlainInertGlitchedCard) {
    Card* card = glitched(bed.player);
    CardEffect& effect = *card->card_effect_resource;
    // Listing a kind does not mean that something happens: the calls at the end of this test
    // complete even though there is no copy to pass them to.
    EXPECT_EQ(effect.effects_list.size(), 10u);
    EXPECT_FALSE(effect.lists_kind(CardEffect::CARD_INSTANCED_EFFECT));
    EXPECT_FALSE(effect.lists_kind(CardEffect::STAND_IN_HAND_EFFECT));
    EXPECT_FALSE(effect.lists_kind(CardEffect::ON_HEAL_EFFECT));
    EXPECT_FALSE(effect.get_copied_card_effect_id());
    EXPECT_EQ(game::resolved_card_id(*card), "166");
    EXPECT_FALSE(effect.can_be_clicked);
    // Without a copy there is nobody to ask, and the answer is yes.
    EXPECT_TRUE(effect.check_if_sleeve_effect_condition_met(&bed.player));
    for (std::string_view kind : {CardEffect::HIT_EFFECT, CardEffect::STAND_EFFECT,
                                  CardEffect::START_OF_TURN_EFFECT, CardEffect::CLICKED_EFFECT})
        EXPECT_EQ(bed.call(kind, bed.player, card), 1) << kind;
}

TEST_F(GlitchedCardTest, APlayCopiesTheDrawnCardsRecordAndRunsItsPlayEffectOneFrameLater) {
    copy_answers("146", {"play_effect"});
    Card* card = glitched(bed.player);
    next_copy_is("146");
    int completions = 0;
    // Called on the effect directly so that the moment between the call and the next frame can be
    // checked: the copied record is already there, while the rule has not run and nothing has
    // completed.
    card->card_effect_resource->call_play_effect(&bed.player, &bed.opponent, card,
                                                 {[&] { ++completions; }, nullptr, "test"});
    EXPECT_EQ(completions, 0) << "not inside the call";
    EXPECT_TRUE(RecordingCopy::calls.empty()) << "the copy's rule waits one frame";
    // The record is on the card at once; the card stays a Glitched card.
    EXPECT_EQ(card->card_id, "166");
    EXPECT_EQ(game::resolved_card_id(*card), "146");
    EXPECT_EQ(card->card_value, 14);
    EXPECT_EQ(card->card_suit, "hearts");
    EXPECT_EQ(card->card_name, "CARD_VALENTINES_NAME");
    EXPECT_EQ(card->card_description, "CARD_VALENTINES_DESCRIPTION");
    EXPECT_TRUE(card->card_does_burn);
    bed.settle(completions);
    EXPECT_EQ(completions, 1);
    // The copy's rule gets the Glitched card itself, hence 166 in the entry and not 146.
    EXPECT_EQ(RecordingCopy::calls, std::vector<std::string>{"play_effect:Player:166"});
    // It is the one card on the side, so the score equals the copied value of 14.
    EXPECT_EQ(bed.player.score, 14) << "both score cards recounted";
    // The card's own effect stays the Glitched one; the copy is its own object.
    EXPECT_EQ(card->card_effect_resource->get_copied_card_effect_id(), "146");
    EXPECT_NE(card->card_effect_resource->get_copied_card_effect_resource(), nullptr);
}

TEST_F(GlitchedCardTest, EachPlayDrawsAnewAndNeverCopiesAGlitchedCard) {
    copy_answers("004", {});
    // 146 has no effect registered in this test. The burn flag comes with the copied record, so it
    // is set all the same.
    Card* card = played_copying(bed.player, "146");
    EXPECT_TRUE(card->card_does_burn);
    // A later copy of a card without the burn flag does not burn; x and y values start at 0.
    card->set_card_x_value(7);
    // Values other than 0 are needed here, or the reset by the next copy could not be seen.
    card->set_card_y_value(3);
    next_copy_is("004");
    EXPECT_EQ(bed.play(bed.player, card), 1);
    EXPECT_EQ(game::resolved_card_id(*card), "004");
    EXPECT_FALSE(card->card_does_burn);
    EXPECT_EQ(card->x_value, 0);
    EXPECT_EQ(card->y_value, 0);
    // A drawn "166" is drawn again.
    next_copy_is("166");
    EXPECT_EQ(bed.play(bed.player, card), 1);
    // The rigged draw is used up by the rejected 166 and the repeat draw is left open, so the test
    // can rule out 166 but cannot name the card.
    EXPECT_NE(game::resolved_card_id(*card), "166");
}

TEST_F(GlitchedCardTest, ACopiedHandyCardAppliesItsSleeveRuleAtOnceAndStaysInPlay) {
    copy_answers("161", {"play_effect", "sleeve_effect"});
    Card* card = played_copying(bed.player, "161");
    // The copy lists both kinds, yet the play triggers the sleeve rule alone; a second entry for
    // `play_effect` would be wrong.
    EXPECT_EQ(RecordingCopy::calls, std::vector<std::string>{"sleeve_effect:Player:166"});
    EXPECT_EQ(bed.player.play_pile, std::vector<Card*>{card});
    EXPECT_TRUE(bed.player.sleeve_pile.empty());
}

TEST_F(GlitchedCardTest, ACopyOfACardWithoutRulesOrWithOnlyUnpassedKindsDoesNothingMore) {
    // The copy listens for two kinds that the Glitched card does not list, so neither may ever
    // reach it.
    copy_answers("146", {"on_heal_effect", "stand_in_hand_effect"});
    Card* card = played_copying(bed.player, "146");
    for (std::string_view kind : CardEffect::KINDS) {
        // A further play would draw a new copy and replace the one under test. The conditional
        // kind is a question, asked through `check_if_sleeve_effect_condition_met`, and not an
        // effect to run.
        if (!card->card_effect_resource->lists_kind(kind) || kind == CardEffect::PLAY_EFFECT ||
            kind == CardEffect::SLEEVE_CONDITIONAL_EFFECT)
            continue;
        EXPECT_EQ(bed.call(kind, bed.player, card), 1) << kind;
    }
    EXPECT_TRUE(RecordingCopy::calls.empty());
    // An id without an effect of its own: the passive effect.
    Card* plain = played_copying(bed.player, "009");
    EXPECT_EQ(plain->card_value, 9);
    EXPECT_TRUE(
        plain->card_effect_resource->get_copied_card_effect_resource()->effects_list.empty());
}

TEST_F(GlitchedCardTest, PassesEachOfItsKindsToACopyThatListsIt) {
    const std::vector<std::string> passed = {
        "hit_effect",           "another_card_drawn_effect",  "on_damage_taken_effect",
        "start_of_turn_effect", "bust_limit_exceeded_effect", "stand_effect",
        "clicked_effect"};
    copy_answers("146", passed, true);
    for (DeckController* side : {&bed.player, &bed.opponent}) {
        RecordingCopy::calls.clear();
        Card* card = played_copying(*side, "146");
        for (const std::string& kind : passed) {
            // An exploit is always the Player's act, also on a card of the opponent. The other
            // kinds run for the side that holds the card.
            DeckController& current = kind == "clicked_effect" ? bed.player : *side;
            EXPECT_EQ(bed.call(kind, current, card), 1) << kind;
            // Stops the test before `back()` is called on an empty list, which would be undefined
            // behaviour.
            ASSERT_FALSE(RecordingCopy::calls.empty());
            EXPECT_EQ(RecordingCopy::calls.back(), kind + ":" + current.get_name() + ":166");
        }
        // The copy does not list `play_effect`, so playing the card added no entry and the count
        // must be exactly the seven kinds passed on, without repeats.
        EXPECT_EQ(RecordingCopy::calls.size(), passed.size());
    }
}

TEST_F(GlitchedCardTest, ASleeveEffectCopiesFirstWhenTheCardWasNeverPlayed) {
    copy_answers("146", {"play_effect"});
    copy_answers("161", {"play_effect", "sleeve_effect"});
    Card* card = glitched(bed.player, "sleeve_pile");
    next_copy_is("146");
    // The card went to the sleeve pile without a play and has no copy yet, so this call first
    // draws one and then runs its play rule.
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, bed.player, card), 1);
    EXPECT_EQ(game::resolved_card_id(*card), "146");
    EXPECT_EQ(RecordingCopy::calls, std::vector<std::string>{"play_effect:Player:166"});
    // Played before: it keeps its copy, and a copy without a sleeve effect does nothing.
    next_copy_is("161");
    // The rigged 161 is bait: a second draw would change the resolved id to 161 and add a sleeve
    // entry. Both checks below would notice.
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, bed.player, card), 1);
    EXPECT_EQ(game::resolved_card_id(*card), "146");
    EXPECT_EQ(RecordingCopy::calls.size(), 1u);
}

TEST_F(GlitchedCardTest, ItsHandPlayConditionIsTheCopysAnswer) {
    copy_answers("152", {"sleeve_conditional_effect"});
    Card* card = played_copying(bed.player, "152");
    // The flag is read when the question is asked, so the same copy can answer no and then yes
    // without a new play.
    RecordingCopy::condition = false;
    EXPECT_FALSE(card->card_effect_resource->check_if_sleeve_effect_condition_met(&bed.player));
    RecordingCopy::condition = true;
    EXPECT_TRUE(card->card_effect_resource->check_if_sleeve_effect_condition_met(&bed.player));
}

TEST_F(GlitchedCardTest, ALockedGlitchedCardUnlocksItselfAfterItsCopysStandEffect) {
    copy_answers("146", {"stand_effect"});
    Card* card = played_copying(bed.player, "146");
    card->lock_card(false);
    // Lets a second of game time pass between the locking and the stand.
    bed.game.step_for(1.0);
    // The entry shows that the lock does not keep the copy's stand rule from running; the card is
    // unlocked once that has been done.
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, bed.player, card), 1);
    EXPECT_EQ(RecordingCopy::calls, std::vector<std::string>{"stand_effect:Player:166"});
    EXPECT_FALSE(card->card_locked);
}

TEST_F(GlitchedCardTest, ItsClickabilityFollowsTheCopy) {
    copy_answers("154", {"clicked_effect"}, true);
    copy_answers("146", {"play_effect"});
    Card* card = played_copying(bed.opponent, "154");
    // This reference stays good across both plays, because a play replaces the copy behind the
    // effect and not the card's own effect.
    CardEffect& effect = *card->card_effect_resource;
    EXPECT_TRUE(effect.can_be_clicked);
    EXPECT_EQ(bed.call(CardEffect::CLICKED_EFFECT, bed.player, card), 1);
    EXPECT_FALSE(effect.can_be_clicked) << "the copy turned its own flag off";
    next_copy_is("146");
    // The new copy was registered as not clickable, and its flag takes the place of the old one.
    EXPECT_EQ(bed.play(bed.opponent, card), 1);
    EXPECT_FALSE(effect.can_be_clicked) << "a copy without an exploit";
}

// The game's own effects behind the copy.
class GlitchedCardWithGameEffectsTest : public ::testing::Test {
  protected:
    // Here the card comes from `bed.in_play` and uses the game's registry, so the real rules of
    // the copied card run. The check of the resolved id makes a missed draw fail here and not
    // later in a puzzling way.
    Card* played_copying(DeckController& side, const std::string& id) {
        Card* card = bed.in_play(side, "166");
        const auto& pool = bed.game.services().cards.all_obtainable();
        const auto it = std::find(pool.begin(), pool.end(), id);
        bed.rig_action_draw(0, static_cast<int64_t>(pool.size()) - 1, it - pool.begin());
        EXPECT_EQ(bed.play(side, card), 1);
        EXPECT_EQ(game::resolved_card_id(*card), id);
        return card;
    }
    CardRuleBed bed;
};

TEST_F(GlitchedCardWithGameEffectsTest, ACopiedInstancedStepStartsFromXValueZero) {
    Card* card = bed.in_play(bed.player, "166");
    // Were this 4 still there when the copied card takes its step, the value would not be the one
    // for x value 0 expected below.
    card->set_card_x_value(4);
    const auto& pool = bed.game.services().cards.all_obtainable();
    bed.rig_action_draw(0, static_cast<int64_t>(pool.size()) - 1,
                        std::find(pool.begin(), pool.end(), "182") - pool.begin());
    EXPECT_EQ(bed.play(bed.player, card), 1);
    EXPECT_EQ(card->card_value, 10) << "a copied Baseball counts 10 at x value 0";
}

TEST_F(GlitchedCardWithGameEffectsTest, TheTablesIdRulesTreatItAsTheCardItCopied) {
    // Expulsion doubles the damage its side deals and takes.
    played_copying(bed.player, "160");
    // These rules look cards up by id. They find the doubling although the card's own id is still
    // 166.
    EXPECT_EQ(bed.player.get_receiving_multiplier(), 2);
    EXPECT_EQ(bed.player.get_dealing_multiplier(), 2);
    // A copied Jester counts for the rule that stops play at five cards.
    for (const char* id : {"002", "003", "004"})
        bed.in_play(bed.opponent, id);
    played_copying(bed.opponent, "300");
    // Three plain cards and the copy make four, one short of the limit. The 005 is the fifth and
    // turns the answer to true, which also shows that the copy itself is counted.
    EXPECT_FALSE(bed.table.encounter->get_is_jester_stopping_cards_from_being_played(bed.opponent));
    bed.in_play(bed.opponent, "005");
    EXPECT_TRUE(bed.table.encounter->get_is_jester_stopping_cards_from_being_played(bed.opponent));
}

}  // namespace
}  // namespace hitstand_test
