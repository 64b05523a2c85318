// How the run bot plays each room, one line per room: by room id, a plain-choice sub-event's
// scene name, or a room type. Rooms without a line get the offered choices in their order (a
// refused one passes to the next).
//
//     {"EventHaveADrink", {"EVENT_DRINK_LEAVE"}},
//     {"event_roulette", {}, [](RunBot& bot, game::EventScene& event) { ...; return true; }},

#include "tests/support/run_bot.h"

namespace hitstand_test {

const std::vector<RoomPolicy>& run_bot_policies() {
    static const std::vector<RoomPolicy> table = {
    };
    return table;
}

}  // namespace hitstand_test
