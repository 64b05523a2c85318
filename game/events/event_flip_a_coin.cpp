/*
 * Runs the coin flip from the offer to the payout. A click on the flip choice opens a pick over
 * the run deck; the picked card is laid on the table as a separate object, and flip() draws the
 * result once and stores it in result. The spin, the sound, the closing line and the payout read
 * that stored value. The deck itself changes only in heads() or tails(), through
 * chosen_card_index_in_deck, so leaving before then costs nothing. Each step starts the next
 * through a callback, and the paths meet in complete_event().
 */
#include "game/events/event_flip_a_coin.h"

#include "engine/anim/tween.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/seeded_rng.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_rules.h"
#include "game/events/spinning_card.h"
#include "game/events/sub_event_parts.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

using engine::Vector2;

namespace {

constexpr std::string_view kDescription = "EVENT_FLIP_A_COIN_DESCRIPTION";
constexpr std::string_view kNothingToStake = "EVENT_FLIP_A_COIN_NO_STAKE_DESCRIPTION";
constexpr std::string_view kChoiceText = "EVENT_FLIP_A_COIN_CHOICE_TEXT";

// Takes a pointer to a member of the sound table, so the caller names the sound and the lookup
// waits until the services are known to exist. Without services or a player it stays silent.
void play_sound(std::shared_ptr<engine::AudioStream> SoundEffect::*which) {
    Services* services = Services::current();
    if (services == nullptr) return;
    if (SoundEffectPlayer* player = services->sound_player())
        player->play_card_sound(services->sounds.*which, false);
}

}  // namespace

EventFlipACoin::EventFlipACoin() : SubEvent("EventFlipACoin") {
    event_description = std::string(kDescription);
    ChoiceEntry flip;
    flip.name = std::string(FLIP_NAME);
    flip.description = "EVENT_FLIP_A_COIN_HOVER_DESCRIPTION";
    // The two offers test opposite values of has_stake_, so exactly one of them holds. They
    // capture this and read the flag when asked, because _ready() sets it only after this
    // constructor has run.
    flip.offered = [this] { return has_stake_; };
    choice_dictionary["1"] = std::move(flip);
    // Nothing to stake: the only way on is out.
    ChoiceEntry leave;
    leave.name = std::string(SimpleChoiceEvent::LEAVE_NAME);
    leave.description = std::string(SimpleChoiceEvent::LEAVE_DESCRIPTION);
    leave.offered = [this] { return !has_stake_; };
    choice_dictionary["2"] = std::move(leave);

    id_card = event_parts::make_character_card(*this, event_parts::COLLECTOR_NAME,
                                               event_parts::COLLECTOR_PORTRAIT_FRAME);
    choice_controller = make_child<ChoiceController>();
    static_coin = make_child<engine::Sprite>("StaticCoin");
    static_coin->hide();
    spinning_card = make_child<SpinningCard>();
    spinning_card->hide();
}

// A missing run counts as an empty deck. The description is swapped here because the constructor
// could not yet know the deck.
void EventFlipACoin::_ready() {
    const RunState* state = run();
    has_stake_ = state != nullptr && !state->deck.empty();
    if (!has_stake_) event_description = std::string(kNothingToStake);
    say_line(run_controller(), "EVENT_FLIP_A_COIN_START");
}

void EventFlipACoin::_on_Card_clicked(Card* card) {
    // Once a stake is under way further clicks are dropped, so a second pick cannot open over the
    // first.
    if (staking_) return;
    if (card->card_name != FLIP_NAME) {
        complete_event();
        return;
    }
    MacroController* run = run_controller();
    // Checked before staking_ is set, so a click without a run leaves the room as it was.
    if (run == nullptr) return;
    staking_ = true;
    // The place of the clicked choice is kept because the coin and the spinning card later appear
    // there.
    coin_place = card->get_position();
    card->hide();
    // The overlay copies the cards; the objects built for it die with this block.
    std::vector<std::unique_ptr<Card>> deck = run->get_instanced_deck();
    std::vector<Card*> cards;
    for (const auto& c : deck)
        cards.push_back(c.get());
    // The index handed to on_card_picked() is used as a deck index, so the list must keep the
    // deck's order, without filtering or sorting.
    const bool opened = event_rules::open_card_pick(
        *choice_controller, card, choice_list_of(cards), kChoiceText, this,
        [this](int index) { on_card_picked(index); },
        // The deck went empty after the room opened: nothing is staked.
        [this] { complete_event(); });
    if (opened) choice_controller->set_explanation_text(ChoiceController::ORDER_ADDED, kChoiceText);
}

