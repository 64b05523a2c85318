#pragma once

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

// The frame buffer the scene is drawn into: 640x360 RGBA unless told otherwise.
class Canvas {
  public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 360;

    Canvas() : Canvas(kDefaultWidth, kDefaultHeight) {}
    Canvas(int width, int height) : image_(width, height, Color(0, 0, 0, 1)) {}

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    Vector2 get_size() const { return Vector2(width(), height()); }
    void clear(Color c) { image_.fill(c); }

    Image& image() { return image_; }
    const Image& image() const { return image_; }

    // The time materials see, in seconds, when the drawn root is not in a scene tree (inside a
    // tree the tree's clock is used).
    double get_time() const { return time_; }
    void set_time(double seconds) { time_ = seconds; }

  private:
    Image image_;
    double time_ = 0.0;
};

}  // namespace engine
