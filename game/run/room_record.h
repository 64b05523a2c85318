#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/shell/music_player.h"

namespace game {

// The room types: how a room is started and whether the room choice screen shows it as an
// encounter card (an opponent or a boss) or as an event card (every other type).
namespace room_types {
inline constexpr std::string_view OPPONENT = "opponent";
inline constexpr std::string_view BOSS = "boss";
inline constexpr std::string_view START_OF_FLOOR = "start_of_floor";
inline constexpr std::string_view WIN_SCREEN = "win_screen";
inline constexpr std::string_view SHOP = "shop";
// The plain-choice host, with the sub-event named by the record's `name`.
inline constexpr std::string_view EVENT = "event";
inline constexpr std::string_view TESTING_ROOM = "testing_room";
inline constexpr std::string_view FORTUNE_TELLER = "fortune_teller";
inline constexpr std::string_view EVENT_RELIC_REWARD_CHIP = "event_relic_reward_chip";
// The types of the events with a screen of their own, in catalogue order.
inline constexpr std::string_view UNIQUE_EVENT_TYPES[] = {
    "event_shop_special_only",
    "event_shop_rerollable",
    "event_shop_unchosen",
    "event_three_card_monte",
    "event_memory",
    "event_collector_heal",
    "event_go_fish",
    "event_fortune_teller_two",
    "event_card_printer",
    "event_trade_offer",
    "event_loot_box",
    "event_crypto_bro",
    "event_crown_anchor",
    "event_roulette",
    "event_fortune_teller_three",
};
}  // namespace room_types

// The music stem an opponent brings in when its encounter starts; handed whole to the music
// player.
using StemData = MusicPlayer::StemData;

// One room of the catalogue: what kind of room it is and, for an encounter, everything about
// the opponent. A field a record lacks is absent (nullopt); the readers below give the
// behaviour of an absent field.
struct RoomRecord {
    // One of room_types.
    std::string type;
    // An encounter's name key ("DIALOGUE_<TAG>_NAME"); for type "event" the sub-event screen
    // under "events/"; for "start_of_floor" the floor name; for other types a label.
    std::string name;

    // Encounters only.
    // Frame of the opponent's portrait.
    std::optional<int> sprite;
    // The opponent's starting and maximum hit points, or the text "???": the opponent then
    // takes the player's current hit points.
    std::optional<std::variant<int, std::string>> healthpoints;
    // Card ids, in the order the cards are created; may be empty.
    std::optional<std::vector<std::string>> deck;
    // Played instead of `deck` in a run with the better-decks difficulty ("103" or "104").
    std::optional<std::vector<std::string>> hard_deck;
    // Positions in the deck in use of the cards dealt as foil (in play from the start).
    std::optional<std::vector<int>> foils;
    // Used instead of `foils` in a run with the better-decks difficulty.
    std::optional<std::vector<int>> hard_foils;
    // The opponent hits while its score is below its bust limit minus this; 4 when absent.
    std::optional<int> modified_stand_point;
    // The opponent's chips at the start of the encounter.
    std::optional<int> chip_reward;
    std::optional<std::string> end_dialogue;
    std::optional<StemData> stem_data;

    // Shown when the room starts: encounters, the plain shop and most unique-event rooms.
    std::optional<std::string> start_dialogue;
    // The encounter that follows this event: choosing it fills the next slot with this id.
    std::optional<std::string> linked_room;
    // The description and action label of the room's event card on the room choice screen.
    std::optional<std::string> event_room_choice_name;

    static constexpr int DEFAULT_STAND_POINT = 4;
    static constexpr std::string_view UNKNOWN_HEALTHPOINTS = "???";

    bool is_encounter() const { return type == room_types::OPPONENT || type == room_types::BOSS; }
    int stand_point() const { return modified_stand_point.value_or(DEFAULT_STAND_POINT); }
    // The opponent's deck: `hard_deck` under the better-decks difficulty when the record has
    // one, else `deck` (empty when the record has neither).
    const std::vector<std::string>& deck_in_use(bool better_decks) const;
    // The foil positions: `hard_foils` under the better-decks difficulty when the record has
    // them, else `foils`; empty when neither applies.
    const std::vector<int>& foils_in_use(bool better_decks) const;
    // Whether the opponent takes the player's current hit points ("???").
    bool has_unknown_healthpoints() const;
};

}  // namespace game
