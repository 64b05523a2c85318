// The exactly-once harness: for every card id with an effect of its own and every kind that
// effect lists, on small tables of several layouts (full piles; all piles empty, so every
// no-target path; only the draw piles empty; the last option of each prompt picked; another card
// newly played; a Glitched card holding a copy of the id), one call of the kind completes exactly
// once, breaks no rule of the program and leaves nothing pending. It covers each id as it is
// registered; a card that never completes, or completes twice, fails it by id, kind and layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/core/wait_registry.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect.h"
#include "game/effects/card_effect_registry.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/card_rule_bed.h"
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

// The tables the harness calls every kind on; each reaches other paths of the effects.
struct Layout {
    const char* name;
    // Both sides' draw piles hold cards.
    bool draw_piles = true;
    // Both sides' discard piles and play piles hold cards besides the card itself.
    bool other_piles = true;
    // The Player picks the last option of every prompt, not the first.
    bool last_option = false;
    // Another card than the card itself is the newly played card of "another_card_drawn_effect"
    // (only that kind is called).
    bool another_newcomer = false;
    // A Glitched card holding a copy of the id makes the call, after the play that made the copy.
    bool glitched = false;
};

// The layout's name in the test's listing.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

const Layout kFullTable{"a full table"};
const Layout kLayouts[] = {
    kFullTable,
    {"all piles empty", false, false},
    {"the draw piles empty", false, true},
    {"the last option picked", true, true, true},
    {"another card newly played", true, true, false, true},
    {"a Glitched copy", true, true, false, false, true},
};

constexpr std::string_view kGlitched = "166";

// One table for one call: both sides set up as the layout says.
struct CallTable {
    CallTable(const Layout& layout) : game(), table(game, false) {
        // A fault of the effect is reported by the harness, not by aborting the run.
        engine::set_debug_build(false);
        for (DeckController* side : {table.player, table.opponent}) {
            if (layout.draw_piles) table.fill_draw_pile(*side, {"002", "009", "031", "045"});
            if (!layout.other_piles) continue;
            for (const char* discarded : {"005", "020"}) {
                Card* card = table.add_card(*side, discarded);
                table.place(*side, card, "discard_pile");
            }
            Card* in_play = table.add_card(*side, "008");
            table.place(*side, in_play, "play_pile");
        }
        game.step();
    }
    HeadlessGame game;
    EncounterTable table;
};

