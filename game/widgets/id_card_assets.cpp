/*
 * Loads the card's pictures and animation sets, filling gaps with clear frames so that callers
 * still get the animations they asked for. Complete sets are cached by path, while incomplete ones
 * are built again on the next call.
 */
#include "game/widgets/id_card_assets.h"

#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_art.h"

namespace game::id_card_assets {

namespace {

void report_once(const std::string& what) {
    static std::set<std::string, std::less<>> reported;
    // insert yields true only for a new entry, which limits each name to one message.
    if (reported.insert(what).second) engine::print_error("ID card art missing: " + what);
}

}  // namespace

engine::TextureRef load(std::string_view path) {
    return engine::Texture::load_shared_resource(path);
}

std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view set,
                                                        const AnimationInfo* animations,
                                                        size_t count, int width, int height) {
    static std::map<std::string, std::shared_ptr<const engine::SpriteFrames>, std::less<>> cache;
    // The path alone is the key and a hit ignores the other arguments, so callers that share a set
    // must pass the same animations and size.
    if (auto it = cache.find(set); it != cache.end()) return it->second;

    FileArtLoader loader;
    std::shared_ptr<const SpriteFrameSet> sheet = loader.load_sprite_frames(set);
    auto frames = std::make_shared<engine::SpriteFrames>();
    bool complete = sheet != nullptr;
    for (size_t a = 0; a < count; ++a) {
        const std::string name(animations[a].name);
        frames->add_animation(name);
        frames->set_animation_speed(name, ANIMATION_FPS);
        frames->set_animation_loop(name, animations[a].loop);
        const int n = sheet ? sheet->get_frame_count(name) : 0;
        for (int i = 0; i < n; ++i)
            frames->add_frame(name, engine::Texture::from_image(sheet->get_frame_image(name, i)));
        // One empty animation is enough to keep the set out of the cache: with six of seven found,
        // the set is still reported and returned uncached.
        if (n == 0) {
            complete = false;
            frames->add_frame(name, engine::Texture::from_image(
                                        engine::Image(width, height, engine::Color(0, 0, 0, 0))));
        }
    }
    if (!complete)
        report_once(std::string(set));
    else
        cache.emplace(std::string(set), frames);
    return frames;
}

}  // namespace game::id_card_assets
