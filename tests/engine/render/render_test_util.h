#pragma once

// Small pictures and a pixel font for the drawing tests.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace render_test {

inline constexpr uint32_t kRed = 0xff0000ffu;  // as stored: 0xAABBGGRR
inline constexpr uint32_t kGreen = 0xff00ff00u;
inline constexpr uint32_t kBlue = 0xffff0000u;
inline constexpr uint32_t kWhite = 0xffffffffu;
inline constexpr uint32_t kBlack = 0xff000000u;
inline constexpr uint32_t kYellow = 0xff00ffffu;

inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return r | (g << 8) | (b << 16) | (static_cast<uint32_t>(a) << 24);
}

// A texture from rows of packed pixels.
inline engine::TextureRef texture_from(
    std::initializer_list<std::initializer_list<uint32_t>> rows) {
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.begin()->size());
    engine::Image image(w, h);
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (uint32_t p : row)
            image.set_pixel_rgba8(x++, y, p);
        ++y;
    }
    return engine::Texture::from_image(std::move(image));
}

inline engine::TextureRef solid_texture(int w, int h, engine::Color c) {
    return engine::Texture::from_image(engine::Image(w, h, c));
}

// `node` and its subtree drawn on a black canvas of w x h.
inline engine::Canvas draw_on_black(const engine::Node& node, int w = 40, int h = 20) {
    engine::Canvas canvas(w, h);
    canvas.clear(engine::Color(0, 0, 0));
    engine::draw_tree(node, canvas);
    return canvas;
}

inline uint32_t px(const engine::Canvas& canvas, int x, int y) {
    return canvas.image().get_pixel_rgba8(x, y);
}

// A pixel font: glyphs 3 wide and 5 high in cells of 4 on one row, advance 4, line height 6.
// "x" is a full block, "i" a single column with advance 2, the space advances 2 and draws nothing.
// Other letters and "é" have a pattern of their own with the top-left pixel always set.
inline std::shared_ptr<engine::BitmapFont> make_test_font() {
    const std::u32string chars = U"abcdefghijklmnopqrstuvwxyz\u00e9?";
    engine::Image sheet(static_cast<int>(chars.size()) * 4, 5);
    auto font = std::make_shared<engine::BitmapFont>();
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const int x0 = static_cast<int>(i) * 4;
        uint32_t bits = (static_cast<uint32_t>(c) * 2654435761u) >> 7;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) {
                bool on = (bits >> (y * 3 + x)) & 1u;
                if (c == U'x' || (x == 0 && y == 0)) on = true;
                if (c == U'i') on = x == 0;
                if (on) sheet.set_pixel(x0 + x, y, engine::Color(1, 1, 1, 1));
            }
        const double advance = c == U'i' ? 2 : 4;
        font->add_glyph(c, engine::Rect2(x0, 0, c == U'i' ? 1 : 3, 5), advance);
    }
    font->add_glyph(U' ', engine::Rect2(), 2);
    font->set_line_height(6);
    font->set_texture(engine::Texture::from_image(std::move(sheet)));
    return font;
}

}  // namespace render_test
