#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {
class BitmapFont;
class InputEvent;
class Label;
class NinePatch;
class Timer;
class Tween;
}  // namespace engine

namespace game {

// The run screen's dialogue box: one line of speech at a time, revealed letter by letter. A line
// cannot be dismissed during a short start-up delay; after it, the first release of the left
// mouse button or of one of the dismissing actions clears it. The box gates no other input and
// consumes nothing: whatever else listens to the same release acts on it too.
//
// Children: "DialogueBox" (the frame), "DialogueLabel" (the translated line) and
// "StartUpDelay" (a one-shot timer). Both delays read the settings' animation speed when the
// line is set.
class DialogueManager : public engine::Node2D {
  public:
    static constexpr double START_UP_DELAY = 0.6;
    static constexpr double REVEAL_TIME = 1.0;
    static constexpr std::array<std::string_view, 13> DISMISS_ACTIONS = {
        "dismiss",
        "interact",
        "hit",
        "stand",
        "view_my_deck",
        "view_my_draw_pile",
        "view_my_discard_pile",
        "view_opponent_discard_pile",
        "view_opponent_draw_pile",
        "move_left",
        "move_right",
        "move_up",
        "move_down"};

    // The frame picture; the generator writes it.
    static constexpr std::string_view BOX_PICTURE = "art/dialogue/dialogue_box_9_slice.png";
    static constexpr int BOX_PATCH_MARGIN = 4;
    // Where the line sits on the canvas and how wide it may get before it wraps: in the middle
    // (at the table on the centre line between the two sides), or above a row of choice cards
    // that starts at y 135 (the plain-choice events, the shop).
    static constexpr engine::Vector2 LABEL_POSITION{200, 146};
    static constexpr double ABOVE_CHOICES_LABEL_Y = 94;
    enum class Place { MIDDLE, ABOVE_CHOICES };
    static constexpr double LABEL_WIDTH = 240;
    static constexpr engine::Vector2 BOX_PADDING{8, 6};

    // Without a font the line is laid out but draws nothing.
    explicit DialogueManager(std::shared_ptr<const engine::BitmapFont> font);
    // With the font_pixel_5_9 of the current Services (none without them).
    DialogueManager();
    ~DialogueManager() override;

    bool showing_dialogue = false;
    bool can_clear_dialogue = false;

    engine::Signal<> dialogue_set;
    engine::Signal<> dialogue_cleared;

    void set_place(Place place);

    // Shows the translation of the key (a text that is no key shows as it is).
    void set_dialogue_text(std::string_view dialogue_string);
    void clear_dialogue_text();

    engine::Label* dialogue_label() const { return label_; }
    engine::Timer* start_up_delay() const { return delay_; }

    void _input(const engine::InputEvent& event) override;

  private:
    bool dismisses(const engine::InputEvent& event) const;
    void fit_box();

    engine::NinePatch* box_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Timer* delay_ = nullptr;
    std::shared_ptr<engine::Tween> reveal_;
    engine::WaitToken waiting_for_dismissal_;
};

}  // namespace game
