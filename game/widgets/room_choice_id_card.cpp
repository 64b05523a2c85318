/*
 * Builds the card from sprites and labels, fills in its texts, and turns pointer and navigation
 * events into a lift, hover signals and clicks. Both kinds of event meet in hover_started and
 * hover_ended, which call highlight_card and then tell the listeners. highlight_card sets
 * hover_lift_ going, which writes current_hover_amount, and apply_hover_amount turns that into the
 * lift's position and the highlight's opacity. A click counts when is_focused is set, so hovering
 * has to come first.
 */
#include "game/widgets/room_choice_id_card.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card_material.h"
#include "game/widgets/chip_text.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/id_card_parts.h"

namespace game {

namespace {

namespace ra = room_choice_assets;
namespace ia = id_card_assets;

}  // namespace

namespace {

// A point on the card's picture, against the card's position.
engine::Vector2 on_art(double x, double y) {
    // Adds the picture's offset of (-8, 6): the portrait at (6, 6) on the picture lands at (-2,
    // 12) against the card.
    return {ra::ART_X + x, ra::ART_Y + y};
}

}  // namespace

RoomChoiceIDCard::RoomChoiceIDCard(IDCardServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {
    input_glyph_position_offset = {-11, -6};
    add_to_group("navigatable_node");

    // What is parented here rises with the hover; the chip sprite and label below are children of
    // the card itself and so stay put.
    lift_on_hover = make_child<engine::Node2D>("LiftOnHover");
    id_card_sprite = lift_on_hover->make_child<engine::Sprite>("IDCardSprite");
    id_card_sprite->set_centered(false);
    id_card_sprite->set_position(on_art(0, 0));
    id_card_sprite->set_texture(ia::load(ra::CARD_PICTURE));
    highlight_sprite = lift_on_hover->make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    // The margin of 2 on the picture puts the highlight at (-10, 4), two pixels out from the
    // card's corner at (-8, 6).
    highlight_sprite->set_position(on_art(-ra::HIGHLIGHT_MARGIN, -ra::HIGHLIGHT_MARGIN));
    highlight_sprite->set_texture(ia::load(ra::CARD_HIGHLIGHT));
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));

    portrait_sprite = lift_on_hover->add_child(std::make_unique<Portrait>());
    portrait_sprite->set_name("PortraitSprite");
    portrait_sprite->set_position(on_art(ra::PORTRAIT_X, ra::PORTRAIT_Y));

    name_label = lift_on_hover->make_child<engine::Label>("NameLabel");
    name_label->set_font(services_.font("theme_m3x6"));
    name_label->set_font_color(SystemParameters::TEXT_COLOUR_BLACK);
    name_label->set_position(on_art(ra::NAME_X, ra::NAME_Y));
    name_label->set_size({ra::NAME_WIDTH, ra::NAME_HEIGHT});
    name_label->set_autowrap(true);
    name_label->set_align(engine::HAlign::Center);

    health_sprite = lift_on_hover->make_child<engine::AnimatedSprite>("HealthSprite");
    health_sprite->set_centered(false);
    health_sprite->set_sprite_frames(ia::load_frames(
        ia::OPPONENT_HEALTH_ICON_SET, ia::HEALTH_ICON_ANIMATIONS, ia::ICON_SIZE, ia::ICON_SIZE));
    health_sprite->set_animation("default");
    health_sprite->set_position(on_art(ra::HEALTH_ICON_X, ra::HEALTH_ICON_Y));
    health_label = lift_on_hover->make_child<engine::Label>("HealthLabel");
    health_label->set_font(services_.font("font_id_card_big_numbers"));
    health_label->set_position(on_art(ra::HEALTH_LABEL_X, ra::HEALTH_LABEL_Y));

