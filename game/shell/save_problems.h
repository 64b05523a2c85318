#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/io/io_status.h"

namespace game {

// The player's files that the game writes.
enum class SavedFile { Settings, Progress, Run };

// Where every store tells that one of the player's files could not be read or saved (and the run
// save that it was damaged and kept aside). The game goes on with its values in memory; the
// player is told once per file and launch: one line on stderr and a short notice on screen
// (shown by the SaveNotice node of the tree services).
//
// A store calls report_save_failed when a write of its file failed (folder read-only, disk full,
// size limit), and report_unreadable when its file exists but could not be read, so that the
// store leaves it as it is and writes nothing over it for the rest of the launch. Later reports
// of a file already reported change nothing.
class SaveProblems {
  public:
    void report_save_failed(SavedFile file, const std::string& path, engine::IoStatus status);
    void report_unreadable(SavedFile file, const std::string& path, engine::IoStatus status);
    // A damaged run save kept aside under `kept_as` (the damage path), so that the title offers
    // no Continue: said once, since the next look finds no file. `why` completes the stderr
    // line. (The settings and the progress say theirs on stderr only: they go on with what
    // could be kept.)
    void report_run_kept_aside(const std::string& path, const std::string& kept_as,
                               const std::string& why);
    // A new run that could not start because its first save could not be written. Said every
    // time, since each time the player asked for it.
    void report_new_run_not_started(const std::string& path, engine::IoStatus status);

    bool was_reported(SavedFile file) const;

    // A notice: a translation key and the values of its placeholders.
    struct Notice {
        std::string key;
        std::vector<std::pair<std::string, std::string>> values;
        bool operator==(const Notice&) const = default;
    };
    // The notices not yet shown, oldest first; taking them empties the list.
    std::vector<Notice> take_notices();
    // Just the keys of notices taken.
    static std::vector<std::string> keys_of(const std::vector<Notice>& notices);
    bool has_notices() const { return !notices_.empty(); }
    // Emitted after a notice was added.
    engine::Signal<> notice_added;

    // The notice key of a problem (also for tests).
    static std::string_view notice_key(SavedFile file, bool unreadable);
    static constexpr std::string_view RUN_KEPT_ASIDE_KEY = "SAVE_NOTICE_RUN_KEPT_ASIDE";
    static constexpr std::string_view NEW_RUN_NOT_STARTED_KEY = "SAVE_NOTICE_NEW_RUN_NOT_STARTED";

  private:
    bool mark_reported(SavedFile file);
    void add_notice(Notice notice);

    std::array<bool, 3> reported_{};
    std::vector<Notice> notices_;
};

}  // namespace game
