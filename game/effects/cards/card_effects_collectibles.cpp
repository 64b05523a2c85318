// Collectibles: the Cue, the Card Sleeve, the Baseball and the Old Baseball, the Victim, the
// Blood Donor, the SD Card, the Booster Pack, Social Security, the Yellow and the Red Card, and
// the Jack in a Box.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_overlay_assets.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/card_rule_steps.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/input_states.h"
#include "game/services.h"
#include "game/widgets/card.h"

namespace game {

namespace {

namespace overlay = card_overlay_assets;
namespace steps = card_rule_steps;

using engine::ObjectId;

using card_rule_steps::card_of;
using card_rule_steps::kind_name;

// The cards of the piles in order, the card itself left out.
std::vector<Card*> cards_without(const Card* card,
                                 std::initializer_list<const std::vector<Card*>*> piles) {
    std::vector<Card*> cards;
    // The piles keep the order of the arguments, so Cue offers the play pile first and then the
    // discard pile. With a null `card` nothing is left out.
    for (const std::vector<Card*>* pile : piles)
        for (Card* other : *pile)
            if (other != card) cards.push_back(other);
    return cards;
}

// Cue: a card of its side's play or discard pile goes to the bottom of the side's draw pile.
class CardEffect180 final : public CardEffect {
  public:
    CardEffect180() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // Offers the cards, then moves the picked one and completes once it has arrived. When there is
    // no other card in either pile, `choose` ends the kind itself.
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        choose(c, card, choice_list_of(cards_without(card, {&c->play_pile, &c->discard_pile})),
               PLAY_EFFECT, [this, c](const ChoiceItem& pick) {
                   Card* x = pick.card();
                   if (!x) {
                       complete(PLAY_EFFECT);
                       return;
                   }
                   // The offered list merges two piles and does not say which one a card came
                   // from, so the source pile is looked up when the answer arrives.
                   const bool in_play = DeckController::pile_holds(c->play_pile, x);
                   // The front of the draw pile is its top, so an index equal to its size puts the
                   // card behind the last one: with 12 cards the index is 12.
                   c->move_card_to_new_pile(
                       x, in_play ? DeckController::PLAY_PILE : DeckController::DISCARD_PILE,
                       DeckController::DRAW_PILE, false, static_cast<int>(c->draw_pile.size()),
                       {[this, c](Card* moved) {
                            // Draw-pile cards are not shown, so the card leaves the scene after
                            // its move; doing it earlier would hide the move.
                            if (moved) c->hold_out_of_scene(moved);
                            complete(PLAY_EFFECT);
                        },
                        this, "card 180: the cued card's way to the bottom of the draw pile"});
               });
    }
};

// Card Sleeve: locks a card of its side's play pile in a sleeve, then burns itself.
class CardEffect181 final : public CardEffect {
  public:
    CardEffect181() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // Marks the sleeve sprite so that `add_sleeve` can recognise one already on a card.
    static constexpr std::string_view SLEEVE_GROUP = "sleeve_sprite";

    // The sleeve burns itself only after an answer. If its side has no other card in play,
    // `choose` ends the kind and the sleeve is not burned.
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // The answer comes later, when this card may be gone, so its id is kept and looked up
        // again then.
        const ObjectId sleeve = card ? card->get_instance_id() : ObjectId{};
        choose(c, card, choice_list_of(cards_without(card, {&c->play_pile})), PLAY_EFFECT,
               [this, c, sleeve](const ChoiceItem& pick) {
                   if (Card* x = pick.card()) {
                       x->lock_card();
                       add_sleeve(*x);
                       // 183 is the Old Baseball.
                       if (resolved_card_id(*x) == "183")
                           steps::mark_achievement("ACH_3_030_SLEEVE_A_BASEBALL_CARD");
                   }
                   // Stands outside the test of the pick, so the kind also gets its end when the
                   // pick holds no card.
                   c->burn_card(card_of(sleeve), {[this] { complete(PLAY_EFFECT); }, this,
                                                  "card 181: its own burn"});
               });
    }

