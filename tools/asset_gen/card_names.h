#pragma once

#include <string>
#include <string_view>

#include "engine/text/translation.h"
#include "game/catalogue/card_record.h"

namespace asset_gen {

// The name a card's face prints in a language: the text of its name key with the suit names
// filled in, each from the language's column, or from the English one where the language has
// none. "" when even English has no text: a key is never printed. A name that is not a key
// (the action card's) is its own text.
std::string face_name(const game::CardRecord& record, const engine::Translation& tables,
                      std::string_view language);

}  // namespace asset_gen
