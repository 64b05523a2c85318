// The rule of every unique chip. Each grants advantage; the hard flag of its own relic (on when
// the run's difficulty chip came before it) sets the harder numbers.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene_tree.h"
#include "game/effects/relics/relic.h"
#include "game/effects/relics/relic_effect.h"
#include "game/effects/relics/relic_effect_factories.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/card.h"

namespace game {

namespace {

bool is_hard(const Relic* relic) { return relic && relic->harder_advantage_active; }

// The side's advantage rises by the amount and the relic flashes.
void grant(DeckController* side, Relic* relic, int amount = 1) {
    if (!side) return;
    side->set_advantage(side->advantage + amount);
    if (relic) relic->briefly_highlight_relic();
}

engine::Vector2 position_of(const Relic* relic) {
    return relic ? relic->get_global_position() : engine::Vector2{};
}

// The other side's last turn as the encounter keeps it ("hit" without an encounter).
std::string other_side_last_turn_result(const DeckController* side) {
    const GameController* encounter = side ? side->game_controller : nullptr;
    if (!encounter) return "hit";
    return side->is_player() ? encounter->opponent_last_turn_result
                             : encounter->player_last_turn_result;
}

// A grant at the start of the encounter, for normal relics only.
class StartGrant : public RelicEffect {
  public:
    void enact_start_of_encounter_effect(DeckController* this_player, DeckController*,
                                         Relic* relic) override {
        if (!is_hard(relic)) grant(this_player, relic);
    }
};

// Bargaining chip: pays chips for one advantage.
class RelicEffect001 final : public RelicEffect {
  public:
    RelicEffect001() { effects_list = {std::string(CLICKED_EFFECT)}; }
    void enact_clicked_effect(DeckController* side, DeckController*, Relic* relic) override {
        if (!side) return;
        const int price = is_hard(relic) ? 15 : 10;
        if (side->chips >= price) {
            engine::Vector2 to{};
            if (side->advantage_counter)
                to = side->advantage_counter->get_global_position() + engine::Vector2{25, 25};
            side->add_chips(-price, to);
            side->set_advantage(side->advantage + 1);
        } else {
            side->show_not_enough_chips_error();
        }
        if (relic) {
            relic->unhighlight_relic();
            relic->briefly_highlight_relic();
        }
    }
};

// Chipotle pepper: the side takes damage and, once that damage is done, gains one advantage.
// Each click waits for its own damage (its completion), not for the side's next damage end.
class RelicEffect002 final : public RelicEffect {
  public:
    RelicEffect002() { effects_list = {std::string(CLICKED_EFFECT)}; }
    void enact_clicked_effect(DeckController* side, DeckController*, Relic* relic) override {
        if (!side) return;
        const int damage = is_hard(relic) ? 6 : 3;
        side->take_damage(damage, position_of(relic),
                          {[side] { side->set_advantage(side->advantage + 1); }, side,
                           "the chipotle pepper's damage"});
        if (relic) {
            relic->unhighlight_relic();
            relic->briefly_highlight_relic();
        }
    }
};

// Dealer chip: standing on 17 (hard 18) or more.
class RelicEffect003 final : public RelicEffect {
  public:
    RelicEffect003() { effects_list = {std::string(STAND_EFFECT)}; }
    void enact_stand_effect(DeckController* side, DeckController*, Relic* relic) override {
        if (side && side->score >= (is_hard(relic) ? 18 : 17)) grant(side, relic);
    }
};

// Chip on your shoulder: hitting on 12 or more; hard, once between two stands.
class RelicEffect004 final : public RelicEffect {
  public:
    RelicEffect004() { effects_list = {std::string(HIT_EFFECT), std::string(STAND_EFFECT)}; }
    void enact_hit_effect(DeckController* side, DeckController*, Relic* relic) override {
        if (!side || side->score < 12 || !can_gain_advantage) return;
        if (is_hard(relic)) can_gain_advantage = false;
        grant(side, relic);
    }
    void enact_stand_effect(DeckController*, DeckController*, Relic*) override {
        can_gain_advantage = true;
    }
    bool can_gain_advantage = true;
};

// Blue chip: at the start (normal only) and for every round won.
class RelicEffect005 final : public StartGrant {
  public:
    RelicEffect005() {
        effects_list = {std::string(START_OF_ENCOUNTER_EFFECT), std::string(ROUND_JUST_WON_EFFECT)};
    }
    void enact_round_just_won_effect(DeckController* side, DeckController*, Relic* relic) override {
        grant(side, relic);
    }
};

// Big blind chip: a card of 10 (hard 11) or more enters play.
class RelicEffect006 final : public RelicEffect {
  public:
    RelicEffect006() { effects_list = {std::string(CARD_JUST_PLAYED_EFFECT)}; }
    void enact_card_just_played_effect(DeckController* side, DeckController*, Relic* relic,
                                       Card* card) override {
        if (card && card->get_card_value() >= (is_hard(relic) ? 11 : 10)) grant(side, relic);
    }
};

// Chip bottle: at the start (normal only); standing while the other side last hit or has not
// moved yet.
class RelicEffect007 final : public StartGrant {
  public:
    RelicEffect007() {
        effects_list = {std::string(START_OF_ENCOUNTER_EFFECT), std::string(STAND_EFFECT)};
    }
    void enact_stand_effect(DeckController* side, DeckController*, Relic* relic) override {
        const std::string other = other_side_last_turn_result(side);
        if (other == "hit" || other.empty()) grant(side, relic);
    }
};

// Microchip: at the start (normal only); a card made by another card enters play.
class RelicEffect009 final : public StartGrant {
  public:
    RelicEffect009() {
        effects_list = {std::string(START_OF_ENCOUNTER_EFFECT),
                        std::string(CARD_JUST_PLAYED_EFFECT)};
    }
    void enact_card_just_played_effect(DeckController* side, DeckController*, Relic* relic,
                                       Card* card) override {
        if (card && !card->origin_card_id.empty()) grant(side, relic);
    }
};

// Chipmunk: the advantage becomes the run's stored advantage plus 3 (hard 2); a set, so it
// overrides what the relics before it gave.
class RelicEffect010 final : public RelicEffect {
  public:
    RelicEffect010() { effects_list = {std::string(START_OF_ENCOUNTER_EFFECT)}; }
    void enact_start_of_encounter_effect(DeckController* side, DeckController*,
                                         Relic* relic) override {
        if (!side) return;
        side->set_advantage(side->chipmunk_stored_advantage + (is_hard(relic) ? 2 : 3));
        if (relic) relic->briefly_highlight_relic();
    }
};

// Hot chip: at the start (normal only); each burn of the side.
class RelicEffect011 final : public StartGrant {
  public:
    RelicEffect011() {
        effects_list = {std::string(START_OF_ENCOUNTER_EFFECT), std::string(CARD_BURNED_EFFECT)};
    }
    void enact_card_burned_effect(DeckController* side, DeckController*, Relic* relic) override {
        grant(side, relic);
    }
};

// Chip off the old block: costs 1 advantage (hard 3) at the start; its controller then puts two
// random chips in its place for the encounter.
class RelicEffect012 final : public RelicEffect {
  public:
    RelicEffect012() { effects_list = {std::string(START_OF_ENCOUNTER_EFFECT)}; }
    void enact_start_of_encounter_effect(DeckController* side, DeckController*,
                                         Relic* relic) override {
        grant(side, relic, is_hard(relic) ? -3 : -1);
    }
};

// Broken chip: either side going bust; hard, only the other side's.
class RelicEffect013 final : public RelicEffect {
  public:
    RelicEffect013() {
        effects_list = {std::string(THIS_PLAYER_JUST_BUSTED_EFFECT),
                        std::string(OTHER_PLAYER_JUST_BUSTED_EFFECT)};
    }
    void enact_this_player_just_busted_effect(DeckController* side, Relic* relic) override {
        if (!is_hard(relic)) grant(side, relic);
    }
    void enact_other_player_just_busted_effect(DeckController* side, Relic* relic) override {
        grant(side, relic);
    }
};

// Chip chair: at the start; spending advantage below 30 hit points (hard 21) refunds one a frame
// later, once the lowering has been stored.
class RelicEffect014 final : public RelicEffect {
  public:
    RelicEffect014() {
        effects_list = {std::string(START_OF_ENCOUNTER_EFFECT),
                        std::string(JUST_SPENT_ADVANTAGE_EFFECT)};
    }
    void enact_start_of_encounter_effect(DeckController* side, DeckController*,
                                         Relic* relic) override {
        grant(side, relic);
    }
    void enact_just_spent_advantage_effect(DeckController* side, Relic* relic) override {
        if (!side || side->hitpoints >= (is_hard(relic) ? 21 : 30)) return;
        const engine::ObjectId side_id = side->get_instance_id();
        const engine::ObjectId relic_id = relic ? relic->get_instance_id() : engine::ObjectId{};
        auto later = [side_id, relic_id] {
            grant(engine::object_from_id_as<DeckController>(side_id),
                  engine::object_from_id_as<Relic>(relic_id));
        };
        if (engine::SceneTree* tree = side->get_tree())
            tree->call_next_frame(std::move(later), side);
        else
            later();
    }
};

// Chip damage: any damage taken (hard, 5 or more).
class RelicEffect015 final : public RelicEffect {
  public:
    RelicEffect015() { effects_list = {std::string(DAMAGE_JUST_TAKEN_EFFECT)}; }
    void enact_damage_just_taken_effect(DeckController* side, Relic* relic,
                                        int damage_amount) override {
        if (damage_amount >= (is_hard(relic) ? 5 : 0)) grant(side, relic);
    }
};

// Fish chips: a blackjack grants one per card in play; hard, only a winning one.
class RelicEffect016 final : public RelicEffect {
  public:
    RelicEffect016() { effects_list = {std::string(BLACKJACK_JUST_ACHIEVED_EFFECT)}; }
    void enact_blackjack_just_achieved_effect(DeckController* side, int number_cards_in_play,
                                              bool is_a_winning_blackjack, Relic* relic) override {
        if (is_hard(relic) && !is_a_winning_blackjack) return;
        grant(side, relic, number_cards_in_play);
    }
};

template <class Effect>
std::unique_ptr<RelicEffect> make() {
    return std::make_unique<Effect>();
}

}  // namespace

std::unique_ptr<RelicEffect> make_relic_effect_001() { return make<RelicEffect001>(); }
std::unique_ptr<RelicEffect> make_relic_effect_002() { return make<RelicEffect002>(); }
std::unique_ptr<RelicEffect> make_relic_effect_003() { return make<RelicEffect003>(); }
std::unique_ptr<RelicEffect> make_relic_effect_004() { return make<RelicEffect004>(); }
std::unique_ptr<RelicEffect> make_relic_effect_005() { return make<RelicEffect005>(); }
std::unique_ptr<RelicEffect> make_relic_effect_006() { return make<RelicEffect006>(); }
std::unique_ptr<RelicEffect> make_relic_effect_007() { return make<RelicEffect007>(); }
std::unique_ptr<RelicEffect> make_relic_effect_009() { return make<RelicEffect009>(); }
std::unique_ptr<RelicEffect> make_relic_effect_010() { return make<RelicEffect010>(); }
std::unique_ptr<RelicEffect> make_relic_effect_011() { return make<RelicEffect011>(); }
std::unique_ptr<RelicEffect> make_relic_effect_012() { return make<RelicEffect012>(); }
std::unique_ptr<RelicEffect> make_relic_effect_013() { return make<RelicEffect013>(); }
std::unique_ptr<RelicEffect> make_relic_effect_014() { return make<RelicEffect014>(); }
std::unique_ptr<RelicEffect> make_relic_effect_015() { return make<RelicEffect015>(); }
std::unique_ptr<RelicEffect> make_relic_effect_016() { return make<RelicEffect016>(); }

}  // namespace game
