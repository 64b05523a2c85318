/*
 * Gathers the card's optional services into one struct and reads settings through the global
 * Services, with fallback values when there is none.
 */
#include "game/widgets/id_card_services.h"

#include "game/services.h"
#include "game/shell/fonts.h"

namespace game {

IDCardServices IDCardServices::from_current() {
    IDCardServices s;
    // A snapshot: pointers that are null now stay null in this copy, and `fonts` points into the
    // Services object, which must outlive it.
    if (Services* g = Services::current()) {
        s.interaction_state = g->interaction_state();
        s.cursor = g->cursor();
        s.fonts = &g->fonts;
        s.navigation_glyphs = g->navigation_glyphs();
    }
    return s;
}

std::shared_ptr<const engine::BitmapFont> IDCardServices::font(std::string_view member) const {
    return fonts != nullptr ? fonts->get(member) : nullptr;
}

std::string IDCardServices::tr(std::string_view key) {
    return Services::translate(key);
}

double IDCardServices::sound_volume() {
    Services* s = Services::current();
    return s != nullptr ? s->settings.sound_volume : 0.0;
}

bool IDCardServices::play_hover_clicks() {
    Services* s = Services::current();
    return s != nullptr ? s->settings.play_hover_clicks : true;
}

}  // namespace game
