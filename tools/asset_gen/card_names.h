#pragma once

#include <string>

#include "engine/text/translation.h"
#include "tools/asset_gen/writer.h"

namespace asset_gen {

// The English texts of the cards, which the faces print on their banners, from the authored
// table at `path`. Without it the banners would be blank, so a missing or damaged table is a
// failure of the run (recorded in `out`); the table is then empty.
engine::Translation english_card_names(AssetWriter& out, const std::string& path);

}  // namespace asset_gen
