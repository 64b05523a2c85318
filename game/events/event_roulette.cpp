/*
 * Runs a spin as a chain of callbacks, each step starting the next. The button press takes the
 * chips and draws the pocket, the smears animation leads into the spinning wheel, and the wheel's
 * frame changes launch the ball and stop the spin. The deck's number cards are then laid out,
 * turned over and taken back one stage at a time, and finish_spin() sets the next price and opens
 * the room again. spinning_ stays true along the whole chain and shuts out both buttons, while
 * drawn_pocket and new_id_ carry the outcome from step to step.
 */
#include "game/events/event_roulette.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_button.h"
#include "game/events/event_games_assets.h"
#include "game/events/event_games_common.h"
#include "game/events/event_roulette_rules.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/movement_handler.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using States = InteractionState::States;
namespace a = event_games_assets;

namespace {

engine::AnimatedSprite* make_sprite(engine::Node& parent, std::string name,
                                    std::shared_ptr<const engine::SpriteFrames> frames,
                                    std::string animation) {
    auto* sprite = parent.make_child<engine::AnimatedSprite>(std::move(name));
    sprite->set_centered(false);
    sprite->set_sprite_frames(std::move(frames));
    sprite->set_animation(animation);
    return sprite;
}

// Any other suit gets frame 3, including the empty one that show_result() passes when the card has
// no record.
int suit_frame(std::string_view suit) {
    if (suit == "spades") return 0;
    if (suit == "clubs") return 1;
    if (suit == "diamonds") return 2;
    return 3;
}

}  // namespace

EventRoulette::EventRoulette() : EventScene("EventRoulette") {
    id_card = event_games::make_host_id_card(*this, DEALER_PORTRAIT_FRAME, "DIALOGUE_FLOOR_NAME");
    event_description_label = event_games::make_description_label(*this);

    wheel = make_sprite(
        *this, "Wheel",
        a::load_animations(a::WHEEL_SET,
                           {{"spin", a::WHEEL_FPS, true}, {"smears", a::WHEEL_FPS, false}},
                           a::WHEEL_SIZE, a::WHEEL_SIZE),
        "spin");
    wheel->set_position(WHEEL_POSITION);
    wheel->animation_finished.connect(
        [this] {
            // The wheel plays two animations through one signal, and the end of the smears is what
            // moves the spin on.
            if (wheel->get_animation() == "smears") on_smears_finished();
        },
        this);
    // The wheel's frames are the spin's clock: frame n shows pocket n, so the handler compares the
    // frame number with drawn_pocket directly.
    wheel->frame_changed.connect([this] { on_wheel_frame_changed(); }, this);
    // The ball is a child of the wheel and has the same frame size, so the two stay aligned
    // without a position of its own.
    ball = make_sprite(*wheel, "Ball",
                       a::load_animations(a::BALL_SET, {{"default", a::BALL_FPS, false}},
                                          a::WHEEL_SIZE, a::WHEEL_SIZE),
                       "default");
    ball->hide();
    ball->frame_changed.connect([this] { on_ball_frame_changed(); }, this);

    result_viewer = make_child<engine::Node2D>("ResultViewer");
    result_viewer->set_position(VIEWER_POSITION);
    result_viewer->hide();
    viewer_colour = make_sprite(*result_viewer, "Colour",
                                a::load_animations(a::VIEWER_SET,
                                                   {{"green_win_1", 8, false},
                                                    {"green_win_2", 8, false},
                                                    {"red_win", 8, false},
                                                    {"black_win", 8, false}},
                                                   a::VIEWER_WIDTH, a::VIEWER_HEIGHT),
                                "red_win");
    viewer_value_label = result_viewer->make_child<engine::Label>("ValueLabel");
    if (Services* services = Services::current())
        viewer_value_label->set_font(services->fonts.font_id_card_big_numbers);
    viewer_value_label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    viewer_value_label->set_align(engine::HAlign::Center);
    viewer_value_label->set_size({a::VIEWER_WIDTH, 12});
    viewer_value_label->set_position({0, 10});
    viewer_suit_icon = make_sprite(*result_viewer, "SuitIcon",
                                   a::load_animations(a::SUIT_ICON_SET, {{"default", 1, false}},
                                                      a::SUIT_ICON_SIZE, a::SUIT_ICON_SIZE),
                                   "default");
    viewer_suit_icon->set_position({(a::VIEWER_WIDTH - a::SUIT_ICON_SIZE) / 2.0, 28});
    viewer_overlay = make_sprite(*result_viewer, "Overlay",
                                 a::load_animations(a::VIEWER_OVERLAY_SET, {{"default", 12, false}},
                                                    a::VIEWER_WIDTH, a::VIEWER_HEIGHT),
                                 "default");

    spin_button = make_child<EventRouletteSpinButton>();
    spin_button->set_position(SPIN_BUTTON_POSITION);
    spin_button->button_pressed.connect([this] { _on_SpinButton_button_pressed(); }, this);
    leave_button = event_games::make_leave_button(*this);
    leave_button->button_pressed.connect([this] { _on_LeaveButton_button_pressed(); }, this);
}

