/*
 * Plays a series of duels with decks dealt at random from the card catalogue, all in one headless
 * game, and gathers what happened. play_catalogue_duels drives a DuelBot, which asks SeededDuels
 * for each duel by index; the index plus the first seed decides the deal. The series stops at the
 * first duel that does not end. DuelFigures of separate runs can be merged, and the ids seen can
 * be compared with those that have a registered effect.
 */
#include "tests/support/catalogue_duels.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/log.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_registry.h"
#include "game/run/duel_stand_in.h"
#include "game/services.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

namespace {

// Every card a deck may hold: the whole catalogue but the action card, which only stands for
// an action in a prompt.
std::vector<std::string> dealable_ids(const game::CardList& cards) {
    std::vector<std::string> ids;
    for (const auto& [id, record] : cards.card_dictionary())
        if (!record.has_attribute(game::CardList::UNOBTAINABLE)) ids.push_back(id);
    return ids;
}

// Seeded duels one after another in one game.
class SeededDuels {
  public:
    // The callback given to the bot captures `this`, so the object must stay where it was built.
    SeededDuels(HeadlessGame& g, uint64_t first_seed, DuelLength length)
        : game(g),
          first_seed_(first_seed),
          length_(info_of(length)),
          ids_(dealable_ids(g.services().cards)),
          bot(
              g, [this](int index) { return duel(first_seed_ + uint64_t(index)); }, first_seed) {
        bot.host->next_duel_delay = 0;
    }

    HeadlessGame& game;
    std::set<std::string> dealt;

  private:
    uint64_t first_seed_;
    // May be a reference because info_of returns objects that live until the program ends.
    const DuelLengthInfo& length_;
    std::vector<std::string> ids_;

  public:
    // Declared after the seed, the length and the ids because members are initialised in that
    // order and the bot's callback reads all three.
    DuelBot bot;

  private:
    std::vector<std::string> deal(engine::RandomNumberGenerator& rng, int from, int to) {
        std::vector<std::string> deck;
        for (int n = int(rng.randi_range(from, to)); n > 0; --n) {
            // Cards are drawn with replacement, so a deck can hold the same card several times.
            // The draw is an index into ids_, so a change to the catalogue can change the deck a
            // given seed deals.
            deck.push_back(ids_[size_t(rng.randi_range(0, int64_t(ids_.size()) - 1))]);
            dealt.insert(deck.back());
        }
        return deck;
    }

    // Everything random here comes from one generator started from the duel's seed. The order of
    // the draws is part of the result: a draw added or moved changes all that follow it for every
    // seed.
    game::DuelStandIn::Duel duel(uint64_t seed) {
        engine::RandomNumberGenerator rng(seed);
        // The game's streams are seeded anew for each duel; otherwise they would carry on from
        // where the previous duel left them, and a seed would not stand for the same draws on its
        // own.
        game::SeededRNG& streams = game.services().rng;
        for (const game::SeededRNG::Stream& stream : game::SeededRNG::STREAMS)
            (streams.*stream.member).set_seed(rng.randi());
        game::DuelStandIn::Duel d = game::DuelStandIn::tavern_duel();
        d.opening_line.clear();
        // Dealt before the foil flags, since the loop below makes one flag for each card: a deck
        // of 16 gets 16 flags, each set with a chance of one in five.
        d.setup.player_deck = deal(rng, 12, 20);
        // Foil cards start in the hand, and two chips give advantage at the start and for
        // rounds won and high cards: the player has hand cards to play and exploits to pay for.
        for (size_t i = 0; i < d.setup.player_deck.size(); ++i)
            d.setup.player_foil_cards.push_back(rng.randi_range(1, 5) == 1);
        d.setup.player_relics = {"005", "006"};
        d.setup.opponent_deck = deal(rng, 10, 16);
        d.setup.opponent_stand_point =
            int(rng.randi_range(length_.fewest_stand_points, length_.most_stand_points));
        d.player_hitpoints = d.player_max_hitpoints = length_.hitpoints;
        d.opponent_hitpoints = length_.hitpoints;
        return d;
    }
};

}  // namespace