  private:
    // The sleeve picture over the card, once.
    static void add_sleeve(Card& card) {
        // A sleeve already on the card ends the call, so sleeving a card twice does not stack two
        // pictures.
        for (engine::Node* child : card.lift_on_hover->get_children())
            if (child->is_in_group(SLEEVE_GROUP)) return;
        const CardArt* art = card.services().card_art;
        auto sprite = std::make_unique<engine::Sprite>("SleeveSprite");
        sprite->set_centered(false);
        // The size test keeps index 180 inside the array. Without the art the sprite is still
        // added, without a texture, and still counts as the card's sleeve.
        if (art && art->card_art_array.size() > 180) sprite->set_texture(art->card_art_array[180]);
        sprite->add_to_group(std::string(SLEEVE_GROUP));
        card.lift_on_hover->add_child(std::move(sprite));
    }
};

// Baseball: its value is its count (10 for a new one), which drops by one at each discard; the
// table side's discard turns it into a Card Sleeve and an Old Baseball at 0.
class CardEffect182 final : public CardEffect {
  public:
    CardEffect182() { effects_list = {kind_name(CARD_INSTANCED_EFFECT), kind_name(PLAY_EFFECT)}; }

    // An `x_value` of 0 means a new card, which shows 10; a count of 7 shows 7. Only the shown
    // value is set here, and the count itself stays 0 until the card is played.
    void enact_card_instanced_effect(Card& card) override {
        card.set_card_value(card.x_value == 0 ? 10 : card.x_value);
    }
    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        if (card) {
            // The count has to be filled in before the next line copies it; otherwise a new card
            // would be played with value 0.
            if (card->x_value == 0) card->set_card_x_value(10);
            card->set_card_value(card->x_value);
        }
        complete(PLAY_EFFECT);
    }
};

// Old Baseball: 10 advantage.
class CardEffect183 final : public CardEffect {
  public:
    static constexpr int ADVANTAGE = 10;
    CardEffect183() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // Without a side no advantage is given, but the kind still completes.
    void enact_play_effect(DeckController* c, DeckController*, Card*) override {
        if (c) c->set_advantage(c->advantage + ADVANTAGE);
        complete(PLAY_EFFECT);
    }
};

// Victim: when its side takes damage, every card of the other side's play pile rises by 1, one
// after another.
class CardEffect184 final : public CardEffect {
  public:
    CardEffect184() { effects_list = {kind_name(ON_DAMAGE_TAKEN_EFFECT)}; }

    // Notes the ids of the cards in play at the moment of the damage. The raises are spread over
    // time, so cards that join meanwhile are not raised and cards that no longer exist can be
    // skipped.
    void enact_on_damage_taken_effect(DeckController*, DeckController* o, Card* card) override {
        std::vector<ObjectId> targets;
        if (o)
            for (const Card* target : o->play_pile)
                targets.push_back(target->get_instance_id());
        raise_next(o, card, std::move(targets), 0);
    }

  private:
    // Raises at most one card per call and calls itself again after a pause; the kind completes
    // when the list runs out. With targets A, B and C and B gone, k = 0 raises A, k = 1 skips to 2
    // and raises C, and k = 3 ends.
    void raise_next(DeckController* o, Card* card, std::vector<ObjectId> targets, size_t k) {
        while (k < targets.size() && !card_of(targets[k]))
            ++k;
        // Has to come before the lookup below, because the loop above may have run `k` past the
        // end.
        if (!o || !card || k >= targets.size()) {
            complete(ON_DAMAGE_TAKEN_EFFECT);
            return;
        }
        Card* target = card_of(targets[k]);
        target->set_card_value(target->card_value + 1);
        // Updates the score after each raise, so it follows the values one step at a time and not
        // only at the end.
        if (o->score_card) o->score_card->update_score();
        // The lambda is `mutable` so that it can move the target list on to the next call instead
        // of copying it.
        steps::after(*card, steps::delay_time_shortest(*card), "card 184: the pause after a raise",
                     [this, o, card, targets = std::move(targets), k]() mutable {
                         raise_next(o, card, std::move(targets), k + 1);
                     });
    }
};

