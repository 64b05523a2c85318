#pragma once

// Where the encounter's own pictures and sounds lie (resource paths): the table sides' hand and
// cigarette, and the score card's parts. The generators write exactly these files.

#include <string_view>

namespace game::encounter_assets {

// The player's hand: a picture whose centre stands at the side's hand position, tall enough to
// reach the bottom edge of the table; the hand itself fills its lower part, gripping the fanned
// cards from below. The cigarette's centre is CIGARETTE_OFFSET from the hand's centre.
inline constexpr std::string_view HAND_SPRITE = "art/table/hand_sprite.png";
inline constexpr int HAND_WIDTH = 96;
inline constexpr int HAND_HEIGHT = 124;
inline constexpr std::string_view CIGARETTE_SPRITE = "art/table/cigarette_sprite.png";
inline constexpr int CIGARETTE_WIDTH = 24;
inline constexpr int CIGARETTE_HEIGHT = 20;
inline constexpr int CIGARETTE_OFFSET_X = 22;
inline constexpr int CIGARETTE_OFFSET_Y = 36;

// The score card: a card-sized picture (57 x 89) with its highlights and the bust cross over it.
inline constexpr std::string_view SCORE_CARD = "art/score_card/score_card.png";
inline constexpr std::string_view SCORE_CARD_BLACKJACK_HIGHLIGHT =
    "art/score_card/score_card_blackjack_highlight.png";
inline constexpr std::string_view SCORE_CARD_HOVER_HIGHLIGHT =
    "art/score_card/score_card_hover_highlight.png";
inline constexpr std::string_view SCORE_CARD_BUST_CROSS =
    "art/score_card/score_card_bust_cross.png";
// How far the two highlights reach out around the card on each side.
inline constexpr int SCORE_CARD_HIGHLIGHT_REACH = 3;
// The suit icons of the score: one row of 26 frames of 9 x 9 pixels, in the order of
// ScoreCard's frame table.
inline constexpr std::string_view SUIT_ICONS = "art/score_card/score_card_suit_icons.png";
inline constexpr int SUIT_ICON_SIZE = 9;
inline constexpr int SUIT_ICON_FRAMES = 26;

inline constexpr std::string_view BUST_SOUND = "sound_effects/score_card/bust.wav";

// The round result: the backdrop that darkens the table (the whole canvas), the damage sword
// (the ID card's) and the draw sword of a tie, which stand over the result's number.
inline constexpr std::string_view ROUND_RESULT_BACKDROP = "art/round_result/backdrop.png";
inline constexpr std::string_view ROUND_RESULT_DRAW_SWORD = "art/round_result/draw_sword.png";
inline constexpr int DRAW_SWORD_WIDTH = 21;
inline constexpr int DRAW_SWORD_HEIGHT = 27;
// The blip of a bust countdown and the smash of the two score cards.
inline constexpr std::string_view SUIT_ICON_BLIP_SOUND = "sound_effects/suit_icon_blip.wav";
inline constexpr std::string_view HIT_CARDS_TOGETHER_SOUND =
    "sound_effects/deck/hit_cards_together.wav";

}  // namespace game::encounter_assets
