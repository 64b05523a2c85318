/*
 * Offers three drinks as choice cards. The first costs hit points and leads straight to giving up
 * a deck card; the other two also cost chips and first lay a Loyalty card on the table, restamp it
 * and put it into the run deck. The paths meet in open_removal, which ends the event once a card
 * has been removed or there is none to pick. The steps are chained through animation callbacks, so
 * each one starts when the one before has finished.
 */
#include "engine/text/translation.h"
#include "game/catalogue/event_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/encounter/choice_controller.h"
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
// The choice entries are built with these names and _on_Card_clicked recognises the clicked card
// by comparing card_name with them, so both places must share the constants.
constexpr std::string_view ONE = "EVENT_HAVE_A_DRINK_CHOICE_ONE_NAME";
constexpr std::string_view TWO = "EVENT_HAVE_A_DRINK_CHOICE_TWO_NAME";
constexpr std::string_view THREE = "EVENT_HAVE_A_DRINK_CHOICE_THREE_NAME";
constexpr std::string_view HIDE_FLIP = "card_hide_animation";
}  // namespace

EventHaveADrink::EventHaveADrink() : SubEvent("EventHaveADrink") {
    using P = EventParameters;
    // Fills the named placeholders of a translated description from the event parameters, so the
    // costs shown are the same constants that _on_Card_clicked charges.
    auto text = [](std::string_view key, std::vector<std::pair<std::string, std::string>> values) {
        return engine::format_named(Services::translate(key), values);
    };
    event_description = "EVENT_HAVE_A_DRINK_DESCRIPTION";
    choice_dictionary["1"] = choice_entry(
        std::string(ONE),
        text("EVENT_HAVE_A_DRINK_CHOICE_ONE_DESCRIPTION",
             {{"health_cost", std::to_string(P::HAVE_A_DRINK_CHOICE_ONE_HEALTH_COST)}}),
        "grey");
    choice_dictionary["2"] = choice_entry(
        std::string(TWO),
        text("EVENT_HAVE_A_DRINK_CHOICE_TWO_DESCRIPTION",
             {{"cost", std::to_string(P::HAVE_A_DRINK_CHOICE_TWO_CHIP_COST)},
              {"health_cost", std::to_string(P::HAVE_A_DRINK_CHOICE_TWO_HEALTH_COST)}}),
        "grey");
    choice_dictionary["3"] = choice_entry(
        std::string(THREE),
        text("EVENT_HAVE_A_DRINK_CHOICE_THREE_DESCRIPTION",
             {{"cost", std::to_string(P::HAVE_A_DRINK_CHOICE_THREE_CHIP_COST)},
              {"health_cost", std::to_string(P::HAVE_A_DRINK_CHOICE_THREE_HEALTH_COST)},
              {"starting_stamps",
               std::to_string(P::HAVE_A_DRINK_CHOICE_THREE_LOYALTY_CARD_STARTING_STAMPS)}}),
        "grey");
    card_pick = add_card_pick(*this);
}

void EventHaveADrink::_on_Card_clicked(Card* card) {
    using P = EventParameters;
    MacroController* controller = run_controller();
    // The first drink taken settles the room; a later click on a choice card stops here.
    if (controller == nullptr || initial_choice_made) return;
    const std::string& name = card->card_name;
    if (name == ONE) {
        // Always offered, so that the room always has a way on: with an empty deck there is no
        // card to give up after it, and the room ends.
        initial_choice_made = true;
        event_rules::pay_hitpoints(*controller, P::HAVE_A_DRINK_CHOICE_ONE_HEALTH_COST);
        open_removal(card);
        return;
    }
    if (name != TWO && name != THREE) return;
    const bool two = name == TWO;
    const int cost =
        two ? P::HAVE_A_DRINK_CHOICE_TWO_CHIP_COST : P::HAVE_A_DRINK_CHOICE_THREE_CHIP_COST;
    // Chips are charged before anything else changes. If the payment is refused,
    // initial_choice_made is still false and the player can click another drink.
    if (!event_rules::pay_chips(*controller, cost)) return;
    initial_choice_made = true;
    event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION);
    event_rules::pay_hitpoints(*controller, two ? P::HAVE_A_DRINK_CHOICE_TWO_HEALTH_COST
                                                : P::HAVE_A_DRINK_CHOICE_THREE_HEALTH_COST);
    bring_loyalty_card(card, two ? P::HAVE_A_DRINK_CHOICE_TWO_LOYALTY_CARD_STARTING_STAMPS
                                 : P::HAVE_A_DRINK_CHOICE_THREE_LOYALTY_CARD_STARTING_STAMPS);
}

