/*
 * Picks the deck and foils an encounter plays with, falling back from hard to normal to empty.
 */
#include "game/run/room_record.h"

namespace game {

namespace {
// Static, since the readers below return references.
const std::vector<std::string> kNoCards;
const std::vector<int> kNoPositions;
}  // namespace

// A present but empty hard_deck still wins over deck.
const std::vector<std::string>& RoomRecord::deck_in_use(bool better_decks) const {
    if (better_decks && hard_deck) return *hard_deck;
    return deck ? *deck : kNoCards;
}

const std::vector<int>& RoomRecord::foils_in_use(bool better_decks) const {
    if (better_decks && hard_foils) return *hard_foils;
    return foils ? *foils : kNoPositions;
}

bool RoomRecord::has_unknown_healthpoints() const {
    return healthpoints && std::holds_alternative<std::string>(*healthpoints);
}

}  // namespace game