// Calls the kind on the card's effect and runs the table until the call has completed and the
// table rests, answering the Player's prompts; adds what went wrong, prefixed by `where`.
void run_one_call(CallTable& t, const Layout& layout, Card* card, std::string_view kind,
                  DeckController* current, Card* newcomer, const std::string& where,
                  Problems& problems) {
    HeadlessGame& game = t.game;
    int completions = 0;
    std::vector<std::string> faults;
    {
        // Every broken rule of the program is a fault of the call, reported by id and kind.
        engine::AssertionHook faults_of_the_call(
            [&faults](std::string_view what) { faults.emplace_back(what); });
        engine::LogCapture quiet([](std::string_view, bool) {});
        CardEffect::KindCall call{current, current->other_player, card, newcomer, 5};
        card->card_effect_resource->call_kind(kind, call,
                                              {[&completions] { ++completions; }, nullptr, where});
        for (double time = 0; time < kLongestCall; time += HeadlessGame::kFrame) {
            if (t.table.answer_player_prompt(layout.last_option ? -1 : 0)) continue;
            // A line the effect has shown (a refused limit change) is dismissed as the player
            // would, once it may be.
            if (t.table.dialogue->showing_dialogue && t.table.dialogue->can_clear_dialogue)
                t.table.dialogue->clear_dialogue_text();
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

// Runs one kind of the id's effect on a table of the layout, the card held by one side (the
// Player clicks the card for an exploit), and adds what went wrong, naming the id, the kind, the
// side and the layout.
void check_one_call(const CardEffectRegistry& registry, const std::string& id,
                    std::string_view kind, bool held_by_player, const Layout& layout,
                    Problems& problems) {
    const std::string where = "card " + id + ", kind \"" + std::string(kind) + "\", held by " +
                              (held_by_player ? "the Player" : "the Opponent") + ", " + layout.name;
    CallTable t(layout);
    EncounterTable& table = t.table;
    DeckController& holder = held_by_player ? *table.player : *table.opponent;
    game::CardServices services = holder.card_services();
    services.effects = &registry;
    auto made = std::make_unique<Card>("Card", services);
    if (!made->set_card_id(layout.glitched ? kGlitched : std::string_view(id))) {
        problems.push_back(where + ": the registry holds an id without a card record");
        return;
    }
    Card* card = holder.add_child(std::move(made));
    EncounterTable::clean_wear(*card);
    const bool in_hand =
        kind == CardEffect::STAND_IN_HAND_EFFECT || kind == CardEffect::SLEEVE_EFFECT;
    table.place(holder, card, in_hand && held_by_player ? "sleeve_pile" : "play_pile");

    DeckController* current = kind == CardEffect::CLICKED_EFFECT ? table.player : &holder;
    Card* newcomer = card;
    if (layout.another_newcomer) {
        newcomer = table.add_card(holder, "004");
        table.place(holder, newcomer, "play_pile");
    }
    if (layout.glitched) {
        // The next play copies the id; a play that is not the call itself makes the copy first.
        const game::CardList::Pool& pool = t.game.services().cards.all_obtainable();
        const int64_t index = std::find(pool.begin(), pool.end(), id) - pool.begin();
        CardRuleBed::rig(holder.action_rng(), 0, int64_t(pool.size()) - 1, index);
        const bool copies_in_the_call = kind == CardEffect::PLAY_EFFECT;
        if (!copies_in_the_call)
            run_one_call(t, layout, card, CardEffect::PLAY_EFFECT, &holder, card,
                         where + " (the play that copies it)", problems);
        else
            run_one_call(t, layout, card, kind, current, newcomer, where, problems);
        if (game::resolved_card_id(*card) != id) {
            problems.push_back(where + ": the Glitched card copied " +
                               game::resolved_card_id(*card) + " instead");
            return;
        }
        if (copies_in_the_call) return;
    }
    run_one_call(t, layout, card, kind, current, newcomer, where, problems);
}

// The kinds of the id's effect that the layout calls; `copyable` are the ids a Glitched card
// may copy.
std::vector<std::string> kinds_to_call(const CardEffectRegistry& registry, const std::string& id,
                                       const Layout& layout,
                                       const std::vector<std::string>& copyable) {
    const std::unique_ptr<CardEffect> effect = registry.create(id);
    std::vector<std::string> kinds;
    if (layout.glitched) {
        // The Glitched card copies obtainable cards only, and passes on only the kinds it lists.
        if (id == kGlitched || std::find(copyable.begin(), copyable.end(), id) == copyable.end())
            return {};
        const std::unique_ptr<CardEffect> glitched = registry.create(std::string(kGlitched));
        kinds.push_back(std::string(CardEffect::PLAY_EFFECT));
        for (const std::string& kind : effect->effects_list)
            if (kind != CardEffect::PLAY_EFFECT && CardEffect::kind_takes_time(kind) &&
                glitched->lists_kind(kind))
                kinds.push_back(kind);
        return kinds;
    }
    for (const std::string& kind : effect->effects_list) {
        if (!CardEffect::kind_takes_time(kind)) continue;
        if (layout.another_newcomer && kind != CardEffect::ANOTHER_CARD_DRAWN_EFFECT) continue;
        kinds.push_back(kind);
    }
    return kinds;
}

// What one run of the harness covered: the ids, the kinds of those ids and the calls made.
struct Coverage {
    size_t ids = 0;
    size_t kinds = 0;
    size_t calls = 0;
};

// Every timed kind of every registered effect that the layout calls, held by either side (the
// Opponent has no hand, so it is not asked for the hand's stand kind).
Problems check_every_effect(const CardEffectRegistry& registry, const Layout& layout,
                            Coverage* coverage = nullptr) {
    Problems problems;
    Coverage ran;
    const std::vector<std::string> copyable = HeadlessGame().services().cards.all_obtainable();
    for (const std::string& id : registry.registered_ids()) {
        const std::vector<std::string> kinds = kinds_to_call(registry, id, layout, copyable);
        if (!kinds.empty()) ++ran.ids;
        for (const std::string& kind : kinds) {
            ++ran.kinds;
            check_one_call(registry, id, kind, true, layout, problems);
            ++ran.calls;
            if (kind != CardEffect::STAND_IN_HAND_EFFECT) {
                check_one_call(registry, id, kind, false, layout, problems);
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

class EveryCardEffect : public ::testing::TestWithParam<Layout> {};

TEST_P(EveryCardEffect, CompletesEachListedKindExactlyOnce) {
    const CardEffectRegistry& registry = CardEffectRegistry::game_effects();
    Coverage coverage;
    for (const std::string& problem : check_every_effect(registry, GetParam(), &coverage))
        ADD_FAILURE() << problem;
    std::cout << "[ harness  ] " << GetParam().name << ": " << coverage.ids << " card ids, "
              << coverage.kinds << " timed kinds, " << coverage.calls << " calls\n";
    ::testing::Test::RecordProperty("card_ids", static_cast<int>(coverage.ids));
    ::testing::Test::RecordProperty("timed_kinds", static_cast<int>(coverage.kinds));
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryCardEffect, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char c : std::string_view(info.param.name)) {
                                 if (c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? char(std::toupper(c)) : c;
                                 upper = false;
                             }
                             return name;
                         });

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

TEST(EveryCardEffectHarness, FailsAnEffectByIdAndKind) {
    CardEffectRegistry never;
    never.register_effect("002", [] { return std::make_unique<NeverCompletes>(); });
    const Problems stuck = check_every_effect(never, kFullTable);
    EXPECT_TRUE(any_contains(stuck,
                             "card 002, kind \"hit_effect\", held by the Player, a full table: "
                             "completed 0 times instead of once"));
    EXPECT_TRUE(any_contains(stuck, "held by the Opponent, a full table: completed 0 times"));
    EXPECT_TRUE(any_contains(stuck, "left pending: ")) << "the caller's wait";

    CardEffectRegistry twice;
    twice.register_effect("003", [] { return std::make_unique<CompletesTwice>(); });
    const Problems doubled = check_every_effect(twice, kFullTable);
    EXPECT_TRUE(any_contains(doubled,
                             "card 003, kind \"play_effect\", held by the Opponent, a full table: "
                             "card 003: \"play_effect\" completed "
                             "with no call of it pending"));
    EXPECT_FALSE(any_contains(doubled, "times instead of once")) << "its caller went on once";

    // One that asks and completes on the answer passes, on both sides.
    CardEffectRegistry asks;
    asks.register_effect("004", [] { return std::make_unique<CompletesAsAChoiceIsAnswered>(); });
    EXPECT_EQ(check_every_effect(asks, kFullTable), Problems{});
}

}  // namespace
}  // namespace hitstand_test
