/*
 * Shows the draw pile as a stack of card backs and supplies the hover, click and badge helpers for
 * pile displays. Mouse and navigation input meet in DeckDisplayClickSprite, which asks the
 * interaction state, fades the highlight and emits sprite_clicked; DeckDisplay answers by handing
 * its side's draw pile to its choice overlay. A badge depends on a tutorial flag and the encounter
 * count, and the first preview opened clears the flag and removes the badge. Nothing here watches
 * the pile, so change_deck_size has to be called when its size changes.
 */
#include "game/widgets/deck_display.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/nine_patch.h"
#include "engine/render/texture.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_overlay.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/game_controller.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/unread_badge.h"

namespace game {

namespace {

constexpr double CARD_W = asset_paths::CARD_WIDTH;
constexpr double CARD_H = asset_paths::CARD_HEIGHT;

}  // namespace

PileDisplayServices PileDisplayServices::from_current() {
    Services& g = Services::get();
    return PileDisplayServices{Services::attached_interaction_state(), g.cursor(), g.card_art(),
                               g.navigation_glyphs()};
}

// --- shared ---

namespace pile_display_detail {

// Gives nullptr both for an owner outside the group and for a group member of another type, so
// callers need only one null test.
DeckControllerView* table_side(engine::Node* owner) {
    if (owner == nullptr || !owner->is_in_group("deck_controller")) return nullptr;
    return dynamic_cast<DeckControllerView*>(owner);
}

// Reads the count through the owner's parent, which has to be the GameController. A missing link
// gives 0, which is below both badge thresholds, so no badge appears.
int encounter_count_of(engine::Node* owner) {
    if (owner == nullptr) return 0;
    auto* encounter = dynamic_cast<GameController*>(owner->get_parent());
    if (encounter == nullptr || encounter->macro_controller == nullptr) return 0;
    return encounter->macro_controller->run_state().encounter_count;
}

// Without services the flag counts as seen, which keeps badges away.
bool tutorial_flag_seen(std::string_view flag) {
    Services* s = Services::current();
    if (s == nullptr) return true;
    return s->meta.is_tutorialisation_cleared(flag);
}

ChoiceOverlay* overlay_or_report(ChoiceOverlay* overlay, const engine::Node& display,
                                 bool& reported) {
    if (overlay == nullptr && !reported) {
        reported = true;
        engine::print_error("hitstand: " + display.get_path() +
                            " has no choice overlay; its clicks open nothing.");
    }
    return overlay;
}

void clear_tutorial_flag(std::string_view flag) {
    if (Services* s = Services::current()) s->meta.clear_tutorialisation(flag);
}

void remove_children_in_group(engine::Node& node, std::string_view group) {
    for (engine::Node* child : node.get_children()) {
        if (!child->is_in_group(group)) continue;
        // Out of the tree at once, so that a rebuild in the same frame starts clean.
        engine::free_later(node.remove_child(child));
    }
}

// Tells the sides apart by node name, so renaming "Player" or "Opponent" would end their badges.
// The two outputs are written only when the result is true.
bool badge_rule(const engine::Node* owner, bool draw_pile, std::string_view& flag, int& threshold) {
    if (owner == nullptr) return false;
    if (owner->get_name() == "Player") {
        flag = draw_pile ? "draw_pile_seen" : "discard_pile_seen";
        threshold = 4;
        return true;
    }
    if (owner->get_name() == "Opponent") {
        flag = draw_pile ? "opponent_draw_pile_seen" : "opponent_discard_pile_seen";
        threshold = 6;
        return true;
    }
    return false;
}

// Builds the click sprite and the navigation adapter as children of the display and joins them, so
// that navigation focus and mouse hover run through the same highlight and click code.
DeckDisplayClickSprite* make_click_sprite(engine::Node2D& display, PileDisplayServices& services,
                                          engine::CanvasItem* highlight) {
    auto* sprite =
        display.make_child<DeckDisplayClickSprite>(&services.interaction_state, services.cursor);
    sprite->highlight_sprite = highlight;
    // Starts fully transparent; from here on the sprite's _process sets the opacity.
    highlight->set_modulate(engine::Color(1, 1, 1, 0));
    auto* nav = display.make_child<NavigationInterpreter>(services.navigation_glyphs);
    if (auto* thing = dynamic_cast<Navigable*>(&display)) thing->navigation_interpreter = nav;
    nav->node_focused.connect([sprite] { sprite->_on_node_focused(); }, sprite);
    nav->node_unfocused.connect([sprite] { sprite->_on_node_unfocused(); }, sprite);
    nav->node_interacted_with.connect([sprite] { sprite->_on_node_interacted_with(); }, sprite);
    // Mirrors the sprite's focus into the display, so the display's is_focused follows mouse hover
    // as well as navigation.
    if (auto* thing = dynamic_cast<Navigable*>(&display))
        sprite->focus_changed.connect([thing](bool focus) { thing->is_focused = focus; }, sprite);
    return sprite;
}

}  // namespace pile_display_detail

using namespace pile_display_detail;

// --- sprite ---

DeckDisplayClickSprite::DeckDisplayClickSprite(InteractionState* interaction_state, Cursor* cursor)
    : engine::Sprite("DeckDisplayClickSprite"),
      interaction_state_(interaction_state),
      cursor_(cursor) {
    set_centered(false);
    set_texture(engine::Texture::load_resource(pile_display_assets::CLICK_SPRITE));
    area_ = make_child<engine::HoverArea>("HoverArea");
    // Height of the tallest stack above the bottom card: 2 * (5 - 1) = 8 pixels. The hover area
    // starts that far above the origin and keeps this size however few backs are shown.
    const double stack = -DeckDisplay::card_spacing.y * (DeckDisplay::MAX_BACKS - 1);
    area_->add_rect(engine::Rect2(0, -stack, CARD_W, CARD_H + stack));
    area_->mouse_entered.connect([this] { try_hover(); }, this);
    area_->mouse_exited.connect([this] { highlight_card(false); }, this);
}

// The tooltip text depends on the display's node name, and the permission to hover on the node
// above it, so both have to be in place before this runs.
void DeckDisplayClickSprite::_ready() {
    engine::Node* display = get_parent();
    std::string key;
    if (display != nullptr && display->get_name() == "DeckDisplay") key = "HOVER_DRAW_PILE";
    if (display != nullptr && display->get_name() == "DiscardDisplay") key = "HOVER_DISCARD_PILE";
    if (!key.empty()) {
        hover_text = Services::translate(key);
    }
    engine::Node* holder = display != nullptr ? display->get_parent() : nullptr;
    if (holder == nullptr ||
        (!holder->is_in_group("deck_controller") && holder->get_name() != "DiscardPilePosition"))
        hovering_allowed = false;
}

// The cast restricts this to the draw pile: a discard display gives false even while its side's
// shroud is active.
bool DeckDisplayClickSprite::owner_moon_shroud_active() const {
    engine::Node* display = get_parent();
    if (display == nullptr || dynamic_cast<DeckDisplay*>(display) == nullptr) return false;
    DeckControllerView* side = table_side(display->get_parent());
    return side != nullptr && side->moon_shroud_effect_active;
}

// The moon shroud blocks the click but not the hover, so the highlight and a tooltip still appear
// over a shrouded draw pile.
void DeckDisplayClickSprite::try_click() {
    if (!clickable_now() || !hovering_allowed) return;
    if (owner_moon_shroud_active()) return;
    sprite_clicked.emit();
}

void DeckDisplayClickSprite::try_hover() {
    if (hoverable_now() && hovering_allowed) highlight_card(true);
}

// Without an interaction state the sprite is neither hoverable nor clickable.
bool DeckDisplayClickSprite::hoverable_now() const {
    return interaction_state_ != nullptr && interaction_state_->is_object_hoverable(this);
}

bool DeckDisplayClickSprite::clickable_now() const {
    return interaction_state_ != nullptr && interaction_state_->is_object_clickable(this);
}

void DeckDisplayClickSprite::_on_node_focused() {
    try_hover();
}
void DeckDisplayClickSprite::_on_node_unfocused() {
    highlight_card(false);
}
void DeckDisplayClickSprite::_on_node_interacted_with() {
    try_click();
}

void DeckDisplayClickSprite::highlight_card(bool on) {
    if (on && !is_focused) {
        if (fade_) fade_->kill();
        fade_ = engine::create_tween(*this);
        fade_->tween_property([this] { return current_hover_amount; },
                              [this](double v) { current_hover_amount = v; }, HIGHLIGHT_AMOUNT,
                              hover_tween_time);
        if (cursor_ != nullptr) {
            const std::string text = owner_moon_shroud_active()
                                         ? std::string("HOVER_DRAW_PILE_MOON_ACTIVE")
                                         : hover_text;
            engine::Vector2 at;
            // The tooltip is placed from the highlight node; a highlight that is no Node2D leaves
            // the base point at its default.
            if (auto* node = dynamic_cast<engine::Node2D*>(highlight_sprite))
                at = node->get_global_position();
            cursor_->activate_hover_with_text(text, at + SystemParameters::CURSOR_TOOLTIP_OFFSET);
        }
    } else if (!on && is_focused) {
        if (fade_) fade_->kill();
        fade_ = engine::create_tween(*this);
        fade_->tween_property([this] { return current_hover_amount; },
                              [this](double v) { current_hover_amount = v; }, 0.0,
                              hover_tween_time * hover_end_time_multiplier);
        if (cursor_ != nullptr) cursor_->hide_hover_nodes();
    }
    is_focused = on;
    focus_changed.emit(on);
}

// Acts on release, not on press. The cast below relies on this test letting only mouse button
// events through.
void DeckDisplayClickSprite::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click")) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    // The event position is brought into the sprite's own space first, because get_rect is local.
    if (get_rect().has_point(to_local(mb.position))) try_click();
}

