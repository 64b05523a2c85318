/*
 * Loads the pointer pictures up front, picks the pair that suits the window and hands the plain or
 * the pressed one to the engine's input as mouse buttons go down and up. The same node owns a
 * single tooltip label: a text, or one composed from a score card, is translated, measured, given
 * a width and placed, and a frame behind it follows the label's size. Whether the system pointer
 * is visible serves as the shared state between the keyboard callback, which hides it, and the
 * mouse handling, which brings it back.
 */
#include "game/shell/cursor.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/platform.h"
#include "engine/render/nine_patch.h"
#include "engine/render/rich_label.h"
#include "engine/render/texture.h"
#include "engine/text/utf8.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/score_card_view.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_assets.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

// The suits of the score tooltip, in the order of its lines, with their name keys.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> SCORE_SUITS = {{
    {"spades", "SUIT_SPADES"},
    {"clubs", "SUIT_CLUBS"},
    {"diamonds", "SUIT_DIAMONDS"},
    {"hearts", "SUIT_HEARTS"},
    {"all_suits_at_once", "SUIT_ALL_AT_ONCE"},
    {"special", "SUIT_NOTHINGS"},
}};

}  // namespace

// Leaves the node usable before _ready(): the smallest pictures are chosen and the tooltip is
// built but hidden. The two services and the platform are kept by reference or pointer, not owned,
// so they must outlive the node.
Cursor::Cursor(const InteractionState& interaction_state, const engine::Translation& translation,
               const engine::Platform* platform)
    : engine::Node("Cursor"),
      interaction_state_(interaction_state),
      translation_(translation),
      platform_(platform) {
    set_pause_mode(engine::PauseMode::Process);
    // Sizes count from 1 and the array from 0, so size 3 pressed lands in pictures_[2][1]. The
    // array has room for 4 sizes; a larger count would write past it.
    for (int size = 1; size <= navigation_assets::POINTER_SIZE_COUNT; ++size)
        for (int pressed = 0; pressed < 2; ++pressed)
            pictures_[size - 1][pressed] = engine::Texture::load_resource(
                navigation_assets::pointer_picture(size, pressed == 1));
    cursor_point = pictures_[0][0];
    cursor_click = pictures_[0][1];

    auto label = std::make_unique<engine::RichLabel>("TooltipLabel");
    label->set_z_index(TOOLTIP_Z_INDEX);
    // With an absolute index the label's layer does not depend on that of its parent.
    label->set_z_as_relative(false);
    label->set_fit_content_height(true);
    label->set_default_color(SystemParameters::TEXT_COLOUR_BLACK);
    label->set_size({TOOLTIP_WIDTH_SHORT, TOOLTIP_START_HEIGHT});
    label->hide();
    auto frame = std::make_unique<engine::NinePatch>("TooltipFrame");
    frame->set_texture(engine::Texture::load_resource(navigation_assets::TOOLTIP_FRAME));
    const int m = navigation_assets::TOOLTIP_FRAME_MARGIN;
    frame->set_patch_margins(m, m, m, m);
    frame->set_z_index(-1);  // behind the text
    tooltip_frame_ = label->add_child(std::move(frame));
    tooltip_label_ = add_child(std::move(label));
    // Connected only after both child pointers are set, since fit_frame() reads both. The label
    // got its first size before this, so the frame is fitted once by hand below.
    tooltip_label_->resized.connect([this] { fit_frame(); }, this);
    fit_frame();
}

Cursor::~Cursor() = default;

void Cursor::_ready() {
    init_cursor();
}

// The comparisons are strict: a height of exactly 3 * base already gives 3, and anything below 2 *
// base, 0 included, gives 1. At a scale factor of exactly 2.0 the sizes 1, 2, 3, 4 become 1, 1, 2,
// 2; other factors change nothing.
int Cursor::pointer_size_for(int window_height, double scale_factor) {
    const int base = static_cast<int>(SystemParameters::BASE_RESOLUTION.y);
    int size = window_height < 2 * base   ? 1
               : window_height < 3 * base ? 2
               : window_height < 4 * base ? 3
                                          : 4;
    // A high-density screen shows every pixel at half size: half the size, rounded up.
    if (scale_factor == 2.0) size = (size + 1) / 2;
    return size < 1 ? 1 : size;
}

// The size is worked out only when this runs, so a changed window needs another call. Both public
// pictures must be replaced before set_cursor(), which reads them.
void Cursor::init_cursor() {
    const int height = platform_ ? platform_->get_window_height() : 0;
    const double factor = platform_ ? platform_->get_screen_scale_factor() : 1.0;
    cursor_size_ = pointer_size_for(height, factor);
    cursor_point = pictures_[cursor_size_ - 1][0];
    cursor_click = pictures_[cursor_size_ - 1][1];
    set_cursor("point");
}

void Cursor::apply_pointer_picture(const engine::TextureRef& picture) {
    engine::Input* input = engine::Input::of(this);
    if (input == nullptr) return;
    // Without its picture the system arrow stands in.
    if (picture)
        input->set_custom_pointer(picture, POINTER_HOT_SPOT);
    else
        input->clear_custom_pointer();
}

void Cursor::set_cursor(std::string_view cursor_type) {
    if (cursor_type == "point")
        apply_pointer_picture(cursor_point);
    else if (cursor_type == "click")
        apply_pointer_picture(cursor_click);
}

void Cursor::set_tooltip_font(std::shared_ptr<const engine::BitmapFont> font) {
    tooltip_label_->set_font(std::move(font));
    fit_frame();
}

