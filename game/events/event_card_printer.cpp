/*
 * Runs the card printer room as a chain of completions. Entering the tree starts the printer and
 * deals two offers; their arrival opens the choice, and a click on one closes it and prints the
 * cards that belong to it. Every printed card is collected in `printed`, and after a short delay
 * the whole list goes into the run deck and the event completes. `choosing_` is true just between
 * the end of the deal and the first accepted click, and it guards both the clicks and the list of
 * clickable things.
 */
#include "game/events/event_card_printer.h"

#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/color_rect.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/events/event_games_common.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/movement_handler.h"

namespace game {

using States = InteractionState::States;
using engine::Vector2;

namespace {

constexpr engine::Color kPrinterBody = engine::Color::hex_rgb(0xb8b0a8);
constexpr engine::Color kPrinterDark = engine::Color::hex_rgb(0x4a4446);
constexpr engine::Color kPrinterLight = engine::Color::hex_rgb(0x7fd46b);
constexpr engine::Color kPaper = engine::Color::hex_rgb(0xefe0d7);

// Shifts a place by up to SCATTER points on both axes, so printed cards do not lie in a straight
// row: from {550, 135} a card lands between 535 and 565 across and between 120 and 150 down. The
// two draws are separate statements, which fixes that dx takes the first number; as arguments of
// one call their order would be left open.
Vector2 scattered(Vector2 place) {
    engine::RandomNumberGenerator& rng = Services::get().rng.incidental_rng;
    const double dx =
        static_cast<double>(rng.randi_range(-EventCardPrinter::SCATTER, EventCardPrinter::SCATTER));
    const double dy =
        static_cast<double>(rng.randi_range(-EventCardPrinter::SCATTER, EventCardPrinter::SCATTER));
    return place + Vector2(dx, dy);
}

}  // namespace

EventCardPrinter::EventCardPrinter() : EventScene("EventCardPrinter") {
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");

    // The printer: a body, its paper slot with a sheet coming out, and a status light.
    printer_animated_sprite = make_child<engine::Node2D>("PrinterAnimatedSprite");
    printer_animated_sprite->set_position(PRINTER_POSITION);
    engine::add_color_rect(*printer_animated_sprite, "Body", kPrinterBody, {0, 20}, {140, 60});
    engine::add_color_rect(*printer_animated_sprite, "Slot", kPrinterDark, {20, 16}, {100, 8});
    auto* sheet =
        engine::add_color_rect(*printer_animated_sprite, "Sheet", kPaper, {30, 0}, {80, 18});
    auto* light =
        engine::add_color_rect(*printer_animated_sprite, "Light", kPrinterLight, {120, 66}, {8, 6});
    engine::add_color_rect(*printer_animated_sprite, "Tray", kPrinterDark, {10, 80}, {120, 6});
    printer_animation =
        printer_animated_sprite->make_child<engine::AnimationPlayer>("AnimationPlayer");
    {
        // While it runs the sheet shivers up and down and the light blinks.
        engine::Animation running(0.5, true);
        // The track begins and ends at 0, so the repeat every 0.5 seconds shows no jump; the sheet
        // is highest, at -3, halfway through, when the light goes off.
        running.add_value_track<double>([sheet](double y) {
                   sheet->set_position({30, y});
               })
            .add_key(0, 0)
            .add_key(0.25, -3)
            .add_key(0.5, 0);
        running.add_value_track<bool>([light](bool on) { light->set_visible(on); })
            .add_key(0, true)
            .add_key(0.25, false);
        printer_animation->add_animation("running", running);
        engine::Animation stop(0.3, false);
        // Unlike the running loop this plays once and leaves the sheet at 6, lower than its
        // resting place, with the light off.
        stop.add_value_track<double>([sheet](double y) {
                sheet->set_position({30, y});
            })
            .add_key(0, 0)
            .add_key(0.3, 6);
        stop.add_value_track<bool>([light](bool on) { light->set_visible(on); }).add_key(0, false);
        printer_animation->add_animation("stop", stop);
    }
    printer_sound_ = add_child(std::make_unique<event_parts::DecorativeSound>());
    sound_timer_ = make_child<engine::Timer>("PrinterSoundTimer");
    sound_timer_->set_ambient(true);
    sound_timer_->set_one_shot(false);
    sound_timer_->timeout.connect([this] { play_printer_sound(); }, this);
}

void EventCardPrinter::_enter_tree() {
    // A node can enter the tree more than once; without this flag a second entry would deal a
    // second pair of offers.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventCardPrinter::play_printer_sound() {
    if (Services* services = Services::current())
        printer_sound_->play_at_sound_volume(services->sounds.PRINTER);
}

void EventCardPrinter::set_up() {
    event_parts::request_state(States::NO_INTERACTION);
    // Played by hand because the timer first fires after a full PRINTER_SOUND_PERIOD, which would
    // leave the printer silent for its first 1.05 seconds.
    play_printer_sound();
    printer_animation->play("running");
    sound_timer_->start(PRINTER_SOUND_PERIOD);

    offer_one = make_child<Card>("OfferOne");
    set_up_action_card(
        *offer_one, *hover_controller, CHOICE_ONE_NAME,
        engine::format_named(Services::translate(CHOICE_ONE_DESCRIPTION),
                             {{"card_number", std::to_string(choice_one_number_random_cards)}}));
    offer_two = make_child<Card>("OfferTwo");
    set_up_action_card(
        *offer_two, *hover_controller, CHOICE_TWO_NAME,
        engine::format_named(Services::translate(CHOICE_TWO_DESCRIPTION),
                             {{"damage_amount", std::to_string(choice_two_damage_amount)}}));
    // Both offers start on the same spot, the dealer's position, and are clickable from here on; a
    // click during the deal is dropped because choosing_ is still false.
    for (Card* card : {offer_one, offer_two}) {
        card->set_position(SystemParameters::DEALER_POSITION);
        card->card_clicked.connect([this, card] { on_offer_clicked(card); }, this);
    }
    // The choice opens in the completion, once both cards have arrived. The flag, the interaction
    // state and the awaited decision are set together there and taken back together in
    // on_offer_clicked.
    move_cards_in_turn(*this, {offer_one, offer_two}, {OFFER_ONE_PLACE, OFFER_TWO_PLACE},
                       {[this] {
                            choosing_ = true;
                            event_parts::request_state(States::PLAYING);
                            await_player("card printer: take one of the two orders");
                        },
                        this, "card printer: the two orders are dealt"});
}

void EventCardPrinter::on_offer_clicked(Card* card) {
    // Clearing the flag at once makes the first click final: a later one on the other offer, or on
    // the same card, returns here.
    if (!choosing_) return;
    choosing_ = false;
    release_decision();
    event_parts::request_state(States::NO_INTERACTION);
    hover_controller->_on_Card_hover_ended(card);
    // After this input: hidden at once, the card left nothing under the pointer and the table
    // mat took the same release for a pause.
    event_games::hide_after_this_input(*card);
    if (card == offer_one) {
        // The Misprint is printed first and lies leftmost; its arrival starts the random cards at
        // k = 1.
        print(MISPRINT_CARD, scattered(MISPRINT_PLACE), [this] { print_offer_one(1); });
        return;
    }
    printer_animation->play("stop");
    sound_timer_->stop();
    // The hit points are paid when the card has arrived, not at the click, and before the card
    // goes to the deck. Without a run controller the cost is skipped.
    print(THROWING_CARD, scattered(THROWING_CARD_PLACE), [this] {
        if (MacroController* controller = run_controller())
            event_rules::pay_hitpoints(*controller, choice_two_damage_amount);
        add_printed_to_deck();
    });
}

// Prints random card k and calls itself with k + 1 on that card's arrival, so the cards come one
// after another. With three cards, k = 4 ends the chain and hands everything to the deck.
void EventCardPrinter::print_offer_one(int k) {
    if (k > choice_one_number_random_cards) {
        add_printed_to_deck();
        return;
    }
    RunState* state = run();
    static const std::vector<std::string> none;
    const std::string id = Services::get().cards.get_random_reward_card_id(
        true, state != nullptr ? state->deck.player_deck() : none);
    // Before the scatter, k = 1, 2 and 3 give x = 75, 120 and 165, to the right of the Misprint at
    // 30.
    print(id, scattered({MISPRINT_PLACE.x + PRINTED_SPACING * k, MISPRINT_PLACE.y}),
          [this, k] { print_offer_one(k + 1); });
}

Card* EventCardPrinter::print(std::string_view card_id, Vector2 place, std::function<void()> then) {
    // The number is taken before the card joins the list, so the first one is PrintedCard1.
    Card* card = make_child<Card>("PrintedCard" + std::to_string(printed.size() + 1));
    card->set_card_id(card_id);
    card->add_to_group("choices");
    card->remove_from_group("navigatable_node");
    hover_controller->connect_item(*card);
    card->set_position(SystemParameters::DEALER_POSITION);
    // Recorded before the move starts, since the last card's `then` leads to add_printed_to_deck,
    // which must find that card in the list.
    printed.push_back(card);
    card->movement_handler->move_card_to(
        place, false, [then](Card*) { then(); }, this);
    return card;
}

void EventCardPrinter::add_printed_to_deck() {
    Services& services = Services::get();
    auto timer = get_tree()->create_timer(services.system.DELAY_TIME_MEDIUM);
    timer->timeout.wait(
        [this] {
            // Looked up after the delay rather than before it, so the pointer is current when
            // used. With no controller there is no deck to fill, and the event completes at once
            // so that the room still ends.
            MacroController* controller = run_controller();
            if (controller == nullptr) {
                complete_event();
                return;
            }
            // The last printed first: the Misprint ends up last in the deck.
            std::vector<Card*> order(printed.rbegin(), printed.rend());
            for (Card* card : order) {
                // Hover is ended and disconnected before the card goes to the deck, so no tooltip
                // stays up or opens while it flies. With the Misprint and then A, B and C printed,
                // the loop runs C, B, A, Misprint.
                hover_controller->_on_Card_hover_ended(card);
                hover_controller->disconnect_item(*card);
                // The deck itself is changed here for all cards, ahead of the animation; the
                // flight below just shows it, and its end completes the event.
                controller->run_state().deck.logically_add_card_to_deck(*card);
            }
            sound_timer_->stop();
            controller->animate_adding_cards_to_deck(
                order, {[this] { complete_event(); }, this,
                        "card printer: the printed cards fly into the deck"});
        },
        this, "card printer: the printed cards lie on the table a moment");
}

std::vector<EventScene::ClickableThing> EventCardPrinter::clickable_things() const {
    std::vector<ClickableThing> things;
    // The list is empty during the deal and after the choice, matching the times at which
    // on_offer_clicked would ignore a click.
    if (!choosing_ || is_completed()) return things;
    for (Card* card : {offer_one, offer_two})
        things.push_back({{card->card_name, card_click_point(*card)}, card});
    return things;
}

}  // namespace game
