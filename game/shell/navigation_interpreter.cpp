/*
 * Draws the key or button hint of one navigable thing and passes focus, unfocus and interaction on
 * as signals. The thing is known only after _enter_tree, and show_input_glyph then works out from
 * its type, pile and groups which action it stands for, choosing the frame, label, place and scale
 * to match. The action is kept in input_string_, which the focus methods read: they touch the
 * sprite only for "interact", so before the first show_input_glyph a focus emits its signal and
 * shows nothing. The mouse variants reuse the same sprite and labels but leave input_string_ as it
 * was.
 */
#include "game/shell/navigation_interpreter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/score_card_view.h"
#include "game/shell/global_storefront.h"
#include "game/shell/navigable.h"
#include "game/shell/navigation_assets.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"

namespace game {

namespace {

namespace assets = navigation_assets;

// The groups that name the thing's action, in the order they are tested.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> ACTION_GROUPS = {{
    {"hit_button", "hit"},
    {"stand_button", "stand"},
    {"view_my_draw_pile", "view_my_draw_pile"},
    {"view_my_discard_pile", "view_my_discard_pile"},
    {"view_opponent_discard_pile", "view_opponent_discard_pile"},
    {"view_opponent_draw_pile", "view_opponent_draw_pile"},
    {"view_my_deck", "view_my_deck"},
    {"ui_cancel", "ui_cancel"},
    {"dismiss", "dismiss"},
}};

// Labels sit to the right of the glyph.
constexpr engine::Vector2 LABEL_POSITION{assets::GLYPH_FRAME_WIDTH / 2.0 + 1,
                                         -assets::GLYPH_FRAME_HEIGHT / 2.0 + 3};

// Compares addresses only. The item arrives as const void*, so the caller should hold it by the
// pile's element type: a base part of the same object can have a different address.
template <typename T>
bool contains(const std::vector<T*>& pile, const void* item) {
    return std::find(pile.begin(), pile.end(), item) != pile.end();
}

}  // namespace

engine::TextureRef NavigationGlyphResources::load_sheet() {
    return engine::Texture::load_resource(assets::INPUT_GLYPH_SHEET);
}

// Without resources the sprite and labels are still built, just with no texture or font, so the
// other methods can use the three pointers unchecked. All start hidden.
NavigationInterpreter::NavigationInterpreter(
    std::shared_ptr<const NavigationGlyphResources> resources)
    : engine::Node("NavigationInterpreter"), resources_(std::move(resources)) {
    auto sprite = std::make_unique<engine::Sprite>("InputGlyphSprite");
    if (resources_) sprite->set_texture(resources_->sheet);
    sprite->set_hframes(assets::GLYPH_SHEET_COLUMNS);
    // The row count is derived from the frame count, so the frames have to fill whole rows of the
    // sheet.
    sprite->set_vframes(assets::GLYPH_FRAME_COUNT / assets::GLYPH_SHEET_COLUMNS);
    sprite->set_z_index(1);
    sprite->hide();
    for (const char* name : {"ExploitLabel", "PlayFromHandLabel"}) {
        auto label = std::make_unique<engine::Label>(name);
        if (resources_) label->set_font(resources_->label_font);
        label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
        label->set_position(LABEL_POSITION);
        label->hide();
        // Ownership moves to the sprite; the raw pointer that add_child returns is what the member
        // keeps.
        engine::Label* raw = sprite->add_child(std::move(label));
        (std::string_view(name) == "ExploitLabel" ? exploit_label_ : play_from_hand_label_) = raw;
    }
    sprite_ = add_child(std::move(sprite));
}

NavigationInterpreter::~NavigationInterpreter() = default;

// Claims the thing's adapter slot only while it is empty, so an adapter already registered there
// is not replaced.
void NavigationInterpreter::_enter_tree() {
    parent_ = get_parent();
    if (auto* thing = dynamic_cast<Navigable*>(parent_);
        thing != nullptr && thing->navigation_interpreter == nullptr)
        thing->navigation_interpreter = this;
}

