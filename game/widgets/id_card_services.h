#pragma once

// What the ID card, its counters and the intent indicator use besides the global services
// (translation, settings, storefront, meta-progression and system parameters come from
// Services::current()). Every pointer may be null: without an interaction state every hover is
// allowed, without a pointer service no tooltip shows, without fonts the numbers draw nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/bitmap_font.h"

namespace game {

class Cursor;
class Fonts;
class InteractionState;
struct NavigationGlyphResources;

struct IDCardServices {
    InteractionState* interaction_state = nullptr;
    Cursor* cursor = nullptr;
    const Fonts* fonts = nullptr;
    std::shared_ptr<const NavigationGlyphResources> navigation_glyphs = nullptr;

    // What the current global Services hold; the tree services stay null until they are
    // attached to a tree.
    static IDCardServices from_current();

    // The font of that member name of Fonts; nullptr without fonts.
    std::shared_ptr<const engine::BitmapFont> font(std::string_view member) const;
    // The translated text, or the key without translation tables.
    static std::string tr(std::string_view key);
    // The settings' sound volume in decibels (0 without settings).
    static double sound_volume();
    // The hover-click setting: the first click on a card shows its tooltip (on without
    // settings, as its default).
    static bool play_hover_clicks();
};

}  // namespace game
