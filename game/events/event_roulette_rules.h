#pragma once

// The roulette's rules as numbers: the wheel's 42 pockets with their cards and colours, the
// cards a spin changes, the price of each spin of a visit, and the slow-down of the wheel and
// the ball.

#include <array>
#include <string_view>

namespace game::roulette {

inline constexpr int POCKET_COUNT = 42;
inline constexpr int FIRST_PRICE = 21;

// The card in each pocket, pocket 0 first.
inline constexpr std::array<std::string_view, POCKET_COUNT> POCKET_CARDS = {
    "034", "016", "042", "010", "036", "177", "179", "058", "041", "015", "035",
    "005", "043", "017", "033", "004", "045", "019", "031", "003", "047", "021",
    "029", "002", "049", "023", "178", "176", "064", "006", "028", "022", "048",
    "007", "030", "020", "046", "008", "032", "018", "044", "009",
};

enum class PocketColour { Green, Red, Black };
// Pockets 7 and 28 are green, the other even ones red and the odd ones black.
PocketColour pocket_colour(int pocket);
// The pocket's card; "" for a number that is no pocket.
std::string_view pocket_card(int pocket);

// The price of the spin after `spins_played` spins of the visit: 21, 42, 84, 147, 231, ...
// (21 more times the number of spins played at each step); saturates instead of overflowing.
int spin_price(int spins_played);

// The plain number cards, one to thirteen of the four suits and one to eleven of the special
// suit: the only cards a spin changes.
bool is_changeable_card(std::string_view card_id);

// The slow-down: once the ball has dropped, every further ball frame takes SLOW_DOWN_STEP off
// the wheel's and the ball's speeds, never below MIN_SPEED_FRACTION of the animation speed, so
// the wheel always turns on to the drawn pocket and no speed reaches zero or below.
inline constexpr double SLOW_DOWN_STEP = 0.015;
inline constexpr double MIN_SPEED_FRACTION = 0.25;
double slowed_speed(double speed, double animation_speed);

}  // namespace game::roulette
