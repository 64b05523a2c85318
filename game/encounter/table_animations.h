#pragma once

// The encounter's table-wide movements: the deal-in of the six table widgets at the start, the
// collection of the cards and widgets at the dealer's position after a won encounter, and the
// fall of the whole table when the player has lost. The encounter controller owns one and asks
// for them; each call has its own completion, fired once when that call's last movement ends.
//
// Positions are canvas points (the things are moved by their global position), so a widget
// deep in a side moves as one at the top would. A thing freed while it moves is skipped; the
// call still completes.
//
// The deal-in and the collection take MOVEMENT_TIME_SHORT (divided by the animation speed) per
// move with a back transition eased in and out; the fall of the table keeps fixed times.

#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/widgets/card_services.h"

namespace engine {
class Node;
class Node2D;
}  // namespace engine

namespace game {

class DeckController;

class TableAnimations {
  public:
    // The fall of the table: a pause, then each thing is raised by LOSS_LIFT in LOSS_LIFT_TIME
    // (awaited) and falls, without waiting, LOSS_LIFT.x further right to LOSS_FALL_Y (below
    // the canvas) in LOSS_FALL_TIME.
    static constexpr double LOSS_PAUSE = 0.5;
    static constexpr engine::Vector2 LOSS_LIFT{10, -30};
    static constexpr double LOSS_LIFT_TIME = 0.09;
    static constexpr double LOSS_FALL_TIME = 0.8;
    static constexpr double LOSS_FALL_Y = 375;

    // `owner` waits for the movements and holds them; they stop when it is freed.
    explicit TableAnimations(engine::Node& owner,
                             CardServices services = CardServices::from_current());

    // One after another: thing k moves to ends[k] once thing k - 1 has arrived, with a varied
    // shove as each starts.
    void move_cards(std::vector<engine::Node2D*> things, std::vector<engine::Vector2> ends,
                    engine::Completion<> on_completed);
    // All at once to one point, with one varied shove at the start.
    void move_cards_together(std::vector<engine::Node2D*> things, engine::Vector2 end,
                             engine::Completion<> on_completed);

    // The six widgets of the deal-in, in its order: the Opponent's ID card, the intent
    // indicator, the Player's score card and draw-pile display, the Opponent's score card and
    // draw-pile display. The Player's ID card is not dealt.
    static std::vector<engine::Node2D*> deal_in_widgets(DeckController& player,
                                                        DeckController& opponent,
                                                        engine::Node2D* intent_indicator);
    // Puts every widget at the dealer's position and deals each back to where it stood.
    void deal_in(std::vector<engine::Node2D*> widgets, engine::Completion<> on_completed);

    // The collection's five groups of cards, in order, the empty ones left out: the Player's
    // play pile, the Opponent's, the Player's discard pile, the Opponent's, the Player's hand.
    static std::vector<std::vector<engine::Node2D*>> collection_groups(DeckController& player,
                                                                       DeckController& opponent);
    // Each group of cards goes to the dealer's position together, the next once the last card
    // of the group has arrived; then the widgets together. The draw piles are not on the table.
    void collect_all_cards(DeckController& player, DeckController& opponent,
                           std::vector<engine::Node2D*> widgets, engine::Completion<> on_completed);

    // What falls when the player has lost, in order: the Opponent's discard pile and play pile,
    // the Player's hand, discard pile and play pile (each in pile order), then the Opponent's and
    // the Player's draw-pile displays, score cards and ID cards. The Player's ID card falls last.
    static std::vector<engine::Node2D*> loss_drop_order(DeckController& player,
                                                        DeckController& opponent);
    // Hides `to_hide`, pauses, then drops the things one by one (see the constants); completes
    // when the last fall has ended.
    void drop_table(std::vector<engine::Node2D*> things, std::vector<engine::Node2D*> to_hide,
                    engine::Completion<> on_completed);

  private:
    void move_next(std::vector<engine::ObjectId> things, std::vector<engine::Vector2> ends,
                   size_t next, engine::Completion<> on_completed);
    void collect_group(std::vector<std::vector<engine::ObjectId>> groups, size_t next,
                       engine::Vector2 end, engine::Completion<> on_completed);
    void drop_next(std::vector<engine::ObjectId> things, size_t next,
                   engine::Completion<> on_completed);
    // A tween on the owner that moves the thing's global position (skipped once it is gone).
    void tween_to(engine::ObjectId thing, engine::Vector2 end, double time,
                  engine::TransitionType transition, engine::EaseType ease,
                  engine::Completion<> arrived);
    void shove();
    double move_time() const;
    static std::vector<engine::ObjectId> ids_of(const std::vector<engine::Node2D*>& things);

    engine::ObjectId owner_;
    CardServices services_;
};

}  // namespace game
