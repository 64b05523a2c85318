/*
 * Turns reports of file trouble into an error line and a queued notice. Failed saves and
 * unreadable files first pass mark_reported, which lets one report per file through; the two
 * run-specific reports skip that gate. A report that gets through ends in add_notice, which queues
 * the notice and then signals the listener, and take_notices hands over the queue and leaves it
 * empty.
 */
#include "game/shell/save_problems.h"

#include "engine/core/log.h"

namespace game {

namespace {

std::string_view file_label(SavedFile file) {
    switch (file) {
        case SavedFile::Settings:
            return "settings";
        case SavedFile::Progress:
            return "progress";
        case SavedFile::Run:
            return "run save";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "file";
}

}  // namespace

std::string_view SaveProblems::notice_key(SavedFile file, bool unreadable) {
    switch (file) {
        case SavedFile::Settings:
            return unreadable ? "SAVE_NOTICE_SETTINGS_UNREADABLE"
                              : "SAVE_NOTICE_SETTINGS_NOT_SAVED";
        case SavedFile::Progress:
            return unreadable ? "SAVE_NOTICE_PROGRESS_UNREADABLE"
                              : "SAVE_NOTICE_PROGRESS_NOT_SAVED";
        case SavedFile::Run:
            return unreadable ? "SAVE_NOTICE_RUN_UNREADABLE" : "SAVE_NOTICE_RUN_NOT_SAVED";
    }
    return "";
}

bool SaveProblems::mark_reported(SavedFile file) {
    // The enumerator's value is the index, so reported_ needs a slot for each one; a new
    // enumerator must come with a larger array.
    bool& reported = reported_[static_cast<size_t>(file)];
    if (reported) return false;
    reported = true;
    return true;
}

void SaveProblems::report_save_failed(SavedFile file, const std::string& path,
                                      engine::IoStatus status) {
    // The flag is shared with report_unreadable: once a file was reported unreadable, a later
    // failed write of it adds neither line nor notice.
    if (!mark_reported(file)) return;
    engine::print_error("hitstand: the " + std::string(file_label(file)) +
                        " could not be saved to " + path + " (" + engine::to_string(status) +
                        "); the game goes on with them in memory.");
    add_notice({std::string(notice_key(file, false)), {}});
}

void SaveProblems::report_unreadable(SavedFile file, const std::string& path,
                                     engine::IoStatus status) {
    if (!mark_reported(file)) return;
    engine::print_error("hitstand: the " + std::string(file_label(file)) + " file " + path +
                        " could not be read (" + engine::to_string(status) +
                        "); it is left as it is and nothing is saved over it until the game "
                        "restarts.");
    add_notice({std::string(notice_key(file, true)), {}});
}

// Leaves the Run flag alone, so this report does not silence a later failed save of the run. For a
// kept_as of "saves/run_1.cfg" the notice gets "run_1.cfg"; without a slash, npos + 1 wraps to 0
// and the whole string is used.
void SaveProblems::report_run_kept_aside(const std::string& path, const std::string& kept_as,
                                         const std::string& why) {
    engine::print_error("hitstand: the run save " + path + " " + why + "; kept as " + kept_as +
                        ".");
    // The folder is the file's own; its name alone fits the notice.
    add_notice({std::string(RUN_KEPT_ASIDE_KEY),
                {{"kept_as", kept_as.substr(kept_as.find_last_of('/') + 1)}}});
}

void SaveProblems::report_new_run_not_started(const std::string& path, engine::IoStatus status) {
    engine::print_error("hitstand: a new run could not start: its save could not be written to " +
                        path + " (" + engine::to_string(status) + ").");
    add_notice({std::string(NEW_RUN_NOT_STARTED_KEY), {}});
}

void SaveProblems::add_notice(Notice notice) {
    // Queued before the signal, because a listener may call take_notices inside emit and would
    // otherwise find nothing.
    notices_.push_back(std::move(notice));
    notice_added.emit();
}

bool SaveProblems::was_reported(SavedFile file) const {
    return reported_[static_cast<size_t>(file)];
}

std::vector<SaveProblems::Notice> SaveProblems::take_notices() {
    std::vector<Notice> taken;
    taken.swap(notices_);
    return taken;
}

std::vector<std::string> SaveProblems::keys_of(const std::vector<Notice>& notices) {
    std::vector<std::string> keys;
    for (const Notice& n : notices)
        keys.push_back(n.key);
    return keys;
}

}  // namespace game
