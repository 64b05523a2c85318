#pragma once

#include <set>
#include <string>

namespace game::testing {

// Translation keys of card texts that are written together with the cards' rules: the
// descriptions and choice instructions of every card with a rule of its own. Until then the
// game shows these keys as they are. Remove a key from this list when its English row is added.
inline const std::set<std::string>& card_texts_left_for_the_effects() {
    static const std::set<std::string> keys = {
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