    chip_sprite = make_child<engine::AnimatedSprite>("ChipSprite");
    chip_sprite->set_sprite_frames(
        ia::load_frames(ia::CHIP_SET, ia::SPIN_ANIMATIONS, ia::CHIP_WIDTH, ia::CHIP_HEIGHT));
    chip_sprite->set_animation("0_default");
    // The offset shifts the drawing and leaves the sprite's position alone, so the label can still
    // be placed from CHIP_SPRITE_POSITION.
    chip_sprite->set_offset({0, ra::CHIP_PICTURE_DROP});
    chip_sprite->set_position(CHIP_SPRITE_POSITION);
    chip_label = make_child<engine::Label>("ChipLabel");
    chip_label->set_font(services_.font("font_chip_numbers"));
    chip_label->set_size({ra::CHIP_LABEL_WIDTH, 0});
    chip_label->set_align(engine::HAlign::Center);
    // The label runs from x = 12 - 19 = -7 to 31 with its width of 38, so its centred text has its
    // middle at 12, the sprite's own x.
    chip_label->set_position(CHIP_SPRITE_POSITION + CHIP_LABEL_FROM_SPRITE);

    hover_area = make_child<engine::HoverArea>("HoverArea");
    // The area is the rest rectangle and does not rise with the picture. If it did, a pointer near
    // the bottom edge would lose the card as it lifts, drop it and catch it again.
    hover_area->add_rect(rest_rect());
    hover_area->mouse_entered.connect([this] { _on_HoverArea_mouse_entered(); }, this);
    hover_area->mouse_exited.connect([this] { _on_HoverArea_mouse_exited(); }, this);

    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    forward_navigation(*nav, *this, this);
}

RoomChoiceIDCard::~RoomChoiceIDCard() = default;

engine::Rect2 RoomChoiceIDCard::rest_rect() {
    return {on_art(0, 0),
            {static_cast<double>(ra::CARD_WIDTH), static_cast<double>(ra::CARD_HEIGHT)}};
}

std::string RoomChoiceIDCard::tr(std::string_view key) const {
    return IDCardServices::tr(key);
}

// --- texts and numbers ---

void RoomChoiceIDCard::set_name(std::string name) {
    card_name = std::move(name);
}

void RoomChoiceIDCard::show_name(const std::string& name) {
    // The card's face is already the smallest: a name wider than its box is cut short.
    engine::set_text_to_fit(*name_label, name, {name_label->get_font()});
}

void RoomChoiceIDCard::set_description(std::string_view encounter_name) {
    // The translated name serves twice, inside the tooltip's description and on the name label.
    // card_name, the tooltip's title, is not touched; set_name does that.
    const std::string opponent = tr(encounter_name);
    card_description = engine::format_named(tr(DESCRIPTION_KEY), {{"opponent_name", opponent}});
    show_name(opponent);
    chip_sprite->set_position(CHIP_SPRITE_POSITION);
    chip_label->set_position(CHIP_SPRITE_POSITION + CHIP_LABEL_FROM_SPRITE);
}

void RoomChoiceIDCard::set_portrait_frame(int portrait_frame) {
    // The current animation stays: the title's card shows the "player" portrait.
    portrait_sprite->set_frame(portrait_frame);
}

void RoomChoiceIDCard::set_health(const std::variant<int, std::string>& health) {
    // A number is written out in full here, whereas set_chips shortens its count through
    // chip_text.
    if (const int* number = std::get_if<int>(&health))
        health_label->set_text(std::to_string(*number));
    else
        health_label->set_text(std::get<std::string>(health));
}

void RoomChoiceIDCard::set_chips(long long chip_count) {
    chip_label->set_text(chip_text(chip_count));
}

void RoomChoiceIDCard::set_grey_shader() {
    auto grey = std::make_shared<GreyCardMaterial>();
    // Each sprite gets its own copy of the material, so none of them shares an instance with
    // another.
    id_card_sprite->set_material(grey->duplicate());
    portrait_sprite->set_material(grey->duplicate());
    health_sprite->set_material(grey->duplicate());
    chip_sprite->set_material(grey->duplicate());
    chip_label->hide();
    chip_sprite->hide();
    // Nothing in this class sets the flag back or takes the materials off, so greying lasts for
    // the card's life.
    greyed_ = true;
}

// --- lift ---

