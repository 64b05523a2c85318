#pragma once

// The room-choice ID card: a small ID card dealt like a card, for a person on offer (an
// opponent room, the player's own card on the title screen, a name in the credits). To the card
// tooltip it is a hover item like a card; its hit points and chips are plain labels.
//
//   RoomChoiceIDCard
//     LiftOnHover              lifted 10 px while hovered
//       IDCardSprite           the card picture (CARD_WIDTH x CARD_HEIGHT, top-left at 0, 0)
//       HighlightSprite        opacity follows the lift
//       Portrait
//       NameLabel
//       HealthSprite
//       HealthLabel
//     ChipSprite               stays in place while the card lifts
//     ChipLabel
//     HoverArea                the card's rest rectangle
//     NavigationInterpreter

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/input/hover_area.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/shell/navigable.h"
#include "game/widgets/hover_lift.h"
#include "game/widgets/id_card_services.h"

namespace engine {
class InputEvent;
}

namespace game {

class Portrait;

// The generated pictures of the room-choice card; the portrait, health icon and chip plaque are
// the ID card's (game/widgets/id_card_assets.h).
namespace room_choice_assets {
inline constexpr std::string_view CARD_PICTURE = "art/room_choice/room_choice_id_card.png";
inline constexpr std::string_view CARD_HIGHLIGHT =
    "art/room_choice/room_choice_id_card_highlight.png";
inline constexpr int CARD_WIDTH = 88;
inline constexpr int CARD_HEIGHT = 64;
inline constexpr int HIGHLIGHT_MARGIN = 2;
// Where the card's picture (and all that is drawn on it) sits against the card's position: far
// enough left and down that the chip plaque, whose place against the position is fixed, lies on
// the card's bottom-left corner instead of hanging off it.
inline constexpr double ART_X = -8;
inline constexpr double ART_Y = 6;
// Where the parts sit on the card's picture.
inline constexpr double PORTRAIT_X = 6;
inline constexpr double PORTRAIT_Y = 6;
inline constexpr double NAME_X = 45;
inline constexpr double NAME_Y = 7;
// To a pixel short of the card's border, and down to the rule above the hit points.
inline constexpr double NAME_WIDTH = 41;
inline constexpr double NAME_HEIGHT = 26;
inline constexpr double HEALTH_ICON_X = 46;
inline constexpr double HEALTH_ICON_Y = 38;
inline constexpr double HEALTH_LABEL_X = 59;
inline constexpr double HEALTH_LABEL_Y = 39;
inline constexpr double CHIP_LABEL_WIDTH = 38;
// The chip plaque is drawn this far below its sprite's position, so that its number (the
// label, 4 px below the position) sits inside it.
inline constexpr double CHIP_PICTURE_DROP = 8;
}  // namespace room_choice_assets

class RoomChoiceIDCard : public engine::Node2D, public Navigable {
  public:
    static constexpr std::string_view DESCRIPTION_KEY = "ENCOUNTER_CHOICE_DESCRIPTION";
    static constexpr engine::Vector2 CHIP_SPRITE_POSITION{12, 60};
    static constexpr engine::Vector2 CHIP_LABEL_FROM_SPRITE{-19, 4};

    explicit RoomChoiceIDCard(IDCardServices services = IDCardServices::from_current(),
                              std::string name = "RoomChoiceIDCard");
    ~RoomChoiceIDCard() override;

    // --- what the card tooltip reads ---
    std::string card_name;
    std::string card_description;
    int card_value = 0;
    std::string card_suit;
    bool card_shrouded = false;
    bool card_reward_shrouded = false;
    bool show_value = false;
    std::string origin_card_id;

    // --- hover ---
    bool hovering_allowed = true;
    // Under the hover-click setting: the pointer is over the card and its next click hovers it.
    bool hover_click_pending = false;
    engine::Vector2 current_hover_amount{0, 0};
    engine::Vector2 hover_offset{0, -10};
    double start_hover_tween_time = 0.1;
    double end_hover_tween_time = 0.3;

    // --- parts ---
    engine::Node2D* lift_on_hover = nullptr;
    engine::Sprite* id_card_sprite = nullptr;
    engine::Sprite* highlight_sprite = nullptr;
    Portrait* portrait_sprite = nullptr;
    engine::Label* name_label = nullptr;
    engine::AnimatedSprite* health_sprite = nullptr;
    engine::Label* health_label = nullptr;
    engine::AnimatedSprite* chip_sprite = nullptr;
    engine::Label* chip_label = nullptr;
    engine::HoverArea* hover_area = nullptr;
    std::shared_ptr<engine::Tween> start_hover_tween;
    std::shared_ptr<engine::Tween> end_hover_tween;

    // --- signals ---
    engine::Signal<> card_clicked;
    engine::Signal<RoomChoiceIDCard*> card_hover_started;
    engine::Signal<RoomChoiceIDCard*> card_hover_ended;

    // --- operations ---
    // The tooltip's title; the node's own name stays.
    void set_name(std::string name);
    std::string get_card_name() const { return card_name; }
    // The name label shows the name (a text, not a key), cut short where it does not fit.
    void show_name(const std::string& name);
    // The description for an opponent (a translation key of its name), which the name label
    // shows too; moves the chip plaque to its place under the portrait.
    void set_description(std::string_view encounter_name);
    std::string get_card_description() const { return card_description; }
    void set_portrait_frame(int portrait_frame);
    // A number, or a text such as "???" that a room gives instead of hit points.
    void set_health(const std::variant<int, std::string>& health);
    // The count in its short form (1.2k).
    void set_chips(long long chip_count);
    // Greys the card and hides the chips.
    void set_grey_shader();
    void highlight_card(bool to_highlight);

    // Input handlers.
    void _on_HoverArea_mouse_entered();
    void _on_HoverArea_mouse_exited();
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();

    // The card picture's rectangle at the rest place, in the card's coordinates.
    static engine::Rect2 rest_rect();
    bool is_greyed() const { return greyed_; }

    void _input(const engine::InputEvent& event) override;

  private:
    void hover_started();
    void hover_ended();
    void apply_hover_amount();
    void on_drop_finished();
    std::string tr(std::string_view key) const;

    IDCardServices services_;
    HoverLift hover_lift_{*this, start_hover_tween, end_hover_tween,
                          [this] { return current_hover_amount; },
                          [this](engine::Vector2 v) {
                              current_hover_amount = v;
                              apply_hover_amount();
                          }};
    bool greyed_ = false;
};

}  // namespace game
