#pragma once

// Crown and anchor "EventCrownAnchor": a dice game on six symbols. The player stakes 21 chips on
// each of as many symbols as wanted, rolls one die, and wins the rolled symbol's prize if it was
// staked; a symbol that has paid out takes no more stakes this visit. Bets and rolls repeat until
// the player leaves. Started by being added (the run controller shows the room's start line).
//
// An anchors win with an empty run deck opens no pick over nothing: its line says so and the
// bet is reset.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/events/event_scene.h"
#include "game/shell/navigable.h"

namespace engine {
class AnimatedSprite;
class HoverArea;
class InputEvent;
class RichLabel;
class Sprite;
}  // namespace engine

namespace game {

class Card;
class ChoiceController;
class EventCrownAnchorRollButton;
class IDCard;
class StandardButton;

namespace crown_anchor {

// The symbols in die order: face 0 to 5.
inline constexpr std::array<std::string_view, 6> SYMBOLS = {"hearts", "crowns",  "diamonds",
                                                            "spades", "anchors", "clubs"};
inline constexpr int CHIP_COST = 21;
inline constexpr int HEARTS_HEAL = 10;
inline constexpr int DIAMONDS_CHIPS = 100;

// What a roll gives for the staked symbols: the prize's kind, or Lose.
enum class Prize { Lose, Heal, Chips, AddFaceCard, AddSpadesCard, AddClubsCard, RemoveCard };
Prize prize_for(std::string_view rolled, const std::vector<std::string>& staked);
// The rest and hover frames of a symbol in the symbol sheet.
int rest_frame(std::string_view symbol);
// The translation key of the line after a roll: "..._<SYMBOL>_WIN", "..._LOSE", or the line of
// an anchors win with nothing to remove.
std::string result_line(std::string_view rolled, bool won, bool deck_empty);

}  // namespace crown_anchor

// One of the six symbols on the table ("EventCrownandAnchorSymbol", in the group "symbols").
class EventCrownandAnchorSymbol : public engine::Node2D, public Navigable {
  public:
    static constexpr engine::Vector2 TOOLTIP_OFFSET{50, 0};

    explicit EventCrownandAnchorSymbol(std::string symbol_type);

    std::string symbol_type;
    bool selected = false;
    bool already_won = false;
    int price = crown_anchor::CHIP_COST;
    int player_chips = 0;
    int healing_amount = crown_anchor::HEARTS_HEAL;
    int diamonds_winnings = crown_anchor::DIAMONDS_CHIPS;

    engine::Signal<const std::string&> symbol_selected;
    engine::Signal<> not_enough_chips;

    void set_chip_info(int new_price, int chips);
    void set_prize_info(int healing, int chips);
    void unselect_symbol() { selected = false; }
    void hide_chips();
    void set_this_symbol_won();

    void hover_symbol();
    void unhover_symbol();
    void select_symbol();
    std::string tooltip_text() const;
    engine::Vector2 click_point() const;
    bool can_be_staked() const { return !selected && !already_won && player_chips >= price; }

    engine::AnimatedSprite* picture() const { return picture_; }
    engine::AnimatedSprite* stake_chips() const { return chips_; }
    engine::Sprite* cross() const { return cross_; }

    void _input(const engine::InputEvent& event) override;

  private:
    bool hoverable() const;
    void show_frame(bool hovered);

    engine::AnimatedSprite* picture_ = nullptr;
    engine::AnimatedSprite* chips_ = nullptr;
    engine::Sprite* cross_ = nullptr;
    engine::HoverArea* area_ = nullptr;
};

class EventCrownAnchor : public EventScene {
  public:
    static constexpr int DEALER_PORTRAIT_FRAME = 45;
    static constexpr engine::Vector2 DIE_POSITION{456, 96};
    static constexpr engine::Vector2 ROLL_BUTTON_POSITION{448, 140};
    static constexpr engine::Vector2 NEW_CARD_POSITION{50, 135};

    EventCrownAnchor();
    ~EventCrownAnchor() override;

    std::vector<std::string> staked;
    int rolled_face = -1;
    bool last_roll_won = false;

    IDCard* id_card = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    engine::AnimatedSprite* die = nullptr;
    EventCrownAnchorRollButton* roll_button = nullptr;
    StandardButton* leave_button = nullptr;
    ChoiceController* choice_controller = nullptr;
    Card* template_card = nullptr;
    std::array<EventCrownandAnchorSymbol*, 6> symbols{};

    EventCrownandAnchorSymbol* symbol(std::string_view name) const;
    // The ids offered for the last add win, in the order drawn.
    const std::vector<std::string>& offered_ids() const { return offered_ids_; }
    bool is_rolling() const { return rolling_; }

    void _on_Symbol_symbol_selected(const std::string& name);
    void _on_Symbol_not_enough_chips();
    void _on_RollButton_button_pressed();
    void _on_LeaveButton_button_pressed();
    void reset_the_event();

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void update_chip_info();
    void on_rolling_finished();
    void give_prize();
    void offer_cards_to_add(crown_anchor::Prize prize);
    void add_picked_card(const std::string& id);
    void offer_card_to_remove();

    bool entered_ = false;
    bool rolling_ = false;
    bool leaving_ = false;
    std::vector<std::string> offered_ids_;
    std::vector<std::unique_ptr<Card>> deck_cards_;
};

}  // namespace game
