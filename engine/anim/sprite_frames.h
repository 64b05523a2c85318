#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// Named animations of pictures, each with a frame rate and a loop flag. A new set holds one
// empty animation "default" (5 frames a second, looping), as sprite animations usually start.
class SpriteFrames {
  public:
    static constexpr const char* kDefaultAnimation = "default";
    static constexpr double kDefaultSpeed = 5.0;

    SpriteFrames();

    // Adding an existing name changes nothing.
    void add_animation(const std::string& name);
    bool has_animation(std::string_view name) const;
    void remove_animation(std::string_view name);
    void rename_animation(std::string_view from, const std::string& to);
    // In name order.
    std::vector<std::string> get_animation_names() const;

    // Frames per second (not below 0); unknown names read 0.
    double get_animation_speed(std::string_view name) const;
    void set_animation_speed(std::string_view name, double fps);
    // Unknown names read false.
    bool get_animation_loop(std::string_view name) const;
    void set_animation_loop(std::string_view name, bool loop);

    // Adds a frame at the end, or before index `at`. An unknown animation is created first.
    void add_frame(const std::string& name, TextureRef texture, int at = -1);
    int get_frame_count(std::string_view name) const;
    // nullptr when the animation or the index does not exist.
    TextureRef get_frame(std::string_view name, int index) const;
    void set_frame(std::string_view name, int index, TextureRef texture);
    void remove_frame(std::string_view name, int index);
    void clear(std::string_view name);

  private:
    struct Animation {
        std::vector<TextureRef> frames;
        double speed = kDefaultSpeed;
        bool loop = true;
    };
    const Animation* find(std::string_view name) const;
    Animation* find(std::string_view name);

    std::map<std::string, Animation, std::less<>> animations_;
};

}  // namespace engine
