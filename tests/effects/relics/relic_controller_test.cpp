// The relic controller: the column it builds from a list of ids, the difficulty flags, the hard
// flag each relic takes when it is built, the branches on the parent's name, and the moments of
// an encounter handed to the effects of its own side's relics only.
#include "game/effects/relics/relic_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_effect.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/relic_test_bed.h"

namespace game {
namespace {

using hitstand_test::CallLog;
using hitstand_test::RelicTestBed;
using Ids = std::vector<std::string>;

// The four difficulty flags are compared as one value, so a test fails on a flag that is wrongly
// on as well as on one that is missing. The tests fill it with braces, so the order of the fields
// is part of its meaning: {true, true, false, false} is harder advantage plus the cursed card.
struct Flags {
    bool harder_advantage_active;
    bool start_with_cursed_card;
    bool opponent_better_decks_active;
    bool final_boss_active;
    bool operator==(const Flags&) const = default;
};

// The values go in by position and all four are bool, so two swapped lines here would still
// compile and make the expectations below compare the wrong flags.
Flags flags_of(const RelicController& c) {
    return {c.harder_advantage_active, c.start_with_cursed_card, c.opponent_better_decks_active,
            c.final_boss_active};
}

// Lets a failed comparison print the flags as four digits: {true, true, false, false} reads 1100.
// It must stay in the namespace of Flags, where argument-dependent lookup finds it for the test
// library.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << f.harder_advantage_active << f.start_with_cursed_card
               << f.opponent_better_decks_active << f.final_boss_active;
}

class RelicControllerTest : public ::testing::Test {
  protected:
    // A run screen holding a controller, display only.
    RelicController* run_screen_controller() {
        // Each call adds a new run screen under the bed's root and points `run` at it, so a test
        // that asks for a second controller can reach just the latest screen through `run`.
        run = bed.root()->make_child<hitstand_test::FakeMacroController>();
        return run->make_child<RelicController>(bed.services());
    }

