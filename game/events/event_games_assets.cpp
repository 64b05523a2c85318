/*
 * Builds the sprite frames of a table-game animation set and keeps each complete result for the
 * rest of the program, so that later calls for the same set share it. An incomplete set is still
 * returned, filled out with clear frames, but it is not kept.
 */
#include "game/events/event_games_assets.h"

#include <map>

#include "engine/anim/sprite_frames.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_art.h"

namespace game::event_games_assets {

std::shared_ptr<const engine::SpriteFrames> load_animations(std::string_view set,
                                                            const std::vector<AnimationInfo>& items,
                                                            int width, int height) {
    // Screens of one visit share their frames; a set that failed to load is tried again.
    static std::map<std::string, std::shared_ptr<const engine::SpriteFrames>, std::less<>> cache;
    // The lookup goes by set name alone: once a set is kept, the items, width and height of later
    // calls are ignored, so callers of one set must agree on them.
    if (auto it = cache.find(set); it != cache.end()) return it->second;

    FileArtLoader loader;
    std::shared_ptr<const SpriteFrameSet> sheet = loader.load_sprite_frames(set);
    auto frames = std::make_shared<engine::SpriteFrames>();
    bool complete = sheet != nullptr;
    for (const AnimationInfo& item : items) {
        frames->add_animation(item.name);
        frames->set_animation_speed(item.name, item.fps);
        frames->set_animation_loop(item.name, item.loop);
        // A null sheet counts as zero frames for each name, so a missing set takes the same path
        // as a missing animation.
        const int count = sheet ? sheet->get_frame_count(item.name) : 0;
        for (int i = 0; i < count; ++i)
            frames->add_frame(item.name,
                              engine::Texture::from_image(sheet->get_frame_image(item.name, i)));
        if (count == 0) {
            complete = false;
            frames->add_frame(item.name, engine::Texture::from_image(engine::Image(
                                             width, height, engine::Color(0, 0, 0, 0))));
        }
    }
    if (!complete)
        engine::print_error("table games: missing or incomplete frames " + std::string(set));
    else
        cache.emplace(std::string(set), frames);
    return frames;
}

}  // namespace game::event_games_assets
