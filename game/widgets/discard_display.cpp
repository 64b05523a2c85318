/*
 * Puts a highlight, a click target and an unread badge on a discard pile and opens the pile's
 * cards in an overlay. A click passes the interaction state's check, finds the table side two
 * levels up and hands that side's discard_pile to the overlay; the overlay's choice_made signal
 * sets the state back to PLAYING. The badge is rebuilt whenever the highlight moves and goes once
 * the pile has been opened.
 */
#include "game/widgets/discard_display.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/encounter/choice_overlay.h"
#include "game/encounter/deck_controller_view.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/unread_badge.h"

namespace game {

using namespace pile_display_detail;

DiscardDisplay::DiscardDisplay(PileDisplayServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(services) {
    input_glyph_position_offset = {0, 64};
    add_to_group("navigatable_node");
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    const double reach = pile_display_assets::DISCARD_HIGHLIGHT_REACH;
    // With centring off, this moves the picture up and left by its reach, so the sprite's position
    // stays the card's own corner.
    highlight_sprite->set_offset({-reach, -reach});
    highlight_sprite->set_texture(
        engine::Texture::load_resource(pile_display_assets::DISCARD_HIGHLIGHT));
    sprite_ = make_click_sprite(*this, services_, highlight_sprite);
    sprite_->sprite_clicked.connect([this] { _on_DeckDisplayClickSprite_sprite_clicked(); }, this);
}

engine::Node* DiscardDisplay::deck_owner() const {
    // Null when either level is missing, as it is before the display is attached.
    engine::Node* holder = get_parent();
    return holder != nullptr ? holder->get_parent() : nullptr;
}

void DiscardDisplay::_ready() {
    engine::Node* owner = deck_owner();
    // The owner is known only once the display hangs in the tree, so the constructor cannot do
    // this. Only x changes: {0, 64} becomes {35, 64}.
    if (owner != nullptr && owner->get_name() == "Opponent") input_glyph_position_offset.x = 35;
    // Cancels the display's own place on the canvas, so the overlay's origin falls on the canvas
    // origin.
    if (ChoiceOverlay* overlay = choice_controller()) overlay->set_position(-get_global_position());
}

void DiscardDisplay::update_highlight_position(engine::Vector2 offset) {
    highlight_sprite->set_position(offset);
    // Removed before any early return, so repeated calls neither stack badges nor leave an
    // outdated one.
    remove_children_in_group(*this, "unread_badge");
    std::string_view flag;
    int threshold = 0;
    engine::Node* owner = deck_owner();
    if (!badge_rule(owner, false, flag, threshold)) return;
    if (!tutorial_flag_seen(flag) && encounter_count_of(owner) >= threshold)
        add_unread_badge(*this, BADGE_OFFSET);
}

void DiscardDisplay::set_choice_controller(std::unique_ptr<ChoiceOverlay> controller) {
    // The overlay is looked up by name, so the old one has to leave before the new one takes the
    // name.
    if (ChoiceOverlay* old = choice_controller()) engine::free_later(remove_child(old));
    controller->set_name("ChoiceController");
    ChoiceOverlay* overlay = add_child(std::move(controller));
    overlay->set_position(-get_global_position());
    InteractionState* state = &services_.interaction_state;
    overlay->choice_made.connect(
        [state](int) {
            if (state != nullptr) state->set_interaction_state(InteractionState::States::PLAYING);
        },
        this);
}

ChoiceOverlay* DiscardDisplay::choice_controller() const {
    return get_node_as<ChoiceOverlay>("ChoiceController");
}

void DiscardDisplay::_on_DeckDisplayClickSprite_sprite_clicked() {
    if (!services_.interaction_state.is_object_clickable(this)) return;
    DeckControllerView* side = table_side(deck_owner());
    if (side == nullptr || side->discard_pile.empty()) return;
    ChoiceOverlay* overlay = overlay_or_report(choice_controller(), *this, reported_no_overlay_);
    if (overlay == nullptr) return;
    overlay->_on_Player_preview_to_view(this, side->discard_pile, true, false);
    std::string_view flag;
    int threshold = 0;
    // The encounter threshold plays no part here: opening the pile early deals with the flag
    // before the badge has ever shown.
    if (badge_rule(side, false, flag, threshold) && !tutorial_flag_seen(flag)) {
        clear_tutorial_flag(flag);
        remove_children_in_group(*this, "unread_badge");
    }
}

}  // namespace game
