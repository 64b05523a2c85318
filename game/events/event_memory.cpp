/*
 * Lays out four shuffled pairs of reward cards, deals them one by one and runs the player's tries
 * until none are left. Control passes through completion callbacks: each card's arrival deals the
 * next, the second card's reveal starts the comparison, and that leads back to waiting for a click
 * or to the end. `waiting_` is the gate: a click counts only while it is set. `first_card` and
 * `second_card` hold the try in progress and are null between tries.
 */
#include "game/events/event_memory.h"

#include <algorithm>

#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/card_game_steps.h"
#include "game/events/event_cards.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

EventMemory::EventMemory() : EventScene("EventMemory") {
    memory_cards = make_child<engine::Node2D>("MemoryCards");
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i] = memory_cards->make_child<Card>(i == 0 ? std::string("Card")
                                                         : "Card" + std::to_string(i + 1));
        cards[i]->set_position(CARD_POSITIONS[i]);
        cards[i]->hide();
    }
    id_card = make_child<IDCard>();
    id_card->set_position(ID_CARD_POSITION);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    event_description_label =
        card_game::make_description_label(*this, DESCRIPTION_POSITION, DESCRIPTION_SIZE);
}

std::vector<std::string> EventMemory::lay_out_pairs(CardList& catalogue,
                                                    engine::RandomNumberGenerator& rewards_rng,
                                                    const std::vector<std::string>& player_deck) {
    // A repeated id is dropped and drawn again, so the catalogue must be able to yield four
    // different ids for the loop to end.
    std::vector<std::string> chosen;
    while (chosen.size() < static_cast<size_t>(PAIRS)) {
        std::string id = catalogue.get_random_reward_card_id(true, player_deck);
        if (std::find(chosen.begin(), chosen.end(), id) == chosen.end())
            chosen.push_back(std::move(id));
    }
    std::vector<std::string> table = chosen;
    table.insert(table.end(), chosen.begin(), chosen.end());
    // Fisher-Yates shuffle: place i swaps with a random place from i to the end. With eight ids, i
    // = 5 draws an offset of 0 to 2, so j is 5 to 7.
    for (size_t i = 0; i < table.size(); ++i) {
        const auto j = i + static_cast<size_t>(rewards_rng.randi_range(
                               0, static_cast<int64_t>(table.size() - 1 - i)));
        std::swap(table[i], table[j]);
    }
    return table;
}

void EventMemory::_enter_tree() {
    // Entering the tree again must not draw a second table or connect the clicks twice.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventMemory::set_event_description() {
    const std::string text = engine::format_named(Services::translate(DESCRIPTION),
                                                  {{"attempt_count", std::to_string(attempts)}});
    event_description_label->set_text("[center]" + text + "[/center]");
}

void EventMemory::set_up() {
    card_game::request_no_interaction();
    id_card->set_name(GAMBLER_NAME);
    id_card->set_portrait_frame(PORTRAIT_FRAME);
    set_event_description();
    Services& services = Services::get();
    RunState* state = run();
    const std::vector<std::string> deck =
        state != nullptr ? state->deck.player_deck() : std::vector<std::string>{};
    const std::vector<std::string> table =
        lay_out_pairs(services.cards, services.rng.rewards_rng, deck);
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        card->set_card_id(Card::DEFAULT_CARD_ID);
        hover_controller->connect_item(*card);
        card->card_clicked.connect([this, card] { _on_Card_clicked(card); }, this);
        card->set_card_id(table[i]);
        card->shroud_card();
    }
    await_player("memory: the player turns two cards");
    deal(0);
}

// Deals one card and calls itself for the next index when that card lands; index 8 is past the
// last card and opens the table.
void EventMemory::deal(size_t index) {
    if (index >= cards.size()) {
        open_for_a_card();
        return;
    }
    Card* card = cards[index];
    card->set_position(SystemParameters::DEALER_POSITION);
    card->show();
    card_game::move_card(*card, CARD_POSITIONS[index], false,
                         {[this, index] { deal(index + 1); }, this, "memory: a card is dealt"});
}

