/*
 * Turns a run state and the random streams into the keys of a save file, and back. Writing goes
 * through entries_of, one ordered list of entries, which write sets on an existing file and
 * first_version trims and reorders for a fresh one. Reading goes through a Reader that keeps the
 * first failure while four functions fill a scratch RunState; the caller's run and streams are set
 * at the end, once nothing has failed. The deck must be read before the run memory, because it
 * decides which memory lists may be missing.
 */
#include "game/run/run_save_format.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/floors.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/relics/relic_ids.h"
#include "game/encounter/deck_controller.h"
#include "game/run/room_list.h"
#include "game/run/run_state.h"
#include "game/widgets/card.h"

namespace game {

using engine::Variant;
using engine::VariantList;

namespace {

// The section names are shared by the writer and the reader. Changing one would make required keys
// of existing saves count as missing, so those saves would fail to load.
constexpr std::string_view RNG = "RNG";
constexpr std::string_view PLAYER = "Player";
constexpr std::string_view PLAYER_DECK = "Player_Deck";
constexpr std::string_view PROGRESSION = "Progression";
constexpr std::string_view ENCOUNTER_SPECIFIC = "EncounterSpecific";

// The "Progression" keys in the order the first version has always written them.
constexpr std::array<std::string_view, 7> FIRST_VERSION_PROGRESSION_ORDER = {
    "floor_name",
    "floor_rooms_array",
    "seen_shops_array",
    "this_opponent_defeated",
    "advantage_used_this_run",
    "encounter_count",
    "floor_path"};
// The two keys that the first version does not write.
constexpr std::array<std::string_view, 2> LATER_KEYS = {"fortune_teller_cards", "unchosen_cards"};

// Compared exactly, so a path in another case, such as "Up", is refused by read_progression.
constexpr std::array<std::string_view, 3> FLOOR_PATHS = {"", "up", "down"};

// The whole numbers a save may hold: what the game itself produces.
struct Bounds {
    // Both ends belong to the range: {1, 5} holds 1 and 5 but neither 0 nor 6.
    int lo;
    int hi;
    // Takes 64 bits so that a stored number is tested before it is narrowed: 4294967297 is refused
    // here, while casting it to a 32-bit int first would turn it into 1.
    bool holds(int64_t v) const { return v >= lo && v <= hi; }
    // Needs lo <= hi, as std::clamp is undefined otherwise.
    int clamp(int v) const { return std::clamp(v, lo, hi); }
};
// Tests just that a number fits an int. It serves the encounter count, whose real range depends on
// the floor and is checked in read_progression.
constexpr Bounds ANY_INT{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Bounds MAX_HITPOINTS{1, RunState::MAX_HITPOINTS_LIMIT};
// Negative chips are legal, down to the same distance from zero as positive ones.
constexpr Bounds CHIPS{-RunState::CHIPS_LIMIT, RunState::CHIPS_LIMIT};
constexpr Bounds STORED_ADVANTAGE{0, DeckController::MAX_ADVANTAGE};
constexpr Bounds X_VALUES{Card::MIN_VALUE, Card::MAX_VALUE};
constexpr Bounds DISTRESS_FRAMES{0, asset_paths::DISTRESS_MAX_NUMBER - 1};
// Frames count from 0, so the highest is one below the count: with 4 grime pictures, 0 to 3 would
// pass.
constexpr Bounds GRIME_FRAMES{0, asset_paths::GRIME_COUNT - 1};

// One key of the save on its way to the file. The section and key are views that own nothing, so
// they must refer to text that outlives the entry, such as the literals in entries_of; the value
// is owned and may be moved out.
struct Entry {
    std::string_view section;
    std::string_view key;
    Variant value;
};

// Keeps order and length, so that lists describing the same cards still line up by index after a
// save and a load.
template <typename T>
VariantList list_of(const std::vector<T>& values) {
    VariantList list;
    list.reserve(values.size());
    for (const T& v : values)
        list.emplace_back(v);
    return list;
}

// Chosen over the template for flags, as a non-template overload wins on an equal match. It takes
// each element as a plain bool because vector<bool> packs its elements and has no bool objects to
// refer to.
VariantList list_of(const std::vector<bool>& values) {
    VariantList list;
    list.reserve(values.size());
    for (bool v : values)
        list.emplace_back(v);
    return list;
}

// An empty optional is stored as a nil element rather than left out, so the later elements keep
// their index: {"a", none, "b"} becomes a list of three with nil in the middle. The reader turns
// nil back into an empty optional.
VariantList list_of(const std::vector<std::optional<std::string>>& values) {
    VariantList list;
    list.reserve(values.size());
    for (const std::optional<std::string>& v : values)
        list.push_back(v ? Variant(*v) : Variant());
    return list;
}

// Every key of the save with its value, in the order save_game writes them.
std::vector<Entry> entries_of(const RunState& run, const SeededRNG& rng) {
    // The reserve matches what is pushed below: 5 streams, 5 player keys, 10 deck keys, 7
    // progression keys and 4 encounter keys make 31. A new key needs KEY_COUNT raised too, and a
    // matching read.
    std::vector<Entry> e;
    e.reserve(RunSaveFormat::KEY_COUNT);
    // Each stream is reached through its member pointer, so the table in SeededRNG decides which
    // streams are saved, in what order and under which key. Reader::stream_state undoes
    // state_to_saved with state_from_saved.
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS)
        e.push_back({RNG, stream.save_key,
                     Variant(SeededRNG::state_to_saved((rng.*stream.member).get_state()))});

    // The save holds only what its reader accepts: a number beyond what play reaches is held at
    // its bound rather than cost the run.
    const int max_hitpoints = MAX_HITPOINTS.clamp(run.player_max_hitpoints);
    e.push_back({PLAYER, "player_max_hitpoints", max_hitpoints});
    // Clamped against the maximum that is actually written, since read_player checks against the
    // stored one: a run with maximum 0 and hit points 5 is saved as 1 and 1.
    e.push_back({PLAYER, "player_hitpoints", std::clamp(run.player_hitpoints, 1, max_hitpoints)});
    e.push_back({PLAYER, "player_chips", CHIPS.clamp(run.player_chips)});
    e.push_back({PLAYER, "player_relics", list_of(run.player_relics)});
    e.push_back({PLAYER, "chipmunk_stored_advantage",
                 STORED_ADVANTAGE.clamp(run.chipmunk_stored_advantage)});

    // From "player_deck" on, the nine lists are parallel: index i describes the same card in each.
    // read_deck refuses the save if their lengths differ.
    const RunDeck& deck = run.deck;
    e.push_back({PLAYER_DECK, "player_starting_deck", run.player_starting_deck});
    e.push_back({PLAYER_DECK, "player_deck", list_of(deck.player_deck())});
    e.push_back({PLAYER_DECK, "player_x_values", list_of(deck.player_x_values())});
    e.push_back({PLAYER_DECK, "player_foil_cards", list_of(deck.player_foil_cards())});
    e.push_back({PLAYER_DECK, "player_distress_frames", list_of(deck.player_distress_frames())});
    e.push_back({PLAYER_DECK, "player_distress_flip_h", list_of(deck.player_distress_flip_h())});
    e.push_back({PLAYER_DECK, "player_distress_flip_v", list_of(deck.player_distress_flip_v())});
    e.push_back({PLAYER_DECK, "player_grime_frames", list_of(deck.player_grime_frames())});
    e.push_back({PLAYER_DECK, "player_grime_flip_h", list_of(deck.player_grime_flip_h())});
    e.push_back({PLAYER_DECK, "player_grime_flip_v", list_of(deck.player_grime_flip_v())});

    // Keep the progression entries next to each other, because first_version finds them as one
    // contiguous range and sorts just that range.
    e.push_back({PROGRESSION, "floor_name", run.floor_name});
    e.push_back({PROGRESSION, "encounter_count", run.encounter_count});
    e.push_back({PROGRESSION, "floor_rooms_array", list_of(run.floor_rooms_array)});
    e.push_back({PROGRESSION, "seen_shops_array", list_of(run.seen_shops_array)});
    e.push_back({PROGRESSION, "floor_path", run.floor_path});
    e.push_back({PROGRESSION, "this_opponent_defeated", run.this_opponent_defeated});
    e.push_back({PROGRESSION, "advantage_used_this_run", run.advantage_used_this_run});

    e.push_back({ENCOUNTER_SPECIFIC, "collector_extra_cards", list_of(run.collector_extra_cards)});
    e.push_back({ENCOUNTER_SPECIFIC, "memory_extra_cards", list_of(run.memory_extra_cards)});
    e.push_back({ENCOUNTER_SPECIFIC, "fortune_teller_cards", list_of(run.fortune_teller_cards)});
    e.push_back({ENCOUNTER_SPECIFIC, "unchosen_cards", list_of(run.unchosen_cards)});
    return e;
}

// Reads the values of one file, each checked; the first failure is kept in `why`.
class Reader {
  public:
    // Holds references to both arguments, so the file and the catalogues must outlive the reader.
    Reader(const engine::ConfigFile& file, const RunSaveCatalogues& catalogues)
        : file_(file), catalogues_(catalogues) {}

