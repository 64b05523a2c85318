#pragma once

// What the card object and its parts use of the global services, given explicitly so that a
// card can be built with fakes. Every pointer may be null: the card then falls back to the
// defaults of the settings (animation speed 1, glitch intensity 1, hover clicks on, back 0),
// plays no sound, draws no art and shows translation keys as they are.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class RandomNumberGenerator;
class Translation;
}  // namespace engine

namespace game {

class CardArt;
class CardEffectRegistry;
class CardList;
class Cursor;
class Fonts;
class InteractionState;
struct NavigationGlyphResources;
class PlayerSettings;
class SeededRNG;
class SoundEffect;
class SoundEffectPlayer;
class SystemParameters;

struct CardServices {
    const CardList* card_list = nullptr;
    SeededRNG* rng = nullptr;
    const SystemParameters* system_parameters = nullptr;
    const PlayerSettings* settings = nullptr;
    const InteractionState* interaction_state = nullptr;
    SoundEffectPlayer* sound_player = nullptr;
    const SoundEffect* sounds = nullptr;
    const CardArt* card_art = nullptr;
    const Fonts* fonts = nullptr;
    const engine::Translation* translation = nullptr;
    Cursor* cursor = nullptr;
    // The input-glyph sheet and texts of the cards' navigation adapters.
    std::shared_ptr<const NavigationGlyphResources> navigation_glyphs;
    // Null: the game's effects (CardEffectRegistry::game_effects()).
    const CardEffectRegistry* effects = nullptr;

    // What the current global Services hold; the tree services stay null until they are
    // attached to a tree.
    static CardServices from_current();

    // Reads with the fallbacks above.
    double animation_speed() const;
    int glitched_intensity() const;
    bool play_hover_clicks() const;
    int card_back_index() const;
    std::string tr(std::string_view key) const;
    // The cosmetic stream (a process-wide fallback stream when there are no streams).
    engine::RandomNumberGenerator& incidental_rng() const;
    const CardEffectRegistry& effect_registry() const;
};

}  // namespace game
