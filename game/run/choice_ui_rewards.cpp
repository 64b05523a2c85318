// The reward offer after a won encounter and the plain shop.

#include <algorithm>
#include <array>

#include "engine/input/hover_area.h"
#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/choice_ui.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"
#include "game/widgets/unread_badge.h"

namespace game {

using States = InteractionState::States;

namespace {

constexpr std::string_view kChooseACard = "CHOOSE_A_CARD";
constexpr std::string_view kShopDescription = "EVENT_SHOP_DESCRIPTION";
constexpr std::string_view kDealerName = "EVENT_DEALER_NAME";
// While this mark is not cleared, the mystery card carries an unread badge. The first paid reveal
// clears it for later offers.
constexpr std::string_view kMysteryCardSeen = "mystery_card_seen";
// The floors whose boss stands in slot 8 and pays a foil offer.
constexpr std::array<std::string_view, 4> kFoilOfferFloors = {"lounge", "head_office", "basement",
                                                              "dungeon"};

// A linear search, which is enough for the handful of ids in an offer.
bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// `count` different ids, each drawn again while it is already among them.
template <typename Draw>
std::vector<std::string> draw_different(size_t count, Draw draw) {
    // Draws a, a, b, c with count 3 give a, b, c. The draw must be able to produce at least count
    // different ids, because the loops have no other way out.
    std::vector<std::string> ids;
    while (ids.size() < count) {
        std::string id = draw();
        while (contains(ids, id))
            id = draw();
        ids.push_back(std::move(id));
    }
    return ids;
}

}  // namespace

// --- the offer ---

void ChoiceUI::present_rewards() {
    if (reward_card_choice == nullptr || run() == nullptr) return;
    screen_ = Screen::REWARDS;
    update_player_wait();
    // The ids are set before the cards are dealt, so each card already has its new identity when
    // it starts to move.
    draw_offer();
    std::vector<Card*> cards(reward_cards.begin(), reward_cards.end());
    // The same card objects serve every offer, so the flag keeps a later offer from wiring them a
    // second time.
    if (!rewards_wired_) {
        for (Card* card : cards)
            wire_card(*card, true);
        rewards_wired_ = true;
    }
    // Places match reward_cards by index, and the last one, index 3, is the mystery card.
    deal_cards(cards, {REWARD_PLACES.begin(), REWARD_PLACES.end()});
    set_explanation_label_text(kChooseACard);
    skip_reward_button->enable_button();
    skip_reward_button->show();
    show_only(reward_card_choice);
}

// Fills the first three cards openly and the fourth face down. Relies on present_rewards having
// checked that there is a run.
void ChoiceUI::draw_offer() {
    RunState& state = *run();
    CardList& catalogue = services_.cards;
    const bool tavern_first_encounter =
        state.floor_name == "tavern" && state.encounter_count == TAVERN_FIRST_ENCOUNTER_SLOT;
    const std::vector<std::string>& deck = state.deck.player_deck();
    // The tavern's first encounter draws from the special rewards; every other offer uses the
    // ordinary draw, which is also given the player's deck.
    const std::vector<std::string> offered = draw_different(3, [&] {
        return tavern_first_encounter ? catalogue.get_random_special_reward_card_id(true)
                                      : catalogue.get_random_reward_card_id(true, deck);
    });
    for (size_t i = 0; i < offered.size(); ++i)
        reward_cards[i]->set_card_id(offered[i]);

    // Drawn again until it differs from the three open cards, so all four ids are different. In
    // the tavern's first encounter all four come from the special draw, which therefore needs at
    // least four ids to give.
    std::string mystery = catalogue.get_random_special_reward_card_id(true);
    while (contains(offered, mystery))
        mystery = catalogue.get_random_special_reward_card_id(true);
    Card* mystery_card = reward_cards[3];
    mystery_card->set_card_id(mystery);
    mystery_card->shroud_reward_card();

    if (!services_.meta.is_tutorialisation_cleared(kMysteryCardSeen)) {
        // The card object is reused between offers, so a badge left from an earlier one must not
        // get a second on top.
        if (!has_unread_badge(*mystery_card->lift_on_hover))
            add_unread_badge(*mystery_card->lift_on_hover, MYSTERY_BADGE_POSITION);
    }

    // Both conditions have to hold: the boss slot and one of the listed floors. The foil then goes
    // on all four cards, the mystery card too.
    const bool boss_offer = state.encounter_count == BOSS_SLOT &&
                            std::find(kFoilOfferFloors.begin(), kFoilOfferFloors.end(),
                                      state.floor_name) != kFoilOfferFloors.end();
    if (boss_offer)
        for (Card* card : reward_cards)
            card->set_card_foil(true);
}

// Turns the mystery card over for chips without taking it; the offer stays open afterwards.
void ChoiceUI::reveal_mystery_card(Card& card) {
    RunState* state = run();
    if (state == nullptr || !pay(mystery_card_reveal_price)) {
        finish_handling();
        return;
    }
    // The price comes off once pay has agreed, and the ID card is told the reduced amount: 10
    // chips at a price of 3 show as 7.
    state->player_chips -= mystery_card_reveal_price;
    if (MacroController* controller = run_controller(); controller->id_card != nullptr)
        controller->id_card->change_chips(state->player_chips);
    card.reveal_card();
    if (!services_.meta.is_tutorialisation_cleared(kMysteryCardSeen)) {
        services_.meta.clear_tutorialisation(kMysteryCardSeen);
        remove_unread_badges(*card.lift_on_hover);
    }
    // The click counts as handled only when the card has finished turning, so no other choice is
    // accepted in the middle of the flip.
    card.flip_animation_completed.wait([this] { finish_handling(); }, this,
                                       "choice screen: the mystery card turns over");
}

// Ends the offer with this card. The deck receives it at once, and the flight that follows is only
// for show, so the run state does not depend on the animation.
void ChoiceUI::take_reward_card(Card& card) {
    RunState* state = run();
    MacroController* controller = run_controller();
    if (state == nullptr) {
        finish_handling();
        return;
    }
    ended_ = true;
    update_player_wait();
    // The card stays visible during its flight and must not answer another click or hover.
    cut_links(card);
    card.hover_area->set_enabled(false);
    state->deck.logically_add_card_to_deck(card);
    const engine::ObjectId taken = card.get_instance_id();
    controller->animate_adding_cards_to_deck(
        {&card}, {[this, taken] {
                      // The remaining cards are gathered after the flight and compared by id, so
                      // the taken card itself need not exist any more.
                      std::vector<Card*> others;
                      for (Card* other : cards_of(reward_card_choice))
                          if (other->get_instance_id() != taken) others.push_back(other);
                      remember_unchosen(others);
                      collect_and_end(others, [this] { reward_card_chosen.emit(); });
                  },
                  this, "the reward card flies into the deck"});
}

// A card still shrouded is left out, since the player never saw what was turned down.
void ChoiceUI::remember_unchosen(const std::vector<Card*>& cards) {
    RunState* state = run();
    if (state == nullptr) return;
    for (const Card* card : cards)
        if (!card->card_reward_shrouded) state->unchosen_cards.push_back(card->card_id);
}

// Ends the offer with no card taken. The flags are raised before anything else, so a second press
// returns at the first line.
void ChoiceUI::_on_SkipRewardButton_button_pressed() {
    if (handling_ || ended_ || screen_ != Screen::REWARDS) return;
    handling_ = true;
    ended_ = true;
    update_player_wait();
    skip_reward_button->disable_button();
    request_state(States::NO_INTERACTION);
    // Collecting waits for the deal, so the cards are not pulled in two directions at once.
    after_deal([this] {
        const std::vector<Card*> cards = cards_of(reward_card_choice);
        if (reward_card_choice != nullptr && reward_card_choice->is_visible())
            remember_unchosen(cards);
        collect_and_end(cards, [this] { reward_card_chosen.emit(); });
    });
}

// --- the plain shop ---

void ChoiceUI::show_shop() {
    if (shop == nullptr) return;
    RunState* state = run();
    if (state == nullptr) return;
    screen_ = Screen::SHOP;
    update_player_wait();
    shop_id_card->set_name(kDealerName);
    shop_id_card->set_portrait_frame(DEALER_PORTRAIT_FRAME);

    // The deck is handed to each draw, and ids gets exactly one entry per shop card, which keeps
    // ids[i] in range below.
    const std::vector<std::string>& deck = state->deck.player_deck();
    const std::vector<std::string> ids = draw_different(
        shop_cards.size(), [&] { return services_.cards.get_random_reward_card_id(true, deck); });
    std::vector<Card*> cards(shop_cards.begin(), shop_cards.end());
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->set_card_id(ids[i]);
        wire_card(*cards[i], true);
    }
    deal_cards(cards, {SHOP_PLACES.begin(), SHOP_PLACES.end()});
    // The group mark has to be set before remove_unshown_cards runs, or the shop could be cleared
    // away with the rest.
    shop->add_to_group("do_not_delete");
    remove_unshown_cards();
    // Only y changes; x is read back from the label.
    explanation_label->set_position({explanation_label->get_position().x, SHOP_LABEL_Y});
    // Translated first and filled in afterwards, so each language can put the cost and colour
    // where its sentence needs them.
    explanation_label->set_text(
        "[center]" +
        engine::format_named(
            Services::translate(kShopDescription),
            {{"cost", std::to_string(shop_card_price)},
             {"color", std::string(SystemParameters::TEXT_COLOUR_PURPLE_STRING)}}) +
        "[/center]");
    shop_finished_button->enable_button();
    shop->show();
}

