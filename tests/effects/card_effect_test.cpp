// The calling rules of the card effect protocol: a kind is called only when listed, every call
// ends its own caller exactly once, and a completion with no call pending is a fault of the
// effect.

#include "game/effects/card_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/wait_registry.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_registry.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "tests/support/card_rule_bed.h"
#include "tests/support/encounter_table.h"
#include "tests/support/expected_assertions.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Lists the kinds given; each operation writes what it was called with and completes inside
// the call unless `hold` is set.
class CallRecorder : public CardEffect {
  public:
    explicit CallRecorder(std::vector<std::string> kinds) { effects_list = std::move(kinds); }

    std::vector<std::string> calls;
    bool hold = false;
    using CardEffect::complete;

    void enact_card_instanced_effect(Card& card) override {
        calls.push_back("instanced " + card.card_id);
    }
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        note(PLAY_EFFECT, c, o, card, "");
    }
    void enact_another_card_drawn_effect(DeckController* c, DeckController* o, Card* card,
                                         Card* newly) override {
        note(ANOTHER_CARD_DRAWN_EFFECT, c, o, card, " new " + newly->card_id);
    }
    void enact_hit_effect(DeckController* c, DeckController* o, Card* card) override {
        note(HIT_EFFECT, c, o, card, "");
    }
    void enact_stand_effect(DeckController* c, DeckController* o, Card* card) override {
        note(STAND_EFFECT, c, o, card, "");
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController* o, Card* card) override {
        note(SLEEVE_EFFECT, c, o, card, "");
    }
    void enact_clicked_effect(DeckController* c, DeckController* o, Card* card) override {
        note(CLICKED_EFFECT, c, o, card, "");
    }
    void enact_bust_limit_exceeded_effect(DeckController* c, DeckController* o,
                                          Card* card) override {
        note(BUST_LIMIT_EXCEEDED_EFFECT, c, o, card, "");
    }
    void enact_start_of_turn_effect(DeckController* c, DeckController* o, Card* card) override {
        note(START_OF_TURN_EFFECT, c, o, card, "");
    }
    void enact_on_damage_taken_effect(DeckController* c, DeckController* o, Card* card) override {
        note(ON_DAMAGE_TAKEN_EFFECT, c, o, card, "");
    }
    void enact_on_heal_effect(DeckController* c, DeckController* o, Card* card,
                              int healed) override {
        note(ON_HEAL_EFFECT, c, o, card, " healed " + std::to_string(healed));
    }

  private:
    void note(std::string_view kind, DeckController* c, DeckController* o, Card* card,
              const std::string& extra) {
        calls.push_back(std::string(kind) + " by " + c->get_name() + " against " + o->get_name() +
                        " on " + card->card_id + extra);
        if (!hold) complete(kind);
    }
};

class CardEffectTest : public ::testing::Test {
  protected:
    CardEffectTest() {
        card = table.add_card(*table.player, "005");
        newly = table.add_card(*table.player, "006");
        auto effect = std::make_unique<CallRecorder>(std::vector<std::string>{});
        recorder = effect.get();
        card->card_effect_resource = std::move(effect);
    }