void EventRoulette::_enter_tree() {
    // Entering the tree again must not run set_up() twice, which would put the price back to the
    // first one and ask for the player's decision again.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventRoulette::set_up() {
    spin_cost = roulette::spin_price(0);
    show_price();
    spin_button->enable_button();
    await_player("roulette: spin or leave");
}

void EventRoulette::show_price() {
    // The button and the description both take the price from spin_cost, so this must follow each
    // change of it or the two would show an old price.
    spin_button->chip_cost = spin_cost;
    event_games::set_description(
        *event_description_label,
        engine::format_named(Services::translate("EVENT_ROULETTE_DESCRIPTION"),
                             {{"cost", std::to_string(spin_cost)}}));
}

// Makes the same two tests as the spin button's handler, but without side effects, so it can be
// asked at any time. With no run there is nothing to pay with and the answer is false.
bool EventRoulette::can_spin() const {
    const RunState* state = run();
    if (state == nullptr || state->player_chips < spin_cost) return false;
    const auto& ids = state->deck.player_deck();
    return std::any_of(ids.begin(), ids.end(),
                       [](const std::string& id) { return roulette::is_changeable_card(id); });
}

void EventRoulette::_on_SpinButton_button_pressed() {
    if (spinning_ || leaving_) return;
    MacroController* run = run_controller();
    if (run == nullptr) return;
    RunState& state = run->run_state();
    // A refused spin leaves the spin button disabled (it disables itself on every press); the
    // player can still leave.
    if (state.player_chips < spin_cost) {
        event_rules::pay_chips(*run, spin_cost);
        return;
    }
    // The deck is searched before the chips are taken, so a spin that could change nothing costs
    // nothing. Both refusals also return before release_decision(), which leaves the player's open
    // decision standing.
    bool any = false;
    for (const std::string& id : state.deck.player_deck())
        any = any || roulette::is_changeable_card(id);
    if (!any) {
        event_games::play_sound(&SoundEffect::ERROR);
        return;
    }
    event_rules::pay_chips(*run, spin_cost);
    spinning_ = true;
    result_shown_ = false;
    // The passes are counted afresh for each spin; a count left at 2 by the last spin would keep
    // the ball from being launched and the wheel from stopping.
    pocket_passes_ = 0;
    release_decision();
    const double speed = event_games::animation_speed();
    wheel->set_speed_scale(speed);
    wheel->set_animation("smears");
    wheel->set_frame(0);
    wheel->play();
    event_games::play_sound(&SoundEffect::ROULETTE_SPIN);
    ball->hide();
    spin_button->disable_button();
    leave_button->disable_button();
    // The range includes both ends, hence the minus one: pockets 0 to 41. The smears frames
    // already running do not read the pocket, since on_wheel_frame_changed() ignores that
    // animation.
    drawn_pocket =
        static_cast<int>(Services::get().rng.events_rng.randi_range(0, roulette::POCKET_COUNT - 1));
    event_games::set_interaction_state(States::NO_INTERACTION);
}

void EventRoulette::on_smears_finished() {
    const double speed = event_games::animation_speed();
    // Changing the animation and the frame by hand may raise frame_changed; the flag keeps such a
    // change from being counted as a pass of the pocket.
    setting_frame_ = true;
    wheel->set_animation("spin");
    wheel->set_speed_scale(speed);
    // Starts one frame before the drawn pocket, so the first step of the wheel is the first pass.
    // Pocket 7 starts at frame 6, and pocket 0 wraps round to frame 41.
    wheel->set_frame(drawn_pocket == 0 ? roulette::POCKET_COUNT - 1 : drawn_pocket - 1);
    setting_frame_ = false;
    wheel->play();
}

void EventRoulette::on_wheel_frame_changed() {
    if (setting_frame_ || !spinning_ || wheel->get_animation() != "spin") return;
    // A pass is the moment the drawn pocket's frame comes up. The first launches the ball; the
    // second comes a full turn of 42 frames later and ends the spin.
    if (wheel->get_frame() != drawn_pocket) return;
    ++pocket_passes_;
    if (pocket_passes_ == 1) {
        ball->set_speed_scale(event_games::animation_speed());
        ball->set_frame(0);
        ball->show();
        ball->play();
        return;
    }
    if (pocket_passes_ == 2) {
        // The pocket stands under the pointer.
        wheel->stop();
        ball->stop();
        // The ball may not have reached RESULT_BALL_FRAME when the wheel comes round, and once it
        // is stopped it never will, so the result is shown here instead.
        if (!result_shown_) show_result();
        resolve_spin();
    }
}

