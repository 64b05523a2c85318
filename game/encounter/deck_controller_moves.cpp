// The table side's one card move and the play chain that a move into play starts.
//
// move_card_to_new_pile runs in this order:
//   1. the shroud check, on this side and then the other;
//   2. the card leaves its old pile (bookkeeping only);
//   3. the shroud check again (the card that left may have been a Moon);
//   4. the card joins its new pile: the pile's other cards make room, the card's target is
//      found, its links are made or dropped; a card drawn into play is put on the draw-pile
//      stack and flips face up there first;
//   then, once any flip has ended (the call has returned by then):
//   5. the draw display is told the draw pile's size, and a card from the draw or discard pile
//      that stays in view is linked to the card tooltip;
//   6. the card slides to its target. Its arrival completes the move, or, for a card arriving in
//      a play pile without skipped effects, starts the play chain, whose end completes it.
// Steps 1 to 4 finish before the call returns, so the piles are right at once: while a card
// moves, it already belongs to its new pile.

#include <algorithm>

#include "engine/core/log.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/states/player_await_input.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"

namespace game {

using engine::Vector2;

struct DeckController::MoveState {
    engine::ObjectId card;
    std::string old_pile;
    // The pile as the move treats it: the opponent's "sleeve_pile" is its play pile.
    std::string new_pile;
    bool effects = false;
    uint64_t serial = 0;
    Vector2 target;
    engine::WaitToken wait;
    engine::Completion<Card*> on_completed;

