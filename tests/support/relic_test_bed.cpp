/*
 * Turns the calls a relic effect receives into lines of text, and sets up the game and table that
 * such calls need. give_effect stores a factory in the bed's registry, services() hands that
 * registry out, and relic_controller_of builds a side's controller with it, so effects made from
 * there write into the bed's log. Effects of one bed share that log, so its lines keep the order
 * of calls across relics too. The effects refer to the log and do not copy it, so they must not be
 * called once the bed is gone.
 */
#include "tests/support/relic_test_bed.h"

#include <utility>

#include "engine/core/variant.h"
#include "game/effects/relics/relic.h"
#include "game/widgets/card.h"

namespace hitstand_test {

// The log is held by reference: the caller keeps it alive for as long as the effect can be called.
RecordingRelicEffect::RecordingRelicEffect(std::string relic_id, std::vector<std::string> kinds,
                                           CallLog& log)
    : relic_id_(std::move(relic_id)), log_(log) {
    // The list belongs to the base class, so it is set in the body; an initialiser list can only
    // name the class's own members.
    effects_list = std::move(kinds);
}

// Joins id, kind and extra into one line. Only the id and the kind get a space between them, so a
// caller that passes extra text starts it with its own space. The remembered pointers are
// overwritten at each call and tell about the latest one only.
void RecordingRelicEffect::record(std::string_view kind, game::DeckController* this_player,
                                  game::DeckController* other_player, game::Relic* relic,
                                  const std::string& extra) {
    last_this_player = this_player;
    last_other_player = other_player;
    last_relic = relic;
    log_.push_back(relic_id_ + " " + std::string(kind) + extra);
}

void RecordingRelicEffect::enact_clicked_effect(game::DeckController* current_player,
                                                game::DeckController* other_player,
                                                game::Relic* relic) {
    record(CLICKED_EFFECT, current_player, other_player, relic);
}
void RecordingRelicEffect::enact_start_of_encounter_effect(game::DeckController* this_player,
                                                           game::DeckController* other_player,
                                                           game::Relic* relic) {
    record(START_OF_ENCOUNTER_EFFECT, this_player, other_player, relic);
}
void RecordingRelicEffect::enact_hit_effect(game::DeckController* this_player,
                                            game::DeckController* other_player,
                                            game::Relic* relic) {
    record(HIT_EFFECT, this_player, other_player, relic);
}
// A null card is written as "none", so the line has a third word whether or not there was a card.
void RecordingRelicEffect::enact_card_just_played_effect(game::DeckController* this_player,
                                                         game::DeckController* other_player,
                                                         game::Relic* relic, game::Card* card) {
    record(CARD_JUST_PLAYED_EFFECT, this_player, other_player, relic,
           " " + (card ? card->card_id : std::string("none")));
}
void RecordingRelicEffect::enact_stand_effect(game::DeckController* this_player,
                                              game::DeckController* other_player,
                                              game::Relic* relic) {
    record(STAND_EFFECT, this_player, other_player, relic);
}
// This call has no other side to pass, and the null given instead clears last_other_player, so a
// side from an earlier call does not linger there.
void RecordingRelicEffect::enact_this_player_just_busted_effect(game::DeckController* this_player,
                                                                game::Relic* relic) {
    record(THIS_PLAYER_JUST_BUSTED_EFFECT, this_player, nullptr, relic);
}
void RecordingRelicEffect::enact_other_player_just_busted_effect(game::DeckController* this_player,
                                                                 game::Relic* relic) {
    record(OTHER_PLAYER_JUST_BUSTED_EFFECT, this_player, nullptr, relic);
}
void RecordingRelicEffect::enact_round_just_won_effect(game::DeckController* this_player,
                                                       game::DeckController* other_player,
                                                       game::Relic* relic) {
    record(ROUND_JUST_WON_EFFECT, this_player, other_player, relic);
}
// The count comes before the verdict: 2 cards and true add " 2 winning" to the line, 3 and false
// add " 3 not winning".
void RecordingRelicEffect::enact_blackjack_just_achieved_effect(game::DeckController* this_player,
                                                                int number_cards_in_play,
                                                                bool is_a_winning_blackjack,
                                                                game::Relic* relic) {
    record(BLACKJACK_JUST_ACHIEVED_EFFECT, this_player, nullptr, relic,
           " " + std::to_string(number_cards_in_play) +
               (is_a_winning_blackjack ? " winning" : " not winning"));
}
void RecordingRelicEffect::enact_card_burned_effect(game::DeckController* this_player,
                                                    game::DeckController* other_player,
                                                    game::Relic* relic) {
    record(CARD_BURNED_EFFECT, this_player, other_player, relic);
}
void RecordingRelicEffect::enact_damage_just_taken_effect(game::DeckController* this_player,
                                                          game::Relic* relic, int damage_amount) {
    record(DAMAGE_JUST_TAKEN_EFFECT, this_player, nullptr, relic,
           " " + std::to_string(damage_amount));
}
void RecordingRelicEffect::enact_just_spent_advantage_effect(game::DeckController* this_player,
                                                             game::Relic* relic) {
    record(JUST_SPENT_ADVANTAGE_EFFECT, this_player, nullptr, relic);
}

// Makes an input only when the tree has none yet; otherwise the input member stays null, so a test
// must not count on it.
RelicTestBed::RelicTestBed() {
    if (!engine::Input::for_tree(&game.tree()))
        input = std::make_unique<engine::Input>(game.tree());
}

// Members are destroyed in reverse order of declaration, so the input goes before the game whose
// tree it was made for.
RelicTestBed::~RelicTestBed() = default;

// Only the effects pointer of this local set is replaced. It points into the bed, so whatever
// keeps the result must not outlive the bed.
game::RelicServices RelicTestBed::services() {
    game::RelicServices s = game::RelicServices::from_current();
    s.effects = &effects;
    return s;
}

// The id and the kinds are captured by value because the factory runs later, perhaps more than
// once; each run makes a new effect, and this is captured for the log.
void RelicTestBed::give_effect(const std::string& relic_id, std::vector<std::string> kinds) {
    effects.register_effect(relic_id, [this, relic_id, kinds] {
        return std::make_unique<RecordingRelicEffect>(relic_id, kinds, log);
    });
}

RelicTestBed::Table RelicTestBed::make_table() {
    Table t;
    t.encounter = root()->make_child<engine::Node2D>("GameController");
    t.player = t.encounter->make_child<game::DeckController>("Player");
    t.opponent = t.encounter->make_child<game::DeckController>("Opponent");
    return t;
}

// The old controller leaves the side at once and is freed later, so the two are not children of
// the side together. A second call replaces the first call's controller as well, so pointers from
// earlier calls go stale.
game::RelicController* RelicTestBed::relic_controller_of(game::DeckController& side) {
    if (side.relic_controller) engine::free_later(side.remove_child(side.relic_controller));
    side.relic_controller = side.make_child<game::RelicController>(services());
    return side.relic_controller;
}

void RelicTestBed::set_state(game::InteractionState::States state) {
    game.services().interaction_state()->current_state = state;
}

void RelicTestBed::set_hover_clicks(bool on) {
    game.services().settings.set_setting("play_hover_clicks", engine::Variant(on));
}

}  // namespace hitstand_test
