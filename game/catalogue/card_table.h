#pragma once

#include <string>
#include <vector>

#include "game/catalogue/card_record.h"

namespace game {

struct CardTableEntry {
    std::string id;
    CardRecord record;
};

// The card catalogue's data: every record in ascending id order, "001" to "310" without "072"
// and "219". The action card "175" holds its description as untranslated English text.
std::vector<CardTableEntry> card_table();

}  // namespace game
