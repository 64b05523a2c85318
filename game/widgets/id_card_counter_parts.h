#pragma once

// Parts that the ID-card counters share: the counter's own sound player, the floating change
// labels, and the spinning chip (the chip and advantage counters) with its hover, highlight and
// cannot-pay message.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/timer.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/widgets/id_card_services.h"

namespace engine {
class AudioPlayer;
class HoverArea;
}  // namespace engine

namespace game {

class ColourChangeMaterial;

// Plays one sound at a time at the settings' sound volume; a new sound cuts the one playing.
// Remembers what it was asked to play, so that tests and stall reports can tell.
class CounterSoundPlayer : public engine::Node {
  public:
    explicit CounterSoundPlayer(std::string name = "AudioStreamPlayer");

    void play_sound(std::string_view resource);

    std::string last_sound;
    int sounds_played = 0;

  private:
    engine::AudioPlayer* player_ = nullptr;
};

// How long a change label floats, and how far it rises meanwhile.
inline constexpr double CHANGE_LABEL_TIME = 1.5;
inline constexpr double CHANGE_LABEL_RISE = 5.0;

// Starts a change label on `counter` (group "change_labels") at `base` plus `spacing` times the
// labels still on screen, in the small number font, black or red; it fades out and rises over
// CHANGE_LABEL_TIME and is then removed.
engine::Label* spawn_change_label(engine::Node2D& counter, const IDCardServices& services,
                                  engine::Vector2 base, engine::Vector2 spacing,
                                  const std::string& text, bool red);
// The change labels of a counter still on screen.
int change_labels_on_screen(const engine::Node& counter);

// Adds the counter's hover area "HoverArea" over `rect`: while the pointer is over it (and
// `allowed`, when given, holds) the pointer shows the text tooltip `key` at the area's place plus
// `tooltip_offset`; leaving hides it. `entered` and `exited`, when given, run after the tooltip.
struct TextHover {
    std::string_view key;
    engine::Rect2 rect;
    engine::Vector2 tooltip_offset;
    std::function<bool()> allowed = {};
    std::function<void()> entered = {};
    std::function<void()> exited = {};
};
engine::HoverArea* add_text_hover_area(engine::Node2D& counter, const IDCardServices& services,
                                       TextHover hover);

// A copy of the colour-change material with the given flags set.
std::shared_ptr<ColourChangeMaterial> make_colour_material(bool active, bool red, bool black);

// The chip and advantage counters: a sprite that spins in four stages with the number on it, a
// highlight and tooltip on hover, and a cannot-pay message. The chain of the spin:
//   "1_no_change" ends        -> label tilted 7 degrees; "2_start_spin_chip"
//   "2_start_spin_chip" ends  -> "3_spin_chip"; label hidden
//   "3_spin_chip" ends        -> (take_new_label_text) label shown tilted 5 degrees;
//                                "4_end_spin_chip"
//   "4_end_spin_chip" ends    -> label upright; rests on "0_default"
class SpinningCounter : public engine::Node2D {
  public:
    // How long a cannot-pay message shows.
    static constexpr double ERROR_TIME = 1.5;

    struct Layout {
        std::string_view set;
        std::string_view highlight;
        int width;
        int height;
        std::string_view label_font;
        std::string_view tooltip_key;
        std::string_view error_key;
        engine::Vector2 error_label_position;
    };

    SpinningCounter(std::string name, IDCardServices services, const Layout& layout);

    engine::AnimatedSprite* sprite = nullptr;
    // The label turns about the sprite's centre through its pivot.
    engine::Node2D* label_pivot = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* highlight_sprite = nullptr;
    engine::Node2D* error_display = nullptr;
    engine::Label* error_label = nullptr;
    engine::Timer* error_timer = nullptr;
    CounterSoundPlayer* audio = nullptr;
    engine::HoverArea* hover_area = nullptr;

    // Starts the spin ("1_no_change" from its first frame) and hides the highlight.
    void start_spin();
    // The cannot-pay message; a request while it shows does nothing.
    void show_error();
    // Sets the label's text and keeps it centred on the sprite.
    void set_label_text(const std::string& text);

    const IDCardServices& services() const { return services_; }

  protected:
    // At the end of "3_spin_chip"; the advantage counter shows its new value here.
    virtual void take_new_label_text() {}
    virtual void on_hover_started() {}

  private:
    void on_sprite_animation_finished();
    void play_stage(const std::string& name);

    IDCardServices services_;
    Layout layout_;
};

}  // namespace game
