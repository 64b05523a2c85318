#include "game/run/run_state.h"

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "game/effects/relics/relic_ids.h"

namespace game {

RunState RunState::new_run() {
    RunState run;
    // A development or test build starts in the testing room (slot 0), any other build at the
    // tavern's start screen (slot 1).
    run.encounter_count = engine::is_debug_build() || engine::has_feature("test_build") ? 0 : 1;
    return run;
}

bool RunState::add_new_player_relic(std::string_view relic_id) {
    if (!is_relic_id(relic_id)) {
        engine::print_error("run: add_new_player_relic with \"" + std::string(relic_id) +
                            "\", which is no relic; refused");
        return false;
    }
    player_relics.emplace_back(relic_id);
    return true;
}

void RunState::take_saved_values(const RunState& other) {
    if (&other == this) return;
    RunDeck kept = std::move(deck);
    *this = other;
    kept.assign_cards(other.deck);
    deck = std::move(kept);
}

}  // namespace game
