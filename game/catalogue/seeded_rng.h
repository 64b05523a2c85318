#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/random/random_number_generator.h"

namespace game {

// The game's five random streams. Every random decision draws from the stream of its purpose,
// so drawing from one never changes what another yields later; the run save keeps all five
// states, so a continued run replays from its last save point.
class SeededRNG {
  public:
    using Generator = engine::RandomNumberGenerator;

    // Play inside an encounter and non-reward card picks.
    Generator action_rng;
    // What the player is offered or wins: rewards, shop stock, relics, fortune teller.
    Generator rewards_rng;
    // Room offers and event outcomes.
    Generator events_rng;
    // The opponent's choices.
    Generator opponent_action_rng;
    // Looks only: wear, offsets, cosmetic frames.
    Generator incidental_rng;

    // A fixed default state, the same at every launch; each stream starts at its own seed.
    SeededRNG();

    // Reseeds all five from the clock's fresh seeds (unpredictable on a system clock, a fixed
    // sequence on a manual one), in the order action, rewards, events, opponent action,
    // incidental. Nothing changes while `keep_fixed` is set.
    void randomize_all(engine::Clock& clock);

    // A scripted game that must repeat exactly keeps the streams it has.
    bool keep_fixed = false;

    // One stream and the key its state is saved under (section "RNG" of the run save).
    struct Stream {
        std::string_view save_key;
        Generator SeededRNG::*member;
    };
    // The five streams in their fixed order.
    static constexpr std::array<Stream, 5> STREAMS{{
        {"action_rng_saved_state", &SeededRNG::action_rng},
        {"rewards_rng_saved_state", &SeededRNG::rewards_rng},
        {"events_rng_saved_state", &SeededRNG::events_rng},
        {"opponent_action_rng_saved_state", &SeededRNG::opponent_action_rng},
        {"incidental_rng_saved_state", &SeededRNG::incidental_rng},
    }};

    // A 64-bit state as the whole number a config file holds (signed 64-bit: states with the
    // top bit set become negative) and back, without loss.
    static int64_t state_to_saved(uint64_t state) { return static_cast<int64_t>(state); }
    static uint64_t state_from_saved(int64_t saved) { return static_cast<uint64_t>(saved); }
};

}  // namespace game
