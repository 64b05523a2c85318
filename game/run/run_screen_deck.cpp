// The run screen's deck display: the animated half of every change of the run deck. Each
// operation returns at once; its end comes as its signal and then its own completion.

#include <memory>

#include "engine/anim/tween.h"
#include "engine/render/sprite.h"
#include "engine/core/scene_tree.h"
#include "game/catalogue/card_art.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/deck_display.h"

namespace game {

namespace {

// The same animation serves two operations: a copy flying into the deck plays it, and a card being
// changed plays it twice, once to turn its face away and once on its way back.
constexpr std::string_view HIDE_ANIMATION = "card_hide_animation";

// Fires the operation's signal, then its completion.
void finish(engine::Signal<>& signal, const engine::Completion<>& on_completed) {
    // Listeners on the signal run before the caller's own completion, so whatever they update is
    // in place when the caller goes on.
    signal.emit();
    on_completed();
}

}  // namespace

// Sliding in restarts from the hidden position wherever the display stood; sliding out starts from
// where it is. The count is refreshed only on the way in, so with 10 cards a removal still shows
// 10 after the run deck has gone down to 9.
void RunScreen::slide_deck_display(bool in, engine::Completion<> on_arrival) {
    const SystemParameters& system = services_.system;
    if (in) {
        deck_display->set_position(system.DECK_DISPLAY_HIDDEN_POSITION);
        deck_display->change_deck_size(state.deck.size());
    }
    if (SoundEffectPlayer* player = services_.sound_player())
        player->play_card_sound(in ? services_.sounds.SLIDE_IN : services_.sounds.SLIDE_OUT,
                                false);
    auto tween = engine::create_tween(*deck_display);
    DeckDisplay* display = deck_display;
    tween
        ->tween_property([display] { return display->get_position(); },
                         [display](engine::Vector2 v) { display->set_position(v); },
                         in ? system.DECK_DISPLAY_POSITION : system.DECK_DISPLAY_HIDDEN_POSITION,
                         system.MOVEMENT_TIME_SHORT)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    // Queued behind the movement, so the completion runs when the display has reached its end
    // position, after this method has returned.
    tween->tween_callback([on_arrival = std::move(on_arrival)] { on_arrival(); });
}

void RunScreen::animate_showing_deck(engine::Completion<> on_completed) {
    slide_deck_display(true, {[this, on_completed] {
                                  finish(deck_show_animation_completed, on_completed);
                              },
                              this, "the deck display slides in"});
}

void RunScreen::animate_hiding_deck(engine::Completion<> on_completed) {
    slide_deck_display(false, {[this, on_completed] {
                                   finish(deck_hide_animation_completed, on_completed);
                               },
                               this, "the deck display slides out"});
}

// Shows the cards joining but leaves state.deck alone. The count is read at once, so it includes
// the new cards only if the caller has added them before. The slide and the first flight start
// together.
void RunScreen::animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                             engine::Completion<> on_completed) {
    slide_deck_display(true, {});
    fly_next_card(cards, 0, std::move(on_completed));
}

// Flies one card per call and goes on with index + 1 when that card arrives. Three cards give
// calls with 0, 1 and 2, and the call with 3 ends the chain; an empty list ends it at once. The
// list is passed by value because the flights outlast the caller's vector.
void RunScreen::fly_next_card(std::vector<Card*> cards, size_t index,
                              engine::Completion<> on_completed) {
    // A card freed meanwhile (its screen went) is passed over.
    while (index < cards.size() && !engine::is_instance_valid(cards[index]->get_instance_id()))
        ++index;
    if (index >= cards.size()) {
        slide_deck_display(false, {[this, on_completed] {
                                       finish(card_add_animation_completed, on_completed);
                                   },
                                   this, "the deck display slides out after the cards"});
        return;
    }
    Card* original = cards[index];
    // A copy makes the flight, so the original stays with its own screen, merely hidden, and this
    // chain never has to free it.
    std::unique_ptr<Card> copy_owner = RunDeckCard::of(*original).instance();
    Card* copy = add_child(std::move(copy_owner));
    copy->remove_from_group("navigatable_node");
    // The original may sit under another parent, so the start is matched in global coordinates;
    // the flight itself then runs in the run screen's own.
    copy->set_global_position(original->get_global_position());
    original->hide();
    const SystemParameters& system = services_.system;
    auto tween = engine::create_tween(*copy);
    tween
        ->tween_property([copy] { return copy->get_position(); },
                         [copy](engine::Vector2 v) { copy->set_position(v); },
                         system.DECK_DISPLAY_POSITION, system.MOVEMENT_TIME_MEDIUM)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::In);
    if (copy->flip_animation_player != nullptr)
        copy->flip_animation_player->play(std::string(HIDE_ANIMATION));
    // The arrival looks the copy up again by id instead of trusting the pointer, as the copy may
    // be gone by then.
    const engine::ObjectId copy_id = copy->get_instance_id();
    engine::Completion<> arrived{
        [this, cards = std::move(cards), index, on_completed, copy_id] {
            if (SoundEffectPlayer* player = services_.sound_player())
                player->play_card_movement_sound(services_.sounds.SHOVE, true);
            if (auto* flown = engine::object_from_id_as<Card>(copy_id)) {
                flown->hide();
                flown->queue_free();
            }
            fly_next_card(cards, index + 1, on_completed);
        },
        this, "a card flies into the deck"};
    tween->tween_callback([arrived = std::move(arrived)] { arrived(); });
}