const DuelLengthInfo& info_of(DuelLength length) {
    // About eleven minutes of game time for a short duel, an hour for a long one.
    static const DuelLengthInfo SHORT{"short", 6, 40000, 15, 18};
    // The frame budgets match the times above at 60 frames a second: 40000 / 60 is about 667 s and
    // 216000 / 60 is 3600 s.
    static const DuelLengthInfo LONG{"long", 60, 216000, 1, 8};
    return length == DuelLength::LONG ? LONG : SHORT;
}

// Counts are summed and seed lists appended, so a seed present in both stays twice; the card sets
// merge without repeats.
void DuelFigures::add(const DuelFigures& more) {
    duels += more.duels;
    won += more.won;
    stalled_seeds.insert(stalled_seeds.end(), more.stalled_seeds.begin(), more.stalled_seeds.end());
    unended_seeds.insert(unended_seeds.end(), more.unended_seeds.begin(), more.unended_seeds.end());
    assertion_seeds.insert(assertion_seeds.end(), more.assertion_seeds.begin(),
                           more.assertion_seeds.end());
    dealt.insert(more.dealt.begin(), more.dealt.end());
    played.insert(more.played.begin(), more.played.end());
    frames += more.frames;
    player += more.player;
}

DuelFigures play_catalogue_duels(uint64_t first_seed, int count, DuelLength length,
                                 std::optional<uint64_t>* stopped_at) {
    DuelFigures figures;
    // Cleared first, so that an empty value afterwards means that every duel ended.
    if (stopped_at) stopped_at->reset();
    HeadlessGame game;
    game.services().settings.animation_speed = 3;
    game.services().system.update_time_variables(3);
    // Declared after `game`, which it refers to, and so destroyed before it.
    SeededDuels duels(game, first_seed, length);
    for (int n = 0; n < count; ++n) {
        // The same sum the bot's callback uses, so the trace names the right seed as long as the
        // bot counts its duels from 0, one for each play_to_end.
        const uint64_t seed = first_seed + uint64_t(n);
        SCOPED_TRACE(std::string(info_of(length).name) + " duel, seed " + std::to_string(seed));
        bool asserted = false;
        DuelBot::End end = DuelBot::End::ENDED;
        {
            // A broken rule of the program fails the duel's test, naming its seed.
            engine::AssertionHook hook([&asserted](std::string_view what) {
                asserted = true;
                ADD_FAILURE() << "assertion failed: " << what;
            });
            end = duels.bot.play_to_end(info_of(length).frame_budget);
        }
        ++figures.duels;
        // A duel that broke an assertion but still ended does not stop the series, and it can also
        // count as won.
        if (asserted) figures.assertion_seeds.push_back(seed);
        if (end != DuelBot::End::ENDED) {
            (end == DuelBot::End::STALLED ? figures.stalled_seeds : figures.unended_seeds)
                .push_back(seed);
            // With first_seed 100, a stall in the third duel stores 102 and leaves `duels` at 3,
            // however large `count` is.
            if (stopped_at) *stopped_at = seed;
            break;
        }
        // Reached only when the duel has ended, so the last outcome is the one of this duel.
        figures.won += duels.bot.host->outcomes.back().player_won ? 1 : 0;
    }
    // Taken from the bot and the game once the loop is over, so these totals include the duel that
    // stopped the series.
    figures.player = duels.bot.counts;
    figures.dealt = duels.dealt;
    figures.played = duels.bot.played;
    figures.frames = game.tree().get_frame();
    return figures;
}

// Keeps the registry's order; an empty result means that each id with a registered effect is in
// `ids`.
std::vector<std::string> ruled_ids_not_in(const std::set<std::string>& ids) {
    std::vector<std::string> missing;
    for (const std::string& id : game::CardEffectRegistry::game_effects().registered_ids())
        if (!ids.count(id)) missing.push_back(id);
    return missing;
}

}  // namespace hitstand_test
