// The table side's discards, burns, deck removal and pile swaps.
//
// The discard rules, for each card by its resolved id, the first that matches:
//   a locked card        stays in play
//   1. it burns          burn_card
//   2. "070" at 21 up    its candles come off, then burn_card
//   3. "077"             card_discarded, then to the other side's discard pile
//   4. "161"             burn_card, then remove_card_from_deck
//   5. "254"             as "077"
//   6. any other card    card_discarded, its discard effect, then to the discard pile if the
//                        effect has left it in play
// Burnt cards send no card_discarded. Nothing is awaited between cards.
//
// burn_card runs in this order:
//   1. the card leaves the first pile that holds it, searched on this side (draw pile, play
//      pile, discard pile, hand), then on the other side (draw, play, discard pile); that side
//      holds it from now on. It leaves at once, before its burn is shown, so that nothing lays
//      out, counts or moves a card that is burning;
//   2. its click link to the player's wait and its hover link go; a hover under way ends;
//   3. a card in the scene: face down, it is revealed and the flip awaited; the burn animation
//      plays and is awaited; the card leaves the scene;
//   4. the card joins its holder's burn pile; burn_completed and the call's completion.

#include <algorithm>

#include "engine/core/log.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/deck_display.h"

namespace game {

struct DeckController::BurnState {
    engine::ObjectId card;
    engine::ObjectId holder;
    engine::WaitToken wait;
    engine::Completion<> on_completed;

