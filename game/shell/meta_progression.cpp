#include "game/shell/meta_progression.h"

#include <algorithm>
#include <set>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/effects/relics/relic_ids.h"
#include "game/shell/achievements.h"
#include "game/shell/save_problems.h"

namespace game {

namespace {

using engine::IoStatus;
using engine::Variant;
using engine::VariantMap;

constexpr std::string_view CARDS_SECTION = "Cards";
constexpr std::string_view CARDS_KEY = "card_unlocks";
constexpr std::string_view DECKS_SECTION = "Decks";
constexpr std::string_view DECKS_KEY = "starting_deck_progress";
constexpr std::string_view CHIPS_SECTION = "Unique_Chips";
constexpr std::string_view CHIPS_KEY = "unique_chip_progress";
constexpr std::string_view MISC_SECTION = "Misc";
constexpr std::string_view MISC_KEY = "misc_stats";
constexpr std::string_view TUTORIAL_SECTION = "Tutorial";
constexpr std::string_view TUTORIAL_KEY = "tutorialisation";

template <size_t N>
VariantMap record_of(const std::array<std::string_view, N>& fields, int64_t difficulty_default) {
    VariantMap record;
    for (std::string_view f : fields)
        record.set(f, Variant(f.starts_with("highest_difficulty") ? difficulty_default : 0));
    return record;
}

// The highest difficulty a run can be won at: that of the last difficulty chip.
constexpr int64_t MAX_DIFFICULTY = static_cast<int64_t>(DIFFICULTY_CHIP_RELIC_IDS.size()) - 1;

// Whether a stored field holds a value the game itself writes: unlock states among their values
// (a foil copy is never unread), difficulties from -1 (never won) to the highest, the deck sizes
// -1 (no win yet) or more, and every other count 0 or more.
bool field_holds(std::string_view field, const Variant& value) {
    if (!value.is_int()) return false;
    const int64_t v = value.as_int();
    if (field == "collected_status")
        return v >= MetaProgression::LOCKED && v <= MetaProgression::UNREAD;
    if (field == "foil_collected_status")
        return v == MetaProgression::LOCKED || v == MetaProgression::READ;
    if (field.starts_with("highest_difficulty")) return v >= -1 && v <= MAX_DIFFICULTY;
    if (field.starts_with("size_of_")) return v >= -1;
    return v >= 0;
}

// The five records, each under one key of its own section.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> RECORD_KEYS = {{
    {CARDS_SECTION, CARDS_KEY},
    {DECKS_SECTION, DECKS_KEY},
    {CHIPS_SECTION, CHIPS_KEY},
    {MISC_SECTION, MISC_KEY},
    {TUTORIAL_SECTION, TUTORIAL_KEY},
}};

}  // namespace

void MetaProgression::note_impossible(std::string_view where, std::string_view what) {
    if (impossible_count_++ == 0) first_impossible_ = std::string(where) + " " + std::string(what);
}

// Brings a stored record to the shape of `fresh`: a null record becomes the fresh one, and a map
// gains each field it lacks with its default (older files lack some). A record or field the game
// never writes (another type, a number outside its rule) takes its default too, and is noted.
void MetaProgression::complete_record(Variant& stored, const VariantMap& fresh,
                                      std::string_view where) {
    if (!stored.is_map()) {
        if (!stored.is_nil()) note_impossible(where, "is not a record");
        stored = Variant(fresh);
        return;
    }
    VariantMap& record = stored.map();
    for (const auto& [field, value] : fresh) {
        const Variant* have = record.find(field);
        if (have && field_holds(field, *have)) continue;
        if (have)
            note_impossible(std::string(where) + "/" + field,
                            "= " + engine::ConfigFile::value_to_text(*have));
        record.set(field, value);
    }
}

VariantMap MetaProgression::default_card_record() {
    return record_of(CARD_FIELDS, -1);
}
VariantMap MetaProgression::default_deck_record() {
    return record_of(DECK_FIELDS, -1);
}
VariantMap MetaProgression::default_chip_record() {
    return record_of(CHIP_FIELDS, -1);
}

VariantMap MetaProgression::default_misc_record() {
    VariantMap record;
    for (std::string_view f : MISC_FIELDS)
        record.set(f, Variant(static_cast<int64_t>(f.starts_with("size_of_") ? -1 : 0)));
    return record;
}

MetaProgression::MetaProgression(const CardList& cards, const DeckList& decks,
                                 AchievementTable& achievements, std::string user_data_folder,
                                 MetaProgressionConfig config, SaveProblems* problems)
    : cards_(cards),
      decks_(decks),
      achievements_(achievements),
      folder_(std::move(user_data_folder)),
      config_(std::move(config)),
      problems_(problems) {
    for (std::string_view flag : TUTORIAL_FLAGS)
        tutorialisation_dict.set(flag, false);
}