// Unlike taking a reward, a purchase does not set ended_: the click ends when the card has landed,
// and another card can then be bought.
void ChoiceUI::buy_shop_card(Card& card) {
    RunState* state = run();
    MacroController* controller = run_controller();
    if (state == nullptr || !pay(shop_card_price)) {
        finish_handling();
        return;
    }
    // The bought card leaves the table: it takes no more hover or click.
    cut_links(card);
    card.hover_area->set_enabled(false);
    state->deck.logically_add_card_to_deck(card);
    // The controller sets the new total, worked out from the run's chips after pay has agreed.
    controller->set_player_chips(state->player_chips - shop_card_price);
    controller->animate_adding_cards_to_deck(
        {&card}, {[this] { finish_handling(); }, this, "the bought card flies into the deck"});
}

// Leaves the shop once. The guard also turns the press away while a purchase is still flying.
void ChoiceUI::_on_ShopFinishedButton_button_pressed() {
    if (handling_ || ended_ || screen_ != Screen::SHOP) return;
    handling_ = true;
    ended_ = true;
    update_player_wait();
    shop_finished_button->disable_button();
    request_state(States::NO_INTERACTION);
    // The shop is tested again because this may run later than the press. It is hidden before the
    // signal, so listeners find it already closed.
    after_deal([this] {
        if (shop != nullptr) shop->hide();
        shop_card_chosen.emit();
    });
}

}  // namespace game
