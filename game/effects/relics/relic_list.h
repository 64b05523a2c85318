#pragma once

// The relic catalogue: one record per relic id, the pool of unique chips, the random chip pick
// and the cumulative text of a difficulty chip.
//
// Built once at start-up, before the first screen, and read-only afterwards. The records of the
// difficulty chips "102" to "104" store finished text, built when the catalogue is created in
// the language active then; readers of a difficulty chip's text call
// get_loc_description_difficulty_chip instead, which follows the current language.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects/relics/relic_ids.h"

namespace engine {
class Translation;
}

namespace game {

class SeededRNG;

// The catalogue's fixed entry for one relic id.
struct RelicRecord {
    // Translation key of the name.
    std::string name;
    // The tooltip text while the relic's hard flag is off: a translation key, or for the
    // difficulty chips "102" to "104" the finished cumulative text.
    std::string description;
    // The tooltip text of a unique chip whose hard flag is on (same form as `description`; a
    // difficulty chip's two texts are equal).
    std::string hard_description;
    // Exactly one of RelicList::CHIP and RelicList::DIFFICULTY.
    std::vector<std::string> attributes;
};

class RelicList {
  public:
    // Attribute values.
    static constexpr std::string_view CHIP = "chip";
    static constexpr std::string_view DIFFICULTY = "difficulty";

    // The relic ids by name; other code compares relic ids as these literal strings.
    static constexpr std::string_view RELIC_ID_BARGAINING_CHIP = "001";
    static constexpr std::string_view RELIC_ID_CHIPOTLE_PEPPER = "002";
    static constexpr std::string_view RELIC_ID_DEALER_CHIP = "003";
    static constexpr std::string_view RELIC_ID_CHIP_ON_YOUR_SHOULDER = "004";
    static constexpr std::string_view RELIC_BLUE_CHIP = "005";
    static constexpr std::string_view RELIC_BIG_BLIND_CHIP = "006";
    static constexpr std::string_view RELIC_CHIP_IN_A_BOTTLE = "007";
    static constexpr std::string_view RELIC_MICROCHIP = "009";
    static constexpr std::string_view RELIC_CHIPMUNK = "010";
    static constexpr std::string_view RELIC_HOT_CHIP = "011";
    static constexpr std::string_view RELIC_CHIP_OFF_THE_OLD_BLOCK = "012";
    static constexpr std::string_view RELIC_BROKEN_CHIP = "013";
    static constexpr std::string_view RELIC_CHIP_AND_A_CHAIR = "014";
    static constexpr std::string_view RELIC_CHIP_DAMAGE = "015";
    static constexpr std::string_view RELIC_FISH_AND_CHIPS = "016";
    static constexpr std::string_view DIFFICULTY_CHIP_0 = "100";
    static constexpr std::string_view DIFFICULTY_CHIP_1 = "101";
    static constexpr std::string_view DIFFICULTY_CHIP_2 = "102";
    static constexpr std::string_view DIFFICULTY_CHIP_3 = "103";
    static constexpr std::string_view DIFFICULTY_CHIP_4 = "104";

    // The ids of the unique chips and of the difficulty chips, in catalogue order.
    static constexpr const auto& UNIQUE_CHIP_RELIC_IDS = game::UNIQUE_CHIP_RELIC_IDS;
    static constexpr const auto& DIFFICULTY_CHIP_RELIC_IDS = game::DIFFICULTY_CHIP_RELIC_IDS;

    // Relic id -> record, ascending by id (which is catalogue order).
    using RelicDictionary = std::map<std::string, RelicRecord, std::less<>>;

    // `rng` serves the random chip pick, `translation` the texts (and the stored difficulty
    // texts, built here); both must outlive the catalogue.
    RelicList(SeededRNG& rng, const engine::Translation& translation);
    RelicList(const RelicList&) = delete;
    RelicList& operator=(const RelicList&) = delete;

    const RelicDictionary& relic_dictionary() const { return relic_dictionary_; }
    // The record of an id, or nullptr for an id without one ("008", anything unknown).
    const RelicRecord* find_relic(std::string_view relic_id) const;
    // Whether the id's record holds the attribute "difficulty" (false for unknown ids).
    bool is_difficulty_chip(std::string_view relic_id) const;

    // The unique chips (attribute "chip"), in catalogue order: 15 ids.
    const std::vector<std::string>& chip_relics() const { return chip_relics_; }

    // One unique chip, each equally likely: one whole number from 0 to 14 drawn from
    // `rewards_rng`. Nothing is excluded; a caller that needs another id draws again.
    std::string get_random_chip_relic_id();

    // A difficulty chip's description in the current language: its own text, then that of
    // every lower chip down to chip 1, one per line ("100" is chip 0's text alone). The empty
    // text for any other id.
    std::string get_loc_description_difficulty_chip(std::string_view relic_id) const;

  private:
    SeededRNG& rng_;
    const engine::Translation& translation_;
    RelicDictionary relic_dictionary_;
    std::vector<std::string> chip_relics_;
};

}  // namespace game
