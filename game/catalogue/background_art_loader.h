#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/catalogue/card_art.h"

namespace game {

// Reads every picture and sheet of a manifest on a worker thread, so the frames of the boot only
// turn decoded pictures into textures. The worker starts on prepare(); ready() stays false until
// it has read the whole manifest. Each answer is handed out once and then forgotten; anything
// not in the manifest, or asked for a second time, goes to the inner loader on the caller's
// thread. The material is always made by the inner loader on the caller's thread.
//
// The inner loader is used by the worker alone until ready() is true. read_ahead() starts
// another worker on more, once the one before is done.
class BackgroundArtLoader : public ArtLoader {
  public:
    BackgroundArtLoader(std::unique_ptr<ArtLoader> inner, ArtManifest manifest);
    ~BackgroundArtLoader() override;

    void prepare() override;
    bool ready() override;
    void read_ahead(const ArtManifest& more) override;
    std::optional<engine::Image> load_picture(std::string_view path) override;
    bool picture_exists(std::string_view path) override;
    std::shared_ptr<const SpriteFrameSet> load_sprite_frames(std::string_view set) override;
    std::shared_ptr<const SpriteFrameSet> read_sprite_frames(std::string_view set,
                                                             std::string* problem) override;
    std::shared_ptr<engine::Material> load_material(std::string_view path) override;

  private:
    void read_all();
    // Waits for the worker; its maps are the main thread's from then on.
    void finish();

    std::unique_ptr<ArtLoader> inner_;
    ArtManifest manifest_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    bool joined_ = false;
    std::map<std::string, std::optional<engine::Image>, std::less<>> pictures_;
    std::map<std::string, bool, std::less<>> exists_;
    struct ReadSet {
        std::shared_ptr<const SpriteFrameSet> frames;
        std::string problem;
    };
    std::map<std::string, ReadSet, std::less<>> sets_;
};

}  // namespace game
