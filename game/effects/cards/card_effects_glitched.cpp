// The Glitched card: each time it is played it turns into a random other obtainable card for as
// long as it stays in play, taking over that card's record and running its own copy of that
// card's effect, to which it passes ten of the kinds. The id rules of the table read the copied
// id through the effect's copied_card_effect_id (resolved_card_id).

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/card_effect_registry.h"
#include "game/effects/cards/card_rule_helpers.h"

namespace game {

namespace {

constexpr std::string_view GLITCHED_ID = "166";

class CardEffect166 final : public CardEffect {
  public:
    CardEffect166() {
        effects_list = {std::string(PLAY_EFFECT),
                        std::string(SLEEVE_EFFECT),
                        std::string(STAND_EFFECT),
                        std::string(HIT_EFFECT),
                        std::string(ANOTHER_CARD_DRAWN_EFFECT),
                        std::string(CLICKED_EFFECT),
                        std::string(SLEEVE_CONDITIONAL_EFFECT),
                        std::string(ON_DAMAGE_TAKEN_EFFECT),
                        std::string(START_OF_TURN_EFFECT),
                        std::string(BUST_LIMIT_EXCEEDED_EFFECT)};
        can_be_clicked = false;
    }

    std::optional<std::string> get_copied_card_effect_id() const override { return copied_id_; }
    CardEffect* get_copied_card_effect_resource() const override { return copy_.get(); }

    // --- the kinds ---

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        copy_and_play(c, o, card, PLAY_EFFECT);
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController* o, Card* card) override {
        // Reached the hand without ever being played: it copies now.
        if (!copy_) {
            copy_and_play(c, o, card, SLEEVE_EFFECT);
            return;
        }
        pass_on(SLEEVE_EFFECT, {c, o, card});
    }

    void enact_stand_effect(DeckController* c, DeckController* o, Card* card) override {
        // The copy's stand effect, then a locked Glitched card unlocks itself.
        run_on_copy(STAND_EFFECT, {c, o, card}, [this, card] {
            if (!card || !card->card_locked) {
                complete(STAND_EFFECT);
                return;
            }
            card_rules::once(card->unlock_animation_completed, this,
                             [this] { complete(STAND_EFFECT); });
            card->unlock_card();
        });
    }

    void enact_hit_effect(DeckController* c, DeckController* o, Card* card) override {
        pass_on(HIT_EFFECT, {c, o, card});
    }
    void enact_another_card_drawn_effect(DeckController* c, DeckController* o, Card* card,
                                         Card* newly_played_card) override {
        pass_on(ANOTHER_CARD_DRAWN_EFFECT, {c, o, card, newly_played_card});
    }
    void enact_on_damage_taken_effect(DeckController* c, DeckController* o, Card* card) override {
        pass_on(ON_DAMAGE_TAKEN_EFFECT, {c, o, card});
    }
    void enact_start_of_turn_effect(DeckController* c, DeckController* o, Card* card) override {
        pass_on(START_OF_TURN_EFFECT, {c, o, card});
    }
    void enact_bust_limit_exceeded_effect(DeckController* c, DeckController* o,
                                          Card* card) override {
        pass_on(BUST_LIMIT_EXCEEDED_EFFECT, {c, o, card});
    }

    void enact_clicked_effect(DeckController* c, DeckController* o, Card* card) override {
        run_on_copy(CLICKED_EFFECT, {c, o, card}, [this] {
            follow_copy_clickability();
            complete(CLICKED_EFFECT);
        });
    }

    bool check_if_sleeve_effect_condition_met(DeckController* c) override {
        if (copy_ && copy_->lists_kind(SLEEVE_CONDITIONAL_EFFECT))
            return copy_->check_if_sleeve_effect_condition_met(c);
        return true;
    }

    // --- the id-specific extras, for the copied id ---
    bool get_shroud_disabled() const override { return copy_ && copy_->get_shroud_disabled(); }
    void set_shroud_disabled(bool disabled) override {
        if (copy_) copy_->set_shroud_disabled(disabled);
    }
    void show_cannot_play_cards_error(Card& card) override {
        if (copy_) copy_->show_cannot_play_cards_error(card);
    }
    void set_stamps(Card& card) override {
        if (copy_) copy_->set_stamps(card);
    }
    int get_discard_top_card_value(const DeckControllerView& side) const override {
        return copy_ ? copy_->get_discard_top_card_value(side) : 0;
    }
    int get_number_faces(const DeckControllerView& side, const Card& card) const override {
        return copy_ ? copy_->get_number_faces(side, card) : 0;
    }

