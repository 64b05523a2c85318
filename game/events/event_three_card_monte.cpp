/*
 * Plays a shell game with three reward cards: they are dealt face up, turned down, moved about at
 * random and offered for a pick. Each stage starts the next from a callback, in the order deal,
 * start_event, hide_card, next_move, on_Card_clicked, burn_the_others and take. The flags
 * offering_ and picking_ mark the two moments when the player may act, and handlers called outside
 * them return at once. Leaving instead of playing costs hit points and ends the room after a
 * pause.
 */
#include "game/events/event_three_card_monte.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/render/nine_patch.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/card_game_steps.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;

namespace {

std::string with_cost(std::string_view key, int cost) {
    return engine::format_named(Services::translate(key), {{"cost", std::to_string(cost)}});
}

// A point well inside the button's frame.
Vector2 button_click_point(const StandardButton& button) {
    // Half the frame's size is added to its corner: a frame at (100, 20) that measures 40 by 10
    // gives (120, 25). Without such a node the button's own position has to do.
    if (const auto* frame = dynamic_cast<const engine::NinePatch*>(button.get_node("NineSlice")))
        return frame->get_global_position() + frame->get_size() / 2.0;
    return button.get_global_position();
}

// A tween of one axis of the card's position.
void tween_axis(Card& card, bool x_axis, double to, double seconds, engine::TransitionType trans,
                engine::EaseType ease, std::function<void()> on_done) {
    // The tween's functions hold the id and not the pointer, so a card that is freed during the
    // tween is simply not found.
    const engine::ObjectId id = card.get_instance_id();
    auto tween = engine::create_tween(card);
    tween
        ->tween_property(
            [id, x_axis, to] {
                // For a card that is gone, the target itself is reported as the current value,
                // leaving nothing to move.
                Card* c = engine::object_from_id_as<Card>(id);
                return c == nullptr ? to : (x_axis ? c->get_position().x : c->get_position().y);
            },
            [id, x_axis](double v) {
                // Writes one axis and keeps the other as it is now, so an x tween and a y tween
                // can run on the same card without undoing each other.
                if (Card* c = engine::object_from_id_as<Card>(id))
                    c->set_position(x_axis ? Vector2(v, c->get_position().y)
                                           : Vector2(c->get_position().x, v));
            },
            to, seconds)
        .set_trans(trans)
        .set_ease(ease);
    if (on_done) tween->finished.connect(std::move(on_done), &card, engine::CONNECT_ONE_SHOT);
}

}  // namespace

EventThreeCardMonte::EventThreeCardMonte() : EventScene("EventThreeCardMonte") {
    // The stream is read when a position is asked for, so it doesn't matter that set_up seeds it
    // only later.
    position_source_ = [this](double from, double to) {
        return move_stream_.randf_range(from, to);
    };
    monte_cards = make_child<engine::Node2D>("MonteCards");
    const char* names[] = {"Card", "Card2", "Card3"};
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i] = monte_cards->make_child<Card>(names[i]);
        // The hidden card already stands in its slot, because deal reads this position as the
        // place to deal it to.
        cards[i]->set_position(CARD_SLOTS[i]);
        cards[i]->hide();
    }
    id_card = make_child<IDCard>();
    id_card->set_position(ID_CARD_POSITION);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    event_description_label =
        card_game::make_description_label(*this, DESCRIPTION_POSITION, DESCRIPTION_SIZE);
    start_event_button = make_child<StandardButton>(
        std::string(PLAY_KEY), StandardButton::GrowDirections::GROW_BOTH, "StartEventButton");
    start_event_button->set_position(START_BUTTON_POSITION);
    skip_event_button = make_child<StandardButton>(
        std::string(SKIP_KEY), StandardButton::GrowDirections::GROW_BEGIN, "SkipEventButton");
    skip_event_button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    start_event_button->button_pressed.connect([this] { _on_StartEventButton_button_pressed(); },
                                               this);
    skip_event_button->button_pressed.connect([this] { _on_SkipEventButton_button_pressed(); },
                                              this);
    // One timer serves both the pauses between moves and the pause before leaving, so each user
    // sets the wait time before starting it.
    pause_timer = make_child<engine::Timer>("PauseTimer");
    pause_timer->set_one_shot(true);
    pause_timer->set_wait_time(PAUSE_TIME);
}

