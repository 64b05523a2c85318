/*
 * Turns a hovered item's record into a placed tooltip in several timed steps. A changed record
 * makes the node transparent and starts a short delay; when it ends, show_the_tooltip() fills the
 * labels, picks a minimum width and asks for a layout at the next frame step. That layout arranges
 * the box and asks place_tooltip() for a position, which either settles it and makes the node
 * opaque or widens the text and goes round again. The current record, a generation counter and a
 * pending flag tie the steps together, so a step left over from an earlier record does nothing.
 */
#include "game/shell/hover_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/texture.h"
#include "engine/text/utf8.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/event_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/services.h"
#include "game/shell/fonts.h"
#include "game/shell/player_settings.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"

namespace game {

namespace tooltip_assets {

engine::TextureRef load(std::string_view path) {
    return engine::Texture::load_shared_resource(path);
}

}  // namespace tooltip_assets

// Takes a snapshot of borrowed pointers. A HoverBubble copies it when constructed, so a tree
// service attached afterwards does not reach a bubble that already exists.
TooltipServices TooltipServices::from_current() {
    TooltipServices s;
    if (Services* g = Services::current()) {
        s.card_list = &g->cards;
        s.translation = &g->translation;
        s.settings = &g->settings;
        s.sounds = &g->sounds;
        s.fonts = &g->fonts;
        s.sound_player = g->sound_player();
        s.interaction_state = g->interaction_state();
        s.navigation = g->navigation();
    }
    return s;
}

std::string TooltipServices::tr(std::string_view key) const {
    return translation ? translation->tr(key) : std::string(key);
}

// Without settings the answer is true, but show_the_tooltip() also needs a sound player and the
// sound set before it plays anything.
bool TooltipServices::play_hover_clicks() const {
    return settings ? settings->play_hover_clicks : true;
}

namespace {

std::shared_ptr<const engine::BitmapFont> font_of(const TooltipServices& s,
                                                  std::string_view member) {
    return s.fonts ? s.fonts->get(member) : nullptr;
}

std::string purple(const std::string& text) {
    return "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" + text +
           "[/color]";
}

}  // namespace

// Builds the child nodes once; later records refill the same nodes. The bubble starts transparent,
// parked and hidden, with no record.
HoverBubble::HoverBubble(TooltipServices services)
    : engine::Node2D("HoverBubble"), services_(services) {
    namespace ta = tooltip_assets;
    background = make_child<engine::NinePatch>("Background");
    background->set_texture(ta::load(ta::TOOLTIP_FRAME));
    background->set_patch_margins(ta::TOOLTIP_FRAME_MARGIN, ta::TOOLTIP_FRAME_MARGIN,
                                  ta::TOOLTIP_FRAME_MARGIN, ta::TOOLTIP_FRAME_BOTTOM_MARGIN);

    vbox = make_child<engine::Node2D>("VBoxContainer");
    vbox->set_position(BOX_OFFSET);
    value_row = vbox->make_child<engine::Node2D>("ValueRow");
    number_label = value_row->make_child<engine::Label>("NumberLabel");
    number_label->set_font(font_of(services_, "font_pixel_5_9"));
    number_label->set_font_color(SystemParameters::TEXT_COLOUR_BLACK);
    // A minimum width keeps the label from collapsing to nothing while its text is empty.
    number_label->set_min_size({NUMBER_REST_WIDTH, 0});
    suit_icon = value_row->make_child<engine::Sprite>("SuitIcon");
    suit_icon->set_texture(ta::load(ta::SUIT_ICONS));
    suit_icon->set_hframes(ta::SUIT_ICON_COLUMNS);
    suit_icon->set_vframes(ta::SUIT_ICON_ROWS);
    suit_icon->set_centered(false);
    suit_icon->hide();

    name_label = vbox->make_child<engine::RichLabel>("NameLabel");
    name_label->set_font(font_of(services_, "font_alagard"));
    name_label->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    name_label->set_align(engine::HAlign::Center);
    name_label->set_fit_content_height(true);

    description_label = vbox->make_child<engine::RichLabel>("DescriptionLabel");
    description_label->set_font(font_of(services_, "theme_m3x6"));
    description_label->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    description_label->set_fit_content_height(true);

    divider = make_child<engine::Sprite>("Divider");
    divider->set_texture(ta::load(ta::DIVIDER));
    // The divider's place is measured from the name's bottom plus name_to_divider_padding; the
    // picture is shifted back so its line falls in the middle of the gap above the description.
    divider->set_offset({0, BOX_OFFSET.y + std::floor(NAME_SEPARATION / 2) -
                                TooltipLayout::name_to_divider_padding});

    delay_timer = make_child<engine::Timer>("DelayTimer");
    delay_timer->set_one_shot(true);
    delay_timer->set_wait_time(HOVER_DELAY);
    // Lets the delay run on while the tree is paused, so tooltips still appear then.
    delay_timer->set_pause_mode(engine::PauseMode::Process);
    delay_timer->timeout.connect([this] { show_the_tooltip(); }, this);

    keyword_bubble_controller = make_child<KeywordBubbleController>(
        services_.card_list, services_.translation, font_of(services_, "theme_m3x6"),
        ta::load(ta::KEYWORD_BUBBLE_FRAME), ta::KEYWORD_BUBBLE_FRAME_MARGIN);

    set_transparent(true);
    set_position(HIDDEN_PARK);
    hide();
}

// The limits are exclusive: 40 letters give 108, 41 give 150, 80 still give 150 and 81 give 200.
// The length may be fractional, so 40.5 already counts as medium.
double HoverBubble::min_width_for(double description_length) {
    if (description_length > LONG_DESCRIPTION_LENGTH) return MIN_WIDTH_LONG;
    if (description_length > MEDIUM_DESCRIPTION_LENGTH) return MIN_WIDTH_MEDIUM;
    return MIN_WIDTH_SHORT;
}

// Names must match exactly. The caller sets the frame only for a result of 0 or more, so -1 must
// stay outside the range of real frames.
int HoverBubble::suit_frame_for(std::string_view suit) {
    namespace ta = tooltip_assets;
    if (suit == "spades") return ta::SUIT_FRAME_SPADES;
    if (suit == "clubs") return ta::SUIT_FRAME_CLUBS;
    if (suit == "diamonds") return ta::SUIT_FRAME_DIAMONDS;
    if (suit == "hearts") return ta::SUIT_FRAME_HEARTS;
    if (suit == "special") return ta::SUIT_FRAME_SPECIAL;
    if (suit == "all_suits_at_once") return ta::SUIT_FRAME_ALL_SUITS;
    return -1;
}

// Changes the alpha alone and keeps the node's tint. Transparency is separate from hide() and
// show(): it conceals a tooltip whose texts and place are still being worked out.
void HoverBubble::set_transparent(bool transparent) {
    engine::Color c = get_modulate();
    c.a = transparent ? 0.0f : 1.0f;
    set_modulate(c);
}

void HoverBubble::update_bubble_properties(std::string card_name, std::string card_desc,
                                           int card_value, std::string card_suit, bool shrouded,
                                           bool reward_shrouded, engine::Vector2 card_pos,
                                           std::vector<std::string> card_keywords,
                                           std::string origin_card_id, bool is_foil,
                                           bool show_value) {
    // The fields are set by name because the parameter order differs from the record's: is_foil
    // comes before show_value here, but after it in TooltipRecord. Positional initialisation would
    // mix up the flags.
    TooltipRecord record;
    record.name = std::move(card_name);
    record.description = std::move(card_desc);
    record.value = card_value;
    record.suit = std::move(card_suit);
    record.shrouded = shrouded;
    record.reward_shrouded = reward_shrouded;
    record.position = card_pos;
    record.show_value = show_value;
    record.keywords = std::move(card_keywords);
    record.origin_card_id = std::move(origin_card_id);
    record.is_foil = is_foil;
    update_bubble_properties(std::move(record));
}

void HoverBubble::update_bubble_properties(TooltipRecord record) {
    // The position is part of the comparison, so the same card at a new place counts as a change
    // and is laid out again. After hide_and_clear() there is no record to compare with, so the
    // same item is accepted again.
    if (current_card_data && *current_card_data == record) return;
    set_transparent(true);
    keyword_bubble_controller->clear_keyword_bubbles();
    current_card_data = std::move(record);
    // A layout asked for the previous record would show its texts beside this item.
    ++record_generation_;
    layout_pending_ = false;
    // A running delay is not restarted. If a second record arrives 0.03 s after the first, the
    // tooltip is filled 0.02 s later, from the second record. Restarting would postpone the
    // tooltip for as long as records kept changing.
    if (delay_timer->is_stopped()) delay_timer->start();
}

// Neither the delay timer nor a requested layout is cancelled here. Both find the record empty
// when they run and return, so emptying it is what stops them.
void HoverBubble::hide_and_clear() {
    hide();
    current_card_data.reset();
    set_position(HIDDEN_PARK);
}

// Used for the shown name and for measuring its width, so the two agree in every language.
std::string HoverBubble::foil_word() const {
    return CardList::title_case(services_.tr("KEYWORD_FOIL"));
}

void HoverBubble::show_the_tooltip() {
    // This method can also be called directly, before the delay has ended; stopping the timer
    // keeps it from running a second time for the same record.
    delay_timer->stop();
    if (!current_card_data) return;  // hidden and emptied while the delay ran
    // A reference into current_card_data, not a copy: writing the stored description below also
    // changes rec.description.
    const TooltipRecord& rec = *current_card_data;

    // The click belongs to the end of the delay, so sweeping over several items within one delay
    // gives one click, not one for each.
    if (services_.play_hover_clicks() && services_.sound_player && services_.sounds)
        services_.sound_player->play_card_highlight_sound(services_.sounds->HIGHLIGHT, false);

    set_position(LAYOUT_PARK);
    // Clears what the previous record left, so that a wide number or an old icon does not count in
    // the new layout.
    number_label->set_text("");
    number_label->set_min_size({NUMBER_REST_WIDTH, 0});
    description_label->set_text("");
    suit_icon->hide();

    std::string description = rec.description;
    if (rec.shrouded || rec.reward_shrouded) {
        name_label->set_text("[center]" + std::string(SHROUDED_TEXT) + "[/center]");
        if (rec.shrouded) {
            description = std::string(SHROUDED_TEXT);
        } else {
            description = engine::format_named(
                services_.tr("MYSTERY_REWARD_CARD_DESCRIPTION"),
                {{"reveal_price",
                  std::to_string(EventParameters::MYSTERY_CARD_REWARD_REVEAL_PRICE)},
                 {"color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING)}});
        }
        // Stores the text actually shown, so the length measured below is that of the placeholder
        // or mystery text and not of the concealed description.
        current_card_data->description = description;
    } else {
        if (rec.show_value) {
            number_label->set_text(std::to_string(rec.value));
            value_row->show();
            suit_icon->show();
        }
        std::string name = rec.name;
        // The colour tags surround the foil word alone; the name after it keeps the label's
        // default colour.
        if (rec.is_foil) name = purple(foil_word()) + " " + name;
        name_label->set_text("[center]" + name + "[/center]");
        std::string translated = services_.tr(rec.description);
        description = services_.card_list
                          ? services_.card_list->get_keyworded_description(translated)
                          : translated;
    }

    // The width follows the item's own name, also when "???" is shown.
    double name_width = 0;
    if (const auto& font = name_label->get_font()) {
        name_width = font->string_width(rec.name);
        // Measured from the plain word and a space, because the colour tags in the label's text
        // take up no width.
        if (rec.is_foil) name_width += font->string_width(foil_word() + " ");
    }
    // The length of the text shown (a record may name its description by key), counted in
    // letters of its face, so that a script of wide characters gets the width its pixels need.
    const std::u32string shown =
        engine::utf8_to_utf32(services_.tr(current_card_data->description));
    // Without a font the count falls back to code points, where a wide character counts the same
    // as a narrow one.
    const double description_length = description_label->get_font()
                                          ? length_in_letters(*description_label->get_font(), shown)
                                          : static_cast<double>(shown.size());
    // The name is rounded up so that it is not cut by a fraction of a pixel. A description of 50
    // letters asks for 150; with a name 163.2 wide the result is 164.
    description_min_width_ = std::max(min_width_for(description_length), std::ceil(name_width));
    description_label->set_text(description);

    const int frame = suit_frame_for(rec.suit);
    // An unlisted suit keeps the frame set earlier. "special" has a frame too, but its icon is
    // hidden on the next line, and arrange_box() then leaves its room out of the value row.
    if (frame >= 0) suit_icon->set_frame(frame);
    if (rec.suit == "special") suit_icon->hide();

    const bool shrouded_record = rec.shrouded || rec.reward_shrouded;
    if (rec.show_value && !shrouded_record) {
        // As wide as the keyword bubbles need, so that they lie under the box.
        description_min_width_ =
            std::max(description_min_width_,
                     keyword_bubble_controller->width_for(rec.keywords, rec.origin_card_id));
        // Created after the width is raised, so the bubbles are built to the final minimum width
        // of this pass.
        keyword_bubble_controller->create_keyword_bubbles(description_min_width_, rec.keywords,
                                                          rec.origin_card_id);
        value_row->show();
        divider->show();
    } else {
        // Show-value off, or a shrouded record: there is no value to show, so neither the row
        // nor the divider under the name.
        value_row->hide();
        divider->hide();
    }
    // Each filled record starts its own count; passes spent on an earlier item must not carry over
    // into place_tooltip().
    widening_passes_ = 0;
    request_layout();
}

// Requests made while one is pending merge into it. Outside a tree nothing is scheduled and the
// flag stays false, so a later request can still succeed.
void HoverBubble::request_layout() {
    if (layout_pending_) return;
    engine::SceneTree* tree = get_tree();
    if (!tree) return;
    layout_pending_ = true;
    const uint64_t generation = record_generation_;
    tree->call_next_frame(
        [this, generation] {
            // An old callback can still be queued after a new record has cleared the flag and
            // asked again. If generation 4 is waiting when record 5 arrives, the callback holding
            // 4 returns here without touching the flag that belongs to 5.
            if (generation != record_generation_ || !layout_pending_) return;
            layout_pending_ = false;
            lay_out_and_fit();
        },
        this);
}

// Stacks the value row, name and description from top to bottom and leaves the total in box_size_.
// With a 12 x 7 number and the 9-pixel icon, the row is 12 + 2 + 9 = 23 wide and 9 high. In a box
// 108 wide it starts at x = 42, with the number 1 pixel down, and the name begins at y = 9 + 1 =
// 10.
void HoverBubble::arrange_box() {
    double width = description_min_width_;
    double row_width = 0;
    double row_height = 0;
    if (value_row->is_visible()) {
        const engine::Vector2 number = number_label->get_size();
        row_width = number.x;
        row_height = number.y;
        if (suit_icon->is_visible()) {
            row_width += SUIT_ICON_GAP + tooltip_assets::SUIT_ICON_SIZE;
            row_height = std::max<double>(row_height, tooltip_assets::SUIT_ICON_SIZE);
        }
        // The value row can widen the box beyond the description's minimum, but it never narrows
        // it.
        width = std::max(width, row_width);
    }
    width = std::ceil(width);

    double y = 0;
    if (value_row->is_visible()) {
        value_row->set_position({std::floor((width - row_width) / 2), 0});
        const engine::Vector2 number = number_label->get_size();
        number_label->set_position({0, std::floor((row_height - number.y) / 2)});
        suit_icon->set_position({number.x + SUIT_ICON_GAP,
                                 std::floor((row_height - tooltip_assets::SUIT_ICON_SIZE) / 2)});
        y += row_height + VALUE_ROW_SEPARATION;
    }
    // The width has to be set before the height is read: the label fits its height to the text
    // wrapped at that width. The description below works the same way.
    name_label->set_size({width, 0});
    name_label->set_position({0, y});
    y += std::ceil(name_label->get_size().y) + NAME_SEPARATION;
    description_label->set_size({width, 0});
    description_label->set_position({0, y});
    y += std::ceil(description_label->get_size().y);
    box_size_ = {width, y};
}

void HoverBubble::lay_out_and_fit() {
    if (!current_card_data) return;
    arrange_box();
    const engine::Vector2 name_size = name_label->get_size();
    // The name's position is relative to vbox and the divider's to this node. The x therefore adds
    // BOX_OFFSET.x, while the y leaves BOX_OFFSET.y out because the sprite's own offset already
    // contains it.
    divider->set_position(
        {std::floor(name_size.x / 2) + BOX_OFFSET.x,
         name_label->get_position().y + name_size.y + TooltipLayout::name_to_divider_padding});

    const TooltipAnchor anchor = tooltip_anchor_for_name(
        current_card_data->name, [this](std::string_view key) { return services_.tr(key); });
    const double keyword_height = keyword_bubble_controller->get_max_keyword_pos().y;
    const TooltipPlacement placement = place_tooltip(current_card_data->position, box_size_,
                                                     keyword_height, anchor, widening_passes_);
    // Another pass is needed: the minimum width grows by the factor and the keyword bubbles are
    // rebuilt to match, since their height enters the next placement. The node stays transparent
    // and parked until a pass is accepted.
    if (placement.widen) {
        ++widening_passes_;
        description_min_width_ *= TooltipLayout::widening_factor;
        // The same condition as in show_the_tooltip(), so a concealed card does not gain keyword
        // bubbles through widening.
        if (current_card_data->show_value && !current_card_data->shrouded &&
            !current_card_data->reward_shrouded)
            keyword_bubble_controller->create_keyword_bubbles(description_min_width_,
                                                              current_card_data->keywords,
                                                              current_card_data->origin_card_id);
        request_layout();
        return;
    }
    set_position(placement.position);
    // BOX_OFFSET counts twice, once for each side: a box of 108 x 47 gives a frame 114 wide and 53
    // high, plus the bottom padding.
    const engine::Vector2 bg_size =
        box_size_ + BOX_OFFSET * 2.0 + engine::Vector2(0, TooltipLayout::bottom_padding);
    background->set_size(bg_size);
    keyword_bubble_controller->set_position({1, bg_size.y + TooltipLayout::padding_to_keywords});
    // Comes last, so the tooltip is not seen before its position, frame and bubbles are set.
    set_transparent(false);
}

}  // namespace game