// Glyphs of other actions, such as "hit", do not depend on focus and are left alone. An unset
// input_string_ compares unequal to "interact", so a thing without a glyph stays without one.
void NavigationInterpreter::focus_node() {
    if (input_string_ == "interact") sprite_->show();
    node_focused.emit();
}

void NavigationInterpreter::unfocus_node() {
    if (input_string_ == "interact") sprite_->hide();
    node_unfocused.emit();
}

// The sprite is hidden before the signal goes out, so a handler that shows a glyph again has the
// last word.
void NavigationInterpreter::interact_with_node() {
    if (input_string_ == "interact") sprite_->hide();
    node_interacted_with.emit();
}

// The handheld is tested first and wins even with a pad connected. Without an input service the
// keyboard set is the fallback.
int NavigationInterpreter::current_glyph_set() const {
    if (resources_ && resources_->storefront && resources_->storefront->is_store_handheld)
        return assets::GLYPH_SET_HANDHELD;
    const engine::Input* input = engine::Input::of(this);
    if (input != nullptr && !input->get_connected_pads().empty()) return assets::GLYPH_SET_PAD;
    return assets::GLYPH_SET_KEYBOARD;
}

// The order of the tests matters: a score card view never gets a glyph, a thing that is no card
// always does, and a card depends on its pile first and on the group "choices" last.
bool NavigationInterpreter::glyph_applies(GlyphLabel& label) const {
    label = GlyphLabel::None;
    const engine::Node* thing = parent_;
    if (thing == nullptr) return false;
    if (dynamic_cast<const ScoreCardView*>(thing) != nullptr) return false;
    const auto* card = dynamic_cast<const Card*>(thing);
    if (card == nullptr) return true;
    const engine::Node* holder = card->get_parent();
    if (holder != nullptr && holder->is_in_group("deck_controller")) {
        if (const auto* side = dynamic_cast<const DeckControllerView*>(holder)) {
            if (contains(side->play_pile, card)) {
                // The play pile decides alone: a card there without a "clicked_effect" gets no
                // glyph, even when it is also in "choices".
                if (card->card_effect_resource &&
                    card->card_effect_resource->lists_kind("clicked_effect")) {
                    label = GlyphLabel::Exploit;
                    return true;
                }
                return false;
            }
            if (contains(side->sleeve_pile, card)) {
                label = GlyphLabel::PlayFromHand;
                return true;
            }
        }
    }
    return card->is_in_group("choices");
}

// The first matching row wins: a thing in both "hit_button" and "dismiss" yields "hit". The parent
// must not be null, which glyph_applies has checked before this is called.
std::string NavigationInterpreter::input_string_from_groups() const {
    for (const auto& [group, action] : ACTION_GROUPS)
        if (parent_->is_in_group(group)) return std::string(action);
    return "interact";
}

engine::Vector2 NavigationInterpreter::thing_glyph_offset() const {
    if (const auto* thing = dynamic_cast<const Navigable*>(parent_))
        return thing->input_glyph_position_offset;
    return {};
}

// With no translation the key itself becomes the visible text.
void NavigationInterpreter::show_label(engine::Label* label, const char* key) {
    const engine::Translation* translation = resources_ ? resources_->translation : nullptr;
    label->set_text(translation ? translation->tr(key) : std::string(key));
    label->show();
}

// The result is true for things that are no pile display, so the caller needs both values. A
// discard display looks for its table side two levels up, a deck display one level up.
bool NavigationInterpreter::pile_display_has_cards(bool& is_pile_display) const {
    is_pile_display = false;
    if (dynamic_cast<const DiscardDisplay*>(parent_) != nullptr) {
        is_pile_display = true;
        const engine::Node* holder = parent_->get_parent();
        const auto* side =
            holder ? dynamic_cast<const DeckControllerView*>(holder->get_parent()) : nullptr;
        // A display away from a table side has no pile to ask and keeps its glyph.
        return side == nullptr || !side->discard_pile.empty();
    }
    if (dynamic_cast<const DeckDisplay*>(parent_) != nullptr) {
        is_pile_display = true;
        const auto* side = dynamic_cast<const DeckControllerView*>(parent_->get_parent());
        return side == nullptr || !side->draw_pile.empty();
    }
    return true;
}

