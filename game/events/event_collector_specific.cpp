/*
 * Has the collector ask for one random eligible deck card, which the player gives up or keeps.
 * _ready gathers the eligible cards and slides the deck display in; the chosen card then travels
 * to the table and the display slides out. The player may choose before that is over, so the click
 * is stored in choice_made_name_ and act runs from whichever comes second, the click or the end of
 * the layout. Giving burns the card and removes it from the run deck; keeping sends it back to the
 * display.
 */
#include <memory>

#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_deck.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {
constexpr std::string_view GIVE = "EVENT_COLLECTOR_SPECIFIC_CHOICE_ONE_NAME";
constexpr std::string_view KEEP = "EVENT_COLLECTOR_SPECIFIC_CHOICE_TWO_NAME";
}  // namespace

EventCollectorSpecific::EventCollectorSpecific() : SubEvent("EventCollectorSpecific") {
    event_description = "EVENT_COLLECTOR_SPECIFIC_DESCRIPTION";
    choice_dictionary["1"] =
        choice_entry(std::string(GIVE), "EVENT_COLLECTOR_SPECIFIC_CHOICE_ONE_DESCRIPTION", "grey");
    // With no eligible card the collector wants nothing the player could give.
    choice_dictionary["1"].offered = [this] { return !eligible_.empty(); };
    choice_dictionary["2"] =
        choice_entry(std::string(KEEP), "EVENT_COLLECTOR_SPECIFIC_CHOICE_TWO_DESCRIPTION", "grey");
    add_event_id_card(*this, "DIALOGUE_COLLECTOR_NAME", 11);
}

void EventCollectorSpecific::_ready() {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    eligible_ =
        event_rules::eligible_deck_indices(Services::get().cards, controller->run_state().deck);
    say_line(controller, "EVENT_COLLECTOR_SPECIFIC_START");
    controller->animate_showing_deck(
        {[this] { lay_out_wanted_card(); }, this, "collector: the deck display slides in"});
}

void EventCollectorSpecific::lay_out_wanted_card() {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // Used with and without a card to lay out, so the deck display is hidden and set_up_ becomes
    // true either way.
    auto finish = [this, controller] {
        controller->animate_hiding_deck({[this] {
                                             set_up_ = true;
                                             if (!choice_made_name_.empty()) act(choice_made_name_);
                                         },
                                         this, "collector: the deck display slides out"});
    };
    if (eligible_.empty()) {
        finish();
        return;
    }
    // The upper bound is inclusive, hence the size minus one. With eligible_ holding 2, 5 and 7, a
    // draw of 1 selects deck index 5. This is a position in the deck, so the deck must keep its
    // order until act uses it.
    chosen_card_index = eligible_[static_cast<size_t>(
        Services::get().rng.events_rng.randi_range(0, static_cast<int64_t>(eligible_.size()) - 1))];
    // The deck card as it is: wear, foil, id and its instanced look (a Loyalty card's stamps).
    wanted_card =
        lay_table_card(*this, controller->run_state().deck.card_at(chosen_card_index).instance(),
                       SystemParameters::DEALER_POSITION);
    wanted_card->set_name("WantedCard");
    move_cards_in_turn(*this, {wanted_card}, {WANTED_CARD_POSITION + table_offset()},
                       {finish, this, "collector: the wanted card comes to the table"});
}

void EventCollectorSpecific::_on_event_initialised() {
    // The choices open when the player has read the opening line (clearing it opens input).
    if (MacroController* controller = run_controller(); controller && controller->dialogue_manager)
        event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
}

void EventCollectorSpecific::_on_Card_clicked(Card* card) {
    // Only the first click counts; a second one could run act twice.
    if (!choice_made_name_.empty()) return;
    choice_made_name_ = card->card_name;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (set_up_) act(choice_made_name_);
}

void EventCollectorSpecific::act(const std::string& name) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    RunState& state = controller->run_state();
    // Without a card on the table, a give falls through to the keeping path.
    if (name == GIVE && wanted_card != nullptr) {
        // The room ends when this line is cleared and does not wait for the burn.
        after_line(*this, controller, "EVENT_COLLECTOR_SPECIFIC_END_DID_SWAP",
                   [this] { complete_event(); });
        wanted_card->burn_complete.connect([](Card* burnt) { burnt->hide(); }, this,
                                           engine::CONNECT_ONE_SHOT);
        wanted_card->start_burn_animation();
        state.deck.logically_remove_card_from_deck(chosen_card_index);
        // The collector's fight that stood in the next slot is off: the slot is drawn anew.
        const size_t next = static_cast<size_t>(state.encounter_count + 1);
        if (next < state.floor_rooms_array.size()) state.floor_rooms_array[next].reset();
        return;
    }
    // The room ends when the line is cleared and the kept card is back in the deck, so the
    // deck display never stays out after the room.
    auto parts_left = std::make_shared<int>(wanted_card != nullptr ? 2 : 1);
    auto part_done = [this, parts_left] {
        if (--*parts_left == 0) complete_event();
    };
    after_line(*this, controller, "EVENT_COLLECTOR_SPECIFIC_END_NO_SWAP", part_done);
    if (wanted_card == nullptr) return;
    // Each step starts when the one before it ends: display in, card to the display, card hidden,
    // display out. The last one reports the second part.
    controller->animate_showing_deck(
        {[this, controller, part_done] {
             move_cards_in_turn(
                 *this, {wanted_card}, {SystemParameters::DECK_DISPLAY_POSITION},
                 {[this, controller, part_done] {
                      wanted_card->hide();
                      controller->animate_hiding_deck(
                          {part_done, this, "collector: the deck display slides out"});
                  },
                  this, "collector: the kept card goes back to the deck"});
         },
         this, "collector: the deck display slides in"});
}

}  // namespace game