void EventThreeCardMonte::_enter_tree() {
    // A node can enter the tree more than once. The flag keeps a second entry from drawing new
    // cards and dealing again.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventThreeCardMonte::set_up() {
    // Needs the tree for its clock, which is why this is done on entering and not in the
    // constructor. The shuffle has its own stream and so takes no draws from those in Services.
    move_stream_.randomize(get_tree()->clock());
    card_game::request_no_interaction();
    id_card->set_name(DEALER_NAME);
    id_card->set_portrait_frame(PORTRAIT_FRAME);
    start_event_button->set_text(with_cost(PLAY_KEY, event_chip_cost));
    skip_event_button->set_text(with_cost(SKIP_KEY, event_skip_health_cost));
    event_description_label->set_text("[center]" + Services::translate(DESCRIPTION) + "[/center]");

    Services& services = Services::get();
    RunState* state = run();
    const std::vector<std::string> deck =
        state != nullptr ? state->deck.player_deck() : std::vector<std::string>{};
    std::vector<std::string> drawn;
    for (Card* card : cards) {
        card->set_card_id(Card::DEFAULT_CARD_ID);
        hover_controller->connect_item(*card);
        std::string id;
        // Draws again until the id differs from those already on the table, so the three cards are
        // all different. The loop relies on at least three different ids being available.
        do {
            id = services.cards.get_random_reward_card_id(true, deck);
        } while (std::find(drawn.begin(), drawn.end(), id) != drawn.end());
        drawn.push_back(id);
        card->set_card_id(id);
    }
    // The decision is announced before the deal, but clickable_things stays empty until the last
    // card has landed and offering_ is set.
    await_player("three-card monte: the player plays or leaves");
    deal(0);
}

// Deals one card at a time, each arrival calling the next index. The call with index 3 finds no
// card left and opens the offer instead.
void EventThreeCardMonte::deal(size_t index) {
    if (index >= cards.size()) {
        offering_ = true;
        card_game::request_playing();
        return;
    }
    Card* card = cards[index];
    // Remembered before the card jumps to the dealer. The deal needs this place as its target, and
    // the cards return to these slots after the last move.
    slots[index] = card->get_position();
    card->set_position(SystemParameters::DEALER_POSITION);
    card->show();
    card_game::move_card(
        *card, slots[index], false,
        {[this, index] { deal(index + 1); }, this, "three-card monte: a card is dealt"});
}

void EventThreeCardMonte::_on_StartEventButton_button_pressed() {
    if (!offering_) return;
    MacroController* controller = run_controller();
    // offering_ stays true when the payment is refused, so the offer still stands and leaving is
    // still possible.
    if (controller == nullptr || !event_rules::pay_chips(*controller, event_chip_cost)) return;
    start_event();
}

void EventThreeCardMonte::_on_SkipEventButton_button_pressed() {
    if (!offering_) return;
    // Cleared first, so that neither button does anything more while the cards burn.
    offering_ = false;
    release_decision();
    card_game::request_no_interaction();
    start_event_button->hide();
    skip_event_button->hide();
    // The burns carry no callback; the timer below decides when the room ends.
    for (Card* card : cards)
        card_game::burn_and_hide(*card, {});
    if (MacroController* controller = run_controller())
        event_rules::pay_hitpoints(*controller, event_skip_health_cost);
    pause_timer->set_wait_time(LEAVE_PAUSE_TIME);
    // The callback is in place before the timer starts.
    pause_timer->timeout.wait([this] { complete_event(); }, this,
                              "three-card monte: the dealer packs up");
    pause_timer->start();
}

void EventThreeCardMonte::start_event() {
    offering_ = false;
    release_decision();
    card_game::request_no_interaction();
    event_description_label->set_text("");
    start_event_button->hide();
    skip_event_button->hide();
    hide_card(0);
}

// Turns the cards one after another, and the call past the last one starts the moves.
void EventThreeCardMonte::hide_card(size_t index) {
    if (index >= cards.size()) {
        event_description_label->set_text("[center]" + Services::translate(WATCH_KEY) +
                                          "[/center]");
        next_move();
        return;
    }
    Card* card = cards[index];
    card_game::play_flip(*card, "card_hide_animation",
                         {[this, card, index] {
                              // The card is shrouded only when its flip animation has ended, and
                              // the next card's flip starts after that.
                              card->shroud_card();
                              hide_card(index + 1);
                          },
                          this, "three-card monte: a card turns face down"});
}

// Runs once for each move and once more to open the pick, which happens when moves_made_ has
// reached MOVES.
void EventThreeCardMonte::next_move() {
    if (moves_made_ >= MOVES) {
        move_cards_to_final_positions();
        event_description_label->set_text("[center]" + Services::translate(CHOOSE_KEY) +
                                          "[/center]");
        // Clicks are connected only now, so touching a card during the shuffle has no effect. Each
        // connection carries its own card, so a pick is right wherever that card is on the screen,
        // even on its way back to a slot.
        for (Card* card : cards)
            card->card_clicked.connect([this, card] { on_Card_clicked(card); }, this);
        picking_ = true;
        await_player("three-card monte: the player picks a card");
        card_game::request_playing();
        return;
    }
    ++moves_made_;
    // Every move is quicker than the last until the shortest time is reached. With a step of 0.1
    // and a shortest time of 0.2, for example, 0.45 would go to 0.35, then 0.25, then stay at 0.2.
    tween_time = std::max(SHORTEST_TWEEN_TIME, tween_time - TWEEN_TIME_STEP);
    // The wait is set up before the move starts, so the signal can't be sent with nobody
    // listening.
    random_movement_completed.wait(
        [this] {
            pause_timer->set_wait_time(PAUSE_TIME);
            pause_timer->timeout.wait([this] { next_move(); }, this,
                                      "three-card monte: a pause between moves");
            pause_timer->start();
        },
        this, "three-card monte: a move");
    move_cards_randomly();
}