// Builds the card from the deck entry as it stands now, so call it before the entry is removed or
// changed. With 5 cards the valid indices are 0 to 4; others give nullptr and add no child. The
// caller has to free the card.
Card* RunScreen::make_deck_card(int deck_index) {
    const std::vector<RunDeckCard> cards = state.deck.cards();
    if (deck_index < 0 || deck_index >= static_cast<int>(cards.size())) return nullptr;
    Card* card = add_child(cards[static_cast<size_t>(deck_index)].instance());
    card->remove_from_group("navigatable_node");
    card->set_position(services_.system.DECK_DISPLAY_POSITION);
    return card;
}

// Unlike the other animations here, this one changes the run deck itself, and only once the
// display has slid in: a caller reading state.deck right after the call still finds the card.
void RunScreen::remove_card_from_deck(int deck_index, engine::Completion<> on_completed) {
    slide_deck_display(
        true,
        {[this, deck_index, on_completed] {
             // The card must be made before the entry goes, since afterwards the same index no
             // longer stands for it.
             Card* card = make_deck_card(deck_index);
             state.deck.logically_remove_card_from_deck(deck_index);
             if (card == nullptr) {
                 slide_deck_display(false, {});
                 finish(card_remove_animation_completed, on_completed);
                 return;
             }
             card->movement_handler->move_card_to(
                 services_.system.DECK_DISPLAY_ADD_CARD_TO_DECK_POSITION, false,
                 [this, on_completed](Card* moved) {
                     // The wait is set up before the burn starts, so even a burn that ends at once
                     // is noticed.
                     moved->burn_complete.wait(
                         [this, on_completed](Card* burnt) {
                             burnt->queue_free();
                             slide_deck_display(false, {});
                             // Completion doesn't wait for the slide out, which has only just
                             // begun; the change and add operations report after theirs.
                             finish(card_remove_animation_completed, on_completed);
                         },
                         this, "the removed card burns");
                     moved->start_burn_animation();
                 },
                 this);
         },
         this, "the deck display slides in to give up a card"});
}

// Purely the picture of the change: state.deck isn't written here. The card is built from the
// entry at once, so the old face appears only if the caller hasn't replaced that entry yet.
void RunScreen::animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                              engine::Completion<> on_completed) {
    slide_deck_display(true, {});
    Card* card = make_deck_card(deck_index);
    if (card == nullptr) {
        slide_deck_display(false, {[this, on_completed] {
                                       finish(card_change_animation_completed, on_completed);
                                   },
                                   this, "the deck display slides out"});
        return;
    }
    // The id is copied because the steps below run after this call has returned, when the text
    // behind the view may be gone.
    const std::string new_id(new_card_id);
    const SystemParameters& system = services_.system;
    card->movement_handler->move_card_to(
        system.DECK_DISPLAY_ADD_CARD_TO_DECK_POSITION, false,
        [this, new_id, on_completed](Card* shown) {
            if (CardArt* art = services_.card_art()) {
                const std::vector<engine::TextureRef>& backs = art->card_back_array;
                // A negative index turns into a huge unsigned number, so the one comparison below
                // rejects it as well; the card then keeps the back it has.
                const size_t back = static_cast<size_t>(services_.settings.card_back_index);
                if (back < backs.size() && shown->shroud_sprite != nullptr)
                    shown->shroud_sprite->set_texture(backs[back]);
            }
            shown->flip_animation_completed.wait(
                [this, shown, new_id, on_completed] {
                    // The id changes while the card is turned away, so the new face is first seen
                    // when the card is revealed.
                    shown->shroud_card();
                    shown->set_card_id(new_id);
                    shown->flip_animation_completed.wait(
                        [this, shown, on_completed] {
                            shown->flip_animation_player->play(std::string(HIDE_ANIMATION));
                            shown->movement_handler->move_card_to(
                                services_.system.DECK_DISPLAY_POSITION, false,
                                [this, on_completed](Card* back) {
                                    // Hidden at once because queue_free only frees it later.
                                    back->hide();
                                    back->queue_free();
                                    slide_deck_display(
                                        false, {[this, on_completed] {
                                                    finish(card_change_animation_completed,
                                                           on_completed);
                                                },
                                                this, "the deck display slides out"});
                                },
                                this);
                        },
                        this, "the changed card turns over");
                    shown->reveal_card();
                },
                this, "the card to change turns away");
            shown->flip_animation_player->play(std::string(HIDE_ANIMATION));
        },
        this);
}

std::vector<std::unique_ptr<Card>> RunScreen::get_instanced_deck() {
    return state.deck.get_instanced_deck();
}

}  // namespace game
