/*
 * Builds the relic catalogue from a constant table of twenty rows and answers lookups on it. The
 * table is compared with the id lists at compile time, so a row that is out of order stops the
 * build. The constructor copies the rows into a map keyed by id, gives "102" to "104" their joined
 * texts, and then fills the pool of unique chips from the finished map. Lookups read the map and
 * the random pick reads the pool, while the joined text is put together anew at each request.
 */
#include "game/effects/relics/relic_list.h"

#include <cstdint>

#include "engine/random/random_number_generator.h"
#include "engine/text/translation.h"
#include "game/catalogue/seeded_rng.h"

namespace game {

namespace {

// One row of the table. Its fields are views of string literals, which lets the whole table be a
// compile-time constant; the constructor makes owned strings from them.
struct Entry {
    std::string_view id;
    std::string_view name;
    std::string_view description;
    std::string_view hard_description;
    std::string_view attribute;
};

constexpr std::string_view kChip = RelicList::CHIP;
constexpr std::string_view kDifficulty = RelicList::DIFFICULTY;

// The twenty records in catalogue order. The descriptions of "102" to "104" are the keys their
// cumulative texts start with; the catalogue replaces them with the texts when it is built.
constexpr std::array<Entry, 20> kTable = {{
    {RelicList::RELIC_ID_BARGAINING_CHIP, "RELIC_BARGAINING_CHIP_NAME",
     "RELIC_BARGAINING_CHIP_DESCRIPTION", "RELIC_BARGAINING_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_ID_CHIPOTLE_PEPPER, "RELIC_CHIPOTLE_PEPPER_NAME",
     "RELIC_CHIPOTLE_PEPPER_DESCRIPTION", "RELIC_CHIPOTLE_PEPPER_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_ID_DEALER_CHIP, "RELIC_DEALER_CHIP_NAME", "RELIC_DEALER_CHIP_DESCRIPTION",
     "RELIC_DEALER_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_ID_CHIP_ON_YOUR_SHOULDER, "RELIC_CHIP_ON_YOUR_SHOULDER_NAME",
     "RELIC_CHIP_ON_YOUR_SHOULDER_DESCRIPTION", "RELIC_CHIP_ON_YOUR_SHOULDER_DESCRIPTION_HARD",
     kChip},
    {RelicList::RELIC_BLUE_CHIP, "RELIC_BLUE_CHIP_NAME", "RELIC_BLUE_CHIP_DESCRIPTION",
     "RELIC_BLUE_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_BIG_BLIND_CHIP, "RELIC_BIG_BLIND_CHIP_NAME",
     "RELIC_BIG_BLIND_CHIP_DESCRIPTION", "RELIC_BIG_BLIND_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_CHIP_IN_A_BOTTLE, "RELIC_CHIP_BOTTLE_NAME", "RELIC_CHIP_BOTTLE_DESCRIPTION",
     "RELIC_CHIP_BOTTLE_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_MICROCHIP, "RELIC_MICROCHIP_NAME", "RELIC_MICROCHIP_DESCRIPTION",
     "RELIC_MICROCHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_CHIPMUNK, "RELIC_CHIPMUNK_NAME", "RELIC_CHIPMUNK_DESCRIPTION",
     "RELIC_CHIPMUNK_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_HOT_CHIP, "RELIC_HOT_CHIP_NAME", "RELIC_HOT_CHIP_DESCRIPTION",
     "RELIC_HOT_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_CHIP_OFF_THE_OLD_BLOCK, "RELIC_CHIP_OFF_OLD_BLOCK_NAME",
     "RELIC_CHIP_OFF_OLD_BLOCK_DESCRIPTION", "RELIC_CHIP_OFF_OLD_BLOCK_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_BROKEN_CHIP, "RELIC_BROKEN_CHIP_NAME", "RELIC_BROKEN_CHIP_DESCRIPTION",
     "RELIC_BROKEN_CHIP_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_CHIP_AND_A_CHAIR, "RELIC_CHIP_CHAIR_NAME", "RELIC_CHIP_CHAIR_DESCRIPTION",
     "RELIC_CHIP_CHAIR_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_CHIP_DAMAGE, "RELIC_CHIP_DAMAGE_NAME", "RELIC_CHIP_DAMAGE_DESCRIPTION",
     "RELIC_CHIP_DAMAGE_DESCRIPTION_HARD", kChip},
    {RelicList::RELIC_FISH_AND_CHIPS, "RELIC_FISH_CHIPS_NAME", "RELIC_FISH_CHIPS_DESCRIPTION",
     "RELIC_FISH_CHIPS_DESCRIPTION_HARD", kChip},
    {RelicList::DIFFICULTY_CHIP_0, "DIFFICULTY_CHIP_0_NAME", "DIFFICULTY_CHIP_0_DESCRIPTION",
     "DIFFICULTY_CHIP_0_DESCRIPTION", kDifficulty},
    {RelicList::DIFFICULTY_CHIP_1, "DIFFICULTY_CHIP_1_NAME", "DIFFICULTY_CHIP_1_DESCRIPTION",
     "DIFFICULTY_CHIP_1_DESCRIPTION", kDifficulty},
    {RelicList::DIFFICULTY_CHIP_2, "DIFFICULTY_CHIP_2_NAME", "DIFFICULTY_CHIP_2_DESCRIPTION",
     "DIFFICULTY_CHIP_2_DESCRIPTION", kDifficulty},
    {RelicList::DIFFICULTY_CHIP_3, "DIFFICULTY_CHIP_3_NAME", "DIFFICULTY_CHIP_3_DESCRIPTION",
     "DIFFICULTY_CHIP_3_DESCRIPTION", kDifficulty},
    {RelicList::DIFFICULTY_CHIP_4, "DIFFICULTY_CHIP_4_NAME", "DIFFICULTY_CHIP_4_DESCRIPTION",
     "DIFFICULTY_CHIP_4_DESCRIPTION", kDifficulty},
}};

// The table holds the unique chips and then the difficulty chips of relic_ids.h, in order.
constexpr bool table_matches_id_lists() {
    // `row` runs on through both loops. It advances in the second half of each test, which is
    // reached only when the id has matched, so both halves look at the same row. It stands at 15
    // after the unique chips and at 20 after the difficulty chips.
    size_t row = 0;
    for (std::string_view id : RelicList::UNIQUE_CHIP_RELIC_IDS)
        if (kTable[row].id != id || kTable[row++].attribute != kChip) return false;
    for (std::string_view id : RelicList::DIFFICULTY_CHIP_RELIC_IDS)
        if (kTable[row].id != id || kTable[row++].attribute != kDifficulty) return false;
    // Catches surplus rows at the end of the table, which neither loop would visit.
    return row == kTable.size();
}
static_assert(table_matches_id_lists(), "the relic table and relic_ids.h disagree");

// The descriptions of the difficulty chips 0 to 4.
constexpr std::array<std::string_view, 5> kDifficultyDescriptions = {
    "DIFFICULTY_CHIP_0_DESCRIPTION", "DIFFICULTY_CHIP_1_DESCRIPTION",
    "DIFFICULTY_CHIP_2_DESCRIPTION", "DIFFICULTY_CHIP_3_DESCRIPTION",
    "DIFFICULTY_CHIP_4_DESCRIPTION"};

// The chip's level, 0 to 4, or -1 for an id that is no difficulty chip.
int difficulty_level(std::string_view relic_id) {
    // The position in the id list is the level, so "103" gives 3, while "001" matches nothing and
    // gives -1. A reordered list would change the levels.
    for (size_t level = 0; level < RelicList::DIFFICULTY_CHIP_RELIC_IDS.size(); ++level)
        if (RelicList::DIFFICULTY_CHIP_RELIC_IDS[level] == relic_id) return static_cast<int>(level);
    return -1;
}

}  // namespace

// The references are bound before the body runs, and the body depends on that: it already
// translates texts through `translation_`. The map must be complete before the second loop derives
// the pool from it.
RelicList::RelicList(SeededRNG& rng, const engine::Translation& translation)
    : rng_(rng), translation_(translation) {
    for (const Entry& e : kTable) {
        RelicRecord record{std::string(e.name),
                           std::string(e.description),
                           std::string(e.hard_description),
                           {std::string(e.attribute)}};
        // Levels 0 and 1 have no lower text to add, so their records keep plain translation keys.
        // From level 2 on, both descriptions become the same finished text, which must not be
        // taken for a key.
        if (difficulty_level(e.id) >= 2) {
            record.description = get_loc_description_difficulty_chip(e.id);
            record.hard_description = record.description;
        }
        relic_dictionary_.emplace(std::string(e.id), std::move(record));
    }
    // The map iterates in ascending string order. As the ids all have three digits, this is also
    // numeric order: pool index 0 is "001", and index 7 is "009" because "008" does not exist.
    for (const auto& [id, record] : relic_dictionary_)
        for (const std::string& attribute : record.attributes)
            if (attribute == CHIP) chip_relics_.push_back(id);
}

const RelicRecord* RelicList::find_relic(std::string_view relic_id) const {
    // The map's transparent comparison accepts the view directly, so no temporary string is made.
    auto it = relic_dictionary_.find(relic_id);
    // The pointer refers into the map, whose entries do not move and are not changed after
    // construction. It stays valid as long as the catalogue does.
    return it == relic_dictionary_.end() ? nullptr : &it->second;
}

bool RelicList::is_difficulty_chip(std::string_view relic_id) const {
    const RelicRecord* record = find_relic(relic_id);
    if (!record) return false;
    for (const std::string& attribute : record->attributes)
        if (attribute == DIFFICULTY) return true;
    return false;
}

std::string RelicList::get_random_chip_relic_id() {
    // With an empty pool the upper bound below would be -1, so the answer is an empty id and no
    // number is drawn.
    if (chip_relics_.empty()) return {};
    // Both bounds are inclusive, hence the size less one. Each call takes a number from the shared
    // rewards generator, so an added or dropped call shifts the later draws from it.
    const int64_t index =
        rng_.rewards_rng.randi_range(0, static_cast<int64_t>(chip_relics_.size()) - 1);
    return chip_relics_[static_cast<size_t>(index)];
}

std::string RelicList::get_loc_description_difficulty_chip(std::string_view relic_id) const {
    const int level = difficulty_level(relic_id);
    // This must come before the level is used as an index, since -1 cast to size_t would be a huge
    // one.
    if (level < 0) return {};
    // The chip's own text comes first and the lower ones follow in descending order. For "103" the
    // result is the texts of chips 3, 2 and 1 with a line break between them; for "100" and "101"
    // the loop does not run.
    std::string text = translation_.tr(kDifficultyDescriptions[static_cast<size_t>(level)]);
    // Chip 0's text belongs to "100" alone.
    for (int lower = level - 1; lower >= 1; --lower)
        text += "\n" + translation_.tr(kDifficultyDescriptions[static_cast<size_t>(lower)]);
    return text;
}

}  // namespace game
