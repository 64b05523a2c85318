/*
 * Cuts chip pictures out of one shared sheet and assembles the hold animation, keeping each
 * finished result in a function-local static so that later calls share it. When the source is
 * missing nothing is kept, and the next call asks for it again.
 */
#include "game/run/choice_ui_assets.h"

#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"

namespace game::choice_ui_assets {

engine::TextureRef load(std::string_view path) {
    return engine::Texture::load_shared_resource(path);
}

engine::TextureRef difficulty_chip_frame(int index) {
    static std::map<int, engine::TextureRef> frames;
    if (index < 0 || index >= DIFFICULTY_CHIP_FRAMES) return nullptr;
    if (auto it = frames.find(index); it != frames.end()) return it->second;
    const engine::TextureRef sheet = load(DIFFICULTY_CHIPS);
    if (!sheet) return nullptr;
    // The frame width follows from the sheet: one 460 pixels wide gives frames of 46, so index 7,
    // the highlight of chip 102, starts at x = 322.
    const int width = sheet->width() / DIFFICULTY_CHIP_FRAMES;
    engine::TextureRef frame = engine::Texture::from_image(
        sheet->image().get_region(index * width, 0, width, sheet->height()));
    frames.emplace(index, frame);
    return frame;
}

std::shared_ptr<const engine::SpriteFrames> new_game_hold() {
    static std::shared_ptr<const engine::SpriteFrames> cached;
    if (cached) return cached;
    auto frames = std::make_shared<engine::SpriteFrames>();
    const std::string animation = engine::SpriteFrames::kDefaultAnimation;
    // A hold is confirmed when the animation runs to its end, so it must not loop.
    frames->set_animation_loop(animation, false);
    frames->set_animation_speed(animation, NEW_GAME_HOLD_FPS);

    FileArtLoader loader;
    const std::shared_ptr<const SpriteFrameSet> set = loader.load_sprite_frames(NEW_GAME_HOLD);
    if (set == nullptr) {
        engine::print_error("choice screen: no hold animation at " + std::string(NEW_GAME_HOLD));
        return frames;
    }
    // The set's own count decides how long the hold lasts: 16 frames at 20 per second take 0.8 s.
    const int count = set->get_frame_count(asset_paths::DEFAULT_ANIMATION);
    for (int i = 0; i < count; ++i)
        frames->add_frame(animation, engine::Texture::from_image(
                                         set->get_frame_image(asset_paths::DEFAULT_ANIMATION, i)));
    cached = frames;
    return cached;
}

}  // namespace game::choice_ui_assets
