#pragma once

// What the relics and their controllers use of the global services, given explicitly so that
// they can be built with fakes. Every pointer may be null: a relic then takes the settings'
// default (hover clicks on), asks no interaction gate (everything may be hovered), shows no
// tooltip, shows keys as they are and draws no random chips.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Translation;
}

namespace game {

class Cursor;
class InteractionState;
struct NavigationGlyphResources;
class PlayerSettings;
class RelicEffectRegistry;
class RelicList;

struct RelicServices {
    RelicList* relic_list = nullptr;
    const InteractionState* interaction_state = nullptr;
    Cursor* cursor = nullptr;
    const PlayerSettings* settings = nullptr;
    const engine::Translation* translation = nullptr;
    // The input-glyph sheet and texts of the relics' navigation adapters.
    std::shared_ptr<const NavigationGlyphResources> navigation_glyphs;
    // Null: the game's effects (RelicEffectRegistry::game_effects()).
    const RelicEffectRegistry* effects = nullptr;

    // What the current global Services hold; the tree services stay null until they are
    // attached to a tree.
    static RelicServices from_current();

    // Reads with the fallbacks above.
    bool play_hover_clicks() const;
    std::string tr(std::string_view key) const;
    const RelicEffectRegistry& effect_registry() const;
};

}  // namespace game
