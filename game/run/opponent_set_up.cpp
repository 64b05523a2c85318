/*
 * Builds an opponent in one pass: sprite and hit points from the record, its deck and foils, the
 * extra cards that the room id calls for, and last the arrays that must match the finished deck.
 * That order matters, because x_values and foil_cards get their final length only once every card
 * is in.
 */
#include "game/run/opponent_set_up.h"

#include <algorithm>
#include <variant>

#include "game/run/room_ids.h"
#include "game/run/room_record.h"
#include "game/run/run_state.h"

namespace game {

namespace {

// The DJ copies every third card of the player's deck, from the first.
constexpr int DJ_CARD_STEP = 3;

void append(OpponentSetUp& opponent, const std::vector<std::string>& cards) {
    opponent.deck.insert(opponent.deck.end(), cards.begin(), cards.end());
}

}  // namespace

OpponentSetUp set_up_opponent(std::string_view room_id, const RoomRecord& record,
                              const RunState& run, bool better_decks) {
    OpponentSetUp opponent;
    opponent.sprite = record.sprite.value_or(0);
    // Anything but a plain number leaves the hit points at 0 here; the check after the extra cards
    // may still replace them.
    if (record.healthpoints && std::holds_alternative<int>(*record.healthpoints))
        opponent.health_points = std::get<int>(*record.healthpoints);

    opponent.deck = record.deck_in_use(better_decks);
    const std::vector<int>& foils = record.foils_in_use(better_decks);
    // The record lists foils as deck indices; this turns them into one flag per card.
    for (size_t i = 0; i < opponent.deck.size(); ++i)
        opponent.foil_cards.push_back(
            std::find(foils.begin(), foils.end(), static_cast<int>(i)) != foils.end());

    const RunDeck& player = run.deck;
    if (room_id == BasementRooms::ENCOUNTER_COLLECTOR ||
        room_id == DungeonRooms::ENCOUNTER_COLLECTOR) {
        append(opponent, run.collector_extra_cards);
    } else if (room_id == LoungeRooms::ENCOUNTER_GAMBLER) {
        append(opponent, run.memory_extra_cards);
    } else if (room_id == VipAreaRooms::ENCOUNTER_DJ) {
        // A player's deck of 7 cards gives those at 0, 3 and 6.
        for (int i = 0; i < player.size(); i += DJ_CARD_STEP)
            opponent.deck.push_back(player.player_deck()[static_cast<size_t>(i)]);
    } else if (room_id == UndergroundCasinoRooms::ENCOUNTER_BIGGEST_FAN) {
        append(opponent, player.player_deck());
        const std::vector<bool>& player_foils = player.player_foil_cards();
        // foil_cards is still as long as the record's own deck here, so the player's flags line up
        // with the cards just appended.
        opponent.foil_cards.insert(opponent.foil_cards.end(), player_foils.begin(),
                                   player_foils.end());
        opponent.health_points = run.player_hitpoints;
    } else if (room_id == LandlordsOfficeRooms::ENCOUNTER_LANDLORD_ONE ||
               room_id == LandlordsOfficeRooms::ENCOUNTER_LANDLORD_TWO) {
        // The fortune tellers leave gaps where they showed no card.
        for (const auto& card : run.fortune_teller_cards)
            if (card) opponent.deck.push_back(*card);
    }
    if (record.has_unknown_healthpoints() &&
        room_id != UndergroundCasinoRooms::ENCOUNTER_BIGGEST_FAN)
        opponent.health_points = run.player_hitpoints;

    opponent.x_values.assign(opponent.deck.size(), 0);
    // Extra cards appended without a flag of their own count as not foil.
    opponent.foil_cards.resize(opponent.deck.size(), false);
    opponent.stand_point = record.stand_point();
    opponent.bust_limit_fixed =
        std::find(std::begin(FIXED_BUST_LIMIT_NAMES), std::end(FIXED_BUST_LIMIT_NAMES),
                  record.name) != std::end(FIXED_BUST_LIMIT_NAMES);
    return opponent;
}

}  // namespace game
