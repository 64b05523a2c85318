#pragma once

// Two shops with one frame: the special-card shop "EventShopSpecialOnly" deals four different
// special reward cards at 95 chips each, and the unchosen-card shop "EventShopUnchosen" deals
// six cards picked from the reward cards the player passed over earlier in the run
// (`unchosen_cards`), at 55 chips each. The player buys any of them, one at a time, as long as
// the chips last, and leaves with the leave button.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace engine {
class RandomNumberGenerator;
class RichLabel;
}  // namespace engine

namespace game {

class Card;
class CardList;
class HoverController;
class IDCard;
class StandardButton;

class EventShopCards : public EventScene {
  public:
    static constexpr engine::Vector2 DESCRIPTION_POSITION{60, 238};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{520, 40};
    static constexpr std::string_view LEAVE_NAME = "SkipEventButton";

    struct Kind {
        std::string_view scene_name;
        int shop_card_price;
        std::string_view description;
        std::vector<engine::Vector2> places;
        // Each card is dealt to its place plus up to this far at random, each way.
        int scatter;
    };

    EventShopCards(Kind kind);

    const Kind kind;
    std::vector<std::string> stock;

    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    engine::Node2D* shop_card_holder = nullptr;
    std::vector<Card*> shop_cards;
    StandardButton* skip_event_button = nullptr;

    void _on_Card_clicked(Card* card);
    void _on_SkipEventButton_button_pressed();

    bool is_buying() const { return buying_; }
    void _enter_tree() override;

  protected:
    // The ids this shop deals, one per shop card.
    virtual std::vector<std::string> draw_stock() = 0;
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void deal_from(size_t index);
    void bought();
    void end_the_event();

    bool entered_ = false;
    bool dealt_ = false;
    bool buying_ = false;
    bool leaving_ = false;
    std::vector<bool> sold_;
    int moves_back_ = 0;
};

class EventShopSpecialOnly : public EventShopCards {
  public:
    static constexpr int shop_card_price = 95;
    static constexpr int STOCK_SIZE = 4;
    // A cap on the draws for an id not yet in the stock (the pool could run short).
    static constexpr int MAX_DRAWS = 500;
    EventShopSpecialOnly();
    // Four different special reward cards, then shuffled in one forward pass.
    static std::vector<std::string> special_stock(CardList& cards,
                                                  engine::RandomNumberGenerator& rng);

  protected:
    std::vector<std::string> draw_stock() override;
};

class EventShopUnchosen : public EventShopCards {
  public:
    static constexpr int shop_card_price = 55;
    static constexpr int STOCK_SIZE = 6;
    static constexpr int EXTRA_DRAWS = 15;
    EventShopUnchosen();
    // Six picks from the passed-over cards, repeats only where the list runs short; the ace to
    // six of spades where it is empty.
    static std::vector<std::string> unchosen_stock(const std::vector<std::string>& unchosen,
                                                   engine::RandomNumberGenerator& rng);

  protected:
    std::vector<std::string> draw_stock() override;
};

}  // namespace game
