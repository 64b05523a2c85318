#pragma once

// One function per family of pictures. Each writes its files through the writer and depends on
// nothing but its own drawing code, so a new widget's pictures are one more function here.

#include "tools/asset_gen/writer.h"

namespace asset_gen {

void generate_font_sheets(AssetWriter& out);
void generate_ready_made_fonts(AssetWriter& out);
// Chinese and Japanese glyphs from the packaged bitmap font HITSTAND_CJK_BITMAP_FONT.
void generate_cjk_font(AssetWriter& out);
void generate_card_faces(AssetWriter& out);  // card art and foil mapping sets
void generate_foil_backgrounds(AssetWriter& out);
void generate_metallic_texture(AssetWriter& out);
void generate_distress(AssetWriter& out);
void generate_grime(AssetWriter& out);
void generate_burn(AssetWriter& out);
void generate_land_cards(AssetWriter& out);
void generate_title_cards(AssetWriter& out);
void generate_card_backs(AssetWriter& out);
void generate_table_widgets(AssetWriter& out);  // pile displays, buttons, dialogue box, mats
// Card object parts: tiny icons, flying suit icons, lock icon, highlights, land card. Runs
// after the card faces, whose shapes the shaped highlights follow.
void generate_card_widgets(AssetWriter& out);
// The wheel overlay of the Wheel of Fortune cards.
void generate_wheel_of_fortune(AssetWriter& out);
// The fortune teller's mat, unrolling and lighting up.
void generate_fortune_teller_mat(AssetWriter& out);
void generate_card_overlays(AssetWriter& out);       // pictures card rules draw over a face
void generate_tooltip_widgets(AssetWriter& out);     // card tooltip, room-choice ID card
void generate_pointer_and_glyphs(AssetWriter& out);  // pointer, text tooltip frame, input glyphs
void generate_id_card_widgets(AssetWriter& out);     // ID card, portraits, counters, intent
void generate_choice_overlay(AssetWriter& out);      // backdrop and card zone
void generate_encounter_pictures(AssetWriter& out);  // score card, suit icons, the player's hand
void generate_relics(AssetWriter& out);              // unique and difficulty chips
// Difficulty chips, deck stickers, title chip highlight, New game hold animation.
void generate_choice_screen_art(AssetWriter& out);
// Settings panel, menu arrow, customisation die and paper, the album's book and pockets.
void generate_front_end_art(AssetWriter& out);
// The boot screen's background, throbber and splash; the title mats and web buttons.
void generate_boot_and_title_art(AssetWriter& out);
// The table games: push buttons, crown and anchor, roulette, loot box, coin market chart.
void generate_event_games_art(AssetWriter& out);

}  // namespace asset_gen
