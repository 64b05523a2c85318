/*
 * Draws random eligible cards from the run deck, deals them by turns into a left and a right set,
 * and removes one set from the deck according to the choice clicked. Dealing is a chain:
 * lay_out_next lays one card and calls itself again when that card has landed. A click may come
 * before the chain ends; its name is then kept and act runs once the deck display has gone. act
 * burns one set and drops its deck entries, then send_back returns the other set card by card and
 * ends the event.
 */
#include <algorithm>

#include "game/catalogue/system_parameters.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {
// Lay off the right set and keep the left, or the other way round.
constexpr std::string_view LAY_OFF_RIGHT = "EVENT_LAYOFFS_CHOICE_ONE_NAME";
constexpr std::string_view LAY_OFF_LEFT = "EVENT_LAYOFFS_CHOICE_TWO_NAME";
constexpr double LEFT_START_X = 40;
// The canvas width less a card's width less 40.
constexpr double RIGHT_END_X = 543;
constexpr double SETS_Y = 135;
}  // namespace

EventLayoffs::EventLayoffs() : SubEvent("EventLayoffs") {
    event_description = "EVENT_LAYOFFS_DESCRIPTION";
    choice_dictionary["1"] =
        choice_entry(std::string(LAY_OFF_RIGHT), "EVENT_LAYOFFS_CHOICE_ONE_DESCRIPTION", "red");
    choice_dictionary["2"] =
        choice_entry(std::string(LAY_OFF_LEFT), "EVENT_LAYOFFS_CHOICE_TWO_DESCRIPTION", "red");
    add_event_id_card(*this, "DIALOGUE_CEO_NAME", 39);
}

void EventLayoffs::_ready() {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    say_line(controller, "EVENT_LAYOFFS_START");
    // These are positions in the run deck, not card ids, so two copies of one card stay distinct.
    // The list travels through the chain by value, because the callbacks run after this method has
    // returned.
    std::vector<int> eligible =
        event_rules::eligible_deck_indices(Services::get().cards, controller->run_state().deck);
    controller->animate_showing_deck({[this, eligible] { lay_out_next(eligible); }, this,
                                      "layoffs: the deck display slides in"});
}

void EventLayoffs::lay_out_next(std::vector<int> eligible) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    const int n = static_cast<int>(left_set.size() + right_set.size());
    // Stops at two full sets or when the eligible cards run out. With no eligible card it returns
    // here, before the draw below would be given an empty range.
    if (n >= std::min(static_cast<int>(eligible.size()), 2 * set_size)) {
        // Both sets are final from here on, so a click stored during the deal can now be carried
        // out.
        controller->animate_hiding_deck({[this] {
                                             set_up_ = true;
                                             if (!choice_made_name_.empty()) act(choice_made_name_);
                                         },
                                         this, "layoffs: the deck display slides out"});
        return;
    }
    auto taken = [this](int index) {
        return std::find(left_indexes.begin(), left_indexes.end(), index) != left_indexes.end() ||
               std::find(right_indexes.begin(), right_indexes.end(), index) != right_indexes.end();
    };
    auto& rng = Services::get().rng.events_rng;
    int index = 0;
    // Draws again until the index lies on neither side. The loop can end because fewer cards have
    // been laid than there are eligible indexes, so a free one remains.
    do {
        index = eligible[static_cast<size_t>(
            rng.randi_range(0, static_cast<int64_t>(eligible.size()) - 1))];
    } while (taken(index));
    Card* card = lay_table_card(
        *this, controller->run_state().deck.cards()[static_cast<size_t>(index)].card_id,
        SystemParameters::DECK_DISPLAY_POSITION);
    engine::Vector2 end;
    // Even counts go left and odd ones right, so with an odd number of cards the left set is one
    // larger.
    if (n % 2 == 0) {
        left_set.push_back(card);
        left_indexes.push_back(index);
        // n counts both sets, so neighbours on one side lie 40 apart: n = 0 lands at 40 and n = 2
        // at 80.
        end = {LEFT_START_X + 20 * n, SETS_Y};
    } else {
        right_set.push_back(card);
        right_indexes.push_back(index);
        // Counts back from the right end, so a full row ends at the same place whatever set_size
        // is: its last card has n = 2 * set_size - 1 and lands at 543 - 20 = 523.
        end = {RIGHT_END_X - 20 * (2 * set_size - n), SETS_Y};
    }
    move_cards_in_turn(
        *this, {card}, {end + table_offset()},
        {[this, eligible] { lay_out_next(eligible); }, this, "layoffs: a card comes to the table"});
}

void EventLayoffs::_on_event_initialised() {
    if (MacroController* controller = run_controller(); controller && controller->dialogue_manager)
        event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
}

void EventLayoffs::_on_Card_clicked(Card* card) {
    // The stored name doubles as the flag that a choice was made: the first click counts and later
    // ones are ignored. Until set_up_ is true the name just waits for the end of the deal.
    if (!choice_made_name_.empty()) return;
    choice_made_name_ = card->card_name;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    if (set_up_) act(choice_made_name_);
}

void EventLayoffs::act(const std::string& name) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    const bool right_goes = name == LAY_OFF_RIGHT;
    std::vector<Card*> laid_off = right_goes ? right_set : left_set;
    std::vector<int> indexes = right_goes ? right_indexes : left_indexes;
    std::vector<Card*> kept = right_goes ? left_set : right_set;
    for (Card* card : laid_off) {
        // Each burnt widget hides and frees itself in its own time; the deck changes below do not
        // wait for it.
        card->burn_complete.connect(
            [](Card* burnt) {
                burnt->hide();
                burnt->queue_free();
            },
            this, engine::CONNECT_ONE_SHOT);
        card->start_burn_animation();
    }
    // From the highest index down, so no removal shifts one still to come.
    std::sort(indexes.rbegin(), indexes.rend());
    for (int index : indexes)
        controller->run_state().deck.logically_remove_card_from_deck(index);
    controller->animate_showing_deck(
        {[this, kept] { send_back(0, kept); }, this, "layoffs: the deck display slides in"});
}

void EventLayoffs::send_back(size_t next, std::vector<Card*> kept) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // An empty kept set ends here at once, as when a single card was dealt to the left and the
    // left is laid off.
    if (next >= kept.size()) {
        controller->animate_hiding_deck({[this, controller] {
                                             after_line(*this, controller, "EVENT_LAYOFFS_END",
                                                        [this] { complete_event(); });
                                         },
                                         this, "layoffs: the deck display slides out"});
        return;
    }
    Card* card = kept[next];
    move_cards_in_turn(*this, {card}, {SystemParameters::DECK_DISPLAY_POSITION},
                       {[this, next, kept, card] {
                            // The kept cards' entries stayed in the run deck throughout, so hiding
                            // the widget is enough and nothing is added back.
                            card->hide();
                            send_back(next + 1, kept);
                        },
                        this, "layoffs: a kept card goes back to the deck"});
}

}  // namespace game