std::string MetaProgression::meta_file_path() const {
    return engine::join_path(engine::join_path(folder_, "1"), FILE_NAME);
}

std::string MetaProgression::meta_file_path_debug() const {
    return engine::join_path(engine::join_path(folder_, "0"), FILE_NAME);
}

std::string MetaProgression::current_file_path() const {
    return engine::has_feature("standalone") ? meta_file_path() : meta_file_path_debug();
}

bool MetaProgression::is_wrong_shaped(const engine::ConfigFile& file) const {
    bool any = false;
    for (const auto& [section, key] : RECORD_KEYS) {
        const Variant* stored = file.find_value(section, key);
        if (stored == nullptr) continue;
        if (!stored->is_map()) return true;
        any = true;
    }
    return !any;
}

void MetaProgression::keep_damaged_file_aside(const std::string& path, const std::string& why) {
    const std::string aside = engine::move_aside(path, "damaged");
    if (!aside.empty()) {
        set_aside_path_ = aside;
        engine::print_error("hitstand: the progress file " + path + " " + why + "; kept as " +
                            aside + ".");
        return;
    }
    protected_paths_.push_back(path);
    engine::print_error("hitstand: the progress file " + path + " " + why +
                        " and could not be moved aside; it is left as it is and progress is not "
                        "saved.");
}

void MetaProgression::ensure_loaded() {
    if (!loaded_) initialise_meta_progression();
}

void MetaProgression::initialise_meta_progression() {
    // Changes since the last load belong to the records of that load: they are written first.
    save_if_changed();
    const bool had_records = loaded_;
    const bool standalone = engine::has_feature("standalone");
    const std::string path = current_file_path();
    engine::ConfigFile loaded;
    load_status_ =
        standalone ? loaded.load_encrypted_pass(path, config_.password) : loaded.load(path);
    loaded_ = true;
    changed_ = false;

    if (load_status_ == IoStatus::ReadFailed) {
        // A passing fault must not look like a wiped profile: the file stays as it is, and
        // nothing is written over it while the game runs.
        if (std::find(protected_paths_.begin(), protected_paths_.end(), path) ==
            protected_paths_.end())
            protected_paths_.push_back(path);
        if (problems_) problems_->report_unreadable(SavedFile::Progress, path, load_status_);
        if (!had_records) {
            meta_progression = engine::ConfigFile{};
            create_meta_progression_file();
        }
        return;
    }
    if (load_status_ != IoStatus::Ok) {
        // Missing: simply created. Read whole but not parsed or decrypted: kept aside first.
        if (load_status_ != IoStatus::NotFound)
            keep_damaged_file_aside(path, std::string("could not be ") +
                                              (standalone ? "decrypted" : "parsed") + " (" +
                                              engine::to_string(load_status_) + ")");
        meta_progression = engine::ConfigFile{};
        create_meta_progression_file();
        save_meta_progression_file();
        return;
    }
    const bool wrong_shaped = is_wrong_shaped(loaded);
    if (wrong_shaped) {
        // The file as it was is kept; what can be used is merged into fresh records below.
        keep_damaged_file_aside(path,
                                loaded.empty() ? "is empty" : "holds its records in another shape");
        create_meta_progression_file();
    }
    meta_progression = std::move(loaded);
    impossible_count_ = 0;
    first_impossible_.clear();

    const auto take_set = [&](std::string_view section, std::string_view key, VariantMap& member) {
        const Variant* stored = meta_progression.find_value(section, key);
        if (stored && stored->is_map()) member = stored->as_map();
        // Missing or of another shape: the records in memory take its place.
    };
    take_set(CARDS_SECTION, CARDS_KEY, card_unlocks_dict);
    update_meta_progression_file_with_newly_created_cards();
    take_set(DECKS_SECTION, DECKS_KEY, starting_decks_dict);
    update_meta_progression_file_with_newly_created_decks();
    take_set(CHIPS_SECTION, CHIPS_KEY, unique_chip_dict);
    update_meta_progression_file_with_newly_created_unique_chips();

    const Variant* misc = meta_progression.find_value(MISC_SECTION, MISC_KEY);
    Variant misc_record = misc ? *misc : Variant();
    complete_record(misc_record, default_misc_record(), MISC_SECTION);
    misc_stats_dict = misc_record.as_map();

    const Variant* tutorial = meta_progression.find_value(TUTORIAL_SECTION, TUTORIAL_KEY);
    if (tutorial && tutorial->is_map()) {
        tutorialisation_dict = tutorial->as_map();
        for (std::string_view flag : TUTORIAL_FLAGS) {
            const Variant* have = tutorialisation_dict.find(flag);
            if (have && have->is_bool()) continue;
            if (have)
                note_impossible(std::string(TUTORIAL_SECTION) + "/" + std::string(flag),
                                "= " + engine::ConfigFile::value_to_text(*have));
            tutorialisation_dict.set(flag, false);
        }
    }

    // Values the game never writes come from damage or an edit: the file as it was is kept, and
    // only those values are reset, so the rest of the progress stays.
    if (impossible_count_ > 0 && !wrong_shaped)
        keep_damaged_file_aside(path, "holds " + std::to_string(impossible_count_) +
                                          " value(s) the game never writes (the first: " +
                                          first_impossible_ + "), reset to their defaults");
    save_meta_progression_file();
}

