#pragma once

// The holder of a card's tiny icons ("LiftOnHover/CardTinyIconController"): origin icons of the
// card whose effect created this card, shown above the top edge while the card is lifted, and
// marking icons at the bottom edge, always shown. Icons are frames of one sheet; every call adds
// one more picture, and nothing removes them.

#include <string>
#include <string_view>

#include "engine/render/node_2d.h"

namespace game {

class CardTinyIconController : public engine::Node2D {
  public:
    enum Icons {
        MEMORY,
        LIBRARY,
        YELLOW,
        BIRTHDAY,
        TAROT_ONE,
        TAROT_THREE,
        TAROT_SIX,
        TAROT_EIGHT,
        TAROT_TEN,
        TAROT_TWENTY_ONE,
        ACE_UP_YOUR_SLEEVE,
        FOUR_MANA_SEVEN_SEVEN,
        DARK_FLOWER,
        TERMINATE_THE_TOWER,
        CREDIT,
        BOOSTER_PACK,
        SOCIAL_SECURITY,
        JACKPOT,
        PRICECO_MEMBERSHIP,
        COMMUNIST_PARTY,
        AI_GENERATED,
        REPORT,
        MISPRINTED,
        TAROT_TWENTY,
        MASTER_ONE,
        TAROT_REV_ONE,
        TAROT_REV_THREE,
        TAROT_REV_TEN,
        TAROT_REV_THIRTEEN,
        TAROT_REV_TWENTY,
        TAROT_REV_TWENTY_ONE,
        TAROT_REV_ZERO,
        DIFFICULTY_CHIP_TRIPLE_DOWN,
        FOUR_OF_A_KIND,
        QUEEN_OF_DRAG,
    };

    static constexpr engine::Vector2 ORIGIN_ICON_POSITION{33, -8};
    static constexpr engine::Vector2 MARKING_ICON_POSITION{33, 80};
    static constexpr std::string_view TOP_ICONS_GROUP = "top_icons";

    explicit CardTinyIconController(std::string name = "CardTinyIconController")
        : engine::Node2D(std::move(name)) {}

    // The icon's frame of a card id (or "triple_down"), -1 for an id without an icon.
    static int get_icon(std::string_view card_id);
    void set_tiny_icon(std::string_view card_id);
    void set_marking_icon(std::string_view card_id);
    void set_tiny_icon_visibility(bool visible);

  private:
    void add_icon(int frame, engine::Vector2 position, bool origin);
};

}  // namespace game
