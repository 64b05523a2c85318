// The table side's combat numbers: the damage factors and the cap, shield, the sword and the
// ID card, reflection, the game-over test, healing and its hearts, hit points and the
// low-health music, shield, chips and advantage with their flying icons, and the per-call
// completions of overlapping damages.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/flying_icon.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::Card;
using game::DeckController;

// The Glitched card after it has copied an id: the table's id rules see the copied id.
class CopiedIdEffect : public game::CardEffect {
  public:
    // std::move spares a second copy of the string. The id is passed without the "166>" prefix, as
    // put_in_play strips it.
    explicit CopiedIdEffect(std::string id) : id_(std::move(id)) {}
    std::optional<std::string> get_copied_card_effect_id() const override { return id_; }

  private:
    std::string id_;
};

// A card of the id put into the side's play pile (effects skipped). "166>140" is a Glitched card
// that copied "140".
Card* put_in_play(EncounterTable& table, DeckController& side, const std::string& id,
                  Vector2 position = {}) {
    // rfind with position 0 can match only at the very start, so this is a prefix test. For
    // "166>140" the card is built with id "166", and substr(4) leaves "140" as the copied id.
    const bool glitched = id.rfind("166>", 0) == 0;
    Card* card = table.add_card(side, glitched ? "166" : id, position);
    if (glitched) card->card_effect_resource = std::make_unique<CopiedIdEffect>(id.substr(4));
    // The copied id is attached before this, so the card is already a copy when it enters the
    // pile.
    table.place(side, card, "play_pile");
    return card;
}

// Gives each test a fresh game and table. The literal numbers in the tests rest on its starting
// values: the player has 24 of 30 hit points and no shield, and the opponent has 38 hit points.
class CombatTest : public ::testing::Test {
  protected:
    // Declaration order matters here: the table is built on the game, and the two references are
    // bound through the table's pointers. Members are destroyed in reverse, so the table goes
    // before the game it uses.
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;

    Card* play(DeckController& side, const std::string& id, Vector2 position = {}) {
        return put_in_play(table, side, id, position);
    }

    // A completion that records its end.
    static engine::Completion<> record(bool& done, const char* what = "the test's damage") {
        // The flag is captured by reference and must outlive the wait. The tests declare it ahead
        // of the call and run the game in the same scope.
        return {[&done] { done = true; }, nullptr, what};
    }

    bool achieved(std::string_view id) {
        return game.services().storefront.is_achievement_marked(id);
    }

    // Finds the icons of a suit by their sprite frame among the encounter's direct children. Icons
    // already queued for deletion are left out, so a landed icon that still awaits its removal
    // does not count. An unknown suit makes at() throw once a live icon is met.
    std::vector<game::FlyingIcon*> icons(std::string_view suit) {
        static const std::map<std::string_view, int> frames = {
            {"spades", 0}, {"clubs", 1}, {"diamonds", 2}, {"hearts", 3}};
        std::vector<game::FlyingIcon*> out;
        for (engine::Node* child : table.encounter->get_children())
            if (auto* icon = dynamic_cast<game::FlyingIcon*>(child);
                icon && !icon->is_queued_for_deletion() && icon->get_frame() == frames.at(suit))
                out.push_back(icon);
        return out;
    }

    // Returns a reference to the label's own text, so read it straight away and do not keep it
    // across a further damage.
    const std::string& sword_text(DeckController& side) {
        return side.id_card->damage_sword->number_label->get_text();
    }
};

// --- damage ---

TEST(DamageArithmetic, SaturatesAtTheCapBeforeEveryMultiplication) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t amount;
        int64_t multiplier;
        int64_t result;
    };
    // 3333 x 3 lands exactly on 9999, while 3334 x 3 = 10002 is cut to it. The rows with kMax
    // would overflow int64_t if the product were formed before the cap was tested. A zero or
    // negative amount gives 0, not a negative product.
    const Case cases[] = {
        {5, 3, 15},       {4, 9, 36},      {3333, 3, 9999}, {3334, 3, 9999},
        {600, 18, 9999},  {9999, 2, 9999}, {kMax, 1, 9999}, {kMax, kMax, 9999},
        {2, 19683, 9999}, {0, 3, 0},       {-5, 3, 0},      {1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeckController::multiply_damage(c.amount, c.multiplier), c.result)
            << c.amount << " x " << c.multiplier;
    // Six to the power of many devils, one factor at a time, never wraps round.
    int64_t damage = 7;
    // The damage runs 42, 252, 1512, 9072, and the fifth factor would make 54432, so it stops at
    // 9999. The other 35 factors must leave it there.
    for (int devil = 0; devil < 40; ++devil)
        damage = DeckController::multiply_damage(damage, 6);
    EXPECT_EQ(damage, 9999);
}

