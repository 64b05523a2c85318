#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/node_2d.h"
#include "engine/render/text_layout.h"

namespace engine {

// Which way a box grows when its content needs more room than its size gives.
enum class GrowDirection {
    Begin,  // leftward: the right edge stays
    End,    // rightward: the left edge stays (the default)
    Both,   // both ways: the centre stays
};

// A text in a bitmap font inside a box. The anchor box has its top-left corner at the node's
// position and the larger of `size` and the minimum size. The laid-out box is the anchor box,
// widened to the text when it is wider (a word wider than a wrapping box too) and heightened to
// the lines; grow_horizontal says which way it widens, and valign which way it heightens (top:
// downward, centre: both ways, bottom: upward), so that the lines keep the place valign gives
// them in the anchor box. get_rect() gives the laid-out box in local coordinates. An empty text
// has no lines.
//
// visible_characters / percent_visible show a leading part of the counted characters (all but
// spaces and line breaks) without changing the layout.
class Label : public Node2D {
  public:
    explicit Label(std::string name = "Label") : Node2D(std::move(name)) {}

    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    const std::shared_ptr<const BitmapFont>& get_font() const { return font_; }
    void set_font(std::shared_ptr<const BitmapFont> font);
    Color get_font_color() const { return font_color_; }
    void set_font_color(Color c) { font_color_ = c; }

    HAlign get_align() const { return align_; }
    void set_align(HAlign a);
    VAlign get_valign() const { return valign_; }
    void set_valign(VAlign a);
    // Wraps words within the box width (the larger of size and minimum size).
    bool has_autowrap() const { return autowrap_; }
    void set_autowrap(bool wrap);

    void set_size(Vector2 size);
    Vector2 get_min_size() const { return min_size_; }
    void set_min_size(Vector2 size);
    GrowDirection get_grow_horizontal() const { return grow_; }
    void set_grow_horizontal(GrowDirection g);

    // The box as laid out.
    Vector2 get_size() const;
    // The size last set (zero on a side left free), before the minimum size and the text widen
    // the box.
    Vector2 get_given_size() const { return size_; }
    Rect2 get_rect() const;
    // The box that size and minimum size give, at the node's position, before the text widens
    // it: as many lines as it holds in its font hold as many of the text's lines in whichever
    // font of the chain draws them (held_height: a one-line box of a Latin font holds a line of
    // a taller CJK fallback), and it grows for them the way valign places the lines.
    Rect2 get_given_rect() const;
    // Whether the text lies within the given rect on each side the given size bounds (a side
    // of 0 is free).
    bool fits_given_size() const;
    // Whether the text shown is a longer one that set_text_to_fit cut short; setting a text
    // clears it.
    bool is_cut_short() const { return cut_short_; }

    // -1: every character.
    int get_visible_characters() const;
    void set_visible_characters(int count);
    // 0..1 of the counted characters, rounded down; 1 or more shows all.
    double get_percent_visible() const;
    void set_percent_visible(double fraction);
    int get_total_character_count() const;

    int get_line_count() const;
    // The text block: the widest line by the number of lines times the line height.
    Vector2 get_content_size() const;
    // Where each shown character's picture is drawn, in local coordinates.
    std::vector<Rect2> get_glyph_rects() const;

    // The box changed size or place, after any setter.
    Signal<> resized;

    void _draw(DrawContext& ctx) const override;

  private:
    friend bool set_text_to_fit(Label& label, const std::string& text,
                                const std::vector<std::shared_ptr<const BitmapFont>>& fonts);

    void relayout();
    std::vector<StyledChar> styled_text() const;

    std::string text_;
    std::shared_ptr<const BitmapFont> font_;
    Color font_color_;
    HAlign align_ = HAlign::Left;
    VAlign valign_ = VAlign::Top;
    bool autowrap_ = false;
    Vector2 size_;
    Vector2 min_size_;
    GrowDirection grow_ = GrowDirection::End;
    int visible_characters_ = -1;
    std::optional<double> percent_;  // set when the fraction was given last
    bool cut_short_ = false;

    TextLayout layout_;
    Rect2 rect_;
};

// Shows `text` in the first of `fonts` with which it fits the label's given size
// (fits_given_size: its width, and its height where one is given, by get_given_rect; a wrapping
// label wraps within the width). When it fits with none, the last font shows it cut short, ended
// with "..." where that font has a '.', so that it fits, and the label is marked cut short.
// Returns whether the whole text is shown. No fonts: the label is left as it is.
bool set_text_to_fit(Label& label, const std::string& text,
                     const std::vector<std::shared_ptr<const BitmapFont>>& fonts);

}  // namespace engine