    // An empty reason stands for success, so no separate flag is kept and a failure must always
    // record some text.
    bool failed() const { return !why_.empty(); }
    const std::string& why() const { return why_; }

    // The value, or nullptr when missing; a missing key without a default is a failure.
    const Variant* value(std::string_view section, std::string_view key, bool required) {
        // A pointer keeps a missing key apart from a key that is stored with a nil value; the
        // latter is returned and left to the type checks.
        const Variant* v = file_.find_value(section, key);
        if (!v && required) fail(section, key, "is missing");
        return v;
    }

    // One value of a kind: `take` gives it, or nullopt when the stored value is of another kind
    // (named by `kind` in the failure). A missing key takes `fallback`, or fails without one.
    template <typename T, typename Take>
    void scalar(std::string_view section, std::string_view key, T& out,
                const std::optional<T>& fallback, std::string_view kind, Take&& take) {
        // The fallback decides whether the key is required: without one, value() itself records
        // the failure and `out` stays as it was.
        const Variant* v = value(section, key, !fallback);
        if (!v) {
            if (fallback) out = *fallback;
            return;
        }
        // `out` is assigned after the kind check, so a value of the wrong kind leaves it
        // untouched. An earlier failure does not stop this read; read() discards the whole scratch
        // state in that case.
        std::optional<T> taken = take(*v);
        if (!taken) return fail(section, key, "is not " + std::string(kind));
        out = std::move(*taken);
    }

