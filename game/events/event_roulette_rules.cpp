/*
 * Holds the roulette's arithmetic as functions without state, so each answer depends on the
 * arguments and the tables alone. Each card in POCKET_CARDS also passes is_changeable_card(), so
 * cards turned by one spin are changed again by the next.
 */
#include "game/events/event_roulette_rules.h"

#include <algorithm>
#include <climits>

namespace game::roulette {

PocketColour pocket_colour(int pocket) {
    // Tested before the parity, as 28 is even and would otherwise be red.
    if (pocket == 7 || pocket == 28) return PocketColour::Green;
    return pocket % 2 == 0 ? PocketColour::Red : PocketColour::Black;
}

std::string_view pocket_card(int pocket) {
    if (pocket < 0 || pocket >= POCKET_COUNT) return {};
    return POCKET_CARDS[static_cast<size_t>(pocket)];
}

int spin_price(int spins_played) {
    long long price = FIRST_PRICE;
    for (int n = 1; n <= spins_played; ++n) {
        // Summed in long long, so the step past INT_MAX is seen before the value is narrowed.
        price += static_cast<long long>(FIRST_PRICE) * n;
        if (price >= INT_MAX) return INT_MAX;
    }
    return static_cast<int>(price);
}

bool is_changeable_card(std::string_view id) {
    if (id.size() != 3) return false;
    const int n = (id[0] - '0') * 100 + (id[1] - '0') * 10 + (id[2] - '0');
    if (id.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // Ones of the four suits, two to ten of each suit, eleven to thirteen of each suit, and the
    // special suit's one to eleven.
    return (n >= 176 && n <= 179) || (n >= 2 && n <= 10) || (n >= 15 && n <= 23) ||
           (n >= 28 && n <= 36) || (n >= 41 && n <= 49) || (n >= 53 && n <= 64) ||
           (n >= 196 && n <= 206);
}

double slowed_speed(double speed, double animation_speed) {
    // Even at animation speed 0 the floor is 0.0025, above zero.
    const double floor = std::max(animation_speed, 0.01) * MIN_SPEED_FRACTION;
    return std::max(floor, speed - SLOW_DOWN_STEP);
}

}  // namespace game::roulette
