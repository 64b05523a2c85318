#pragma once

// The card object: the one visible card of the game. It is bound to a card id, copying the
// card record into its own fields (which effects and rules may change for the rest of its life),
// and holds its own copy of the card's effect. Its parts are children with fixed names:
//
//   LiftOnHover                      face layer; moves up while lifted
//     CardArtSprite                  the face art through its own card shader
//     HighlightSprite                the highlight outline; opacity follows the lift
//     CardTinyIconController         origin and marking icons
//     ChangeIndicatorLabel           the value-change label
//     ErrorLabelHolder/ErrorLabel    the error text, drawn above neighbouring cards
//     ErrorLabelHolder/ErrorTimer
//   ShroudLiftOnHover                back layer; moves with the face layer, drawn over it
//     ShroudSprite                   the card back
//     LockIconSprite                 the lock icon
//   MovementHandler                  the mover
//   FlipAnimationPlayer              "card_flip_animation" and "card_hide_animation"
//   NavigationInterpreter            keyboard and game-pad focus
//   HoverArea                        pointer enter, exit, press and release (57 x 89)
//
// The position is the card's top-left corner; the art is 57 x 89.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/core/timer.h"
#include "engine/core/variant.h"
#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_record.h"
#include "game/effects/card_effect.h"
#include "game/shell/navigable.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/card_services.h"
#include "game/widgets/card_tiny_icon_controller.h"
#include "game/widgets/hover_lift.h"
#include "game/widgets/lock_icon_sprite.h"
#include "game/widgets/movement_handler.h"

namespace engine {
class InputEvent;
}

namespace game {

class DeckController;
class DeckControllerView;

class Card : public engine::Node2D, public Navigable {
  public:
    static constexpr std::string_view DEFAULT_CARD_ID = "073";
    static constexpr int MIN_VALUE = -999;
    static constexpr int MAX_VALUE = 999;
    // How long an error text stays on the card.
    static constexpr double ERROR_TIMER_PERIOD = 1.5;
    // Length of the two flip animations at playback speed 1.
    static constexpr double FLIP_ANIMATION_LENGTH = 0.3;
    static constexpr double CHANGE_LABEL_RISE_TIME = 0.6;
    static constexpr double CHANGE_LABEL_SHOW_TIME = 1.0;
    static constexpr std::string_view NO_TARGET_ERROR = "CARD_NO_VALID_TARGET_ERROR_MESSAGE";

    explicit Card(std::string name = "Card", CardServices services = CardServices::from_current());
    ~Card() override;

    // --- fields ---
    std::string card_id{DEFAULT_CARD_ID};
    std::string original_card_id;
    std::string card_name;
    NameFormat card_name_format;
    std::string card_suit;
    int card_value = 0;
    std::string card_description;
    engine::VariantMap card_description_format;
    bool card_does_burn = false;
    bool is_flexible = false;
    int flexible_low_value = 0;
    int flexible_high_value = 0;
    int x_value = 0;
    int y_value = 0;
    bool is_foil = false;
    bool card_locked = false;
    bool card_shrouded = false;
    bool card_reward_shrouded = false;
    std::string origin_card_id;
    std::optional<std::string> linked_card_id;
    bool yellow_carded = false;
    bool is_land = false;
    bool show_value = true;
    std::unique_ptr<CardEffect> card_effect_resource;
    bool hover_clicks_android = false;

    // Lift.
    engine::Vector2 hover_offset{0, -10};
    engine::Vector2 current_hover_offset{0, 0};
    double start_hover_tween_time = 0.1;
    double end_hover_tween_time = 0.3;

    // --- parts ---
    engine::Node2D* lift_on_hover = nullptr;
    engine::Node2D* shroud_lift_on_hover = nullptr;
    CardArtSprite* card_art_sprite = nullptr;
    engine::Sprite* highlight_sprite = nullptr;
    CardTinyIconController* tiny_icon_controller = nullptr;
    engine::Label* change_indicator_label = nullptr;
    engine::Node2D* error_label_holder = nullptr;
    engine::Label* error_label = nullptr;
    engine::Timer* error_timer = nullptr;
    engine::Sprite* shroud_sprite = nullptr;
    LockIconSprite* lock_icon_sprite = nullptr;
    MovementHandler* movement_handler = nullptr;
    engine::AnimationPlayer* flip_animation_player = nullptr;
    engine::HoverArea* hover_area = nullptr;
    std::shared_ptr<engine::Tween> start_hover_tween;
    std::shared_ptr<engine::Tween> end_hover_tween;

