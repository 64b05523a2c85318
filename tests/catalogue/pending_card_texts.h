#pragma once

#include <set>
#include <string>

namespace game::testing {

// Translation keys of card texts that are written together with the cards' rules: the
// descriptions and choice instructions of every card with a rule of its own. Until then the
// game shows these keys as they are. Remove a key from this list when its English row is added.
inline const std::set<std::string>& card_texts_left_for_the_effects() {
    static const std::set<std::string> keys = {
        "CARD_JACKHAMMER_DESCRIPTION",
        "CARD_JUMPING_JACK_DESCRIPTION",
        "CARD_JACK_BEANSTALK_DESCRIPTION",
        "CARD_MONTEREY_JACK_DESCRIPTION",
        "CARD_JACKPOT_DESCRIPTION",
        "CARD_QUEEN_MUSIC_DESCRIPTION",
        "CARD_QUEEN_CHESS_DESCRIPTION",
        "CARD_QUEEN_WONDERLAND_DESCRIPTION",
        "CARD_QUEEN_WONDERLAND_CHOICE_TEXT",
        "CARD_KILLER_QUEEN_DESCRIPTION",
        "CARD_KILLER_QUEEN_CHOICE_TEXT",
        "CARD_QUEEN_STONE_AGE_DESCRIPTION",
        "CARD_DANCING_QUEEN_DESCRIPTION",
        "CARD_QUEEN_DRAG_DESCRIPTION",
        "CARD_QUEEN_DRAG_CHOICE_TEXT",
        "CARD_KING_GOLD_DESCRIPTION",
        "CARD_KING_HILL_DESCRIPTION",
        "CARD_KING_KINGS_DESCRIPTION",
        "CARD_KING_COBRA_DESCRIPTION",
        "CARD_KING_SPACE_TIME_DESCRIPTION",
        "CARD_KINGMAKER_DESCRIPTION",
        "CARD_KINGMAKER_CHOICE_TEXT",
        "CARD_KING_WORLD_DESCRIPTION",
        "CARD_WILD_DESCRIPTION",
        "CARD_LEAVING_DESCRIPTION",
        "CARD_ACE_HOLE_DESCRIPTION",
        "CARD_LUCKY_SEVEN_DESCRIPTION",
        "CARD_PRICECO_MEMBERSHIP_DESCRIPTION",
        "CARD_COMMUNIST_PARTY_DESCRIPTION",
        "CARD_NON_FUNGIBLE_DESCRIPTION",
        "CARD_AI_GENERATED_DESCRIPTION",
        "CARD_REPORT_DESCRIPTION",
        "CARD_RORSCHACH_DESCRIPTION",
        "CARD_MISPRINT_DESCRIPTION",
        "CARD_SPADE_OF_X_DESCRIPTION",
        "CARD_ESCARDGOT_DESCRIPTION",
        "CARD_THROWING_DESCRIPTION",
        "CARD_CLUB_OF_X_DESCRIPTION",
        "CARD_DIAMOND_OF_X_DESCRIPTION",
        "CARD_HEART_OF_X_DESCRIPTION",
        "CARD_SUIT_YOURSELF_DESCRIPTION",
        "CARD_SUIT_YOURSELF_CHOICE_TEXT",
        "CARD_DIAMOND_ROUGH_DESCRIPTION",
    };
    return keys;
}

}  // namespace game::testing
