#pragma once

// The loot box "EventLootBox": a paid box of three rewards, one reward card shown by the
// spinning card and two heal potions of 1 to 4 hit points each. The player takes any of them or
// forfeits what is left, and may buy further boxes at the same price while the chips last.
// Started by being added (the run controller shows the room's start line meanwhile).
//
// A potion acts on a click only while the interaction state lets it be clicked, and a click on
// the open card while a box is still open does nothing (no chip error over an open box).

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/events/event_scene.h"
#include "game/shell/navigable.h"

namespace engine {
class HoverArea;
class InputEvent;
class Sprite;
}  // namespace engine

namespace game {

class Card;
class HoverController;
class IDCard;
class SpinningCard;
class StandardButton;

// A heal potion: a flask with a highlight and a heart inside it. Pointing at it focuses it; a
// left click anywhere while it is focused and clickable drinks it.
class HealPotion : public engine::Node2D, public Navigable {
  public:
    static constexpr double HIGHLIGHT_TIME = 0.2;

    explicit HealPotion(std::string name = "HealPotion");

    bool is_clickable = false;
    int heal_value = 0;

    engine::Signal<> potion_clicked;

    void highlight_potion();
    void unhighlight_potion();
    void potion_interacted_with();
    engine::Vector2 click_point() const;

    engine::Sprite* flask() const { return flask_; }
    engine::Sprite* highlight() const { return highlight_; }
    engine::Sprite* heart() const { return heart_; }

    void _input(const engine::InputEvent& event) override;

  private:
    engine::Sprite* flask_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::HoverArea* area_ = nullptr;
};

class EventLootBox : public EventScene {
  public:
    static constexpr int LOOT_BOX_COST = 99;
    static constexpr int DEALER_PORTRAIT_FRAME = 8;
    static constexpr engine::Vector2 CARD_PLACE{292, 120};
    static constexpr engine::Vector2 POTION_START{292, 175};
    static constexpr std::array<engine::Vector2, 2> POTION_PLACES = {engine::Vector2{201, 165},
                                                                     engine::Vector2{441, 165}};
    static constexpr engine::Vector2 HEART_TARGET{129, 65};
    static constexpr engine::Vector2 SKIP_REWARDS_POSITION{320, 250};
    static constexpr double POTION_FLIGHT_TIME = 1.5;

    EventLootBox();

    std::string reward_card_id;
    int number_rewards_left = 0;
    bool reward_card_takeable = false;
    int count_loot_boxes_opened = 0;
    int boxes_closed = 0;

    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    Card* open_card = nullptr;
    Card* reward_card = nullptr;
    SpinningCard* spinning_card = nullptr;
    std::array<HealPotion*, 2> potions{};
    StandardButton* leave_button = nullptr;
    StandardButton* skip_rewards_button = nullptr;

    bool is_box_open() const { return box_open_; }
    // Heals, the card's addition and its burn still running.
    int rewards_animating() const { return animating_; }

    void _on_OpenLootBoxCard_clicked();
    void _on_RewardCard_clicked();
    void _on_HealPotion_potion_clicked(int which);
    void _on_SkipRewardCardButton_pressed();
    void _on_SkipRewardButton_pressed();

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void fly_potion_in(HealPotion& potion, engine::Vector2 place);
    void on_spin_landing();
    void on_spin_completed();
    void reward_animation_finished();
    void close_if_done();
    void reset_the_event();

    bool entered_ = false;
    bool box_open_ = false;
    bool rewards_offered_ = false;
    bool leaving_ = false;
    int animating_ = 0;
};

}  // namespace game
