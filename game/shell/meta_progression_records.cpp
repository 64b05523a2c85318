// The operations that change and read the meta-progression records, and the achievement tests
// tied to them.
#include <algorithm>

#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/effects/relics/relic_ids.h"
#include "game/shell/achievements.h"
#include "game/shell/meta_progression.h"
#include "game/shell/meta_progression_fields.h"

namespace game {

namespace mf = meta_fields;
using engine::Variant;
using engine::VariantMap;

namespace {

// The card that stands in for another: each "189" also counts one "190".
constexpr std::string_view PAIRED_CARD = "189";
constexpr std::string_view PAIRED_CARD_PARTNER = "190";

// The pointer leads into the dictionary itself, so a write through it changes the stored record in
// place. Null means the id is absent or its value is not a map; callers test for that before use.
VariantMap* record_in(VariantMap& set, std::string_view id) {
    Variant* v = set.find(id);
    return (v && v->is_map()) ? &v->map() : nullptr;
}

const VariantMap* record_in(const VariantMap& set, std::string_view id) {
    const Variant* v = set.find(id);
    return (v && v->is_map()) ? &v->as_map() : nullptr;
}

template <typename Fn>
void for_each_record(const VariantMap& set, Fn&& fn) {
    // Entries whose value is not a map are passed over here, so callbacks can read fields without
    // a type check of their own.
    for (const auto& [id, value] : set)
        if (value.is_map()) fn(id, value.as_map());
}

// The first record with the largest positive value of the field, or "".
std::string best_in(const VariantMap& set, std::string_view field) {
    std::string best_id;
    // Because the best starts at 0 and the comparison is strict, a missing, zero or negative field
    // cannot win, and a tie keeps the record met first: values 3, 5, 5 give the id of the first 5.
    int64_t best = 0;
    for_each_record(set, [&](const std::string& id, const VariantMap& record) {
        const int64_t n = mf::get(record, field, 0);
        if (n > best) {
            best = n;
            best_id = id;
        }
    });
    return best_id;
}

}  // namespace

bool MetaProgression::is_collectable(std::string_view card_id) const {
    const CardRecord* record = cards_.find_card(card_id);
    return record && record->is_collectable();
}

// The catalogue is asked before the dictionary, so a stored record for a card that is unknown or
// not collectable is treated as if it did not exist. Reads and writes of single card records go
// through this gate; for_each_card_record applies the same test to loops.
VariantMap* MetaProgression::card_record(std::string_view card_id) {
    return is_collectable(card_id) ? record_in(card_unlocks_dict, card_id) : nullptr;
}

const VariantMap* MetaProgression::card_record(std::string_view card_id) const {
    return is_collectable(card_id) ? record_in(card_unlocks_dict, card_id) : nullptr;
}

template <typename Fn>
void MetaProgression::for_each_card_record(Fn&& fn) const {
    // An id that reaches the callback has been found in the catalogue, and best_card_by relies on
    // that when it looks the card up again without a null test.
    for_each_record(card_unlocks_dict, [&](const std::string& id, const VariantMap& record) {
        if (is_collectable(id)) fn(id, record);
    });
}

// The position of a chip in DIFFICULTY_CHIP_RELIC_IDS is its difficulty level. The highest level
// held wins whatever the order of the relics: chips of levels 1 and 3 give 3. Level 0 is not
// searched for, since it is also the result when no chip matches.
int MetaProgression::difficulty_from_relics(const std::vector<std::string>& relic_ids) {
    int difficulty = 0;
    for (const std::string& id : relic_ids)
        for (size_t level = 1; level < DIFFICULTY_CHIP_RELIC_IDS.size(); ++level)
            if (id == DIFFICULTY_CHIP_RELIC_IDS[level])
                difficulty = std::max(difficulty, static_cast<int>(level));
    return difficulty;
}

// --- operations that change records ---

void MetaProgression::unlock_card(std::string_view card_id, bool foil, bool part_of_starting_deck) {
    if (VariantMap* record = card_record(card_id)) {
        // Only a locked card becomes unread. Taking a card again must not turn READ back into
        // UNREAD, or it would return to get_unread_card_ids.
        if (mf::get(*record, "collected_status", LOCKED) == LOCKED)
            mf::set(*record, "collected_status", UNREAD);
        // A foil goes straight to READ. The unread list and _on_CardRead look at collected_status
        // alone, so nothing would ever move an unread foil on.
        if (foil && mf::get(*record, "foil_collected_status", LOCKED) == LOCKED)
            mf::set(*record, "foil_collected_status", READ);
        // Cards dealt as part of a starting deck are unlocked but not counted as taken, which
        // keeps them from swaying the favourite card getters.
        if (!part_of_starting_deck) mf::add(*record, "times_taken", 1);
        mark_changed();
    }
    // The recursion is one level deep, because the partner's id differs from PAIRED_CARD. It
    // stands outside the record test, so the partner is handled even when the first card has no
    // record.
    if (card_id == PAIRED_CARD) unlock_card(PAIRED_CARD_PARTNER, foil, false);
}

void MetaProgression::_on_CardUnlocked(std::string_view card_id, bool foil,
                                       bool part_of_starting_deck) {
    ensure_loaded();
    unlock_card(card_id, foil, part_of_starting_deck);
    // The count comes after the unlock so that the new card is included. Both sides count
    // collectable cards, so a complete collection reaches the total.
    if (get_num_unlocked_cards() >= static_cast<int>(cards_.collectable_card_ids().size()))
        achievements_.mark_once("ACH_5_2_COLLECT_EVERY_CARD");
}

void MetaProgression::_on_CardRead(std::string_view card_id) {
    ensure_loaded();
    VariantMap* record = card_record(card_id);
    // Cards that are still locked or already read are left alone, and mark_changed is then not
    // called.
    if (!record || mf::get(*record, "collected_status", LOCKED) != UNREAD) return;
    mf::set(*record, "collected_status", READ);
    mark_changed();
}

void MetaProgression::_on_Card_removed_from_deck(std::string_view card_id) {
    ensure_loaded();
    VariantMap* record = card_record(card_id);
    if (!record) return;
    mf::add(*record, "times_removed", 1);
    mark_changed();
}

void MetaProgression::on_StartingDeck_selected(std::string_view deck_name) {
    ensure_loaded();
    VariantMap* record = record_in(starting_decks_dict, deck_name);
    if (!record) return;
    mf::add(*record, "runs_started", 1);
    mark_changed();
}

void MetaProgression::on_UniqueChip_selected(std::string_view relic_id) {
    ensure_loaded();
    VariantMap* record = record_in(unique_chip_dict, relic_id);
    if (!record) return;
    mf::add(*record, "times_taken", 1);
    mark_changed();
}

void MetaProgression::increase_player_blackjack_count(int count) {
    ensure_loaded();
    // The counter saturates instead of wrapping, so a very large stored total stays above the
    // threshold. The test reads the field back after the addition: 120 plus 1 reaches 121.
    mf::add(misc_stats_dict, "total_blackjacks", count);
    if (mf::get(misc_stats_dict, "total_blackjacks", 0) >= 121)
        achievements_.mark_once("ACH_2_010_TOTAL_BLACKJACKS");
    mark_changed();
}

void MetaProgression::increase_number_double_back_cards_exploited() {
    ensure_loaded();
    mf::add(misc_stats_dict, "number_double_back_cards_exploited", 1);
    if (mf::get(misc_stats_dict, "number_double_back_cards_exploited", 0) >= 21)
        achievements_.mark_once("ACH_3_130_EXPLOIT_DOUBLE_BACK_CARD");
    mark_changed();
}

void MetaProgression::on_Player_won_run(std::string_view deck_name, bool upper_path,
                                        const std::vector<std::string>& relic_ids,
                                        const std::vector<std::string>& final_deck,
                                        bool advantage_used) {
    // The order below matters: each total that an achievement test reads must already include this
    // win, so the record updates come before the tests that depend on them.
    ensure_loaded();
    static constexpr std::array<std::string_view, 5> difficulty_achievements = {
        "ACH_4_BEAT_DIFFICULTY_0_PLAY_IT_SAFE", "ACH_4_BEAT_DIFFICULTY_1_DOUBLE_DOWN",
        "ACH_4_BEAT_DIFFICULTY_2_TRIPLE_DOWN", "ACH_4_BEAT_DIFFICULTY_3_QUADRUPLE_DOWN",
        "ACH_4_BEAT_DIFFICULTY_4_ALL_IN"};
    // This value indexes the five names above, so it has to stay within 0 to 4. A sixth level
    // would need another entry in the array.
    const int d = difficulty_from_relics(relic_ids);
    const std::string_view path_field =
        upper_path ? "highest_difficulty_won_with_up" : "highest_difficulty_won_with_down";
    achievements_.mark_once(difficulty_achievements[d]);

    // The deck-specific steps need the deck's record: a run ended before a deck was chosen, or
    // under a deck that has no record, skips them.
    VariantMap* deck = deck_name.empty() ? nullptr : record_in(starting_decks_dict, deck_name);

    // The highest win is raised before the deck counts are taken, so a win with the last missing
    // deck counts at once.
    if (deck) mf::raise(*deck, "highest_difficulty_won_with", d);
    const int num_decks = get_num_total_decks();
    if (get_count_starting_decks_won_with() >= num_decks)
        achievements_.mark_once("ACH_5_0_BEAT_EVERY_STARTING_DECK");
    // A deck's stickers run from difficulty 0 to its highest win, so a deck won at 4 has 5. With
    // 10 decks the target is 50.
    if (get_count_unlocked_deck_stickers() >= 5 * num_decks)
        achievements_.mark_once("ACH_5_1_COLLECT_EVERY_DECK_STICKER");

    if (deck) {
        mf::add(*deck, upper_path ? "runs_won_up" : "runs_won_down", 1);
        mf::raise(*deck, path_field, d);
        // The streak grows first and is then compared with the longest: with a current streak of 4
        // and a longest of 4, this win stores 5 in both.
        mf::add(*deck, "current_win_streak", 1);
        mf::raise(*deck, "longest_win_streak", mf::get(*deck, "current_win_streak", 0), 0);
    }
    // The overall streak sits outside the deck test, so a win without a deck record still extends
    // it.
    mf::add(misc_stats_dict, "current_win_streak", 1);
    mf::raise(misc_stats_dict, "longest_win_streak",
              mf::get(misc_stats_dict, "current_win_streak", 0), 0);

    const int64_t size = static_cast<int64_t>(final_deck.size());
    mf::raise(misc_stats_dict, "size_of_largest_winning_deck", size);
    // raise() only works for maxima. Here -1 stands for no win yet and is below any real size, so
    // it needs its own test or the first size would never be stored.
    const int64_t smallest = mf::get(misc_stats_dict, "size_of_smallest_winning_deck", -1);
    if (smallest == -1 || size < smallest)
        mf::set(misc_stats_dict, "size_of_smallest_winning_deck", size);
    if (size >= 52) achievements_.mark_once("ACH_2_060_BIG_DECK");
    if (size <= 5) achievements_.mark_once("ACH_2_070_TINY_DECK");

    // Compares the final deck with the list the deck began with. One matching id is enough to
    // count as kept; upgrades or copies are not considered, just equal ids.
    if (deck && deck_name != "random") {
        if (const StartingDeck* starting = decks_.find_deck(deck_name)) {
            const bool kept_one = std::any_of(
                starting->deck_list.begin(), starting->deck_list.end(), [&](const std::string& id) {
                    return std::find(final_deck.begin(), final_deck.end(), id) != final_deck.end();
                });
            if (!kept_one) achievements_.mark_once("ACH_3_120_WIN_WITH_NO_STARTING_CARDS");
        }
    }

    // A working copy, because partners are appended while it is walked. The loop goes by index
    // since an append may move the elements. A final deck of "189", "189" grows to four entries,
    // and "190" gains two wins.
    std::vector<std::string> to_visit = final_deck;
    for (size_t i = 0; i < to_visit.size(); ++i) {
        if (to_visit[i] == PAIRED_CARD) to_visit.emplace_back(PAIRED_CARD_PARTNER);
        VariantMap* card = card_record(to_visit[i]);
        if (!card) continue;
        mf::raise(*card, "highest_difficulty_won_with", d);
        mf::raise(*card, path_field, d);
        // Counted per copy: three copies of a card in the final deck add three.
        mf::add(*card, "times_won_with", 1);
    }

    for (const std::string& id : relic_ids) {
        VariantMap* chip = record_in(unique_chip_dict, id);
        // Relics without a record in unique_chip_dict, such as ordinary ones, are skipped.
        if (!chip) continue;
        mf::raise(*chip, "highest_difficulty_won_with", d);
        // Chips get both path fields raised whichever path was won, unlike decks and cards, which
        // raise path_field alone.
        mf::raise(*chip, "highest_difficulty_won_with_up", d);
        mf::raise(*chip, "highest_difficulty_won_with_down", d);
        mf::add(*chip, "times_won_with", 1);
    }

    if (get_num_cards_won_with() >= static_cast<int>(cards_.collectable_card_ids().size()))
        achievements_.mark_once("ACH_5_3_WIN_EVERY_CARD");
    // The runs_won fields were increased above, so the 21st recorded win is the one that reaches
    // this.
    if (get_total_num_runs_won() >= 21) achievements_.mark_once("ACH_2_020_TOTAL_WINS");
    if (!advantage_used) achievements_.mark_once("ACH_3_050_WIN_WITHOUT_ADVANTAGE");

    if (!is_tutorialisation_cleared("tutorial_run_seen"))
        clear_tutorialisation("tutorial_run_seen");
    mark_changed();
}

void MetaProgression::on_Player_lost_run(std::string_view deck_name) {
    ensure_loaded();
    VariantMap* deck = deck_name.empty() ? nullptr : record_in(starting_decks_dict, deck_name);
    // Without a deck record a loss changes nothing, and the overall streak stays as it was.
    if (!deck) return;
    mf::set(*deck, "current_win_streak", 0);
    mf::set(misc_stats_dict, "current_win_streak", 0);
    if (!is_tutorialisation_cleared("tutorial_run_seen"))
        clear_tutorialisation("tutorial_run_seen");
    mark_changed();
}

void MetaProgression::clear_tutorialisation(std::string_view flag) {
    ensure_loaded();
    // True means the hint has been dealt with, which is what is_tutorialisation_cleared looks for;
    // a missing flag reads as not cleared.
    tutorialisation_dict.set(flag, true);
    mark_changed();
}

// --- getters ---

bool MetaProgression::is_tutorialisation_cleared(std::string_view flag) const {
    const Variant* seen = tutorialisation_dict.find(flag);
    return seen != nullptr && seen->as_bool(false);
}

int MetaProgression::get_num_unlocked_cards() const {
    int n = 0;
    for_each_card_record([&](const std::string&, const VariantMap& record) {
        const int64_t status = mf::get(record, "collected_status", LOCKED);
        // Testing for the two known states keeps any other number in the file from counting as
        // unlocked.
        if (status == READ || status == UNREAD) ++n;
    });
    return n;
}

int MetaProgression::get_num_cards_won_with() const {
    int n = 0;
    for_each_card_record([&](const std::string&, const VariantMap& record) {
        if (mf::get(record, "highest_difficulty_won_with", -1) >= 0) ++n;
    });
    return n;
}

int MetaProgression::get_count_unlocked_card_stickers() const {
    int64_t n = 0;
    for_each_card_record([&](const std::string&, const VariantMap& record) {
        // Summed in 64 bits with saturation and narrowed once at the end, so oversized stored
        // values end at the int limit rather than wrapping. The other sticker and run totals work
        // the same way.
        n = mf::saturating_add(n, mf::stickers(record));
    });
    return mf::to_int(n);
}

std::vector<std::string> MetaProgression::get_unread_card_ids() const {
    std::vector<std::string> ids;
    for_each_card_record([&](const std::string& id, const VariantMap& record) {
        if (mf::get(record, "collected_status", LOCKED) == UNREAD) ids.push_back(id);
    });
    return ids;
}

int MetaProgression::get_card_id_status(std::string_view card_id) const {
    // Unknown and uncollectable cards look the same as ones never found: LOCKED here, and -1 in
    // the completion status below.
    const VariantMap* record = card_record(card_id);
    return record ? mf::to_int(mf::get(*record, "collected_status", LOCKED)) : LOCKED;
}

int MetaProgression::get_card_id_completion_status(std::string_view card_id) const {
    const VariantMap* record = card_record(card_id);
    return record ? mf::to_int(mf::get(*record, "highest_difficulty_won_with", -1)) : -1;
}

std::string MetaProgression::best_card_by(std::string_view field, bool tarot_only) const {
    std::string best_id;
    int64_t best = 0;
    for_each_card_record([&](const std::string& id, const VariantMap& record) {
        // The filter comes before the comparison, so a card that is not a tarot cannot set the bar
        // that tarot cards must beat.
        if (tarot_only && !cards_.find_card(id)->has_attribute(CardList::TAROT)) return;
        const int64_t n = mf::get(record, field, 0);
        if (n > best) {
            best = n;
            best_id = id;
        }
    });
    return best_id;
}

std::string MetaProgression::get_favourite_card_id() const {
    return best_card_by("times_taken", false);
}
std::string MetaProgression::get_favourite_tarot_card_id() const {
    return best_card_by("times_taken", true);
}
std::string MetaProgression::get_most_removed_card_id() const {
    return best_card_by("times_removed", false);
}

int MetaProgression::get_num_total_decks() const {
    // This is the size of the dictionary, so the deck achievements follow the decks stored there.
    return static_cast<int>(starting_decks_dict.size());
}

int MetaProgression::get_count_unlocked_deck_stickers() const {
    int64_t n = 0;
    for_each_record(starting_decks_dict, [&](const std::string&, const VariantMap& r) {
        n = mf::saturating_add(n, mf::stickers(r));
    });
    return mf::to_int(n);
}

int MetaProgression::get_count_starting_decks_won_with() const {
    int n = 0;
    for_each_record(starting_decks_dict, [&](const std::string&, const VariantMap& r) {
        if (mf::get(r, "highest_difficulty_won_with", -1) >= 0) ++n;
    });
    return n;
}

int MetaProgression::get_num_total_unique_chips() const {
    return static_cast<int>(UNIQUE_CHIP_RELIC_IDS.size());
}

int MetaProgression::get_count_unlocked_unique_chip_stickers() const {
    int64_t n = 0;
    for_each_record(unique_chip_dict, [&](const std::string&, const VariantMap& r) {
        n = mf::saturating_add(n, mf::stickers(r));
    });
    return mf::to_int(n);
}

std::string MetaProgression::get_favourite_unique_chip_id() const {
    return best_in(unique_chip_dict, "times_taken");
}

int MetaProgression::get_total_num_runs_started() const {
    int64_t n = 0;
    for_each_record(starting_decks_dict, [&](const std::string&, const VariantMap& r) {
        n = mf::saturating_add(n, mf::get(r, "runs_started", 0));
    });
    return mf::to_int(n);
}

int MetaProgression::get_total_num_runs_won() const {
    int64_t n = 0;
    for_each_record(starting_decks_dict, [&](const std::string&, const VariantMap& r) {
        // Wins are kept per deck and path, and the total is worked out from them. A win without a
        // deck record therefore does not appear in it.
        n = mf::saturating_add(
            n, mf::saturating_add(mf::get(r, "runs_won_up", 0), mf::get(r, "runs_won_down", 0)));
    });
    return mf::to_int(n);
}

int MetaProgression::get_longest_win_streak() const {
    return mf::to_int(mf::get(misc_stats_dict, "longest_win_streak", 0));
}
int MetaProgression::get_total_blackjacks() const {
    return mf::to_int(mf::get(misc_stats_dict, "total_blackjacks", 0));
}
int MetaProgression::get_size_of_largest_winning_deck() const {
    // -1 means that no winning deck has been recorded, for this getter and the next.
    return mf::to_int(mf::get(misc_stats_dict, "size_of_largest_winning_deck", -1));
}
int MetaProgression::get_size_of_smallest_winning_deck() const {
    return mf::to_int(mf::get(misc_stats_dict, "size_of_smallest_winning_deck", -1));
}

}  // namespace game
