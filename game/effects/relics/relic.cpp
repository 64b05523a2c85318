/*
 * Turns pointer, navigation and click events into the relic's look, its tooltip and its effect.
 * The hover and focus handlers meet in highlight_relic and unhighlight_relic, which keep
 * is_focused; _input reads that flag to decide whether a release counts, and both it and
 * navigation's interact end in act_on_click. set_relic_art supplies the id that the tooltip looks
 * up, and set_relic_effect_resource needs the relic already placed under its controller, because
 * it finds both sides by walking up the tree.
 */
#include "game/effects/relics/relic.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/animated_sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic_assets.h"
#include "game/effects/relics/relic_effect.h"
#include "game/effects/relics/relic_effect_registry.h"
#include "game/effects/relics/relic_list.h"
#include "game/encounter/deck_controller.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"

namespace game {

namespace assets = relic_assets;

Relic::Relic(RelicServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {
    input_glyph_position_offset = INPUT_GLYPH_POSITION_OFFSET;

    animated_sprite = make_child<engine::AnimatedSprite>("AnimatedSprite");
    animated_sprite->set_centered(false);
    animated_sprite->set_position({-assets::FRAME_ORIGIN.x, -assets::FRAME_ORIGIN.y});

    hover_area = make_child<engine::HoverArea>("HoverArea");
    hover_area->add_rect({0, 0, assets::CHIP_SIZE, assets::CHIP_SIZE});
    hover_area->mouse_entered.connect([this] { _on_HoverArea_mouse_entered(); }, this);
    hover_area->mouse_exited.connect([this] { _on_HoverArea_mouse_exited(); }, this);

    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    forward_navigation(*nav, *this, this);
}

// Defaulted here, where RelicEffect is a complete type; the header only declares it, and
// unique_ptr needs the full type to destroy it.
Relic::~Relic() = default;

// --- art and effect ---

void Relic::set_relic_art(const std::string& relic_id, bool idle_animation_active) {
    this_relic_id = relic_id;
    animated_sprite->set_sprite_frames(assets::load_frames(relic_id, idle_animation_active));
    // The area covers the chip, wherever the controller has moved the area.
    const engine::Vector2 chip = assets::chip_offset(relic_id) - hover_area->get_position();
    // The rectangle is in the area's own coordinates, which is why the area's position was
    // subtracted. For "013" the chip offset is (7, -3) and the controller has moved the area to
    // (-7, 3), so the rectangle starts at (14, -6) and lands on the chip. Moving the area
    // afterwards would carry the rectangle off it.
    hover_area->clear_shapes();
    hover_area->add_rect({chip.x, chip.y, assets::CHIP_SIZE, assets::CHIP_SIZE});
    if (idle_animation_active) {
        idle_animation = true;
        animated_sprite->play(std::string(assets::ACTIVATE_ANIMATION));
    } else {
        animated_sprite->set_animation(std::string(assets::DEFAULT_ANIMATION));
        animated_sprite->set_frame(0);
        animated_sprite->stop();
    }
}

void Relic::set_relic_effect_resource(const std::string& relic_id) {
    engine::Node* controller = get_parent();
    player = controller ? dynamic_cast<DeckController*>(controller->get_parent()) : nullptr;
    engine::Node* table = player ? player->get_parent() : nullptr;
    opponent = table ? table->get_node_as<DeckController>("Opponent") : nullptr;

    relic_effect_resource = services_.effect_registry().create(relic_id);
    effect_active = relic_effect_resource != nullptr;
    if (!effect_active) engine::print_error("Relic: no effect for relic " + relic_id);
}

// --- hover ---

void Relic::switch_animation_keeping_frame(std::string_view animation) {
    // Read before the switch and written back after it, so the shine goes on from the same moment:
    // leaving hover at frame 5 resumes "activate" at frame 5.
    const int frame = animated_sprite->get_frame();
    animated_sprite->set_animation(std::string(animation));
    animated_sprite->set_frame(frame);
}

std::string Relic::get_tooltip_text() const {
    // The bare id serves as the name, with an empty description, when there is no list or the list
    // has no such record.
    std::string name = this_relic_id;
    std::string description;
    if (const RelicList* list = services_.relic_list) {
        if (const RelicRecord* record = list->find_relic(this_relic_id)) {
            name = services_.tr(record->name);
            description = list->is_difficulty_chip(this_relic_id)
                              ? list->get_loc_description_difficulty_chip(this_relic_id)
                              : services_.tr(harder_advantage_active ? record->hard_description
                                                                     : record->description);
        }
    }
    return "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" + name +
           "[/color]\n" + description;
}

void Relic::highlight_relic() {
    // A refusal leaves is_focused off, so a later click is ignored too; the gate is not asked
    // again until the next call.
    if (services_.interaction_state && !services_.interaction_state->is_object_hoverable(this))
        return;
    is_focused = true;
    switch_animation_keeping_frame(assets::HOVER_ANIMATION);
    if (services_.cursor)
        services_.cursor->activate_hover_with_text(
            get_tooltip_text(),
            get_global_position() + SystemParameters::CURSOR_RELIC_TOOLTIP_OFFSET * get_scale().x);
}

void Relic::unhighlight_relic() {
    pending_click = false;
    // A relic that is not highlighted has no look to undo and no tooltip of its own showing.
    if (!is_focused) return;
    is_focused = false;
    if (idle_animation) {
        switch_animation_keeping_frame(assets::ACTIVATE_ANIMATION);
    } else {
        animated_sprite->set_animation(std::string(assets::DEFAULT_ANIMATION));
        animated_sprite->set_frame(0);
        animated_sprite->stop();
    }
    if (services_.cursor) services_.cursor->hide_hover_nodes();
}

void Relic::briefly_highlight_relic() {
    // One pending connection is enough: a second call before the animation ends only plays again,
    // and without the flag the end handler would be connected twice.
    if (!awaiting_highlight_end_) {
        awaiting_highlight_end_ = true;
        animated_sprite->animation_finished.connect(
            [this] { _on_AnimatedSprite_animation_finished(); }, this, engine::CONNECT_ONE_SHOT);
    }
    animated_sprite->play(std::string(assets::ACTIVATE_ANIMATION));
}

void Relic::_on_AnimatedSprite_animation_finished() {
    awaiting_highlight_end_ = false;
    animated_sprite->set_animation(std::string(assets::DEFAULT_ANIMATION));
    animated_sprite->set_frame(0);
    animated_sprite->stop();
}

void Relic::_on_HoverArea_mouse_entered() {
    if (is_hoverable && is_visible_in_tree()) highlight_relic();
}

// Visibility is not asked here, unlike on entry, so a relic hidden while highlighted can still
// drop its look and tooltip.
void Relic::_on_HoverArea_mouse_exited() {
    if (is_hoverable) unhighlight_relic();
}

void Relic::_on_NavigationInterpreter_node_focused() {
    if (is_hoverable) highlight_relic();
}

void Relic::_on_NavigationInterpreter_node_unfocused() {
    if (is_hoverable) unhighlight_relic();
}

// --- clicks ---

void Relic::_on_NavigationInterpreter_node_interacted_with() {
    if (is_hoverable) act_on_click();
}

void Relic::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click")) return;
    if (!is_focused || !is_hoverable) {
        pending_click = false;
        return;
    }
    // With hover clicks on, releases go in pairs: the first sets pending_click and stops, the
    // second finds it set, clears it and acts, and a third would arm the relic again.
    if (services_.play_hover_clicks() && !pending_click) {
        pending_click = true;
        return;
    }
    pending_click = false;
    act_on_click();
}

void Relic::act_on_click() {
    // A listener may take the relic away (the chip reward event rebuilds the run's relics).
    const engine::ObjectId self = get_instance_id();
    relic_clicked.emit();
    // The check uses the id copied before the signal, because reading a member of a destroyed
    // relic would be undefined behaviour.
    if (!engine::is_instance_valid(self)) return;
    if (effect_active && relic_effect_resource &&
        relic_effect_resource->lists_kind(RelicEffect::CLICKED_EFFECT))
        relic_effect_resource->enact_clicked_effect(player, opponent, this);
}

}  // namespace game
