// The exactly-once harness: for every card id with an effect of its own and every kind that
// effect lists, on a small table with both sides set up, one call of the kind completes exactly
// once and leaves nothing pending. It covers each id as it is registered; a card that never
// completes, or completes twice, fails it by id and kind.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/wait_registry.h"
#include "game/effects/card_effect.h"
#include "game/effects/card_effect_registry.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::CardEffectRegistry;
using game::DeckController;

// How long one call may take, prompts answered, before it counts as never completing.
constexpr double kLongestCall = 30.0;

using Problems = std::vector<std::string>;

// Runs one kind of the id's effect, the card held by one side (the Player clicks the card for an
// exploit), and adds what went wrong, naming the id, the kind and the side.
void check_one_call(const CardEffectRegistry& registry, const std::string& id,
                    std::string_view kind, bool held_by_player, Problems& problems) {
    const std::string where = "card " + id + ", kind \"" + std::string(kind) + "\", held by " +
                              (held_by_player ? "the Player" : "the Opponent");
    HeadlessGame game;
    // A fault of the effect is reported here, not by aborting the run.
    engine::set_debug_build(false);
    EncounterTable table(game, false);
    for (DeckController* side : {table.player, table.opponent}) {
        table.fill_draw_pile(*side, {"002", "009", "031", "045"});
        for (const char* discarded : {"005", "020"}) {
            Card* card = table.add_card(*side, discarded);
            table.place(*side, card, "discard_pile");
        }
        Card* in_play = table.add_card(*side, "008");
        table.place(*side, in_play, "play_pile");
    }
    game.step();
    DeckController& holder = held_by_player ? *table.player : *table.opponent;
    game::CardServices services = holder.card_services();
    services.effects = &registry;
    auto made = std::make_unique<Card>("Card", services);
    if (!made->set_card_id(id)) {
        problems.push_back(where + ": the registry holds an id without a card record");
        return;
    }
    Card* card = holder.add_child(std::move(made));
    EncounterTable::clean_wear(*card);
    const bool in_hand =
        kind == CardEffect::STAND_IN_HAND_EFFECT || kind == CardEffect::SLEEVE_EFFECT;
    table.place(holder, card, in_hand && held_by_player ? "sleeve_pile" : "play_pile");

    DeckController* current = kind == CardEffect::CLICKED_EFFECT ? table.player : &holder;
    int completions = 0;
    std::vector<std::string> faults;
    {
        // Every broken rule of the program is a fault of the call, reported by id and kind.
        engine::AssertionHook faults_of_the_call(
            [&faults](std::string_view what) { faults.emplace_back(what); });
        engine::LogCapture quiet([](std::string_view, bool) {});
        CardEffect::KindCall call{current, current->other_player, card, card, 5};
        card->card_effect_resource->call_kind(kind, call,
                                              {[&completions] { ++completions; }, nullptr, where});
        for (double t = 0; t < kLongestCall; t += HeadlessGame::kFrame) {
            if (table.answer_player_prompt(0)) continue;
            // A line the effect has shown (a refused limit change) is dismissed as the player
            // would, once it may be.
            if (table.dialogue->showing_dialogue && table.dialogue->can_clear_dialogue)
                table.dialogue->clear_dialogue_text();
            if (completions > 0 && !game.tree().has_pending_work() && !engine::has_decision_point())
                break;
            game.step();
        }
        // Whatever is still to come (a late second completion) comes within a few seconds.
        game.step_for(3.0);
    }
    for (const std::string& fault : faults)
        problems.push_back(where + ": " + fault);
    if (completions != 1)
        problems.push_back(where + ": completed " + std::to_string(completions) +
                           " times instead of once");
    for (const std::string& wait : engine::pending_waits())
        problems.push_back(where + ": left pending: " + wait);
}

// What one run of the harness covered: the ids, the kinds of those ids and the calls made.
struct Coverage {
    size_t ids = 0;
    size_t kinds = 0;
    size_t calls = 0;
};

