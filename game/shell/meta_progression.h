#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "engine/io/config_file.h"
#include "engine/io/io_status.h"

namespace game {

class AchievementTable;
class CardList;
class DeckList;
class SaveProblems;

struct MetaProgressionConfig {
    // The password of the encrypted progress file. Files written earlier open only with the
    // password they were written with, so this stays the default unless the files move with it.
    std::string password = "m_pyrd_zu_flosk";
};

// What survives from run to run: the card, starting-deck and unique-chip records, the misc
// statistics and the tutorial flags, kept in `meta_progression.cfg` (encrypted in subfolder 1
// in a "standalone" build, plain in subfolder 0 otherwise; a build never reads the other's).
// Every change is written at once.
//
// Records are maps of integer fields (tutorial flags: booleans), keyed by card id, deck key or
// relic id, in record order. Start-up order: after the card catalogue, the starting decks and
// the storefront (its achievement table); the title screen calls initialise_meta_progression.
//
// Writes are coalesced: an operation changes the records in memory and marks the store changed;
// save_if_changed writes the file once (the services call it at the end of every frame and when
// they close), so no frame writes the file more than once. An operation before the first load
// loads first, so nothing ever writes records that were not read from the file.
//
// Files: a missing one is created. One read whole that does not parse or decrypt, is empty, or
// holds its records in another shape is kept aside under a timestamped name (one line on stderr)
// before new records are written. So is one that holds values the game never writes (an unlock
// state outside its values, a negative count, a difficulty beyond the highest, a flag that is no
// flag): those values are reset to their defaults and the rest of the records is kept. One that
// exists but cannot be read (no access, no free file descriptor, not enough memory for the key, an
// I/O error) is left where it is, and nothing is written for the rest of the process. Both that and
// a failed write are told to `problems`.
class MetaProgression {
  public:
    enum UnlockStates : int { LOCKED = 0, READ = 1, UNREAD = 2 };

    static constexpr std::string_view FILE_NAME = "meta_progression.cfg";

    // Record fields in their order, and the defaults of fresh records.
    static constexpr std::array<std::string_view, 8> CARD_FIELDS = {
        "collected_status",
        "foil_collected_status",
        "highest_difficulty_won_with",
        "highest_difficulty_won_with_up",
        "highest_difficulty_won_with_down",
        "times_taken",
        "times_won_with",
        "times_removed"};
    static constexpr std::array<std::string_view, 8> DECK_FIELDS = {
        "highest_difficulty_won_with",
        "highest_difficulty_won_with_up",
        "highest_difficulty_won_with_down",
        "runs_started",
        "runs_won_up",
        "runs_won_down",
        "current_win_streak",
        "longest_win_streak"};
    static constexpr std::array<std::string_view, 5> CHIP_FIELDS = {
        "highest_difficulty_won_with", "highest_difficulty_won_with_up",
        "highest_difficulty_won_with_down", "times_taken", "times_won_with"};
    static constexpr std::array<std::string_view, 6> MISC_FIELDS = {
        "current_win_streak",
        "longest_win_streak",
        "total_blackjacks",
        "size_of_largest_winning_deck",
        "size_of_smallest_winning_deck",
        "number_double_back_cards_exploited"};
    static constexpr std::array<std::string_view, 10> TUTORIAL_FLAGS = {
        "tutorial_run_seen",
        "customisation_seen",
        "deck_seen",
        "draw_pile_seen",
        "opponent_draw_pile_seen",
        "discard_pile_seen",
        "opponent_discard_pile_seen",
        "advantage_seen",
        "mystery_card_seen",
        "card_played_from_hand"};

    static engine::VariantMap default_card_record();
    static engine::VariantMap default_deck_record();
    static engine::VariantMap default_chip_record();
    static engine::VariantMap default_misc_record();

    // The catalogue, deck list and achievement table must outlive the store.
    MetaProgression(const CardList& cards, const DeckList& decks, AchievementTable& achievements,
                    std::string user_data_folder, MetaProgressionConfig config = {},
                    SaveProblems* problems = nullptr);

    // <folder>/1/meta_progression.cfg (encrypted) and <folder>/0/meta_progression.cfg (plain).
    std::string meta_file_path() const;
    std::string meta_file_path_debug() const;
    // The file of this build.
    std::string current_file_path() const;

    // --- store and file ---

    // Writes what waits, then loads this build's file (see the class comment for missing,
    // damaged and unreadable files), merges new cards, decks and unique chips into the loaded
    // records, and writes the file.
    void initialise_meta_progression();
    // Writes the five records as they stand, at once. Returns the status; the records stay in
    // memory. Refused (WriteFailed, nothing written) before the first load and after an
    // unreadable file.
    engine::IoStatus save_meta_progression_file();
    // Whether a change waits to be written.
    bool has_unsaved_changes() const { return changed_; }
    // Writes the file when a change waits; Ok when nothing did.
    engine::IoStatus save_if_changed();
    // Whether the records have been loaded in this process.
    bool is_loaded() const { return loaded_; }
    // Fills fresh records; writes nothing.
    void create_meta_progression_file();
    void update_meta_progression_file_with_newly_created_cards();
    void update_meta_progression_file_with_newly_created_decks();
    void update_meta_progression_file_with_newly_created_unique_chips();

