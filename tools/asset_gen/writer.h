#pragma once

// Writes generated files under the output folder, making folders as needed. Families may write
// from several threads at once.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/image.h"

namespace asset_gen {

class AssetWriter {
  public:
    explicit AssetWriter(std::string root) : root_(std::move(root)) {}

    const std::string& root() const { return root_; }
    // `relative` is a path as the game names it (see game/catalogue/asset_paths.h).
    void save_png(std::string_view relative, const engine::Image& image);
    void save_text(std::string_view relative, std::string_view text);
    // A sprite-frame set: the sheet and its description, one animation "default".
    void save_sprite_frames(std::string_view set, const std::vector<engine::Image>& frames,
                            int columns);
    // A set with several animations, (name, frames) in order: the frames of all of them in one
    // sheet, row by row, at most 16 to a row.
    using Animations = std::vector<std::pair<std::string, std::vector<engine::Image>>>;
    void save_animations(std::string_view set, const Animations& animations);

    int files_written() const { return files_written_; }
    // What could not be written, or read as a source, in words; any failure fails the run.
    // Read once the families are done.
    const std::vector<std::string>& failures() const { return failures_; }
    void add_failure(std::string what) {
        const std::lock_guard<std::mutex> lock(mutex_);
        failures_.push_back(std::move(what));
    }

  private:
    std::string full_path(std::string_view relative) const;

    void count_written() {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++files_written_;
    }

    std::string root_;
    std::mutex mutex_;
    int files_written_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace asset_gen