    engine::Completion<> counted(int& fired) {
        return {[&fired] { ++fired; }, nullptr, "the test's call"};
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController* player = table.player;
    DeckController* opponent = table.opponent;
    Card* card = nullptr;
    Card* newly = nullptr;
    CallRecorder* recorder = nullptr;
};

TEST_F(CardEffectTest, AKindThatIsNotListedIsNeverCalledAndEndsAtOnce) {
    recorder->effects_list = {"stand_effect"};
    int fired = 0;
    for (std::string_view kind : CardEffect::KINDS) {
        if (kind == CardEffect::STAND_EFFECT) continue;
        recorder->call_kind(kind, {player, opponent, card, newly, 3}, counted(fired));
    }
    EXPECT_EQ(fired, 12);
    EXPECT_TRUE(recorder->calls.empty());
}

// Every kind reaches its own operation with the caller's sides and extras, and ends its call
// inside it; the two that answer at once end it too.
TEST_F(CardEffectTest, EveryKindReachesItsOperation) {
    recorder->effects_list.assign(CardEffect::KINDS.begin(), CardEffect::KINDS.end());
    const std::vector<std::string> expected = {
        "instanced 005",
        "play_effect by Player against Opponent on 005",
        "another_card_drawn_effect by Player against Opponent on 005 new 006",
        "hit_effect by Player against Opponent on 005",
        "stand_effect by Player against Opponent on 005",
        "stand_effect by Player against Opponent on 005",  // "stand_in_hand_effect"
        "sleeve_effect by Player against Opponent on 005",
        // "sleeve_conditional_effect" is a question: nothing is called
        "clicked_effect by Player against Opponent on 005",
        "bust_limit_exceeded_effect by Player against Opponent on 005",
        "start_of_turn_effect by Player against Opponent on 005",
        "on_damage_taken_effect by Player against Opponent on 005",
        "on_heal_effect by Player against Opponent on 005 healed 3",
    };
    int fired = 0;
    for (std::string_view kind : CardEffect::KINDS) {
        const int before = fired;
        recorder->call_kind(kind, {player, opponent, card, newly, 3}, counted(fired));
        EXPECT_EQ(fired, before + 1) << kind << " ends inside its call";
        EXPECT_EQ(recorder->pending_calls(kind), 0u) << kind;
    }
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_EQ(CardEffect::kind_takes_time(CardEffect::CARD_INSTANCED_EFFECT), false);
    EXPECT_EQ(CardEffect::kind_takes_time(CardEffect::SLEEVE_CONDITIONAL_EFFECT), false);
    EXPECT_EQ(CardEffect::kind_takes_time(CardEffect::STAND_IN_HAND_EFFECT), true);
}

// Two calls of one kind pending at once (a reaction that plays another card reacts to that one
// too): each completion ends the call for the card it carries, in whatever order they come.
TEST_F(CardEffectTest, PendingCallsEndByTheCardTheirCompletionCarries) {
    recorder->effects_list = {"another_card_drawn_effect", "hit_effect"};
    recorder->hold = true;
    std::vector<std::string> ended;
    auto named = [&ended](std::string name) {
        return engine::Completion<>([&ended, name] { ended.push_back(name); }, nullptr, name);
    };
    recorder->call_another_card_drawn_effect(player, opponent, card, newly, named("for 006"));
    recorder->call_another_card_drawn_effect(player, opponent, card, card, named("for 005"));
    EXPECT_EQ(recorder->pending_calls("another_card_drawn_effect"), 2u);
    recorder->another_card_drawn_effect_completed.emit(newly);
    EXPECT_EQ(ended, std::vector<std::string>{"for 006"}) << "the older call, by its card";
    recorder->complete(CardEffect::ANOTHER_CARD_DRAWN_EFFECT);
    EXPECT_EQ(ended, (std::vector<std::string>{"for 006", "for 005"}));
    // Kinds without a carried card end their latest call first.
    recorder->call_hit_effect(player, opponent, card, named("outer hit"));
    recorder->call_hit_effect(player, opponent, card, named("inner hit"));
    recorder->complete(CardEffect::HIT_EFFECT);
    EXPECT_EQ(ended.back(), "inner hit");
    recorder->complete(CardEffect::HIT_EFFECT);
    EXPECT_EQ(ended.back(), "outer hit");
}

TEST_F(CardEffectTest, ACompletionWithNoCallPendingIsADevelopmentAssertionNamingCardAndKind) {
    recorder->effects_list = {"play_effect", "stand_effect"};
    int fired = 0;
    recorder->call_play_effect(player, opponent, card, counted(fired));
    EXPECT_EQ(fired, 1);
    engine::set_debug_build(true);
    EXPECT_DEATH(recorder->play_effect_completed.emit(),
                 "card 005: \"play_effect\" completed with no call of it pending");
    EXPECT_DEATH(recorder->stand_effect_completed.emit(card),
                 "card 005: \"stand_effect\" completed with no call of it pending");
    engine::set_debug_build(false);
    ExpectedAssertions expected;
    recorder->play_effect_completed.emit();
    EXPECT_EQ(fired, 1) << "ignored outside a development build";
    EXPECT_EQ(expected.seen.size(), 1u);
}

TEST_F(CardEffectTest, TheStandCompletionCarriesTheCardItWasCalledFor) {
    recorder->effects_list = {"stand_in_hand_effect"};
    recorder->hold = true;
    std::vector<Card*> carried;
    recorder->stand_effect_completed.connect([&carried](Card* c) { carried.push_back(c); },
                                             nullptr);
    int fired = 0;
    recorder->call_stand_effect(player, opponent, card, counted(fired), true);
    recorder->complete(CardEffect::STAND_IN_HAND_EFFECT);
    EXPECT_EQ(carried, std::vector<Card*>{card});
    EXPECT_EQ(fired, 1);
}

// A play effect that waits for a step the test ends (as a move or a prompt would), holding the
// effect as the step's waiter; at the end of the step it completes.
class WaitsForAStep : public CardEffect {
  public:
    WaitsForAStep() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController*, DeckController*, Card*) override {
        ++plays;
        step = {[this] { complete(PLAY_EFFECT); }, this, "the test's step"};
    }
    int plays = 0;
    engine::Completion<> step;
};

