#pragma once

// What a scripted player decides at its wait on a table, whichever bot plays it (the duel bot on
// the stand-in table, the run bot in a run's encounters): the cards it may play, when it hits,
// and how a click reaches a card of a fan. It reads only what the table shows a player: its own
// score and limit, its hand and advantage, and what its draw pile holds (the deck view lists it;
// its order stays hidden).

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

// Whether the player hits now, as a careful player would. The opponent's rule does not look at
// the player, a bust counts nothing and a round costs its loser the difference, so what a hit is
// worth is the counted score it can be expected to lead to (a few draws ahead, stopping where
// that is better) against the score now: it hits when that is higher.
bool careful_player_hits(const game::GameController& table);

// Points at the card (its uncovered left strip first, then other points) until it takes the
// focus, then clicks it. False when no point of it could be pointed at or it went meanwhile.
bool point_and_click(HeadlessGame& game, game::Card& card);

}  // namespace hitstand_test