// An index outside the deck ends the event with nothing staked; past this check the same index
// serves the payout.
void EventFlipACoin::on_card_picked(int deck_index) {
    MacroController* run = run_controller();
    if (run == nullptr || !run->run_state().deck.is_index(deck_index)) {
        complete_event();
        return;
    }
    // Nothing of the room is clicked after the pick; its lines are dismissed as ever.
    choice_controller->request_interaction_state_after_pick(
        InteractionState::States::NO_INTERACTION);
    chosen_card_index_in_deck = deck_index;
    show_description(*this, Services::translate("EVENT_FLIP_A_COIN_DESCRIPTION_TWO"));

    const Vector2 from = run->id_card != nullptr ? run->id_card->get_global_position()
                                                 : SystemParameters::DEALER_POSITION;
    // The card on the table is an instance made from the deck's entry. The entry stays in the deck
    // until the coin has landed.
    stake_card = lay_card(run->run_state().deck.card_at(deck_index).instance(), from);
    auto tween = engine::create_tween(*stake_card);
    tween
        ->tween_property([this] { return stake_card->get_position(); },
                         [this](Vector2 p) { stake_card->set_position(p); }, STAKE_CARD_POSITION,
                         STAKE_MOVE_TIME)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);

    // The sprite gets the card centre added, while flip() sets the spinning card at coin_place
    // itself. The resting coin shows heads whatever the result will be.
    static_coin->set_position(coin_place + SpinningCard::CARD_CENTRE);
    show_art_frame(*static_coin, CardServices::from_current().card_art, art_frame(HEADS_ID));
    static_coin->show();
    after_line(*this, run, "EVENT_FLIP_A_COIN_PHASE_TWO", [this] { flip(); });
}

void EventFlipACoin::flip() {
    static_coin->hide();
    spinning_card->set_position(coin_place);
    spinning_card->show();
    // One draw settles the result before the animation starts: 0.73 gives heads, 0.5 gives tails.
    // The spin is only told which face to end on.
    result = side_of(Services::get().rng.rewards_rng.randf());
    const bool heads = result == Result::HEADS;
    spinning_card->start_spin_animation(std::string(heads ? HEADS_ID : TAILS_ID), false,
                                        std::string(HEADS_ID), std::string(TAILS_ID),
                                        {[this] { on_spin_completed(); }, this, "the coin lands"});
    play_sound(&SoundEffect::LOOT_BOX_SPIN);
}

void EventFlipACoin::on_spin_completed() {
    const bool heads = result == Result::HEADS;
    play_sound(heads ? &SoundEffect::LOOT_BOX_WIN : &SoundEffect::ERROR);
    after_line(*this, run_controller(),
               heads ? "EVENT_FLIP_A_COIN_HEADS" : "EVENT_FLIP_A_COIN_TAILS",
               [this] { show_outcome(); });
}

void EventFlipACoin::show_outcome() {
    spinning_card->hide();
    if (result == Result::HEADS)
        heads();
    else
        tails();
}

// Lays two copies over the staked card, fans the three out and touches the deck only when the fan
// has finished.
void EventFlipACoin::heads() {
    MacroController* run = run_controller();
    if (run == nullptr) return;
    const RunDeckCard staked = RunDeckCard::of(*stake_card);
    const Vector2 at = stake_card->get_position();
    first_copy = lay_card(staked.instance(), at);
    second_copy = lay_card(staked.instance(), at);
    auto tween = engine::create_tween(*this);
    tween->set_parallel(true);
    int step = 1;
    for (Card* card : {stake_card, first_copy, second_copy}) {
        // The setter finds the card again by its id on each step, so it does nothing for a card
        // that is gone.
        const engine::ObjectId id = card->get_instance_id();
        tween->tween_callback(play_shove_sound);
        tween
            ->tween_property([card] { return card->get_position(); },
                             [id](Vector2 p) {
                                 // The steps are 1, 2 and 3, so from x = 120 the cards end at 132,
                                 // 144 and 156.
                                 if (auto* c = engine::object_from_id_as<Card>(id))
                                     c->set_position(p);
                             },
                             at + Vector2(HEADS_FAN_STEP * step++, 0), STAKE_MOVE_TIME)
            .set_trans(engine::TransitionType::Back)
            .set_ease(engine::EaseType::InOut);
    }
    tween->finished.connect(
        [this] {
            MacroController* r = run_controller();
            if (r == nullptr) return;
            RunDeck& deck = r->run_state().deck;
            // Both copies go in at the same index and push the staked card back: picked at 4, the
            // copies take 4 and 5 and the staked card moves to 6.
            deck.logically_add_card_to_deck(*stake_card, chosen_card_index_in_deck);
            deck.logically_add_card_to_deck(*stake_card, chosen_card_index_in_deck);
            r->animate_adding_cards_to_deck(
                {second_copy, first_copy, stake_card},
                {[this] { complete_event(); }, this, "the coin's winnings fly into the deck"});
        },
        this, engine::CONNECT_ONE_SHOT);
}

// The handler is connected before the burn starts so its end cannot be missed. The deck entry goes
// at once, while the burning card on the table lives on as its own object.
void EventFlipACoin::tails() {
    MacroController* run = run_controller();
    if (run == nullptr) return;
    stake_card->burn_complete.connect(
        [this](Card* burnt) {
            burnt->hide();
            complete_event();
        },
        this, engine::CONNECT_ONE_SHOT);
    stake_card->start_burn_animation();
    run->run_state().deck.logically_remove_card_from_deck(chosen_card_index_in_deck);
}

// Hands the card to the scene tree and returns a plain pointer to it. The global position is set
// after add_child, when the card has its parent. Hover reporting is added only if the host has a
// hover controller.
Card* EventFlipACoin::lay_card(std::unique_ptr<Card> made, Vector2 at) {
    Card* card = add_child(std::move(made));
    card->set_global_position(at);
    card->add_to_group("choices");
    if (SimpleChoiceEvent* h = host())
        if (HoverController* hover = h->hover_controller) report_hover(*hover, *card);
    return card;
}

}  // namespace game