// An effect replaced while one of its calls is pending (its card given another id from inside
// the call's chain) lives on until that call has completed to its own caller, exactly once; only
// later calls reach the new effect; once settled, it is freed within the frame.
TEST(CardEffectRetirement, AReplacedEffectEndsTheCallsAlreadyMadeAndOnlyThose) {
    HeadlessGame game;
    EncounterTable table(game, false);
    game::CardEffectRegistry registry;
    registry.register_effect("005", [] { return std::make_unique<WaitsForAStep>(); });
    registry.register_effect("006", [] { return std::make_unique<WaitsForAStep>(); });
    game::CardServices services = table.player->card_services();
    services.effects = &registry;
    Card* card = table.player->add_child(std::make_unique<Card>("Card", services));
    ASSERT_TRUE(card->set_card_id("005"));
    auto* first = dynamic_cast<WaitsForAStep*>(card->card_effect_resource.get());
    const engine::ObjectId first_id = first->get_instance_id();

    int ended = 0;
    first->call_play_effect(table.player, table.opponent, card,
                            {[&ended] { ++ended; }, nullptr, "the first play"});
    ASSERT_EQ(first->plays, 1);
    card->set_card_id("006");
    auto* second = dynamic_cast<WaitsForAStep*>(card->card_effect_resource.get());
    ASSERT_NE(second, first);
    game.step_for(1.0);
    ASSERT_TRUE(engine::is_instance_valid(first_id)) << "its call is still pending";
    EXPECT_EQ(ended, 0);

    // A later call reaches the new effect alone.
    int later = 0;
    card->card_effect_resource->call_play_effect(
        table.player, table.opponent, card, {[&later] { ++later; }, nullptr, "the later play"});
    EXPECT_EQ(second->plays, 1);
    EXPECT_EQ(first->plays, 1);

    first->step();
    EXPECT_EQ(ended, 1) << "the pending call ends its own caller";
    EXPECT_EQ(later, 0);
    game.step();
    EXPECT_FALSE(engine::is_instance_valid(first_id)) << "freed once it has settled";
    second->step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(engine::pending_waits().empty());
}

// Replaced twice while calls are pending, nested: each retired effect ends its own call.
TEST(CardEffectRetirement, EachOfSeveralReplacedEffectsEndsItsOwnCall) {
    HeadlessGame game;
    EncounterTable table(game, false);
    game::CardEffectRegistry registry;
    for (const char* id : {"005", "006", "007"})
        registry.register_effect(id, [] { return std::make_unique<WaitsForAStep>(); });
    game::CardServices services = table.player->card_services();
    services.effects = &registry;
    Card* card = table.player->add_child(std::make_unique<Card>("Card", services));
    ASSERT_TRUE(card->set_card_id("005"));
    std::vector<std::string> ended;
    std::vector<WaitsForAStep*> effects;
    for (const char* next : {"006", "007"}) {
        auto* effect = dynamic_cast<WaitsForAStep*>(card->card_effect_resource.get());
        effects.push_back(effect);
        const std::string name = "the play of " + card->card_id;
        effect->call_play_effect(table.player, table.opponent, card,
                                 {[&ended, name] { ended.push_back(name); }, nullptr, name});
        card->set_card_id(next);
        game.step();
    }
    effects[0]->step();
    game.step();
    effects[1]->step();
    EXPECT_EQ(ended, (std::vector<std::string>{"the play of 005", "the play of 006"}));
    game.step();
    EXPECT_TRUE(engine::pending_waits().empty());
}

