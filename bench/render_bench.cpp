// Frame time of the software renderer: a busy table of card-sized sprites.
//
// BM_Frame100Cards is held to at most 1.0 ms a frame on one core in a release build (run it
// pinned, e.g. taskset -c 3); like every benchmark here it reports the figure and never fails.
// BM_TenCardShaders shows what the game's own card shader costs beside BenchLook below.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/material.h"
#include "engine/render/node_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/widgets/card_material.h"

namespace {

using engine::Color;

// A 57x89 card: opaque face, transparent rounded corners, a half-transparent rim.
engine::TextureRef card_texture() {
    engine::Image image(57, 89);
    for (int y = 0; y < 89; ++y) {
        for (int x = 0; x < 57; ++x) {
            const int dx = std::min(x, 56 - x), dy = std::min(y, 88 - y);
            if (dx + dy < 2) continue;  // corner cut
            const bool rim = dx == 0 || dy == 0;
            const float shade = 0.6f + 0.4f * static_cast<float>((x * 7 + y * 3) % 17) / 16.0f;
            image.set_pixel(x, y, Color(shade, shade * 0.9f, 0.8f, rim ? 0.5f : 1.0f));
        }
    }
    return engine::Texture::from_image(image);
}

// A look of the kind the cards use: a grey blend plus a moving tint band. Parameters are read
// into members when set, not per pixel.
class BenchLook : public engine::MaterialImpl<BenchLook> {
  public:
    BenchLook() {
        set_param("grey_amount", 0.7);
        set_param("band_colour", Color(1.0f, 0.5f, 0.2f));
    }
    Color shade(const engine::ShadeInput& in) const override {
        const Color c = in.texel;
        const float g = (c.r + c.g + c.b) * (1.0f / 3.0f);
        Color out(c.r + (g - c.r) * grey_, c.g + (g - c.g) * grey_, c.b + (g - c.b) * grey_, c.a);
        const double band = in.uv.y * 4.0 + in.time;
        if (band - std::floor(band) < 0.1) out = out * band_colour_;
        return out;
    }

  protected:
    void _param_changed(const std::string& name, const engine::MaterialParam& value) override {
        if (name == "grey_amount") grey_ = static_cast<float>(std::get<double>(value));
        if (name == "band_colour") band_colour_ = std::get<Color>(value);
    }

  private:
    float grey_ = 0.0f;
    Color band_colour_;
};

struct Table {
    engine::Node2D root;
    engine::Canvas canvas;

    Table(double rotation, bool with_materials) {
        const auto tex = card_texture();
        const auto look = std::make_shared<BenchLook>();
        for (int i = 0; i < 100; ++i) {
            auto* s = root.make_child<engine::Sprite>();
            s->set_texture(tex);
            s->set_position({40.0 + (i * 53) % 580, 50.0 + (i * 37) % 270});
            s->set_rotation(rotation * ((i % 3) - 1));
            s->set_modulate(Color(1.0f, 0.8f + 0.002f * i, 0.9f, 0.85f));
            if (with_materials && i % 10 == 0) s->set_material(look->duplicate());
        }
    }

    void frame() {
        canvas.clear(Color(0.1f, 0.3f, 0.2f));
        engine::draw_tree(root, canvas);
    }
};

void BM_Frame100Cards(benchmark::State& state) {
    Table table(0.0, true);
    for (auto _ : state) {
        table.frame();
        benchmark::DoNotOptimize(table.canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame100Cards)->Unit(benchmark::kMillisecond);

// The same with two thirds of the cards slightly turned (the general sampling path).
void BM_Frame100CardsTurned(benchmark::State& state) {
    Table table(0.1, true);
    for (auto _ : state) {
        table.frame();
        benchmark::DoNotOptimize(table.canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame100CardsTurned)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Without the ten materials: the plain sprite path alone.
void BM_Frame100CardsNoMaterial(benchmark::State& state) {
    Table table(0.0, false);
    for (auto _ : state) {
        table.frame();
        benchmark::DoNotOptimize(table.canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame100CardsNoMaterial)->Unit(benchmark::kMillisecond);

// Clearing the canvas alone.
void BM_Clear(benchmark::State& state) {
    engine::Canvas canvas;
    for (auto _ : state) {
        canvas.clear(Color(0.1f, 0.3f, 0.2f));
        benchmark::DoNotOptimize(canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Ten cards through the game's card shader, with wear over the art as dealt cards have it.
void BM_TenCardShaders(benchmark::State& state) {
    engine::Node2D root;
    engine::Canvas canvas;
    const auto tex = card_texture();
    engine::Image wear_image(57, 89, Color(0.2f, 0.1f, 0.0f, 0.3f));
    const auto wear = engine::Texture::from_image(wear_image);
    for (int i = 0; i < 10; ++i) {
        auto* s = root.make_child<engine::Sprite>();
        s->set_texture(tex);
        s->set_position({40.0 + i * 58, 100.0});
        auto look = game::make_card_super_shader();
        look->set_param("distress_texture", wear);
        look->set_param("distress_flip_h", i % 2 == 0);
        look->set_param("is_grey", i % 3 == 0);
        s->set_material(look);
    }
    for (auto _ : state) {
        canvas.clear(Color(0.1f, 0.3f, 0.2f));
        engine::draw_tree(root, canvas);
        benchmark::DoNotOptimize(canvas.image().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TenCardShaders)->Unit(benchmark::kMillisecond);

}  // namespace