    RelicTestBed bed;
    hitstand_test::FakeMacroController* run = nullptr;
};

// Each id from "101" to "104" switches on one flag more than the id before it, while "100"
// switches on none. The chip's place in the list does not matter: "101" comes last in its case and
// "102" first in its own.
TEST_F(RelicControllerTest, TheDifficultyChipSwitchesOnItsFlagsAndEveryLowerOnes) {
    const struct {
        Ids ids;
        Flags flags;
    } cases[] = {
        {{}, {false, false, false, false}},
        {{"005", "003"}, {false, false, false, false}},
        {{"100"}, {false, false, false, false}},
        {{"005", "101"}, {true, false, false, false}},
        {{"102", "011"}, {true, true, false, false}},
        {{"103"}, {true, true, true, false}},
        {{"104"}, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        // A fresh controller for each case is needed, since flags stay on when a controller is
        // built again and would leak from one case into the next.
        RelicController* controller = run_screen_controller();
        controller->initialise_relics(c.ids, true);
        EXPECT_EQ(flags_of(*controller), c.flags) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(RelicControllerTest, FlagsOnlyEverSwitchOn) {
    RelicController* controller = run_screen_controller();
    controller->initialise_relics({"104"}, true);
    // Neither "100" nor "005" sets a flag by itself, so if a build cleared the flags first, all
    // four would be off after this call.
    controller->initialise_relics({"100", "005"}, true);
    EXPECT_EQ(flags_of(*controller), (Flags{true, true, true, true}));
}

TEST_F(RelicControllerTest, LaysTheIconsOutInAColumnAndShowsEachIdOnceWhenBuiltAgain) {
    RelicController* controller = run_screen_controller();
    const Ids ids = {"005", "101", "003", "011", "007"};
    controller->initialise_relics(ids, true);
    // The same list is built twice on one controller. A build that appended instead of replacing
    // would leave ten relics rather than five.
    controller->initialise_relics(ids, true);
    // The children are counted after a frame has passed. Without the step the test would also
    // demand that the relics of the first build leave the tree at once.
    bed.step();

    EXPECT_EQ(controller->get_position(), SystemParameters::RELIC_START_POSITION);
    EXPECT_EQ(controller->relic_id_list, ids);
    ASSERT_EQ(controller->relic_array.size(), ids.size());
    EXPECT_EQ(controller->get_child_count(), static_cast<int>(ids.size()));
    // Rows are 37 apart, so the fourth icon (k = 3) sits at y = 3 * 37 = 111. The x offset is 0,
    // then 4, then -3 for each later row in this list.
    const engine::Vector2 expected[] = {{0, 0}, {4, 37}, {-3, 74}, {-3, 111}, {-3, 148}};
    for (size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(k);
        const Relic* relic = controller->relic_array[k];
        EXPECT_EQ(relic->this_relic_id, ids[k]);
        EXPECT_EQ(relic->get_parent(), controller);
        EXPECT_EQ(relic->get_position(), expected[k]);
    }
}

TEST_F(RelicControllerTest, NudgesTheBrokenChipAndTheFishAndChipsWithTheirPointerAreas) {
    RelicController* controller = run_screen_controller();
    controller->initialise_relics({"013", "016", "016"}, true);
    const auto& relics = controller->relic_array;
    // The first slot is at (0, 0), so what is read here is the bare nudge of "013". Its pointer
    // area holds the same offset again, measured from the relic and not from the column.
    EXPECT_EQ(relics[0]->get_position(), engine::Vector2(-7, 3));
    EXPECT_EQ(relics[0]->hover_area->get_position(), engine::Vector2(-7, 3));
    // The nudge of "016" is added to the row's own x offset and does not replace it: 4 - 2 = 2 in
    // the second row and -3 - 2 = -5 in the third. The pointer area carries just the -2.
    EXPECT_EQ(relics[1]->get_position(), engine::Vector2(4 - 2, 37));
    EXPECT_EQ(relics[1]->hover_area->get_position(), engine::Vector2(-2, 0));
    EXPECT_EQ(relics[2]->get_position(), engine::Vector2(-3 - 2, 74));

    // Their pictures are drawn the other way, so on screen the chips stay in the column and
    // the pointer areas cover them.
    const engine::Vector2 chip_of_013 = controller->get_global_position() + engine::Vector2(0, 0);
    // The points are global, measured from the corner of the chip's slot. Two near opposite
    // corners must hit, and one just left of the column must miss, which catches an area that has
    // slid sideways with the nudge.
    EXPECT_TRUE(relics[0]->hover_area->has_point(chip_of_013 + engine::Vector2(1, 1)));
    EXPECT_TRUE(relics[0]->hover_area->has_point(chip_of_013 + engine::Vector2(33, 33)));
    EXPECT_FALSE(relics[0]->hover_area->has_point(chip_of_013 + engine::Vector2(-2, 10)));
}

// The hard flag is the controller's at the moment the relic is built, in list order.
TEST_F(RelicControllerTest, ARelicIsHardOnlyWhenBuiltAfterTheDifficultyChip) {
    // The chip itself counts as hard, so its flag is already on when its own relic is made. With
    // {"005", "102", "003"} the first relic is built before the flag and stays soft, and the other
    // two are hard. "100" sets no flag, so nothing after it is hard.
    const struct {
        Ids ids;
        std::vector<bool> hard;
    } cases[] = {
        {{"101", "012"}, {true, true}},
        {{"012", "101"}, {false, true}},
        {{"005", "102", "003"}, {false, true, true}},
        {{"100", "003"}, {false, false}},
    };
    for (const auto& c : cases) {
        RelicController* controller = run_screen_controller();
        controller->initialise_relics(c.ids, true);
        std::vector<bool> hard;
        for (const Relic* relic : controller->relic_array)
            hard.push_back(relic->harder_advantage_active);
        EXPECT_EQ(hard, c.hard) << ::testing::PrintToString(c.ids);
    }
}

TEST_F(RelicControllerTest, OnlyThePlayersPayingChipsAnswerTheViewMyDeckAction) {
    auto table = bed.make_table();
    RelicController* player = bed.relic_controller_of(*table.player);
    RelicController* opponent = bed.relic_controller_of(*table.opponent);
    RelicController* screen = run_screen_controller();
    const Ids ids = {"001", "002", "003"};
    // The second argument is true for the run screen alone, so the same ids are built for play on
    // both sides and for display on the screen.
    for (RelicController* c : {player, opponent, screen})
        c->initialise_relics(ids, c == screen);

    // One entry for each id: "001" and "002" join the group on the player's side and "003" does
    // not. The other two controllers must leave out even the first two.
    const std::vector<bool> expected = {true, true, false};
    for (size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(ids[k]);
        EXPECT_EQ(player->relic_array[k]->is_in_group("view_my_deck"), expected[k]);
        EXPECT_FALSE(opponent->relic_array[k]->is_in_group("view_my_deck"));
        EXPECT_FALSE(screen->relic_array[k]->is_in_group("view_my_deck"));
    }
}

TEST_F(RelicControllerTest, RelicsJoinNavigationOnlyUnderAControllerOfTheTopTrack) {
    RelicController* plain = run_screen_controller();
    plain->initialise_relics({"005"}, true);
    EXPECT_FALSE(plain->relic_array[0]->is_in_group("navigatable_node"));
    EXPECT_FALSE(plain->relic_array[0]->is_in_group("top_track"));

    RelicController* top = run_screen_controller();
    // The controller joins the group before it builds its relics. The test says nothing about
    // relics built before the controller joins.
    top->add_to_group("top_track");
    top->initialise_relics({"005"}, true);
    EXPECT_TRUE(top->relic_array[0]->is_in_group("navigatable_node"));
    EXPECT_TRUE(top->relic_array[0]->is_in_group("top_track"));
}

TEST_F(RelicControllerTest, TheChipmunkShowsTheStoredAdvantageOnTheRunScreenAndOnThePlayersCard) {
    // The run screen's counter takes the number.
    RelicController* screen = run_screen_controller();
    auto* run_card = run->make_child<IDCard>();
    run->id_card = run_card;
    // The card and the stored number are both in place before the build, because nothing after it
    // in this test would bring the counter up to date.
    run->state.chipmunk_stored_advantage = 4;
    screen->initialise_relics({"005", "010"}, true);
    EXPECT_EQ(run_card->advantage_counter->advantage, 4);

    // On the player's side, which took the number from the run, the counter only shows it; the
    // side's advantage stays.
    auto table = bed.make_table();
    table.player->chipmunk_stored_advantage = 4;
    AdvantageCounter* counter = table.player->advantage_counter;
    // Stops the test here if the side has no counter, as the lines below read through the pointer.
    ASSERT_NE(counter, nullptr);
    const int advantage_before = counter->advantage;
    bed.relic_controller_of(*table.player)->initialise_relics({"010"});
    // The label and the number behind it are checked apart: the text becomes 4 while the counter's
    // own advantage keeps the value it had before the build.
    EXPECT_EQ(counter->advantage_label->get_text(), "4");
    EXPECT_EQ(counter->advantage, advantage_before);
    EXPECT_EQ(table.player->advantage, 0);
}

TEST_F(RelicControllerTest, RelicsOnASideCarryTheirOwnEffectsAndKnowBothSides) {
    // The effects are registered before the relics are built. "100" gets one that lists no kinds
    // and "009" gets none, which separates having an effect from reacting to something.
    bed.give_effect("003", {"stand_effect"});
    bed.give_effect("100", {});
    auto table = bed.make_table();
    RelicController* controller = bed.relic_controller_of(*table.player);
    controller->initialise_relics({"003", "003", "100", "009"});

    const auto& relics = controller->relic_array;
    EXPECT_TRUE(relics[0]->effect_active);
    // Two relics of the same id must each hold an effect object of their own, so that whatever one
    // effect stores cannot show up in the other.
    EXPECT_NE(relics[0]->relic_effect_resource.get(), relics[1]->relic_effect_resource.get());
    // An effect with an empty list of kinds still makes the relic active.
    EXPECT_TRUE(relics[2]->effect_active);
    EXPECT_FALSE(relics[3]->effect_active);  // no effect registered
    EXPECT_EQ(relics[0]->player, table.player);
    EXPECT_EQ(relics[0]->opponent, table.opponent);

    RelicController* screen = run_screen_controller();
    screen->initialise_relics({"003"}, true);
    // A relic built for display gets neither the effect registered for its id nor a side, so code
    // that works on relics must allow for a null `player`.
    EXPECT_FALSE(screen->relic_array[0]->effect_active);
    EXPECT_EQ(screen->relic_array[0]->player, nullptr);
}

// The game's difficulty chips carry an effect that reacts to nothing.
TEST(RelicEffectRegistryTest, TheDifficultyChipsHaveEffectsWithoutKinds) {
    // These are the game's own effects, not the recording ones that the bed hands out in the other
    // tests.
    const RelicEffectRegistry& registry = RelicEffectRegistry::game_effects();
    for (std::string_view id : RelicList::DIFFICULTY_CHIP_RELIC_IDS) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(registry.has_effect(id));
        auto first = registry.create(id);
        auto second = registry.create(id);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->effects_list.empty());
        EXPECT_NE(first.get(), second.get());
    }
    // An id without an effect is an ordinary case: asking for it gives false, and creating it
    // gives null rather than a failure.
    EXPECT_FALSE(registry.has_effect("008"));
    EXPECT_EQ(registry.create("008"), nullptr);
}

// --- the moments ---

class RelicMomentsTest : public ::testing::Test {
  protected:
    // The effects are registered first, then the table is made, then the relics are built from
    // them. The ids are out of numeric order on purpose of the check: "003", "007", "005" tells
    // list order from sorted order, and "007" in the middle shows that a relic is passed over
    // without ending the walk.
    void SetUp() override {
        // Every kind the controller passes on, on two relics; "007" lists only one.
        const std::vector<std::string> all = {"start_of_encounter_effect",
                                              "hit_effect",
                                              "card_just_played_effect",
                                              "stand_effect",
                                              "this_player_just_busted_effect",
                                              "other_player_just_busted_effect",
                                              "round_just_won_effect",
                                              "blackjack_just_achieved_effect",
                                              "card_burned_effect",
                                              "damage_just_taken_effect",
                                              "just_spent_advantage_effect"};
        bed.give_effect("003", all);
        bed.give_effect("005", all);
        bed.give_effect("007", {"stand_effect"});
        table = bed.make_table();
        player = bed.relic_controller_of(*table.player);
        opponent = bed.relic_controller_of(*table.opponent);
        player->initialise_relics({"003", "007", "005"});
        // The opponent's controller has no relics, so anything logged through it would have come
        // from the wrong side's list.
        opponent->initialise_relics({});
        card = std::make_unique<Card>();
        card->set_card_id("011");
    }

    // Members are destroyed in reverse order, so the card and the table go before the bed that
    // made the table.
    RelicTestBed bed;
    RelicTestBed::Table table;
    RelicController* player = nullptr;
    RelicController* opponent = nullptr;
    std::unique_ptr<Card> card;
};

TEST_F(RelicMomentsTest, EachHandlerCallsItsKindOnTheOwnSidesRelicsInListOrder) {
    DeckController* p = table.player;
    DeckController* o = table.opponent;
    Card* c = card.get();
    // In each call `s` is the side the handler is told about and `t` the other one. The handlers
    // take different arguments, so the lambdas bring them to one signature and supply the extra
    // values, such as the 4 that returns in "blackjack_just_achieved_effect 4 winning".
    const struct {
        const char* moment;
        std::function<void(RelicController&, DeckController*, DeckController*)> call;
        std::string kind;  // with the arguments the recording adds
    } cases[] = {
        {"start", [](auto& r, auto* s, auto* t) { r.on_ThisPlayer_start_of_encounter(s, t); },
         "start_of_encounter_effect"},
        {"hit", [](auto& r, auto* s, auto* t) { r.on_ThisPlayer_has_hit(s, t); }, "hit_effect"},
        {"played", [c](auto& r, auto* s, auto* t) { r.on_ThisPlayer_card_just_played(s, t, c); },
         "card_just_played_effect 011"},
        {"stood", [](auto& r, auto* s, auto* t) { r.on_ThisPlayer_has_stood(s, t); },
         "stand_effect"},
        {"own bust", [](auto& r, auto* s, auto*) { r.on_ThisPlayer_score_updated(true, s); },
         "this_player_just_busted_effect"},
        {"other bust", [](auto& r, auto* s, auto*) { r.on_OtherPlayer_score_updated(true, s); },
         "other_player_just_busted_effect"},
        {"round won", [](auto& r, auto* s, auto* t) { r.on_ThisPlayer_round_just_won(s, t); },
         "round_just_won_effect"},
        {"blackjack",
         [](auto& r, auto* s, auto*) { r.on_ThisPlayer_blackjack_just_achieved(s, 4, true); },
         "blackjack_just_achieved_effect 4 winning"},
        {"burned", [](auto& r, auto* s, auto* t) { r.on_ThisPlayer_card_burned(s, t); },
         "card_burned_effect"},
        {"damage", [](auto& r, auto* s, auto*) { r.on_ThisPlayer_damage_just_taken(s, 7); },
         "damage_just_taken_effect 7"},
        {"spent", [](auto& r, auto* s, auto*) { r.on_ThisPlayer_just_spent_advantage(s); },
         "just_spent_advantage_effect"},
    };
    for (const auto& m : cases) {
        SCOPED_TRACE(m.moment);
        bed.log.clear();
        // Told for the other side, neither controller acts.
        m.call(*player, o, p);
        m.call(*opponent, p, o);
        EXPECT_TRUE(bed.log.empty()) << ::testing::PrintToString(bed.log);

        // Here `s` is the controller's own side, for the other side's bust too: that handler also
        // acts when it is given its own side, not the side that went bust.
        m.call(*player, p, o);
        // A recorded entry is the relic's id, a space and the kind with its arguments. For "stood"
        // the log must read "003 stand_effect", "007 stand_effect", "005 stand_effect"; for the
        // other moments the middle entry is absent.
        CallLog expected = {"003 " + m.kind};
        if (m.kind == "stand_effect") expected.push_back("007 stand_effect");
        expected.push_back("005 " + m.kind);
        EXPECT_EQ(bed.log, expected);

        bed.log.clear();
        // Now the opponent's controller is told about its own side, so the side check lets the
        // call through and the empty relic list alone keeps the log empty.
        m.call(*opponent, o, p);
        EXPECT_TRUE(bed.log.empty());
    }
}

TEST_F(RelicMomentsTest, TheEffectsAreGivenTheSidesAndTheirRelic) {
    player->on_ThisPlayer_round_just_won(table.player, table.opponent);
    const Relic* first = player->relic_array[0];
    // The relic holds its effect through the base type. The cast gives null if the effect is not
    // the recording one, and the check after it ends the test before the recorded pointers are
    // read.
    auto* effect =
        dynamic_cast<hitstand_test::RecordingRelicEffect*>(first->relic_effect_resource.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->last_this_player, table.player);
    EXPECT_EQ(effect->last_other_player, table.opponent);
    EXPECT_EQ(effect->last_relic, first);
}

TEST_F(RelicMomentsTest, AScoreCountWithoutANewBustPassesNothingOn) {
    // Both calls name the controller's own side, which the table of moments shows is accepted when
    // the flag is true. The false flag is therefore the one thing that can keep the log empty.
    player->on_ThisPlayer_score_updated(false, table.player);
    player->on_OtherPlayer_score_updated(false, table.player);
    EXPECT_TRUE(bed.log.empty());
}

}  // namespace
}  // namespace game
