#pragma once

// Everything a card object needs, for the widget and effect tests: a headless game (fresh
// services, a stepped tree), the interaction gate, the sound channels, the fonts and the real
// generated art store (loaded once per process). Cards made with `services` draw, sound and
// gate as in the game.

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "game/catalogue/card_art.h"
#include "game/shell/fonts.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_services.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

class CardTestBed {
  public:
    CardTestBed();
    ~CardTestBed();

    HeadlessGame game;
    // The tree's input state: pointer hover and actions.
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<game::InteractionState> interaction;
    game::SoundEffectPlayer* sound_player = nullptr;
    game::CardServices services;

    // The process-wide art store, loaded from the generated assets; fonts and sounds likewise.
    static const game::CardArt& art();
    static const game::Fonts& fonts();
    static const game::SoundEffect& sounds();

    // A card bound to `id` (unbound when empty), added under `parent` (the tree's root when
    // null) unless `add` is false, in which case the caller owns it.
    game::Card* add_card(std::string_view id, engine::Node* parent = nullptr);
    std::unique_ptr<game::Card> make_card(std::string_view id);

    // The sound the card channel or the movement channel played last since silence().
    std::shared_ptr<engine::AudioStream> card_channel_sound() const;
    std::shared_ptr<engine::AudioStream> movement_channel_sound() const;
    // Clears every channel, so the next check sees only new sounds.
    void silence();

    void set_animation_speed(double speed);
    void set_hover_clicks(bool on);
};

}  // namespace hitstand_test
