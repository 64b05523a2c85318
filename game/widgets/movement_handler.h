#pragma once

// The mover of a card ("MovementHandler", a child of the card): slides the card to a position of
// its parent's space with the shove sound and reports the arrival.
//
// Overlapping moves: a move that starts while an earlier one runs takes over (the earlier tween
// stops, so the card ends at the last target). Every move is reported exactly once, when the
// card has come to rest: `movement_completed` fires once per move then, and each move's own
// completion (its id with `move_completed`, or the callback given to it) fires with it. So no
// listener of the later move is released by the end of the earlier one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/widgets/card_services.h"

namespace game {

class Card;

class MovementHandler : public engine::Node {
  public:
    explicit MovementHandler(const CardServices& services, std::string name = "MovementHandler");

    double card_move_duration = 0.2;
    double card_very_fast_move_duration = 0.1;
    // The tween of the last move, or null.
    std::shared_ptr<engine::Tween> movement_tween;

    // With the card; once per move.
    engine::Signal<Card*> movement_completed;
    // With the card and the id that move_card_to returned.
    engine::Signal<Card*, uint64_t> move_completed;

    // Moves the card to the target; returns the move's id. A card at the target already is
    // reported before the call returns, without sound. A card outside the scene tree starts
    // moving once it has entered it.
    uint64_t move_card_to(engine::Vector2 target_position, bool very_fast = false);
    // The same, with a completion of this move only; `owner` dying drops it.
    uint64_t move_card_to(engine::Vector2 target_position, bool very_fast,
                          std::function<void(Card*)> on_completed, const engine::Object* owner);

    Card* card() const;
    // Moves started and not yet reported.
    size_t pending_moves() const { return pending_.size(); }

  private:
    struct Pending {
        uint64_t id;
        std::function<void(Card*)> callback;
        engine::ObjectId owner;
        bool has_owner = false;
    };
    void start(uint64_t id, engine::Vector2 target, bool very_fast);
    void report_all();

    CardServices services_;
    std::vector<Pending> pending_;
    uint64_t next_id_ = 1;
};

}  // namespace game
