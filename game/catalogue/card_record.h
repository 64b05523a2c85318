#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/variant.h"

namespace game {

// A card's "may count as either of two values" rule: `flexible` is true in every record that
// has one; `low` and `high` are the two values.
struct FlexibleValue {
    bool flexible = true;
    int low = 0;
    int high = 0;
    bool operator==(const FlexibleValue&) const = default;
};

// Placeholder name to translation key ("suit_name" -> "SUIT_SPADES"), in order.
using NameFormat = std::vector<std::pair<std::string, std::string>>;

// The catalogue's fixed entry for one card id. Optional fields are absent where the card does
// not have them; readers test before reading.
struct CardRecord {
    // Translation key of the name (or, for the action card, plain text); may hold "{suit_name}".
    std::string name;
    // Fills the name's placeholders; each value is a translation key, translated before use.
    std::optional<NameFormat> name_format;
    // "spades", "clubs", "diamonds", "hearts", "special", "all_suits_at_once" or "none".
    std::string suit;
    // Face value, from -11 to 25; copied unclamped.
    int value = 0;
    std::optional<FlexibleValue> flexible;
    // Attribute strings (the constants of CardList); may be empty.
    std::vector<std::string> attributes;
    // Translation key of the rules text; "" for a card without one.
    std::string description;
    // Fills the description's own placeholders, in order: an integer (a card tuning constant or
    // a literal) or the purple colour code. Values are turned into text and translated first.
    std::optional<engine::VariantMap> description_format;
    // Tooltip explanations in order: "{burn}"-style keyword tokens and "{card_187}" references.
    std::optional<std::vector<std::string>> keywords;
    // Translation key of the instruction the choice overlay shows for this card.
    std::optional<std::string> choice_text;
    // Present (and true) for a card that burns instead of being discarded.
    std::optional<bool> burns;
    // Present for a collectable card; orders the album.
    std::optional<int> collection_order;

    bool has_attribute(std::string_view attribute) const {
        for (const std::string& a : attributes)
            if (a == attribute) return true;
        return false;
    }
    bool does_burn() const { return burns.value_or(false); }
    bool is_collectable() const { return collection_order.has_value(); }
};

}  // namespace game
