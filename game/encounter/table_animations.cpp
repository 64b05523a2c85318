/*
 * Moves cards and widgets about the table with tweens, chaining steps through completions. Things
 * are held by object id between steps and looked up again when needed, so one freed in the
 * meantime is skipped or its move runs on without it. Single deals and the falling table go thing
 * by thing, the collection group by group. The callbacks capture this object, so it must outlive a
 * running animation. When the owner node is gone, no tween can be made and the chain stops without
 * calling its completion.
 */
#include "game/encounter/table_animations.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/render/node_2d.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/id_card.h"

namespace game {

using engine::Vector2;

namespace {

// Null when the object no longer exists; callers must check the result each time and not keep the
// pointer across a tween.
engine::Node2D* thing_of(engine::ObjectId id) {
    return engine::object_from_id_as<engine::Node2D>(id);
}

template <typename Pile>
void append(std::vector<engine::Node2D*>& out, const Pile& pile) {
    for (Card* card : pile)
        out.push_back(card);
}

}  // namespace

TableAnimations::TableAnimations(engine::Node& owner, CardServices services)
    : owner_(owner.get_instance_id()), services_(std::move(services)) {}

// Nulls are dropped, so the result can be shorter than the input and its indices need not match
// it.
std::vector<engine::ObjectId> TableAnimations::ids_of(const std::vector<engine::Node2D*>& things) {
    std::vector<engine::ObjectId> ids;
    for (engine::Node2D* thing : things)
        if (thing) ids.push_back(thing->get_instance_id());
    return ids;
}

double TableAnimations::move_time() const {
    return services_.system_parameters ? services_.system_parameters->MOVEMENT_TIME_SHORT
                                       : SystemParameters::CONST_MOVEMENT_TIME_SHORT;
}

void TableAnimations::shove() {
    if (services_.sound_player && services_.sounds)
        services_.sound_player->play_card_movement_sound(services_.sounds->SHOVE, true);
}

// The tween belongs to the owner, not to the thing moved. If the thing is freed on the way, the
// tween still runs its full time and arrived is called, which keeps a sequence going.
void TableAnimations::tween_to(engine::ObjectId thing, Vector2 end, double time,
                               engine::TransitionType transition, engine::EaseType ease,
                               engine::Completion<> arrived) {
    auto* owner = engine::object_from_id_as<engine::Node>(owner_);
    if (!owner) return;
    auto tween = engine::create_tween(*owner);
    tween
        ->tween_property(
            [thing] {
                engine::Node2D* node = thing_of(thing);
                return node ? node->get_global_position() : Vector2{};
            },
            [thing](Vector2 p) {
                if (engine::Node2D* node = thing_of(thing)) node->set_global_position(p);
            },
            end, time)
        .set_trans(transition)
        .set_ease(ease);
    // Callers that do not wait pass an empty Completion, which is called here all the same.
    tween->finished.connect([arrived] { arrived(); }, owner, engine::CONNECT_ONE_SHOT);
}

// --- moves ---

void TableAnimations::move_cards(std::vector<engine::Node2D*> things, std::vector<Vector2> ends,
                                 engine::Completion<> on_completed) {
    // Gives each thing an end: missing ones become a default Vector2 and surplus ones are cut off.
    ends.resize(things.size());
    std::vector<engine::ObjectId> ids;
    std::vector<Vector2> kept_ends;
    // Nulls are dropped together with their ends to keep the two lists in step: things A, null, C
    // with ends a, b, c become A, C with a, c. For that reason ids_of is not used here.
    for (size_t i = 0; i < things.size(); ++i)
        if (things[i]) {
            ids.push_back(things[i]->get_instance_id());
            kept_ends.push_back(ends[i]);
        }
    move_next(std::move(ids), std::move(kept_ends), 0, std::move(on_completed));
}

void TableAnimations::move_next(std::vector<engine::ObjectId> things, std::vector<Vector2> ends,
                                size_t next, engine::Completion<> on_completed) {
    // Things freed since the call are passed over without a sound or a wait.
    while (next < things.size() && !thing_of(things[next]))
        ++next;
    if (next >= things.size()) {
        on_completed();
        return;
    }
    shove();
    // Copied out because both vectors are moved into the continuation in the call below.
    const engine::ObjectId thing = things[next];
    const Vector2 end = ends[next];
    tween_to(thing, end, move_time(), engine::TransitionType::Back, engine::EaseType::InOut,
             {[this, things = std::move(things), ends = std::move(ends), next, on_completed] {
                  move_next(things, ends, next + 1, on_completed);
              },
              engine::object_from_id_as<engine::Node>(owner_), "a table widget dealt in"});
}

void TableAnimations::move_cards_together(std::vector<engine::Node2D*> things, Vector2 end,
                                          engine::Completion<> on_completed) {
    const std::vector<engine::ObjectId> ids = ids_of(things);
    // No tween would be made to carry the completion, so it is fired here, without the sound.
    if (ids.empty()) {
        on_completed();
        return;
    }
    shove();
    // The moves all take the same time: the last one made ends last.
    for (size_t i = 0; i < ids.size(); ++i)
        tween_to(ids[i], end, move_time(), engine::TransitionType::Back, engine::EaseType::InOut,
                 i + 1 == ids.size() ? on_completed : engine::Completion<>{});
}

// --- the deal-in ---

std::vector<engine::Node2D*> TableAnimations::deal_in_widgets(DeckController& player,
                                                              DeckController& opponent,
                                                              engine::Node2D* intent_indicator) {
    // The order is the order of dealing. Entries may be null, which deal_in accepts.
    return {opponent.id_card,    intent_indicator,    player.score_card,
            player.draw_display, opponent.score_card, opponent.draw_display};
}

void TableAnimations::deal_in(std::vector<engine::Node2D*> widgets,
                              engine::Completion<> on_completed) {
    std::vector<Vector2> ends;
    for (engine::Node2D* widget : widgets) {
        // The place where a widget stands now becomes its target, so the widgets must already be
        // laid out when this is called, and a second call during the deal would record places
        // halfway. A null gets a placeholder to keep the indices aligned.
        ends.push_back(widget ? widget->get_global_position() : Vector2{});
        if (widget) widget->set_global_position(SystemParameters::DEALER_POSITION);
    }
    move_cards(std::move(widgets), std::move(ends), std::move(on_completed));
}

// --- the collection ---

std::vector<std::vector<engine::Node2D*>> TableAnimations::collection_groups(
    DeckController& player, DeckController& opponent) {
    std::vector<std::vector<engine::Node2D*>> groups;
    for (const std::vector<Card*>* pile :
         {&player.play_pile, &opponent.play_pile, &player.discard_pile, &opponent.discard_pile,
          &player.sleeve_pile}) {
        // An empty pile makes no group, so every group returned has at least one entry.
        if (pile->empty()) continue;
        groups.emplace_back();
        append(groups.back(), *pile);
    }
    return groups;
}

void TableAnimations::collect_all_cards(DeckController& player, DeckController& opponent,
                                        std::vector<engine::Node2D*> widgets,
                                        engine::Completion<> on_completed) {
    // Stored as ids because later groups wait while earlier ones travel, and their cards may be
    // freed by then.
    std::vector<std::vector<engine::ObjectId>> groups;
    for (const auto& group : collection_groups(player, opponent))
        groups.push_back(ids_of(group));
    // The widgets leave last, after all the piles. An empty list does no harm: its group completes
    // at once.
    groups.push_back(ids_of(widgets));
    collect_group(std::move(groups), 0, SystemParameters::DEALER_POSITION, std::move(on_completed));
}

void TableAnimations::collect_group(std::vector<std::vector<engine::ObjectId>> groups, size_t next,
                                    Vector2 end, engine::Completion<> on_completed) {
    if (next >= groups.size()) {
        on_completed();
        return;
    }
    // Looked up only when the group's turn comes. If none of its things is left,
    // move_cards_together completes directly and the next group follows.
    std::vector<engine::Node2D*> things;
    for (engine::ObjectId id : groups[next])
        if (engine::Node2D* thing = thing_of(id)) things.push_back(thing);
    move_cards_together(
        std::move(things), end,
        {[this, groups = std::move(groups), next, end, on_completed] {
             collect_group(groups, next + 1, end, on_completed);
         },
         engine::object_from_id_as<engine::Node>(owner_), "a group of cards collected"});
}

// --- the fall of the table ---

std::vector<engine::Node2D*> TableAnimations::loss_drop_order(DeckController& player,
                                                              DeckController& opponent) {
    // The order is the order of falling: the opponent's cards, the player's cards, then the
    // widgets.
    std::vector<engine::Node2D*> things;
    append(things, opponent.discard_pile);
    append(things, opponent.play_pile);
    append(things, player.sleeve_pile);
    append(things, player.discard_pile);
    append(things, player.play_pile);
    for (engine::Node2D* widget : std::initializer_list<engine::Node2D*>{
             opponent.draw_display, player.draw_display, opponent.score_card, player.score_card,
             opponent.id_card, player.id_card})
        if (widget) things.push_back(widget);
    return things;
}

void TableAnimations::drop_table(std::vector<engine::Node2D*> things,
                                 std::vector<engine::Node2D*> to_hide,
                                 engine::Completion<> on_completed) {
    // Hidden at once, before the pause begins.
    for (engine::Node2D* thing : to_hide)
        if (thing) thing->hide();
    auto* owner = engine::object_from_id_as<engine::Node>(owner_);
    if (!owner) return;
    auto pause = engine::create_tween(*owner);
    pause->tween_interval(LOSS_PAUSE);
    // The ids are taken now, so a thing freed during the pause is skipped by drop_next.
    pause->finished.connect(
        [this, ids = ids_of(things), on_completed] { drop_next(ids, 0, on_completed); }, owner,
        engine::CONNECT_ONE_SHOT);
}

// Raises one thing, then starts its fall and the rise of the next together, so several may be
// falling at the same time while only one is rising.
void TableAnimations::drop_next(std::vector<engine::ObjectId> things, size_t next,
                                engine::Completion<> on_completed) {
    while (next < things.size() && !thing_of(things[next]))
        ++next;
    if (next >= things.size()) {
        on_completed();
        return;
    }
    engine::Node2D* thing = thing_of(things[next]);
    // Lifts it above neighbours that share its z-index, so it is drawn over them as it rises and
    // falls.
    thing->set_z_index(thing->get_z_index() + 1);
    const engine::ObjectId id = things[next];
    // Kept for the fall, which must not depend on the thing still existing after the rise.
    const Vector2 lifted = thing->get_global_position() + LOSS_LIFT;
    tween_to(id, lifted, LOSS_LIFT_TIME, engine::TransitionType::Quad, engine::EaseType::Out,
             {[this, things = std::move(things), next, id, lifted, on_completed] {
                  // The fall of the last thing ends the whole animation; the others are not
                  // awaited.
                  bool last = true;
                  // Looks for a living thing further on, not just at the index: with five things,
                  // the fourth counts as last if the fifth has been freed. The completion thus
                  // goes either to this fall or to the rest of the chain, not to both.
                  for (size_t k = next + 1; k < things.size() && last; ++k)
                      last = thing_of(things[k]) == nullptr;
                  // The sideways drift is applied a second time: from x 100 with a lift of 10
                  // across, the thing rises to 110 and lands at 120.
                  tween_to(id, {lifted.x + LOSS_LIFT.x, LOSS_FALL_Y}, LOSS_FALL_TIME,
                           engine::TransitionType::Quad, engine::EaseType::In,
                           last ? on_completed : engine::Completion<>{});
                  if (!last) drop_next(things, next + 1, on_completed);
              },
              engine::object_from_id_as<engine::Node>(owner_),
              "a thing of the table raised before its fall"});
}

}  // namespace game
