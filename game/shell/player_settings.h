#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/io/config_file.h"
#include "engine/io/io_status.h"
#include "game/catalogue/asset_paths.h"

namespace engine {
class Translation;
}

namespace game {

class GlobalStorefront;
class SaveProblems;

// The player's options and ID-card portrait, kept in `player_settings.cfg` directly in the user
// data folder (always plain). Readers read the members; changes go through save_new_value.
//
// Writes are coalesced: a change marks the store changed, and save_if_changed writes the whole
// file once (the services call it at the end of every frame and when they close), so a frame
// never writes the file more than once. The load writes at most once.
//
// A file that was read whole but does not parse is kept aside under a timestamped name (one
// line on stderr) before the defaults are written. A file that exists but cannot be read (no
// access, no free file descriptor, an I/O error) is left where it is: the defaults are used and
// nothing is written for the rest of the process. Both that and a failed write are reported to
// `problems` (once per launch).
//
// Start-up order: created after GlobalStorefront (it asks for the client's language while it
// loads) and before SystemParameters computes its scaled times. The constructor loads the file.
class PlayerSettings {
  public:
    static constexpr std::string_view FILE_NAME = "player_settings.cfg";
    static constexpr std::string_view SECTION = "Settings";
    // The card backs of the art store; card_back_index is kept within them.
    static constexpr int CARD_BACK_COUNT = asset_paths::CARD_BACK_COUNT;

    // The twenty keys in the order a fresh file receives them and the load reads them.
    static constexpr std::array<std::string_view, 20> KEYS = {"music",
                                                              "sound",
                                                              "is_fullscreen",
                                                              "windowed_multiplier",
                                                              "language",
                                                              "animation_speed",
                                                              "glitched_intensity",
                                                              "show_cigarette",
                                                              "play_hover_clicks",
                                                              "unlock_all",
                                                              "face_index",
                                                              "background_index",
                                                              "hair_index",
                                                              "facial_hair_index",
                                                              "glasses_index",
                                                              "clothes_index",
                                                              "accessory_index",
                                                              "hat_index",
                                                              "border_index",
                                                              "card_back_index"};

    // Loads `<user_data_folder>/player_settings.cfg` (creating the folder for the first write),
    // applies the language to `translation`.
    PlayerSettings(const GlobalStorefront& storefront, engine::Translation& translation,
                   std::string user_data_folder, SaveProblems* problems = nullptr);

    // Stores the value under the key, applies it (set_setting) and marks the file to be written
    // (save_if_changed). A value of the wrong type (or not finite) for a known key is dropped:
    // nothing is stored. A failed write leaves the member with the new value for the rest of
    // the process.
    void save_new_value(std::string_view key, const engine::Variant& value);
    // Applies the value to its member only: volumes become decibels, the animation speed is
    // kept within 0.75..3, the card back within the card backs. Returns false (and changes
    // nothing) for an unknown key or a value of the wrong type or not finite.
    bool set_setting(std::string_view key, const engine::Variant& value);
    // This launch's window, asked for on the command line: windowed at `multiplier` (1 to 4) in
    // the members only, so the stored window mode stays for the next launch; a change in the
    // settings panel stores and applies as usual.
    void hold_window_for_launch(int multiplier);
    // Saves the default of each of the twenty keys (one write follows). Leaves the
    // translation's locale alone.
    void set_to_defaults_and_save();

    // Whether a change waits to be written.
    bool has_unsaved_changes() const { return changed_; }
    // Writes the file when a change waits; Ok when nothing did. After an unreadable file nothing
    // is written (WriteFailed). A failure is reported once per launch.
    engine::IoStatus save_if_changed();

    // The default value of a known key, as it is stored (nil for an unknown key).
    engine::Variant default_value(std::string_view key) const;

    // Step 0..10 to decibels (0 gives minus infinity) and back (rounded down).
    static double volume_step_to_db(double step);
    static int volume_db_to_step(double db);
    // An index wrapped into 0..count-1 (for the portrait layers, whose frame counts the
    // portrait knows). 0 when count is not positive.
    static int wrap_index(int64_t index, int count);

    // How the file loaded at start-up, and the status of the most recent write.
    engine::IoStatus load_status() const { return load_status_; }
    engine::IoStatus last_save_status() const { return last_save_status_; }
    // Where a file that did not parse was kept ("" when none was).
    const std::string& set_aside_path() const { return set_aside_path_; }
    const std::string& file_path() const { return file_path_; }
    // The file object as loaded and written (unknown keys and sections kept).
    const engine::ConfigFile& player_settings() const { return player_settings_; }

    // Members, zero until the load has run (the constructor runs it).
    double music_volume = 0.0;  // decibels
    double sound_volume = 0.0;  // decibels
    bool is_fullscreen = false;
    int windowed_multiplier = 0;
    std::string language;
    double animation_speed = 0.0;
    int glitched_intensity = 0;
    bool show_cigarette = false;
    bool play_hover_clicks = false;
    bool unlock_all = false;
    int face_index = 0;
    int background_index = 0;
    int hair_index = 0;
    int facial_hair_index = 0;
    int glasses_index = 0;
    int clothes_index = 0;
    int accessory_index = 0;
    int hat_index = 0;
    int border_index = 0;
    int card_back_index = 0;

    // Defaults.
    const double default_volume = 2;
    const int default_windowed_multiplier = 2;
    const double default_animation_speed = 1;
    const int default_glitched_intensity = 1;
    const bool default_show_cigarette = false;
    const bool default_play_hover_clicks = true;
    const bool default_unlock_all = false;
    const int default_face_index = 0;
    const int default_background_index = 0;
    const int default_hair_index = 0;
    const int default_facial_hair_index = 0;
    const int default_glasses_index = 0;
    const int default_clothes_index = 0;
    const int default_accessory_index = 0;
    const int default_hat_index = 0;
    const int default_border_index = 0;
    const int default_card_back_index = 0;

  private:
    void load();
    void apply_language(const std::string& stored);
    void keep_damaged_file_aside();

    const GlobalStorefront& storefront_;
    engine::Translation& translation_;
    std::string folder_;
    std::string file_path_;
    engine::ConfigFile player_settings_;
    SaveProblems* problems_;
    engine::IoStatus load_status_ = engine::IoStatus::NotFound;
    engine::IoStatus last_save_status_ = engine::IoStatus::Ok;
    std::string set_aside_path_;
    bool changed_ = false;
    // The file could not be read: nothing is written over it this process.
    bool writes_refused_ = false;
};

}  // namespace game
