#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/config_file.h"
#include "engine/io/io_status.h"
#include "game/run/run_save_format.h"

namespace game {

class SaveProblems;
class SeededRNG;
class SystemParameters;
struct RunState;

// What a look at the run save found.
enum class RunSaveResult {
    Loaded,        // a run this game can continue
    Missing,       // no file
    Unrecognised,  // read whole, but not a run save of this game: moved aside
    Unreadable,    // could not be read (access, descriptors, memory): left as it is
};

// What the title screen shows of a save.
struct RunSaveSummary {
    RunSaveResult result = RunSaveResult::Missing;
    int player_hitpoints = 100;
    int player_chips = 25;
    std::string floor_name = "tavern";
    std::string player_starting_deck;

    bool can_continue() const { return result == RunSaveResult::Loaded; }
};

// The run save `save_game.cfg`, a global service: plain in subfolder 0, or encrypted with the
// run-save password in subfolder 1 in a "standalone" build (the build's flags are read at each
// call). Every write replaces the file atomically, so a crash leaves the old or the new file.
//
// A player's run lives in this file, so it is never lost and never trusted unchecked:
// - every value is checked when read (RunSaveFormat::read); a file that was read whole but does
//   not parse, does not decrypt or fails a check is "unrecognised": it is moved aside under a
//   timestamped name in the same folder (one line on stderr says where) and the game goes on
//   as without a save;
// - a file that could not be read at all is left where it is, and nothing is written over it
//   or deleted until the game restarts; the save problems tell the player;
// - a failed write is told through the save problems (once per launch); the run goes on in
//   memory. A new run whose first save fails does not start, and is told each time.
class RunSave {
  public:
    static constexpr std::string_view FILE_NAME = "save_game.cfg";
    // The tag of a file moved aside, "save_game.cfg.damaged-<YYYYmmdd-HHMMSS>", as for the
    // other player files.
    static constexpr std::string_view SET_ASIDE_TAG = "damaged";

    // The parameters (the run-save password, read at each load and save), the catalogues and
    // the save problems (where unreadable files and failed saves are reported; none: not
    // reported) must outlive the store.
    RunSave(std::string user_data_folder, const SystemParameters& parameters,
            RunSaveCatalogues catalogues, SaveProblems* problems = nullptr);
    RunSave(const RunSave&) = delete;
    RunSave& operator=(const RunSave&) = delete;

    // This build's file: `1/save_game.cfg` with the feature "standalone", else `0/save_game.cfg`.
    std::string path() const;
    static std::string path_in(const std::string& user_data_folder);

    // The run controller's load: reads this build's file; when it is a run, sets the five
    // streams' states and every saved field of `run` (defaults for the keys that saves may
    // lack) and keeps the file object for save_game. Otherwise nothing is set.
    RunSaveResult load_game(RunState& run, SeededRNG& rng);
    // The same without the streams (the end-of-run screens read the final deck).
    RunSaveResult read_saved_run(RunState& run);
    // The title screen's look: whether a run can be continued, with what it shows.
    RunSaveSummary probe();

    // Sets all 31 keys on the file object of the last load (a fresh one when there was none)
    // and writes it in the build's form and place.
    engine::IoStatus save_game(const RunState& run, const SeededRNG& rng);
    // A new run's first version (29 keys) from the streams' current states; replaces any file.
    // When it cannot be written the old file and the last load stay as they were, and the save
    // problems are told that the new run could not start.
    engine::IoStatus write_new_run(const SeededRNG& rng);
    // Continue: adds the keys that saves of earlier versions lack to a loadable save and writes
    // it back (also when nothing was added). WriteFailed when there is no loadable save.
    engine::IoStatus write_back_for_continue();
    // Removes this build's file (the other build's is left alone); a missing file is fine. A
    // file that cannot be removed (a read-only folder) holds a run that has ended: it is never
    // offered or loaded again while the game runs, until a new run is written over it.
    void delete_saved_game();

    // Where the last unrecognised file went ("" when none was moved).
    const std::string& set_aside_path() const { return set_aside_path_; }
    // Why the last unrecognised file was refused.
    const std::string& unrecognised_reason() const { return unrecognised_reason_; }
    engine::IoStatus last_save_status() const { return last_save_status_; }
    // Whether this build's file is kept from writes for the rest of the process.
    bool is_write_protected() const;

  private:
    // Loads and checks the build's file into `run` and `streams`.
    RunSaveResult read_file(RunState& run, SavedStreamStates& streams);
    bool has_ended(const std::string& file_path) const;
    void set_aside(const std::string& path, const std::string& why);
    engine::IoStatus write_file(const engine::ConfigFile& file);

    std::string folder_;
    const SystemParameters& parameters_;
    RunSaveCatalogues catalogues_;
    SaveProblems* problems_;
    // The file object of the last successful load; save_game writes onto it.
    engine::ConfigFile file_;
    std::string set_aside_path_;
    std::string unrecognised_reason_;
    engine::IoStatus last_save_status_ = engine::IoStatus::Ok;
    // Files that could not be read or moved aside: never written over or removed.
    std::vector<std::string> protected_paths_;
    // Files of runs that ended but could not be removed: read as missing.
    std::vector<std::string> ended_paths_;
};

}  // namespace game
