#pragma once

// The pile displays of a table side and the sprite they share. The draw-pile display
// ("DeckDisplay", a child of the side) is a small stack of card backs; the discard display
// ("DiscardDisplay", under the side's "DiscardPilePosition") is a clickable spot under the face-up
// discard pile. A click on either opens the display's own choice overlay as a look-only preview
// of its pile in catalogue order. Until the player has looked at a pile once, its display may
// carry an unread badge. The run screen holds one more DeckDisplay: it never carries a badge and
// never opens a preview.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/shell/navigable.h"

namespace engine {
class HoverArea;
class InputEvent;
class NinePatch;
class Tween;
}  // namespace engine

namespace game {

class CardArt;
class ChoiceOverlay;
class Cursor;
class DeckControllerView;
class InteractionState;
struct NavigationGlyphResources;

// What the pile displays use besides the global services.
struct PileDisplayServices {
    InteractionState& interaction_state;
    // The pointer tooltip; none: no tooltip shows.
    Cursor* cursor = nullptr;
    // The card backs; none: the backs draw nothing.
    const CardArt* card_art = nullptr;
    // The input glyphs of the navigation adapter.
    std::shared_ptr<const NavigationGlyphResources> navigation_glyphs = {};

    // What the current global Services hold; they must be attached to a tree
    // (Services::attached_interaction_state()).
    static PileDisplayServices from_current();
};

// Where the pile displays' pictures lie (resource paths); the generator writes them.
namespace pile_display_assets {
inline constexpr std::string_view UNREAD_BADGE = "art/collection/unread_badge.png";
inline constexpr std::string_view CLICK_SPRITE = "art/deck_display/deck_display_click_sprite.png";
inline constexpr std::string_view DRAW_HIGHLIGHT_9_SLICE =
    "art/deck_display/deck_display_highlight_9_slice.png";
inline constexpr int DRAW_HIGHLIGHT_PATCH_MARGIN = 4;
// How far the draw pile's highlight frame reaches out around the stack.
inline constexpr int DRAW_HIGHLIGHT_REACH = 2;
inline constexpr std::string_view DISCARD_HIGHLIGHT = "art/deck_display/discard_highlight.png";
// The discard highlight reaches this far around the top card.
inline constexpr int DISCARD_HIGHLIGHT_REACH = 2;
}  // namespace pile_display_assets

// The hover-and-click sprite of both displays, "DeckDisplayClickSprite": its picture's rectangle
// is the click area, its child "HoverArea" the hover area. It highlights the display's highlight
// node (its opacity is the hover amount) and shows the pointer tooltip.
class DeckDisplayClickSprite : public engine::Sprite {
  public:
    static constexpr double HIGHLIGHT_AMOUNT = 0.5;

    DeckDisplayClickSprite(InteractionState* interaction_state, Cursor* cursor);

    bool hovering_allowed = true;
    bool is_focused = false;
    double current_hover_amount = 0.0;
    // Not scaled by the animation speed.
    double hover_tween_time = 0.1;
    double hover_end_time_multiplier = 3.0;
    std::string hover_text;
    engine::CanvasItem* highlight_sprite = nullptr;

    engine::Signal<> sprite_clicked;
    engine::Signal<bool> focus_changed;

    void highlight_card(bool on);
    // The handlers of navigation (the display forwards its adapter's signals).
    void _on_node_focused();
    void _on_node_unfocused();
    void _on_node_interacted_with();

    engine::HoverArea* hover_area() const { return area_; }

    void _ready() override;
    void _input(const engine::InputEvent& event) override;
    void _process(double delta) override;

  private:
    // The click and navigation tests: the gate, hovering_allowed and the moon shroud.
    void try_click();
    void try_hover();
    // The draw pile's side when its moon shroud is active, else nullptr.
    bool owner_moon_shroud_active() const;

    bool hoverable_now() const;
    bool clickable_now() const;

    InteractionState* interaction_state_;
    Cursor* cursor_;
    engine::HoverArea* area_ = nullptr;
    std::shared_ptr<engine::Tween> fade_;
};

// The draw-pile display. Backs are children in the group "deck_sprites".
class DeckDisplay : public engine::Node2D, public Navigable {
  public:
    static constexpr engine::Vector2 card_spacing{0, -2};
    static constexpr int MAX_BACKS = 5;
    static constexpr engine::Vector2 BADGE_OFFSET{56, 2};

    explicit DeckDisplay(PileDisplayServices services = PileDisplayServices::from_current(),
                         std::string name = "DeckDisplay");

    engine::TextureRef card_back_texture;
    engine::Vector2 card_pos;

    // Rebuilds the stack and the badge for a pile of `pile_size` cards.
    void change_deck_size(double pile_size);
    // The number of backs shown for a pile size.
    static int backs_for(double pile_size);

    // Gives the display its choice overlay (the child "ChoiceController").
    void set_choice_controller(std::unique_ptr<ChoiceOverlay> controller);
    ChoiceOverlay* choice_controller() const;

    // The table side that owns it (its parent), or whatever the parent is.
    engine::Node* deck_owner() const { return get_parent(); }
    DeckDisplayClickSprite* click_sprite() const { return sprite_; }
    engine::Node2D* nine_slice_pos_handler() const { return highlight_holder_; }
    engine::NinePatch* highlight_nine_patch_rect() const { return highlight_frame_; }

    void _on_DeckDisplayClickSprite_sprite_clicked();

    void _ready() override;

  private:
    void add_badge_if_unread();

    PileDisplayServices services_;
    bool reported_no_overlay_ = false;
    DeckDisplayClickSprite* sprite_ = nullptr;
    engine::Node2D* highlight_holder_ = nullptr;
    engine::NinePatch* highlight_frame_ = nullptr;
};

namespace pile_display_detail {
// Shared by both displays: the side of a display's owner, the room-slot counter, the flag.
DeckControllerView* table_side(engine::Node* owner);
int encounter_count_of(engine::Node* owner);
bool tutorial_flag_seen(std::string_view flag);
void clear_tutorial_flag(std::string_view flag);
void remove_children_in_group(engine::Node& node, std::string_view group);
// The flag and the counter threshold of an owner's pile; false for an owner that is no side.
bool badge_rule(const engine::Node* owner, bool draw_pile, std::string_view& flag, int& threshold);
DeckDisplayClickSprite* make_click_sprite(engine::Node2D& display, PileDisplayServices& services,
                                          engine::CanvasItem* highlight);
// The display's overlay. Without one a click can open nothing: the first time it says so on
// stderr (`reported` remembers it), and the caller changes nothing.
ChoiceOverlay* overlay_or_report(ChoiceOverlay* overlay, const engine::Node& display,
                                    bool& reported);
}  // namespace pile_display_detail

}  // namespace game
