#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/io/io_status.h"

namespace game {

// The player's files that the game writes.
enum class SavedFile { Settings, Progress, Run };

// Where every store tells that one of the player's files could not be read or saved. The game
// goes on with its values in memory; the player is told once per file and launch: one line on
// stderr and a short notice on screen (shown by the SaveNotice node of the tree services).
//
// A store calls report_save_failed when a write of its file failed (folder read-only, disk full,
// size limit), and report_unreadable when its file exists but could not be read, so that the
// store leaves it as it is and writes nothing over it for the rest of the launch. Later reports
// of a file already reported change nothing.
class SaveProblems {
  public:
    void report_save_failed(SavedFile file, const std::string& path, engine::IoStatus status);
    void report_unreadable(SavedFile file, const std::string& path, engine::IoStatus status);

    bool was_reported(SavedFile file) const;

    // The notices not yet shown (translation keys), oldest first; taking them empties the list.
    std::vector<std::string> take_notices();
    bool has_notices() const { return !notices_.empty(); }
    // Emitted after a notice was added.
    engine::Signal<> notice_added;

    // The notice key of a problem (also for tests).
    static std::string_view notice_key(SavedFile file, bool unreadable);

  private:
    bool mark_reported(SavedFile file);

    std::array<bool, 3> reported_{};
    std::vector<std::string> notices_;
};

}  // namespace game