    void whole_number(std::string_view section, std::string_view key, int& out, Bounds bounds,
                      std::optional<int> fallback = std::nullopt) {
        // The fallback is taken as given, without a check against `bounds`, so callers must pass
        // one that lies inside them.
        scalar(section, key, out, fallback, in_bounds(bounds),
               [bounds](const Variant& v) -> std::optional<int> {
                   // The range test comes before the cast below, which is lossless only for
                   // numbers that fit an int.
                   if (!v.is_int() || !bounds.holds(v.as_int())) return std::nullopt;
                   return static_cast<int>(v.as_int());
               });
    }

    // Any whole number: the stream's raw 64-bit state.
    void stream_state(std::string_view key, uint64_t& out) {
        // The empty optional makes the key required. Its type is spelled out because T is deduced
        // from this argument as well, and std::nullopt would give nothing to deduce from.
        scalar(RNG, key, out, std::optional<uint64_t>(), "a whole number",
               [](const Variant& v) -> std::optional<uint64_t> {
                   if (!v.is_int()) return std::nullopt;
                   return SeededRNG::state_from_saved(v.as_int());
               });
    }

    void flag(std::string_view section, std::string_view key, bool& out,
              std::optional<bool> fallback = std::nullopt) {
        scalar(section, key, out, fallback, "a flag", [](const Variant& v) -> std::optional<bool> {
            if (!v.is_bool()) return std::nullopt;
            return v.as_bool();
        });
    }

    void text(std::string_view section, std::string_view key, std::string& out,
              std::optional<std::string> fallback = std::nullopt) {
        scalar(section, key, out, fallback, "a text",
               [](const Variant& v) -> std::optional<std::string> {
                   if (!v.is_string()) return std::nullopt;
                   return v.as_string();
               });
    }

    // A list whose every element passes `take` (called with the element and its index); a
    // missing list is empty when `required` is false.
    template <typename Take>
    void list(std::string_view section, std::string_view key, bool required, Take&& take) {
        // A missing optional list returns without calling `take`, so callers that fill an existing
        // vector must clear it first.
        const Variant* v = value(section, key, required);
        if (!v) return;
        if (!v->is_list()) return fail(section, key, "is not a list");
        const VariantList& items = v->as_list();
        // Stops after the first bad element, and takes none at all if an earlier key has failed.
        // After a failure the results may therefore be empty or cut off, and their sizes mean
        // nothing until failed() has been checked.
        for (size_t i = 0; i < items.size() && !failed(); ++i)
            take(items[i], i);
    }

