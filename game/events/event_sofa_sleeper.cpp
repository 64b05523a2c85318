/*
 * Runs an event with a sleeper whose chance of waking grows with what the player does: take a
 * card, take chips, drop a card from the deck or leave. Each click closes input and makes one
 * random draw, which either wakes him or lets the choice go through. Taking and dropping a card
 * finish through chained callbacks, and the last of them opens input again. A waking sleeper costs
 * hitpoints and ends the event.
 */
#include "game/events/event_sofa_sleeper.h"

#include <cmath>

#include "engine/core/timer.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/events/sub_event_parts.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

using States = InteractionState::States;

namespace {

constexpr std::string_view kDescription = "EVENT_SOFA_SLEEPER_DESCRIPTION";
constexpr std::string_view kWokeUp = "EVENT_SOFA_SLEEPER_WOKE_UP";

ChoiceEntry sofa_choice(std::string_view name, std::string description, std::string colour,
                        engine::Vector2 place) {
    ChoiceEntry entry;
    entry.name = std::string(name);
    entry.description = std::move(description);
    entry.card_colour = std::move(colour);
    entry.custom_position = place;
    return entry;
}

}  // namespace

// Rounds to the nearest whole percent. A plain cast would cut off: 0.29 x 100 comes out just below
// 29 and would show as 28.
std::string EventSofaSleeper::percent(double chance) {
    return std::to_string(static_cast<long long>(std::lround(chance * 100)));
}

EventSofaSleeper::EventSofaSleeper() : SubEvent("EventSofaSleeper") {
    const std::string damage = std::to_string(fail_damage);
    // The click handler compares card_name with these same name constants, so an entry with
    // another name would end up in its last branch and end the event.
    choice_dictionary["1"] = sofa_choice(
        TAKE_CARD,
        filled_text("EVENT_SOFA_SLEEPER_CHOICE_ONE_DESCRIPTION",
                    {{"fail_damage", damage}, {"chance_increase", percent(TAKE_CARD_CHANCE_STEP)}}),
        "green", {50, 135});
    choice_dictionary["2"] =
        sofa_choice(TAKE_CHIPS,
                    filled_text("EVENT_SOFA_SLEEPER_CHOICE_TWO_DESCRIPTION",
                                {{"fail_damage", damage},
                                 {"chip_reward", std::to_string(CHIP_REWARD)},
                                 {"chance_increase", percent(TAKE_CHIPS_CHANCE_STEP)}}),
                    "grey", {115, 135});
    choice_dictionary["3"] = sofa_choice(
        DROP_CARD,
        filled_text("EVENT_SOFA_SLEEPER_CHOICE_THREE_DESCRIPTION",
                    {{"fail_damage", damage}, {"chance_increase", percent(DROP_CARD_CHANCE_STEP)}}),
        "red", {468, 135});
    choice_dictionary["4"] =
        sofa_choice(LEAVE, Services::translate("EVENT_SOFA_SLEEPER_CHOICE_FOUR_DESCRIPTION"),
                    "grey", {533, 135});
    // The opening text calls its placeholder "chance", while the texts filled by describe_take()
    // use "chance_to_wake".
    description_ = filled_text(kDescription, {{"chance", percent(chance_to_wake)}});
    event_description = description_;

    // One card node serves every card taken; take_card() gives it a new id and start position each
    // time.
    reward_card = make_child<Card>("RewardCard");
    reward_card->add_to_group("choices");
    reward_card->hide();
    delay_timer = make_child<engine::Timer>("DelayTimer");
    // One-shot, since each pause is started by hand and must end just once.
    delay_timer->set_one_shot(true);
    delay_timer->set_wait_time(DELAY_TIME);
    woken_sleeper =
        event_parts::make_character_card(*this, "EVENT_SOFA_SLEEPER_NAME", SLEEPER_PORTRAIT_FRAME);
    // The two character cards are two states of one sleeper, and wake_up() swaps which is visible.
    woken_sleeper->hide();
    sleeping_sleeper = event_parts::make_character_card(*this, "EVENT_SOFA_SLEEPER_ASLEEP_NAME",
                                                        SLEEPER_PORTRAIT_FRAME);
    sleeping_sleeper->set_modulate(SLEEPING_TINT);
    choice_controller = make_child<ChoiceController>();
}

