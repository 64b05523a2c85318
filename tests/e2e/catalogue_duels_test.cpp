// Seeded whole duels on the real table with decks drawn from the whole card catalogue: a
// scripted player plays its hand cards and exploits, answers every prompt and hits or stands;
// the opponent's decision rule plays the other side. Every duel must end, won or lost, within a
// frame budget, without a stall; over all duels every card with rules of its own must have been
// in some deck.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_registry.h"
#include "game/run/duel_stand_in.h"
#include "game/services.h"
#include "tests/support/duel_bot.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {
namespace {

constexpr uint64_t kFirstSeed = 1000;
// Each duel must be over within this many frames (about eleven minutes of game time).
constexpr uint64_t kFrameBudget = 40000;

// How many duels the whole test plays: 1000 in an optimised build; an unoptimised one plays
// fewer to keep the suite quick. HITSTAND_CATALOGUE_DUELS sets the number.
int duel_count() {
    if (const char* set = std::getenv("HITSTAND_CATALOGUE_DUELS"); set && std::atoi(set) > 0)
        return std::atoi(set);
#ifdef __OPTIMIZE__
    return 1000;
#else
    return 200;
#endif
}

// Every card a deck may hold: the whole catalogue but the action card, which only stands for
// an action in a prompt.
std::vector<std::string> dealable_ids(const game::CardList& cards) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : cards.card_dictionary())
        if (!record.has_attribute(game::CardList::UNOBTAINABLE)) ids.push_back(id);
    return ids;
}

// Seeded duels one after another; the n-th duel's decks, the game's random streams and the
// player's choices come from its seed (the first seed + n) alone.
class CatalogueDuels {
  public:
    CatalogueDuels(HeadlessGame& g, uint64_t first_seed)
        : game(g),
          first_seed_(first_seed),
          ids_(dealable_ids(g.services().cards)),
          bot(g, [this](int index) { return duel(first_seed_ + uint64_t(index)); }, first_seed) {
        bot.host->next_duel_delay = 0;
    }

    HeadlessGame& game;
    std::set<std::string> dealt;

  private:
    uint64_t first_seed_;
    std::vector<std::string> ids_;

  public:
    DuelBot bot;

  private:
    std::vector<std::string> deal(engine::RandomNumberGenerator& rng, int from, int to) {
        std::vector<std::string> deck;
        for (int n = int(rng.randi_range(from, to)); n > 0; --n) {
            deck.push_back(ids_[size_t(rng.randi_range(0, int64_t(ids_.size()) - 1))]);
            dealt.insert(deck.back());
        }
        return deck;
    }

    game::DuelStandIn::Duel duel(uint64_t seed) {
        engine::RandomNumberGenerator rng(seed);
        game::SeededRNG& streams = game.services().rng;
        for (const game::SeededRNG::Stream& stream : game::SeededRNG::STREAMS)
            (streams.*stream.member).set_seed(rng.randi());
        game::DuelStandIn::Duel d = game::DuelStandIn::tavern_duel();
        d.opening_line.clear();
        d.setup.player_deck = deal(rng, 12, 20);
        // Foil cards start in the hand, and two chips give advantage at the start and for
        // rounds won and high cards: the player has hand cards to play and exploits to pay for.
        for (size_t i = 0; i < d.setup.player_deck.size(); ++i)
            d.setup.player_foil_cards.push_back(rng.randi_range(1, 5) == 1);
        d.setup.player_relics = {"005", "006"};
        d.setup.opponent_deck = deal(rng, 10, 16);
        d.setup.opponent_stand_point = int(rng.randi_range(15, 18));
        d.player_hitpoints = d.player_max_hitpoints = 6;
        d.opponent_hitpoints = 6;
        return d;
    }
};

// Plays `count` duels from `first_seed` on; returns the ids never dealt.
std::vector<std::string> play_duels(uint64_t first_seed, int count, bool report) {
    HeadlessGame game;
    game.services().settings.animation_speed = 3;
    game.services().system.update_time_variables(3);
    CatalogueDuels duels(game, first_seed);
    int won = 0;
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("seed " + std::to_string(first_seed + uint64_t(n)));
        if (!duels.bot.play_to_end(kFrameBudget)) return {};
        won += duels.bot.host->outcomes.back().player_won ? 1 : 0;
    }
    std::vector<std::string> never_dealt, never_played;
    for (const std::string& id : game::CardEffectRegistry::game_effects().registered_ids()) {
        if (!duels.dealt.count(id)) never_dealt.push_back(id);
        if (!duels.bot.played.count(id)) never_played.push_back(id);
    }
    if (report) {
        const DuelBot::Counts& c = duels.bot.counts;
        std::cout << "[ duels    ] " << count << " duels, " << won << " won, "
                  << game.tree().get_frame() << " frames; player: " << c.hits << " hits, "
                  << c.stands << " stands, " << c.hand_plays << " hand plays, " << c.exploits
                  << " exploits, " << c.picks << " picks, " << c.previews_closed
                  << " previews closed, " << c.refused << " refused; "
                  << game::CardEffectRegistry::game_effects().registered_ids().size() -
                         never_played.size()
                  << " ruled ids came into play\n";
        ::testing::Test::RecordProperty("duels", count);
        ::testing::Test::RecordProperty("won", won);
        ::testing::Test::RecordProperty("hand_plays", c.hand_plays);
        ::testing::Test::RecordProperty("exploits", c.exploits);
        ::testing::Test::RecordProperty("picks", c.picks);
    }
    return never_dealt;
}

// HITSTAND_DUEL_SEED starts at another seed, to look into one duel.
TEST(CatalogueDuels, SeededDuelsWithDecksFromTheWholeCatalogueEndWithoutAStall) {
    const char* seed = std::getenv("HITSTAND_DUEL_SEED");
    const uint64_t first = seed ? uint64_t(std::atoll(seed)) : kFirstSeed;
    const std::vector<std::string> never_dealt = play_duels(first, duel_count(), true);
    if (HasFailure()) return;
    EXPECT_EQ(never_dealt, std::vector<std::string>{}) << "card ids with rules in no deck";
}

// The duels that once went wrong, from the seed before: each replays one fault mended.
TEST(CatalogueDuels, TheSeedsThatOnceFailedEnd) {
    struct Case {
        uint64_t first_seed;
        int duels;
        const char* fault;
    };
    const Case cases[] = {
        {1479, 2, "the opponent's line during a duel held up the next duel's start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        play_duels(c.first_seed, c.duels, false);
    }
}

}  // namespace
}  // namespace hitstand_test
