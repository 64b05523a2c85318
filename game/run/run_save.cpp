/*
 * Loads, checks, writes and removes the run save. Reads go through read_file, which sorts the
 * outcome into four results and on success keeps the parsed file in file_; writes go through
 * write_file, which refuses protected paths. Two path lists last as long as the object:
 * protected_paths_ blocks writing and deleting, and ended_paths_ makes a file read as missing. A
 * successful write takes its path off the ended list, but nothing takes one off the protected
 * list.
 */
#include "game/run/run_save.h"

#include <algorithm>
#include <utility>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/run_state.h"
#include "game/shell/save_problems.h"

namespace game {

using engine::IoStatus;

namespace {

// Decides both the subfolder and whether the file is encrypted, so path_in, read_file and
// write_file all have to ask it.
bool standalone() {
    return engine::has_feature("standalone");
}

}  // namespace

RunSave::RunSave(std::string user_data_folder, const SystemParameters& parameters,
                 RunSaveCatalogues catalogues, SaveProblems* problems)
    : folder_(std::move(user_data_folder)),
      parameters_(parameters),
      catalogues_(catalogues),
      problems_(problems) {}

std::string RunSave::path_in(const std::string& user_data_folder) {
    return engine::join_path(user_data_folder, standalone() ? SystemParameters::SAVE_FILE_PATH_1
                                                            : SystemParameters::SAVE_FILE_PATH_0);
}

std::string RunSave::path() const {
    return path_in(folder_);
}

// Protection goes by path, so a blocked plain file does not block the encrypted one.
bool RunSave::is_write_protected() const {
    return std::find(protected_paths_.begin(), protected_paths_.end(), path()) !=
           protected_paths_.end();
}

bool RunSave::has_ended(const std::string& file_path) const {
    return std::find(ended_paths_.begin(), ended_paths_.end(), file_path) != ended_paths_.end();
}

RunSaveResult RunSave::read_file(RunState& run, SavedStreamStates& streams) {
    const std::string file_path = path();
    // A run that has ended is gone, even where its file could not be removed.
    if (has_ended(file_path)) return RunSaveResult::Missing;
    engine::ConfigFile loaded;
    std::string parse_error;
    const IoStatus status =
        standalone() ? loaded.load_encrypted_pass(file_path, parameters_.save_file_password())
                     : loaded.load(file_path, &parse_error);
    switch (status) {
        case IoStatus::Ok:
            break;
        case IoStatus::NotFound:
            return RunSaveResult::Missing;
        case IoStatus::ReadFailed:
            // A passing fault must not cost the run: the file stays, and nothing is written
            // over it while the game runs.
            if (!is_write_protected()) protected_paths_.push_back(file_path);
            if (problems_) problems_->report_unreadable(SavedFile::Run, file_path, status);
            return RunSaveResult::Unreadable;
        case IoStatus::ParseError:
            set_aside(file_path, "it does not parse: " + parse_error);
            return RunSaveResult::Unrecognised;
        default:
            set_aside(file_path, "it does not open with the run-save password");
            return RunSaveResult::Unrecognised;
    }
    std::string why;
    if (!RunSaveFormat::read(loaded, catalogues_, run, streams, &why)) {
        set_aside(file_path, why);
        return RunSaveResult::Unrecognised;
    }
    file_ = std::move(loaded);
    return RunSaveResult::Loaded;
}

void RunSave::set_aside(const std::string& file_path, const std::string& why) {
    unrecognised_reason_ = why;
    // Dropped so that a later save_game starts from an empty file object and carries over nothing
    // of an earlier load.
    file_.clear();
    const std::string aside = engine::move_aside(file_path, SET_ASIDE_TAG);
    // An empty name means the move failed. The file then still sits at its path and is protected
    // below, so that the next save cannot overwrite it.
    if (!aside.empty()) {
        set_aside_path_ = aside;
        const std::string what = "is not a run this game can continue (" + why + ")";
        if (problems_)
            problems_->report_run_kept_aside(file_path, aside, what);
        else
            engine::print_error("hitstand: the run save " + file_path + " " + what + "; kept as " +
                                aside + ".");
        return;
    }
    protected_paths_.push_back(file_path);
    engine::print_error("hitstand: the run save " + file_path +
                        " is not a run this game can continue (" + why +
                        ") and could not be moved aside; it is left as it is and nothing is "
                        "saved over it until the game restarts.");
}

RunSaveResult RunSave::load_game(RunState& run, SeededRNG& rng) {
    SavedStreamStates streams{};
    const RunSaveResult result = read_file(run, streams);
    if (result != RunSaveResult::Loaded) return result;
    // Reached only for a loaded run, so a failed load leaves the generators untouched. States are
    // matched by index: streams[i] has to belong to STREAMS[i].
    for (size_t i = 0; i < SeededRNG::STREAMS.size(); ++i)
        (rng.*SeededRNG::STREAMS[i].member).set_state(streams[i]);
    return result;
}

// More than a look: like load_game, this replaces file_ on success and can move the file aside or
// protect its path. The stream states are read too, then dropped.
RunSaveResult RunSave::read_saved_run(RunState& run) {
    SavedStreamStates streams{};
    return read_file(run, streams);
}

RunSaveSummary RunSave::probe() {
    RunState run;
    SavedStreamStates streams{};
    RunSaveSummary summary;
    summary.result = read_file(run, streams);
    // For the other results the summary keeps its defaults, such as 100 hitpoints and 25 chips.
    if (summary.can_continue()) {
        summary.player_hitpoints = run.player_hitpoints;
        summary.player_chips = run.player_chips;
        summary.floor_name = run.floor_name;
        summary.player_starting_deck = run.player_starting_deck;
    }
    return summary;
}

IoStatus RunSave::save_game(const RunState& run, const SeededRNG& rng) {
    // The values go into file_ before the disk is touched, so a failed write does not undo them in
    // memory; the next save sets them again and retries.
    RunSaveFormat::write(file_, run, rng);
    const IoStatus status = write_file(file_);
    if (status != IoStatus::Ok && problems_)
        problems_->report_save_failed(SavedFile::Run, path(), status);
    return status;
}

IoStatus RunSave::write_new_run(const SeededRNG& rng) {
    // The file is replaced whole: nothing of an earlier run survives. Until it is, the old file
    // stays as it was, and so does what was loaded from it.
    engine::ConfigFile first = RunSaveFormat::first_version(RunState::new_run(), rng);
    const IoStatus status = write_file(first);
    if (status != IoStatus::Ok) {
        if (problems_) problems_->report_new_run_not_started(path(), status);
        return status;
    }
    // Moved in only after the write worked, so from here on save_game builds on the new run's file
    // object.
    file_ = std::move(first);
    return status;
}

IoStatus RunSave::write_back_for_continue() {
    RunState run;
    SavedStreamStates streams{};
    // The values read are not used. The call is needed because it checks the save and refreshes
    // file_, to which the next step adds its keys, so it must come first.
    if (read_file(run, streams) != RunSaveResult::Loaded) return IoStatus::WriteFailed;
    RunSaveFormat::add_keys_older_saves_lack(file_);
    const IoStatus status = write_file(file_);
    if (status != IoStatus::Ok && problems_)
        problems_->report_save_failed(SavedFile::Run, path(), status);
    return status;
}

void RunSave::delete_saved_game() {
    // Cleared even when the file stays on disk, so that a later save does not build on the ended
    // run.
    file_.clear();
    const std::string file_path = path();
    if (is_write_protected() || has_ended(file_path)) return;
    // remove_file may also return false because there was no file, so only one that still exists
    // goes on the ended list.
    if (engine::remove_file(file_path) || !engine::file_exists(file_path)) return;
    ended_paths_.push_back(file_path);
    engine::print_error("hitstand: the run save " + file_path +
                        " of a run that has ended could not be removed; it is not offered again "
                        "while the game runs.");
}

IoStatus RunSave::write_file(const engine::ConfigFile& file) {
    const std::string file_path = path();
    if (is_write_protected()) {
        // A protected path fails without touching the disk, and callers handle it like any other
        // failed write: save_game reports it, and write_new_run keeps the old file_.
        last_save_status_ = IoStatus::WriteFailed;
    } else {
        // The subfolder may not exist before the first save. The result is not looked at here; the
        // status of the save itself decides.
        engine::ensure_dir(engine::parent_dir(file_path));
        last_save_status_ =
            standalone() ? file.save_encrypted_pass(file_path, parameters_.save_file_password())
                         : file.save(file_path);
    }
    // What is written now is a run again.
    if (last_save_status_ == IoStatus::Ok) std::erase(ended_paths_, file_path);
    return last_save_status_;
}

}  // namespace game
