/*
 * Offers cards from the run deck one at a time in exchange for growing heals. Entering the tree
 * builds the offer once and deals it card by card; each arrival starts the next move, and the last
 * one opens input. A click takes the card from the run deck and heals at once, while the burn
 * animation only decides when the next card is unlocked. Leaving sends the remaining cards back to
 * the dealer before the event completes. The flags dealt_ and leaving_ and the pointer burning_
 * gate the callbacks, since an animation may end after the player has chosen to leave.
 */
#include "game/events/event_collector_heal.h"

#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/movement_handler.h"
#include "game/widgets/standard_button.h"

namespace game {

using States = InteractionState::States;

EventCollectorHeal::EventCollectorHeal() : EventScene("EventCollectorHeal") {
    id_card = event_parts::make_character_card(*this, event_parts::COLLECTOR_NAME,
                                               event_parts::COLLECTOR_PORTRAIT_FRAME);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    trade_cards = make_child<engine::Node2D>("TradeCards");
    skip_reward_button = event_parts::make_leave_button(*this, event_parts::LEAVE_COLLECTOR_CAPTION,
                                                        "SkipRewardButton");
    skip_reward_button->button_pressed.connect([this] { _on_SkipRewardButton_button_pressed(); },
                                               this);
}

std::vector<int> EventCollectorHeal::offered_deck_indexes(const CardList& cards,
                                                          const RunDeck& deck) {
    std::vector<int> indexes;
    const std::vector<RunDeckCard> all = deck.cards();
    // Walking back from the end gives descending indexes: in a deck of six where index 4 is not
    // eligible the result is 5, 3, 2. The order matters later, because taking out the highest
    // index first leaves the lower ones pointing at the same cards.
    for (int i = static_cast<int>(all.size()) - 1; i >= 0 && indexes.size() < MAX_OFFERED; --i)
        if (event_rules::is_eligible_card(cards, all[static_cast<size_t>(i)])) indexes.push_back(i);
    return indexes;
}

void EventCollectorHeal::_enter_tree() {
    // A node can enter the tree again; without this flag a second offer would be dealt on top of
    // the first.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventCollectorHeal::set_up() {
    event_parts::request_state(States::NO_INTERACTION);
    RunState* state = run();
    if (state != nullptr)
        player_deck_card_indexes = offered_deck_indexes(Services::get().cards, state->deck);

    static constexpr const char* NAMES[MAX_OFFERED] = {"Card", "Card2", "Card3"};
    for (size_t i = 0; i < player_deck_card_indexes.size(); ++i) {
        // With no run the index list stays empty, so this body is not reached while state is null.
        const RunDeckCard kept = state->deck.card_at(player_deck_card_indexes[i]);
        std::unique_ptr<Card> made = kept.instance();
        made->set_name(NAMES[i]);
        Card* card = trade_cards->add_child(std::move(made));
        card->add_to_group("choices");
        card->set_position(dealer_left_pos);
        // Only the first card starts unlocked; a later one is unlocked when the one before it has
        // burnt.
        if (i > 0) card->lock_card(true);
        hover_controller->connect_item(*card);
        card->card_clicked.connect([this, card] { on_Card_clicked(card); }, this);
    }
    deal_from(0);
}

std::string EventCollectorHeal::heal_text() const {
    return "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" +
           engine::format_named(Services::translate(HOVER),
                                {{"heal_amount", std::to_string(heal_amount)}}) +
           "[/color]";
}

// Moves one card and calls itself from the arrival callback, so the cards land strictly in order.
// Running past the last index, which happens at once with an empty offer, ends the deal.
void EventCollectorHeal::deal_from(size_t index) {
    const std::vector<Card*> cards = offer_cards();
    if (index >= cards.size()) {
        dealt();
        return;
    }
    Card* card = cards[index];
    card->movement_handler->move_card_to(
        CARD_PLACES[index], false,
        [this, index](Card* arrived) {
            if (index == 0) {
                arrived->set_card_description(heal_text());
                currently_clickable_card = arrived;
            } else {
                arrived->set_card_description(
                    "[color=" + std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]" +
                    Services::translate(HOVER_NOT_READY) + "[/color]");
                future_clickable_cards.push_back(arrived);
            }
            // Shown as it is, read as the action card: its tooltip names no keywords.
            arrived->card_id = "175";
            deal_from(index + 1);
        },
        this);
}