// Blood Donor: locks itself; every hearts card that joins its side's play pile gives one point
// of its value as one hit point.
class CardEffect185 final : public CardEffect {
  public:
    CardEffect185() {
        effects_list = {kind_name(PLAY_EFFECT), kind_name(ANOTHER_CARD_DRAWN_EFFECT)};
    }

    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        if (!card) {
            complete(PLAY_EFFECT);
            return;
        }
        // The wait is set up before the lock starts, so a lock that completes at once is not
        // missed.
        card->lock_animation_completed.wait([this] { complete(PLAY_EFFECT); }, card,
                                            "card 185: its lock");
        card->lock_card();
    }
    // Takes the point from the new card first and then heals: a hearts card of value 5 drops to 4
    // and its side gains 1 hit point. The kind completes when the heal does.
    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card* newly_played_card) override {
        Card* n = newly_played_card;
        // The donor does not pay for itself, and a card at 0 or less gives nothing, so this rule
        // does not push a value below 0. The suit must be exactly "hearts"; a card of
        // "all_suits_at_once" does not count.
        if (!c || !n || n == card || n->card_suit != "hearts" || n->card_value <= 0) {
            complete(ANOTHER_CARD_DRAWN_EFFECT);
            return;
        }
        n->set_card_value(n->card_value - 1);
        c->heal(1, card_rules::centre_of(n),
                {[this] { complete(ANOTHER_CARD_DRAWN_EFFECT); }, this, "card 185: its heal"});
    }
};

// SD Card: takes the top card of its side's draw pile into the hand and stays locked until that
// card is played.
class CardEffect186 final : public CardEffect {
  public:
    CardEffect186() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // Locks itself, links itself to the top card and then sends that card to the hand. PLAY_EFFECT
    // ends when the card arrives, while the lock and the link last beyond it.
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !card || c->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        card->lock_card();
        Card* t = c->draw_pile.front();
        steps::describe_with_card_name(*card, "CARD_SD_CARD_DESCRIPTION",
                                       "CARD_SD_CARD_LINK_DESCRIPTION", t->card_id);
        // A card held out of the scene has no parent and must be brought back before it can be
        // seen moving.
        if (t->get_parent() == nullptr) c->bring_into_scene(t);
        // The links are the SD Card's own connections: they end with it, with the encounter, or
        // when the linked card is played. The player's card comes into play by a hand play,
        // which announces it on the hand-play state (not on the side).
        const ObjectId linked = t->get_instance_id();
        engine::Connection link;
        // The player's link hears any card the hand-play state announces, so it passes on both the
        // played card and the linked one. The other side's link listens to the linked card's own
        // signal, so there the two are the same card.
        if (c->is_player()) {
            if (InputSleeve* hand_play =
                    c->game_controller ? c->game_controller->input_sleeve : nullptr)
                link = hand_play->card_just_played.connect(
                    [card, linked](DeckController* side, DeckController* other, Card* played) {
                        card->_on_possible_sd_card_linked_card_played(side, other, played,
                                                                      card_of(linked));
                    },
                    card);
        } else {
            link = t->card_clicked.connect(
                [card, c, o, linked] {
                    card->_on_possible_sd_card_linked_card_played(c, o, card_of(linked),
                                                                  card_of(linked));
                },
                card);
        }
        // The link is stored before the move starts, so it is in place by the time the card
        // reaches the hand.
        card->keep_sd_card_link(*t, link);
        c->move_card_to_new_pile(t, DeckController::DRAW_PILE, DeckController::SLEEVE_PILE, false,
                                 -1,
                                 {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                  "card 186: the linked card's way into the hand"});
    }
};

