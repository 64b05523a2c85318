#pragma once

#include <string_view>

#include "tools/asset_gen/paint.h"

namespace asset_gen {

// Draws the pictogram that suits a card's key stem (a tarot name, "KEY", "LIGHTNING" ...),
// centred on (cx, cy), about 26 pixels across. Stems without a match get one picked by hash.
void draw_emblem(Image& img, std::string_view stem, int cx, int cy, Rgba c, bool upside_down);

}  // namespace asset_gen
