#pragma once

// The trade offer "EventTradeOffer": the collector lays out up to three pairs, a random card of
// the run deck beside a random special card of his own. For each pair the player may swap: the
// collector's card takes the place of the player's card in the run deck and the player's card
// goes to the collector. On leaving the collector also keeps the cards not taken. Everything he
// holds this way goes to the run's `collector_extra_cards`, which his encounters add to his deck.
//
// A swap changes the run deck and the collector's cards the moment it starts, so that no leave
// or end of the room can lose a swap the player has seen; input stays closed while it runs, and
// it waits only for its own flight into the deck. The room ends once every swap has finished.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"
#include "game/shell/navigable.h"

namespace game {

class Card;
class HoverController;
class IDCard;
class SmallButton;
class StandardButton;

// Takes the keyboard and game-pad focus in the place of a swap button and presses it.
class TradeButtonFocusHolder : public engine::Node2D, public Navigable {
  public:
    static constexpr engine::Vector2 GLYPH_OFFSET{10, -8};
    explicit TradeButtonFocusHolder(std::string name);
    SmallButton* button = nullptr;
};

class EventTradeOffer : public EventScene {
  public:
    static constexpr int PAIRS = 3;
    static constexpr engine::Vector2 dealer_left_pos{-64, -89};
    static constexpr engine::Vector2 dealer_right_pos{647, -89};
    // Where each pair lies: the collector's card above, the swap button, the player's card.
    static constexpr std::array<double, PAIRS> PAIR_X = {196, 292, 388};
    static constexpr double COLLECTOR_CARD_Y = 76;
    static constexpr double SWAP_BUTTON_Y = 181;
    static constexpr double PLAYER_CARD_Y = 196;
    static constexpr std::string_view LEAVE_NAME = "SkipRewardButton";
    // A cap on the draws for a card unlike the others (the pool could run short).
    static constexpr int MAX_DRAWS = 500;

    EventTradeOffer();

    // The pairs in play for a run deck of that size, in order (0 to 2).
    static std::vector<int> pairs_in_play(int deck_size);

    struct Pair {
        TradeButtonFocusHolder* holder = nullptr;
        SmallButton* swap_button = nullptr;
        Card* collector_card = nullptr;
        Card* player_card = nullptr;
        bool in_play = false;
        bool swapped = false;
        // The deck index of the player's card.
        int deck_index = -1;
    };
    std::array<Pair, PAIRS> pairs;
    std::vector<int> player_deck_card_indexes;

    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::Node2D* opponent_trade_cards = nullptr;
    engine::Node2D* player_trade_cards = nullptr;
    StandardButton* skip_reward_button = nullptr;

    void _on_SwapButton_pressed(int pair);
    void _on_SkipRewardButton_button_pressed();

    int swaps_running() const { return swaps_running_; }
    bool is_leaving() const { return leaving_; }

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void deal(std::vector<Card*> cards, std::vector<engine::Vector2> from, size_t index,
              std::function<void()> then);
    void dealt();
    void swap_finished();
    void collect(std::vector<Card*> cards, std::vector<engine::Vector2> to, size_t index);
    void finish_if_done();

    bool entered_ = false;
    bool dealt_ = false;
    bool leaving_ = false;
    bool collected_ = false;
    int swaps_running_ = 0;
};

}  // namespace game
