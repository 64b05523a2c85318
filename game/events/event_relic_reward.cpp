/*
 * Draws two different chips, flies them in from the dealer and lets the player take one. Each
 * stage starts from the end of the one before: arrival connects the clicks, a click fades the
 * other chip, the fade starts the flight to the relic column, and the landing hands the chip to
 * the run and completes the event. `clickable_` and `choice_made` bound the time in which a click
 * counts, and `choice_made` is never reset, so the first click is final.
 */
#include "game/events/event_relic_reward.h"

#include "engine/anim/tween.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_assets.h"
#include "game/effects/relics/relic_controller.h"
#include "game/events/event_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/id_card.h"
#include "game/widgets/unread_badge.h"

namespace game {

using engine::Vector2;

namespace {

// Adds a move of the node's position (or one axis of it) to the tween.
template <typename Get, typename Set>
auto& add_move(engine::Tween& tween, engine::ObjectId id, Get get, Set set, double to,
               double seconds) {
    // Both lambdas look the node up by id on each call instead of holding a pointer. If the node
    // is gone, the getter answers with the end value and the setter does nothing.
    return tween.tween_property(
        [id, get, to] {
            auto* n = engine::object_from_id_as<engine::Node2D>(id);
            return n != nullptr ? get(*n) : to;
        },
        [id, set](double v) {
            if (auto* n = engine::object_from_id_as<engine::Node2D>(id)) set(*n, v);
        },
        to, seconds);
}

double read_x(const engine::Node2D& n) { return n.get_position().x; }
double read_y(const engine::Node2D& n) { return n.get_position().y; }
// Each axis writer keeps the other axis as it currently stands, which lets separate x and y tweens
// run on one node at the same time.
void write_x(engine::Node2D& n, double v) { n.set_position({v, n.get_position().y}); }
void write_y(engine::Node2D& n, double v) { n.set_position({n.get_position().x, v}); }
double read_scale(const engine::Node2D& n) { return n.get_scale().x; }
void write_scale(engine::Node2D& n, double v) { n.set_scale({v, v}); }

}  // namespace

EventRelicReward::EventRelicReward() : EventScene("EventRelicReward") {
    id_card = make_child<IDCard>();
    id_card->set_position(ID_CARD_POSITION);
    // The positions given to the two chips here are their final places; move_relics_into_place()
    // reads them back as its targets.
    relic_choice_one = make_child<Relic>(RelicServices::from_current(), "RelicChoiceOne");
    relic_choice_one->set_position(RELIC_ONE_POSITION);
    relic_choice_two = make_child<Relic>(RelicServices::from_current(), "RelicChoiceTwo");
    relic_choice_two->set_position(RELIC_TWO_POSITION);
}

void EventRelicReward::_enter_tree() {
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventRelicReward::set_up() {
    Services& services = Services::get();
    relic_choice_one->set_scale({relic_art_scale, relic_art_scale});
    relic_one_id = services.relics.get_random_chip_relic_id();
    relic_choice_one->set_relic_art(relic_one_id, true);

    relic_choice_two->set_scale({relic_art_scale, relic_art_scale});
    // Draws again until the second chip differs from the first, so at least two chip ids must be
    // on offer.
    do {
        relic_two_id = services.relics.get_random_chip_relic_id();
    } while (relic_two_id == relic_one_id);
    relic_choice_two->set_relic_art(relic_two_id, true);

    MacroController* run = run_controller();
    if (run != nullptr && run->relic_controller != nullptr &&
        run->relic_controller->harder_advantage_active) {
        relic_choice_one->harder_advantage_active = true;
        relic_choice_two->harder_advantage_active = true;
    }

    id_card->set_name(BARTENDER_NAME);
    id_card->set_portrait_frame(BARTENDER_PORTRAIT_FRAME);

    if (run != nullptr && run->id_card != nullptr && run->id_card->advantage_counter != nullptr) {
        AdvantageCounter* counter = run->id_card->advantage_counter;
        counter->show();
        if (!services.meta.is_tutorialisation_cleared("advantage_seen") &&
            !has_unread_badge(*counter))
            add_unread_badge(*counter, ADVANTAGE_BADGE_POSITION);
    }

    move_relics_into_place();
}

void EventRelicReward::move_relics_into_place() {
    // The places have to be read before the loop, which moves both chips to the dealer.
    const Vector2 one = relic_choice_one->get_position();
    const Vector2 two = relic_choice_two->get_position();
    auto tween = engine::create_tween(*this);
    tween->set_trans(engine::TransitionType::Back).set_ease(engine::EaseType::InOut);
    for (const auto& [relic, place] :
         {std::pair{relic_choice_one, one}, std::pair{relic_choice_two, two}}) {
        // A plain copy for the lambdas, since structured bindings cannot be captured before C++20.
        const Vector2 target = place;
        relic->set_position(SystemParameters::DEALER_POSITION);
        relic->add_to_group("middle_track");
        const engine::ObjectId id = relic->get_instance_id();
        tween->tween_property(
            [id, target] {
                auto* r = engine::object_from_id_as<Relic>(id);
                return r != nullptr ? r->get_position() : target;
            },
            [id](Vector2 p) {
                if (auto* r = engine::object_from_id_as<Relic>(id)) r->set_position(p);
            },
            target, DEAL_TIME);
        if (relic == relic_choice_one) tween->tween_callback(play_shove_sound);
    }
    // Clicks are connected only now, so a chip cannot be taken while it is still flying in.
    tween->finished.wait([this] { connect_relic_interaction_signals(); }, this,
                         "chip reward: both chips arrive");
}

void EventRelicReward::connect_relic_interaction_signals() {
    clickable_ = true;
    await_player("chip reward: the player takes a chip");
    Relic* one = relic_choice_one;
    Relic* two = relic_choice_two;
    // The id is read from the field at the moment of the click; each handler also names the other
    // chip, the one to fade.
    one->relic_clicked.connect([this, one, two] { _on_RelicChoice_relic_clicked(one, relic_one_id, two); },
                               this);
    two->relic_clicked.connect([this, one, two] { _on_RelicChoice_relic_clicked(two, relic_two_id, one); },
                               this);
}

void EventRelicReward::disconnect_relic_interaction_signals() {
    clickable_ = false;
    // Services and cursor may both be absent; the chips are disconnected either way.
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor()) cursor->hide_hover_nodes();
    for (Relic* relic : {relic_choice_one, relic_choice_two}) {
        relic->is_hoverable = false;
        relic->relic_clicked.disconnect_owner(this);
    }
}

void EventRelicReward::_on_RelicChoice_relic_clicked(Relic* relic, const std::string& relic_id,
                                                      Relic* other) {
    if (choice_made) return;
    choice_made = true;
    release_decision();
    disconnect_relic_interaction_signals();
    // `relic_id` refers to a field of this scene, so the callbacks carry their own copy through
    // the fade and the flight.
    const std::string id = relic_id;
    fade_to(*other, 0, FADE_TIME, 0,
            {[this, relic, id] { fly_to_relic_column(relic, id); }, this,
             "chip reward: the other chip fades"});
}

void EventRelicReward::fly_to_relic_column(Relic* relic, std::string relic_id) {
    RunState* state = run();
    // The number of relics held is the index of the next free place: with three held, the chip
    // goes to the start position plus three spacings. It is read before take() adds the new one;
    // without a run it is 0.
    const double held = state != nullptr ? static_cast<double>(state->player_relics.size()) : 0.0;
    const Vector2 target = SystemParameters::RELIC_START_POSITION + SystemParameters::RELIC_SPACING * held;
    Services& services = Services::get();
    const double flight = services.system.MOVEMENT_TIME_LONG_SWEEPING;
    const engine::ObjectId id = relic->get_instance_id();

    // Three tweens run side by side: the scale goes from 2 to 1, while x and y ease differently
    // and so bend the path. Both axes last `flight` seconds, so waiting on y covers x as well.
    auto scale = engine::create_tween(*relic);
    add_move(*scale, id, read_scale, write_scale, 1.0, SCALE_TIME);
    auto x = engine::create_tween(*relic);
    add_move(*x, id, read_x, write_x, target.x, flight)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::Out);
    auto y = engine::create_tween(*relic);
    add_move(*y, id, read_y, write_y, target.y, flight)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    y->finished.wait([this, relic_id] { take(relic_id); }, this,
                     "chip reward: the taken chip reaches the relic column");
}

// Without a run controller no relic is added, but the choice still counts for the meta-progression
// and the event completes.
void EventRelicReward::take(const std::string& relic_id) {
    if (MacroController* controller = run_controller()) controller->add_new_player_relic(relic_id);
    Services::get().meta.on_UniqueChip_selected(relic_id);
    complete_event();
}

std::vector<EventScene::ClickableThing> EventRelicReward::clickable_things() const {
    if (!clickable_ || choice_made) return {};
    std::vector<ClickableThing> points;
    // The click point is the middle of the chip, with offset and half size scaled like the art. If
    // the offset were 4 and the size 16, at scale 2 it would lie (4 + 8) * 2 = 24 from the relic's
    // position on each axis.
    for (const auto& [relic, id] : {std::pair{relic_choice_one, relic_one_id},
                                    std::pair{relic_choice_two, relic_two_id}})
        points.push_back({{id, relic->get_global_position() +
                                   (relic_assets::chip_offset(id) +
                                    Vector2(relic_assets::CHIP_SIZE, relic_assets::CHIP_SIZE) /
                                        2.0) *
                                       relic->get_scale().x},
                          relic});
    return points;
}

}  // namespace game
