/*
 * Turns keyword tokens into framed text boxes in one or two columns and reports how much room they
 * take. A caller can ask width_for for a width, then pass one to create_keyword_bubbles, which
 * replaces the old bubbles, fills the columns and has arrange place them; get_max_keyword_pos
 * measures the result. Sizing and building both take their strings from bubble_text, so the text
 * measured is the text shown. Bubbles are remembered by object id and looked up again through
 * bubbles(), so a freed one drops out instead of leaving a dangling pointer.
 */
#include "game/shell/keyword_bubble_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"

namespace game {

KeywordBubble::KeywordBubble(std::shared_ptr<const engine::BitmapFont> font,
                             engine::TextureRef frame, int frame_margin, double width,
                             std::string text)
    : engine::Node2D("KeywordBubble") {
    background = make_child<engine::NinePatch>("Background");
    background->set_texture(std::move(frame));
    background->set_patch_margins(frame_margin, frame_margin, frame_margin, frame_margin);
    label = make_child<engine::RichLabel>("Text");
    label->set_font(std::move(font));
    label->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    label->set_fit_content_height(true);
    label->set_position(
        {KeywordBubbleController::TEXT_MARGIN_X, KeywordBubbleController::TEXT_MARGIN_Y});
    // The text gets the width left between the side margins: 60 leaves 54. The lower bound of 1
    // keeps the label's width positive when the bubble is narrower than its margins.
    label->set_size({std::max(1.0, width - 2 * KeywordBubbleController::TEXT_MARGIN_X), 0});
    label->set_text(std::move(text));
    // Comes last because the height is read from the label, which needs its font, width and text
    // first. A text 17.2 high gives a frame of 18 + 4 = 22.
    background->set_size({std::floor(width), std::ceil(label->get_size().y) +
                                                 2 * KeywordBubbleController::TEXT_MARGIN_Y});
}

engine::Vector2 KeywordBubble::get_size() const {
    return background->get_size();
}

// Both raw pointers are kept but not owned, so what they point to has to outlive the controller.
KeywordBubbleController::KeywordBubbleController(const CardList* card_list,
                                                 const engine::Translation* translation,
                                                 std::shared_ptr<const engine::BitmapFont> font,
                                                 engine::TextureRef frame, int frame_margin)
    : engine::Node2D("KeywordBubbleController"),
      card_list_(card_list),
      translation_(translation),
      font_(std::move(font)),
      frame_(std::move(frame)),
      frame_margin_(frame_margin) {
    template_label = make_child<engine::RichLabel>("TemplateLabel");
    template_label->set_font(font_);
    template_label->hide();
    auto* scroll = make_child<engine::Node2D>("ScrollContainer");
    auto* columns = scroll->make_child<engine::Node2D>("Columns");
    left_column = columns->make_child<engine::Node2D>("LeftColumn");
    right_column = columns->make_child<engine::Node2D>("RightColumn");
}

std::string KeywordBubbleController::tr(std::string_view key) const {
    return translation_ ? translation_->tr(key) : std::string(key);
}

std::string KeywordBubbleController::bubble_text(std::string_view keyword,
                                                 std::string_view origin_card_id) const {
    if (keyword == ORIGIN_TOKEN) {
        std::string card_name;
        // This origin id is named through a translation key and never reaches the card list
        // lookup.
        if (origin_card_id == TRIPLE_DOWN_ORIGIN)
            card_name = tr("DIFFICULTY_CHIP_2_NAME");
        else if (card_list_)
            card_name = card_list_->get_loc_card_name(origin_card_id);
        else
            card_name = std::string(origin_card_id);
        return "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" +
               tr("KEYWORD_ORIGIN") + "[/color]\n" +
               engine::format_named(tr("KEYWORD_DESCRIPTION_ORIGIN"), {{"card_name", card_name}});
    }
    if (card_list_) return card_list_->get_keyword_description_string(keyword);
    return std::string(keyword);
}

void KeywordBubbleController::create_keyword_bubbles(double max_width,
                                                     const std::vector<std::string>& keywords,
                                                     std::string_view origin_card_id) {
    clear_keyword_bubbles();
    min_width_ = max_width;
    const int columns = keywords.size() <= 1 ? 1 : 2;
    // Rounded down: 125 over two columns gives 62 each. An empty list counts as one column, so the
    // divisor is never 0.
    const double bubble_width = std::floor(max_width / columns);
    for (size_t i = 0; i < keywords.size(); ++i) {
        // Tokens 0 and 2 go left, 1 and 3 right. arrange uses the same parity to stack them, so
        // the two must change together.
        engine::Node2D* column = i % 2 == 0 ? left_column : right_column;
        auto* bubble = column->make_child<KeywordBubble>(font_, frame_, frame_margin_, bubble_width,
                                                         bubble_text(keywords[i], origin_card_id));
        bubbles_.push_back(bubble->get_instance_id());
    }
    arrange();
}

double KeywordBubbleController::width_for(const std::vector<std::string>& keywords,
                                          std::string_view origin_card_id) const {
    if (keywords.empty() || !font_) return 0;
    double widest = 0;
    for (const std::string& keyword : keywords) {
        // The mean advance of the characters shown, tags left out.
        const std::vector<engine::StyledChar> shown = engine::parse_rich_text(
            engine::utf8_to_utf32(bubble_text(keyword, origin_card_id)), engine::Color());
        // A text with no visible characters has no mean advance; going on would divide by zero.
        if (shown.empty()) continue;
        double advance = 0;
        for (const engine::StyledChar& c : shown)
            advance += font_->get_advance(c.codepoint);
        // Ten characters with a total advance of 65 average 6.5, so eight need 52, and the margins
        // make it 58. Rounding up before multiplying by the columns lets create_keyword_bubbles
        // split a two-column result of 116 back into exactly 58.
        widest = std::max(
            widest, std::ceil(MIN_CHARACTERS_A_LINE * advance / static_cast<double>(shown.size())) +
                        2 * TEXT_MARGIN_X);
    }
    const int columns = keywords.size() <= 1 ? 1 : 2;
    return widest * columns;
}

void KeywordBubbleController::clear_keyword_bubbles() {
    // Hidden at once because queue_free removes the node only later. The ids are dropped after the
    // loop, since bubbles() reads them.
    for (KeywordBubble* bubble : bubbles()) {
        bubble->hide();
        bubble->queue_free();
    }
    bubbles_.clear();
}

std::vector<KeywordBubble*> KeywordBubbleController::bubbles() const {
    std::vector<KeywordBubble*> out;
    for (engine::ObjectId id : bubbles_)
        if (auto* b = engine::object_from_id_as<KeywordBubble>(id)) out.push_back(b);
    return out;
}

void KeywordBubbleController::arrange() {
    const std::vector<KeywordBubble*> live = bubbles();
    double y[2] = {0, 0};
    double left_width = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        const int col = static_cast<int>(i % 2);
        live[i]->set_position({0, y[col]});
        // Each column keeps its own running height: bubbles 20, 30 and 15 high land at left 0,
        // right 0 and left 21.
        y[col] += live[i]->get_size().y + BUBBLE_SEPARATION;
        if (col == 0) left_width = std::max(left_width, live[i]->get_size().x);
    }
    right_column->set_position({left_width + COLUMN_SEPARATION, 0});
}

engine::Vector2 KeywordBubbleController::get_max_keyword_pos() const {
    const std::vector<KeywordBubble*> live = bubbles();
    if (live.empty()) return {0, 0};
    double width = 0;
    double height = 0;
    for (KeywordBubble* b : live) {
        // Bubble positions are relative to their column, so the column's offset is added. With
        // bubbles 62 wide the right column starts at 64 and ends at 126: the gap counts towards
        // the block's width.
        const engine::Vector2 end =
            b->get_position() + b->get_size() +
            dynamic_cast<const engine::Node2D*>(b->get_parent())->get_position();
        width = std::max(width, end.x);
        height = std::max(height, end.y);
    }
    return {width, height};
}

}  // namespace game
