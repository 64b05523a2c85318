// The unique chips' rules on a real table: what each gives at its moment, normal and hard, and
// the chip off the old block's replacement at the start of an encounter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_controller.h"
#include "game/effects/relics/relic_effect.h"
#include "game/effects/relics/relic_effect_factories.h"
#include "game/effects/relics/relic_effect_registry.h"
#include "game/effects/relics/relic_ids.h"
#include "game/effects/relics/relic_list.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/relic_test_bed.h"

namespace hitstand_test {
namespace {

using game::DeckController;
using game::Relic;
using game::RelicController;

// Plays the unique relics' hooks on a headless encounter table and compares the side's advantage
// before and after. The fixture owns the game and the table; hold() swaps in a fresh controller
// for a given id list, and start() and click() then fire single hooks on it. A table of cases runs
// through these helpers, while the derived fixture puts recording effects in the registry to watch
// who starts and in which order. Member order matters: the table is built from the game, and both
// side references are taken from the table. Because relics() looks up the controller at call time,
// the spending signal reaches whichever one is in place.
class RelicEffectsTest : public ::testing::Test {
  public:
    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    // The side's controller at the moment (tests may put another in its place).
    RelicController& relics() { return *player.relic_controller; }

    // Hitpoints start full at 50 so that effects bound to low hitpoints stay quiet until a trigger
    // lowers them. The lambda asks relics() each time the signal fires, so the link survives
    // hold() replacing the controller.
    void SetUp() override {
        player.hitpoints = player.max_hitpoints = 50;
        // As the encounter links it: the side reports its spending to its relics.
        player.advantage_spent.connect(
            [this] { relics().on_ThisPlayer_just_spent_advantage(&player); }, &player);
    }

