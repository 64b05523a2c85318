/*
 * Chooses a tooltip's distance from its item by the item's name, measures text in letter widths,
 * and computes the tooltip's corner on the canvas. The functions keep no state between calls.
 * Placement tries the right side, then the left, then moves the box vertically; it can also ask
 * for wider text, and the pass count given by the caller limits how often.
 */
#include "game/shell/tooltip_placement.h"

#include <algorithm>

#include "engine/render/bitmap_font.h"

namespace game {

const std::vector<std::string_view> TOOLTIP_ID_CARD_NAME_KEYS = {"ENCOUNTER_NAME",
                                                                 "TITLE_ID_CARD_DESCRIPTION"};
const std::vector<std::string_view> TOOLTIP_LAND_NAME_KEYS = {
    "TITLE_NEW_GAME",     "TITLE_CONTINUE",      "FLOOR_NAME_TAVERN",
    "FLOOR_NAME_LOUNGE",  "FLOOR_NAME_VIP_AREA", "FLOOR_NAME_HEAD_OFFICE",
    "FLOOR_NAME_UPWARD",  "FLOOR_NAME_BASEMENT", "FLOOR_NAME_UNDERGROUND_CASINO",
    "FLOOR_NAME_DUNGEON", "FLOOR_NAME_DOWNWARD", "FLOOR_NAME_LANDLORDS_OFFICE",
};

TooltipAnchor tooltip_anchor_for_name(std::string_view name,
                                      const std::function<std::string(std::string_view)>& tr) {
    // Without a translator the key itself is compared, so a name that is still a bare key finds
    // its anchor.
    auto translated = [&](std::string_view key) { return tr ? tr(key) : std::string(key); };
    for (std::string_view key : TOOLTIP_ID_CARD_NAME_KEYS)
        if (translated(key) == name) return TooltipAnchor::IdCard;
    for (std::string_view key : TOOLTIP_LAND_NAME_KEYS)
        if (translated(key) == name) return TooltipAnchor::Land;
    return TooltipAnchor::Card;
}

double length_in_letters(const engine::BitmapFont& face, std::u32string_view text) {
    // The advance of 'n' is the unit of one letter. If it is zero or less, each character counts
    // one, which also avoids dividing by it.
    const double letter = face.get_advance(U'n');
    double length = 0;
    for (char32_t c : text) {
        const engine::BitmapFont* drawn_by = face.font_for(c);
        if (drawn_by == nullptr || drawn_by == &face || letter <= 0)
            length += 1;
        else
            length += std::max(1.0, face.get_advance(c) / letter);
    }
    return length;
}

TooltipPlacement place_tooltip(engine::Vector2 item_position, engine::Vector2 box_size,
                               double keyword_height, TooltipAnchor anchor,
                               int widening_passes_done) {
    using L = TooltipLayout;
    engine::Vector2 offset;
    switch (anchor) {
        case TooltipAnchor::IdCard:
            offset = {L::id_card_width + L::padding_to_card, -10};
            break;
        case TooltipAnchor::Land:
            offset = {L::land_card_width + L::padding_to_card, -18};
            break;
        case TooltipAnchor::Card:
            offset = {L::card_width + L::padding_to_card, -10};
            break;
    }
    TooltipPlacement result;
    engine::Vector2 pos = item_position + offset;

    // A card at x 500 with a box 100 wide would start at 561 and end at 661, past 630. It flips to
    // 500 - 100 - 8 = 392.
    if (pos.x + box_size.x >= L::canvas_width - L::edge_protection) {
        pos.x = item_position.x - box_size.x - 2 * L::padding_to_card;
        result.flipped = true;
    }
    // Done before the height test, because moving the box down to 10 can make its content reach
    // the bottom edge.
    if (pos.y <= L::edge_protection) pos.y = L::edge_protection;

    const double content_height = box_size.y + keyword_height + L::bottom_padding;
    if (pos.y + content_height >= L::canvas_height - L::edge_protection) {
        // Content 200 high is pushed up to y 150. Content 345 high would land at 5, above the top
        // margin, so it is widened instead.
        const double pushed = L::canvas_height - L::edge_protection - content_height;
        if (pushed > L::edge_protection) {
            pos.y = pushed;
        } else if (widening_passes_done < L::max_widening_passes) {
            result.widen = true;
        } else {
            // Still too tall after widening: show it from the top edge rather than never.
            pos.y = L::edge_protection;
        }
    }
    result.position = pos;
    return result;
}

}  // namespace game