void EventHaveADrink::bring_loyalty_card(Card* origin, int stamps) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // The choice card is remembered by id, because several animations pass before open_removal
    // needs it and a plain pointer could by then refer to a freed node.
    const engine::ObjectId origin_id = origin->get_instance_id();
    // Turns the clicked card's global position into the event's own coordinates, so the new card
    // starts where the choice lies: a choice at x 300 in an event at x 100 gives 200.
    const engine::Vector2 from = origin->get_global_position() - get_global_position();
    loyalty_card = lay_table_card(*this, LOYALTY_CARD_ID, from);
    loyalty_card->set_name("LoyaltyCard");
    loyalty_card->set_z_index(2);
    Card* card = loyalty_card;
    // Last step of the chain. The entry joins the run deck before the flight, which is for show,
    // so the Loyalty card is already in the deck when the removal pick opens.
    auto add_to_deck = [this, controller, card, stamps, origin_id] {
        RunDeckCard entry = RunDeckCard::of(*card);
        entry.x_value = stamps;
        controller->run_state().deck.logically_add_card_to_deck(entry);
        controller->animate_adding_cards_to_deck(
            {card}, {[this, origin_id] {
                         loyalty_card = nullptr;
                         open_removal(engine::object_from_id_as<Card>(origin_id));
                     },
                     this, "have a drink: the Loyalty card goes into the deck"});
    };
    // Face down, the stamps drawn, face up again.
    auto restamp = [card, stamps, add_to_deck] {
        card->shroud_card();
        card->set_card_x_value(stamps);
        if (card->card_effect_resource &&
            card->card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
            card->card_effect_resource->enact_card_instanced_effect(*card);
        // The wait is registered before reveal_card starts the flip, so the completion cannot be
        // missed.
        card->flip_animation_completed.wait(add_to_deck, card, "have a drink: the card turns up");
        card->reveal_card();
    };
    // The lambdas above run in the reverse of their written order: the card slides out and flips
    // face down, restamp changes it while its face is hidden, and after it flips up add_to_deck
    // follows.
    move_cards_in_turn(*this, {card},
                       {from + SystemParameters::HAVE_A_DRINK_ADD_LOYALTY_CARD_POSITION},
                       {[card, restamp] {
                            card->flip_animation_completed.wait(
                                restamp, card, "have a drink: the card turns down");
                            card->flip_animation_player->play(std::string(HIDE_FLIP));
                        },
                        this, "have a drink: the Loyalty card comes to the table"});
}

void EventHaveADrink::open_removal(Card* origin) {
    MacroController* controller = run_controller();
    if (controller == nullptr) return;
    // The removal cannot be declined; the deck is empty only after the cheap drink taken with
    // no cards, and then the room just ends.
    open_deck_pick(
        *this, *controller, *card_pick, origin, "CHOICE_PERMANENTLY_REMOVE",
        [this, controller](int index) {
            // Input closes before the removal animation, so no second card can be picked while the
            // first one leaves the deck.
            close_input_after_pick(*this);
            controller->remove_card_from_deck(index,
                                              {[this] { complete_event(); }, this,
                                               "have a drink: the card given up leaves the deck"});
        },
        [this] { complete_event(); });
}

}  // namespace game
