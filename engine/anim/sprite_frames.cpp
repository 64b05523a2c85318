/*
 * Keeps frame lists in a map keyed by animation name, with speed and loop flag beside each list.
 * Most calls go through find(), whose null result turns reads into neutral values and writes into
 * no-ops. Only add_animation, rename_animation and add_frame bring a new name into the map.
 */
#include "engine/anim/sprite_frames.h"

#include <algorithm>

namespace engine {

SpriteFrames::SpriteFrames() {
    add_animation(kDefaultAnimation);
}

const SpriteFrames::Animation* SpriteFrames::find(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

SpriteFrames::Animation* SpriteFrames::find(std::string_view name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

void SpriteFrames::add_animation(const std::string& name) {
    // try_emplace leaves an existing entry's frames and settings alone.
    animations_.try_emplace(name);
}

bool SpriteFrames::has_animation(std::string_view name) const {
    return find(name) != nullptr;
}

void SpriteFrames::remove_animation(std::string_view name) {
    auto it = animations_.find(name);
    if (it != animations_.end()) animations_.erase(it);
}

void SpriteFrames::rename_animation(std::string_view from, const std::string& to) {
    auto it = animations_.find(from);
    // A taken target name stops the rename, so no other animation is overwritten; this also covers
    // renaming to the same name.
    if (it == animations_.end() || has_animation(to)) return;
    // Moved out first, because erasing destroys the entry that `it` points to.
    Animation a = std::move(it->second);
    animations_.erase(it);
    animations_.emplace(to, std::move(a));
}

std::vector<std::string> SpriteFrames::get_animation_names() const {
    std::vector<std::string> names;
    for (const auto& [name, a] : animations_)
        names.push_back(name);
    return names;
}

double SpriteFrames::get_animation_speed(std::string_view name) const {
    const Animation* a = find(name);
    return a ? a->speed : 0.0;
}

void SpriteFrames::set_animation_speed(std::string_view name, double fps) {
    // With 0.0 as the first argument, NaN also ends up as 0, as -2 does.
    if (Animation* a = find(name)) a->speed = std::max(0.0, fps);
}

bool SpriteFrames::get_animation_loop(std::string_view name) const {
    const Animation* a = find(name);
    return a && a->loop;
}

void SpriteFrames::set_animation_loop(std::string_view name, bool loop) {
    if (Animation* a = find(name)) a->loop = loop;
}

void SpriteFrames::add_frame(const std::string& name, TextureRef texture, int at) {
    Animation& a = animations_[name];
    // With 3 frames, `at` = 1 inserts before the second, while -1, 3 or 7 append.
    if (at < 0 || at >= static_cast<int>(a.frames.size()))
        a.frames.push_back(std::move(texture));
    else
        a.frames.insert(a.frames.begin() + at, std::move(texture));
}

int SpriteFrames::get_frame_count(std::string_view name) const {
    const Animation* a = find(name);
    return a ? static_cast<int>(a->frames.size()) : 0;
}

TextureRef SpriteFrames::get_frame(std::string_view name, int index) const {
    const Animation* a = find(name);
    if (!a || index < 0 || index >= static_cast<int>(a->frames.size())) return nullptr;
    return a->frames[index];
}

void SpriteFrames::set_frame(std::string_view name, int index, TextureRef texture) {
    Animation* a = find(name);
    if (!a || index < 0 || index >= static_cast<int>(a->frames.size())) return;
    a->frames[index] = std::move(texture);
}

void SpriteFrames::remove_frame(std::string_view name, int index) {
    Animation* a = find(name);
    if (!a || index < 0 || index >= static_cast<int>(a->frames.size())) return;
    // Later frames move down one index, so remove several from the highest index down.
    a->frames.erase(a->frames.begin() + index);
}

void SpriteFrames::clear(std::string_view name) {
    // The animation stays, with its speed and loop flag.
    if (Animation* a = find(name)) a->frames.clear();
}

}  // namespace engine
