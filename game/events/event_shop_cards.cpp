/*
 * Runs the shops that deal a row of cards at one shared price and sell them until the player
 * leaves. Entering the tree starts set_up, which draws the stock and deals it; a click then moves
 * a card into the run deck, and leaving sends the unsold ones back to the dealer before the room
 * completes. shop_cards, stock, kind.places and sold_ share one index. dealt_, buying_ and
 * leaving_ decide which clicks count. The two shops at the end supply their own layout and
 * draw_stock.
 */
#include "game/events/event_shop_cards.h"

#include <algorithm>

#include "engine/random/random_number_generator.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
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
using engine::Vector2;

namespace {

std::vector<Vector2> row(double start_x, int count) {
    std::vector<Vector2> places;
    for (int i = 0; i < count; ++i)
        places.push_back({start_x + i * SystemParameters::STANDARD_CARD_CHOICE_SPACING, 120});
    return places;
}

}  // namespace

// The base class is built first and reads shop_kind.scene_name while it is still whole; kind takes
// the value by move after that. The cards are made hidden, since their ids come only with the
// stock.
EventShopCards::EventShopCards(Kind shop_kind)
    : EventScene(std::string(shop_kind.scene_name)), kind(std::move(shop_kind)) {
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    id_card = event_parts::make_character_card(*this, event_parts::DEALER_NAME,
                                               event_parts::DEALER_PORTRAIT_FRAME);
    event_description_label = make_child<engine::RichLabel>("EventDescriptionLabel");
    if (Services* services = Services::current())
        event_description_label->set_font(services->fonts.font_pixel_5_9);
    event_description_label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    event_description_label->set_align(engine::HAlign::Center);
    event_description_label->set_position(DESCRIPTION_POSITION);
    event_description_label->set_size(DESCRIPTION_SIZE);
    shop_card_holder = make_child<engine::Node2D>("ShopCards");
    for (size_t i = 0; i < kind.places.size(); ++i) {
        Card* card =
            shop_card_holder->make_child<Card>(i == 0 ? "Card" : "Card" + std::to_string(i + 1));
        card->set_position(kind.places[i]);
        card->hide();
        shop_cards.push_back(card);
    }
    sold_.assign(shop_cards.size(), false);
    skip_event_button =
        event_parts::make_leave_button(*this, event_parts::LEAVE_SHOP_CAPTION, "SkipEventButton");
    skip_event_button->button_pressed.connect([this] { _on_SkipEventButton_button_pressed(); },
                                              this);
}