    Card* live_card() const { return engine::object_from_id_as<Card>(card); }
};

namespace {

bool is_ace(std::string_view id) {
    for (std::string_view ace : {"001", "014", "027", "040", "079", "090", "101", "112"})
        if (id == ace) return true;
    return false;
}

// The value at which card "070" burns instead of being discarded.
constexpr int BIRTHDAY_BURN_VALUE = 21;
// The stamps of a full loyalty card "149".
constexpr int LOYALTY_FULL_STAMPS = 10;

}  // namespace

// --- discarding ---

void DeckController::discard_played_cards() {
    if (!play_pile.empty()) discard_cards(std::vector<Card*>(play_pile));
    resort_play_pile();
    if (is_player()) resort_sleeve_pile();
    score = 0;
}

void DeckController::discard_cards(const std::vector<Card*>& cards_to_discard) {
    for (Card* card : cards_to_discard) {
        if (!card || card->card_locked) continue;
        const std::string id = resolved_card_id(*card);
        if (card->card_does_burn) {
            burn_card(card);
        } else if (id == "070" && card->card_value >= BIRTHDAY_BURN_VALUE) {
            card->remove_art_overlays();
            burn_card(card);
        } else if (id == "077" || id == "254") {
            card->card_discarded.emit();
            move_card_to_new_pile(card, PLAY_PILE, OTHER_DISCARD_PILE);
        } else if (id == "161") {
            burn_card(card);
            remove_card_from_deck(card);
        } else {
            card->card_discarded.emit();
            play_card_discard_effect(card, id);
            if (pile_holds(play_pile, card)) move_card_to_new_pile(card, PLAY_PILE, DISCARD_PILE);
        }
    }
}

void DeckController::play_card_discard_effect(Card* card, std::string_view id) {
    if (!card) return;
    if (is_ace(id)) {
        // Undoes what the score card did to the flexible value during the round, and any
        // change of art or suit.
        const CardRecord* record =
            services_.card_list ? services_.card_list->find_card(id) : nullptr;
        if (!record) return;
        card->card_value = record->value;
        card->set_card_art(id);
        card->set_card_suit(record->suit);
    } else if (id == "149") {
        card->card_value = 0;
        if (card->x_value == LOYALTY_FULL_STAMPS) {
            card->set_card_x_value(0);
            if (card->card_effect_resource) card->card_effect_resource->set_stamps(*card);
        }
    } else if (id == "163") {
        // A negative eleven from the dealer, to stay in play for the next round.
        Card* debt = add_child(instance_new_card("111"));
        debt->set_card_origin("163");
        move_card_to_new_pile(debt, NO_PILE_YET, PLAY_PILE);
    } else if (id == "182") {
        if (card->x_value <= 0) return;
        const int left = card->x_value - 1;
        card->set_card_value(left);
        card->set_card_x_value(left);
        if (card->card_value != 0) return;
        const bool foil = card->is_foil;
        const engine::Vector2 position = card->get_position();
        burn_card(card);
        remove_card_from_deck(card);
        for (const char* new_id : {"181", "183"}) {
            Card* created = add_child(instance_new_card(new_id));
            created->set_position(position);
            // The flag only: the picture is redrawn when the card is next dealt.
            if (std::string_view(new_id) == "183") created->is_foil = foil;
            move_card_to_new_pile(created, NO_PILE_YET, DISCARD_PILE);
            deck_storage.push_back(created);
        }
        Services* services = Services::current();
        if (is_player() && services) {
            services->meta._on_CardUnlocked("181", false);
            services->meta._on_CardUnlocked("183", foil);
        }
    }
}

void DeckController::remove_card_from_deck(Card* card) {
    take_out_of_pile(deck_storage, card);
}

// --- burning ---

DeckController* DeckController::take_out_for_burn(Card* card) {
    for (DeckController* side : {this, other_player}) {
        if (!side) continue;
        if (take_out_of_pile(side->draw_pile, card)) {
            side->draw_display->change_deck_size(static_cast<double>(side->draw_pile.size()));
            return side;
        }
        if (side->remove_from_play_pile(card)) return side;
        if (take_out_of_pile(side->discard_pile, card)) return side;
        // The other side's hand is not searched (only the player holds one).
        if (side == this && take_out_of_pile(sleeve_pile, card)) {
            update_hand_visibility();
            return side;
        }
    }
    return nullptr;
}

void DeckController::burn_card(Card* card_to_burn, engine::Completion<> on_completed) {
    if (!card_to_burn) {
        engine::development_assertion(get_name() + ": a burn without a card");
        on_completed();
        return;
    }
    DeckController* holder = take_out_for_burn(card_to_burn);
    if (!holder) {
        engine::print_error(get_name() + ": card " + card_to_burn->card_id +
                            " lies in no pile it can be burnt from; it is left alone");
        on_completed();
        return;
    }
    drop_await_input_clicks(card_to_burn);
    drop_hover_start_link(card_to_burn);
    if (HoverController* panel = hover_panel(); panel && panel->is_hovered(card_to_burn))
        panel->_on_Card_hover_ended(card_to_burn);

    auto burn = std::make_shared<BurnState>();
    burn->card = card_to_burn->get_instance_id();
    burn->holder = holder->get_instance_id();
    burn->on_completed = std::move(on_completed);
    burn->wait =
        engine::WaitToken(this, get_name() + ": the burn of card " + card_to_burn->card_id);

    // A card outside the scene (drawn from a draw pile) burns without a picture.
    if (!card_to_burn->get_parent()) {
        finish_burn(burn);
        return;
    }
    if (card_to_burn->card_shrouded || card_to_burn->card_reward_shrouded) {
        card_to_burn->flip_animation_completed.connect([this, burn] { start_burn(burn); }, this,
                                                       engine::CONNECT_ONE_SHOT);
        card_to_burn->reveal_card();
        return;
    }
    start_burn(burn);
}

void DeckController::start_burn(const std::shared_ptr<BurnState>& burn) {
    Card* card = burn->live_card();
    if (!card) return;
    card->start_burn_animation();
    if (card->card_art_sprite->burning) {
        card->burn_complete.connect([this, burn](Card*) { finish_burn(burn); }, this,
                                    engine::CONNECT_ONE_SHOT);
        return;
    }
    finish_burn(burn);
}

void DeckController::finish_burn(const std::shared_ptr<BurnState>& burn) {
    Card* card = burn->live_card();
    auto* holder = engine::object_from_id_as<DeckController>(burn->holder);
    if (card && holder) {
        holder->hold_out_of_scene(card);
        holder->burn_pile.push_back(card);
    }
    burn->wait.release();
    end_call(burn_completed, burn->on_completed);
}

// --- swapping ---

void DeckController::move_batch(DeckController& side, const std::vector<Card*>& cards,
                                std::string_view from, std::string_view to,
                                engine::Completion<> all_arrived) {
    if (cards.empty()) {
        all_arrived();
        return;
    }
    auto left = std::make_shared<size_t>(cards.size());
    for (Card* card : cards) {
        side.move_card_to_new_pile(card, from, to, true, -1,
                                   {[left, all_arrived](Card*) {
                                        if (--*left == 0) all_arrived();
                                    },
                                    this, get_name() + ": a card swapped to " + std::string(to)});
    }
}

void DeckController::swap_piles(std::string_view pile_type, std::vector<Card*> pile_1,
                                std::vector<Card*> pile_2, engine::Completion<> on_completed) {
    if (!other_player || (pile_type != PLAY_PILE && pile_type != DISCARD_PILE)) {
        engine::development_assertion(get_name() + ": no swap of \"" + std::string(pile_type) +
                                      "\" with the other side");
        end_call(swap_completed, on_completed);
        return;
    }
    const std::string from(pile_type);
    const std::string to = "other_" + from;
    // Both piles were copied by the call; each batch is awaited whole, whatever its cards'
    // distances, before the next starts.
    move_batch(*this, pile_1, from, to,
               {[this, pile_2 = std::move(pile_2), from, to, on_completed] {
                    move_batch(*other_player, pile_2, from, to,
                               {[this, on_completed] { end_call(swap_completed, on_completed); },
                                this, get_name() + ": the other side's half of a swap"});
                },
                this, get_name() + ": this side's half of a swap"});
}

}  // namespace game