  private:
    // Calls the copy's operation of the kind and runs `then` when it completes; with no copy,
    // or a copy that lacks the kind, runs `then` at once.
    void run_on_copy(std::string_view kind, const KindCall& call, std::function<void()> then) {
        if (!copy_ || !copy_->lists_kind(kind)) {
            then();
            return;
        }
        copy_->call_kind(kind, call,
                         {std::move(then), this,
                          "the Glitched card's copy of " + *copied_id_ + ": " + std::string(kind)});
    }
    void pass_on(std::string_view kind, const KindCall& call) {
        run_on_copy(kind, call, [this, kind] { complete(kind); });
    }

    void follow_copy_clickability() {
        can_be_clicked = copy_ && copy_->lists_kind(CLICKED_EFFECT) && copy_->can_be_clicked;
    }

    // The copy of the play (and of a hand play before any play): a random obtainable card
    // other than the Glitched card, its record on the card, its effect's own copy, one frame,
    // then the copy's real rule: its sleeve effect if it has one, else its play effect.
    void copy_and_play(DeckController* c, DeckController* o, Card* card, std::string_view kind) {
        const CardList* catalogue = card ? card->services().card_list : nullptr;
        if (!card || !catalogue || catalogue->all_obtainable().empty()) {
            complete(kind);
            return;
        }
        card->remove_art_overlays();
        engine::RandomNumberGenerator& rng =
            c ? c->action_rng() : card->services().incidental_rng();
        const CardList::Pool& pool = catalogue->all_obtainable();
        std::string id;
        // The pool holds other cards than the Glitched one, so this ends.
        do {
            id = pool[static_cast<size_t>(
                rng.randi_range(0, static_cast<int64_t>(pool.size()) - 1))];
        } while (id == GLITCHED_ID && pool.size() > 1);
        const CardRecord* record = catalogue->find_card(id);
        if (!record || id == GLITCHED_ID) {
            complete(kind);
            return;
        }
        copied_id_ = id;
        take_over(*card, id, *record);
        for (DeckController* side : {c, o})
            if (side && side->score_card) side->score_card->update_score();

        retire_copy(*card);
        copy_ = card->services().effect_registry().create(id);
        if (copy_->lists_kind(CARD_INSTANCED_EFFECT)) copy_->enact_card_instanced_effect(*card);

        auto after_one_frame = [this, c, o, card, kind] {
            follow_copy_clickability();
            const KindCall call{c, o, card};
            if (copy_->lists_kind(SLEEVE_EFFECT))
                run_on_copy(SLEEVE_EFFECT, call, [this, kind] { complete(kind); });
            else
                run_on_copy(PLAY_EFFECT, call, [this, kind] { complete(kind); });
        };
        if (engine::SceneTree* tree = card->get_tree())
            tree->call_next_frame(std::move(after_one_frame), this);
        else
            after_one_frame();
    }

    // The copied record onto the card; the card's id stays "166".
    static void take_over(Card& card, const std::string& id, const CardRecord& record) {
        card.set_card_art(id);
        card.set_card_value(record.value);
        card.set_card_suit(record.suit);
        card.set_card_name(record.name, record.name_format.value_or(NameFormat{}));
        card.set_card_description(record.description,
                                  record.description_format.value_or(engine::VariantMap{}));
        card.is_flexible = record.flexible && record.flexible->flexible;
        card.flexible_low_value = card.is_flexible ? record.flexible->low : 0;
        card.flexible_high_value = card.is_flexible ? record.flexible->high : 0;
        card.set_card_x_value(0);
        card.set_card_y_value(0);
        card.card_does_burn = record.does_burn();
    }

    // The copy it replaces may still have calls pending (a copy's rule that plays this card
    // again): it lives on until they have completed.
    void retire_copy(Card& card) {
        if (copy_) retired_copies_.retire(std::move(copy_), card);
    }

    std::optional<std::string> copied_id_;
    std::unique_ptr<CardEffect> copy_;
    RetiredCardEffects retired_copies_;
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_166() {
    return std::make_unique<CardEffect166>();
}

}  // namespace game
