#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class AudioStream;
}

namespace game {

// The named sounds of cards and table games, all loaded when the catalogue is made, so that
// playing one never loads a file. Paths are resource paths (engine/io/resources.h).
//
// A missing or damaged file prints one error line and leaves a silent sound in its place.
class SoundEffect {
  public:
    using Sound = std::shared_ptr<engine::AudioStream>;

    struct Entry {
        std::string_view name;
        std::string_view path;
        Sound SoundEffect::*member;
    };

    Sound SHOVE;
    Sound PLACE;
    Sound SHUFFLE;
    Sound FLIP;
    Sound BURN;
    Sound HIGHLIGHT;
    Sound LOCK;
    Sound SLIDE;
    Sound SLIDE_2;
    Sound SLIDE_IN;
    Sound SLIDE_OUT;
    Sound CHANGE_UP;
    Sound CHANGE_DOWN;
    Sound ERROR;
    Sound PRINTER;
    Sound LOOT_BOX_SPIN;
    Sound LOOT_BOX_WIN;
    Sound ROULETTE_SPIN;
    Sound CROWN_ANCHOR_DIE_THROW;

    // The catalogue, in its fixed order.
    static constexpr std::array<Entry, 19> ENTRIES{{
        {"SHOVE", "sound_effects/cards/cardShove2.ogg", &SoundEffect::SHOVE},
        {"PLACE", "sound_effects/cards/cardPlace3.ogg", &SoundEffect::PLACE},
        {"SHUFFLE", "sound_effects/cards/cardFan1.ogg", &SoundEffect::SHUFFLE},
        {"FLIP", "sound_effects/cards/cardOpenPackage2.ogg", &SoundEffect::FLIP},
        {"BURN", "sound_effects/cards/burnCard.ogg", &SoundEffect::BURN},
        {"HIGHLIGHT", "sound_effects/cards/highlightCard.ogg", &SoundEffect::HIGHLIGHT},
        {"LOCK", "sound_effects/cards/lockCard.ogg", &SoundEffect::LOCK},
        {"SLIDE", "sound_effects/cards/cardTakeOutPackage2.ogg", &SoundEffect::SLIDE},
        {"SLIDE_2", "sound_effects/cards/cardTakeOutPackage1.ogg", &SoundEffect::SLIDE_2},
        {"SLIDE_IN", "sound_effects/cards/deckSlideIn.ogg", &SoundEffect::SLIDE_IN},
        {"SLIDE_OUT", "sound_effects/cards/deckSlideOut.ogg", &SoundEffect::SLIDE_OUT},
        {"CHANGE_UP", "sound_effects/cards/card_value_change_up_sound.wav",
         &SoundEffect::CHANGE_UP},
        {"CHANGE_DOWN", "sound_effects/cards/card_value_change_down_sound.wav",
         &SoundEffect::CHANGE_DOWN},
        {"ERROR", "sound_effects/cards/card_error.wav", &SoundEffect::ERROR},
        {"PRINTER", "sound_effects/printer_sound.wav", &SoundEffect::PRINTER},
        {"LOOT_BOX_SPIN", "sound_effects/loot_box_spin.ogg", &SoundEffect::LOOT_BOX_SPIN},
        {"LOOT_BOX_WIN", "sound_effects/loot_box_win.ogg", &SoundEffect::LOOT_BOX_WIN},
        {"ROULETTE_SPIN", "sound_effects/roulette_spin.ogg", &SoundEffect::ROULETTE_SPIN},
        {"CROWN_ANCHOR_DIE_THROW", "sound_effects/crown_anchor_die_throw.ogg",
         &SoundEffect::CROWN_ANCHOR_DIE_THROW},
    }};

    // Sounds that the ID-card counters and the hit and stand buttons play on players of their
    // own (not part of the catalogue; listed here so that the generator and the widgets agree).
    static constexpr std::string_view GET_CHIP_SOUND = "sound_effects/deck/getChip.ogg";
    static constexpr std::string_view SPEND_CHIP_SOUND = "sound_effects/deck/spendChip.ogg";
    static constexpr std::string_view NOT_ENOUGH_ADVANTAGE_SOUND =
        "sound_effects/not_enough_advantage_sound.wav";
    static constexpr std::string_view HEAL_SOUND = "sound_effects/deck/heal.ogg";
    static constexpr std::string_view DAMAGE_SOUND = "sound_effects/deck/damage.ogg";
    static constexpr std::string_view GAIN_SHIELD_SOUND = "sound_effects/deck/gainShield.ogg";
    static constexpr std::string_view DAMAGE_BLOCKED_SOUND = "sound_effects/deck/damageBlocked.ogg";
    static constexpr std::string_view HIT_BUTTON_SOUND = "sound_effects/hit_button_sound.wav";
    static constexpr std::array<std::string_view, 8> WIDGET_SOUNDS{
        GET_CHIP_SOUND, SPEND_CHIP_SOUND,  NOT_ENOUGH_ADVANTAGE_SOUND, HEAL_SOUND,
        DAMAGE_SOUND,   GAIN_SHIELD_SOUND, DAMAGE_BLOCKED_SOUND,       HIT_BUTTON_SOUND};

    // Loads every sound of the catalogue.
    SoundEffect();

    // The sound of a catalogue name; null for a name outside the catalogue.
    Sound get(std::string_view name) const;
};

}  // namespace game