TEST_F(CombatTest, FactorsStopOnceTheMultiplierReachesItsCap) {
    // Twelve Moons would give 3^12 = 531441 without the stop. The multiplier may itself end above
    // 9999, because the test comes before each factor and not after it; holding the damage to 9999
    // is the work of multiply_damage.
    for (int i = 0; i < 12; ++i)
        play(player, "140");
    // 3^8 = 6561 is below the cap, so the ninth Moon applies and the rest do not.
    EXPECT_EQ(player.get_dealing_multiplier(), 19683);
    // The same Moons leave the damage their own side receives unchanged.
    EXPECT_EQ(player.get_receiving_multiplier(), 1);
}

// One table for a damage the opponent deals to the player: the cards in both play piles, the
// player's shield, the amount; what the player loses, the shield left and what the sword shows.
TEST(DamageTable, MultipliersCapShieldAndTheShownAmount) {
    struct Case {
        const char* name;
        std::vector<std::string> dealer;
        std::vector<std::string> receiver;
        int shield;
        int64_t amount;
        // Measured as a difference, because hit points are not held at zero: a loss of 9999 takes
        // the player from 24 to -9975.
        int hitpoints_lost;
        int shield_left;
        // The amount after both sides' factors and the cap, but before the shield. With 8 into a
        // shield of 5 the sword shows 8 although only 3 hit points are lost.
        const char* sword;
    };
    // A Moon (140) counts x3 for the dealer, and Expulsion (160) counts x2 on either side, so one
    // Moon with an Expulsion on both sides turns 4 into 4 x 3 x 2 x 2 = 48. In the x18 rows 600
    // would become 10800 and is capped to 9999; the receiver's x2 then starts from 9999 and is
    // capped again.
    const Case cases[] = {
        {"plain", {}, {}, 0, 4, 4, 0, "4"},
        {"two moons", {"140", "140"}, {}, 0, 4, 36, 0, "36"},
        {"moon and expulsion both sides", {"140", "160"}, {"160"}, 0, 4, 48, 0, "48"},
        {"reversed moon deals x3", {"291"}, {}, 0, 5, 15, 0, "15"},
        {"moons in the receiver's pile do nothing", {}, {"140", "291"}, 0, 5, 5, 0, "5"},
        {"a glitched moon counts as a moon", {"166>140"}, {}, 0, 2, 6, 0, "6"},
        {"x18 caps at 9999", {"140", "140", "160"}, {}, 0, 600, 9999, 0, "9999"},
        {"and a receiver's x2 caps again", {"140", "140", "160"}, {"160"}, 0, 600, 9999, 0, "9999"},
        {"shield takes part", {}, {}, 5, 8, 3, 0, "8"},
        {"shield takes all", {}, {}, 10, 4, 0, 6, "4"},
        {"no overflow", {}, {"160"}, 0, std::numeric_limits<int64_t>::max(), 9999, 0, "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game and table for each row, since cards in the play piles, lost hit points and
        // the sword's text would otherwise carry over into the next one.
        HeadlessGame game;
        EncounterTable table(game, false);
        for (const std::string& id : c.dealer)
            put_in_play(table, *table.opponent, id);
        for (const std::string& id : c.receiver)
            put_in_play(table, *table.player, id);
        table.player->shieldpoints = c.shield;
        const int before = table.player->hitpoints;
        bool done = false;
        table.opponent->deal_damage(c.amount, {300, 60}, {[&done] { done = true; }, nullptr, "d"});
        // The damage has an origin, so its end waits for the sword's flight. The flag and the
        // sword's text are read only after the game has come to rest.
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_TRUE(done);
        EXPECT_EQ(before - table.player->hitpoints, c.hitpoints_lost);
        EXPECT_EQ(table.player->shieldpoints, c.shield_left);
        EXPECT_EQ(table.player->id_card->damage_sword->number_label->get_text(), c.sword);
    }
}

TEST_F(CombatTest, ADamageOfZeroOrLessEndsBeforeTheCallReturnsAndChangesNothing) {
    // These counters keep two things apart: the report of a damage, which must stay silent for
    // zero or less, and the end signals, which still fire once for each direct call.
    int just_taken = 0;
    int taken_signals = 0;
    player.damage_just_taken.connect([&](DeckController*, int) { ++just_taken; }, nullptr);
    player.take_damage_completed.connect([&] { ++taken_signals; }, nullptr);
    int dealt_signals = 0;
    opponent.deal_damage_completed.connect([&] { ++dealt_signals; }, nullptr);
    for (int64_t amount : {int64_t{0}, int64_t{-4}}) {
        bool dealt = false;
        bool taken = false;
        opponent.deal_damage(amount, {100, 100}, record(dealt));
        player.take_damage(amount, {100, 100}, record(taken));
        // No frame has run since the two calls, so a flag that is set here shows that the
        // completion ran inside the call itself.
        EXPECT_TRUE(dealt) << amount;
        EXPECT_TRUE(taken) << amount;
    }
    EXPECT_EQ(player.hitpoints, 24);
    EXPECT_EQ(just_taken, 0);
    EXPECT_EQ(taken_signals, 2);  // the direct takes only: the dealt ones never reached it
    EXPECT_EQ(dealt_signals, 2);
    // An empty damage does not start a game-over test either.
    EXPECT_TRUE(table.after_round->checks.empty());
}

TEST_F(CombatTest, TakingDamageRunsItsStepsInOrderBeforeTheCallerResumes) {
    std::vector<std::string> steps;
    Card* card = table.add_card(player, "005");
    // The effect is scripted: the list names the trigger it answers to, and the callback stands in
    // for what the card does at that moment.
    table.give_effect(*card, {"on_damage_taken_effect"})->on_damage_taken =
        [&](DeckController*, Card*, Card*) { steps.push_back("effect"); };
    table.place(player, card, "play_pile");
    player.damage_just_taken.connect(
        [&](DeckController* side, int amount) {
            // The report carries the amount before the shield. Of the 7 here the shield takes 2
            // and the hit points 5, yet listeners are told 7.
            steps.push_back("just taken " + std::to_string(amount));
            EXPECT_EQ(side, &player);
            // The sword has landed: the ID card already shows the new numbers.
            EXPECT_EQ(player.id_card->current_hitpoints, 24 - 5);
            EXPECT_EQ(player.id_card->current_shieldpoints, 0);
        },
        nullptr);
    table.after_round->on_check = [&] { steps.push_back("game over test"); };
    player.take_damage_completed.connect([&] { steps.push_back("signal"); }, nullptr);
    // The shield is set on the side and on its ID card separately, as assigning the field alone
    // does not touch the card. The card has to start from 2 for its later 0 to show that the
    // landing updated it.
    player.shieldpoints = 2;
    player.id_card->change_shieldpoints(2);

    player.take_damage(7, {320, 60},
                       {[&] { steps.push_back("caller"); }, nullptr, "the test's damage"});
    // The numbers change at once; the ID card waits for the sword.
    EXPECT_EQ(player.hitpoints, 19);
    EXPECT_EQ(player.shieldpoints, 0);
    EXPECT_EQ(player.id_card->current_hitpoints, 24);
    // With the sword still in flight nothing that follows the damage may have started: no report,
    // no effect, no game-over test and no completion.
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(steps, (std::vector<std::string>{"just taken 7", "effect", "game over test", "signal",
                                               "caller"}));
    ASSERT_EQ(table.after_round->checks.size(), 1u);
    // Each recorded check keeps the hit points as they were when the test ran, so this shows that
    // the loss was already counted: 24 - 5 = 19.
    EXPECT_EQ(table.after_round->checks[0].player_hitpoints, 19);
}

TEST_F(CombatTest, ADamageWithoutAnOriginShowsTheNumbersAtOnceWithoutTheSword) {
    bool done = false;
    // The empty braces mean no origin. With no sword to wait for, the whole chain runs inside the
    // call, and the flag is set without a single frame stepped.
    player.take_damage(6, {}, record(done));
    EXPECT_TRUE(done);
    EXPECT_EQ(player.id_card->current_hitpoints, 18);
    EXPECT_FALSE(player.id_card->damage_sword->is_visible());
}

TEST_F(CombatTest, ReflectedDamageShowsWhatGotPastTheShield) {
    struct Case {
        int shield;
        int64_t amount;
        int hitpoints_lost;
        int shield_left;
        const char* sword;
    };
    // Unlike an ordinary damage, 8 into a shield of 5 shows the 3 that got through. When the
    // shield takes everything, as with 4 into 5, the sword shows the full 4 instead of 0.
    const Case cases[] = {{5, 8, 3, 0, "3"}, {5, 4, 0, 1, "4"}, {0, 6, 6, 0, "6"}};
    for (const Case& c : cases) {
        // The rows share one table, so the hit points and the shield are put back before each of
        // them.
        player.hitpoints = 24;
        player.shieldpoints = c.shield;
        bool done = false;
        player.take_reflect_damage(c.amount, {300, 60}, record(done));
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_TRUE(done);
        EXPECT_EQ(24 - player.hitpoints, c.hitpoints_lost) << c.amount << " into " << c.shield;
        EXPECT_EQ(player.shieldpoints, c.shield_left);
        EXPECT_EQ(sword_text(player), c.sword);
        EXPECT_TRUE(player.id_card->damage_sword->reflect_sprite->is_visible());
    }
    // Each reflected damage runs its own game-over test, even the one that the shield absorbed
    // whole.
    EXPECT_EQ(table.after_round->checks.size(), std::size(cases));
}

TEST_F(CombatTest, ATrapReflectsTheWholeDamageOnceAndIsNeverReflectedBack) {
    // The player's trap and Moon; the opponent's trap and Expulsion.
    play(player, "151");
    play(player, "140");
    play(opponent, "151");
    play(opponent, "160");
    int player_reports = 0;
    int opponent_reports = 0;
    player.damage_just_taken.connect([&](DeckController*, int) { ++player_reports; }, nullptr);
    opponent.damage_just_taken.connect([&](DeckController*, int) { ++opponent_reports; }, nullptr);
    bool done = false;
    opponent.deal_damage(10, {}, record(done));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(done);
    // 10 x2 (the dealer's Expulsion) = 20 taken; 20 x3 (the reflector's Moon) x2 (the
    // opponent's Expulsion) = 120 back, and the opponent's trap does not answer it.
    EXPECT_EQ(player.hitpoints, 24 - 20);
    EXPECT_EQ(opponent.hitpoints, 38 - 120);
    EXPECT_EQ(player_reports, 1);
    // Reflected damage is not announced through damage_just_taken, although it lowers the
    // opponent's hit points by 120.
    EXPECT_EQ(opponent_reports, 0);
    EXPECT_EQ(sword_text(opponent), "120");
    EXPECT_TRUE(opponent.id_card->damage_sword->reflect_sprite->is_visible());
    // Reflected damage never marks the big-damage achievement.
    EXPECT_FALSE(achieved("ACH_2_030_BIG_DAMAGE_DEALT"));
    // The reflected damage ran its own game-over test, before the player's.
    ASSERT_EQ(table.after_round->checks.size(), 2u);
    // The first snapshot already contains the reflected loss, 38 - 120 = -82.
    EXPECT_EQ(table.after_round->checks[0].opponent_hitpoints, -82);
}

TEST_F(CombatTest, AThistleReflectsItsValueAtTheMomentOfReflectionAndNothingAtZeroOrLess) {
    struct Case {
        int value;
        int value_set_by_effect;
        int reflected;
    };
    // The second column is written by the card's own on-damage effect while the damage is being
    // handled. In {4, 7, 7} the reflection reads the new 7 and not the 4 from before; in {5, -1,
    // 0} a value that was positive when the damage arrived reflects nothing.
    const Case cases[] = {{4, 4, 4}, {4, 7, 7}, {0, 0, 0}, {-3, -3, 0}, {5, -1, 0}};
    for (const Case& c : cases) {
        HeadlessGame game;
        EncounterTable table(game, false);
        Card* thistle = table.add_card(*table.player, "220");
        ScriptedEffect* effect = table.give_effect(*thistle, {"on_damage_taken_effect"});
        effect->on_damage_taken = [&c](DeckController*, Card* card, Card*) {
            card->card_value = c.value_set_by_effect;
        };
        table.place(*table.player, thistle, "play_pile");
        thistle->card_value = c.value;
        // The damage itself is small and fixed, which shows that a thistle reflects its card value
        // and not the amount taken.
        table.player->take_damage(2);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(38 - table.opponent->hitpoints, c.reflected) << "value " << c.value;
    }
}

TEST_F(CombatTest, TheOpponentTakingAHundredAtOnceMarksTheBigDamageAchievement) {
    struct Case {
        bool opponent;
        int64_t amount;
        bool marked;
    };
    // The row that marks the achievement comes last, because the mark stays once it is set and the
    // rows share one game. The 150 taken by the player shows that only the opponent's loss counts.
    const Case cases[] = {{true, 99, false}, {false, 150, false}, {true, 100, true}};
    for (const Case& c : cases) {
        (c.opponent ? opponent : player).take_damage(c.amount);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(achieved("ACH_2_030_BIG_DAMAGE_DEALT"), c.marked) << c.amount;
    }
}

// --- overlapping damages ---

TEST_F(CombatTest, TwoDamagesInFlightOnOneSideEachReleaseOnlyTheirOwnCaller) {
    // The signal fires once for each damage that ends and does not tell which one it was. A caller
    // that needs the end of its own damage has to rely on its completion.
    int signals = 0;
    player.take_damage_completed.connect([&] { ++signals; }, nullptr);
    bool first = false;
    bool second = false;
    // The first waits for its sword; the second (a relic's, without a sword) ends at once.
    player.take_damage(5, {320, 60}, record(first, "the first damage"));
    player.take_damage(3, {}, record(second, "the second damage"));
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);  // a shared end signal would have released this caller too
    EXPECT_EQ(signals, 1);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(first);
    EXPECT_EQ(signals, 2);
    // Both amounts are subtracted, 5 + 3 = 8, whatever the order in which the two damages ended.
    EXPECT_EQ(player.hitpoints, 24 - 8);

    // The same for two damages the opponent deals.
    bool dealt_first = false;
    bool dealt_second = false;
    opponent.deal_damage(2, {320, 60}, record(dealt_first, "the first dealt"));
    opponent.deal_damage(1, {}, record(dealt_second, "the second dealt"));
    EXPECT_TRUE(dealt_second);
    EXPECT_FALSE(dealt_first);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(dealt_first);
}