// Copies the hover amount to the highlight each frame, so the tween never touches the highlight
// node itself.
void DeckDisplayClickSprite::_process(double) {
    if (highlight_sprite == nullptr) return;
    // Amounts below 0.05 are drawn as 0, which cuts off the faint tail of a fade.
    const double a = current_hover_amount < 0.05 ? 0.0 : current_hover_amount;
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, static_cast<float>(a)));
}

// --- draw-pile display ---

DeckDisplay::DeckDisplay(PileDisplayServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    input_glyph_position_offset = {2, 50};
    add_to_group("navigatable_node");
    highlight_holder_ = make_child<engine::Node2D>("NineSlicePosHandler");
    highlight_frame_ = highlight_holder_->make_child<engine::NinePatch>("HighlightNinePatchRect");
    const int m = pile_display_assets::DRAW_HIGHLIGHT_PATCH_MARGIN;
    highlight_frame_->set_patch_margins(m, m, m, m);
    highlight_frame_->set_texture(
        engine::Texture::load_resource(pile_display_assets::DRAW_HIGHLIGHT_9_SLICE));
    const double reach = pile_display_assets::DRAW_HIGHLIGHT_REACH;
    highlight_frame_->set_position({-reach, -reach});
    highlight_frame_->set_size({CARD_W + 2 * reach, CARD_H + 2 * reach});
    // The holder has to exist by now, since make_click_sprite sets its opacity at once.
    sprite_ = make_click_sprite(*this, services_, highlight_holder_);
    sprite_->sprite_clicked.connect([this] { _on_DeckDisplayClickSprite_sprite_clicked(); }, this);
}

