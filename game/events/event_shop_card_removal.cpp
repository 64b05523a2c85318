/*
 * Sells three deck removals at rising prices and opens each one when the one before it is done. A
 * click checks price, chips and deck, takes the chips and opens the pick overlay; the picked index
 * goes to remove_picked, and removal_done runs once the run controller has finished.
 * removal_pending_ spans that whole path and blocks a second purchase. When the leave button is
 * pressed during a removal, removal_done ends the room in place of the button's handler.
 */
#include "game/events/event_shop_card_removal.h"

#include <memory>

#include "engine/text/translation.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

using States = InteractionState::States;

namespace {

ChoiceEntry removal_entry(std::string_view name, int cost) {
    ChoiceEntry entry;
    entry.name = std::string(name);
    entry.description =
        engine::format_named(Services::translate(EventShopCardRemoval::CHOICE_DESCRIPTION),
                             {{"cost", std::to_string(cost)}});
    return entry;
}

}  // namespace

EventShopCardRemoval::EventShopCardRemoval() : SubEvent("EventShopCardRemoval") {
    event_description = std::string(DESCRIPTION);
    choice_dictionary["1"] = removal_entry(CHOICE_ONE_NAME, removal_one_cost);
    choice_dictionary["2"] = removal_entry(CHOICE_TWO_NAME, removal_two_cost);
    choice_dictionary["3"] = removal_entry(CHOICE_THREE_NAME, removal_three_cost);

    id_card = event_parts::make_character_card(*this, event_parts::DEALER_NAME,
                                               event_parts::DEALER_PORTRAIT_FRAME);
    skip_event_button =
        event_parts::make_leave_button(*this, event_parts::LEAVE_SHOP_CAPTION, "SkipEventButton");
    skip_event_button->button_pressed.connect([this] { _on_SkipEventButton_button_pressed(); },
                                              this);
    choice_controller = make_child<ChoiceController>();
}

// 0 doubles as the mark for a card that is no removal, which _on_Card_clicked ignores, so a real
// price must not be 0.
int EventShopCardRemoval::price_of(std::string_view card_name) {
    if (card_name == CHOICE_ONE_NAME) return removal_one_cost;
    if (card_name == CHOICE_TWO_NAME) return removal_two_cost;
    if (card_name == CHOICE_THREE_NAME) return removal_three_cost;
    return 0;
}

std::string_view EventShopCardRemoval::unlocked_by(std::string_view card_name) {
    if (card_name == CHOICE_ONE_NAME) return CHOICE_TWO_NAME;
    if (card_name == CHOICE_TWO_NAME) return CHOICE_THREE_NAME;
    return {};
}

void EventShopCardRemoval::_on_event_initialised() {
    SimpleChoiceEvent* shop = host();
    if (shop == nullptr) return;
    // The lock is what _on_Card_clicked tests; the grey is only the look. removal_done takes both
    // off again, one card at a time.
    for (Card* card : shop->action_cards())
        if (card->card_name == CHOICE_TWO_NAME || card->card_name == CHOICE_THREE_NAME) {
            card->lock_card(false);
            card->make_card_grey(true);
        }
}

void EventShopCardRemoval::_on_Card_clicked(Card* card) {
    // Input is closed first, so each early return below has to see that it opens again, or the
    // player would be stuck.
    event_parts::request_state(States::NO_INTERACTION);
    const int price = price_of(card->card_name);
    // A locked card, a removal on its way, or the room closing: nothing happens.
    if (price == 0 || card->card_locked || removal_pending_ || leaving_) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    MacroController* run = run_controller();
    if (run == nullptr) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    if (run->run_state().player_chips < price) {
        event_rules::pay_chips(*run, price);  // shows the error and opens input again
        return;
    }
    // Checked before any chips are taken: with an empty deck there is nothing to remove, and the
    // player keeps the chips.
    if (run->run_state().deck.empty()) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    // The chips were compared above, so this payment goes through: 200 chips at a price of 150
    // leave 50.
    event_rules::pay_chips(*run, price);
    card_to_unlock_name = std::string(unlocked_by(card->card_name));
    card->hide();
    // Set before the overlay opens, because open_card_pick can call the nothing-to-pick handler at
    // once, and that handler clears the flag.
    removal_pending_ = true;

    // The overlay shows copies; the cards made for it go at the end of this block.
    std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
    // The whole deck is offered, in the order given and with no eligibility filter, because the
    // index of the pick is passed on as the deck index. Sorting the cards or leaving some out here
    // would remove the wrong one.
    std::vector<Card*> cards;
    for (const auto& c : deck)
        cards.push_back(c.get());
    event_rules::open_card_pick(
        *choice_controller, card, choice_list_of(cards), "CHOICE_PERMANENTLY_REMOVE", this,
        [this](int index) { remove_picked(index); },
        [this] {
            removal_pending_ = false;
            event_parts::request_state(States::PLAYING);
        });
}

void EventShopCardRemoval::remove_picked(int deck_index) {
    MacroController* run = run_controller();
    // Without a run nothing leaves the deck, but removal_done still has to run, or
    // removal_pending_ would stay set and the room could not end.
    if (run == nullptr) {
        removal_done();
        return;
    }
    run->remove_card_from_deck(deck_index, {[this] { removal_done(); }, this,
                                            "removal shop: the picked card leaves the deck"});
}

void EventShopCardRemoval::removal_done() {
    removal_pending_ = false;
    if (leaving_) {
        complete_event();
        return;
    }
    if (SimpleChoiceEvent* shop = host())
        if (Card* next = shop->action_card(card_to_unlock_name)) {
            next->unlock_card();
            next->make_card_grey(false);
        }
    card_to_unlock_name.clear();
}

void EventShopCardRemoval::_on_SkipEventButton_button_pressed() {
    if (leaving_) return;
    leaving_ = true;
    skip_event_button->disable_button();
    // A removal on its way finishes first: the room ends once its card has left the deck.
    if (!removal_pending_) complete_event();
}

std::vector<EventScene::ClickableThing> EventShopCardRemoval::clickable_things() const {
    std::vector<EventScene::ClickableThing> things;
    // While the overlay is open only its cards are listed; the leave button is left out until it
    // has closed.
    if (choice_controller->is_open()) {
        for (Card* card : choice_controller->offered_cards())
            things.push_back(
                {{card->get_card_id(), ChoiceController::offered_card_click_point(*card)}, card});
        return things;
    }
    if (event_parts::is_usable(*skip_event_button))
        things.push_back(
            {{std::string(LEAVE_NAME), event_parts::button_click_point(*skip_event_button)},
             skip_event_button});
    return things;
}

}  // namespace game