TEST_F(CombatTest, ADamageNestedInAnOnDamageEffectEndsBeforeTheOuterOne) {
    // The on-damage effect of a card sends the card away and makes its side take a further
    // damage, completing when that damage has: the outer caller must resume last, not at the
    // inner damage's end.
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"on_damage_taken_effect"});
    // The scripted effect no longer ends by itself. The outer damage stays in its effect step
    // until complete_on_damage_taken_effect is called, which here happens at the end of the inner
    // damage.
    effect->complete_on_damage_taken = false;
    std::vector<std::string> ends;
    effect->on_damage_taken = [&](DeckController* side, Card* self, Card*) {
        // The card leaves the play pile while its own effect is still running, and the outer
        // damage must still wait for that effect. The inner damage does not run the effect again,
        // so "inner" is recorded once.
        side->move_card_to_new_pile(self, "play_pile", "discard_pile", true);
        side->take_damage(2, {300, 80},
                          {[&] {
                               ends.push_back("inner");
                               effect->complete_on_damage_taken_effect();
                           },
                           nullptr, "the inner damage"});
    };
    table.place(player, card, "play_pile");
    player.take_damage(4, {300, 60},
                       {[&] { ends.push_back("outer"); }, nullptr, "the outer damage"});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(player.hitpoints, 24 - 6);
    // The inner and the outer damage each ran a game-over test.
    EXPECT_EQ(table.after_round->checks.size(), 2u);
}

