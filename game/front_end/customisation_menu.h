#pragma once

// The ID-card customisation "CustomisationMenu": the player composes the portrait of their ID
// card from nine picture layers and chooses the back of their cards. Every choice is stored at
// once in the settings (a whole-number index per layer, "card_back_index" for the back); the
// portrait of every ID card that shows the player is drawn from them. Back emits `dismissed`;
// the owner (the title screen) then changes screen.
//
//   CustomisationMenu
//     BackgroundScene, PanelSprite
//     IDCard/Portrait                      the portrait, its customisation layers shown
//     BackgroundCustomiser ... BorderCustomiser, CardBackCustomiser   (group "customiser")
//     Randomiser/RandomiserDice, Randomiser/RandomiserArea2D
//     BackButton
//
// Arrows wrap round: left of the first choice is the last, right of the last is the first. The
// randomiser draws a new portrait on `incidental_rng` and leaves the card back as it is.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"

namespace engine {
class HoverArea;
class InputEvent;
class Label;
}  // namespace engine

namespace game {

class MenuArrow;
class Portrait;
class Services;
class StandardButton;

// One portrait layer's type, its settings key and the key of its label.
struct CustomisationLayer {
    std::string_view type;
    std::string_view settings_key;
    std::string_view label_key;
    std::string_view node_name;
};
inline constexpr std::array<CustomisationLayer, 9> CUSTOMISATION_LAYERS = {{
    {"background", "background_index", "CUSTOMISATION_PORTRAIT_BACKGROUND", "BackgroundCustomiser"},
    {"face", "face_index", "CUSTOMISATION_FACE", "FaceCustomiser"},
    {"hair", "hair_index", "CUSTOMISATION_HAIR", "HairCustomiser"},
    {"facial_hair", "facial_hair_index", "CUSTOMISATION_FACIAL_HAIR", "FacialHairCustomiser"},
    {"glasses", "glasses_index", "CUSTOMISATION_GLASSES", "GlassesCustomiser"},
    {"clothes", "clothes_index", "CUSTOMISATION_CLOTHES", "ClothesCustomiser"},
    {"accessory", "accessory_index", "CUSTOMISATION_ACCESSORY", "AccessoryCustomiser"},
    {"hat", "hat_index", "CUSTOMISATION_HAT", "HatCustomiser"},
    {"border", "border_index", "CUSTOMISATION_PORTRAIT_BORDER", "BorderCustomiser"},
}};
inline constexpr std::string_view CARD_BACK_TYPE = "card_back";

// The wrap of an arrow step: below `first` becomes `last`, above `last` becomes `first`;
// anything between stays.
int wrap_choice(int proposed, int first, int last);

// A layer's label between two arrows; it shows the stored choice counted from 1.
class Customiser : public engine::Node2D {
  public:
    static constexpr double LABEL_WIDTH = 120;
    static constexpr double ARROW_GAP = 10;

    Customiser(const CustomisationLayer& layer, int choice_count, bool light_text);

    std::string customisation_type;
    bool light_text = false;

    // (direction -1 or +1, type)
    engine::Signal<int, std::string> customiser_changed;

    void update_text();
    // A 1-based number wrapped into 1 to the layer's count.
    int get_validated_new_value(int proposed_new_value) const;

    engine::Label* label() const { return label_; }
    MenuArrow* left_arrow() const { return left_; }
    MenuArrow* right_arrow() const { return right_; }
    int choice_count() const { return count_; }

  private:
    const CustomisationLayer& layer_;
    int count_;
    engine::Label* label_ = nullptr;
    MenuArrow* left_ = nullptr;
    MenuArrow* right_ = nullptr;
};

// The card back between two arrows.
class CardBackCustomiser : public engine::Sprite {
  public:
    static constexpr double ARROW_GAP = 40;

    CardBackCustomiser();

    std::string customisation_type{CARD_BACK_TYPE};
    int current_back_index = 0;

    engine::Signal<int, std::string> customiser_changed;

    // Wraps a 0-based index into the card backs and remembers it.
    int get_validated_new_value(int proposed_new_value);
    void update_text();

    MenuArrow* left_arrow() const { return left_; }
    MenuArrow* right_arrow() const { return right_; }

  private:
    MenuArrow* left_ = nullptr;
    MenuArrow* right_ = nullptr;
};

// The die: the pointer over it shows what it does; a left click emits `randomiser_clicked`. It is
// used with the mouse only.
class Randomiser : public engine::Node2D {
  public:
    static constexpr std::string_view HOVER_KEY = "CUSTOMISATION_RANDOMISE_HOVER";

    Randomiser();

    engine::Signal<> randomiser_clicked;

    engine::AnimatedSprite* dice() const { return dice_; }
    engine::HoverArea* area() const { return area_; }

    void _input(const engine::InputEvent& event) override;

  private:
    void hovered(bool on);

    engine::AnimatedSprite* dice_ = nullptr;
    engine::HoverArea* area_ = nullptr;
};

class CustomisationMenu : public engine::Node2D {
  public:
    static constexpr engine::Vector2 PANEL_POSITION{110, 30};
    static constexpr engine::Vector2 PORTRAIT_POSITION{140, 44};
    static constexpr double PORTRAIT_SCALE = 2;
    static constexpr engine::Vector2 RANDOMISER_POSITION{176, 154};
    static constexpr engine::Vector2 CARD_BACK_POSITION{176, 222};
    static constexpr engine::Vector2 FIRST_CUSTOMISER_POSITION{300, 48};
    static constexpr double CUSTOMISER_SPACING = 24;
    static constexpr std::string_view BACK_KEY = "CUSTOMISATION_BACK_BUTTON_NAME";
    // The randomiser's draws run from 0 to this.
    static constexpr int RANDOMISER_MAX_DRAW = 10;

    explicit CustomisationMenu(Services& services);

    engine::Signal<> dismissed;

    void on_Customiser_changed(int direction, const std::string& type);
    void _on_Randomiser_randomiser_clicked();
    // A 0-based index wrapped into the layer's choices (the card backs for "card_back").
    int get_validated_new_value(int proposed_new_value, std::string_view type) const;
    void _on_BackButton_button_pressed();

    // The number of choices of a layer type (or of the card backs).
    int choice_count(std::string_view type) const;
    // The stored index of a layer type or of the card back.
    int stored_index(std::string_view type) const;

    Portrait* portrait() const { return portrait_; }
    Customiser* customiser(std::string_view type) const;
    CardBackCustomiser* card_back_customiser() const { return card_back_; }
    Randomiser* randomiser() const { return randomiser_; }
    StandardButton* back_button() const { return back_; }

  private:
    const CustomisationLayer* layer(std::string_view type) const;
    void update_all();

    Services& services_;
    Portrait* portrait_ = nullptr;
    std::vector<Customiser*> customisers_;
    CardBackCustomiser* card_back_ = nullptr;
    Randomiser* randomiser_ = nullptr;
    StandardButton* back_ = nullptr;
    engine::WaitToken open_;
};

}  // namespace game