    // The relics of the list, with their effects; the last one is returned.
    // The difficulty flags only ever switch on, so each list gets a fresh controller.
    Relic* hold(const std::vector<std::string>& ids,
                game::RelicServices services = game::RelicServices::from_current()) {
        // The old controller leaves the tree at once but is freed later, and the pointer is set to
        // the new one before any relic is built.
        engine::free_later(player.remove_child(player.relic_controller));
        player.relic_controller = player.make_child<RelicController>(services);
        relics().initialise_relics(ids);
        game.step();
        // The back of the array is the last id of the list, so {"101", "003"} returns "003" and
        // not the difficulty chip in front of it. An empty array gives null, which is why callers
        // assert on the result.
        return relics().relic_array.empty() ? nullptr : relics().relic_array.back();
    }
    void start() { relics().on_ThisPlayer_start_of_encounter(&player, &opponent); }
    // Runs the relic's click effect directly, with the player and opponent the relic itself holds,
    // so no pointer input or hover state is involved.
    void click(Relic* relic) {
        relic->relic_effect_resource->enact_clicked_effect(relic->player, relic->opponent, relic);
    }
    // The value is set over whatever the id brings, so one id can stand for a 9, a 10 or an 11. A
    // non-empty origin marks the card as made by another card, which the "made card played"
    // trigger relies on.
    game::Card* card(const std::string& id, int value, std::string origin = "") {
        game::Card* c = table.add_card(player, id);
        c->set_card_value(value);
        c->origin_card_id = std::move(origin);
        return c;
    }
};

// One moment of the encounter as the table's fixture plays it.
using Trigger = std::function<void(RelicEffectsTest&, Relic*)>;

// One row of the table: the relic id, whether a difficulty chip stands before it, the label of the
// trigger to run, and the advantage before and after. The label has to match a key of the trigger
// map exactly.
struct Case {
    const char* relic;
    bool hard;
    const char* trigger;
    int advantage_before;
    int advantage_after;
};

// Every row resets the side, holds the relic alone or behind "101", fires one trigger and compares
// the advantage. The rows share one table, so a value that a trigger changes and an effect reads
// has to be restored in the loop or set again by the trigger.
TEST_F(RelicEffectsTest, EveryChipGrantsAtItsMomentNormalAndHard) {
    auto& t = *this;
    auto p = &player;
    auto o = &opponent;
    // Triggers write the score, chips or hitpoints straight onto the side and then call the hook,
    // so no round has to be played to reach the moment.
    const std::map<std::string, Trigger> triggers = {
        {"start", [](RelicEffectsTest& f, Relic*) { f.start(); }},
        {"click with 10 chips", [p](RelicEffectsTest& f, Relic* r) { p->chips = 10; f.click(r); }},
        {"click with 15 chips", [p](RelicEffectsTest& f, Relic* r) { p->chips = 15; f.click(r); }},
        {"click with 14 chips", [p](RelicEffectsTest& f, Relic* r) { p->chips = 14; f.click(r); }},
        {"click, damage done",
         [](RelicEffectsTest& f, Relic* r) {
             // The conversion waits for the click's damage to end, so the game runs on for three
             // seconds before the advantage is compared.
             f.click(r);
             f.game.step_for(3.0);
         }},
        {"stand at 16", [p, o](RelicEffectsTest& f, Relic*) {
             p->score = 16; f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"stand at 17", [p, o](RelicEffectsTest& f, Relic*) {
             p->score = 17; f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"stand at 18", [p, o](RelicEffectsTest& f, Relic*) {
             p->score = 18; f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"hits at 12, 14, 18", [p, o](RelicEffectsTest& f, Relic*) {
             // Three hits in one go show the difference between the modes for "004": normal grants
             // on each, 5 to 8, while hard grants once, 5 to 6.
             for (int s : {12, 14, 18}) { p->score = s; f.relics().on_ThisPlayer_has_hit(p, o); } }},
        {"hit at 11", [p, o](RelicEffectsTest& f, Relic*) {
             p->score = 11; f.relics().on_ThisPlayer_has_hit(p, o); }},
        {"hit at 12, stand, hit at 12", [p, o](RelicEffectsTest& f, Relic*) {
             // The stand between the two hits lets the hard "004" grant again: 5 to 7, where the
             // three hits without a stand gave only 1.
             p->score = 12; f.relics().on_ThisPlayer_has_hit(p, o);
             f.relics().on_ThisPlayer_has_stood(p, o);
             f.relics().on_ThisPlayer_has_hit(p, o); }},
        {"round won", [p, o](RelicEffectsTest& f, Relic*) { f.relics().on_ThisPlayer_round_just_won(p, o); }},
        {"10 played", [p, o](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_card_just_played(p, o, f.card("001", 10)); }},
        {"11 played", [p, o](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_card_just_played(p, o, f.card("001", 11)); }},
        {"9 played", [p, o](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_card_just_played(p, o, f.card("001", 9)); }},
        {"made card played", [p, o](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_card_just_played(p, o, f.card("001", 2, "triple_down")); }},
        {"stand, other hit", [p, o](RelicEffectsTest& f, Relic*) {
             f.table.encounter->opponent_last_turn_result = "hit";
             f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"stand, other unmoved", [p, o](RelicEffectsTest& f, Relic*) {
             f.table.encounter->opponent_last_turn_result = "";
             f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"stand, other stayed", [p, o](RelicEffectsTest& f, Relic*) {
             f.table.encounter->opponent_last_turn_result = "stay";
             f.relics().on_ThisPlayer_has_stood(p, o); }},
        {"start, stored 4", [p](RelicEffectsTest& f, Relic*) {
             p->chipmunk_stored_advantage = 4; f.start(); }},
        {"burn", [p, o](RelicEffectsTest& f, Relic*) { f.relics().on_ThisPlayer_card_burned(p, o); }},
        {"own bust", [p](RelicEffectsTest& f, Relic*) { f.relics().on_ThisPlayer_score_updated(true, p); }},
        {"other bust", [p](RelicEffectsTest& f, Relic*) { f.relics().on_OtherPlayer_score_updated(true, p); }},
        {"spend 1 at 29 hp, a frame", [p](RelicEffectsTest& f, Relic*) {
             // Lowering the advantage is what counts as spending: it goes from 5 to 4, the signal
             // reaches the relic, and the refund brings it back to 5 in the next frame. The inner
             // check expects 4, so this trigger only fits rows that begin at 5.
             p->hitpoints = 29; p->set_advantage(p->advantage - 1);
             EXPECT_EQ(p->advantage, 4) << "the refund waits a frame";
             f.game.step(); }},
        {"spend 1 at 30 hp, a frame", [p](RelicEffectsTest& f, Relic*) {
             p->hitpoints = 30; p->set_advantage(p->advantage - 1); f.game.step(); }},
        {"spend 1 at 20 hp, a frame", [p](RelicEffectsTest& f, Relic*) {
             p->hitpoints = 20; p->set_advantage(p->advantage - 1); f.game.step(); }},
        {"damage 4", [p](RelicEffectsTest& f, Relic*) { f.relics().on_ThisPlayer_damage_just_taken(p, 4); }},
        {"damage 5", [p](RelicEffectsTest& f, Relic*) { f.relics().on_ThisPlayer_damage_just_taken(p, 5); }},
        {"blackjack, 4 in play, won", [p](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_blackjack_just_achieved(p, 4, true); }},
        {"blackjack, 4 in play, tied", [p](RelicEffectsTest& f, Relic*) {
             f.relics().on_ThisPlayer_blackjack_just_achieved(p, 4, false); }},
    };
    // Rows for a threshold come in pairs on both sides of it: the hard "001" grants at 15 chips
    // and not at 14, and the normal "014" refunds at 29 hitpoints and not at 30. The two normal
    // "010" rows both end at 7, from 5 and from 0, which shows that its result does not add to the
    // advantage already there. A new limit in an effect needs both of its rows changed here.
    const Case cases[] = {
        {"001", false, "click with 10 chips", 5, 6},
        {"001", false, "click with 14 chips", 5, 6},
        {"001", true, "click with 15 chips", 5, 6},
        {"001", true, "click with 14 chips", 5, 5},
        {"002", false, "click, damage done", 5, 6},
        {"002", true, "click, damage done", 5, 6},
        {"003", false, "stand at 16", 5, 5},
        {"003", false, "stand at 17", 5, 6},
        {"003", true, "stand at 17", 5, 5},
        {"003", true, "stand at 18", 5, 6},
        {"004", false, "hits at 12, 14, 18", 5, 8},
        {"004", true, "hits at 12, 14, 18", 5, 6},
        {"004", false, "hit at 11", 5, 5},
        {"004", true, "hit at 12, stand, hit at 12", 5, 7},
        {"005", false, "start", 5, 6},
        {"005", true, "start", 5, 5},
        {"005", true, "round won", 5, 6},
        {"006", false, "10 played", 5, 6},
        {"006", false, "9 played", 5, 5},
        {"006", true, "10 played", 5, 5},
        {"006", true, "11 played", 5, 6},
        {"007", false, "start", 5, 6},
        {"007", true, "start", 5, 5},
        {"007", false, "stand, other hit", 5, 6},
        {"007", true, "stand, other unmoved", 5, 6},
        {"007", false, "stand, other stayed", 5, 5},
        {"009", false, "start", 5, 6},
        {"009", true, "start", 5, 5},
        {"009", true, "made card played", 5, 6},
        {"009", false, "10 played", 5, 5},
        {"010", false, "start, stored 4", 5, 7},
        {"010", true, "start, stored 4", 5, 6},
        {"010", false, "start, stored 4", 0, 7},
        {"011", false, "start", 5, 6},
        {"011", true, "start", 5, 5},
        {"011", true, "burn", 5, 6},
        {"012", false, "start", 0, -1},
        {"012", true, "start", 0, -3},
        {"013", false, "own bust", 5, 6},
        {"013", true, "own bust", 5, 5},
        {"013", true, "other bust", 5, 6},
        {"014", false, "start", 5, 6},
        {"014", true, "start", 5, 6},
        {"014", false, "spend 1 at 29 hp, a frame", 5, 5},
        {"014", false, "spend 1 at 30 hp, a frame", 5, 4},
        {"014", true, "spend 1 at 20 hp, a frame", 5, 5},
        {"015", false, "damage 4", 5, 6},
        {"015", true, "damage 4", 5, 5},
        {"015", true, "damage 5", 5, 6},
        {"016", false, "blackjack, 4 in play, won", 5, 9},
        {"016", false, "blackjack, 4 in play, tied", 5, 9},
        {"016", true, "blackjack, 4 in play, won", 5, 9},
        {"016", true, "blackjack, 4 in play, tied", 5, 5},
    };
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relic) + (c.hard ? " hard, " : " normal, ") + c.trigger);
        // Earlier rows leave a stored advantage of 4 or lowered hitpoints behind. Hitpoints go
        // back to 50 before the advantage is set, because a drop in advantage counts as spending
        // and is reported to the previous row's relics, which are still in place here.
        player.chipmunk_stored_advantage = 0;
        player.hitpoints = 50;
        player.set_advantage(c.advantage_before);
        // The relic to test only: "012" is taken out of the start walk by its own effect call.
        Relic* relic = c.hard ? t.hold({"101", c.relic}) : t.hold({c.relic});
        ASSERT_NE(relic, nullptr);
        // Checked before the trigger runs, so a wrong hard flag is reported as such and not as a
        // wrong amount of advantage.
        ASSERT_EQ(relic->harder_advantage_active, c.hard);
        if (std::string(c.relic) == "012" && std::string(c.trigger) == "start") {
            relic->relic_effect_resource->enact_start_of_encounter_effect(&player, &opponent, relic);
        } else {
            // A label without an entry makes at() throw, so a misspelt trigger fails the test and
            // cannot pass unnoticed.
            triggers.at(c.trigger)(t, relic);
        }
        EXPECT_EQ(player.advantage, c.advantage_after);
        covered.emplace_back(c.relic);
    }
    // A unique chip added to the id list without a row in the table fails here. One row is enough
    // to count as covered, in either mode.
    for (std::string_view id : game::UNIQUE_CHIP_RELIC_IDS)
        EXPECT_NE(std::find(covered.begin(), covered.end(), id), covered.end()) << id;
}


// The chipotle pepper converts after its own damage: another damage of the side that ends first
// (here one without a sword, which ends at once) does not raise the advantage.
TEST_F(RelicEffectsTest, ThePepperConvertsAfterItsOwnDamageOnly) {
    Relic* pepper = hold({"002"});
    player.set_advantage(2);
    click(pepper);
    player.take_damage(2);
    EXPECT_EQ(player.hitpoints, 45);
    EXPECT_EQ(player.advantage, 2) << "the other damage's end converts nothing";
    click(pepper);
    // Both clicks are still waiting at this point; the three seconds let the two damages end, so
    // the check below sees both conversions.
    game.step_for(3.0);
    EXPECT_EQ(player.hitpoints, 42);
    EXPECT_EQ(player.advantage, 4) << "each click converts once, after its own damage";
}

// The chip off the old block's replacement, with recording effects: who starts, in which order,
// with which hard flag.
class ChipOffTheOldBlockTest : public RelicEffectsTest {
  protected:
    // The controller's services point at this registry instead of copying it, and the recording
    // effects write to the log below, so both belong to the fixture and not to a single test.
    game::RelicEffectRegistry effects;
    CallLog log;
    RelicController* controller = nullptr;

    // Every unique chip gets a recorder, "012" included, so the replacement seen in these tests is
    // the controller's work and not that of the chip's effect. "101" keeps its real effect because
    // the hard flags must spread by the real rule; it therefore leaves no line in the log.
    void SetUp() override {
        RelicEffectsTest::SetUp();
        for (std::string_view id : game::UNIQUE_CHIP_RELIC_IDS) {
            const std::string key(id);
            // The key is captured by value since the factory runs later, whenever a relic with
            // that id is built, long after this loop has moved on.
            effects.register_effect(key, [this, key] {
                return std::make_unique<RecordingRelicEffect>(
                    key, std::vector<std::string>{"start_of_encounter_effect"}, log);
            });
        }
        effects.register_effect("101", game::make_difficulty_chip_relic_effect);
        game::RelicServices services = game::RelicServices::from_current();
        services.effects = &effects;
        engine::free_later(player.remove_child(player.relic_controller));
        controller = player.make_child<RelicController>(services);
        player.relic_controller = controller;
    }

    // Log lines begin with the relic's id, and ids are three characters long, so the prefix alone
    // gives the order of the starts.
    std::vector<std::string> started() {
        std::vector<std::string> ids;
        for (const std::string& line : log) ids.push_back(line.substr(0, 3));
        return ids;
    }
};

// The replacements are random, so each list is played 40 times to check the rules over many draws.
// The same controller is filled again each time, which means its difficulty flags are already on
// from the second pass onwards.
TEST_F(ChipOffTheOldBlockTest, TwoChipsTakeItsPlaceAndEachStartsOnceWithTheHardFlagOfNow) {
    const struct {
        std::vector<std::string> list;
        // Of the ids that stay, then the two replacements: the rebuild keeps the flags that are
        // on, so every relic of the rebuilt column is hard once a difficulty chip is held.
        std::vector<bool> hard_after;
        std::vector<std::string> stays;
    } cases[] = {
        {{"005", "101", "012", "003"}, {true, true, true, true, true}, {"005", "101", "003"}},
        {{"012", "101"}, {true, true, true}, {"101"}},
    };
    for (const auto& c : cases) {
        for (int encounter = 0; encounter < 40; ++encounter) {
            SCOPED_TRACE(c.list.front() + " ..., encounter " + std::to_string(encounter));
            log.clear();
            controller->initialise_relics(c.list);
            const std::vector<std::string> run_list = c.list;
            start();
            const auto& ids = controller->relic_id_list;
            // "012" leaves and two chips join at the end: the first list goes from four ids to
            // five, the second from two to three.
            ASSERT_EQ(ids.size(), c.stays.size() + 2);
            EXPECT_TRUE(std::equal(c.stays.begin(), c.stays.end(), ids.begin()));
            const std::string first = ids[ids.size() - 2], second = ids.back();
            EXPECT_NE(first, "012");
            EXPECT_NE(second, "012");
            // Only the second replacement has to be new to the list. The first may repeat a chip
            // that stays, so nothing is asserted about its count.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), second), 1) << "the second is new";
            for (size_t k = 0; k < ids.size(); ++k)
                EXPECT_EQ(controller->relic_array[k]->harder_advantage_active, c.hard_after[k]);
            // "012" first in its turn, then those after it and the two, once each.
            std::vector<std::string> expected;
            // For the first list this gives "005", "012", "003" and then the two replacements.
            // "101" is left out because its real effect does not record.
            for (const std::string& id : c.list)
                if (id != "101") expected.push_back(id);
            expected.push_back(first);
            expected.push_back(second);
            EXPECT_EQ(started(), expected);
            EXPECT_EQ(run_list, c.list);
            game.step();
        }
    }
}

TEST_F(ChipOffTheOldBlockTest, TheRelicsHardFlagComesFromItsPlaceInTheList) {
    // Its start effect sees its own flag: hard after "101", normal before it.
    for (const auto& [list, advantage] :
         std::vector<std::pair<std::vector<std::string>, int>>{{{"101", "012"}, -3},
                                                              {{"012", "101"}, -1}}) {
        player.set_advantage(0);
        // hold() builds a controller with the game's own effects in place of the recording one
        // from SetUp, so the code below goes through the player's pointer and not the fixture's
        // controller member. The list is filled only once, so a relic in front of "101" is still
        // normal here.
        hold(list);
        // Only "012"'s own lowering, without the replacement's random chips.
        RelicController& rc = *player.relic_controller;
        Relic* block = rc.relic_array[list[0] == "012" ? 0 : 1];
        block->relic_effect_resource->enact_start_of_encounter_effect(&player, &opponent, block);
        EXPECT_EQ(player.advantage, advantage);
        game.step();
    }
}

// With all 15 chips held, the 14 that stay leave nothing new to draw. The first replacement can
// only be a duplicate and the second finds no candidate, so the column ends at 14 + 1 = 15 ids.
TEST_F(ChipOffTheOldBlockTest, WithEveryChipHeldTheSecondDrawTakesNoneAndSaysSo) {
    std::vector<std::string> all(game::UNIQUE_CHIP_RELIC_IDS.begin(),
                                 game::UNIQUE_CHIP_RELIC_IDS.end());
    controller->initialise_relics(all);
    // The capture encloses only the start, so the count of line breaks below measures the one
    // message about the failed draw.
    testing::internal::CaptureStderr();
    start();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(controller->relic_id_list.size(), all.size());  // 14 kept, one drawn
    EXPECT_EQ(std::count(controller->relic_id_list.begin(), controller->relic_id_list.end(),
                         std::string("012")),
              0);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // All 15 start, "012" among them although it leaves the list, and the single replacement makes
    // 16.
    EXPECT_EQ(log.size(), all.size() + 1) << "every relic and the one replacement start once";
}

}  // namespace
}  // namespace hitstand_test
