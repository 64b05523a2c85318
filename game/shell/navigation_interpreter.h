#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/render/texture.h"

namespace engine {
class BitmapFont;
class Label;
class Sprite;
class Translation;
}  // namespace engine

namespace game {

class GlobalStorefront;

// What every navigation adapter shares: the input-glyph sheet, the labels' font and texts, and
// the storefront wrapper that tells whether the game runs on the store's handheld PC.
struct NavigationGlyphResources {
    engine::TextureRef sheet;
    std::shared_ptr<const engine::BitmapFont> label_font;
    const GlobalStorefront* storefront = nullptr;
    const engine::Translation* translation = nullptr;

    // The generated sheet (nullptr and a logged message when it is missing).
    static engine::TextureRef load_sheet();
};

// The navigation adapter, the child "NavigationInterpreter" of every navigable thing: navigation
// focuses, unfocuses and interacts with the thing through it (each passed on as a signal), and
// it draws the thing's input glyph (the key or button that acts on it) from one of three glyph
// sets: keyboard, game pad, handheld PC.
//
// The glyph sprite "InputGlyphSprite" is positioned relative to the thing; the labels
// "ExploitLabel" and "PlayFromHandLabel" are its children.
class NavigationInterpreter : public engine::Node {
  public:
    static constexpr engine::Vector2 exploit_label_pos_offset{4, 83};
    static constexpr engine::Vector2 play_from_hand_label_pos_offset{6, -30};
    static constexpr const char* EXPLOIT_LABEL_KEY = "NAVIGATION_EXPLOIT_LABEL";
    static constexpr const char* PLAY_FROM_HAND_LABEL_KEY = "NAVIGATION_PLAY_FROM_HAND_LABEL";

    explicit NavigationInterpreter(std::shared_ptr<const NavigationGlyphResources> resources = {});
    ~NavigationInterpreter() override;

    // The thing: the adapter's parent once it has entered the tree.
    engine::Node* parent() const { return parent_; }
    // The action whose glyph the thing shows; none until the first show_input_glyph and when no
    // glyph applies.
    const std::optional<std::string>& parent_node_input_string() const { return input_string_; }

    engine::Signal<> node_focused;
    engine::Signal<> node_unfocused;
    engine::Signal<> node_interacted_with;

    void focus_node();
    void unfocus_node();
    void interact_with_node();
    void show_input_glyph();
    void hide_input_glyph();
    void show_mouse_exploit_glyph();
    void show_mouse_play_from_hand_glyph();
    void hide_mouse_interact_glyph();

    // 2 on the store's handheld PC, else 1 with a game pad connected, else 0; found anew on
    // every call.
    int current_glyph_set() const;

    engine::Sprite* input_glyph_sprite() const { return sprite_; }
    engine::Label* exploit_label() const { return exploit_label_; }
    engine::Label* play_from_hand_label() const { return play_from_hand_label_; }

    void _enter_tree() override;

  private:
    enum class GlyphLabel { None, Exploit, PlayFromHand };

    // Whether a glyph applies to the thing, and which label goes with it.
    bool glyph_applies(GlyphLabel& label) const;
    std::string input_string_from_groups() const;
    engine::Vector2 thing_glyph_offset() const;
    void show_label(engine::Label* label, const char* key);
    bool pile_display_has_cards(bool& is_pile_display) const;

    std::shared_ptr<const NavigationGlyphResources> resources_;
    engine::Node* parent_ = nullptr;
    std::optional<std::string> input_string_;
    engine::Sprite* sprite_ = nullptr;
    engine::Label* exploit_label_ = nullptr;
    engine::Label* play_from_hand_label_ = nullptr;
};

// Passes the adapter's three signals on to `handler`'s _on_NavigationInterpreter_node_focused,
// _unfocused and _interacted_with; the connections end with `owner`.
template <class Handler>
void forward_navigation(NavigationInterpreter& nav, Handler& handler, const engine::Object* owner) {
    nav.node_focused.connect([&handler] { handler._on_NavigationInterpreter_node_focused(); },
                             owner);
    nav.node_unfocused.connect([&handler] { handler._on_NavigationInterpreter_node_unfocused(); },
                               owner);
    nav.node_interacted_with.connect(
        [&handler] { handler._on_NavigationInterpreter_node_interacted_with(); }, owner);
}

}  // namespace game