// Settles what depends on the parent, which the constructor cannot know: the glyph offset, the
// card back and the overlay's place.
void DeckDisplay::_ready() {
    engine::Node* owner = deck_owner();
    const bool opponent = owner != nullptr && owner->get_name() == "Opponent";
    if (opponent) input_glyph_position_offset.x = 35;
    if (services_.card_art != nullptr) {
        const auto& backs = services_.card_art->card_back_array;
        // The opponent keeps back 0; other owners get the one chosen in the settings. An index
        // outside the array leaves the texture as it was.
        int index = 0;
        if (!opponent) {
            Services* s = Services::current();
            index = s != nullptr ? s->settings.card_back_index : 0;
        }
        if (index >= 0 && index < static_cast<int>(backs.size()))
            card_back_texture = backs[static_cast<size_t>(index)];
    }
    // Backs built before the picture was known take it now.
    for (engine::Node* child : get_children())
        if (child->is_in_group("deck_sprites"))
            if (auto* back = dynamic_cast<engine::Sprite*>(child))
                back->set_texture(card_back_texture);
    // Cancels the display's own offset within its parent. set_choice_controller does the same, as
    // the overlay may arrive before or after this point.
    if (ChoiceOverlay* overlay = choice_controller()) overlay->set_position(-get_position());
}

int DeckDisplay::backs_for(double n) {
    if (n <= 0) return 0;
    if (n <= 1) return 1;
    // One back for each three cards begun, plus one: 2 or 3 cards give 2, 7 give ceil(2.33) + 1 =
    // 4, and 10 to 12 give 5, which is MAX_BACKS.
    if (n <= 12) return static_cast<int>(std::ceil(n / 3.0)) + 1;
    return MAX_BACKS;
}

