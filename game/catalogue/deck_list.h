#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One starting deck the player may choose at the start of a run.
struct StartingDeck {
    // Translation keys: "STARTING_DECK_<KEY>_NAME" and "STARTING_DECK_<KEY>_DESCRIPTION".
    std::string name;
    std::string description;
    // The card shown for the deck on the choice screen; unique among the decks.
    std::string cover_card_id;
    // The deck's cards in order; an id may repeat. Empty only for "random", whose cards the
    // choice screen draws.
    std::vector<std::string> deck_list;
    // The deck whose won run unlocks this one.
    std::optional<std::string> unlocked_by;
};

// The catalogue of starting decks, in the fixed order the choice screen shows them.
class DeckList {
  public:
    using Entry = std::pair<std::string, StartingDeck>;

    DeckList();

    // Deck key -> record, in order ("hearts" first, "birthday" last).
    const std::vector<Entry>& starting_deck_dictionary() const { return starting_deck_dictionary_; }
    // The record of a key, or nullptr for an unknown key.
    const StartingDeck* find_deck(std::string_view key) const;
    // The key of the deck with this cover card, or "" when no deck has it.
    std::string key_for_cover_card(std::string_view card_id) const;

  private:
    std::vector<Entry> starting_deck_dictionary_;
};

}  // namespace game