    std::vector<std::string> card_ids(std::string_view section, std::string_view key,
                                      bool required) {
        // Holds the ids accepted before a failure, so the result is complete only while failed()
        // is false.
        std::vector<std::string> ids;
        list(section, key, required, [&](const Variant& item, size_t i) {
            if (!is_card(item)) return fail_at(section, key, i, item, "is no card");
            ids.push_back(item.as_string());
        });
        return ids;
    }

    std::vector<std::optional<std::string>> card_ids_or_nulls(std::string_view section,
                                                              std::string_view key, bool required) {
        std::vector<std::optional<std::string>> ids;
        list(section, key, required, [&](const Variant& item, size_t i) {
            if (item.is_nil()) {
                // Nil adds an empty optional, keeping the position of the cards that follow.
                ids.emplace_back();
            } else if (is_card(item)) {
                ids.emplace_back(item.as_string());
            } else {
                fail_at(section, key, i, item, "is no card");
            }
        });
        return ids;
    }

    std::vector<int> whole_numbers(std::string_view section, std::string_view key, Bounds bounds) {
        std::vector<int> numbers;
        list(section, key, true, [&](const Variant& item, size_t i) {
            if (!item.is_int() || !bounds.holds(item.as_int()))
                return fail_at(section, key, i, item, "is not " + in_bounds(bounds));
            numbers.push_back(static_cast<int>(item.as_int()));
        });
        return numbers;
    }

    // Flags; a missing list is nullopt when `required` is false.
    std::optional<std::vector<bool>> flags(std::string_view section, std::string_view key,
                                           bool required) {
        // Looked up before the list is read so that a missing list gives nullopt while a stored
        // empty list gives an empty vector. A missing required list also gives nullopt, with the
        // failure recorded, so test failed() before dereferencing the result.
        if (!value(section, key, required)) return std::nullopt;
        std::vector<bool> out;
        list(section, key, true, [&](const Variant& item, size_t i) {
            if (!item.is_bool()) return fail_at(section, key, i, item, "is not a flag");
            out.push_back(item.as_bool());
        });
        return out;
    }

    // The type test comes first, so the catalogue is asked about texts only.
    bool is_card(const Variant& v) const {
        return v.is_string() && catalogues_.cards.has_card(v.as_string());
    }
    bool is_room(const Variant& v) const {
        return v.is_string() && catalogues_.rooms.has_room(v.as_string());
    }

    void fail(std::string_view section, std::string_view key, std::string_view what) {
        // Later failures are dropped, as they may merely follow from the first one.
        if (failed()) return;
        // Section, key and reason make one sentence: a save without chips gives
        // "Player/player_chips is missing".
        why_ = std::string(section) + "/" + std::string(key) + " " + std::string(what);
    }
    void fail_at(std::string_view section, std::string_view key, size_t index, const Variant& item,
                 std::string_view what) {
        // Tested before the text is built, so a repeated failure costs no formatting. The index
        // counts from 0.
        if (failed()) return;
        why_ = std::string(section) + "/" + std::string(key) + "[" + std::to_string(index) + "] " +
               engine::ConfigFile::value_to_text(item) + " " + std::string(what);
    }
    // For a text that has the right type but an unknown content; the message shows the value
    // itself, which fail() would not.
    void fail_value(std::string_view section, std::string_view key, const std::string& value,
                    std::string_view what) {
        if (failed()) return;
        why_ = std::string(section) + "/" + std::string(key) + " " +
               engine::ConfigFile::value_to_text(Variant(value)) + " " + std::string(what);
    }

    const RunSaveCatalogues& catalogues() const { return catalogues_; }

    // Worded to follow "is not ": {1, 30} gives "a whole number from 1 to 30". Both ends are
    // named, as both are accepted.
    static std::string in_bounds(Bounds bounds) {
        return "a whole number from " + std::to_string(bounds.lo) + " to " +
               std::to_string(bounds.hi);
    }

