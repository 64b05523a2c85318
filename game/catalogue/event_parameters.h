#pragma once

namespace game {

// Prices, costs, heal amounts and loyalty stamps of the reward screen and a few event rooms.
// Each serves both the rule and the number shown in the text that offers it.
struct EventParameters {
    // Chips paid to reveal a shrouded reward card ("reveal_price").
    static constexpr int MYSTERY_CARD_REWARD_REVEAL_PRICE = 21;

    // The drinks event: hit points lost, chips paid and stamps on the loyalty card it gives.
    static constexpr int HAVE_A_DRINK_CHOICE_ONE_HEALTH_COST = 3;
    static constexpr int HAVE_A_DRINK_CHOICE_TWO_HEALTH_COST = 8;
    static constexpr int HAVE_A_DRINK_CHOICE_THREE_HEALTH_COST = 6;
    static constexpr int HAVE_A_DRINK_CHOICE_TWO_CHIP_COST = 40;
    static constexpr int HAVE_A_DRINK_CHOICE_THREE_CHIP_COST = 65;
    static constexpr int HAVE_A_DRINK_CHOICE_TWO_LOYALTY_CARD_STARTING_STAMPS = 1;
    static constexpr int HAVE_A_DRINK_CHOICE_THREE_LOYALTY_CARD_STARTING_STAMPS = 3;

    // The night's-stay event: chips paid and hit points healed per choice.
    static constexpr int STAY_A_NIGHT_CHOICE_ONE_CHIP_COST = 65;
    static constexpr int STAY_A_NIGHT_CHOICE_TWO_CHIP_COST = 45;
    static constexpr int STAY_A_NIGHT_CHOICE_ONE_HEAL_AMOUNT = 15;
    static constexpr int STAY_A_NIGHT_CHOICE_TWO_HEAL_AMOUNT = 8;
    static constexpr int STAY_A_NIGHT_CHOICE_THREE_HEAL_AMOUNT = 3;

    // The counterfeiter: chips per step that raises or lowers a card's value.
    static constexpr int COUNTERFEITER_INCREASE_DECREASE_COST = 45;
    // The chip coin: its price, and the value its later rises and falls are drawn against.
    static constexpr int CRYPTO_BRO_CHIPCOIN_COST = 150;
};

}  // namespace game
