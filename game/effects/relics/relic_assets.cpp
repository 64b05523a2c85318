/*
 * Builds a relic's sprite frames from its picture set, keeps the complete ones for the life of the
 * program, and works out how far a nudged relic's chip is drawn back. A set that is missing or
 * lacks an animation still yields something to show.
 */
#include "game/effects/relics/relic_assets.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_art.h"

namespace game::relic_assets {

const Nudge* nudge_of(std::string_view relic_id) {
    for (const Nudge& n : NUDGES)
        if (n.relic_id == relic_id) return &n;
    return nullptr;
}

engine::Vector2 chip_offset(std::string_view relic_id) {
    const Nudge* n = nudge_of(relic_id);
    return n ? engine::Vector2{-n->relic.x, -n->relic.y} : engine::Vector2{};
}

std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view relic_id,
                                                        bool activate_loops) {
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const engine::SpriteFrames>>
        cache;
    static std::set<std::string, std::less<>> reported;
    const std::string set = sprite_frames_set(relic_id);
    // The loop flag is part of the key because looping is stored in the frames themselves, so the
    // two variants cannot share one object.
    const auto key = std::make_pair(set, activate_loops);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    FileArtLoader loader;
    const std::shared_ptr<const SpriteFrameSet> sheet = loader.load_sprite_frames(set);
    auto frames = std::make_shared<engine::SpriteFrames>();
    bool complete = sheet != nullptr;
    for (std::string_view animation : {DEFAULT_ANIMATION, HOVER_ANIMATION, ACTIVATE_ANIMATION}) {
        const std::string name(animation);
        frames->add_animation(name);
        frames->set_animation_speed(name, ANIMATION_FPS);
        frames->set_animation_loop(name, animation == HOVER_ANIMATION ||
                                             (animation == ACTIVATE_ANIMATION && activate_loops));
        const int count = sheet ? sheet->get_frame_count(name) : 0;
        for (int i = 0; i < count; ++i)
            frames->add_frame(name, engine::Texture::from_image(sheet->get_frame_image(name, i)));
        // An empty animation gets one clear frame, so a caller can select frame 0 of any of the
        // three; the animations that did load stay as they are.
        if (count == 0) {
            complete = false;
            frames->add_frame(name, engine::Texture::from_image(engine::Image(
                                        FRAME_WIDTH, FRAME_HEIGHT, engine::Color(0, 0, 0, 0))));
        }
    }
    // An incomplete set is not cached, so the next call asks the loader again, while `reported`
    // keeps the message to one per set.
    if (!complete) {
        if (reported.insert(set).second) engine::print_error("relic pictures missing: " + set);
    } else {
        cache.emplace(key, frames);
    }
    return frames;
}

}  // namespace game::relic_assets
