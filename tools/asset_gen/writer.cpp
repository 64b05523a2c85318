/*
 * Puts generated images and text on disk below one root folder, and packs sprite frames into a
 * single sheet with a text description beside it. Both packing methods finish through save_png and
 * save_text, so a set that succeeds adds two to the written count. A file that cannot be written
 * is recorded as a failure, and the caller carries on.
 */
#include "tools/asset_gen/writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/catalogue/asset_paths.h"

namespace asset_gen {

std::string AssetWriter::full_path(std::string_view relative) const {
    const std::filesystem::path p = std::filesystem::path(root_) / std::string(relative);
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up when the save itself fails.
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

void AssetWriter::save_png(std::string_view relative, const engine::Image& image) {
    if (image.save_png(full_path(relative))) {
        count_written();
    } else {
        add_failure("cannot write " + std::string(relative));
    }
}

void AssetWriter::save_text(std::string_view relative, std::string_view text) {
    std::ofstream out(full_path(relative), std::ios::binary | std::ios::trunc);
    out << text;
    if (out.good()) {
        count_written();
    } else {
        add_failure("cannot write " + std::string(relative));
    }
}

void AssetWriter::save_sprite_frames(std::string_view set, const std::vector<engine::Image>& frames,
                                     int columns) {
    int w = 0, h = 0;
    for (const auto& f : frames) {
        w = std::max(w, f.width());
        h = std::max(h, f.height());
    }
    const int count = static_cast<int>(frames.size());
    // Eight columns for 3 frames shrink to 3, and an empty set still gets 1, so the divisions
    // below never see zero.
    columns = std::max(1, std::min(columns, std::max(1, count)));
    // Rounds up: 10 frames in 4 columns need (10 + 3) / 4 = 3 rows.
    const int rows = std::max(1, (count + columns - 1) / columns);
    engine::Image sheet(std::max(1, w * columns), std::max(1, h * rows));
    for (int i = 0; i < count; ++i)
        sheet.blit(frames[i], 0, 0, frames[i].width(), frames[i].height(), (i % columns) * w,
                   (i / columns) * h);
    save_png(game::asset_paths::sprite_sheet(set), sheet);
    save_text(game::asset_paths::sprite_frames_description(set),
              "frame_size " + std::to_string(w) + " " + std::to_string(h) + "\ncolumns " +
                  std::to_string(columns) + "\nanimation " +
                  std::string(game::asset_paths::DEFAULT_ANIMATION) + " 0 " +
                  std::to_string(count) + "\n");
}

void AssetWriter::save_animations(std::string_view set, const Animations& animations) {
    // A cell is at least 1 by 1, so a set without frames still gives a sheet with a size.
    int w = 1, h = 1, count = 0;
    for (const auto& [name, frames] : animations)
        for (const engine::Image& f : frames) {
            w = std::max(w, f.width());
            h = std::max(h, f.height());
            ++count;
        }
    const int columns = std::min(std::max(count, 1), 16);
    const int rows = (count + columns - 1) / columns;
    engine::Image sheet(w * columns, h * std::max(rows, 1));
    std::string description = "frame_size " + std::to_string(w) + " " + std::to_string(h) +
                              "\ncolumns " + std::to_string(columns) + "\n";
    // Counts frames across all the animations: two of 3 and 5 frames are described as "0 3" and "3
    // 5", start then length.
    int index = 0;
    for (const auto& [name, frames] : animations) {
        description += "animation " + name + " " + std::to_string(index) + " " +
                       std::to_string(frames.size()) + "\n";
        for (const engine::Image& f : frames) {
            sheet.blit(f, 0, 0, f.width(), f.height(), (index % columns) * w,
                       (index / columns) * h);
            ++index;
        }
    }
    save_png(game::asset_paths::sprite_sheet(set), sheet);
    save_text(game::asset_paths::sprite_frames_description(set), description);
}

}  // namespace asset_gen
