/*
 * Loads the player's settings, repairs what is missing or out of range, and writes them back when
 * something changed. Each setting lives twice: in its file form in player_settings_ and as a live
 * member the game reads. save_new_value updates both and may raise changed_, set_setting updates
 * only the live member, and the disk is written only by save_if_changed. The constructor runs
 * load, so the members are filled from the start. Once writes_refused_ is set, later saves leave
 * the file untouched.
 */
#include "game/shell/player_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/text/translation.h"
#include "game/shell/global_storefront.h"
#include "game/shell/save_problems.h"

namespace game {

namespace {

using engine::IoStatus;
using engine::Variant;

// Volume and Real accept the same values; they differ in meaning, since a volume is stored as a
// step and converted to decibels for its live member.
enum class Kind { Volume, Bool, Int, Real, String };

// The bounds lo and hi are read only when clamped is true; the zeros in other rows are no limits.
struct KeyInfo {
    std::string_view key;
    Kind kind;
    bool clamped;  // kept within lo..hi on load, a clamped value written back
    double lo;
    double hi;
};

// load walks this table, so a key without a row is neither repaired nor copied to its member.
// card_back_index is not clamped because it wraps around instead.
constexpr std::array<KeyInfo, 20> KEY_RULES = {{
    {"music", Kind::Volume, true, 0, 10},           {"sound", Kind::Volume, true, 0, 10},
    {"is_fullscreen", Kind::Bool, false, 0, 0},     {"windowed_multiplier", Kind::Int, true, 1, 4},
    {"language", Kind::String, false, 0, 0},        {"animation_speed", Kind::Real, true, 0.75, 3},
    {"glitched_intensity", Kind::Int, true, 0, 3},  {"show_cigarette", Kind::Bool, false, 0, 0},
    {"play_hover_clicks", Kind::Bool, false, 0, 0}, {"unlock_all", Kind::Bool, false, 0, 0},
    {"face_index", Kind::Int, false, 0, 0},         {"background_index", Kind::Int, false, 0, 0},
    {"hair_index", Kind::Int, false, 0, 0},         {"facial_hair_index", Kind::Int, false, 0, 0},
    {"glasses_index", Kind::Int, false, 0, 0},      {"clothes_index", Kind::Int, false, 0, 0},
    {"accessory_index", Kind::Int, false, 0, 0},    {"hat_index", Kind::Int, false, 0, 0},
    {"border_index", Kind::Int, false, 0, 0},       {"card_back_index", Kind::Int, false, 0, 0},
}};

// These two repeat the animation_speed row above and must change with it: load clamps by the
// table, set_setting by these.
constexpr double MIN_ANIMATION_SPEED = 0.75;
constexpr double MAX_ANIMATION_SPEED = 3.0;

const KeyInfo* find_info(std::string_view key) {
    for (const KeyInfo& s : KEY_RULES)
        if (s.key == key) return &s;
    return nullptr;
}

// Accepts 3.0 but refuses 3.5 and 3e9, so the later cast to int neither drops a fraction nor
// overflows.
bool fits_int(double v) {
    return std::isfinite(v) && v == std::floor(v) && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
}

// Whether a value can stand for a key of this kind: the right type and, for numbers, finite
// (and a whole number within int range for the integer keys). Anything else counts as missing.
bool usable(Kind kind, const Variant& v) {
    switch (kind) {
        case Kind::Volume:
        case Kind::Real:
            return v.is_number() && std::isfinite(v.as_real());
        case Kind::Int:
            // An integer is compared in its own type, without a detour through double; a real must
            // also be whole, so 2.0 passes for an integer key and 2.5 does not.
            if (v.is_int())
                return v.as_int() >= std::numeric_limits<int>::min() &&
                       v.as_int() <= std::numeric_limits<int>::max();
            return v.is_real() && fits_int(v.as_real());
        case Kind::Bool:
            return v.is_bool();
        case Kind::String:
            return v.is_string();
    }
    return false;
}

// The value within lo..hi, or nothing when it already is. The bound keeps the stored number's
// type where the bound is whole.
std::optional<Variant> clamp_to(const KeyInfo& rule, const Variant& v) {
    // Expects a value that has passed usable: a NaN would fail both comparisons and count as in
    // range.
    const double x = v.as_real();
    double bound;
    if (x > rule.hi)
        bound = rule.hi;
    else if (x < rule.lo)
        bound = rule.lo;
    else
        return std::nullopt;
    // A windowed_multiplier of 9 becomes the integer 4 and a music step of 12.5 the real 10.0. An
    // animation_speed stored as integer 0 becomes the real 0.75, because that bound is not whole.
    if ((rule.kind == Kind::Int || v.is_int()) && bound == std::floor(bound))
        return Variant(static_cast<int64_t>(bound));
    return Variant(bound);
}

}  // namespace

// file_path_ is built from folder_, not from the moved-from parameter, so folder_ has to be
// declared before it in the class. problems may be null; failures are then not reported.
PlayerSettings::PlayerSettings(const GlobalStorefront& storefront, engine::Translation& translation,
                               std::string user_data_folder, SaveProblems* problems)
    : storefront_(storefront),
      translation_(translation),
      folder_(std::move(user_data_folder)),
      file_path_(engine::join_path(folder_, FILE_NAME)),
      problems_(problems) {
    load();
}

// Step 10 gives 0 dB and step 5 about -6.02 dB. Zero and below mean silence and return before the
// logarithm, which has no finite value there.
double PlayerSettings::volume_step_to_db(double step) {
    if (step <= 0) return -std::numeric_limits<double>::infinity();
    // 20 * log10(step / 10), in the form whose inverse below gives every whole step back.
    return std::log(step / 10.0) * 8.6858896380650365530225783783321;
}

int PlayerSettings::volume_db_to_step(double db) {
    // Neither value may reach the formula's cast unchecked in the NaN case, since converting NaN
    // to int is undefined; silence maps back to step 0.
    if (std::isnan(db) || db == -std::numeric_limits<double>::infinity()) return 0;
    // Rounds down to a whole step: -7 dB works out at about 4.47 and gives 4. Levels above 0 dB
    // are not capped at step 10.
    return static_cast<int>(std::floor(10.0 * std::exp(db * 0.11512925464970228420089957273422)));
}

// The C++ remainder takes the sign of the index, so a negative one is shifted up: with a count of
// 5, -1 gives 4 and 7 gives 2. A count of zero or less gives 0 instead of dividing by it.
int PlayerSettings::wrap_index(int64_t index, int count) {
    if (count <= 0) return 0;
    int64_t r = index % count;
    if (r < 0) r += count;
    return static_cast<int>(r);
}

// Defaults are in file form, so volumes are steps, not decibels. Each one must be usable for its
// key's kind, or save_new_value drops it. An unknown key gives an empty Variant.
Variant PlayerSettings::default_value(std::string_view key) const {
    if (key == "music" || key == "sound") return static_cast<int64_t>(default_volume);
    if (key == "is_fullscreen") return true;
    if (key == "windowed_multiplier") return default_windowed_multiplier;
    if (key == "language") return "";
    if (key == "animation_speed") return default_animation_speed;
    if (key == "glitched_intensity") return default_glitched_intensity;
    if (key == "show_cigarette") return default_show_cigarette;
    if (key == "play_hover_clicks") return default_play_hover_clicks;
    if (key == "unlock_all") return default_unlock_all;
    if (key == "face_index") return default_face_index;
    if (key == "background_index") return default_background_index;
    if (key == "hair_index") return default_hair_index;
    if (key == "facial_hair_index") return default_facial_hair_index;
    if (key == "glasses_index") return default_glasses_index;
    if (key == "clothes_index") return default_clothes_index;
    if (key == "accessory_index") return default_accessory_index;
    if (key == "hat_index") return default_hat_index;
    if (key == "border_index") return default_border_index;
    if (key == "card_back_index") return default_card_back_index;
    return {};
}

// Changes the live member only; the file form and changed_ stay as they are. An unknown key or
// unusable value returns false and changes nothing. Volumes and integer settings are not clamped
// here, so callers bound them first, as load does through the table.
bool PlayerSettings::set_setting(std::string_view key, const Variant& value) {
    const KeyInfo* rule = find_info(key);
    if (!rule || !usable(rule->kind, value)) return false;

    static constexpr std::array<std::pair<std::string_view, bool PlayerSettings::*>, 4> bools = {{
        {"is_fullscreen", &PlayerSettings::is_fullscreen},
        {"show_cigarette", &PlayerSettings::show_cigarette},
        {"play_hover_clicks", &PlayerSettings::play_hover_clicks},
        {"unlock_all", &PlayerSettings::unlock_all},
    }};
    // A new integer setting needs a row here as well as in KEY_RULES and default_value; without it
    // the call returns true but sets no member. card_back_index is absent because its own branch
    // below wraps it.
    static constexpr std::array<std::pair<std::string_view, int PlayerSettings::*>, 11> ints = {{
        {"windowed_multiplier", &PlayerSettings::windowed_multiplier},
        {"glitched_intensity", &PlayerSettings::glitched_intensity},
        {"face_index", &PlayerSettings::face_index},
        {"background_index", &PlayerSettings::background_index},
        {"hair_index", &PlayerSettings::hair_index},
        {"facial_hair_index", &PlayerSettings::facial_hair_index},
        {"glasses_index", &PlayerSettings::glasses_index},
        {"clothes_index", &PlayerSettings::clothes_index},
        {"accessory_index", &PlayerSettings::accessory_index},
        {"hat_index", &PlayerSettings::hat_index},
        {"border_index", &PlayerSettings::border_index},
    }};

    if (key == "music") {
        music_volume = volume_step_to_db(value.as_real());
    } else if (key == "sound") {
        sound_volume = volume_step_to_db(value.as_real());
    } else if (key == "language") {
        language = value.as_string();
    } else if (key == "animation_speed") {
        // Every scaled time divides by the speed: it never leaves its range.
        animation_speed = std::clamp(value.as_real(), MIN_ANIMATION_SPEED, MAX_ANIMATION_SPEED);
    } else if (key == "card_back_index") {
        card_back_index = wrap_index(value.as_int(), CARD_BACK_COUNT);
    } else {
        for (const auto& [name, member] : bools)
            if (name == key) this->*member = value.as_bool();
        for (const auto& [name, member] : ints)
            if (name == key) this->*member = static_cast<int>(value.as_int());
    }
    return true;
}

// An unusable value for a known key is dropped silently. A key without a rule is stored unchecked,
// and set_setting then ignores it.
void PlayerSettings::save_new_value(std::string_view key, const Variant& value) {
    const KeyInfo* rule = find_info(key);
    if (rule && !usable(rule->kind, value)) return;
    Variant stored = value;
    // A whole number that arrived as a real is stored as an integer, 2.0 as 2.
    if (rule && rule->kind == Kind::Int) stored = Variant(static_cast<int64_t>(value.as_int()));
    if (key == "card_back_index") stored = wrap_index(value.as_int(), CARD_BACK_COUNT);
    // The store and the live member receive the same normalised value; changed_ rises only when
    // set_value reports true.
    if (player_settings_.set_value(SECTION, key, stored)) changed_ = true;
    set_setting(key, stored);
}

// Goes through set_setting on purpose of scope: the live window values change while the stored
// ones remain, so a save does not write the held window to the file.
void PlayerSettings::hold_window_for_launch(int multiplier) {
    set_setting("is_fullscreen", false);
    set_setting("windowed_multiplier", static_cast<int64_t>(std::clamp(multiplier, 1, 4)));
}

void PlayerSettings::set_to_defaults_and_save() {
    for (std::string_view key : KEYS)
        save_new_value(key, default_value(key));
    // Forces the next save_if_changed to write, even if every stored value already equalled its
    // default.
    changed_ = true;
}

IoStatus PlayerSettings::save_if_changed() {
    if (!changed_) return IoStatus::Ok;
    // Cleared before the attempt, so after a failed write the next try waits for another change. A
    // call with nothing to save returns Ok, while last_save_status_ keeps the result of the last
    // attempt.
    changed_ = false;
    if (writes_refused_) {
        last_save_status_ = IoStatus::WriteFailed;
        return last_save_status_;
    }
    // A fresh profile has no data folder yet: the settings are its first file.
    engine::ensure_dir(folder_);
    last_save_status_ = player_settings_.save(file_path_);
    if (last_save_status_ != IoStatus::Ok && problems_)
        problems_->report_save_failed(SavedFile::Settings, file_path_, last_save_status_);
    return last_save_status_;
}

// An empty stored language means following the storefront's locale.
void PlayerSettings::apply_language(const std::string& stored) {
    translation_.set_locale(stored.empty() ? storefront_.get_current_locale_code() : stored);
}

// A file that cannot be read stays untouched, a damaged one is moved aside first, and a missing
// one is simply created from the defaults. A file that loads is repaired key by key and rewritten
// only if a repair changed it.
void PlayerSettings::load() {
    engine::ConfigFile loaded;
    load_status_ = loaded.load(file_path_);
    if (load_status_ != IoStatus::Ok) {
        if (load_status_ == IoStatus::ReadFailed) {
            // A passing fault (no access, no descriptor, an I/O error) must not cost the player
            // the file: it stays as it is and the defaults hold in memory only.
            writes_refused_ = true;
            if (problems_)
                problems_->report_unreadable(SavedFile::Settings, file_path_, load_status_);
        } else if (load_status_ != IoStatus::NotFound) {
            keep_damaged_file_aside();
        }
        player_settings_ = engine::ConfigFile{};
        // This must follow the handling above: the damaged file has been moved or writes are
        // refused by now, so saving the defaults cannot overwrite it.
        set_to_defaults_and_save();
        apply_language("");
        save_if_changed();
        return;
    }
    player_settings_ = std::move(loaded);

    for (const KeyInfo& rule : KEY_RULES) {
        const Variant* found = player_settings_.find_value(SECTION, rule.key);
        if (!found || !usable(rule.kind, *found)) {
            // Missing, of the wrong type or not finite: the default takes its place.
            save_new_value(rule.key, default_value(rule.key));
            if (rule.key == "language") apply_language("");
            continue;
        }
        // A copy is needed, because save_new_value below changes the store that found points into.
        Variant value = *found;
        if (rule.clamped) {
            if (std::optional<Variant> bounded = clamp_to(rule, value)) {
                value = *bounded;
                save_new_value(rule.key, value);
            }
        } else if (rule.key == "card_back_index") {
            const int wrapped = wrap_index(value.as_int(), CARD_BACK_COUNT);
            // Only a changed index is saved, so a file already in order is not marked as changed.
            if (wrapped != value.as_int()) {
                value = wrapped;
                save_new_value(rule.key, value);
            }
        }
        // Values that needed no repair reach their live member here, without marking the file as
        // changed.
        set_setting(rule.key, value);
        if (rule.key == "language") apply_language(value.as_string());
    }
    // One write covers the repairs of all keys.
    save_if_changed();
}

void PlayerSettings::keep_damaged_file_aside() {
    // An empty path back means the move failed; the caller then goes on with the defaults in
    // memory only.
    set_aside_path_ = engine::move_aside(file_path_, "damaged");
    if (!set_aside_path_.empty()) {
        engine::print_error("hitstand: the settings file " + file_path_ +
                            " could not be parsed; kept as " + set_aside_path_ +
                            "; starting with the default settings.");
        return;
    }
    // Not moved: it is not written over either.
    writes_refused_ = true;
    engine::print_error("hitstand: the settings file " + file_path_ +
                        " could not be parsed nor moved aside; it is left as it is and the "
                        "settings are not saved.");
}

}  // namespace game