// The plays that once hung an encounter for ever: a card's effect replaced while its call was
// pending. Each play now completes once and leaves nothing pending.
class ReplacedWhilePending : public ::testing::Test {
  protected:
    int64_t index_in(const game::CardList::Pool& pool, std::string_view id) {
        const auto at = std::find(pool.begin(), pool.end(), id);
        EXPECT_NE(at, pool.end()) << id;
        return at - pool.begin();
    }
    const game::CardList& cards() { return bed.game.services().cards; }
    // The Glitched card's next copy is `id`, and the one after it a plain card ("001" to "052").
    void glitched_copies(std::string_view id) {
        const game::CardList::Pool& pool = cards().all_obtainable();
        const int64_t first = index_in(pool, id), last_plain = index_in(pool, "052");
        CardRuleBed::rig_until(bed.player.action_rng(), [&](engine::RandomNumberGenerator& rng) {
            const int64_t size = int64_t(pool.size());
            return rng.randi_range(0, size - 1) == first &&
                   rng.randi_range(0, size - 1) <= last_plain;
        });
    }
    void expect_settled() {
        bed.game.step_for(1.0);
        EXPECT_TRUE(engine::pending_waits().empty()) << engine::pending_waits().front();
    }

    CardRuleBed bed;
};

// The Opponent's Glitched card copies Bounce alone in play: Bounce sends it to the Opponent's
// hand, that is its play pile, so it is played again and copies afresh while the Bounce copy's
// move is pending.
TEST_F(ReplacedWhilePending, AGlitchedBounceThatPlaysItsOwnCardAgain) {
    Card* glitched = bed.in_play(bed.opponent, "166");
    glitched_copies("310");
    EXPECT_EQ(bed.play(bed.opponent, glitched), 1);
    EXPECT_EQ(bed.ids_of(bed.opponent.play_pile), std::vector<std::string>{"166"});
    EXPECT_LE(game::resolved_card_id(*glitched), "052") << "the second copy holds";
    expect_settled();
}

// Plus Two makes the other side play its top card, a Radiation Detector, which turns the Plus
// Two (or the Glitched card copying it) into a Radiation Detector while its play effect waits;
// the replaced effect goes on to play the second card.
TEST_F(ReplacedWhilePending, APlusTwoTurnedIntoARadiationDetectorWhileItPlays) {
    for (const char* plus_two : {"077", "166"}) {
        SCOPED_TRACE(plus_two);
        CardRuleBed fresh;
        Card* card = fresh.in_play(fresh.player, plus_two);
        fresh.draw_pile(fresh.opponent, {"304", "003"});
        if (std::string_view(plus_two) == "166") {
            const game::CardList::Pool& pool = fresh.game.services().cards.all_obtainable();
            const int64_t index = std::find(pool.begin(), pool.end(), "077") - pool.begin();
            fresh.rig_action_draw(0, int64_t(pool.size()) - 1, index);
        }
        EXPECT_EQ(fresh.play(fresh.player, card), 1);
        EXPECT_EQ(card->card_id, "304");
        EXPECT_EQ(fresh.ids_of(fresh.opponent.play_pile), (std::vector<std::string>{"304", "003"}));
        fresh.game.step_for(1.0);
        EXPECT_TRUE(engine::pending_waits().empty());
    }
}

// The Opponent's Booster Pack deals a Kingmaker first, which turns the pack itself (the only
// other card in play) into a king while the pack is still dealing.
TEST_F(ReplacedWhilePending, AKingmakerThatCrownsTheBoosterPackDealingIt) {
    Card* pack = bed.in_play(bed.opponent, "187");
    bed.rig_action_draw(0, int64_t(cards().special_reward_cards().size()) - 1,
                        index_in(cards().special_reward_cards(), "239"));
    EXPECT_EQ(bed.play(bed.opponent, pack), 1);
    const std::vector<std::string>& kings = cards().kings();
    EXPECT_NE(std::find(kings.begin(), kings.end(), pack->card_id), kings.end()) << pack->card_id;
    EXPECT_EQ(bed.opponent.play_pile.size(), 6u) << "the pack and the five cards it dealt";
    expect_settled();
}

}  // namespace
}  // namespace hitstand_test