TEST_F(CombatTest, TwoSwordsInFlightOnOneIdCardBothLand) {
    bool first = false;
    bool second = false;
    player.take_damage(5, {320, 60}, record(first, "first"));
    // Long enough for the first sword to be on its way and too short for it to land, so the second
    // damage meets it in flight.
    game.step_for(0.1);
    // The one sword starts again from the second origin; its landing ends both waits.
    player.take_damage(3, {400, 60}, record(second, "second"));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // The single landing must show both losses, 24 - 5 - 3 = 16, and not only the one that started
    // the sword again.
    EXPECT_EQ(player.id_card->current_hitpoints, 24 - 8);
}

TEST_F(CombatTest, AnIdCardFreedUnderASwordShowsAsAStall) {
    player.take_damage(5, {320, 60});
    game.step_for(0.1);
    // remove_child hands back ownership, and reset destroys the ID card on the spot, together with
    // the sword that the damage is waiting for.
    player.remove_child(player.id_card).reset();
    // The side holds plain pointers that would now dangle, so they are cleared before the game
    // runs on.
    player.id_card = nullptr;
    player.advantage_counter = nullptr;
    // The macro passes only if the statement raises exactly one non-fatal failure containing this
    // text. It is run_until_idle that has to report the stuck wait; without that report this test
    // fails.
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "can no longer end");
}