void NavigationInterpreter::show_input_glyph() {
    // Both labels are cleared first, because the card may have changed piles since the last
    // refresh.
    exploit_label_->hide();
    play_from_hand_label_->hide();
    GlyphLabel label = GlyphLabel::None;
    if (!glyph_applies(label)) {
        // Clearing the action also keeps a later focus_node from showing the sprite.
        input_string_.reset();
        // A glyph left from an earlier refresh would otherwise stay on a thing that has none.
        sprite_->hide();
        return;
    }
    input_string_ = input_string_from_groups();
    sprite_->set_frame(assets::glyph_frame(*input_string_, current_glyph_set()));

    engine::Vector2 label_offset;
    if (*input_string_ == "interact" && label == GlyphLabel::Exploit) {
        label_offset = exploit_label_pos_offset;
        show_label(exploit_label_, EXPLOIT_LABEL_KEY);
    } else if (*input_string_ == "interact" && label == GlyphLabel::PlayFromHand) {
        label_offset = play_from_hand_label_pos_offset;
        show_label(play_from_hand_label_, PLAY_FROM_HAND_LABEL_KEY);
    }
    sprite_->set_position(thing_glyph_offset() + label_offset);

    // A thing drawn larger or smaller keeps its glyph at its normal size.
    const auto* thing_2d = dynamic_cast<const engine::Node2D*>(parent_);
    // The sprite inherits the thing's scale, so it gets the inverse: a thing at (2, 0.5) gives the
    // sprite (0.5, 2). A zero on either axis skips this, as it would divide by zero.
    const engine::Vector2 scale = thing_2d ? thing_2d->get_scale() : engine::Vector2(1, 1);
    if ((scale.x != 1.0 || scale.y != 1.0) && scale.x != 0.0 && scale.y != 0.0) {
        sprite_->set_scale({1.0 / scale.x, 1.0 / scale.y});
        sprite_->set_position(label_offset);
    } else {
        // Undoes an inverse scale left from an earlier refresh.
        sprite_->set_scale({1, 1});
    }

    // The sprite's visibility is left as it stands, so a refresh during focus does not hide the
    // glyph.
    if (*input_string_ == "interact") return;  // shown only while focused
    bool is_pile_display = false;
    const bool has_cards = pile_display_has_cards(is_pile_display);
    sprite_->set_visible(!is_pile_display || has_cards);
}

void NavigationInterpreter::hide_input_glyph() {
    sprite_->hide();
}

// Shows at once, without focus. The mouse frame stays on the sprite until show_input_glyph sets
// another one.
void NavigationInterpreter::show_mouse_exploit_glyph() {
    sprite_->set_frame(assets::MOUSE_CLICK_GLYPH_FRAME);
    sprite_->set_position(thing_glyph_offset() + exploit_label_pos_offset);
    sprite_->show();
    play_from_hand_label_->hide();
    show_label(exploit_label_, EXPLOIT_LABEL_KEY);
}

void NavigationInterpreter::show_mouse_play_from_hand_glyph() {
    sprite_->set_frame(assets::MOUSE_CLICK_GLYPH_FRAME);
    sprite_->set_position(thing_glyph_offset() + play_from_hand_label_pos_offset);
    sprite_->show();
    exploit_label_->hide();
    show_label(play_from_hand_label_, PLAY_FROM_HAND_LABEL_KEY);
}

// The labels' own visibility is not changed here; show_input_glyph resets it.
void NavigationInterpreter::hide_mouse_interact_glyph() {
    sprite_->hide();
}

}  // namespace game