// Booster Pack: five new cards into its side's hand, one of them foil.
class CardEffect187 final : public CardEffect {
  public:
    // Must equal the number of ids gathered below, 2 + 3, because the foil place is drawn from 0
    // to CARD_COUNT - 1. If it were larger, the foil could fall on a place without a card.
    static constexpr int CARD_COUNT = 5;
    CardEffect187() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // Settles the five ids and the foil place up front, then lets `open_next` bring the cards in
    // one by one.
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        Services* services = Services::current();
        if (!c || !card || !services) {
            complete(PLAY_EFFECT);
            return;
        }
        std::vector<std::string> ids;
        for (int i = 0; i < 2; ++i)
            ids.push_back(services->cards.get_random_special_reward_card_id(false));
        for (int i = 0; i < 3; ++i)
            ids.push_back(services->cards.get_random_standard_or_negative_standard_card_id(false));
        const int foil = static_cast<int>(c->action_rng().randi_range(0, CARD_COUNT - 1));
        // The pack's position is read once and passed along as a value, so the later cards do not
        // need the pack to exist.
        open_next(c, card->get_position(), std::move(ids), foil, 0);
    }

  private:
    // Creates card `i` and goes on to `i + 1` when it arrives: 0 to 4 make cards and 5 completes
    // the kind. The completion ignores its argument, so an id that makes no card does not stop the
    // chain.
    void open_next(DeckController* c, engine::Vector2 start, std::vector<std::string> ids, int foil,
                   size_t i) {
        if (i >= ids.size()) {
            complete(PLAY_EFFECT);
            return;
        }
        CreatedCard how;
        how.position = start;
        how.origin_card_id = "187";
        // `create_card` runs this before the move, so the card is already foil on its way to the
        // hand.
        if (static_cast<int>(i) == foil) how.prepare = [](Card& made) { made.set_card_foil(true); };
        // The id is copied out because `ids` is moved into the completion in the same call, while
        // `create_card` still reads the id through a view.
        const std::string id = ids[i];
        create_card(c, id, DeckController::SLEEVE_PILE, std::move(how),
                    {[this, c, start, ids = std::move(ids), foil, i](Card*) mutable {
                         open_next(c, start, std::move(ids), foil, i + 1);
                     },
                     this, "card 187: a booster card's way into the hand"});
    }
};

// Social Security: handy; from the hand, a copy of every card of the other side's play pile
// goes into its side's draw pile.
class CardEffect188 final : public CardEffect {
  public:
    CardEffect188() { effects_list = {kind_name(PLAY_EFFECT), kind_name(SLEEVE_EFFECT)}; }

    // `play_handy` completes PLAY_EFFECT and `copy_next` completes SLEEVE_EFFECT. When the card is
    // not the player's, the sleeve effect runs inside the play, so both ends are needed.
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }
    // Ids and positions are copied before the first card is made, so later changes to the other
    // side's pile do not affect the work. If either side is null the list stays empty and the kind
    // completes at once.
    void enact_sleeve_played_effect(DeckController* c, DeckController* o, Card*) override {
        std::vector<std::pair<std::string, engine::Vector2>> copies;
        if (c && o)
            for (const Card* listed : o->play_pile)
                copies.emplace_back(listed->card_id, listed->get_position());
        copy_next(c, std::move(copies), 0);
    }

  private:
    // Makes copy `i` and continues with the next one on arrival. `create_into_draw_pile` also
    // reports a failed copy, so the remaining ones still follow.
    void copy_next(DeckController* c, std::vector<std::pair<std::string, engine::Vector2>> copies,
                   size_t i) {
        if (!c || i >= copies.size()) {
            complete(SLEEVE_EFFECT);
            return;
        }
        // Both values are taken out before `copies` is moved into the completion below.
        const std::string id = copies[i].first;
        const engine::Vector2 start = copies[i].second;
        create_into_draw_pile(
            c, id, start, false, "188", {},
            [this, c, copies = std::move(copies), i](Card*) mutable {
                copy_next(c, std::move(copies), i + 1);
            },
            "card 188: a copy's way into the draw pile");
    }
};

// Yellow Card: marks a card of the other side's play pile and puts a Red Card into its side's
// draw pile.
class CardEffect189 final : public CardEffect {
  public:
    CardEffect189() { effects_list = {kind_name(PLAY_EFFECT)}; }