    // --- signals ---
    engine::Signal<Card*> card_hover_started;
    engine::Signal<Card*> card_hover_ended;
    engine::Signal<> card_clicked;
    engine::Signal<> card_pressed;
    engine::Signal<Card*> burn_complete;
    engine::Signal<> flip_animation_completed;
    engine::Signal<> lock_animation_completed;
    engine::Signal<> unlock_animation_completed;
    // Declared here for listeners; only the table side emits these two.
    engine::Signal<> card_discarded;
    engine::Signal<Card*> card_move_to_new_pile_completed;
    // The table side's latest move of this card (its serial number; 0 before the first): a move
    // that is no longer the latest has been taken over by a later one.
    uint64_t latest_pile_move = 0;

    // --- binding and identity ---
    // Binds the card to a catalogue id. An id the catalogue does not hold (a damaged file, an
    // unknown number) is refused: the card stays as it was, and the call returns false.
    bool set_card_id(std::string_view id);
    bool set_card_id(int id);
    // A whole number as a card id: 7 gives "007", 42 "042", 166 "166".
    static std::string format_card_id(int id);
    const std::string& get_card_id() const { return card_id; }
    // Takes a fresh effect for the id. The effect it replaces may be the caller (an effect that
    // turns its own card into another card) or have calls pending: it is retired, and lives on
    // until each of them has completed (RetiredCardEffects); later calls reach the new effect.
    void set_card_effect(std::string_view id);

    // --- data ---
    void set_card_value(int value);
    int get_card_value() const { return card_value; }
    void set_card_name(std::string new_name, NameFormat new_name_format = {});
    std::string get_card_name() const;
    void set_card_description(std::string new_description,
                              engine::VariantMap new_description_format = {});
    std::string get_card_description() const;
    void set_card_suit(std::string suit) { card_suit = std::move(suit); }
    const std::string& get_card_suit() const { return card_suit; }
    void set_card_x_value(int value);
    void set_card_y_value(int value);
    void set_card_foil(bool foil);
    void set_card_linked_card_id(std::string id) { linked_card_id = std::move(id); }
    void set_card_origin(std::string id);
    void set_card_marking(std::string_view id);

    // --- looks ---
    void set_card_art(std::string_view art_id);
    void make_card_grey(bool grey);
    // A picture that an effect draws over the art (a candle, a stamp): a child of the face
    // layer in the group "card_art_overlay", its top-left corner at `position` in card pixels.
    engine::Sprite* add_art_overlay(engine::TextureRef texture, engine::Vector2 position);
    // Takes every art overlay off the face at once (freed at the end of the frame). Setting the
    // art does it too.
    void remove_art_overlays();
    // The face layer's art overlays, in drawing order.
    std::vector<engine::Node*> art_overlays() const;
    // The highlight outline picture for a card id.
    static std::string highlight_path_for(std::string_view id);

    // --- hover, click and focus ---
    void highlight_card(bool highlight);
    void _on_HoverArea_mouse_entered();
    void _on_HoverArea_mouse_exited();
    void _on_HoverArea_input_event(const engine::InputEvent& event, int shape_index);
    void sprite_clicked();
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();

    // --- overlays ---
    void lock_card(bool play_sound = true);
    void unlock_card();
    void shroud_card();
    // The back up, as a card laid out to be turned by the player: it looks shrouded but is not
    // (its tooltip shows its own name and description; reveal_card does not turn it).
    void lay_face_down();
    void shroud_reward_card();
    void reveal_card();
    void start_burn_animation();
    void show_custom_error(std::string_view key);
    void show_no_target_error();
    void add_action_choice_label(std::string_view key);
    // The SD card's links to its linked card: connections its effect made, owned by this card
    // (to the hand play's `card_just_played` for the player, to the linked card's
    // `card_clicked` for the opponent), kept here for the link handler to end.
    void keep_sd_card_link(const Card& linked_card, engine::Connection link);
    // The SD card's link handler: once the linked card is played this card unlocks and ends the
    // links it keeps for that card.
    void _on_possible_sd_card_linked_card_played(DeckController* current_player,
                                                 DeckController* other_player, Card* played_card,
                                                 Card* linked_card);

    const CardServices& services() const { return services_; }
    const CardRecord* record() const;
    // The card's table side, when its parent is one (group "deck_controller").
    DeckControllerView* table_side() const;

    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

  private:
    // Effects replaced while calls to them may still be pending.
    RetiredCardEffects retired_effects_;
    // The SD card's links, each with the id of its linked card.
    std::vector<std::pair<engine::ObjectId, engine::Connection>> sd_card_links_;
    void build_parts();
    void build_flip_animations();
    void apply_hover_offset();
    void on_drop_finished();
    void shroud(bool reward);
    void show_value_change(int change);

    CardServices services_;
    bool entered_once_ = false;
    HoverLift hover_lift_{*this, start_hover_tween, end_hover_tween,
                          [this] { return current_hover_offset; },
                          [this](engine::Vector2 v) { current_hover_offset = v; }};
};

}  // namespace game