void EventShopCards::_enter_tree() {
    // A node can enter the tree again; without this flag it would draw and deal a second stock.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventShopCards::set_up() {
    event_parts::request_state(States::NO_INTERACTION);
    event_description_label->set_text(
        "[center]" +
        engine::format_named(
            Services::translate(kind.description),
            {{"cost", std::to_string(kind.shop_card_price)},
             {"color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING)}}) +
        "[/center]");
    stock = draw_stock();
    deal_from(0);
}

// Deals one card and calls itself from that card's arrival, so the cards come one after another.
// The deal ends when either list runs out: a stock shorter than the places leaves the other cards
// hidden, and an empty one opens the shop at once.
void EventShopCards::deal_from(size_t index) {
    if (index >= shop_cards.size() || index >= stock.size()) {
        dealt_ = true;
        event_parts::request_state(States::PLAYING);
        await_player("shop: buy a card or leave");
        return;
    }
    Card* card = shop_cards[index];
    card->set_card_id(stock[index]);
    Vector2 target = kind.places[index];
    // A scatter of 25 shifts each axis by up to 25 either way, so a place at (100, 120) can land
    // from (75, 95) to (125, 145). The offsets come from incidental_rng, so they use up no draws
    // of rewards_rng, which the stock uses.
    if (kind.scatter > 0) {
        engine::RandomNumberGenerator& rng = Services::get().rng.incidental_rng;
        const double dx = static_cast<double>(rng.randi_range(-kind.scatter, kind.scatter));
        const double dy = static_cast<double>(rng.randi_range(-kind.scatter, kind.scatter));
        target = target + Vector2(dx, dy);
    }
    card->set_position(SystemParameters::DEALER_POSITION);
    card->show();
    // The hover and click links are made on arrival, so a card still in flight cannot be bought.
    card->movement_handler->move_card_to(
        target, false,
        [this, index](Card* arrived) {
            arrived->add_to_group("choices");
            hover_controller->connect_item(*arrived);
            arrived->card_clicked.connect([this, arrived] { _on_Card_clicked(arrived); }, this);
            deal_from(index + 1);
        },
        this);
}

void EventShopCards::_on_Card_clicked(Card* card) {
    const auto it = std::find(shop_cards.begin(), shop_cards.end(), card);
    // These returns come before the gate is touched: asking for PLAYING here could open input in
    // the middle of a purchase or while the room closes.
    if (it == shop_cards.end() || buying_ || leaving_ || !dealt_) return;
    const size_t index = static_cast<size_t>(it - shop_cards.begin());
    if (sold_[index]) return;
    event_parts::request_state(States::NO_INTERACTION);
    MacroController* controller = run_controller();
    if (controller == nullptr) {
        event_parts::request_state(States::PLAYING);
        return;
    }
    const int chips = controller->run_state().player_chips;
    if (chips < kind.shop_card_price) {
        event_rules::pay_chips(*controller, kind.shop_card_price);  // the error, input again
        return;
    }
    // Both flags go up before the run changes, so a further click during the flight finds the shop
    // busy and this card sold.
    buying_ = true;
    sold_[index] = true;
    // The deck gets the card before the flight starts, so the run state does not wait for the
    // animation.
    controller->run_state().deck.logically_add_card_to_deck(*card);
    controller->set_player_chips(chips - kind.shop_card_price);
    hover_controller->_on_Card_hover_ended(card);
    hover_controller->disconnect_item(*card);
    card->card_clicked.disconnect_owner(this);
    controller->animate_adding_cards_to_deck(
        {card}, {[this] { bought(); }, this, "shop: the bought card flies into the deck"});
}

void EventShopCards::bought() {
    buying_ = false;
    if (leaving_) {
        end_the_event();
        return;
    }
    event_parts::request_state(States::PLAYING);
}

void EventShopCards::_on_SkipEventButton_button_pressed() {
    if (leaving_) return;
    leaving_ = true;
    release_decision();
    skip_event_button->disable_button();
    // A purchase on its way lands first.
    if (!buying_) end_the_event();
}

void EventShopCards::end_the_event() {
    std::vector<Card*> shown;
    for (size_t i = 0; i < shop_cards.size(); ++i)
        if (!sold_[i] && shop_cards[i]->is_visible()) shown.push_back(shop_cards[i]);
    // With no card left to send back, no arrival would end the room, so it ends right away.
    if (shown.empty()) {
        complete_event();
        return;
    }
    // The count is complete before the first card starts. With 4 cards shown and 1 sold it is 3,
    // and the third arrival brings it to 0 and completes the event.
    moves_back_ = static_cast<int>(shown.size());
    for (Card* card : shown) {
        hover_controller->disconnect_item(*card);
        card->movement_handler->move_card_to(
            SystemParameters::DEALER_POSITION, false,
            [this](Card*) {
                if (--moves_back_ == 0) complete_event();
            },
            this);
    }
}

std::vector<EventScene::ClickableThing> EventShopCards::clickable_things() const {
    std::vector<ClickableThing> things;
    if (!dealt_ || buying_ || leaving_ || is_completed()) return things;
    if (event_parts::is_usable(*skip_event_button))
        things.push_back(
            {{std::string(LEAVE_NAME), event_parts::button_click_point(*skip_event_button)},
             skip_event_button});
    // Cards go by node name, such as Card2, since the stock can hold the same card id twice.
    for (size_t i = 0; i < shop_cards.size(); ++i)
        if (!sold_[i] && shop_cards[i]->is_visible())
            things.push_back(
                {{shop_cards[i]->get_name(), card_click_point(*shop_cards[i])}, shop_cards[i]});
    return things;
}

// --- the special-card shop ---

EventShopSpecialOnly::EventShopSpecialOnly()
    : EventShopCards({"EventShopSpecialOnly", shop_card_price, "EVENT_SHOP_DESCRIPTION",
                      row(SystemParameters::FOUR_CARD_CHOICE_START_POSITION.x, STOCK_SIZE), 0}) {}

// Each slot draws up to MAX_DRAWS times for an id not yet in the list and keeps the last one even
// if it repeats, so the stock has STOCK_SIZE entries however small the pool is.
std::vector<std::string> EventShopSpecialOnly::special_stock(CardList& cards,
                                                             engine::RandomNumberGenerator& rng) {
    std::vector<std::string> ids;
    for (int i = 0; i < STOCK_SIZE; ++i) {
        std::string id;
        for (int draw = 0; draw < MAX_DRAWS; ++draw) {
            id = cards.get_random_special_reward_card_id(true);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) break;
        }
        ids.push_back(id);
    }
    // A Fisher-Yates shuffle: slot i swaps with itself or a later one. In a stock of 4, slot 1
    // draws j from 0 to 2 and so swaps with slot 1, 2 or 3.
    for (int i = 0; i < STOCK_SIZE; ++i) {
        const int j = static_cast<int>(rng.randi_range(0, STOCK_SIZE - 1 - i));
        std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(i + j)]);
    }
    return ids;
}

std::vector<std::string> EventShopSpecialOnly::draw_stock() {
    Services& services = Services::get();
    return special_stock(services.cards, services.rng.rewards_rng);
}

// --- the unchosen-card shop ---

EventShopUnchosen::EventShopUnchosen()
    : EventShopCards({"EventShopUnchosen", shop_card_price, "EVENT_SHOP_UNCHOSEN_DESCRIPTION",
                      row(SystemParameters::FIVE_CARD_CHOICE_START_POSITION.x - 32, STOCK_SIZE),
                      25}) {}

// The list starts with six fixed ids, which are the whole stock when there are no unchosen cards;
// that path draws no random number. Otherwise each slot is overwritten, with up to EXTRA_DRAWS
// redraws for an id already in the list. A single unchosen id therefore fills all six slots.
std::vector<std::string> EventShopUnchosen::unchosen_stock(const std::vector<std::string>& unchosen,
                                                           engine::RandomNumberGenerator& rng) {
    std::vector<std::string> ids = {"001", "002", "003", "004", "005", "006"};
    if (unchosen.empty()) return ids;
    const int64_t last = static_cast<int64_t>(unchosen.size()) - 1;
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string id = unchosen[static_cast<size_t>(rng.randi_range(0, last))];
        for (int again = 0;
             again < EXTRA_DRAWS && std::find(ids.begin(), ids.end(), id) != ids.end(); ++again)
            id = unchosen[static_cast<size_t>(rng.randi_range(0, last))];
        ids[i] = id;
    }
    return ids;
}

std::vector<std::string> EventShopUnchosen::draw_stock() {
    RunState* state = run();
    static const std::vector<std::string> none;
    // No run counts as no unchosen cards, which gives the six fixed ids.
    return unchosen_stock(state != nullptr ? state->unchosen_cards : none,
                          Services::get().rng.rewards_rng);
}

}  // namespace game
