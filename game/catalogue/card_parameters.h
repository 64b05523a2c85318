/*
 * Holds compile-time numbers only: there is no state, no method and nothing to construct, so a
 * reader names a constant through the type, as in CardParameters::WHALE_CHIP_NUMBER. Static
 * constexpr members are implicitly inline, which lets many source files include them and bind
 * references to them without a separate definition. Each value is its own literal and none is
 * computed from another, so changing one leaves its neighbours as they are.
 */
#pragma once

namespace game {

// The numbers that card rules use and card descriptions show. A card record names the constant
// its description shows, and the rule reads the same constant, so text and rule never disagree.
struct CardParameters {
    static constexpr int GET_WELL_SOON_DAMAGE_COUNT = 3;
    static constexpr int GET_WELL_SOON_HEAL_AMOUNT = 10;
    static constexpr int HIGH_PRIESTESS_FORESIGHT_COUNT = 9;
    static constexpr int HERMIT_EFFECT_AMOUNT = 1;
    static constexpr int STRENGTH_STARTING_DAMAGE = 1;
    static constexpr int STRENGTH_DAMAGE_INCREASE = 1;
    static constexpr int HANGED_MAN_FORESIGHT_COUNT = 2;
    static constexpr int TEMPERANCE_CHIPS_PER_CARD = 2;
    static constexpr int KANBAN_NUMBER_CARDS = 3;
    static constexpr int CHARRED_LIZARD_SELL_VALUE = 10;
    static constexpr int TIME_CARD_CHIP_AMOUNT = 10;
    static constexpr int HALL_PASS_FORESIGHT_COUNT = 3;
    static constexpr int JACKHAMMER_DAMAGE = 5;
    static constexpr int JACK_BEANSTALK_ROUNDS_UP_COUNT = 4;
    static constexpr int JACK_BEANSTALK_DAMAGE_AMOUNT = 5;
    static constexpr int MONTEREY_JACK_HEAL_INCREASE_AMOUNT = 3;
    static constexpr int JACKPOT_JACK_NUMBER = 3;
    static constexpr int QUEEN_STONE_AGE_DAMAGE = 3;
    static constexpr int KING_KINGS_DAMAGE_PER_KING = 1;
    static constexpr int KING_KINGS_CHIPS_PER_KING = 10;
    static constexpr int KING_COBRA_TAKE_DAMAGE = 3;
    static constexpr int KING_COBRA_DEAL_DAMAGE = 2;
    static constexpr int ACE_HOLE_STAND_DAMAGE_AMOUNT = 1;
    static constexpr int PRICECO_MEMBERSHIP_REDUCTION = 4;
    static constexpr int NON_FUNGIBLE_MINIMUM_VALUE = 1;
    static constexpr int REPORT_SHIELD_GAIN_AMOUNT = 4;
    // Low and high are two separate literals, 11 and 21, and no check ties them together; an edit
    // to either has to keep the low one below the high one.
    static constexpr int REPORT_SHIELD_LOW_THRESHOLD = 11;
    static constexpr int REPORT_SHIELD_HIGH_THRESHOLD = 21;
    static constexpr int DIAMOND_ROUGH_SHIELD_REMOVAL = 10;
    static constexpr int DIAMOND_ROUGH_CHIPS_PER_SHIELD = 2;
    static constexpr int REVERSED_CHARIOT_SHIELD_AMOUNT = 21;
    static constexpr int REVERSED_STRENGTH_DAMAGE_AMOUNT = 11;
    static constexpr int REVERSED_TEMPERANCE_DAMAGE_AMOUNT = 14;
    // This is ten times the 14 above, but it is written out rather than derived: raising the
    // damage to 15 leaves the chips at 140 unless this line changes too.
    static constexpr int REVERSED_TEMPERANCE_CHIP_AMOUNT = 140;
    static constexpr int REVERSED_DEVIL_DAMAGE_AMOUNT = 6;
    static constexpr int REVERSED_STAR_HEAL_AMOUNT = 3;
    static constexpr int JESTER_MAX_CARD_NUMBER = 5;
    static constexpr int JESTER_CHIP_AMOUNT = 4;
    static constexpr int BAT_CREDIT_CARD_CHIP_NUMBER = 10;
    static constexpr int BAT_CREDIT_CARD_DAMAGE_AMOUNT = 10;
    static constexpr int WHALE_CHIP_NUMBER = 21;
    static constexpr int WHALE_DAMAGE_AMOUNT = 5;
    static constexpr int RSVP_DAMAGE_AMOUNT = 8;
    static constexpr int VACCINATION_SHIELD_AMOUNT = 5;
    static constexpr int VACCINATION_DAMAGE_COUNT = 3;
    static constexpr int FOUR_OF_A_KIND_LOW_VALUE = 1;
    static constexpr int FOUR_OF_A_KIND_HIGH_VALUE = 5;
    static constexpr int LIGHTNING_FOURTH_KINGDOM_DAMAGE_AMOUNT = 3;
    static constexpr int LIGHTNING_FOURTH_KINGDOM_VALUE_THRESHOLD = 6;
    static constexpr int THE_DEVIL_DAMAGE_MULTIPLIER = 6;
    // Equal to the multiplier above by value only; the two can be tuned apart.
    static constexpr int THE_DEVIL_FAIL_DAMAGE = 6;
    static constexpr int THE_MOON_DAMAGE_MULTIPLIER = 3;
    static constexpr int EXPULSION_DAMAGE_MULTIPLIER = 2;
    static constexpr int REVERSED_MOON_DAMAGE_MULTIPLIER = 3;
    // The glitch look multiplies these by the player's glitch intensity setting.
    static constexpr double GLITCHED_SHAKE_POWER_MULT = 0.167;
    static constexpr double GLITCHED_SHAKE_RATE_MULT = 0.05;
    // A whole number, unlike the two multipliers above, yet the product takes the type of the
    // setting: a setting of 0.5 gives 11.0, while an integer setting gives an integer.
    static constexpr int GLITCHED_VERTEX_SHAKE_STRENGTH_MULT = 22;
};

}  // namespace game
