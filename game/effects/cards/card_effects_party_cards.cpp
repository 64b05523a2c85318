// The party cards: the Joker, the Birthday card, the Magic Trick, the Double Back, the Blank,
// Get Well Soon, Plus Two and Reverse. (The Jack of All Trades is a plain card.)

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/encounter/choice_item.h"
#include "game/services.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

namespace {

using card_rules::centre_of;
using card_rules::once;
using card_rules::recount_scores;

// Null both when the services hold no card list and when the list has no such id. The choice
// callbacks below test for it and then leave the card as they had set it before the choice.
const CardRecord* record_of(const Card& card, std::string_view id) {
    return card.services().card_list ? card.services().card_list->find_card(id) : nullptr;
}

// Joker: takes the value and suit of a card of its side's discard pile.
class CardEffect069 final : public CardEffect {
  public:
    // The kinds listed here must match the operations overridden below: the Glitched card, for
    // one, asks lists_kind before it passes a kind to its copy.
    CardEffect069() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // Zeroed before the recount, so a value taken at an earlier play does not count while the
        // choice is open.
        card->set_card_value(0);
        recount_scores(c);
        choose(c, card, choice_list_of(c->discard_pile), PLAY_EFFECT,
               [this, card](const ChoiceItem& pick) {
                   // A pick that carries no card leaves the value at 0 and the suit as it was; the
                   // play completes either way.
                   if (Card* picked = pick.card()) {
                       card->set_card_value(picked->card_value);
                       card->set_card_suit(picked->card_suit);
                   }
                   complete(PLAY_EFFECT);
               });
    }
};

// Birthday: one candle more at each play below the bust limit, kept over the run as its x value;
// at 21 or more its stand makes five Booster Packs.
class CardEffect070 final : public CardEffect {
  public:
    // Where the candles stand, in card pixels, in the order they are lit; a value above 21
    // shows 21.
    static constexpr std::array<engine::Vector2, 21> CANDLE_POSITIONS = {{
        {26, 29}, {32, 27}, {21, 26}, {34, 29}, {19, 28}, {29, 30}, {38, 28},
        {24, 30}, {14, 31}, {18, 30}, {21, 32}, {26, 33}, {31, 32}, {37, 31},
        {34, 33}, {16, 35}, {21, 36}, {26, 36}, {28, 37}, {32, 36}, {36, 35},
    }};
    // Compared with the card's value at the stand. The cap on candles comes from the size of
    // CANDLE_POSITIONS instead, so the two have to be changed together.
    static constexpr int PARTY_VALUE = 21;
    static constexpr int BOOSTER_PACKS = 5;
    static constexpr std::string_view BOOSTER_PACK_ID = "187";

    CardEffect070() {
        effects_list = {std::string(CARD_INSTANCED_EFFECT), std::string(PLAY_EFFECT),
                        std::string(STAND_EFFECT)};
    }

    // The x value is the lasting count and the card's value is derived from it: an x value of 7
    // gives value 7 and seven candles. The Glitched card sets x to 0 before it calls this, so its
    // copy starts without candles.
    void enact_card_instanced_effect(Card& card) override {
        card.set_card_value(card.x_value);
        draw_candles(card, card.card_value);
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        card->remove_art_overlays();
        // The test below reads the side's score, so that has to be current first.
        recount_scores(c);
        // Strictly below the limit: with a limit of 21, a score of 20 still adds a candle and a
        // score of 21 does not. Without a score card the value never grows here.
        if (c->score_card && c->score < c->score_card->max_score) {
            card->set_card_value(card->card_value + 1);
            // Written back so that enact_card_instanced_effect finds the new count when the effect
            // is next loaded.
            card->set_card_x_value(card->card_value);
            // A second recount, as the first one was made before the card gained its point.
            recount_scores(c);
        }
        draw_candles(*card, card->card_value);
        complete(PLAY_EFFECT);
    }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        if (card->card_value < PARTY_VALUE) {
            complete(STAND_EFFECT);
            return;
        }
        // The counter outlives a stand. Left at 5, it would make the next party stop after a
        // single pack, since 6 is already past the limit.
        packs_made_ = 0;
        make_pack(c, card->get_position());
    }

    // Replaces the candles on the card with `count` of them (none for 0 or less).
    static void draw_candles(Card& card, int count) {
        // Done before the early returns, so a count of 0 or a candle texture that fails to load
        // leaves the card bare rather than with old candles.
        card.remove_art_overlays();
        // Keeps the index inside CANDLE_POSITIONS: 25 shows 21 candles, -3 shows none.
        const int shown = std::clamp(count, 0, static_cast<int>(CANDLE_POSITIONS.size()));
        if (shown == 0) return;
        const engine::TextureRef candle = card_widget_assets::load(card_widget_assets::CANDLE);
        if (!candle) return;
        for (int i = 0; i < shown; ++i)
            card.add_art_overlay(candle, CANDLE_POSITIONS[static_cast<size_t>(i)]);
    }

  private:
    // One pack after another, each 14 to the right of where the one before it came to rest.
    void make_pack(DeckController* c, engine::Vector2 beside) {
        CreatedCard how;
        how.position = beside + engine::Vector2(static_cast<double>(c->play_pile_card_spacing), 0);
        how.origin_card_id = "070";
        // The next pack is asked for only once this one has been made, so one creation is pending
        // at a time and the stand completes once, after the last.
        create_card(c, BOOSTER_PACK_ID, DeckController::SLEEVE_PILE, std::move(how),
                    {[this, c](Card* pack) {
                         // Counts 1 to 4 go on and 5 completes. A null pack also ends the chain,
                         // because the next position is read from it; the stand still completes
                         // then.
                         if (++packs_made_ >= BOOSTER_PACKS || !pack) {
                             complete(STAND_EFFECT);
                             return;
                         }
                         make_pack(c, pack->get_position());
                     },
                     this, "a Booster Pack of the Birthday card"});
    }

    // A member rather than a local, because the count has to last across the callbacks of one
    // stand.
    int packs_made_ = 0;
};