void EventCollectorHeal::dealt() {
    dealt_ = true;
    // If the room is being left when the last card lands, reopening input or asking for a decision
    // would work against the leave.
    if (leaving_) return;
    event_parts::request_state(States::PLAYING);
    await_player("collector's heal: give a card or leave");
}

std::vector<Card*> EventCollectorHeal::offer_cards() const {
    std::vector<Card*> cards;
    // A card queued for deletion is still a child until it is really freed, so it is filtered out
    // here.
    for (engine::Node* child : trade_cards->get_children())
        if (auto* card = dynamic_cast<Card*>(child);
            card != nullptr && !card->is_queued_for_deletion())
            cards.push_back(card);
    return cards;
}

void EventCollectorHeal::on_Card_clicked(Card* card) {
    if (card != currently_clickable_card || card->card_locked || leaving_ || burning_ != nullptr ||
        !dealt_)
        return;
    // Input stays closed until the card has burnt away.
    event_parts::request_state(States::NO_INTERACTION);
    card->highlight_card(false);
    hover_controller->_on_Card_hover_ended(card);
    hover_controller->disconnect_item(*card);
    card->card_clicked.disconnect_owner(this);
    currently_clickable_card = nullptr;
    burning_ = card;
    // The wait is registered before the animation starts, so the end of the burn cannot be missed.
    card->burn_complete.wait([this](Card* burnt) { on_Card_burn_complete(burnt); }, this,
                             "collector's heal: the given card burns");
    card->start_burn_animation();

    if (MacroController* controller = run_controller()) {
        if (!player_deck_card_indexes.empty()) {
            // The front index belongs to the clicked card, because the indexes and the clickable
            // cards advance together, one per card given.
            const int index = player_deck_card_indexes.front();
            player_deck_card_indexes.erase(player_deck_card_indexes.begin());
            controller->run_state().deck.logically_remove_card_from_deck(index);
        }
        event_rules::heal(*controller, heal_amount);
    }
    // Raised after healing: the first click heals 3 and leaves 8, the second heals 8 and leaves
    // 13. The next card's text is built after the burn and so shows the raised amount.
    heal_amount += heal_increase;
}

void EventCollectorHeal::on_Card_burn_complete(Card* card) {
    if (burning_ == card) burning_ = nullptr;
    card->hide();
    card->queue_free();
    // A card that finishes burning during a leave is still freed, but must not unlock the next
    // card or reopen input.
    if (leaving_) return;
    if (!future_clickable_cards.empty()) {
        currently_clickable_card = future_clickable_cards.front();
        future_clickable_cards.erase(future_clickable_cards.begin());
        currently_clickable_card->set_card_description(heal_text());
        currently_clickable_card->unlock_card();
    }
    // Input reopens even with no card left, so the leave button can still be used.
    event_parts::request_state(States::PLAYING);
}

void EventCollectorHeal::_on_SkipRewardButton_button_pressed() {
    if (leaving_) return;
    leaving_ = true;
    release_decision();
    event_parts::request_state(States::NO_INTERACTION);
    skip_reward_button->disable_button();
    // The card burning away is not waited for: it frees itself.
    std::vector<Card*> shown;
    for (Card* card : offer_cards())
        if (card != burning_ && card->is_visible()) shown.push_back(card);
    collect_from(std::move(shown), 0);
}

// The list is carried along in the callbacks and not asked for again, so the index keeps its
// meaning when a burnt card drops out of offer_cards meanwhile.
void EventCollectorHeal::collect_from(std::vector<Card*> cards, size_t index) {
    if (index >= cards.size()) {
        complete_event();
        return;
    }
    Card* card = cards[index];
    hover_controller->disconnect_item(*card);
    card->movement_handler->move_card_to(
        dealer_left_pos, false, [this, cards, index](Card*) { collect_from(cards, index + 1); },
        this);
}

std::vector<EventScene::ClickableThing> EventCollectorHeal::clickable_things() const {
    std::vector<ClickableThing> things;
    if (leaving_ || is_completed() || !dealt_) return things;
    if (event_parts::is_usable(*skip_reward_button))
        things.push_back(
            {{std::string(LEAVE_NAME), event_parts::button_click_point(*skip_reward_button)},
             skip_reward_button});
    // While a card burns, only the leave button can be on offer.
    if (currently_clickable_card != nullptr && burning_ == nullptr)
        things.push_back(
            {{"Card", currently_clickable_card->get_global_position() + engine::Vector2(28, 44)},
             currently_clickable_card});
    return things;
}

}  // namespace game