IoStatus MetaProgression::save_if_changed() {
    if (!changed_) return IoStatus::Ok;
    changed_ = false;
    return save_meta_progression_file();
}

IoStatus MetaProgression::save_meta_progression_file() {
    // Records that were never read from the file are never written over it.
    if (!loaded_) {
        last_save_status_ = IoStatus::WriteFailed;
        return last_save_status_;
    }
    meta_progression.set_value(CARDS_SECTION, CARDS_KEY, card_unlocks_dict);
    meta_progression.set_value(DECKS_SECTION, DECKS_KEY, starting_decks_dict);
    meta_progression.set_value(CHIPS_SECTION, CHIPS_KEY, unique_chip_dict);
    meta_progression.set_value(MISC_SECTION, MISC_KEY, misc_stats_dict);
    meta_progression.set_value(TUTORIAL_SECTION, TUTORIAL_KEY, tutorialisation_dict);

    const std::string path = current_file_path();
    if (std::find(protected_paths_.begin(), protected_paths_.end(), path) !=
        protected_paths_.end()) {
        last_save_status_ = IoStatus::WriteFailed;
    } else {
        // The title screen makes the subfolder; made here too, so that no caller can lose
        // progress by coming first.
        engine::ensure_dir(engine::parent_dir(path));
        last_save_status_ = engine::has_feature("standalone")
                                ? meta_progression.save_encrypted_pass(path, config_.password)
                                : meta_progression.save(path);
    }
    if (last_save_status_ != IoStatus::Ok && problems_)
        problems_->report_save_failed(SavedFile::Progress, path, last_save_status_);
    return last_save_status_;
}

void MetaProgression::create_meta_progression_file() {
    card_unlocks_dict.clear();
    for (const auto& [id, record] : cards_.card_dictionary())
        card_unlocks_dict.set(id, record.is_collectable() ? default_card_record() : VariantMap{});
    starting_decks_dict.clear();
    for (const auto& entry : decks_.starting_deck_dictionary())
        starting_decks_dict.set(entry.first, default_deck_record());
    unique_chip_dict.clear();
    for (std::string_view id : UNIQUE_CHIP_RELIC_IDS)
        unique_chip_dict.set(id, default_chip_record());
    misc_stats_dict = default_misc_record();
    // The tutorial flags stay as they are in memory.
}

void MetaProgression::update_meta_progression_file_with_newly_created_cards() {
    const VariantMap fresh = default_card_record();
    // Stored records first, where they stand (one pass: the set holds hundreds of records).
    std::set<std::string, std::less<>> stored_ids;
    for (auto& [id, stored] : card_unlocks_dict) {
        stored_ids.insert(id);
        const CardRecord* record = cards_.find_card(id);
        if (!record || !record->is_collectable()) continue;  // left as they are
        if (stored.is_int()) {
            // An early file kept only the unlock state.
            VariantMap upgraded = fresh;
            upgraded.set("collected_status", stored);
            stored = Variant(std::move(upgraded));
        }
        complete_record(stored, fresh, std::string(CARDS_SECTION) + "/" + id);
    }
    // Then the collectable cards the file did not know, in catalogue order.
    for (const auto& [id, record] : cards_.card_dictionary())
        if (record.is_collectable() && !stored_ids.contains(id)) card_unlocks_dict.set(id, fresh);
}

void MetaProgression::update_meta_progression_file_with_newly_created_decks() {
    const VariantMap fresh = default_deck_record();
    for (const auto& entry : decks_.starting_deck_dictionary()) {
        Variant* stored = starting_decks_dict.find(entry.first);
        if (!stored)
            starting_decks_dict.set(entry.first, fresh);
        else
            complete_record(*stored, fresh, std::string(DECKS_SECTION) + "/" + entry.first);
    }
}

void MetaProgression::update_meta_progression_file_with_newly_created_unique_chips() {
    const VariantMap fresh = default_chip_record();
    for (std::string_view id : UNIQUE_CHIP_RELIC_IDS) {
        Variant* stored = unique_chip_dict.find(id);
        if (!stored)
            unique_chip_dict.set(id, fresh);
        else
            complete_record(*stored, fresh, std::string(CHIPS_SECTION) + "/" + std::string(id));
    }
}

}  // namespace game