  private:
    const engine::ConfigFile& file_;
    const RunSaveCatalogues& catalogues_;
    std::string why_;
};

void read_player(Reader& r, RunState& run) {
    r.whole_number(PLAYER, "player_max_hitpoints", run.player_max_hitpoints, MAX_HITPOINTS);
    // The next line uses the maximum as its upper bound, so it must not run on a maximum that was
    // never read.
    if (r.failed()) return;
    r.whole_number(PLAYER, "player_hitpoints", run.player_hitpoints, {1, run.player_max_hitpoints});
    r.whole_number(PLAYER, "player_chips", run.player_chips, CHIPS);
    // A missing relic list is accepted and leaves the vector alone, so clearing it here is what
    // makes missing mean no relics.
    run.player_relics.clear();
    r.list(PLAYER, "player_relics", false, [&](const Variant& item, size_t i) {
        if (!item.is_string() || !is_relic_id(item.as_string()))
            return r.fail_at(PLAYER, "player_relics", i, item, "is no relic");
        run.player_relics.push_back(item.as_string());
    });
    // The fallback 0 covers saves without this key; a stored value outside the range still fails.
    r.whole_number(PLAYER, "chipmunk_stored_advantage", run.chipmunk_stored_advantage,
                   STORED_ADVANTAGE, 0);
}

void read_deck(Reader& r, RunState& run) {
    r.text(PLAYER_DECK, "player_starting_deck", run.player_starting_deck, "");
    // An empty name passes without a lookup, as a run that has no deck yet has none to name. Any
    // other name must be in the deck list.
    if (!r.failed() && !run.player_starting_deck.empty() &&
        !r.catalogues().decks.find_deck(run.player_starting_deck))
        r.fail_value(PLAYER_DECK, "player_starting_deck", run.player_starting_deck,
                     "is no starting deck");

    // These ids set the expected length: the other eight lists must have one entry for each of
    // them.
    const std::vector<std::string> ids = r.card_ids(PLAYER_DECK, "player_deck", true);
    const std::vector<int> x_values = r.whole_numbers(PLAYER_DECK, "player_x_values", X_VALUES);
    // Saves of earlier versions lack the foil flags: none of their cards is foil.
    std::vector<bool> foils = r.flags(PLAYER_DECK, "player_foil_cards", false)
                                  .value_or(std::vector<bool>(ids.size(), false));
    const std::vector<int> distress =
        r.whole_numbers(PLAYER_DECK, "player_distress_frames", DISTRESS_FRAMES);
    const auto distress_h = r.flags(PLAYER_DECK, "player_distress_flip_h", true);
    const auto distress_v = r.flags(PLAYER_DECK, "player_distress_flip_v", true);
    const std::vector<int> grime =
        r.whole_numbers(PLAYER_DECK, "player_grime_frames", GRIME_FRAMES);
    const auto grime_h = r.flags(PLAYER_DECK, "player_grime_flip_h", true);
    const auto grime_v = r.flags(PLAYER_DECK, "player_grime_flip_v", true);
    // Must stay ahead of the code below: a missing flip list is nullopt and would be dereferenced
    // there, and lists read after a failure are cut short, which would be reported as a wrong
    // length.
    if (r.failed()) return;

    const size_t n = ids.size();
    const std::array<std::pair<std::string_view, size_t>, 8> lengths = {{
        {"player_x_values", x_values.size()},
        {"player_foil_cards", foils.size()},
        {"player_distress_frames", distress.size()},
        {"player_distress_flip_h", distress_h->size()},
        {"player_distress_flip_v", distress_v->size()},
        {"player_grime_frames", grime.size()},
        {"player_grime_flip_h", grime_h->size()},
        {"player_grime_flip_v", grime_v->size()},
    }};
    // With 40 cards and 39 grime frames the reason reads "Player_Deck/player_grime_frames holds 39
    // entries for 40 cards". Equal lengths are what make the indexing below stay in range.
    for (const auto& [key, length] : lengths)
        if (length != n)
            return r.fail(
                PLAYER_DECK, key,
                "holds " + std::to_string(length) + " entries for " + std::to_string(n) + " cards");

    std::vector<RunDeckCard> cards(n);
    // The values are passed by position, so their order must follow RunDeckCard. Swapping two
    // flags would still compile and would mix up the flips of the cards.
    for (size_t i = 0; i < n; ++i)
        cards[i] = {ids[i],           x_values[i], foils[i],      distress[i],  (*distress_h)[i],
                    (*distress_v)[i], grime[i],    (*grime_h)[i], (*grime_v)[i]};
    run.deck.assign_cards(cards);
}

void read_progression(Reader& r, RunState& run) {
    r.text(PROGRESSION, "floor_name", run.floor_name);
    if (r.failed()) return;
    // The name is checked before order_array uses it, because the slot count taken from that floor
    // is the measure for the two checks that follow.
    if (!is_floor_name(run.floor_name))
        return r.fail_value(PROGRESSION, "floor_name", run.floor_name, "is no floor");
    const size_t floor_length = r.catalogues().rooms.order_array(run.floor_name).size();

    r.whole_number(PROGRESSION, "encounter_count", run.encounter_count, ANY_INT);
    // Slots count from 0: on a floor with 12 slots, 0 to 11 pass and 12 fails.
    if (!r.failed() &&
        (run.encounter_count < 0 || static_cast<size_t>(run.encounter_count) >= floor_length))
        r.fail(PROGRESSION, "encounter_count",
               std::to_string(run.encounter_count) + " is no slot of \"" + run.floor_name + "\" (" +
                   std::to_string(floor_length) + " slots)");

    // Cleared because a missing list is accepted. RunScreen::get_possible_next_room fills an empty
    // one from the floor's order.
    run.floor_rooms_array.clear();
    r.list(PROGRESSION, "floor_rooms_array", false, [&](const Variant& item, size_t i) {
        // Nil marks a slot without a fixed room. It is kept as an empty optional so that the list
        // index stays the slot number.
        if (item.is_nil()) {
            run.floor_rooms_array.emplace_back();
        } else if (r.is_room(item)) {
            run.floor_rooms_array.emplace_back(item.as_string());
        } else {
            r.fail_at(PROGRESSION, "floor_rooms_array", i, item, "is no room");
        }
    });
    // The list is either empty or has one entry per slot; a partial list would leave later slots
    // without an entry.
    if (!r.failed() && !run.floor_rooms_array.empty() &&
        run.floor_rooms_array.size() != floor_length)
        r.fail(PROGRESSION, "floor_rooms_array",
               "holds " + std::to_string(run.floor_rooms_array.size()) + " slots for \"" +
                   run.floor_name + "\" (" + std::to_string(floor_length) + " slots)");

    run.seen_shops_array.clear();
    r.list(PROGRESSION, "seen_shops_array", false, [&](const Variant& item, size_t i) {
        if (!r.is_room(item))
            return r.fail_at(PROGRESSION, "seen_shops_array", i, item, "is no room");
        run.seen_shops_array.push_back(item.as_string());
    });

    r.text(PROGRESSION, "floor_path", run.floor_path);
    if (!r.failed() &&
        std::find(FLOOR_PATHS.begin(), FLOOR_PATHS.end(), run.floor_path) == FLOOR_PATHS.end())
        r.fail_value(PROGRESSION, "floor_path", run.floor_path, "is no path");
    r.flag(PROGRESSION, "this_opponent_defeated", run.this_opponent_defeated);
    // A save without it cannot tell: the run counts as one in which advantage was used.
    r.flag(PROGRESSION, "advantage_used_this_run", run.advantage_used_this_run, true);
}

// Every version of the save writes the first two lists. The first version of a run, which holds
// no deck yet, lacks the last two, and every later save writes them: a file that lacks a list it
// should hold was cut short, and taking the list as empty would lose what the events left.
void read_run_memory(Reader& r, RunState& run) {
    // Relies on read_deck having filled `run`. Either a starting deck name or at least one card
    // makes the last two lists required, so a deck without a name counts as well.
    const bool past_first_version = !run.player_starting_deck.empty() || !run.deck.empty();
    run.collector_extra_cards = r.card_ids(ENCOUNTER_SPECIFIC, "collector_extra_cards", true);
    run.memory_extra_cards = r.card_ids(ENCOUNTER_SPECIFIC, "memory_extra_cards", true);
    // Nulls are accepted here and keep their positions, while "unchosen_cards" below must hold
    // card ids throughout.
    run.fortune_teller_cards =
        r.card_ids_or_nulls(ENCOUNTER_SPECIFIC, "fortune_teller_cards", past_first_version);
    run.unchosen_cards = r.card_ids(ENCOUNTER_SPECIFIC, "unchosen_cards", past_first_version);
}

}  // namespace

void RunSaveFormat::write(engine::ConfigFile& file, const RunState& run, const SeededRNG& rng) {
    // The returned vector lives until the loop ends, so the values can be moved out of it. Keys
    // outside the list are not touched.
    for (Entry& e : entries_of(run, rng))
        file.set_value(e.section, e.key, std::move(e.value));
}

engine::ConfigFile RunSaveFormat::first_version(const RunState& run, const SeededRNG& rng) {
    // Starts from the full list, so both forms of the save share the same clamping and
    // conversions; only the choice and order of keys differ.
    std::vector<Entry> entries = entries_of(run, rng);
    // Matches by key alone, whatever the section, and leaves 29 of the 31 entries.
    std::erase_if(entries, [](const Entry& e) {
        return std::find(LATER_KEYS.begin(), LATER_KEYS.end(), e.key) != LATER_KEYS.end();
    });
    // The "Progression" keys are contiguous; they take the first version's order among
    // themselves.
    const auto rank = [](const Entry& e) {
        // The rank is the position in the list. A progression key that is missing from it gets
        // rank 7 and is sorted behind the others.
        const auto at = std::find(FIRST_VERSION_PROGRESSION_ORDER.begin(),
                                  FIRST_VERSION_PROGRESSION_ORDER.end(), e.key);
        return at - FIRST_VERSION_PROGRESSION_ORDER.begin();
    };
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const Entry& e) { return e.section == PROGRESSION; });
    // Searches from `first`, so it stops at the first entry of the next section, or at the end if
    // none follows.
    const auto last =
        std::find_if(first, entries.end(), [](const Entry& e) { return e.section != PROGRESSION; });
    // Moves "encounter_count" from second place to sixth (rank 5), just ahead of "floor_path"
    // (rank 6). Entries outside the range keep their places.
    std::stable_sort(first, last,
                     [&](const Entry& a, const Entry& b) { return rank(a) < rank(b); });

    // Setting the keys on an empty file makes the order of the entries the order in the file.
    engine::ConfigFile file;
    for (Entry& e : entries)
        file.set_value(e.section, e.key, std::move(e.value));
    return file;
}