// Every timed kind of every registered effect, held by either side (the Opponent has no hand, so
// it is not asked for the hand's stand kind).
Problems check_every_effect(const CardEffectRegistry& registry, Coverage* coverage = nullptr) {
    Problems problems;
    Coverage ran;
    for (const std::string& id : registry.registered_ids()) {
        const std::unique_ptr<CardEffect> effect = registry.create(id);
        ++ran.ids;
        for (const std::string& kind : effect->effects_list) {
            if (!CardEffect::kind_takes_time(kind)) continue;
            ++ran.kinds;
            check_one_call(registry, id, kind, true, problems);
            ++ran.calls;
            if (kind != CardEffect::STAND_IN_HAND_EFFECT) {
                check_one_call(registry, id, kind, false, problems);
                ++ran.calls;
            }
        }
    }
    if (coverage) *coverage = ran;
    return problems;
}

bool any_contains(const Problems& problems, std::string_view part) {
    for (const std::string& problem : problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

TEST(EveryCardEffect, CompletesEachListedKindExactlyOnce) {
    const CardEffectRegistry& registry = CardEffectRegistry::game_effects();
    Coverage coverage;
    for (const std::string& problem : check_every_effect(registry, &coverage))
        ADD_FAILURE() << problem;
    std::cout << "[ harness  ] " << coverage.ids << " card ids, " << coverage.kinds
              << " timed kinds, " << coverage.calls << " calls\n";
    ::testing::Test::RecordProperty("card_ids", static_cast<int>(coverage.ids));
    ::testing::Test::RecordProperty("timed_kinds", static_cast<int>(coverage.kinds));
    EXPECT_EQ(coverage.ids, registry.registered_ids().size());
}

// The harness itself: effects that never complete, complete twice or complete for the wrong card
// each fail it by id and kind.
class NeverCompletes : public CardEffect {
  public:
    NeverCompletes() { effects_list = {std::string(HIT_EFFECT)}; }
};

class CompletesTwice : public CardEffect {
  public:
    CompletesTwice() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController*, DeckController*, Card*) override {
        play_effect_completed.emit();
        play_effect_completed.emit();
    }
};

class CompletesAsAChoiceIsAnswered : public CardEffect {
  public:
    CompletesAsAChoiceIsAnswered() { effects_list = {std::string(STAND_EFFECT)}; }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        choose(c, card, game::choice_list_of(c->discard_pile), STAND_EFFECT,
               [this](const game::ChoiceItem&) { complete(STAND_EFFECT); });
    }
};

TEST(EveryCardEffect, TheHarnessFailsAnEffectByIdAndKind) {
    CardEffectRegistry never;
    never.register_effect("002", [] { return std::make_unique<NeverCompletes>(); });
    const Problems stuck = check_every_effect(never);
    EXPECT_TRUE(any_contains(stuck,
                             "card 002, kind \"hit_effect\", held by the Player: "
                             "completed 0 times instead of once"));
    EXPECT_TRUE(any_contains(stuck, "held by the Opponent: completed 0 times"));
    EXPECT_TRUE(any_contains(stuck, "left pending: ")) << "the caller's wait";

    CardEffectRegistry twice;
    twice.register_effect("003", [] { return std::make_unique<CompletesTwice>(); });
    const Problems doubled = check_every_effect(twice);
    EXPECT_TRUE(any_contains(doubled,
                             "card 003, kind \"play_effect\", held by the Opponent: "
                             "card 003: \"play_effect\" completed "
                             "with no call of it pending"));
    EXPECT_FALSE(any_contains(doubled, "times instead of once")) << "its caller went on once";

    // One that asks and completes on the answer passes, on both sides.
    CardEffectRegistry asks;
    asks.register_effect("004", [] { return std::make_unique<CompletesAsAChoiceIsAnswered>(); });
    EXPECT_EQ(check_every_effect(asks), Problems{});
}

}  // namespace
}  // namespace hitstand_test
