#pragma once

// Where the card tooltip goes, as a pure function of the item's position, the tooltip's text
// box and keyword block, and the record's name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class BitmapFont;
}

namespace game {

// Which kind of item the tooltip stands beside, told by the record's name.
enum class TooltipAnchor {
    Card,    // any card: its right edge is 57 px from its position
    IdCard,  // a room-choice or title ID card (88 px wide)
    Land,    // a land card or a title-screen menu card (110 px wide)
};

// Layout constants of the tooltip, in canvas pixels.
struct TooltipLayout {
    static constexpr double padding_to_card = 4;
    static constexpr double edge_protection = 10;
    static constexpr double bottom_padding = 12;
    static constexpr double name_to_divider_padding = 23;
    static constexpr double padding_to_keywords = 3;
    static constexpr double canvas_width = 640;
    static constexpr double canvas_height = 360;
    static constexpr double card_width = 57;
    static constexpr double id_card_width = 88;
    static constexpr double land_card_width = 110;
    // Content too tall for the canvas is widened by this factor and laid out again...
    static constexpr double widening_factor = 1.5;
    // ...at most this many times; then it shows clamped at the top edge.
    static constexpr int max_widening_passes = 3;
};

// The length of a text in letters of the tooltip's face: a character the face draws itself
// counts one; one that a wider fallback draws (Chinese, Japanese) counts as many letters as its
// advance spans, so that a width chosen by length holds a text of any script alike.
double length_in_letters(const engine::BitmapFont& face, std::u32string_view text);

// The translation keys whose texts choose the ID-card and the land anchors.
extern const std::vector<std::string_view> TOOLTIP_ID_CARD_NAME_KEYS;
extern const std::vector<std::string_view> TOOLTIP_LAND_NAME_KEYS;

// The anchor for a record's name: the name is compared with the translations (by `tr`) of the
// keys above; any other name is a card.
TooltipAnchor tooltip_anchor_for_name(std::string_view name,
                                      const std::function<std::string(std::string_view)>& tr);

struct TooltipPlacement {
    // Where the tooltip's top-left corner goes (valid unless `widen`).
    engine::Vector2 position;
    // The content cannot fit the canvas height: widen the text and lay out again.
    bool widen = false;
    // Placed to the left of the item because the right side would reach the edge.
    bool flipped = false;
};

// The tooltip's place beside an item at `item_position` (top-left corner, canvas coordinates),
// for a text box of `box_size` and a keyword block `keyword_height` high. When the content
// cannot fit even pushed up to the top edge, the answer is `widen` while `widening_passes_done`
// is below max_widening_passes; after that it is placed clamped at the top edge.
TooltipPlacement place_tooltip(engine::Vector2 item_position, engine::Vector2 box_size,
                               double keyword_height, TooltipAnchor anchor,
                               int widening_passes_done = 0);

}  // namespace game