void EventMemory::open_for_a_card() {
    waiting_ = true;
    card_game::request_playing();
}

void EventMemory::_on_Card_clicked(Card* card) {
    if (!waiting_ || card == first_card || !card->is_visible() || is_completed()) return;
    card_game::request_no_interaction();
    waiting_ = false;
    // A null `first_card` marks the start of a try; the table reopens at once for the second card.
    if (first_card == nullptr) {
        first_card = card;
        card->card_clicked.disconnect_owner(this);
        card->reveal_card();
        open_for_a_card();
        return;
    }
    second_card = card;
    // The try is spent when the second card is picked, match or not: the first one takes
    // `attempts` from 4 to 3.
    --attempts;
    set_event_description();
    card_game::reveal(*card, {[this] { resolve_try(); }, this, "memory: the second card turns"});
}

void EventMemory::resolve_try() {
    Card* first = first_card;
    Card* second = second_card;
    if (first->card_id != second->card_id) {
        first->flip_animation_player->play("card_hide_animation");
        second->flip_animation_player->play("card_hide_animation");
        // Both cards start the same animation together, so waiting on the first one covers both.
        first->flip_animation_completed.wait(
            [this, first, second] {
                first->shroud_card();
                second->shroud_card();
                // Only the first card lost its click handler during the try; connecting the second
                // again would make one click fire twice.
                first->card_clicked.connect([this, first] { _on_Card_clicked(first); }, this);
                after_try();
            },
            this, "memory: the two cards turn back");
        return;
    }
    // A pair: one copy leaves for the dealer, the other joins the run deck.
    second->card_clicked.disconnect_owner(this);
    // This move only hides the card at its end; the event goes on from the second card below.
    card_game::move_card(
        *first, SystemParameters::DEALER_POSITION, false,
        {[first] { first->hide(); }, first, "memory: the pair's first card leaves"});
    MacroController* controller = run_controller();
    if (controller == nullptr) {
        second->hide();
        after_try();
        return;
    }
    controller->run_state().deck.logically_add_card_to_deck(*second);
    controller->animate_adding_cards_to_deck(
        {second}, {[this] { after_try(); }, this, "memory: the pair's card joins the deck"});
}

void EventMemory::after_try() {
    // Cleared before the table reopens, because _on_Card_clicked() takes a null `first_card` as
    // the start of a new try.
    first_card = nullptr;
    second_card = nullptr;
    if (attempts <= 0) {
        end_the_event();
        return;
    }
    open_for_a_card();
}

void EventMemory::end_the_event() {
    waiting_ = false;
    release_decision();
    RunState* state = run();
    Card* last = nullptr;
    // Both cards of an unfound pair are still visible, so the search keeps each id once: two pairs
    // left are four cards but add at most two ids.
    for (Card* card : cards) {
        if (!card->is_visible()) continue;
        if (state != nullptr) {
            auto& extra = state->memory_extra_cards;
            if (std::find(extra.begin(), extra.end(), card->card_id) == extra.end())
                extra.push_back(card->card_id);
        }
        last = card;
    }
    if (last == nullptr) {
        Services::get().storefront.mark_once(PERFECT_ACHIEVEMENT);
        complete_event();
        return;
    }
    // The cards left go back together, but only the move of `last` carries the callback, so
    // complete_event() runs once.
    for (Card* card : cards) {
        if (!card->is_visible()) continue;
        if (card == last)
            card_game::move_card(
                *card, SystemParameters::DEALER_POSITION, false,
                {[this] { complete_event(); }, this, "memory: the cards left go back"});
        else
            card->movement_handler->move_card_to(SystemParameters::DEALER_POSITION);
    }
}

std::vector<EventScene::ClickableThing> EventMemory::clickable_things() const {
    if (!waiting_ || is_completed()) return {};
    std::vector<ClickableThing> things;
    // Leaves out the cards _on_Card_clicked() would ignore; names keep the table index, so with
    // card 0 turned the list starts at "card_1".
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i];
        if (!card->is_visible() || card == first_card) continue;
        things.push_back({{"card_" + std::to_string(i), card_click_point(*card)}, card});
    }
    return things;
}

}  // namespace game