    // The Red Card is added even when there is no card to mark, and the kind completes when it has
    // reached the draw pile.
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !o || !card) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        const ObjectId yellow = card->get_instance_id();
        if (o->play_pile.empty()) {
            // Shows the error directly, because `no_valid_target` would also complete the kind,
            // which `add_red_card` does later.
            card->show_no_target_error();
            add_red_card(c, card);
            return;
        }
        // Offers the pile from its end to its front: A, B, C is listed as C, B, A.
        const std::vector<Card*> last_first(o->play_pile.rbegin(), o->play_pile.rend());
        choose(c, card, choice_list_of(last_first), PLAY_EFFECT,
               [this, c, yellow](const ChoiceItem& pick) {
                   Card* x = pick.card();
                   // A card already marked is not marked again, but the Red Card still comes.
                   if (x && !x->yellow_carded) x->set_card_marking("189");
                   add_red_card(c, card_of(yellow));
               });
    }

  private:
    void add_red_card(DeckController* c, Card* card) {
        // Stays empty when the Yellow Card is gone by now; the new card is then given no start
        // position.
        std::optional<engine::Vector2> start;
        if (card) start = steps::one_slot_right_of(*c, *card);
        // Its origin shows while it flies.
        create_into_draw_pile(
            c, "190", start, false, "189", [](Card& red) { red.set_card_origin("189"); },
            [this](Card*) { complete(PLAY_EFFECT); },
            "card 189: the Red Card's way into the draw pile");
    }
};

// Red Card: burns every yellow-marked card of the other side's play pile at once.
class CardEffect190 final : public CardEffect {
  public:
    CardEffect190() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController*, DeckController* o, Card* card) override {
        // The targets are gathered first, because burning can change the play pile while it is
        // being walked.
        std::vector<Card*> marked;
        if (o)
            for (Card* target : o->play_pile)
                if (target->yellow_carded) marked.push_back(target);
        if (marked.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // Each burn's own completion counts, so that the other side's burns of other cards
        // (its burn_completed) never end this wait early.
        auto left = std::make_shared<size_t>(marked.size());
        // The count is complete before the first burn, so a burn that ends at once cannot finish
        // the wait early. With three cards it goes 3, 2, 1, 0, and the last one completes the
        // kind. It is shared because the completions outlive this call.
        for (Card* target : marked)
            o->burn_card(target, {[this, left] {
                                      if (--*left == 0) complete(PLAY_EFFECT);
                                  },
                                  this, "card 190: the burn of a marked card"});
    }
};

// Jack in a Box: each exploit opens or closes the box; open, it is worth 10 of a random suit,
// closed it is worth nothing.
class CardEffect191 final : public CardEffect {
  public:
    static constexpr std::string_view SUIT_ICON_GROUP = "box_suit_sprites";
    // A new box starts open. This belongs to the effect object, so each card has its own state.
    bool box_open = true;

    CardEffect191() {
        effects_list = {kind_name(PLAY_EFFECT), kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    // Only makes sure that the box is drawn; suit and value stay as the card has them.
    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        if (card) box_of(*card);
        complete(PLAY_EFFECT);
    }
    // Flips the box. The kind completes at once in both directions, without waiting for the
    // animation.
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        if (!card) {
            complete(CLICKED_EFFECT);
            return;
        }
        remove_suit_icons(*card);
        // Fetched before `box_open` changes, so a newly made overlay starts in the old state and
        // the animation then leads to the new one.
        engine::AnimatedSprite* box = box_of(*card);
        if (box_open) {
            box_open = false;
            // Closing changes only the value; the suit stays until the next opening draws another.
            card->set_card_value(0);
            box->play("close_box");
            complete(CLICKED_EFFECT);
            return;
        }
        box_open = true;
        // Gives 1 to 6: a draw of 10 makes 10 % 6 + 1 = 5, which is "all_suits_at_once". Without a
        // side the draw is 0 and the suit is "spades".
        const uint32_t r = (c ? c->action_rng().randi() : 0U) % 6U + 1U;
        static constexpr std::string_view kSuits[6] = {
            "spades", "clubs", "diamonds", "hearts", "all_suits_at_once", "special"};
        card->set_card_suit(std::string(kSuits[r - 1]));
        card->set_card_value(10);
        box->animation_finished.disconnect_owner(card);
        // The icons wait for the end of the animation, and the listener is connected before it
        // starts playing.
        box->animation_finished.connect([card] { show_suit_icons(*card); }, card,
                                        engine::CONNECT_ONE_SHOT);
        box->play("open_box");
        complete(CLICKED_EFFECT);
    }

  private:
    static constexpr engine::Vector2 kBoxPlace{8, 24};
    static constexpr engine::Vector2 kLeftIcon{3, 3};
    static constexpr engine::Vector2 kRightIcon{43, 3};

