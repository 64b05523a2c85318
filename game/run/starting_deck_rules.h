#pragma once

// What the first screen of a run offers: which starting decks are open or locked (and the text
// that says what opens a locked one), which of them are shown, which difficulty chips may be
// taken with a deck, and the cards of the random deck. It reads the meta-progression's deck
// records and the settings' "unlock_all" option; it changes nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game {

class CardList;
class DeckList;
class MetaProgression;
struct StartingDeck;

// One starting deck as the deck choice shows it.
struct StartingDeckOffer {
    std::string key;
    const StartingDeck* deck = nullptr;
    bool open = false;
    // Shown on the screen (grey when locked).
    bool shown = false;
    // The tooltip's text key (the deck's description, or its locked text) and its placeholders,
    // whose values are translated when shown.
    std::string description;
    engine::VariantMap description_format;
    // The highest difficulty a run was won with this deck, -1 when never.
    int highest_difficulty_won_with = -1;
};

class StartingDeckRules {
  public:
    // Decks shown whatever is open: hearts, clubs, spades, diamonds, nothings, glitched.
    static constexpr int ALWAYS_SHOWN = 6;
    // The difficulty chips "100" to "104".
    static constexpr int DIFFICULTY_CHIP_COUNT = 5;

    static constexpr const char* LOCKED_THREE_SUITS =
        "STARTING_DECK_LOCKED_THREE_SUITS_DESCRIPTION";
    static constexpr const char* LOCKED_NOTHINGS = "STARTING_DECK_LOCKED_NOTHINGS_DESCRIPTION";
    static constexpr const char* LOCKED_GENERIC = "STARTING_DECK_LOCKED_GENERIC_DESCRIPTION";
    static constexpr const char* LOCKED_GENERIC_TWO =
        "STARTING_DECK_LOCKED_GENERIC_TWO_DESCRIPTION";

    // The deck list and the records must outlive the rules.
    StartingDeckRules(const DeckList& decks, const MetaProgression& meta, bool unlock_all);

    // Every starting deck in the deck list's order.
    const std::vector<StartingDeckOffer>& offers() const { return offers_; }
    const StartingDeckOffer* find(std::string_view key) const;
    int open_count() const;
    int total_count() const { return static_cast<int>(offers_.size()); }
    bool unlock_all() const { return unlock_all_; }

    // Whether difficulty chips are offered at all: some deck has won a run, or "unlock_all".
    bool difficulty_chips_open() const;
    // The highest chip (1 to 4) that may be taken with the deck: its best difficulty won with,
    // one higher from difficulty 1 on; all four with "unlock_all".
    int highest_open_difficulty_chip(std::string_view deck_key) const;

    // A deck's record fields in the meta-progression (0, or -1 for the difficulty, when absent).
    int runs_started(std::string_view key) const;
    bool is_won(std::string_view key) const;
    int highest_difficulty_won_with(std::string_view key) const;

    // The random deck: one ace, nine standard or negative cards of which at most two are
    // negative (once two are drawn, further draws are repeated while negative or an ace), and
    // three special reward cards, all drawn on the rewards stream; in that order.
    static std::vector<std::string> draw_random_deck(CardList& cards);

  private:
    void decide(StartingDeckOffer& offer) const;
    int field(std::string_view key, std::string_view name, int fallback) const;

    const DeckList& decks_;
    const MetaProgression& meta_;
    bool unlock_all_;
    std::vector<StartingDeckOffer> offers_;
};

}  // namespace game