Vector2 EventThreeCardMonte::get_random_valid_position() {
    const double x = position_source_(MOVE_MIN_X, MOVE_MAX_X);
    const double y = position_source_(MOVE_MIN_Y, MOVE_MAX_Y);
    return {x, y};
}

// Each card gets separate tweens for x and y with different easing, so it travels in a curve and
// not in a straight line. The Back transition swings past its target, so a card may briefly leave
// the range the positions are drawn from.
void EventThreeCardMonte::move_cards_randomly() {
    for (size_t i = 0; i < cards.size(); ++i) {
        const Vector2 to = get_random_valid_position();
        tween_axis(*cards[i], true, to.x, tween_time, engine::TransitionType::Back,
                   engine::EaseType::Out, {});
        std::function<void()> done;
        // All six tweens last tween_time, so the y tween of the last card can report the end for
        // the whole move.
        if (i + 1 == cards.size()) done = [this] { random_movement_completed.emit(); };
        tween_axis(*cards[i], false, to.y, tween_time, engine::TransitionType::Back,
                   engine::EaseType::InOut, std::move(done));
    }
}

bool EventThreeCardMonte::position_custom_sort(const Card* a, const Card* b) {
    return a->get_position().x < b->get_position().x;
}

// Hands out the slots by where the cards now lie, not by their place in the array. If the x
// positions are 300, 120 and 210, the second card gets slots[0], the third slots[1] and the first
// slots[2], so the player who followed a card still finds it in the same order from left to right.
void EventThreeCardMonte::move_cards_to_final_positions() {
    std::vector<Card*> order(cards.begin(), cards.end());
    // Cards with equal x keep their array order, which makes the result definite.
    std::stable_sort(order.begin(), order.end(), position_custom_sort);
    auto tween = engine::create_tween(*this);
    for (size_t i = 0; i < order.size(); ++i) {
        const engine::ObjectId id = order[i]->get_instance_id();
        const Vector2 to = slots[i];
        tween->tween_property(
            [id, to] {
                Card* c = engine::object_from_id_as<Card>(id);
                return c != nullptr ? c->get_position() : to;
            },
            [id](Vector2 p) {
                if (Card* c = engine::object_from_id_as<Card>(id)) c->set_position(p);
            },
            to, RETURN_TIME);
    }
}

void EventThreeCardMonte::on_Card_clicked(Card* card) {
    if (!picking_) return;
    // Closed before anything else, so a second click can't choose another card while the first
    // pick plays out.
    picking_ = false;
    release_decision();
    card_game::request_no_interaction();
    for (Card* c : cards)
        c->card_clicked.disconnect_owner(this);
    burn_the_others(card, 0);
}

// Shows the player what was passed over: every other card turns and burns in array order, and the
// picked one turns last. If the middle card was picked, indexes 0 and 2 burn, index 1 is skipped,
// and index 3 reveals the pick.
void EventThreeCardMonte::burn_the_others(Card* picked, size_t index) {
    if (index >= cards.size()) {
        card_game::reveal(*picked, {[this, picked] { take(picked); }, this,
                                    "three-card monte: the picked card turns"});
        return;
    }
    Card* card = cards[index];
    if (card == picked) {
        burn_the_others(picked, index + 1);
        return;
    }
    card_game::reveal(
        *card, {[this, card, picked, index] {
                    // Started from the reveal's callback, so the card is seen face up before it
                    // burns.
                    card_game::burn_and_hide(
                        *card, {[this, picked, index] { burn_the_others(picked, index + 1); }, this,
                                "three-card monte: a card burns"});
                },
                this, "three-card monte: a card the player passed over turns"});
}

void EventThreeCardMonte::take(Card* picked) {
    MacroController* controller = run_controller();
    // Without a run there is no deck to add to, and the room is completed so that it doesn't hang.
    if (controller == nullptr) {
        complete_event();
        return;
    }
    // The deck gets the card before the animation, which only shows the change; the room completes
    // when the animation is over.
    controller->run_state().deck.logically_add_card_to_deck(*picked);
    controller->animate_adding_cards_to_deck(
        {picked},
        {[this] { complete_event(); }, this, "three-card monte: the card joins the deck"});
}

std::vector<EventScene::ClickableThing> EventThreeCardMonte::clickable_things() const {
    std::vector<ClickableThing> things;
    if (offering_) {
        things.push_back({{"play", button_click_point(*start_event_button)}, start_event_button});
        things.push_back({{"leave", button_click_point(*skip_event_button)}, skip_event_button});
    } else if (picking_) {
        // The number in the name is the card's place in the array, not its place on the screen,
        // which the shuffle may have changed.
        for (size_t i = 0; i < cards.size(); ++i)
            things.push_back(
                {{"card_" + std::to_string(i), card_click_point(*cards[i])}, cards[i]});
    }
    return things;
}

}  // namespace game
