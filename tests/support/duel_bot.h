#pragma once

// A seeded scripted player for whole duels on the real table, headless, that plays the cards:
// it dismisses dialogue lines, answers every prompt of the Player's side (picks one of the
// offered cards or actions by a pointer click, closes previews), and at its turn either plays a
// card from its hand, uses an exploit of a card in play, or hits or stands. Every choice comes
// from its own seeded stream, so a seed replays the same duel. What it offers that the rules
// refuse (a hand card without a target, too little advantage) the game explains, and the bot
// hits or stands instead. Between its moves the game runs until it rests, with the fixture's
// stall check on.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/random/random_number_generator.h"
#include "game/run/duel_stand_in.h"
#include "tests/support/headless_game.h"

namespace game {
class Card;
class ChoiceController;
}  // namespace game

namespace hitstand_test {

class DuelBot {
  public:
    using DuelMaker = std::function<game::DuelStandIn::Duel(int)>;

    // The bot's choices in the n-th duel (counted from 0) come from `seed` + n alone.
    DuelBot(HeadlessGame& game, DuelMaker make, uint64_t seed);
    ~DuelBot();

    HeadlessGame& game;
    game::DuelStandIn* host = nullptr;

    // How a duel's play ended: won or lost; the game stalled (it rests with a wait only the game
    // could end, or where the bot has nothing to do); or the duel went on past its budget (a
    // chain that keeps growing, or two hands that can only draw level).
    enum class End { ENDED, STALLED, UNENDED };
    // Plays the current duel to its end. Fails the test, with the pending waits and the table,
    // when it stalls or takes more than `frame_budget` frames.
    End play_to_end(uint64_t frame_budget);

    // What the bot did, over all duels.
    struct Counts {
        int hits = 0, stands = 0, hand_plays = 0, exploits = 0, picks = 0, previews_closed = 0,
            dialogue_lines = 0, refused = 0;
        Counts& operator+=(const Counts& more);
    };
    Counts counts;
    // The ids of the cards that came into play, on either side.
    std::set<std::string> played;

    // The encounter's state, both sides and the pending waits, for a failure message.
    std::string table_state() const;

  private:
    bool dismiss_dialogue();
    bool answer_prompt();
    bool move();
    // The hand cards it could pay for and the exploits it could use: (card, exploit).
    std::vector<std::pair<game::Card*, bool>> playable() const;
    // Clicks the card; false when the rules refused it and the wait goes on.
    bool play(game::Card& card, bool exploit);
    // Sometimes plays one of the playable cards, picked at random.
    bool play_a_card();
    // Tries each playable card in a random order until one is taken.
    bool play_any_card();
    void hit_or_stand();
    bool player_waits() const;
    // Points at the card until it takes the focus, then clicks it. False when no point of it
    // could be pointed at.
    bool click_card(game::Card& card);
    std::vector<game::ChoiceController*> open_prompts() const;
    void listen_to_plays();

    uint64_t seed_;
    engine::RandomNumberGenerator rng_;
    // The stands in a row after which neither side's hit points changed, and those hit points:
    // a player whose rounds change nothing tries the other move in the end.
    int level_stands_ = 0;
    std::pair<int, int> hitpoints_at_stand_;
    bool failed_ = false;
    std::unique_ptr<engine::Input> input_;
    engine::ObjectId listened_;
};

}  // namespace hitstand_test