void RoomChoiceIDCard::highlight_card(bool to_highlight) {
    // The drop is not subject to hovering_allowed or the interaction state, so a lifted card can
    // come down after hovering has been forbidden.
    if (is_focused && !to_highlight) {
        hover_lift_.drop(end_hover_tween_time, [this] { on_drop_finished(); });
        lift_on_hover->set_z_index(0);
    } else if (!is_focused && to_highlight && hovering_allowed &&
               (!services_.interaction_state ||
                services_.interaction_state->is_object_hoverable(this))) {
        hover_lift_.raise(hover_offset, start_hover_tween_time);
        // Raised in drawing order as well, so the lifted card is drawn over neighbours at index 0.
        // The drop puts it back as soon as it begins.
        lift_on_hover->set_z_index(1);
    }
    is_focused = to_highlight;
}

void RoomChoiceIDCard::apply_hover_amount() {
    lift_on_hover->set_position(current_hover_amount);
    // The highlight's opacity is the part of the lift covered so far: at y = -4 with an offset of
    // -10 it is 0.4. A zero offset gives 0 instead of a division by zero, and an amount on the far
    // side of rest, such as +1, gives -0.1, which is raised to 0 below.
    const double share = hover_offset.y != 0 ? current_hover_amount.y / hover_offset.y : 0.0;
    highlight_sprite->set_modulate(
        engine::Color(1, 1, 1, static_cast<float>(std::max(0.0, share))));
}

void RoomChoiceIDCard::on_drop_finished() {
    // Snaps the last fraction to rest, so -0.004 becomes exactly 0. A card found further up, say
    // at -6, is left where it is.
    if (current_hover_amount.y > -0.01) {
        current_hover_amount = {0, 0};
        lift_on_hover->set_position({0, 0});
        highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
    }
}

// --- hover and click ---

void RoomChoiceIDCard::hover_started() {
    if (!hovering_allowed) return;
    // The question is put about the parent here and about the card itself in highlight_card, so
    // with an interaction state a lift by hovering needs a yes to both.
    if (services_.interaction_state &&
        !services_.interaction_state->is_object_hoverable(get_parent()))
        return;
    // Comes before the signal, so listeners find is_focused already set.
    highlight_card(true);
    card_hover_started.emit(this);
}

void RoomChoiceIDCard::hover_ended() {
    // An inert card reports nothing; one made inert while lifted still drops and ends its hover.
    if (!hovering_allowed && !is_focused) return;
    highlight_card(false);
    // This can go out with no card_hover_started before it: under the hover-click setting, a
    // pointer that leaves without clicking still ends up here. Listeners must accept an end
    // without a start.
    card_hover_ended.emit(this);
}

void RoomChoiceIDCard::_on_HoverArea_mouse_entered() {
    // Under the hover-click setting, as on every card, the first click shows the tooltip.
    if (IDCardServices::play_hover_clicks()) {
        // The pointer's arrival is only noted; _input starts the hover on the next click over the
        // card.
        hover_click_pending = true;
        return;
    }
    hover_started();
}

void RoomChoiceIDCard::_on_HoverArea_mouse_exited() {
    // Forgotten on leaving, so that a later click does not start a hover from a visit that is
    // over.
    hover_click_pending = false;
    hover_ended();
}

void RoomChoiceIDCard::_on_NavigationInterpreter_node_focused() {
    hover_started();
}

void RoomChoiceIDCard::_on_NavigationInterpreter_node_unfocused() {
    hover_ended();
}

void RoomChoiceIDCard::_on_NavigationInterpreter_node_interacted_with() {
    // Navigation obeys the same two conditions as the mouse click in _input.
    if (is_focused && hovering_allowed) card_clicked.emit();
}

void RoomChoiceIDCard::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click")) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    // Tested against the rest rectangle even while the card is lifted, to agree with the hover
    // area. That rectangle spans y from 6 to 70, so with the full lift of 10 a release at y = 65
    // counts although the picture now ends at 60.
    if (!rest_rect().has_point(to_local(mb.position))) return;
    // The first click is spent on the hover and returns without card_clicked; a second one then
    // passes the check below. The setting is read again here, so a pending hover is not started
    // once it has been turned off.
    if (hover_click_pending && IDCardServices::play_hover_clicks()) {
        hover_click_pending = false;
        hover_started();
        return;
    }
    if (!is_focused || !hovering_allowed) return;
    card_clicked.emit();
}

}  // namespace game
