/*
 * Queues a record for each requested move, then slides the parent card with a single tween that a
 * later move replaces. start either sets that tween going or, when there is nothing to move, goes
 * straight to report_all. report_all empties the whole queue, which is how overtaken moves get
 * their completion too.
 */
#include "game/widgets/movement_handler.h"

#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"

namespace game {

MovementHandler::MovementHandler(const CardServices& services, std::string name)
    : engine::Node(std::move(name)), services_(services) {}

Card* MovementHandler::card() const {
    // Null when the parent is not a Card; start then reports without moving, and listeners receive
    // a null card.
    return dynamic_cast<Card*>(get_parent());
}

uint64_t MovementHandler::move_card_to(engine::Vector2 target_position, bool very_fast) {
    return move_card_to(target_position, very_fast, nullptr, nullptr);
}

uint64_t MovementHandler::move_card_to(engine::Vector2 target_position, bool very_fast,
                                       std::function<void(Card*)> on_completed,
                                       const engine::Object* owner) {
    const uint64_t id = next_id_++;
    // The owner is kept by id, not by pointer, so its death can be noticed later. has_owner tells
    // a callback given without an owner from one whose owner has died.
    Pending p{id, std::move(on_completed), owner ? owner->get_instance_id() : engine::ObjectId{},
              owner != nullptr};
    // Queued before start, which may report at once and would otherwise miss this move.
    pending_.push_back(std::move(p));
    Card* c = card();
    if (c && !c->is_inside_tree()) {
        // Start once the card is in the tree and ready.
        engine::Signal<>& entered = c->is_ready() ? c->tree_entered : c->ready;
        entered.wait(
            [this, id, target_position, very_fast] { start(id, target_position, very_fast); }, this,
            "card enters the tree to move");
        return id;
    }
    start(id, target_position, very_fast);
    return id;
}

void MovementHandler::start(uint64_t /*id*/, engine::Vector2 target, bool very_fast) {
    Card* c = card();
    if (!c) {
        report_all();
        return;
    }
    // Stopped before the position is compared: a card just passing the new target would count as
    // arrived, yet the old tween would carry it on.
    if (movement_tween && movement_tween->is_valid()) movement_tween->kill();
    movement_tween.reset();
    if (c->get_position() == target) {
        report_all();
        return;
    }
    if (services_.sound_player && services_.sounds)
        services_.sound_player->play_card_movement_sound(services_.sounds->SHOVE, true);
    // At an animation speed of 2 the default 0.2 becomes 0.1, and the very fast 0.1 becomes 0.05.
    const double duration = (very_fast ? card_very_fast_move_duration : card_move_duration) /
                            services_.animation_speed();
    movement_tween = engine::create_tween(*c);
    movement_tween
        ->tween_property([c] { return c->get_position(); },
                         [c](engine::Vector2 p) { c->set_position(p); }, target, duration)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    movement_tween->finished.connect([this] { report_all(); }, this);
}

void MovementHandler::report_all() {
    // Taken out first, so that a move begun by a listener is queued for its own report and does
    // not disturb this loop.
    std::vector<Pending> done = std::move(pending_);
    pending_.clear();
    Card* c = card();
    for (Pending& p : done) {
        movement_completed.emit(c);
        move_completed.emit(c, p.id);
        // The callback runs after both signals. Its owner is checked here, at the last moment,
        // because one of those signals may have destroyed it.
        if (p.callback && (!p.has_owner || engine::is_instance_valid(p.owner))) p.callback(c);
    }
}

}  // namespace game