bool Cursor::is_tooltip_shown() const {
    return tooltip_label_->is_visible();
}

// The frame is a child of the label, so its position is relative to it. It reaches margin - 1
// pixels beyond each side, leaving the border one pixel over the label's edge. With a margin of 4,
// for example, a 57 by 15 label gets a 63 by 21 frame at (-3, -3).
void Cursor::fit_frame() {
    const int m = navigation_assets::TOOLTIP_FRAME_MARGIN;
    const engine::Vector2 size = tooltip_label_->get_size();
    tooltip_frame_->set_position({-(m - 1.0), -(m - 1.0)});
    tooltip_frame_->set_size({size.x + 2.0 * (m - 1), size.y + 2.0 * (m - 1)});
}

// A refused hover returns before touching the label, so a tooltip already on show stays as it is.
void Cursor::activate_hover_with_text(std::string_view text, engine::Vector2 hover_position) {
    if (!interaction_state_.is_object_hoverable(this)) return;

    // The old text is emptied before the resize so that its height does not carry over to the new
    // tooltip.
    tooltip_label_->set_text("");
    tooltip_label_->set_size({TOOLTIP_WIDTH_SHORT, TOOLTIP_START_HEIGHT});
    tooltip_label_->set_size({TOOLTIP_WIDTH_SHORT, 0});

    const std::string shown = engine::format_named(
        translation_.tr(text),
        {{"trigger_color", std::string(SystemParameters::TEXT_COLOUR_TRIGGER_STRING)}});
    // Every character counts, tags included.
    const size_t length = engine::utf8_to_utf32(shown).size();
    // Code points are counted, not bytes, so accented letters count once: 19 characters take 57
    // pixels and 20 take 128.
    const double width = length < static_cast<size_t>(TOOLTIP_LONG_TEXT_LENGTH)
                             ? TOOLTIP_WIDTH_SHORT
                             : TOOLTIP_WIDTH_LONG;
    tooltip_label_->set_size({width, 0});

    if (first_time_shown) {
        tooltip_label_->hide();
        tooltip_label_->show();
        first_time_shown = false;
    }
    tooltip_label_->set_text(shown);

    // Kept on the canvas by the long width, whatever the label's own width.
    const double canvas_width = SystemParameters::BASE_RESOLUTION.x;
    // On a canvas 320 wide, for example, x = 200 would end at 328 and moves to 320 - 128 - 3 =
    // 189, while x = 192 just fits and stays. The left margin is checked last and so has the final
    // word.
    engine::Vector2 position = hover_position;
    if (position.x + TOOLTIP_WIDTH_LONG > canvas_width)
        position.x = canvas_width - TOOLTIP_WIDTH_LONG - TOOLTIP_SCREEN_MARGIN;
    if (position.x < TOOLTIP_SCREEN_MARGIN) position.x = TOOLTIP_SCREEN_MARGIN;
    tooltip_label_->set_position(position);
    fit_frame();
    tooltip_label_->show();
}

void Cursor::hide_hover_nodes() {
    tooltip_label_->hide();
}

std::string Cursor::compose_score_tooltip_text(const ScoreCardView& score_card) const {
    auto* side = dynamic_cast<DeckControllerView*>(score_card.get_parent());
    if (side == nullptr) return "";
    const std::string title = translation_.tr("HOVER_SCORE_CARD") + ": ";
    std::string text =
        title + std::to_string(side->score) + " / " + std::to_string(score_card.max_score);
    // A suit whose values add up to 0 gets no line; spades of 9 and 2 give one line with 11. A
    // card whose suit is not in the table adds to no line.
    for (const auto& [suit, key] : SCORE_SUITS) {
        long long sum = 0;
        for (const Card* card : side->play_pile)
            if (card != nullptr && card->card_suit == suit) sum += card->card_value;
        if (sum != 0) text += "\n" + translation_.tr(key) + ": " + std::to_string(sum);
    }
    // The status is refreshed before the flag is read, or the tooltip could go by an outdated one.
    // The replacement drops the suit lines too, as their sums would give the score away.
    side->check_and_update_moon_shroud_effect_status();
    if (side->moon_shroud_effect_active) text = title + "??? / ???";
    return text;
}

// An empty text can only mean a wrong parent, because a composed one at least holds the title.
void Cursor::show_score_tooltip(const ScoreCardView& score_card) {
    const std::string text = compose_score_tooltip_text(score_card);
    if (text.empty()) {
        engine::print_error("Cursor: a score card outside a table side has no tooltip");
        return;
    }
    activate_hover_with_text(
        text, score_card.get_global_position() + SystemParameters::FULL_CARD_TOOLTIP_OFFSET);
}

void Cursor::_on_NavigationController_navigation_mode_set_to_keyboard() {
    if (engine::Input* input = engine::Input::of(this)) input->set_system_pointer_visible(false);
}

// Only the first motion after the pointer was hidden switches the mode; later ones find it visible
// and do nothing. The navigation service may not have registered yet, hence the null check.
void Cursor::_input(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.kind() == Kind::MouseButton) {
        set_cursor(event.pressed ? "click" : "point");
    } else if (event.kind() == Kind::MouseMotion) {
        engine::Input* input = engine::Input::of(this);
        if (input != nullptr && !input->is_system_pointer_visible()) {
            input->set_system_pointer_visible(true);
            if (navigation_ != nullptr)
                navigation_->set_current_navigation_mode(NavigationModes::MOUSE);
        }
    }
}

}  // namespace game
