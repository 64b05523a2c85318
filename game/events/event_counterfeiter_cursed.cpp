/*
 * Sells a copy of a deck card and adds a random cursed five along with it. Two chains run side by
 * side: _ready starts dealing the four fives to the table, while a click pays, opens the deck pick
 * and brings the copy into the deck. They meet at add_cursed_card, which needs both finished;
 * set_up_ and after_set_up_ let the later of the two start it. The drawn five follows the copy
 * into the deck, the others burn, and the event completes. The leave button completes it directly
 * and is disabled once the price is paid.
 */
#include <algorithm>

#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_deck.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/standard_button.h"

namespace game {

namespace {
constexpr std::string_view COPY = "EVENT_COUNTERFEITER_CURSED_CHOICE_ONE_NAME";
// The cursed fives of cups, wands, pentacles and swords.
constexpr std::string_view CURSED_CARD_IDS[] = {"296", "297", "298", "299"};
constexpr double CURSED_START_X = 480;
constexpr engine::Vector2 COPY_POSITION{65, 135};
constexpr double TABLE_Y = 135;
}  // namespace

EventCounterfeiterCursed::EventCounterfeiterCursed() : SubEvent("EventCounterfeiterCursed") {
    // Fills the price in from copy_cost, the same value that is charged on the click, so text and
    // charge agree.
    auto filled = [this](std::string_view key) {
        return engine::format_named(Services::translate(key),
                                    {{"chip_cost", std::to_string(copy_cost)}});
    };
    event_description = filled("EVENT_COUNTERFEITER_CURSED_DESCRIPTION");
    choice_dictionary["1"] = choice_entry(
        std::string(COPY), filled("EVENT_COUNTERFEITER_CURSED_CHOICE_ONE_DESCRIPTION"), "grey");
    // A copy needs a card to copy: with an empty deck the offer is not made.
    choice_dictionary["1"].offered = [this] {
        RunState* state = run();
        return state != nullptr && state->deck.size() > 0;
    };
    add_event_id_card(*this, "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_NAME", 19);
    card_pick = add_card_pick(*this);
    leave_button = add_leave_button(*this, [this] { complete_event(); });
}

void EventCounterfeiterCursed::_ready() {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    say_line(controller, "EVENT_COUNTERFEITER_CURSED_START");
    lay_out_cursed(0);
}

// Deals the five at index next and calls itself when that card has arrived. Indexes 0 to 3 end at
// x 480, 500, 520 and 540, before the table offset is added; index 4 finishes the layout.
void EventCounterfeiterCursed::lay_out_cursed(size_t next) {
    if (next >= std::size(CURSED_CARD_IDS)) {
        set_up_ = true;
        // The stored step is emptied before it is called, so it runs once.
        if (after_set_up_) std::exchange(after_set_up_, nullptr)();
        return;
    }
    Card* card = lay_table_card(*this, CURSED_CARD_IDS[next], SystemParameters::DEALER_POSITION);
    // Listed before it moves, so cursed_cards can be incomplete until set_up_ is true.
    cursed_cards.push_back(card);
    const engine::Vector2 end{CURSED_START_X + 20.0 * static_cast<double>(next), TABLE_Y};
    move_cards_in_turn(*this, {card}, {end + table_offset()},
                       {[this, next] { lay_out_cursed(next + 1); }, this,
                        "counterfeiter: a cursed five comes to the table"});
}

void EventCounterfeiterCursed::_on_event_initialised() {
    if (MacroController* controller = run_controller(); controller && controller->dialogue_manager)
        event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
}

void EventCounterfeiterCursed::_on_Card_clicked(Card* card) {
    MacroController* controller = run_controller();
    if (controller == nullptr || chosen_ || card->card_name != COPY) return;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    // Checked before the price: with no card to copy nothing is paid and no pick opens.
    if (controller->run_state().deck.size() == 0) {
        event_rules::set_interaction_state(InteractionState::States::PLAYING);
        return;
    }
    if (!event_rules::pay_chips(*controller, copy_cost)) return;
    // Set only after the payment has succeeded; from here on another click on the offer is
    // ignored.
    chosen_ = true;
    leave_button->disable_button();
    open_deck_pick(
        *this, *controller, *card_pick, card, "CHOICE_PERMANENTLY_ADD",
        [this](int index) {
            close_input_after_pick(*this);
            copy_card(index);
        },
        [] { event_rules::set_interaction_state(InteractionState::States::PLAYING); });
}

void EventCounterfeiterCursed::copy_card(int deck_index) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    const RunDeckCard picked = controller->run_state().deck.card_at(deck_index);
    // A new card of the same id and foil: its x value and wear are its own.
    RunDeckCard fresh;
    fresh.card_id = picked.card_id;
    fresh.foil = picked.foil;
    Card* copy = lay_table_card(*this, fresh.instance(), SystemParameters::DEALER_POSITION);
    copy->set_name("CopiedCard");
    // Each step starts in the completion of the one before: copy to the table, display in, copy to
    // the display. The run deck changes only when the copy has arrived there, and the display
    // stays out for the cursed five that follows.
    move_cards_in_turn(
        *this, {copy}, {COPY_POSITION},
        {[this, controller, copy] {
             controller->animate_showing_deck(
                 {[this, controller, copy] {
                      move_cards_in_turn(
                          *this, {copy}, {SystemParameters::DECK_DISPLAY_POSITION},
                          {[this, controller, copy] {
                               copy->hide();
                               controller->run_state().deck.logically_add_card_to_deck(*copy);
                               // Drawing early would choose among only the fives dealt so far:
                               // with two listed, the other two could not come up. The draw is
                               // therefore left for lay_out_cursed to start.
                               if (set_up_)
                                   add_cursed_card();
                               else
                                   after_set_up_ = [this] { add_cursed_card(); };
                           },
                           this, "counterfeiter: the copy goes into the deck"});
                  },
                  this, "counterfeiter: the deck display slides in"});
         },
         this, "counterfeiter: the copy comes to the table"});
}

