#pragma once

// What a scripted player decides at its wait on a table, whichever bot plays it (the duel bot on
// the stand-in table, the run bot in a run's encounters): the cards it may play, when it hits,
// and how a click reaches a card of a fan. It reads only what the table shows a player: both
// scores and limits, whether the opponent has stood and the score it stands on (the intent
// indicator), its own hit points and shield, the cards in play and in its hand with their values,
// suits and texts, and what its draw pile holds (the deck view lists it; its order stays hidden).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {
class Card;
class GameController;
}  // namespace game

namespace hitstand_test {

class HeadlessGame;

// The hand cards the player could pay for and the exploits it could use: (card, exploit).
std::vector<std::pair<game::Card*, bool>> playable_cards(const game::GameController& table);

// A card as the careful player weighs it: what it adds to a score and to the suit sums that a
// won blackjack pays out (spades, clubs, diamonds, hearts).
struct WeighedCard {
    int value = 0;
    bool flexible = false;
    int low = 0, high = 0;
    // A bit per suit whose sum it adds its value to (1 spades, 2 clubs, 4 diamonds, 8 hearts).
    unsigned suits = 0;
};

// The round as the player sees it at its wait.
struct RoundSight {
    int score = 0;
    int limit = 21;
    // What each flexible card in play counted high could still drop to stay under the limit.
    std::vector<int> soft;
    // The suit sums of the cards in play (spades, clubs, diamonds, hearts).
    std::array<int, 4> suits{};
    // The draw pile's cards (or the discard pile's, which a hit shuffles back once it is empty).
    std::vector<WeighedCard> pool;
    // The opponent's counted scores at the round's end with their chances: its score once it
    // has stood; else what its rule (hit below the score the intent indicator shows) draws to
    // from its draw pile as the deck view lists it.
    std::vector<std::pair<int, double>> opponent_scores{{17, 1.0}};
    // The opponent's limit and the suit sums of its cards in play: what a blackjack it wins with
    // pays it.
    int opponent_limit = 21;
    std::array<int, 4> opponent_suits{};
    // The player's hit points and shield (a round lost by as much ends the run) and what a heal
    // could restore; the opponent's hit points and shield (a round won by as much ends the duel).
    int hitpoints = 100;
    int missing_hitpoints = 0;
    int opponent_hitpoints = 100;
    int opponent_missing_hitpoints = 0;
};

// The worth of playing on from the round as it stands: standing now, or the best of standing
// and hitting up to `draws` more times, with an unordered pool. Measured against the opponent's
// scores in hit points dealt and taken (a won blackjack's suit bonus included, the opponent's
// too); a loss that would end the run weighs far below any other, a win that ends the duel above.
double worth_of_standing(const RoundSight& round);
double worth_of_hitting(const RoundSight& round, int draws);

// The opponent's counted scores at the round's end when it hits from `score` while below
// `stands_on`, drawing from `pool` (unordered), and from `refill` (its discard pile) once that
// is drawn out.
std::vector<std::pair<int, double>> opponent_scores(int score, int stands_on, int limit,
                                                    const std::vector<WeighedCard>& pool,
                                                    const std::vector<WeighedCard>& refill = {});

// The round after a card of known value is added to the play pile.
RoundSight with_card(const RoundSight& round, const WeighedCard& card);

// A careful player's move at its wait: a hand card (a chosen draw of known value: played when it
// is worth more than the hit or the stand, kept for a later blackjack otherwise), now and then an
// exploit (`roll`, from the bot's stream, decides), or else a hit or a stand. Cards whose text
// says they hurt their player are never played.
struct CarefulMove {
    game::Card* card = nullptr;
    bool exploit = false;
    // The hit or the stand, when no card is played or the card is refused.
    bool hit = false;
};
CarefulMove careful_move(const game::GameController& table, uint64_t roll);

// Whether a card's rules text says it hurts the player who plays it ("you take 5 damage").
bool text_hurts_its_player(const std::string& text);

// Points at the card (its uncovered left strip first, then other points) until it takes the
// focus, then clicks it. False when no point of it could be pointed at or it went meanwhile.
bool point_and_click(HeadlessGame& game, game::Card& card);

}  // namespace hitstand_test