// Closes input first. Every branch must then open it again or end the event, or the player would
// be stuck.
void EventSofaSleeper::_on_Card_clicked(Card* card) {
    MacroController* run = run_controller();
    if (run == nullptr || awake_) return;
    choice_made_name = card->card_name;
    event_parts::request_state(States::NO_INTERACTION);
    // Drawn for leaving too, so each accepted click uses up exactly one number of action_rng.
    const double draw = Services::get().rng.action_rng.randf();
    // Tested against the chance from before this click, as a take raises it only afterwards. At
    // 0.25 a draw of 0.2 wakes him and one of 0.25 does not; at 0 no draw can.
    if (draw < chance_to_wake && choice_made_name != LEAVE) {
        wake_up();
    } else if (choice_made_name == TAKE_CARD) {
        take_card();
    } else if (choice_made_name == TAKE_CHIPS) {
        event_rules::gain_chips(*run, CHIP_REWARD);
        increase_chance_to_wake(TAKE_CHIPS_CHANCE_STEP);
        describe_take("EVENT_SOFA_SLEEPER_CHOICE_TWO_SUCCESS");
        open_input();
    } else if (choice_made_name == DROP_CARD) {
        drop_card();
    } else {
        complete_event();
    }
    // Runs last because the branches above may have replaced description_.
    show_description(*this, description_);
}

void EventSofaSleeper::wake_up() {
    // Blocks further clicks until the delayed complete_event().
    awake_ = true;
    sleeping_sleeper->hide();
    woken_sleeper->show();
    description_ = Services::translate(kWokeUp);
    if (MacroController* run = run_controller()) event_rules::pay_hitpoints(*run, fail_damage);
    // The take that woke him gives nothing.
    delay_timer->set_wait_time(delay_timer->get_wait_time() * 2);
    delay_timer->timeout.wait([this] { complete_event(); }, this, "the sofa sleeper's blow");
    delay_timer->start();
}

void EventSofaSleeper::take_card() {
    // Raised before the text is filled in, so that the text names the new chance.
    increase_chance_to_wake(TAKE_CARD_CHANCE_STEP);
    describe_take("EVENT_SOFA_SLEEPER_CHOICE_ONE_SUCCESS");
    // Not checked for null here, because _on_Card_clicked() has already done so.
    MacroController* run = run_controller();
    RunDeck& deck = run->run_state().deck;
    reward_card->set_card_id(
        Services::get().cards.get_random_reward_card_id(true, deck.player_deck()));
    reward_card->set_position(REWARD_CARD_START);
    reward_card->show();
    if (SimpleChoiceEvent* h = host()) report_hover(*h->hover_controller, *reward_card);
    // The steps follow one another: the card rises, the timer runs, the card joins the deck and
    // flies there, and only then does input open. A take before that would move the same card node
    // again.
    move_cards_in_turn(*this, {reward_card}, {REWARD_CARD_END},
                       {[this] {
                            delay_timer->timeout.wait(
                                [this] {
                                    // Looked up again, as this runs some time after the click.
                                    MacroController* r = run_controller();
                                    if (r == nullptr) return;
                                    r->run_state().deck.logically_add_card_to_deck(*reward_card);
                                    r->animate_adding_cards_to_deck(
                                        {reward_card}, {[this] { open_input(); }, this,
                                                        "the sofa sleeper's card joins the deck"});
                                },
                                this, "the pause after the sofa sleeper's card");
                            delay_timer->start();
                        },
                        this, "the sofa sleeper's card rises"});
}

void EventSofaSleeper::drop_card() {
    MacroController* run = run_controller();
    std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
    // With no card to drop, input opens again and the chance stays as it was.
    if (deck.empty()) {
        open_input();
        return;
    }
    // The risk grows as soon as the deck is opened, before a card has been picked.
    increase_chance_to_wake(DROP_CARD_CHANCE_STEP);
    describe_take("EVENT_SOFA_SLEEPER_CHOICE_THREE_SUCCESS");
    // Borrowed pointers: the cards belong to the local deck vector and are destroyed when this
    // method returns. The callbacks therefore work with an index and not with a card.
    std::vector<Card*> cards;
    for (const auto& c : deck)
        cards.push_back(c.get());
    // Falls back to the event itself where the run has no id card.
    engine::Node* origin =
        run->id_card != nullptr ? static_cast<engine::Node*>(run->id_card) : this;
    event_rules::open_card_pick(
        *choice_controller, origin, choice_list_of(cards), "CHOICE_PERMANENTLY_REMOVE", this,
        [this](int index) {
            MacroController* r = run_controller();
            if (r == nullptr) return;
            // Input stays closed until the card has left the deck, so that no take starts
            // while the deck display still reads the index.
            choice_controller->request_interaction_state_after_pick(States::NO_INTERACTION);
            r->remove_card_from_deck(index, {[this] { open_input(); }, this,
                                             "the card dropped at the sofa leaves the deck"});
        },
        [this] { open_input(); });
}

// Only stores the text; _on_Card_clicked() shows it at its end. Call it after the chance has been
// raised.
void EventSofaSleeper::describe_take(std::string_view key) {
    description_ = filled_text(key, {{"chance_to_wake", percent(chance_to_wake)}});
}

void EventSofaSleeper::open_input() {
    event_parts::request_state(States::PLAYING);
}

}  // namespace game
