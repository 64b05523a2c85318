#pragma once

// The ID card, "IDCard": the card-shaped face of one party (a table side, the run screen's
// player, an event's host). Its parts are children with fixed names:
//
//   IDCardSprite/HighlightSprite      the card picture and its highlight; reports clicks
//   Portrait/customisations/...       the portrait and the player's nine layers
//   NameLabel                         the shown name (black look)
//   HealthCounter, ShieldCounter, ChipCounter, AdvantageCounter
//   HoverArea                         the card's pointer area
//   DamageSword                       flies onto the health icon on a hit
//   IDCardChoiceController            the deck view (given by the screen that builds the card)
//   NavigationInterpreter             keyboard and game-pad focus
//
// The object keeps the name "IDCard" whatever it shows: the input gate and the choice overlay
// recognise it, and its parent's name ("Player", "Opponent", "MacroController") decides what a
// click does. Shakes and highlights use fixed times, not scaled by the animation speed.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/chip_counter.h"
#include "game/widgets/health_counter.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/id_card_services.h"
#include "game/widgets/shield_counter.h"

namespace engine {
class HoverArea;
class Tween;
}  // namespace engine

namespace game {

class ChoiceOverlay;
class ColourChangeMaterial;

class IDCard : public engine::Node2D, public Navigable {
  public:
    static constexpr std::string_view DOG_NAME = "DIALOGUE_DOG_NAME";
    static constexpr std::string_view CHIPS_ACHIEVEMENT = "ACH_2_040_CURRENT_CHIPS";
    static constexpr int CHIPS_ACHIEVEMENT_COUNT = 10000;
    static constexpr engine::Vector2 PORTRAIT_POSITION{4, 6};
    static constexpr engine::Vector2 NAME_POSITION{44, 4};
    // The name's box ends two pixels before the corner's stamp.
    static constexpr double NAME_WIDTH = id_card_assets::STAMP_X - 2 - NAME_POSITION.x;
    // The shake: offsets of the portrait and the card sprite, and the hop of the dog's card.
    static constexpr engine::Vector2 SHAKE_PORTRAIT_OFFSET{-5, 5};
    static constexpr engine::Vector2 SHAKE_SPRITE_OFFSET{3, 3};
    static constexpr engine::Vector2 HOP_PORTRAIT_OFFSET{3, -3};
    static constexpr engine::Vector2 HOP_SPRITE_OFFSET{1, -1};
    static constexpr double SHAKE_TIME = 0.1;
    static constexpr double SHAKE_RESET_TIME = 0.05;

    explicit IDCard(IDCardServices services = IDCardServices::from_current());
    ~IDCard() override;

    // --- fields ---
    bool hoverable = false;  // set before the card enters the tree
    int current_hitpoints = 0;
    int max_hitpoints = 0;
    int current_shieldpoints = 0;
    std::string card_id = "002";
    bool is_dog = false;
    engine::Vector2 portrait_rest_position = PORTRAIT_POSITION;

    // --- parts ---
    IDCardSprite* id_card_sprite = nullptr;
    Portrait* portrait_sprite = nullptr;
    engine::Label* name_label = nullptr;
    HealthCounter* health_counter = nullptr;
    ShieldCounter* shield_counter = nullptr;
    ChipCounter* chip_counter = nullptr;
    AdvantageCounter* advantage_counter = nullptr;
    engine::HoverArea* hover_area = nullptr;
    FlyingDamageSword* damage_sword = nullptr;
    ChoiceOverlay* choice_controller = nullptr;

    // The sword of the last receive_damage has landed.
    engine::Signal<> damage_animation_completed;

    // --- operations ---
    void initialise_id_card(std::string_view name, int portrait_frame, int chips,
                            int starting_health, int max_health, bool is_encounter, bool is_player);
    void set_name(std::string_view name);
    void set_portrait_frame(int portrait_frame);
    void change_chips(int chips);
    void change_hitpoints(int new_health);
    void set_hitpoints_without_animations(int new_health);
    void change_max_hitpoints(int new_max_hitpoints);
    void change_shieldpoints(int new_shield);
    void receive_damage(int damage_amount, engine::Vector2 origin_position, bool is_reflect);
    void show_not_enough_chips_error();

    // The shake (with the red flash unless told otherwise), or the dog's hop.
    void start_damage_received_animations(bool damage_flash = true);
    // Whether the red flash shows now.
    bool is_flashing() const;

    // Gives the card its deck view; it is named "IDCardChoiceController" and lined up with the
    // card's parent.
    void set_choice_controller(std::unique_ptr<ChoiceOverlay> controller);

    // What the card sprite's click does, by the parent's name.
    void _on_IDCardSprite_sprite_clicked();

    void _ready() override;

  private:
    void reset_visuals_after_damage();
    void on_choice_made();
    // Whether the card has its overlay; without one, says so on stderr once.
    bool has_overlay_or_report();

    IDCardServices services_;
    bool reported_no_overlay_ = false;
    std::shared_ptr<ColourChangeMaterial> sprite_material_;
    std::shared_ptr<ColourChangeMaterial> name_material_;
    std::shared_ptr<engine::Tween> shake_;
    std::shared_ptr<engine::Tween> reset_;
    std::string name_key_;
};

}  // namespace game
