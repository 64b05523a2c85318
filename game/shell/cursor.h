#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace engine {
class BitmapFont;
class NinePatch;
class Platform;
class RichLabel;
class Translation;
}  // namespace engine

namespace game {

class InteractionState;
class NavigationController;
class ScoreCardView;

// The pointer service, the node "Cursor" directly under the root: draws the mouse pointer in a
// size that suits the window, shows the one small text tooltip of everything but cards, and hides
// the system pointer while keyboard or game pad drive the focus (until the mouse moves again).
//
// Its one child is the tooltip label, drawn above every screen. The node keeps running while the
// game is paused.
class Cursor : public engine::Node {
  public:
    static constexpr double TOOLTIP_WIDTH_SHORT = 57;
    static constexpr double TOOLTIP_WIDTH_LONG = 128;
    static constexpr double TOOLTIP_START_HEIGHT = 15;
    // Texts of this many characters or more take the long width.
    static constexpr int TOOLTIP_LONG_TEXT_LENGTH = 20;
    static constexpr double TOOLTIP_SCREEN_MARGIN = 3;
    static constexpr engine::Vector2 POINTER_HOT_SPOT{1, 1};
    static constexpr int TOOLTIP_Z_INDEX = 4096;

    // `platform` gives the window height and the screen's scale factor; without one the
    // smallest pointer is used. The pointer pictures load here.
    Cursor(const InteractionState& interaction_state, const engine::Translation& translation,
           const engine::Platform* platform);
    ~Cursor() override;

    // Chooses the pointer size for the current window and sets the pointing picture.
    void init_cursor();
    // "point" or "click"; any other value does nothing.
    void set_cursor(std::string_view cursor_type);
    // Shows the tooltip with the translation of `text` at `hover_position` (its top-left corner),
    // unless the interaction state refuses hover to the pointer service.
    void activate_hover_with_text(std::string_view text, engine::Vector2 hover_position);
    void hide_hover_nodes();
    // The tooltip of a table side's score card: score, bust limit and the sum of each suit.
    void show_score_tooltip(const ScoreCardView& score_card);
    // The text show_score_tooltip shows; asks the side to recompute its moon shroud. Empty when
    // the score card's parent is no table side.
    std::string compose_score_tooltip_text(const ScoreCardView& score_card) const;
    void _on_NavigationController_navigation_mode_set_to_keyboard();

    // The navigation service registers itself when it starts.
    void set_navigation_controller(NavigationController* controller) { navigation_ = controller; }
    void set_tooltip_font(std::shared_ptr<const engine::BitmapFont> font);

    // 1 to 4 from the window height in screen pixels and the screen's scale factor.
    static int pointer_size_for(int window_height, double scale_factor);
    int get_cursor_size() const { return cursor_size_; }

    engine::RichLabel* tooltip_label() const { return tooltip_label_; }
    bool is_tooltip_shown() const;

    std::shared_ptr<const engine::Texture> cursor_point;
    std::shared_ptr<const engine::Texture> cursor_click;
    bool first_time_shown = true;

    void _ready() override;
    void _input(const engine::InputEvent& event) override;

  private:
    void apply_pointer_picture(const engine::TextureRef& picture);
    void fit_frame();

    const InteractionState& interaction_state_;
    const engine::Translation& translation_;
    const engine::Platform* platform_;
    NavigationController* navigation_ = nullptr;
    engine::TextureRef pictures_[4][2];
    int cursor_size_ = 1;
    engine::RichLabel* tooltip_label_ = nullptr;
    engine::NinePatch* tooltip_frame_ = nullptr;
};

}  // namespace game
