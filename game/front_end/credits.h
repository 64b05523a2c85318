#pragma once

// The credits "Credits": who and what made the game, as a table of room-choice ID cards. Nine
// cards stay on screen; six of them are category cards that deal the entries of their category
// in a row below, one category at a time. Hovering a card shows its name and text. Names and
// texts are plain text, shown as they are. Back emits `dismissed`; the owner (the title screen)
// then changes screen.
//
//   Credits
//     BackgroundScene, HoverController
//     <the dealt cards>     group "choices"; a category's cards also in "temporary"
//     BackButton

#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"

namespace game {

class HoverController;
class RoomChoiceIDCard;
class Services;
class StandardButton;

// One card of the credits. `sprite` is a frame of the ID card's portraits, or the path of a
// picture laid over the portrait.
struct CreditEntry {
    std::string name;
    std::string text;
    std::variant<int, std::string> sprite;
    engine::Vector2 end_position;
};
using CreditTable = std::vector<CreditEntry>;

// The credits' content: the front row (three plain cards and the six categories, in dealing
// order) and each category's table, found by the category card's name.
const CreditTable& credits_front_row();
// The table of a category, or nullptr for a name that is no category.
const CreditTable* credits_category(const std::string& name);
const std::vector<std::string>& credits_category_names();

// The places of a category's row: `count` cards centred on the canvas at y ROW_Y, spaced by
// the whole part of 500 / count (500 for none), the first at 320 - (count - 1) / 2 x spacing
// minus half a card.
std::vector<engine::Vector2> credits_row_places(int count);

class Credits : public engine::Node2D {
  public:
    // A little above the bottom edge, so that a row never runs under the Back button.
    static constexpr double ROW_Y = 256;
    static constexpr double ROW_WIDTH = 500;
    static constexpr double HALF_CARD = 42;
    // Where a picture entry's picture lies on the card's lifting part.
    static constexpr engine::Vector2 PICTURE_OFFSET{4, 15};
    static constexpr std::string_view BACK_KEY = "CREDITS_BACK_BUTTON_NAME";

    explicit Credits(Services& services);

    engine::Signal<> dismissed;

    // Makes and deals one card of the table; `temporary` marks a category's card.
    RoomChoiceIDCard* make_id_card(const CreditEntry& entry, bool temporary);
    void on_IDCard_clicked(RoomChoiceIDCard* card);
    void _on_BackButton_button_pressed();

    // The category cards on show, in dealing order.
    std::vector<RoomChoiceIDCard*> temporary_cards() const;
    std::vector<RoomChoiceIDCard*> all_cards() const;
    StandardButton* back_button() const { return back_; }

  private:
    Services& services_;
    HoverController* hover_ = nullptr;
    StandardButton* back_ = nullptr;
    engine::WaitToken open_;
};

}  // namespace game
