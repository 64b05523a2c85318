#pragma once

// What the relic tests share: a headless game with the pointer service and the input state, a
// relic effect registry of recording effects, and an encounter's two table sides.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "game/effects/relics/relic_controller.h"
#include "game/effects/relics/relic_effect.h"
#include "game/effects/relics/relic_effect_registry.h"
#include "game/effects/relics/relic_services.h"
#include "game/encounter/deck_controller.h"
#include "game/shell/interaction_state.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

// One line per call an effect received, in order: "<relic id> <kind>" and the arguments that
// are not sides (a card's id, the counts), e.g. "003 stand_effect".
using CallLog = std::vector<std::string>;

// An effect that lists the kinds it is given and writes every call into a shared log; it also
// remembers the sides it was given last.
class RecordingRelicEffect : public game::RelicEffect {
  public:
    RecordingRelicEffect(std::string relic_id, std::vector<std::string> kinds, CallLog& log);

    game::DeckController* last_this_player = nullptr;
    game::DeckController* last_other_player = nullptr;
    game::Relic* last_relic = nullptr;

    void enact_clicked_effect(game::DeckController* current_player,
                              game::DeckController* other_player, game::Relic* relic) override;
    void enact_start_of_encounter_effect(game::DeckController* this_player,
                                         game::DeckController* other_player,
                                         game::Relic* relic) override;
    void enact_hit_effect(game::DeckController* this_player, game::DeckController* other_player,
                          game::Relic* relic) override;
    void enact_card_just_played_effect(game::DeckController* this_player,
                                       game::DeckController* other_player, game::Relic* relic,
                                       game::Card* card) override;
    void enact_stand_effect(game::DeckController* this_player, game::DeckController* other_player,
                            game::Relic* relic) override;
    void enact_this_player_just_busted_effect(game::DeckController* this_player,
                                              game::Relic* relic) override;
    void enact_other_player_just_busted_effect(game::DeckController* this_player,
                                               game::Relic* relic) override;
    void enact_round_just_won_effect(game::DeckController* this_player,
                                     game::DeckController* other_player,
                                     game::Relic* relic) override;
    void enact_blackjack_just_achieved_effect(game::DeckController* this_player,
                                              int number_cards_in_play, bool is_a_winning_blackjack,
                                              game::Relic* relic) override;
    void enact_card_burned_effect(game::DeckController* this_player,
                                  game::DeckController* other_player, game::Relic* relic) override;
    void enact_damage_just_taken_effect(game::DeckController* this_player, game::Relic* relic,
                                        int damage_amount) override;
    void enact_just_spent_advantage_effect(game::DeckController* this_player,
                                           game::Relic* relic) override;

  private:
    void record(std::string_view kind, game::DeckController* this_player,
                game::DeckController* other_player, game::Relic* relic,
                const std::string& extra = "");

    std::string relic_id_;
    CallLog& log_;
};

class RelicTestBed {
  public:
    RelicTestBed();
    ~RelicTestBed();

    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
    // The effects of the relics made with services(): only the ids given one (give_effect).
    game::RelicEffectRegistry effects;
    CallLog log;

    // The current services with the registry above.
    game::RelicServices services();
    // Registers a recording effect for the id, listing the kinds.
    void give_effect(const std::string& relic_id, std::vector<std::string> kinds);

    // A table of the encounter ("GameController" under the root) with its two sides.
    struct Table {
        engine::Node2D* encounter = nullptr;
        game::DeckController* player = nullptr;
        game::DeckController* opponent = nullptr;
    };
    Table make_table();
    // A new relic controller of the side, made with services(), in place of the one the side
    // built itself.
    game::RelicController* relic_controller_of(game::DeckController& side);

    engine::Node* root() { return game.tree().get_root(); }
    void step() { game.step(); }
    void run_for(double seconds) { game.step_for(seconds); }
    // Puts the interaction gate into the state at once.
    void set_state(game::InteractionState::States state);
    void set_hover_clicks(bool on);
};

}  // namespace hitstand_test
