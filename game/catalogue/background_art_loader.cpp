/*
 * Moves picture reading to a worker that fills three maps from the inner loader; a request takes
 * its answer out of a map or falls back to the inner loader. The maps and the manifest have no
 * lock: they pass between threads through the join in finish(), so requests call it before they
 * look anything up. A request made while the worker is still reading therefore blocks until it
 * ends.
 */
#include "game/catalogue/background_art_loader.h"

#include "engine/core/log.h"

namespace game {

BackgroundArtLoader::BackgroundArtLoader(std::unique_ptr<ArtLoader> inner, ArtManifest manifest)
    : inner_(std::move(inner)), manifest_(std::move(manifest)) {}

BackgroundArtLoader::~BackgroundArtLoader() {
    // The worker tests stop_ between items, so the join waits for at most the one being read.
    // Destroying a std::thread that is still joinable would end the process.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void BackgroundArtLoader::prepare() {
    if (worker_.joinable() || done_) return;
    worker_ = std::thread([this] { read_all(); });
}

void BackgroundArtLoader::read_all() {
    for (const std::string& set : manifest_.sprite_sets) {
        if (stop_) break;
        ReadSet& read = sets_[set];
        read.frames = inner_->read_sprite_frames(set, &read.problem);
    }
    for (const std::string& path : manifest_.pictures) {
        if (stop_) break;
        pictures_[path] = inner_->load_picture(path);
    }
    for (const std::string& path : manifest_.optional_pictures) {
        if (stop_) break;
        const bool exists = inner_->picture_exists(path);
        exists_[path] = exists;
        if (exists) pictures_[path] = inner_->load_picture(path);
    }
    done_.store(true, std::memory_order_release);
}

void BackgroundArtLoader::read_ahead(const ArtManifest& more) {
    // The join comes first: the old worker reads manifest_, and assigning to a joinable
    // std::thread ends the process.
    finish();
    manifest_ = more;
    // Reset before the new worker starts; later, it could wipe out the true that a quick worker
    // had already stored.
    done_.store(false, std::memory_order_release);
    stop_ = false;
    joined_ = false;
    worker_ = std::thread([this] { read_all(); });
}

bool BackgroundArtLoader::ready() {
    if (!done_.load(std::memory_order_acquire)) return !worker_.joinable();
    finish();
    return true;
}

void BackgroundArtLoader::finish() {
    if (joined_) return;
    if (worker_.joinable()) worker_.join();
    joined_ = true;
}

std::optional<engine::Image> BackgroundArtLoader::load_picture(std::string_view path) {
    finish();
    // A failed read is kept as nullopt and counts as an answer, so the first request does not try
    // the file again.
    if (auto it = pictures_.find(path); it != pictures_.end()) {
        std::optional<engine::Image> picture = std::move(it->second);
        pictures_.erase(it);
        return picture;
    }
    return inner_->load_picture(path);
}

bool BackgroundArtLoader::picture_exists(std::string_view path) {
    finish();
    if (auto it = exists_.find(path); it != exists_.end()) {
        const bool exists = it->second;
        exists_.erase(it);
        return exists;
    }
    return inner_->picture_exists(path);
}

std::shared_ptr<const SpriteFrameSet> BackgroundArtLoader::load_sprite_frames(
    std::string_view set) {
    std::string problem;
    auto frames = read_sprite_frames(set, &problem);
    if (!problem.empty()) engine::print_error(problem);
    return frames;
}

std::shared_ptr<const SpriteFrameSet> BackgroundArtLoader::read_sprite_frames(
    std::string_view set, std::string* problem) {
    finish();
    if (auto it = sets_.find(set); it != sets_.end()) {
        ReadSet read = std::move(it->second);
        sets_.erase(it);
        if (problem) *problem = std::move(read.problem);
        return read.frames;
    }
    return inner_->read_sprite_frames(set, problem);
}

std::shared_ptr<engine::Material> BackgroundArtLoader::load_material(std::string_view path) {
    finish();
    return inner_->load_material(path);
}

}  // namespace game