// --- healing ---

TEST_F(CombatTest, HealingIsCappedAndTheOnHealEffectsGetTheAmountActuallyHealed) {
    Card* card = table.add_card(player, "005");
    ScriptedEffect* effect = table.give_effect(*card, {"on_heal_effect"});
    table.place(player, card, "play_pile");
    player.hitpoints = 25;  // 5 missing of 30
    bool done = false;
    // Counted inside the completion, while the hearts are still flying. Once the game is idle they
    // have landed and are gone.
    int hearts_at_end = 0;
    player.heal(7, {300, 250},
                {[&] {
                     done = true;
                     hearts_at_end = static_cast<int>(icons("hearts").size());
                 },
                 nullptr, "the heal"});
    // The hit points and the ID card change before a frame has run; the hearts and the on-heal
    // effects come after. 25 + 7 = 32 is held at the maximum of 30.
    EXPECT_EQ(player.hitpoints, 30);
    EXPECT_EQ(player.id_card->current_hitpoints, 30);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(done);
    EXPECT_EQ(effect->heal_amounts, std::vector<int>{5});
    // One heart flies for each started 3 points of the amount asked for: 7 gives 3. Counting the 5
    // points actually healed would give 2.
    EXPECT_EQ(hearts_at_end, 3);

    // At full hit points the hearts still fly, and no on-heal effect runs.
    done = false;
    player.heal(4, {300, 250},
                {[&] {
                     done = true;
                     hearts_at_end = static_cast<int>(icons("hearts").size());
                 },
                 nullptr, "the heal at full"});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(done);
    EXPECT_EQ(hearts_at_end, 2);
    // The list still holds the one entry from the first heal, so the heal at full hit points did
    // not reach the effect.
    EXPECT_EQ(effect->heal_amounts, std::vector<int>{5});
    EXPECT_EQ(player.hitpoints, 30);
}

