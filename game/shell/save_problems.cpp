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
    bool& reported = reported_[static_cast<size_t>(file)];
    if (reported) return false;
    reported = true;
    return true;
}

void SaveProblems::report_save_failed(SavedFile file, const std::string& path,
                                      engine::IoStatus status) {
    if (!mark_reported(file)) return;
    engine::print_error("hitstand: the " + std::string(file_label(file)) +
                        " could not be saved to " + path + " (" + engine::to_string(status) +
                        "); the game goes on with them in memory.");
    notices_.emplace_back(notice_key(file, false));
    notice_added.emit();
}

void SaveProblems::report_unreadable(SavedFile file, const std::string& path,
                                     engine::IoStatus status) {
    if (!mark_reported(file)) return;
    engine::print_error("hitstand: the " + std::string(file_label(file)) + " file " + path +
                        " could not be read (" + engine::to_string(status) +
                        "); it is left as it is and nothing is saved over it until the game "
                        "restarts.");
    notices_.emplace_back(notice_key(file, true));
    notice_added.emit();
}

bool SaveProblems::was_reported(SavedFile file) const {
    return reported_[static_cast<size_t>(file)];
}

std::vector<std::string> SaveProblems::take_notices() {
    std::vector<std::string> taken;
    taken.swap(notices_);
    return taken;
}

}  // namespace game