    Card* live_card() const { return engine::object_from_id_as<Card>(card); }
};

namespace {

uint64_t next_move_serial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

bool DeckController::is_latest_move(const MoveState& move) const {
    const Card* card = move.live_card();
    return card && card->latest_pile_move == move.serial;
}

// --- links ---

void DeckController::restack(Card* card, int k) {
    if (card->get_parent() == this) move_child(card, number_non_card_children + k);
}

void DeckController::link_to_hover_panel(Card* card) {
    HoverController* panel = hover_panel();
    if (!panel) return;
    // Dropping and making all three leaves each link present exactly once.
    panel->disconnect_item(*card);
    panel->connect_item(*card);
}

void DeckController::drop_hover_start_link(Card* card) {
    if (HoverController* panel = hover_panel()) card->card_hover_started.disconnect_owner(panel);
}

void DeckController::end_hover(Card* card) {
    drop_hover_start_link(card);
    card->_on_HoverArea_mouse_exited();
}

void DeckController::link_play_pile_click(Card* card) {
    PlayerAwaitInput* wait = player_await_input();
    if (!wait) return;
    card->card_clicked.connect(
        [wait, id = card->get_instance_id()] {
            if (auto* c = engine::object_from_id_as<Card>(id)) wait->_on_PlayPile_Card_clicked(c);
        },
        wait);
}

void DeckController::link_sleeve_pile_click(Card* card) {
    PlayerAwaitInput* wait = player_await_input();
    if (!wait) return;
    card->card_clicked.connect(
        [wait, id = card->get_instance_id()] {
            if (auto* c = engine::object_from_id_as<Card>(id)) wait->_on_SleevePile_Card_clicked(c);
        },
        wait);
}

void DeckController::drop_await_input_clicks(Card* card) {
    if (PlayerAwaitInput* wait = player_await_input()) card->card_clicked.disconnect_owner(wait);
}

// --- leaving ---

void DeckController::leave_old_pile(Card* card, std::string_view old_pile) {
    bool held = false;
    if (old_pile == PLAY_PILE) {
        held = remove_from_play_pile(card);
        if (held) {
            if (moon_shroud_effect_active) card->reveal_card();
            drop_await_input_clicks(card);
        }
    } else if (old_pile == DISCARD_PILE) {
        held = take_out_of_pile(discard_pile, card);
    } else if (old_pile == DRAW_PILE) {
        held = take_out_of_pile(draw_pile, card);
        if (card->get_parent() != this) bring_into_scene(card);
    } else if (old_pile == SLEEVE_PILE) {
        held = take_out_of_pile(sleeve_pile, card);
        if (held) {
            card->make_card_grey(false);
            drop_await_input_clicks(card);
            // Whatever takes the last card out of the hand, the empty hand is not shown.
            update_hand_visibility();
        }
    } else if (old_pile == NO_PILE_YET) {
        held = true;
        if (card->get_position() == Vector2(0, 0))
            card->set_position(SystemParameters::DEALER_POSITION);
    }
    if (held) return;

    // The card was not where the caller said. A card that an effect has already taken out of
    // its pile lies in none, and that is allowed; one that lies in another pile is a fault of the
    // caller, and the card is taken out of that pile so that it is never in two.
    for (DeckController* side : {this, other_player}) {
        if (!side) continue;
        const bool found = pile_holds(side->play_pile, card) ||
                           pile_holds(side->discard_pile, card) ||
                           pile_holds(side->draw_pile, card) ||
                           pile_holds(side->sleeve_pile, card) || pile_holds(side->burn_pile, card);
        if (!found) continue;
        engine::development_assertion(get_name() + ": card " + card->card_id + " moved from \"" +
                                      std::string(old_pile) + "\", which does not hold it");
        side->remove_from_play_pile(card);
        take_out_of_pile(side->discard_pile, card);
        take_out_of_pile(side->draw_pile, card);
        take_out_of_pile(side->sleeve_pile, card);
        take_out_of_pile(side->burn_pile, card);
        drop_await_input_clicks(card);
        if (card->get_parent() != this) bring_into_scene(card);
        return;
    }
}

bool DeckController::remove_from_play_pile(Card* card) {
    auto it = std::find(play_pile.begin(), play_pile.end(), card);
    if (it == play_pile.end()) return false;
    const auto index = static_cast<size_t>(it - play_pile.begin());
    if (index < play_pile_pos_offset_array.size())
        play_pile_pos_offset_array.erase(play_pile_pos_offset_array.begin() +
                                         static_cast<std::ptrdiff_t>(index));
    play_pile.erase(it);
    return true;
}

// --- entering ---

Vector2 DeckController::enter_play_pile(DeckController& side, Card* card, bool restack_others) {
    const int n = static_cast<int>(side.play_pile.size());
    if (side.moon_shroud_effect_active) card->shroud_card();
    side.play_pile_pos_offset_array.push_back(side.get_random_play_pile_offset(n + 1));
    for (int k = 0; k < n; ++k) {
        Card* other = side.play_pile[static_cast<size_t>(k)];
        other->movement_handler->move_card_to(side.play_pile_slot(k, n + 1));
        if (restack_others) side.restack(other, k);
    }
    side.play_pile.push_back(card);
    return side.play_pile_slot(n, n + 1);
}

Vector2 DeckController::enter_discard_pile(DeckController& side, Card* card) {
    if (&side == this) {
        for (size_t k = 0; k < discard_pile.size(); ++k)
            restack(discard_pile[k], static_cast<int>(k));
    }
    const Vector2 offset = side.get_random_discard_pile_offset();
    side.discard_display->update_highlight_position(offset);
    side.discard_pile.push_back(card);
    end_hover(card);
    return side.discard_pile_pos + offset;
}

Vector2 DeckController::enter_draw_pile(DeckController& side, Card* card, int draw_pile_pos) {
    if (draw_pile_pos >= 0)
        side.add_card_to_draw_pile_at_position(card, draw_pile_pos);
    else
        side.add_card_to_draw_pile_at_random_position(card);
    end_hover(card);
    return side.draw_display->get_position();
}

Vector2 DeckController::enter_sleeve_pile(Card* card) {
    const int n = static_cast<int>(sleeve_pile.size());
    const int s = get_sleeve_pile_spacing_with(n);
    Vector2 start = current_hand_pile_position;
    if (n > 0) start.x -= n / 2.0 * s;
    for (int k = 0; k < n; ++k) {
        Card* other = sleeve_pile[static_cast<size_t>(k)];
        Vector2 target = start + Vector2(s * k, get_sleeve_pile_y_offset(n, k));
        if (other->is_foil) target.y = sleeve_pile_pos.y;
        other->movement_handler->move_card_to(target);
        restack(other, k);
    }
    Vector2 target = start + Vector2(s * n, get_sleeve_pile_y_offset(n, n));
    if (card->is_foil)
        target.y = sleeve_pile_pos.y + get_sleeve_pile_y_offset(n, n);
    else
        card->make_card_grey(advantage <= 0);
    sleeve_pile.push_back(card);
    link_sleeve_pile_click(card);
    update_hand_visibility();
    return target;
}

// --- the move ---

void DeckController::move_card_to_new_pile(Card* card, std::string_view old_pile,
                                           std::string_view new_pile, bool skip_effects,
                                           int draw_pile_pos,
                                           engine::Completion<Card*> on_completed) {
    if (!card) {
        engine::development_assertion(get_name() + ": a move without a card");
        on_completed(nullptr);
        return;
    }
    auto move = std::make_shared<MoveState>();
    move->card = card->get_instance_id();
    move->old_pile = std::string(old_pile);
    move->new_pile = std::string(new_pile);
    move->serial = next_move_serial();
    move->on_completed = std::move(on_completed);
    move->wait = engine::WaitToken(this, get_name() + ": the move of card " + card->card_id +
                                             " from " + move->old_pile + " to " + move->new_pile);
    card->latest_pile_move = move->serial;

    check_and_update_moon_shroud_effect_status();
    if (other_player) other_player->check_and_update_moon_shroud_effect_status();
    leave_old_pile(card, old_pile);
    check_and_update_moon_shroud_effect_status();
    if (other_player) other_player->check_and_update_moon_shroud_effect_status();

    bool flips = false;
    if (new_pile == PLAY_PILE || (new_pile == SLEEVE_PILE && !is_player())) {
        const bool from_hand = new_pile == SLEEVE_PILE;
        move->new_pile = std::string(PLAY_PILE);
        move->target = enter_play_pile(*this, card, true);
        // The opponent plays a card "from its hand": whatever is linked to a played hand card
        // reacts, and an open card tooltip closes.
        if (from_hand) card->card_clicked.emit();
        link_play_pile_click(card);
        if (old_pile == DRAW_PILE && !from_hand) {
            card->set_position(draw_display->get_position() + draw_display->card_pos);
            card->flip_animation_player->set_speed_scale(DRAW_FLIP_SPEED_FACTOR *
                                                         services_.animation_speed());
            if (!card->card_shrouded) {
                card->flip_animation_player->play("card_flip_animation");
                card->flip_animation_player->seek(0, true);
                flips = true;
            }
        }
    } else if (new_pile == DISCARD_PILE) {
        move->target = enter_discard_pile(*this, card);
    } else if (new_pile == DRAW_PILE) {
        move->target = enter_draw_pile(*this, card, draw_pile_pos);
    } else if (new_pile == SLEEVE_PILE) {
        move->target = enter_sleeve_pile(card);
    } else if (other_player && new_pile == OTHER_PLAY_PILE) {
        move->target = enter_play_pile(*other_player, card, false);
        other_player->bring_into_scene(card);
        link_play_pile_click(card);
    } else if (other_player && new_pile == OTHER_DISCARD_PILE) {
        move->target = enter_discard_pile(*other_player, card);
        other_player->bring_into_scene(card);
    } else if (other_player && new_pile == OTHER_DRAW_PILE) {
        move->target = enter_draw_pile(*other_player, card, draw_pile_pos);
        other_player->bring_into_scene(card);
    } else {
        engine::development_assertion(get_name() + ": no pile \"" + std::string(new_pile) +
                                      "\" to move card " + card->card_id + " to");
        finish_move(move);
        return;
    }
    move->effects = !skip_effects && (move->new_pile == PLAY_PILE || new_pile == OTHER_PLAY_PILE);

    if (flips) {
        card->flip_animation_completed.connect([this, move] { continue_move(move); }, this,
                                               engine::CONNECT_ONE_SHOT);
        return;
    }
    continue_move(move);
}

void DeckController::continue_move(const std::shared_ptr<MoveState>& move) {
    Card* card = move->live_card();
    if (!card) return;
    // Taken over by a later move while it flipped: that move places the card.
    if (!is_latest_move(*move)) {
        finish_move(move);
        return;
    }
    draw_display->change_deck_size(static_cast<double>(draw_pile.size()));
    const bool from_pile = move->old_pile == DRAW_PILE || move->old_pile == DISCARD_PILE;
    if (from_pile && move->new_pile != DISCARD_PILE && move->new_pile != OTHER_DISCARD_PILE)
        link_to_hover_panel(card);
    card->movement_handler->move_card_to(
        move->target, false, [this, move](Card*) { on_move_arrived(move); }, this);
}

void DeckController::on_move_arrived(const std::shared_ptr<MoveState>& move) {
    if (!move->effects || !is_latest_move(*move)) {
        finish_move(move);
        return;
    }
    run_play_chain(move);
}

void DeckController::run_play_chain(const std::shared_ptr<MoveState>& move) {
    Card* card = move->live_card();
    if (!card) {
        finish_move(move);
        return;
    }
    enact_play_chain(card, {[this, move] { finish_move(move); }, this,
                            get_name() + ": the play chain of card " + card->card_id});
}

void DeckController::finish_move(const std::shared_ptr<MoveState>& move) {
    move->wait.release();
    Card* card = move->live_card();
    if (card) card->card_move_to_new_pile_completed.emit(card);
    move->on_completed(card);
}

}  // namespace game