// Magic Trick: becomes the Queen of Diamonds or the Seven of Spades.
class CardEffect071 final : public CardEffect {
  public:
    CardEffect071() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        card->set_card_value(0);
        // Puts the card's own art back while the choice is open, in case an earlier play left it
        // with a chosen face.
        card->set_card_art("071");
        choose(c, card, {ChoiceItem("038"), ChoiceItem("007")}, PLAY_EFFECT,
               [this, card](const ChoiceItem& pick) {
                   // Only value, suit and art are taken over. The card's id does not change, so
                   // this effect stays on it and a later play asks again.
                   if (const CardRecord* record = record_of(*card, pick.text())) {
                       card->set_card_value(record->value);
                       card->set_card_suit(record->suit);
                       card->set_card_art(pick.text());
                   }
                   complete(PLAY_EFFECT);
               });
    }
};

// Double Back: each exploit turns it face down or face up again.
class CardEffect073 final : public CardEffect {
  public:
    static constexpr double FLIP_SPEED_FACTOR = 2.5;

    CardEffect073() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }
    // The side now facing up, or the one being turned up while a flip runs. It starts true, so the
    // first click plays the hide animation.
    bool showing_front = true;

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        // Stays false until the flip has completed, so that no second flip is offered during the
        // first.
        can_be_clicked = false;
        if (c && c->is_player())
            if (Services* services = Services::current())
                services->meta.increase_number_double_back_cards_exploited();
        // Picked from the old state, so this has to come before the toggle.
        const char* animation = showing_front ? "card_hide_animation" : "card_flip_animation";
        showing_front = !showing_front;
        // Connected before the animation starts, because the signal may be emitted at once below.
        // The flag is set before complete, as the Glitched card reads its copy's can_be_clicked
        // when the click completes.
        once(card->flip_animation_completed, this, [this] {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
        });
        card->flip_animation_player->set_speed_scale(FLIP_SPEED_FACTOR *
                                                     card->services().animation_speed());
        // When the animation cannot be played the signal is emitted by hand; otherwise the click
        // would never complete and the card would stay unclickable.
        if (!card->flip_animation_player->play(animation)) card->flip_animation_completed.emit();
    }
};

// Blank: chooses its value from one to eleven once per encounter.
class CardEffect074 final : public CardEffect {
  public:
    CardEffect074() { effects_list = {std::string(PLAY_EFFECT)}; }
    // Lasts as long as this effect object; a newly made effect offers the choice again.
    bool has_been_played = false;

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (has_been_played) {
            complete(PLAY_EFFECT);
            return;
        }
        card->set_card_value(0);
        card->set_card_art("074");
        if (c->score_card) c->score_card->update_score();
        ChoiceList numbers;
        // Both ends are included, which gives eleven choices. The value comes from the picked
        // card's record, not from its id.
        for (int id = 196; id <= 206; ++id)
            numbers.emplace_back(Card::format_card_id(id));
        choose(c, card, std::move(numbers), PLAY_EFFECT, [this, card](const ChoiceItem& pick) {
            if (const CardRecord* record = record_of(*card, pick.text())) {
                card->set_card_value(record->value);
                card->set_card_art(pick.text());
            }
            // Set only once a pick is made, and even when no record was found; the value then
            // stays 0 at later plays.
            has_been_played = true;
            complete(PLAY_EFFECT);
        });
    }
};

