#pragma once

// The collection album "CollectionScene": a book that shows every collectable card in card
// pockets, one spread (two pages) at a time, with the run statistics on the first spread's left
// page. A found card shows its art (an unread one a badge until first hovered), a locked one
// leaves its pocket empty, and a sticker tells the highest difficulty won with the card. The
// album writes to the meta-progression only to mark cards read.
//
// It is opened from the title screen as a screen of its own, and from the pause menu over the
// paused run (its own table mat then hidden). Back closes the book and emits `dismissed`: at
// once after the closing animation when the game is paused, else when the book has slid away;
// the owner then frees it or changes screen.
//
//   CollectionScene
//     BackgroundScene, HoverController
//     BookSprite                      "default" opens the book, "close" closes it
//       ProgressionRTLabel            the statistics
//     SleeveBackgroundSprite, CardLayer (the cards), SleevesSprite (the stickers)
//     LeftArrow, RightArrow           page arrows (focus targets)
//     PageNumberLabel, BackButton, ClearButton

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"

namespace engine {
class AnimatedSprite;
class Label;
class RichLabel;
class Tween;
}  // namespace engine

namespace game {

class BackgroundScene;
class Card;
class HoverController;
class MenuArrow;
class Services;
class StandardButton;

// Paging of the album: the first spread holds FIRST_SPREAD_CARDS cards on its right page, every
// further spread CARDS_PER_PAGE.
struct CollectionPaging {
    static constexpr int CARDS_PER_PAGE = 24;
    static constexpr int FIRST_SPREAD_CARDS = 12;

    // The last spread for `card_count` collectable cards.
    static int max_page(int card_count);
    // The collection index shown in slot `slot` of spread `page`.
    static int card_index(int page, int slot);
    // The slot (0 to 23, reading order over both pages) where that card lies.
    static int slot_place(int page, int slot);
    static int slots_on(int page) { return page == 0 ? FIRST_SPREAD_CARDS : CARDS_PER_PAGE; }
};

// One line of the statistics: its label key and the value shown after it.
using StatisticsLine = std::pair<std::string, std::string>;
// The lines of the first spread, in order, from the meta-progression; lines without a value to
// show (no win, nothing ever taken) are left out.
std::vector<StatisticsLine> collection_statistics(const Services& services);

class CollectionScene : public engine::Node2D {
  public:
    static constexpr double CLEAR_BUTTON_X = 40;
    static constexpr engine::Vector2 PAGE_LABEL_POSITION{300, 326};
    static constexpr engine::Vector2 LEFT_ARROW_POSITION{28, 170};
    static constexpr engine::Vector2 RIGHT_ARROW_POSITION{612, 170};
    // The statistics on the first spread's left page, against the book.
    static constexpr engine::Vector2 STATISTICS_POSITION{24, 22};
    static constexpr engine::Vector2 STATISTICS_SIZE{236, 270};
    static constexpr engine::Vector2 BADGE_POSITION{55, 2};
    static constexpr engine::Vector2 STICKER_OFFSET{8, 81};
    static constexpr std::string_view BACK_KEY = "COLLECTION_BACK_BUTTON_NAME";
    static constexpr std::string_view CLEAR_KEY = "COLLECTION_CLEAR_BUTTON_NAME";

    explicit CollectionScene(Services& services);

    int current_page = 0;
    int max_page = 0;
    bool entering = true;

    engine::Signal<> dismissed;

    void change_page_by(int spreads);
    void populate_book();
    void update_page_number_label();
    void update_progression_label();
    static std::string get_coloured_string(const std::string& string);
    void _on_Card_hover_started(Card* card);
    void _on_BackButton_button_pressed();
    void _on_BookSprite_animation_finished();
    void _on_ClearButton_button_pressed();

    // The cards of the spread on show, in slot order.
    std::vector<Card*> shown_cards() const;
    // The stickers on show.
    int sticker_count() const;
    engine::AnimatedSprite* book() const { return book_; }
    engine::RichLabel* statistics_label() const { return statistics_; }
    engine::Label* page_label() const { return page_label_; }
    MenuArrow* left_arrow() const { return left_; }
    MenuArrow* right_arrow() const { return right_; }
    StandardButton* back_button() const { return back_; }
    StandardButton* clear_button() const { return clear_; }
    BackgroundScene* background() const { return mat_; }
    engine::Node2D* card_layer() const { return card_layer_; }

    void _ready() override;

  private:
    void show_layers(bool on);
    void slide_book(double to_y, std::function<void()> then);

    Services& services_;
    BackgroundScene* mat_ = nullptr;
    HoverController* hover_ = nullptr;
    engine::AnimatedSprite* book_ = nullptr;
    engine::RichLabel* statistics_ = nullptr;
    engine::AnimatedSprite* sleeve_background_ = nullptr;
    engine::Node2D* card_layer_ = nullptr;
    engine::AnimatedSprite* sleeves_ = nullptr;
    MenuArrow* left_ = nullptr;
    MenuArrow* right_ = nullptr;
    engine::Label* page_label_ = nullptr;
    StandardButton* back_ = nullptr;
    StandardButton* clear_ = nullptr;
    std::shared_ptr<engine::Tween> slide_;
    engine::WaitToken open_;
};

}  // namespace game