    // The box overlay of this card copy, made on first need (a redrawn face loses it).
    engine::AnimatedSprite* box_of(Card& card) {
        // The overlay is kept by id, so one that has been freed is found to be gone and a new one
        // is made.
        if (auto* box = engine::object_from_id_as<engine::AnimatedSprite>(box_)) return box;
        engine::AnimatedSprite* box = steps::add_animated_overlay(
            card, {"open_box", "close_box"}, overlay::JACK_BOX_FRAMES, overlay::JACK_BOX_FPS,
            [](const std::string& animation, int frame) {
                // Closing uses the same pictures backwards: frame 0 of "close_box" is the last
                // picture and its last frame is picture 0.
                return overlay::jack_box_frame(
                    animation == "open_box" ? frame : overlay::JACK_BOX_FRAMES - 1 - frame);
            },
            kBoxPlace);
        box->set_animation(box_open ? "open_box" : "close_box");
        // The last frame is where either animation comes to rest, so a new overlay shows the
        // finished state, open or closed.
        box->set_frame(overlay::JACK_BOX_FRAMES - 1);
        box_ = box->get_instance_id();
        return box;
    }
    // Finds the icons by their group, which leaves the box overlay and a sleeve in place.
    static void remove_suit_icons(Card& card) {
        for (engine::Node* child : card.lift_on_hover->get_children())
            if (child->is_in_group(SUIT_ICON_GROUP))
                engine::free_later(card.lift_on_hover->remove_child(child));
    }
    // Gives the icon's frame on the suit sheet. "special" shares frame 18 with any suit not named
    // here.
    static int suit_frame(std::string_view suit) {
        if (suit == "spades") return 4;
        if (suit == "clubs") return 5;
        if (suit == "diamonds") return 6;
        if (suit == "hearts") return 7;
        if (suit == "all_suits_at_once") return 22;
        return 18;
    }
    // Clears the old icons first, so repeated calls do not stack them, then puts the card's
    // current suit in both places. An overlay that could not be made is skipped.
    static void show_suit_icons(Card& card) {
        remove_suit_icons(card);
        for (engine::Vector2 place : {kLeftIcon, kRightIcon})
            if (engine::Sprite* icon = steps::add_sheet_overlay(card, overlay::SUIT_ICONS_ALL,
                                                                overlay::SUIT_ICON_FRAMES, 1,
                                                                suit_frame(card.card_suit), place))
                icon->add_to_group(std::string(SUIT_ICON_GROUP));
    }

    // Refers to nothing until `box_of` first makes the overlay.
    ObjectId box_;
};

}  // namespace

// The classes above are local to this file, so the registry reaches them through these functions.
// Each call makes a new object, which the caller owns.
std::unique_ptr<CardEffect> make_card_effect_180() {
    return std::make_unique<CardEffect180>();
}
std::unique_ptr<CardEffect> make_card_effect_181() {
    return std::make_unique<CardEffect181>();
}
std::unique_ptr<CardEffect> make_card_effect_182() {
    return std::make_unique<CardEffect182>();
}
std::unique_ptr<CardEffect> make_card_effect_183() {
    return std::make_unique<CardEffect183>();
}
std::unique_ptr<CardEffect> make_card_effect_184() {
    return std::make_unique<CardEffect184>();
}
std::unique_ptr<CardEffect> make_card_effect_185() {
    return std::make_unique<CardEffect185>();
}
std::unique_ptr<CardEffect> make_card_effect_186() {
    return std::make_unique<CardEffect186>();
}
std::unique_ptr<CardEffect> make_card_effect_187() {
    return std::make_unique<CardEffect187>();
}
std::unique_ptr<CardEffect> make_card_effect_188() {
    return std::make_unique<CardEffect188>();
}
std::unique_ptr<CardEffect> make_card_effect_189() {
    return std::make_unique<CardEffect189>();
}
std::unique_ptr<CardEffect> make_card_effect_190() {
    return std::make_unique<CardEffect190>();
}
// A new object per call matters most here, as this effect keeps the state of its box and the id of
// its overlay; two cards sharing one would open and close together.
std::unique_ptr<CardEffect> make_card_effect_191() {
    return std::make_unique<CardEffect191>();
}

}  // namespace game
