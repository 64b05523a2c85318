#pragma once

// The keyword bubbles under the card tooltip: one small framed text per keyword token, in one
// column (at most one keyword) or two side by side, even-numbered tokens on the left.
//
//   KeywordBubbleController
//     TemplateLabel            not a bubble: every bubble copies its font and frame once
//     ScrollContainer/Columns/LeftColumn
//     ScrollContainer/Columns/RightColumn

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/render/nine_patch.h"
#include "engine/render/node_2d.h"
#include "engine/render/rich_label.h"
#include "engine/render/texture.h"

namespace engine {
class Translation;
}

namespace game {

class CardList;

// One bubble: its frame and, inside it, the text.
class KeywordBubble : public engine::Node2D {
  public:
    KeywordBubble(std::shared_ptr<const engine::BitmapFont> font, engine::TextureRef frame,
                  int frame_margin, double width, std::string text);

    engine::NinePatch* background = nullptr;
    engine::RichLabel* label = nullptr;
    // The bubble's outer size: the given width by the text's height plus the frame.
    engine::Vector2 get_size() const;
};

class KeywordBubbleController : public engine::Node2D {
  public:
    // Gap between the two columns and between bubbles of one column.
    static constexpr double COLUMN_SEPARATION = 2;
    static constexpr double BUBBLE_SEPARATION = 1;
    // Text inset from the bubble's outer edge.
    static constexpr int TEXT_MARGIN_X = 3;
    static constexpr int TEXT_MARGIN_Y = 2;
    // Each bubble's line holds at least this many characters of its text: a script of wide
    // characters (Chinese, Japanese) gets wider bubbles than the width shared out would give.
    static constexpr double MIN_CHARACTERS_A_LINE = 8;
    // The origin token and what the difficulty chips' cursed cards carry as origin id.
    static constexpr std::string_view ORIGIN_TOKEN = "{origin}";
    static constexpr std::string_view TRIPLE_DOWN_ORIGIN = "triple_down";

    // `card_list` and `translation` may be null (texts then show their tokens and keys).
    KeywordBubbleController(const CardList* card_list, const engine::Translation* translation,
                            std::shared_ptr<const engine::BitmapFont> font,
                            engine::TextureRef frame, int frame_margin);

    engine::RichLabel* template_label = nullptr;
    engine::Node2D* left_column = nullptr;
    engine::Node2D* right_column = nullptr;

    // Rebuilds the bubbles for the tokens, each column max_width / columns wide.
    void create_keyword_bubbles(double max_width, const std::vector<std::string>& keywords,
                                std::string_view origin_card_id);
    // The narrowest block width with which create_keyword_bubbles gives each bubble of these
    // tokens MIN_CHARACTERS_A_LINE characters a line; 0 without tokens.
    double width_for(const std::vector<std::string>& keywords,
                     std::string_view origin_card_id) const;
    // Removes every bubble (freed at the end of the frame, hidden at once).
    void clear_keyword_bubbles();
    // The block's size: (width, height) of the live bubbles; (0, 0) without any.
    engine::Vector2 get_max_keyword_pos() const;

    // The live bubbles, in token order.
    std::vector<KeywordBubble*> bubbles() const;
    double get_min_width() const { return min_width_; }

    // The text of one bubble: the origin text for "{origin}", the catalogue's bubble text for
    // any other token.
    std::string bubble_text(std::string_view keyword, std::string_view origin_card_id) const;

  private:
    std::string tr(std::string_view key) const;
    void arrange();

    const CardList* card_list_;
    const engine::Translation* translation_;
    std::shared_ptr<const engine::BitmapFont> font_;
    engine::TextureRef frame_;
    int frame_margin_;
    double min_width_ = 0;
    std::vector<engine::ObjectId> bubbles_;
};

}  // namespace game
