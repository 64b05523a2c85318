#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/node_2d.h"
#include "engine/render/text_layout.h"

namespace engine {

// A text with markup in a bitmap font, wrapped within its width (no wrapping at width 0).
//
// Markup: "[color=#rrggbb]...[/color]" (the '#' may be left out) colours a passage, and
// "[center]...[/center]" centres the lines that start inside it; both nest. Anything else in
// square brackets, including a closing tag without its opening one or a colour that is not six
// hex digits, is shown as plain text.
//
// The box's top-left corner is at the node's position. With fit_content_height its height is
// the content's; otherwise `size`. Text is not clipped to the box.
class RichLabel : public Node2D {
  public:
    explicit RichLabel(std::string name = "RichLabel") : Node2D(std::move(name)) {}

    // The marked-up text.
    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    // The text without its tags.
    std::string get_parsed_text() const;

    const std::shared_ptr<const BitmapFont>& get_font() const { return font_; }
    void set_font(std::shared_ptr<const BitmapFont> font);
    // The colour of text outside colour tags.
    Color get_default_color() const { return default_color_; }
    void set_default_color(Color c);
    // The alignment of lines outside [center].
    HAlign get_align() const { return align_; }
    void set_align(HAlign a);

    void set_size(Vector2 size);
    Vector2 get_size() const;
    // The box the size gives, as Label's: as many lines as it holds in its font hold as many of
    // the text's lines in any font of the chain (held_height).
    Rect2 get_given_rect() const;
    bool is_fit_content_height() const { return fit_content_height_; }
    void set_fit_content_height(bool fit);

    double get_content_height() const { return layout_.height(); }
    double get_content_width() const { return layout_.width; }
    int get_line_count() const { return static_cast<int>(layout_.lines.size()); }

    // As Label's: a leading part of the counted characters; -1 for all.
    int get_visible_characters() const { return visible_characters_; }
    void set_visible_characters(int count) { visible_characters_ = count < 0 ? -1 : count; }
    int get_total_character_count() const { return layout_.character_count; }
    // Where each shown character's picture is drawn, in local coordinates.
    std::vector<Rect2> get_glyph_rects() const;

    // The box changed size, after any setter.
    Signal<> resized;

    void _draw(DrawContext& ctx) const override;

  private:
    void relayout();

    std::string text_;
    std::shared_ptr<const BitmapFont> font_;
    Color default_color_;
    HAlign align_ = HAlign::Left;
    Vector2 size_;
    bool fit_content_height_ = false;
    int visible_characters_ = -1;

    std::vector<StyledChar> parsed_;
    TextLayout layout_;
    Vector2 box_size_;
};

// Parses the markup of RichLabel into styled characters.
std::vector<StyledChar> parse_rich_text(std::u32string_view text, Color default_color);

}  // namespace engine