void EventRoulette::on_ball_frame_changed() {
    // Between the first and the second pass the ball's frames drive the spin; outside that time,
    // as when the ball is reset, they mean nothing.
    if (!spinning_ || pocket_passes_ != 1) return;
    const int frame = ball->get_frame();
    if (frame == RESULT_BALL_FRAME) {
        show_result();
    } else if (frame > RESULT_BALL_FRAME) {
        const double speed = event_games::animation_speed();
        // Each further ball frame slows both sprites from their own current speed: at animation
        // speed 1 they go 1, 0.985, 0.97 and so on, down to 0.25.
        ball->set_speed_scale(roulette::slowed_speed(ball->get_speed_scale(), speed));
        wheel->set_speed_scale(roulette::slowed_speed(wheel->get_speed_scale(), speed));
    }
}

void EventRoulette::show_result() {
    result_shown_ = true;
    const auto colour = roulette::pocket_colour(drawn_pocket);
    // Pocket 7 is tested before the colours because it is green too and would otherwise get the
    // animation of pocket 28.
    const char* animation = drawn_pocket == 7                         ? "green_win_2"
                            : colour == roulette::PocketColour::Green ? "green_win_1"
                            : colour == roulette::PocketColour::Red   ? "red_win"
                                                                      : "black_win";
    viewer_colour->set_animation(animation);
    viewer_colour->set_frame(0);
    viewer_colour->play();
    const std::string id(roulette::pocket_card(drawn_pocket));
    const CardList& cards = Services::get().cards;
    const CardRecord* record = cards.find_card(id);
    // A card that the catalogue does not know leaves the value blank instead of stopping the spin.
    viewer_value_label->set_text(record != nullptr ? std::to_string(record->value) : "");
    viewer_suit_icon->set_frame(suit_frame(record != nullptr ? record->suit : ""));
    result_viewer->show();
    viewer_overlay->set_frame(0);
    viewer_overlay->play();
}

Vector2 EventRoulette::row_position(int n, int count) {
    double spacing = ROW_SPACING;
    // The row is 503 wide, so up to 15 cards keep the full spacing of 35; 20 cards lie 503 / 19,
    // about 26.5, apart and the last still lands on x 573. A single card skips the division, which
    // would be by zero.
    if (count > 1) spacing = std::min(ROW_SPACING, (ROW_LAST_X - ROW_START_X) / (count - 1));
    return {ROW_START_X + spacing * n, ROW_Y};
}

// Takes a set of card widgets for the run deck, keeps those the spin changes and puts them at the
// deck display, ready to be dealt out. The run deck itself is changed later, card by card, in
// lay_out_card().
void EventRoulette::resolve_spin() {
    MacroController* run = run_controller();
    if (run == nullptr) return;
    new_id_ = std::string(roulette::pocket_card(drawn_pocket));
    changing_.clear();
    changing_indices_.clear();
    std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
    std::vector<std::unique_ptr<Card>> kept;
    for (size_t i = 0; i < deck.size(); ++i)
        if (roulette::is_changeable_card(deck[i]->card_id)) {
            // The place in the instanced deck is later used as the index into the run deck, so
            // both must have the same order, and the deck must not be reordered until the last
            // card is laid out. changing_ and changing_indices_ run in parallel.
            changing_indices_.push_back(static_cast<int>(i));
            kept.push_back(std::move(deck[i]));
        }
    for (auto& card : kept) {
        card->set_position(SystemParameters::DECK_DISPLAY_POSITION);
        // The room owns the card from here on and changing_ holds a plain pointer to it. Cards
        // left in the local deck are destroyed when this method returns.
        changing_.push_back(add_child(std::move(card)));
    }
    run->animate_showing_deck(
        {[this] { lay_out_card(0); }, this, "roulette: the deck display slides in"});
}