    engine::IoStatus load_status() const { return load_status_; }
    engine::IoStatus last_save_status() const { return last_save_status_; }
    // Where the last damaged file was moved ("" when none was).
    const std::string& set_aside_path() const { return set_aside_path_; }

    // --- operations that change records (each marks the file to be written when it changes
    // something; the first one loads the records when no load has run yet) ---

    void _on_CardUnlocked(std::string_view card_id, bool foil, bool part_of_starting_deck = false);
    void _on_CardRead(std::string_view card_id);
    void _on_Card_removed_from_deck(std::string_view card_id);
    void on_StartingDeck_selected(std::string_view deck_name);
    void on_UniqueChip_selected(std::string_view relic_id);
    void increase_player_blackjack_count(int count);
    void increase_number_double_back_cards_exploited();
    void on_Player_won_run(std::string_view deck_name, bool upper_path,
                           const std::vector<std::string>& relic_ids,
                           const std::vector<std::string>& final_deck, bool advantage_used);
    void on_Player_lost_run(std::string_view deck_name);
    void clear_tutorialisation(std::string_view flag);

    // --- getters (no writes; "first" means first in record order) ---

    // Whether the tutorial flag was cleared (the player has seen it); false for an unknown flag.
    bool is_tutorialisation_cleared(std::string_view flag) const;

    int get_num_unlocked_cards() const;
    int get_num_cards_won_with() const;
    int get_count_unlocked_card_stickers() const;
    std::vector<std::string> get_unread_card_ids() const;
    int get_card_id_status(std::string_view card_id) const;
    int get_card_id_completion_status(std::string_view card_id) const;
    std::string get_favourite_card_id() const;
    std::string get_favourite_tarot_card_id() const;
    std::string get_most_removed_card_id() const;
    int get_num_total_decks() const;
    int get_count_unlocked_deck_stickers() const;
    int get_count_starting_decks_won_with() const;
    int get_num_total_unique_chips() const;
    int get_count_unlocked_unique_chip_stickers() const;
    std::string get_favourite_unique_chip_id() const;
    int get_total_num_runs_started() const;
    int get_total_num_runs_won() const;
    int get_longest_win_streak() const;
    int get_total_blackjacks() const;
    int get_size_of_largest_winning_deck() const;
    int get_size_of_smallest_winning_deck() const;

    // The difficulty of a run from its relics: the highest of "101".."104", else 0.
    static int difficulty_from_relics(const std::vector<std::string>& relic_ids);

    // Records, in record order. Read them freely; change them only through the operations.
    engine::VariantMap card_unlocks_dict;
    engine::VariantMap starting_decks_dict;
    engine::VariantMap unique_chip_dict;
    engine::VariantMap misc_stats_dict;
    engine::VariantMap tutorialisation_dict;

    // The file object of the last load.
    engine::ConfigFile meta_progression;

  private:
    // The progress record of a collectable card of the catalogue, or nullptr.
    engine::VariantMap* card_record(std::string_view card_id);
    const engine::VariantMap* card_record(std::string_view card_id) const;
    bool is_collectable(std::string_view card_id) const;
    // Calls fn(id, record) for each record of a collectable catalogue card, in record order.
    template <typename Fn>
    void for_each_card_record(Fn&& fn) const;
    std::string best_card_by(std::string_view field, bool tarot_only) const;

    void unlock_card(std::string_view card_id, bool foil, bool part_of_starting_deck);
    void ensure_loaded();
    void mark_changed() { changed_ = true; }
    // Keeps a damaged file aside; `why` completes the stderr line.
    void keep_damaged_file_aside(const std::string& path, const std::string& why);
    // Whether a loaded file holds none of the records, or one of them in another shape.
    bool is_wrong_shaped(const engine::ConfigFile& file) const;
    // Brings a stored record to the shape of a fresh one, resetting what the game never writes.
    void complete_record(engine::Variant& stored, const engine::VariantMap& fresh,
                         std::string_view where);
    // Counts a stored value the game never writes; the first one is named when the file is kept.
    void note_impossible(std::string_view where, std::string_view what);

    const CardList& cards_;
    const DeckList& decks_;
    AchievementTable& achievements_;
    std::string folder_;
    MetaProgressionConfig config_;
    SaveProblems* problems_;
    engine::IoStatus load_status_ = engine::IoStatus::NotFound;
    engine::IoStatus last_save_status_ = engine::IoStatus::Ok;
    std::string set_aside_path_;
    // Files never written over this process: one that could not be read, or one that was
    // damaged and could not be moved aside.
    std::vector<std::string> protected_paths_;
    bool loaded_ = false;
    bool changed_ = false;
    // What the load under way found that the game never writes.
    int impossible_count_ = 0;
    std::string first_impossible_;
};

}  // namespace game
