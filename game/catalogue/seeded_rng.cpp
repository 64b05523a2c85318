/*
 * Gives the streams distinct fixed seeds, then reseeds them in STREAMS order, which decides who
 * draws which clock seed.
 */
#include "game/catalogue/seeded_rng.h"

namespace game {

SeededRNG::SeededRNG()
    : action_rng(1), rewards_rng(2), events_rng(3), opponent_action_rng(4), incidental_rng(5) {}

void SeededRNG::randomize_all(engine::Clock& clock) {
    if (keep_fixed) return;
    for (const Stream& stream : STREAMS)
        (this->*stream.member).randomize(clock);
}

}  // namespace game
