// The choice overlay's pictures: the backdrop that dims the table while cards are offered, the
// nine-slice frame of a preview's card zone and the plate under its texts.

#include <algorithm>
#include <cmath>

#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace {

constexpr Rgba kShade = hex(0x120914);

// The whole canvas, dark and see-through, a little darker towards the edges so the fan in the
// middle stands out.
Image backdrop() {
    const int w = static_cast<int>(game::SystemParameters::BASE_RESOLUTION.x);
    const int h = static_cast<int>(game::SystemParameters::BASE_RESOLUTION.y);
    Image img(w, h);
    const double cx = w / 2.0, cy = h / 3.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / (w / 2.0), dy = (y + 0.5 - cy) / (h / 1.5);
            const double edge = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            put(img, x, y,
                with_alpha(kShade, static_cast<int>(std::lround(80 + 50 * edge * edge))));
        }
    return img;
}

// A rounded frame: a gold rim with a soft inner line around a darker, see-through middle.
Image card_zone() {
    const int m = game::choice_overlay_assets::CARD_ZONE_PATCH_MARGIN;
    const int s = 3 * m;
    Image img(s, s);
    fill_rect(img, 1, 1, s - 2, s - 2, with_alpha(kShade, 110));
    frame_rect(img, 1, 1, s - 2, s - 2, palette::gold);
    frame_rect(img, 0, 0, s, s, with_alpha(palette::gold, 90));
    frame_rect(img, 2, 2, s - 4, s - 4, with_alpha(palette::gold_light, 70));
    for (int cx : {0, s - 1})
        for (int cy : {0, s - 1})
            put(img, cx, cy, kClear);
    for (int cx : {1, s - 2})
        for (int cy : {1, s - 2})
            put(img, cx, cy, with_alpha(palette::gold, 110));
    return img;
}

// A dark, see-through plate with rounded corners under the overlay's texts and buttons.
Image caption_plate() {
    const int m = game::choice_overlay_assets::CAPTION_PLATE_PATCH_MARGIN;
    const int s = 3 * m;
    Image img(s, s);
    fill_rect(img, 0, 0, s, s, with_alpha(kShade, 170));
    frame_rect(img, 0, 0, s, s, with_alpha(kShade, 210));
    for (int cx : {0, s - 1})
        for (int cy : {0, s - 1})
            put(img, cx, cy, kClear);
    return img;
}

}  // namespace

void generate_choice_overlay(AssetWriter& out) {
    namespace a = game::choice_overlay_assets;
    out.save_png(a::BACKDROP, backdrop());
    out.save_png(a::CARD_ZONE_9_SLICE, card_zone());
    out.save_png(a::CAPTION_PLATE_9_SLICE, caption_plate());
}

}  // namespace asset_gen