bool RunSaveFormat::read(const engine::ConfigFile& file, const RunSaveCatalogues& catalogues,
                         RunState& run, SavedStreamStates& streams, std::string* why) {
    Reader r(file, catalogues);
    // States and run are gathered in locals, so a failure halfway leaves the caller's objects as
    // they were.
    SavedStreamStates states{};
    // The index links stream and state, so `states` follows the order of SeededRNG::STREAMS.
    for (size_t i = 0; i < SeededRNG::STREAMS.size(); ++i)
        r.stream_state(SeededRNG::STREAMS[i].save_key, states[i]);
    RunState read;
    // The functions may run on after a failure, as the first reason is kept. Their order still
    // matters, because read_run_memory looks at the deck.
    read_player(r, read);
    read_deck(r, read);
    read_progression(r, read);
    read_run_memory(r, read);
    if (r.failed()) {
        // `why` is optional and is written on failure only.
        if (why) *why = r.why();
        return false;
    }
    // Hands over the saved values instead of assigning the whole state, which would also replace
    // what the save does not hold, such as the deck listener.
    run.take_saved_values(read);
    streams = states;
    return true;
}

int RunSaveFormat::add_keys_older_saves_lack(engine::ConfigFile& file) {
    int added = 0;
    const auto add = [&](std::string_view section, std::string_view key, Variant value) {
        // A key that exists is left alone whatever it holds, so a second call on the same file
        // adds nothing and returns 0.
        if (file.has_section_key(section, key)) return;
        file.set_value(section, key, std::move(value));
        ++added;
    };
    // read_deck requires as many foil flags as cards, so the length comes from the stored deck:
    // three cards give three false flags.
    const size_t deck_size = file.get_value(PLAYER_DECK, "player_deck").as_list().size();
    add(PLAYER_DECK, "player_foil_cards", VariantList(deck_size, Variant(false)));
    // read() would also accept a file without these keys; adding them changes the file object
    // itself, so that it carries them from here on.
    add(PLAYER, "player_relics", VariantList{});
    add(PROGRESSION, "floor_rooms_array", VariantList{});
    add(PROGRESSION, "seen_shops_array", VariantList{});
    return added;
}

}  // namespace game
