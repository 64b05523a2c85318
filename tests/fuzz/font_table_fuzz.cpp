// Reads arbitrary bytes as the glyph table of a ready-made font, against a sheet and without one.
// A table that is refused leaves a font without glyphs and says why; one that is taken holds at
// least one glyph, only glyphs on the sheet with finite, bounded values, and every glyph draws
// within the canvas.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/canvas.h"
#include "engine/render/draw_context.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

// The font service with its table reader, compiled in for coverage (see io_sources.inc).
#include "game/shell/fonts.cpp"

namespace {

void check(const engine::TextureRef& sheet, const std::string& table) {
    std::string error;
    const auto font = game::Fonts::parse_font_table(sheet, table, &error);
    if (!font) std::abort();
    if (!error.empty()) {
        if (font->get_glyph_count() != 0) std::abort();
        return;
    }
    // A table taken has something to draw with.
    if (font->get_glyph_count() == 0) std::abort();
    const double w = sheet ? sheet->width() : game::Fonts::MAX_TABLE_VALUE;
    const double h = sheet ? sheet->height() : game::Fonts::MAX_TABLE_VALUE;
    engine::Canvas canvas(32, 16);
    engine::DrawContext ctx(canvas, engine::Transform2D(), engine::Color());
    for (char32_t c = 0; c < 0x180; ++c) {
        const engine::Glyph* g = font->get_glyph(c);
        if (!g) continue;
        if (!(g->rect.position.x >= 0 && g->rect.position.y >= 0 &&
              g->rect.position.x + g->rect.size.x <= w &&
              g->rect.position.y + g->rect.size.y <= h && std::isfinite(g->advance) &&
              std::isfinite(g->offset.x) && std::isfinite(g->offset.y)))
            std::abort();
        (void)font->draw_char(ctx, {4, 4}, c);
    }
    (void)font->string_width(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::TextureRef sheet = engine::Texture::from_image(engine::Image(96, 16));
    const std::string table(reinterpret_cast<const char*>(data), size);
    check(sheet, table);
    check(nullptr, table);
    return 0;
}
