#pragma once

// What the 44 tarot cards share: the upright cards "123" to "144" and their reversed twins
// ("274" to "295", each the upright id plus 151). Every tarot effect derives from TarotEffect,
// which holds the mechanisms several of them use:
//   - lock on play: the card locks itself and the play completes when the lock has closed, so
//     the card stays in play through the round ends until something unlocks or burns it;
//   - overshoot: how far the side's score lies above its bust limit (0 at or below it);
//   - into the draw pile: a created card flies into the side's draw pile at a random place and
//     leaves the scene there;
//   - burn a set: burns every card of a list at once and goes on when all of them are done;
//   - forced stand: the side stands, without a choice, at its next move;
//   - the tarot stacks of the two World cards.
// One file per family holds the effects: card_effects_tarot_magician_to_strength.cpp,
// card_effects_tarot_hanged_man_to_fool.cpp and the two reversed ones.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/effects/card_effect.h"

namespace engine {
class RandomNumberGenerator;
}

namespace game {

class Card;
class DeckController;

namespace tarot {

// The reversed twin of an upright tarot id is the id plus this.
inline constexpr int REVERSED_ID_OFFSET = 151;
// The 22 upright ids run from here; the reversed ones from here plus the offset.
inline constexpr int FIRST_UPRIGHT_ID = 123;
inline constexpr int TAROT_IDS_PER_ORIENTATION = 22;

// The side that holds the card (its parent), or null for a card in no side's scene.
DeckController* holder_of(const Card& card);
// Whether the card's record lists the attribute.
bool record_has_attribute(const DeckController& side, const Card& card, std::string_view attr);

// Where a card that an effect creates beside its creator starts: one play-pile spacing of the
// side to the card's right.
engine::Vector2 beside(const DeckController& side, const Card& card);
// Frees the card's art overlays of a box opening (group "box_opening_sprites").
void free_box_opening_sprites(Card& card);

// One uniform draw of a whole number from 0 to size - 1 (0 for an empty range).
int draw_index(engine::RandomNumberGenerator& stream, size_t size);

}  // namespace tarot

class TarotEffect : public CardEffect {
  protected:
    // Lock on play: locks the card; `kind` completes when its lock animation ends.
    void lock_on_play(Card* card, std::string_view kind = PLAY_EFFECT);
    // Locks or unlocks the card and runs `done` when its animation has ended.
    void lock_then(Card* card, std::function<void()> done, std::string what);
    void unlock_then(Card* card, std::function<void()> done, std::string what);

    // The overshoot: max(0, the side's score minus its bust limit).
    static int overshoot(const DeckController& side);

    // Burn a set: `side` burns every card of the list, all started at once; `done` runs when
    // each of these burns has ended (at once for an empty list). Only these burns count: another
    // burn of the side ending meanwhile does not.
    void burn_set(DeckController* side, const std::vector<Card*>& cards, std::function<void()> done,
                  std::string what);

    // Forced stand: at the side's next move it stands without a choice, its stand effects run.
    static void force_stand(DeckController& side);

    // Runs `then` once, the next time `signal` fires; the wait is listed with the registry.
    template <typename... Args>
    void once(engine::Signal<Args...>& signal, std::function<void()> then, std::string what) {
        engine::Completion<> done(std::move(then), this, std::move(what));
        signal.connect([done](Args...) { done(); }, this, engine::CONNECT_ONE_SHOT);
    }
};

// The two World cards ("143", "294"): lock on play, and at each stand one more tarot card of
// their orientation into the side's draw pile, dealt from their own shuffled stack of the 22 ids.
class TarotWorldEffect : public TarotEffect {
  public:
    // `first_id` is the first of the 22 ids the stack is made of; `own_id` the card's own id.
    TarotWorldEffect(int first_id, std::string own_id);

    // The 22 ids in id order, shuffled from the front on `stream` (each place swapped with one
    // at or after it).
    std::vector<std::string> get_random_tarot_card_array(
        engine::RandomNumberGenerator& stream) const;

    std::vector<std::string> tarot_card_id_stack;

    void enact_play_effect(DeckController* current_player, DeckController* other_player,
                           Card* card) override;
    void enact_stand_effect(DeckController* current_player, DeckController* other_player,
                            Card* card) override;

  private:
    int first_id_;
    std::string own_id_;
};

// The two Moon cards ("140", "291"): lock on play with the shroud on; a click reveals the cards
// of the shrouded side, switches the shroud off and unlocks the Moon. Which side the shroud
// lies on is the table side's shroud check; the Moon's damage factor is its damage rule.
class TarotMoonEffect : public TarotEffect {
  public:
    // `reveals_own_side`: the reversed Moon shrouds and reveals its holder's own play pile.
    explicit TarotMoonEffect(bool reveals_own_side);

    bool shroud_disabled = false;
    bool get_shroud_disabled() const override { return shroud_disabled; }
    void set_shroud_disabled(bool new_status) override;

    void enact_play_effect(DeckController* current_player, DeckController* other_player,
                           Card* card) override;
    void enact_clicked_effect(DeckController* current_player, DeckController* other_player,
                              Card* card) override;

  private:
    bool reveals_own_side_;
};

// The Magician and its reversed twin: three cards, one after another, into the draw pile.
class TarotMagicianEffect : public TarotEffect {
  public:
    TarotMagicianEffect(std::vector<std::string> ids, std::string own_id);
    // The ids still to create at this play.
    std::vector<std::string> ids_to_create;

    void enact_play_effect(DeckController* current_player, DeckController* other_player,
                           Card* card) override;

  private:
    void create_next(DeckController* side, Card* card);
    std::vector<std::string> ids_;
    std::string own_id_;
};

// The Empress and its reversed twin: a card of the id comes into play with its effects and is
// then locked.
class TarotEmpressEffect : public TarotEffect {
  public:
    TarotEmpressEffect(std::string created_id, std::string own_id);
    void enact_play_effect(DeckController* current_player, DeckController* other_player,
                           Card* card) override;

  private:
    std::string created_id_;
    std::string own_id_;
};

// The four overshoot cards ("126", "127", "277", "278"): lock on play; at a bust and at each
// stand the side gets the overshoot as the card gives it.
class TarotOvershootEffect : public TarotEffect {
  public:
    TarotOvershootEffect();
    void enact_play_effect(DeckController* current_player, DeckController* other_player,
                           Card* card) override;
    void enact_bust_limit_exceeded_effect(DeckController* current_player,
                                          DeckController* other_player, Card* card) override;
    void enact_stand_effect(DeckController* current_player, DeckController* other_player,
                            Card* card) override;

  protected:
    // Gives the amount (0 or more) and completes `kind`.
    virtual void give(DeckController* current_player, DeckController* other_player, Card* card,
                      int amount, std::string_view kind) = 0;
};

}  // namespace game