void EventCounterfeiterCursed::add_cursed_card() {
    MacroController* controller = run_controller();
    if (controller == nullptr || cursed_cards.empty()) return;
    // The range includes both ends, so four cards give 0 to 3. A draw of 1 sends 297 to the deck
    // and leaves 296, 298 and 299 on the table.
    const auto drawn = static_cast<size_t>(Services::get().rng.events_rng.randi_range(
        0, static_cast<int64_t>(cursed_cards.size()) - 1));
    Card* cursed = cursed_cards[drawn];
    move_cards_in_turn(
        *this, {cursed}, {SystemParameters::DECK_DISPLAY_POSITION},
        {[this, controller, cursed, drawn] {
             cursed->hide();
             controller->run_state().deck.logically_add_card_to_deck(*cursed);
             // The index from the draw still fits, because the layout is over and nothing else
             // here changes the list while the card moves.
             cursed_cards.erase(cursed_cards.begin() + static_cast<std::ptrdiff_t>(drawn));
             controller->animate_hiding_deck(
                 {[this] {
                      // The fives not drawn burn away; the room ends with the first to finish.
                      if (cursed_cards.empty()) {
                          complete_event();
                          return;
                      }
                      // One wait is enough because the burns are started together below; hiding
                      // every leftover card in it covers those that have not quite finished.
                      cursed_cards.front()->burn_complete.wait(
                          [this](Card*) {
                              for (Card* left : cursed_cards)
                                  left->hide();
                              complete_event();
                          },
                          this, "counterfeiter: the cursed fives not drawn burn away");
                      // Started after the wait is in place, so the end of the first card's burn
                      // cannot be missed.
                      for (Card* left : cursed_cards)
                          left->start_burn_animation();
                  },
                  this, "counterfeiter: the deck display slides out"});
         },
         this, "counterfeiter: the cursed five goes into the deck"});
}

std::vector<SubEvent::OwnClickable> EventCounterfeiterCursed::own_clickables() const {
    std::vector<OwnClickable> out;
    add_leave_clickable(leave_button, out);
    return out;
}

}  // namespace game