TEST_F(CombatTest, HeartsLeaveATenthOfASecondApartAndTheHealGoesOnAfterTheLast) {
    // Fixed steps: the animation speed does not shorten them.
    game.services().settings.animation_speed = 3;
    // The hearts are the amount divided by 3 and rounded up, so 9 gives 3 and 10 gives 4. The hit
    // points are not reset between rows: the 4 reaches the maximum, and the 9 and the 10 are
    // healed at full, where hearts still fly.
    const std::pair<int, int> hearts_per_amount[] = {{1, 1}, {3, 1}, {4, 2}, {9, 3}, {10, 4}};
    for (auto [amount, hearts] : hearts_per_amount) {
        SCOPED_TRACE(amount);
        ASSERT_TRUE(game.run_until_idle());  // earlier hearts have landed
        bool done = false;
        player.heal(amount, {300, 250}, record(done, "the heal"));
        // When each heart appeared and when the heal went on, in frames after the call.
        std::vector<int> heart_frames{0};
        EXPECT_EQ(icons("hearts").size(), 1u);
        int frame = 0;
        // The frame limit turns a heal that never ends into a failed assertion instead of an
        // endless loop.
        while (!done && frame < 600) {
            game.step();
            ++frame;
            // Counting by growth works because the hearts stay in flight until the heal goes on;
            // one that landed earlier would hide the next.
            if (static_cast<int>(icons("hearts").size()) > static_cast<int>(heart_frames.size()))
                heart_frames.push_back(frame);
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(static_cast<int>(heart_frames.size()), hearts);
        // The end of the heal is added as a last entry, so the loop also checks the pause between
        // the last heart and the completion.
        heart_frames.push_back(frame);
        for (size_t i = 1; i < heart_frames.size(); ++i) {
            const double gap = (heart_frames[i] - heart_frames[i - 1]) * HeadlessGame::kFrame;
            // Things can only happen on a frame, so a pause may be off by up to one frame. The
            // tiny extra term absorbs rounding in the multiplication.
            EXPECT_NEAR(gap, DeckController::ICON_PAUSE, HeadlessGame::kFrame + 1e-9) << i;
        }
    }
}

TEST_F(CombatTest, AHealInsideAnOnDamageEffectRunsWholeBeforeTheChainGoesOn) {
    std::vector<std::string> steps;
    Card* healer = table.add_card(player, "290");
    ScriptedEffect* heal_effect = table.give_effect(*healer, {"on_damage_taken_effect"});
    // The damage chain has to stop at this card until the heal inside it has ended, so the effect
    // is completed by hand from the heal's completion.
    heal_effect->complete_on_damage_taken = false;
    heal_effect->on_damage_taken = [&](DeckController* side, Card*, Card*) {
        steps.push_back("heal starts");
        side->heal(3, {},
                   {[&] {
                        steps.push_back("heal ends");
                        heal_effect->complete_on_damage_taken_effect();
                    },
                    nullptr, "the effect's heal"});
    };
    Card* listener = table.add_card(player, "006");
    ScriptedEffect* both =
        table.give_effect(*listener, {"on_damage_taken_effect", "on_heal_effect"});
    both->on_damage_taken = [&](DeckController*, Card*, Card*) { steps.push_back("second card"); };
    both->on_heal = [&](DeckController*, Card*, int healed) {
        steps.push_back("on heal " + std::to_string(healed));
    };
    // The healer goes in first, so its on-damage effect runs before the listener's. "second card"
    // may then appear only after the whole heal, including the listener's own on-heal step.
    table.place(player, healer, "play_pile");
    table.place(player, listener, "play_pile");
    player.take_damage(5, {}, {[&] { steps.push_back("damage ends"); }, nullptr, "the damage"});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(steps, (std::vector<std::string>{"heal starts", "on heal 3", "heal ends",
                                               "second card", "damage ends"}));
    EXPECT_EQ(player.hitpoints, 24 - 5 + 3);
}

TEST_F(CombatTest, AHealOfZeroOrLessEndsAtOnceWithoutHearts) {
    bool done = false;
    player.heal(0, {300, 250}, record(done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(icons("hearts").empty());
}

// --- hit points ---

TEST_F(CombatTest, ThePlayersLowHealthMusicFollowsTheHitPointsShown) {
    table.run->state.floor_name = "tavern";
    game::MusicPlayer* music = game.services().music();
    ASSERT_NE(music, nullptr);
    // The result is dereferenced without a check, so the floor used here has to be one that has a
    // low-health stem.
    const int stem = *game::MusicPlayer::low_health_stem("tavern");
    auto on = [&] { return music->stem_has_mark(stem, game::MusicPlayer::ACTIVE); };
    // 22 and 21 are the two sides of the limit: the music is off at 22 and on at 21, and going
    // back up to 22 turns it off again.
    player.change_hitpoints(22);
    EXPECT_FALSE(on());
    player.change_hitpoints(21);
    EXPECT_TRUE(on());
    EXPECT_EQ(player.id_card->current_hitpoints, 21);
    player.change_hitpoints(22);
    EXPECT_FALSE(on());
    // The opponent's hit points play no part in it.
    opponent.change_hitpoints(3);
    EXPECT_FALSE(on());
    // A damage that takes the player to 21 or less turns it on.
    player.take_damage(3);
    EXPECT_TRUE(on());
}

TEST_F(CombatTest, ALowerMaximumIsWrittenBackAndPullsTheHitPointsDown) {
    // Raising the maximum heals nothing; the hit points stay at 24.
    player.set_max_hitpoints(40);
    EXPECT_EQ(player.hitpoints, 24);
    // The run keeps its own copy of the player's maximum, which has to follow each change, up as
    // well as down.
    EXPECT_EQ(table.run->state.player_max_hitpoints, 40);
    player.set_max_hitpoints(20);
    EXPECT_EQ(player.max_hitpoints, 20);
    EXPECT_EQ(player.hitpoints, 20);
    EXPECT_EQ(table.run->state.player_max_hitpoints, 20);
    EXPECT_EQ(player.id_card->max_hitpoints, 20);
    EXPECT_EQ(player.id_card->current_hitpoints, 20);
}

// --- shield and chips ---

TEST_F(CombatTest, ShieldIsAbsoluteNeverNegativeAndSpadesFlyForAGain) {
    // 7 points make 3 started groups of 3, hence three spades.
    player.set_spade_shield(7, {300, 250});
    EXPECT_EQ(player.shieldpoints, 7);
    EXPECT_EQ(player.id_card->current_shieldpoints, 7);
    // One spade per started 3 points, all at the source at once, each starting later.
    std::vector<game::FlyingIcon*> spades = icons("spades");
    ASSERT_EQ(spades.size(), 3u);
    for (game::FlyingIcon* spade : spades) {
        EXPECT_EQ(spade->get_position(), Vector2(300, 250));
        EXPECT_EQ(spade->position_tween(), nullptr);
    }
    // The spades start at 0.1 s and then 0.09 s apart. One frame past 0.1 s the first has its
    // tween, and the second still waits.
    game.step_for(0.1 + HeadlessGame::kFrame);
    EXPECT_NE(spades[0]->position_tween(), nullptr);
    EXPECT_EQ(spades[1]->position_tween(), nullptr);  // 0.19 s
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(icons("spades").empty());

    // The argument is the new total and not a gain: 2 replaces the 7, and -5 then ends at 0.
    player.set_spade_shield(2);
    player.set_spade_shield(-5);
    EXPECT_EQ(player.shieldpoints, 0);
    EXPECT_TRUE(icons("spades").empty());  // a loss sends none
    EXPECT_FALSE(achieved("ACH_3_100_CURRENT_SHIELD"));
    // The opponent's shield of 100 must not mark the achievement; the same amount on the player's
    // side does.
    opponent.set_spade_shield(100);
    EXPECT_FALSE(achieved("ACH_3_100_CURRENT_SHIELD"));
    player.set_spade_shield(100);
    EXPECT_TRUE(achieved("ACH_3_100_CURRENT_SHIELD"));
}

TEST_F(CombatTest, ChipsMayGoNegativeAndBackWithDiamondsEachWay) {
    player.chips = 4;
    const Vector2 counter = player.id_card->chip_counter->chip_target->get_global_position();
    // The position is the far end of the flight. A payment sends the diamonds from the counter to
    // it, and a gain brings them from it to the counter, which the two target checks confirm.
    player.add_chips(-10, {300, 250});
    EXPECT_EQ(player.chips, -6);
    EXPECT_TRUE(icons("diamonds").empty());  // each appears when it starts
    game.step_for(0.1 + HeadlessGame::kFrame);
    std::vector<game::FlyingIcon*> paid = icons("diamonds");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]->target_position, Vector2(300, 250));
    game.step_for(0.3);                       // the last starts 0.1 + 0.03 x 9 s after the payment
    // For 10 chips the starts are at 0.1, 0.19, 0.28 and 0.37 s. Just over 0.4 s have passed by
    // now, so the last has started and the first has not yet landed.
    EXPECT_EQ(icons("diamonds").size(), 4u);  // one per started 3 chips
    ASSERT_TRUE(game.run_until_idle());

    player.add_chips(10, {300, 250});
    EXPECT_EQ(player.chips, 4);
    game.step_for(0.1 + HeadlessGame::kFrame);
    ASSERT_EQ(icons("diamonds").size(), 1u);
    EXPECT_EQ(icons("diamonds")[0]->target_position, counter);
    ASSERT_TRUE(game.run_until_idle());

    player.add_chips(0);
    // Longer than the 0.1 s after which a first diamond would appear, so an empty list means that
    // none was sent.
    game.step_for(0.2);
    EXPECT_TRUE(icons("diamonds").empty());
}

// --- advantage ---

TEST_F(CombatTest, AdvantageIsCappedAndSpendingIsAnnouncedBeforeTheValueChanges) {
    std::vector<std::string> seen;
    player.advantage_spent.connect(
        [&] { seen.push_back("spent while " + std::to_string(player.advantage)); }, nullptr);
    player.advantage_gained.connect(
        [&] { seen.push_back("gained, now " + std::to_string(player.advantage)); }, nullptr);

    // Anything above 999 is cut to it, and the signal that follows already sees the cut value.
    player.set_advantage(1000);
    EXPECT_EQ(player.advantage, 999);
    EXPECT_EQ(player.advantage_counter->advantage, 999);
    EXPECT_TRUE(achieved("ACH_2_050_CURRENT_ADVANTAGE"));
    EXPECT_EQ(player.current_hand_pile_position, player.sleeve_pile_pos);
    player.set_advantage(998);
    player.set_advantage(998);  // no change: no signal
    player.set_advantage(0);
    EXPECT_EQ(player.current_hand_pile_position, player.sleeve_pile_no_adv_pos);
    // A gain is announced after the value is written and a spend before it. The drop from 999 to
    // 998 therefore reads 999, and the drop from 998 to 0 reads 998.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"gained, now 999", "spent while 999", "spent while 998"}));
}

TEST_F(CombatTest, AdvantageBelowTwentyOneMarksNothingAndTheOpponentHasNone) {
    player.set_advantage(20);
    EXPECT_FALSE(achieved("ACH_2_050_CURRENT_ADVANTAGE"));
    int signals = 0;
    opponent.advantage_gained.connect([&] { ++signals; }, nullptr);
    // Setting it on the opponent is ignored altogether: the value stays 0 and no signal is sent.
    opponent.set_advantage(5);
    EXPECT_EQ(opponent.advantage, 0);
    EXPECT_EQ(signals, 0);
}

TEST_F(CombatTest, AdvantageGreysTheHandAndBadgesTheHandPictureUntilTheFirstHandPlay) {
    Card* card = table.add_card(player, "005");
    table.place(player, card, "sleeve_pile");
    auto badges = [&] {
        int n = 0;
        for (engine::Node* child : player.hand_sprite->get_children())
            if (child->is_in_group("unread_badge")) ++n;
        return n;
    };
    // A card without a material counts as not greyed, so the null check comes before the flag is
    // read.
    auto greyed = [&] {
        const auto& material = card->card_art_sprite->get_material();
        return material && material->get_bool("is_grey");
    };
    EXPECT_TRUE(greyed());
    EXPECT_EQ(badges(), 0);
    player.set_advantage(2);
    EXPECT_FALSE(greyed());
    EXPECT_EQ(badges(), 1);
    EXPECT_EQ(player.hand_sprite->get_position(), DeckController::HAND_SPRITE_POSITION);
    ASSERT_TRUE(game.run_until_idle());
    // The card moves to its new height over some frames, so its position is read only after the
    // game has come to rest.
    EXPECT_EQ(card->get_position().y, player.sleeve_pile_pos.y);

    player.set_advantage(0);
    EXPECT_TRUE(greyed());
    EXPECT_EQ(badges(), 1);  // a loss adds none
    // A second rise finds the badge there and adds no other.
    player.set_advantage(3);
    EXPECT_EQ(badges(), 1);
    player.set_advantage(0);
    // The hand picture has two resting places, one with advantage and one without, and losing the
    // last point puts it back at once, with no frame stepped.
    EXPECT_EQ(player.hand_sprite->get_position(),
              DeckController::HAND_SPRITE_NO_ADVANTAGE_POSITION);
    // Once the player has played from the hand, a gain adds no badge.
    game.services().meta.clear_tutorialisation("card_played_from_hand");
    player.set_advantage(1);
    EXPECT_EQ(badges(), 1);
}

}  // namespace
}  // namespace hitstand_test
