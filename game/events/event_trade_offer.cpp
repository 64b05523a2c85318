/*
 * Runs an event room in which cards from the run deck are paired with special cards, and each pair
 * can be swapped once before the player leaves. Entering the tree picks the cards and deals them
 * one after another, and input opens only when the last has landed. A swap or the leave writes its
 * result to the run state at once and then plays its animation, so the callbacks at the end of the
 * flights only decide when input reopens or the room completes. The flags dealt_, leaving_ and
 * collected_ and the counter swaps_running_ tie these asynchronous chains together.
 */
#include "game/events/event_trade_offer.h"

#include <algorithm>

#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/events/event_room_parts.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "game/widgets/movement_handler.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"

namespace game {

using States = InteractionState::States;
using engine::Vector2;

// Forwards the signals of its navigation interpreter to the button. The button is assigned after
// construction, so each handler tests it for null.
TradeButtonFocusHolder::TradeButtonFocusHolder(std::string name) : engine::Node2D(std::move(name)) {
    input_glyph_position_offset = GLYPH_OFFSET;
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;
    nav->node_focused.connect(
        [this] {
            is_focused = true;
            if (button != nullptr) button->highlight(true);
        },
        this);
    nav->node_unfocused.connect(
        [this] {
            is_focused = false;
            if (button != nullptr) button->highlight(false);
        },
        this);
    nav->node_interacted_with.connect(
        [this] {
            // A hidden button takes no press from here, which covers the time before the deal ends
            // and after the pair was swapped.
            if (button != nullptr && button->is_visible_in_tree()) button->press();
        },
        this);
}

namespace {

void set_grid_mode(bool on) {
    if (Services* services = Services::current())
        if (NavigationController* navigation = services->navigation())
            navigation->set_grid_mode(on);
}

}  // namespace

// Builds all three pairs hidden, whatever the deck size; set_up later drops those that cannot be
// filled. For pair 0, x is 196, so its holder sits at (224, 181) between the cards at y 76 and y
// 196.
EventTradeOffer::EventTradeOffer() : EventScene("EventTradeOffer") {
    id_card = event_parts::make_character_card(*this, event_parts::COLLECTOR_NAME,
                                               event_parts::COLLECTOR_PORTRAIT_FRAME);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    opponent_trade_cards = make_child<engine::Node2D>("OpponentTradeCards");
    player_trade_cards = make_child<engine::Node2D>("PlayerTradeCards");
    static constexpr const char* COLLECTOR_NAMES[PAIRS] = {"Card", "Card2", "Card3"};
    static constexpr const char* PLAYER_NAMES[PAIRS] = {"Card4", "Card5", "Card6"};
    for (int i = 0; i < PAIRS; ++i) {
        Pair& pair = pairs[static_cast<size_t>(i)];
        const double x = PAIR_X[static_cast<size_t>(i)];
        pair.holder =
            make_child<TradeButtonFocusHolder>("TradeButtonNavPosOffset_" + std::to_string(i + 1));
        pair.holder->set_position({x + 28, SWAP_BUTTON_Y});
        pair.swap_button =
            pair.holder->make_child<SmallButton>("swap", "SwapButton" + std::to_string(i + 1));
        pair.holder->button = pair.swap_button;
        pair.swap_button->hide();
        // The index is captured by value, since the loop variable is gone by the time the button
        // is pressed.
        pair.swap_button->pressed.connect([this, i] { _on_SwapButton_pressed(i); }, this);
        pair.collector_card = opponent_trade_cards->make_child<Card>(COLLECTOR_NAMES[i]);
        pair.collector_card->set_position({x, COLLECTOR_CARD_Y});
        pair.collector_card->hide();
        pair.player_card = player_trade_cards->make_child<Card>(PLAYER_NAMES[i]);
        pair.player_card->set_position({x, PLAYER_CARD_Y});
        pair.player_card->hide();
    }
    skip_reward_button = event_parts::make_leave_button(*this, event_parts::LEAVE_COLLECTOR_CAPTION,
                                                        "SkipRewardButton");
    skip_reward_button->button_pressed.connect([this] { _on_SkipRewardButton_button_pressed(); },
                                               this);
}

// A single card uses the middle pair, index 1 at x 292, rather than the first. An empty deck gives
// no pairs.
std::vector<int> EventTradeOffer::pairs_in_play(int deck_size) {
    if (deck_size >= 3) return {0, 1, 2};
    if (deck_size == 2) return {0, 1};
    if (deck_size == 1) return {1};
    return {};
}

// The guard keeps a second entry into the tree from dealing again and drawing more random numbers.
void EventTradeOffer::_enter_tree() {
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventTradeOffer::set_up() {
    event_parts::request_state(States::NO_INTERACTION);
    set_grid_mode(true);
    RunState* state = run();
    Services& services = Services::get();
    // Without a run the size counts as 0, so no pair is in play and the loops below never
    // dereference the null state.
    const int deck_size = state != nullptr ? state->deck.size() : 0;

    for (int i : pairs_in_play(deck_size))
        pairs[static_cast<size_t>(i)].in_play = true;
    for (Pair& pair : pairs) {
        // The swap button is a child of the holder and goes with it. The pointers are cleared as
        // well, so code that walks the pairs must test in_play before it touches them.
        if (pair.in_play) continue;
        // Out of play: its button, collector card and player card go.
        pair.holder->queue_free();
        pair.collector_card->queue_free();
        pair.player_card->queue_free();
        pair.holder = nullptr;
        pair.swap_button = nullptr;
        pair.collector_card = nullptr;
        pair.player_card = nullptr;
    }

    std::vector<Card*> player_cards;
    std::vector<Card*> collector_cards;
    std::vector<std::string> player_ids;
    for (Pair& pair : pairs) {
        if (!pair.in_play) continue;
        int index = 0;
        // Draws again until the index is new, so no deck position is offered twice. This ends
        // because there are never more pairs in play than cards: a deck of 2 has two pairs, and
        // the second draw repeats until it hits the remaining index. Each rejected draw also
        // advances rewards_rng.
        do {
            index = static_cast<int>(services.rng.rewards_rng.randi() %
                                     static_cast<uint32_t>(deck_size));
        } while (std::find(player_deck_card_indexes.begin(), player_deck_card_indexes.end(),
                           index) != player_deck_card_indexes.end());
        player_deck_card_indexes.push_back(index);
        pair.deck_index = index;
        const RunDeckCard shown = state->deck.card_at(index);
        Card* card = pair.player_card;
        event_parts::take_deck_card(*card, shown);
        player_ids.push_back(shown.card_id);
        player_cards.push_back(card);
    }
    // Runs after all the player's cards are chosen, so that each collector card can be compared
    // with every one of them and not just with its own pair.
    std::vector<std::string> collector_ids;
    for (Pair& pair : pairs) {
        if (!pair.in_play) continue;
        std::string id;
        // If no draw differs from the ids already laid out, the last one drawn is kept, so a
        // duplicate is possible after MAX_DRAWS tries.
        for (int draw = 0; draw < MAX_DRAWS; ++draw) {
            id = services.cards.get_random_special_reward_card_id(true);
            if (std::find(collector_ids.begin(), collector_ids.end(), id) == collector_ids.end() &&
                std::find(player_ids.begin(), player_ids.end(), id) == player_ids.end())
                break;
        }
        collector_ids.push_back(id);
        pair.collector_card->set_card_id(id);
        collector_cards.push_back(pair.collector_card);
    }
    for (Card* card : player_cards) {
        card->add_to_group("choices");
        hover_controller->connect_item(*card);
    }
    for (Card* card : collector_cards) {
        card->add_to_group("choices");
        hover_controller->connect_item(*card);
    }

    std::vector<Vector2> lefts(player_cards.size(), dealer_left_pos);
    std::vector<Vector2> rights(collector_cards.size(), dealer_right_pos);
    // The collector's row starts only when the player's row has landed, and dealt runs after both.
    // With no pairs both lists are empty, and dealt is reached at once, within this call.
    deal(player_cards, lefts, 0, [this, collector_cards, rights] {
        deal(collector_cards, rights, 0, [this] { dealt(); });
    });
}

// Deals one card per call and calls itself with the next index when the card lands. The lists are
// captured by copy because they must outlive this call.
void EventTradeOffer::deal(std::vector<Card*> cards, std::vector<Vector2> from, size_t index,
                           std::function<void()> then) {
    if (index >= cards.size()) {
        then();
        return;
    }
    Card* card = cards[index];
    // The card already stands at its final place from the constructor, so that is saved before the
    // card is moved to its starting point and shown.
    const Vector2 place = card->get_position();
    card->set_position(from[index]);
    card->show();
    card->movement_handler->move_card_to(
        place, false,
        [this, cards, from, index, then](Card*) { deal(cards, from, index + 1, then); }, this);
}

void EventTradeOffer::dealt() {
    dealt_ = true;
    for (Pair& pair : pairs) {
        if (!pair.in_play) continue;
        // The focus holders take the focus in the buttons' place.
        pair.swap_button->remove_from_group("navigatable_node");
        pair.holder->add_to_group("navigatable_node");
        pair.swap_button->show();
    }
    // The leave may have begun during the deal; reopening input here would then undo its
    // NO_INTERACTION state.
    if (leaving_) return;
    event_parts::request_state(States::PLAYING);
    await_player("trade offer: swap a pair or leave");
}

void EventTradeOffer::_on_SwapButton_pressed(int index) {
    if (index < 0 || index >= PAIRS) return;
    Pair& pair = pairs[static_cast<size_t>(index)];
    // Small buttons answer in every state: the swap itself keeps to the interaction state, so
    // nothing is swapped while another swap or the leave runs.
    if (!pair.in_play || pair.swapped || !dealt_ || leaving_ ||
        !event_parts::clickable_now(pair.swap_button))
        return;
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    RunState& state = controller->run_state();
    // Set before any animation starts, so a repeated press is refused and the leave passes over
    // this pair.
    pair.swapped = true;
    ++swaps_running_;
    event_parts::request_state(States::NO_INTERACTION);
    pair.swap_button->hide();
    pair.holder->remove_from_group("navigatable_node");

    // The run changes now: the collector's card takes the place of the player's, and the
    // player's card goes to the collector.
    const std::string traded = state.deck.card_at(pair.deck_index).card_id;
    // Removal and insertion use the same index, so the deck_index stored for the other pairs still
    // fits. The traded id had to be read before the removal.
    state.deck.logically_remove_card_from_deck(pair.deck_index);
    state.deck.logically_add_card_to_deck(*pair.collector_card, pair.deck_index);
    state.collector_extra_cards.push_back(traded);

    // Any hover is ended before the cards are disconnected and start to fly.
    hover_controller->_on_Card_hover_ended(pair.player_card);
    hover_controller->_on_Card_hover_ended(pair.collector_card);
    hover_controller->disconnect_item(*pair.player_card);
    hover_controller->disconnect_item(*pair.collector_card);
    Card* collector_card = pair.collector_card;
    pair.player_card->movement_handler->move_card_to(
        dealer_right_pos, false, [](Card* taken) { taken->hide(); }, this);
    // Only this flight is counted in swaps_running_; the player's card flies off on its own and
    // hides on arrival.
    controller->animate_adding_cards_to_deck(
        {collector_card},
        {[this] { swap_finished(); }, this, "trade offer: a swapped card flies into the deck"});
}

// During a leave input stays closed, and the end of this flight may be the last thing the room was
// waiting for.
void EventTradeOffer::swap_finished() {
    if (swaps_running_ > 0) --swaps_running_;
    if (leaving_) {
        finish_if_done();
        return;
    }
    if (swaps_running_ == 0) event_parts::request_state(States::PLAYING);
}

// Runs once, and records the collector's remaining cards before any of them moves.
void EventTradeOffer::_on_SkipRewardButton_button_pressed() {
    if (leaving_) return;
    leaving_ = true;
    release_decision();
    event_parts::request_state(States::NO_INTERACTION);
    set_grid_mode(false);
    skip_reward_button->disable_button();
    std::vector<Card*> cards;
    std::vector<Vector2> to;
    RunState* state = run();
    for (Pair& pair : pairs) {
        if (!pair.in_play) continue;
        pair.swap_button->hide();
        if (pair.swapped) continue;
        // Swapped pairs were recorded at the swap. With three pairs and one swap, the list gains
        // the traded card then and two collector cards here, while four cards are left to fly off.
        if (state != nullptr) state->collector_extra_cards.push_back(pair.collector_card->card_id);
        cards.push_back(pair.collector_card);
        to.push_back(dealer_right_pos);
    }
    // A second pass, so that all the collector's cards leave before the first of the player's.
    for (Pair& pair : pairs)
        if (pair.in_play && !pair.swapped) {
            cards.push_back(pair.player_card);
            to.push_back(dealer_left_pos);
        }
    for (Card* card : cards)
        hover_controller->disconnect_item(*card);
    collect(std::move(cards), std::move(to), 0);
}

// Sends the cards off one at a time, as deal brings them in. If every pair was swapped the list is
// empty and collected_ is set immediately.
void EventTradeOffer::collect(std::vector<Card*> cards, std::vector<Vector2> to, size_t index) {
    if (index >= cards.size()) {
        collected_ = true;
        finish_if_done();
        return;
    }
    cards[index]->movement_handler->move_card_to(
        to[index], false, [this, cards, to, index](Card*) { collect(cards, to, index + 1); }, this);
}

// Called from both the last collected card and the end of a swap's flight, since either may come
// last; whichever does completes the event.
void EventTradeOffer::finish_if_done() {
    // A swap under way finishes its flight first.
    if (collected_ && swaps_running_ == 0 && !is_completed()) complete_event();
}

// Empty whenever a press would be refused by the room's own flags: before the deal ends, during a
// swap, and from the leave onwards.
std::vector<EventScene::ClickableThing> EventTradeOffer::clickable_things() const {
    std::vector<ClickableThing> things;
    if (!dealt_ || leaving_ || is_completed() || swaps_running_ > 0) return things;
    if (event_parts::is_usable(*skip_reward_button))
        things.push_back(
            {{std::string(LEAVE_NAME), event_parts::button_click_point(*skip_reward_button)},
             skip_reward_button});
    for (const Pair& pair : pairs)
        if (pair.in_play && !pair.swapped)
            things.push_back(
                {{pair.swap_button->get_name(), event_parts::button_click_point(*pair.swap_button)},
                 pair.swap_button});
    return things;
}

}  // namespace game
