// The asset generator: writes every generated picture and font sheet of the game under the
// folder given as its one argument. The output depends on nothing but this program, the
// authored translation tables (the card names it prints on the faces, the CJK characters the
// texts use) and the packaged CJK bitmap font.

#include <cstdio>

#include "tools/asset_gen/families.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output assets folder>\n", argv[0]);
        return 2;
    }
    asset_gen::AssetWriter out(argv[1]);
    using Family = void (*)(asset_gen::AssetWriter&);
    const Family families[] = {
        asset_gen::generate_font_sheets,
        asset_gen::generate_ready_made_fonts,
        asset_gen::generate_cjk_font,
        asset_gen::generate_card_faces,
        asset_gen::generate_foil_backgrounds,
        asset_gen::generate_metallic_texture,
        asset_gen::generate_distress,
        asset_gen::generate_grime,
        asset_gen::generate_burn,
        asset_gen::generate_land_cards,
        asset_gen::generate_title_cards,
        asset_gen::generate_card_backs,
        asset_gen::generate_table_widgets,
        asset_gen::generate_card_widgets,
        asset_gen::generate_wheel_of_fortune,
        asset_gen::generate_fortune_teller_mat,
        asset_gen::generate_card_overlays,
        asset_gen::generate_tooltip_widgets,
        asset_gen::generate_pointer_and_glyphs,
        asset_gen::generate_id_card_widgets,
        asset_gen::generate_choice_overlay,
        asset_gen::generate_encounter_pictures,
        asset_gen::generate_relics,
        asset_gen::generate_choice_screen_art,
        asset_gen::generate_front_end_art,
        asset_gen::generate_boot_and_title_art,
        asset_gen::generate_event_games_art,
    };
    for (Family f : families)
        f(out);
    for (const auto& path : out.failures())
        std::fprintf(stderr, "asset_gen: %s\n", path.c_str());
    return out.failures().empty() ? 0 : 1;
}