// Throws away the old backs and badge and builds new ones, so calling it twice with one size gives
// the same stack.
void DeckDisplay::change_deck_size(double pile_size) {
    remove_children_in_group(*this, "deck_sprites");
    remove_children_in_group(*this, "unread_badge");
    const int k = backs_for(pile_size);
    // An empty pile shows no backs or badge and takes no hover or click; card_pos and the frame
    // keep their last values until cards return.
    if (k == 0) {
        sprite_->hovering_allowed = false;
        return;
    }
    sprite_->hovering_allowed = true;
    for (int i = 0; i < k; ++i) {
        auto* back = make_child<engine::Sprite>("CardBack" + std::to_string(i));
        back->set_centered(false);
        back->set_texture(card_back_texture);
        back->set_position(card_spacing * i);
        back->add_to_group("deck_sprites");
    }
    // Place of the topmost back. With 4 backs it is (0, -6), so the frame below starts at y = -6 -
    // 2 = -8 and is CARD_H + 6 + 4 high, reaching 2 pixels past the stack at both ends.
    card_pos = card_spacing * (k - 1);
    const double reach = pile_display_assets::DRAW_HIGHLIGHT_REACH;
    const double top = card_pos.y;
    highlight_frame_->set_position({-reach, top - reach});
    highlight_frame_->set_size({CARD_W + 2 * reach, CARD_H - top + 2 * reach});
    // The new backs were added behind the holder in child order; moving it to the end puts the
    // highlight after them again. The badge is added later and so follows it.
    move_child(highlight_holder_, get_child_count() - 1);
    add_badge_if_unread();
}

// Needs card_pos for the new stack, so it runs last in the rebuild. The player's draw pile, for
// instance, gets a badge from an encounter count of 4 on while its flag is not cleared.
void DeckDisplay::add_badge_if_unread() {
    std::string_view flag;
    int threshold = 0;
    engine::Node* owner = deck_owner();
    if (!badge_rule(owner, true, flag, threshold)) return;
    if (!tutorial_flag_seen(flag) && encounter_count_of(owner) >= threshold)
        add_unread_badge(*this, BADGE_OFFSET + card_pos);
}

// Takes ownership of the overlay, which must not be null.
void DeckDisplay::set_choice_controller(std::unique_ptr<ChoiceOverlay> controller) {
    // The old overlay leaves the tree before the new one takes its name, because choice_controller
    // finds the overlay by that name. Its deletion is deferred.
    if (ChoiceOverlay* old = choice_controller()) engine::free_later(remove_child(old));
    controller->set_name("ChoiceController");
    ChoiceOverlay* overlay = add_child(std::move(controller));
    overlay->set_position(-get_position());
    InteractionState* state = &services_.interaction_state;
    // Which choice was made does not matter here: it only returns the interaction state to
    // PLAYING.
    overlay->choice_made.connect(
        [state](int) {
            if (state != nullptr) state->set_interaction_state(InteractionState::States::PLAYING);
        },
        this);
}

ChoiceOverlay* DeckDisplay::choice_controller() const {
    return get_node_as<ChoiceOverlay>("ChoiceController");
}

void DeckDisplay::_on_DeckDisplayClickSprite_sprite_clicked() {
    // This handler is public and can be called without try_click, so it asks the interaction state
    // itself.
    if (!services_.interaction_state.is_object_clickable(sprite_)) return;
    DeckControllerView* side = table_side(deck_owner());
    // A display whose parent is no table side stops here, as does an empty pile, before a missing
    // overlay could be reported.
    if (side == nullptr || side->draw_pile.empty()) return;
    ChoiceOverlay* overlay = overlay_or_report(choice_controller(), *this, reported_no_overlay_);
    if (overlay == nullptr) return;
    overlay->_on_Player_preview_to_view(this, side->draw_pile, true, true);
    std::string_view flag;
    int threshold = 0;
    // Reached only after the overlay was given the pile, so a click that opened nothing keeps the
    // badge. With the flag cleared, later rebuilds add no badge either.
    if (badge_rule(side, true, flag, threshold) && !tutorial_flag_seen(flag)) {
        clear_tutorial_flag(flag);
        remove_children_in_group(*this, "unread_badge");
    }
}

}  // namespace game