// Get Well Soon: stays locked in play; every third damage its side takes heals it and burns it.
class CardEffect076 final : public CardEffect {
  public:
    CardEffect076() {
        effects_list = {std::string(PLAY_EFFECT), std::string(ON_DAMAGE_TAKEN_EFFECT)};
    }

    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        // Connected before lock_card, so the signal cannot be missed; the play completes only when
        // the lock animation has.
        once(card->lock_animation_completed, this, [this] { complete(PLAY_EFFECT); });
        card->lock_card();
    }

    void enact_on_damage_taken_effect(DeckController* c, DeckController*, Card* card) override {
        // The y value counts the damages taken. It is raised before the description is built,
        // which shows how many are left: with a count of 3, the first damage shows 2.
        card->set_card_y_value(card->y_value + 1);
        engine::VariantMap format;
        format.set("color", engine::Variant(SystemParameters::TEXT_COLOUR_PURPLE_STRING));
        format.set("damage_count",
                   engine::Variant(
                       std::to_string(CardParameters::GET_WELL_SOON_DAMAGE_COUNT - card->y_value)));
        format.set("heal_amount", engine::Variant(CardParameters::GET_WELL_SOON_HEAL_AMOUNT));
        card->set_card_description("CARD_GET_WELL_SOON_DESCRIPTION", std::move(format));
        if (card->y_value < CardParameters::GET_WELL_SOON_DAMAGE_COUNT) {
            complete(ON_DAMAGE_TAKEN_EFFECT);
            return;
        }
        // Reset before the heal and the burn, both of which finish later, so the count does not
        // carry over.
        card->set_card_y_value(0);
        // Heal, burn and completion are nested to run strictly in that order.
        c->heal(CardParameters::GET_WELL_SOON_HEAL_AMOUNT, centre_of(card),
                {[this, c, card] {
                     c->burn_card(card, {[this] { complete(ON_DAMAGE_TAKEN_EFFECT); }, this,
                                         "the Get Well Soon card's burn"});
                 },
                 this, "the Get Well Soon card's heal"});
    }
};

// Plus Two: the other side plays the top two cards of its draw pile.
class CardEffect077 final : public CardEffect {
  public:
    CardEffect077() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController*, DeckController* o, Card* card) override {
        if (!o || o->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // The pile is tested again after the first card, which may have been the last one: a pile
        // of one card plays one and completes.
        play_top_card(o, [this, o] {
            if (o->draw_pile.empty()) {
                complete(PLAY_EFFECT);
                return;
            }
            play_top_card(o, [this] { complete(PLAY_EFFECT); });
        });
    }

  private:
    // The draw pile must not be empty, since its front is read at once; both callers check that
    // first.
    void play_top_card(DeckController* o, std::function<void()> then) {
        o->move_card_to_new_pile(o->draw_pile.front(), DeckController::DRAW_PILE,
                                 DeckController::PLAY_PILE, false, -1,
                                 {[then = std::move(then)](Card*) { then(); }, this,
                                  "a card the Plus Two made the other side play"});
    }
};

// Reverse: switches which side opens each exchange.
class CardEffect078 final : public CardEffect {
  public:
    CardEffect078() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card*) override {
        // A toggle, so a second Reverse undoes the first. Without an encounter nothing is
        // switched, but the play still completes.
        if (c && c->game_controller)
            c->game_controller->play_order_reversed = !c->game_controller->play_order_reversed;
        complete(PLAY_EFFECT);
    }
};

}  // namespace

// Each call of these factories makes a new effect, so state such as packs_made_, showing_front and
// has_been_played belongs to one effect object and is not shared between cards.
std::unique_ptr<CardEffect> make_card_effect_069() {
    return std::make_unique<CardEffect069>();
}
std::unique_ptr<CardEffect> make_card_effect_070() {
    return std::make_unique<CardEffect070>();
}
std::unique_ptr<CardEffect> make_card_effect_071() {
    return std::make_unique<CardEffect071>();
}
std::unique_ptr<CardEffect> make_card_effect_073() {
    return std::make_unique<CardEffect073>();
}
std::unique_ptr<CardEffect> make_card_effect_074() {
    return std::make_unique<CardEffect074>();
}
std::unique_ptr<CardEffect> make_card_effect_076() {
    return std::make_unique<CardEffect076>();
}
std::unique_ptr<CardEffect> make_card_effect_077() {
    return std::make_unique<CardEffect077>();
}
std::unique_ptr<CardEffect> make_card_effect_078() {
    return std::make_unique<CardEffect078>();
}

}  // namespace game