// Moves one card to its place and calls itself for the next on arrival, so the cards are dealt
// singly. Past the last card it hands over to turn_card().
void EventRoulette::lay_out_card(size_t n) {
    if (n >= changing_.size()) {
        turn_card(0);
        return;
    }
    // The jitter of up to 5 pixels each way comes from a different generator than the pocket, so
    // the number of cards dealt does not shift the draws of events_rng.
    engine::RandomNumberGenerator& rng = Services::get().rng.incidental_rng;
    const int jx = static_cast<int>(rng.randi_range(-5, 5));
    const int jy = static_cast<int>(rng.randi_range(-5, 5));
    const Vector2 at =
        row_position(static_cast<int>(n), static_cast<int>(changing_.size())) + Vector2(jx, jy);
    Card* card = changing_[n];
    card->movement_handler->move_card_to(
        at, true,
        [this, n](Card*) {
            // The run deck gets the new id here, while the widget still shows the old face;
            // turn_card() catches the picture up afterwards.
            if (MacroController* run = run_controller())
                run->run_state().deck.logically_change_card_id_in_deck(changing_indices_[n],
                                                                       new_id_);
            lay_out_card(n + 1);
        },
        this);
}

// Turns the n-th card to its new face and goes on to the next once its old face is hidden. Past
// the end it waits for the last card and then sends the whole row back together.
void EventRoulette::turn_card(size_t n) {
    if (n >= changing_.size()) {
        // With no cards there is no last one to wait for, and no arrival would ever call
        // finish_spin(), so the spin is ended directly.
        if (changing_.empty()) {
            finish_spin();
            return;
        }
        // The row of new cards stays a moment, face up, before it goes back into the deck.
        Card* last = changing_.back();
        // This is reached just after the last card's reveal_card(), so the completion awaited here
        // is that of its turn face up, not of the hiding before it.
        last->flip_animation_completed.wait(
            [this] {
                auto timer = get_tree()->create_timer(Services::get().system.DELAY_TIME_SHORT);
                timer->timeout.wait(
                    [this] {
                        // Reset before the first card leaves, as the arrivals are counted from
                        // zero against the size of changing_.
                        cards_back_ = 0;
                        for (size_t i = 0; i < changing_.size(); ++i)
                            take_back_card(i);
                    },
                    this, "roulette: the new cards are shown");
            },
            this, "roulette: the last changed card faces up");
        return;
    }
    Card* card = changing_[n];
    card->flip_animation_player->set_speed_scale(3 * event_games::animation_speed());
    // The wait is set up before the animation is played below, so its completion cannot be missed.
    card->flip_animation_completed.wait(
        [this, card, n] {
            card->shroud_card();
            // The id changes between hiding and revealing, so the player does not see one face
            // jump to another.
            card->set_card_id(std::string_view(new_id_));
            card->reveal_card();
            turn_card(n + 1);
        },
        this, "roulette: a changed card turns over");
    card->flip_animation_player->play("card_hide_animation");
}

void EventRoulette::take_back_card(size_t n) {
    Card* card = changing_[n];
    card->flip_animation_player->play("card_hide_animation");
    card->movement_handler->move_card_to(
        SystemParameters::DECK_DISPLAY_POSITION, true,
        [this](Card* arrived) {
            arrived->hide();
            // The card is freed later and not on the spot because this callback comes from its own
            // movement handler.
            arrived->queue_free();
            // The cards travel together and may arrive in any order; the one that completes the
            // count ends the spin.
            if (++cards_back_ == changing_.size()) finish_spin();
        },
        this);
}

void EventRoulette::finish_spin() {
    // The cards have been queued for deletion, so their pointers must not be kept.
    changing_.clear();
    MacroController* run = run_controller();
    result_viewer->hide();
    if (run == nullptr) return;
    run->animate_hiding_deck({[this] {
                                  // The count goes up before the price is worked out: after the
                                  // first spin it is 1 and the next price is 42. The buttons are
                                  // enabled after that, so a new spin cannot start at the old
                                  // price.
                                  ++number_times_played;
                                  spin_cost = roulette::spin_price(number_times_played);
                                  show_price();
                                  spinning_ = false;
                                  leave_button->enable_button();
                                  spin_button->enable_button();
                                  event_games::set_interaction_state(States::PLAYING);
                                  await_player("roulette: spin again or leave");
                              },
                              this, "roulette: the deck display slides out"});
}

void EventRoulette::_on_LeaveButton_button_pressed() {
    if (spinning_ || leaving_) return;
    // Set before complete_event(), so a second press cannot complete the event twice.
    leaving_ = true;
    leave_button->disable_button();
    spin_button->disable_button();
    complete_event();
}

std::vector<EventScene::ClickableThing> EventRoulette::clickable_things() const {
    std::vector<ClickableThing> things;
    if (spinning_ || leaving_ || is_completed()) return things;
    // After a refused spin the button stays disabled, so the leave button is then the one thing
    // offered.
    if (spin_button->can_be_pressed && can_spin())
        things.push_back({{"EVENT_ROULETTE_SPIN_BUTTON", spin_button->click_point()}, spin_button});
    things.push_back({{"EVENT_LEAVE_NAME", event_games::click_point(*leave_button)}, leave_button});
    return things;
}

}  // namespace game
