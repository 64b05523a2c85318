#include "tools/audio_gen/sound_effects_gen.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "game/encounter/encounter_assets.h"
#include "game/events/event_shop_rerollable.h"
#include "game/shell/sound_effect.h"
#include "tools/audio_gen/sound_writer.h"
#include "tools/audio_gen/synth.h"

namespace audio_gen {

namespace {

constexpr int kRate = 44100;
// Vorbis quality of the effects. Lower settings cut the highest bands of the bright clicks and
// noise bursts; the effects are so short that the better quality costs almost nothing.
constexpr float kVorbisQuality = 0.6f;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

Buffer silence(double seconds) {
    return Buffer(static_cast<size_t>(samples(seconds, kRate)), 0.0f);
}

// Filtered noise whose low-pass moves from lp_from to lp_to (exponentially) over `dur`, under a
// hump envelope that peaks at `peak_at` (a fraction of dur).
void noise_sweep(Buffer& b, double start, double dur, double lp_from, double lp_to, double hp_hz,
                 double gain, double peak_at, uint64_t seed) {
    Dice dice(seed);
    const int64_t first = samples(start, kRate);
    const int64_t n = samples(dur, kRate);
    double lp = 0.0, hp = 0.0;
    const double hp_a = 1.0 - std::exp(-kTwoPi * hp_hz / kRate);
    for (int64_t i = 0; i < n; ++i) {
        const int64_t at = first + i;
        if (at >= static_cast<int64_t>(b.size())) break;
        const double x = static_cast<double>(i) / static_cast<double>(n);
        const double cutoff = lp_from * std::pow(lp_to / lp_from, x);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        lp += a * (dice.noise() - lp);
        hp += hp_a * (lp - hp);
        const double env = x < peak_at ? x / peak_at : std::pow((1.0 - x) / (1.0 - peak_at), 2.0);
        b[static_cast<size_t>(at)] += static_cast<float>((lp - hp) * env * gain);
    }
}

// A tone gliding from hz_from to hz_to, decaying with time constant `decay`.
void tone(Buffer& b, double start, double dur, double hz_from, double hz_to, Wave wave, double gain,
          double decay, double attack = 0.002) {
    const int64_t first = samples(start, kRate);
    const int64_t n = samples(dur, kRate);
    double phase = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const int64_t at = first + i;
        if (at >= static_cast<int64_t>(b.size())) break;
        const double t = static_cast<double>(i) / kRate;
        const double x = static_cast<double>(i) / static_cast<double>(n);
        const double hz = hz_from * std::pow(hz_to / hz_from, x);
        double v;
        switch (wave) {
            case Wave::Square:
                v = phase < 0.5 ? 0.7 : -0.7;
                break;
            case Wave::Triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            default:
                v = std::sin(kTwoPi * phase);
        }
        phase += hz / kRate;
        phase -= std::floor(phase);
        const double env =
            std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (1.0 - x) * 40.0);
        b[static_cast<size_t>(at)] += static_cast<float>(v * env * gain);
    }
}

// A bell or metal ring: a few inharmonic partials.
void ring(Buffer& b, double start, double dur, double hz, double gain, double decay,
          std::initializer_list<std::pair<double, double>> partials) {
    for (const auto& [ratio, level] : partials)
        tone(b, start, dur, hz * ratio, hz * ratio, Wave::Sine, gain * level, decay / ratio);
}

// A short knock: a falling sine thump with a click of noise.
void knock(Buffer& b, double start, double hz, double gain, uint64_t seed) {
    tone(b, start, 0.09, hz * 1.6, hz, Wave::Sine, gain, 0.025);
    noise_sweep(b, start, 0.02, 6000, 2500, 400, gain * 0.6, 0.05, seed);
}

Buffer card_shove() {  // a card sliding over felt
    Buffer b = silence(0.2);
    noise_sweep(b, 0.0, 0.19, 1800, 5200, 500, 0.9, 0.35, 11);
    return b;
}

Buffer card_place() {  // a card laid down: soft slap
    Buffer b = silence(0.14);
    noise_sweep(b, 0.0, 0.06, 5000, 1200, 300, 0.8, 0.08, 12);
    tone(b, 0.0, 0.1, 180, 110, Wave::Sine, 0.35, 0.03);
    return b;
}

Buffer card_fan() {  // cards riffled into the deck: a run of flicks
    Buffer b = silence(0.42);
    for (int i = 0; i < 14; ++i) {
        const double t = 0.012 + i * 0.026 + (i % 3) * 0.003;
        noise_sweep(b, t, 0.022, 7000, 3000, 900, 0.55 + 0.2 * (i % 2), 0.1, 100 + i);
    }
    return b;
}

Buffer card_flip() {  // a card snapped over
    Buffer b = silence(0.22);
    noise_sweep(b, 0.0, 0.09, 2000, 6500, 600, 0.7, 0.6, 13);
    noise_sweep(b, 0.09, 0.05, 6000, 2500, 500, 0.9, 0.05, 14);
    tone(b, 0.09, 0.06, 900, 600, Wave::Sine, 0.12, 0.02);
    return b;
}

Buffer burn_card() {  // ignition whoosh with crackle
    Buffer b = silence(0.9);
    noise_sweep(b, 0.0, 0.85, 400, 2500, 150, 0.55, 0.25, 15);
    Dice dice(16);
    for (int i = 0; i < 26; ++i) {
        const double t = 0.05 + dice.unit() * 0.75;
        noise_sweep(b, t, 0.008 + dice.unit() * 0.01, 9000, 4000, 2000, 0.5 + dice.unit() * 0.4,
                    0.1, 200 + i);
    }
    return b;
}

Buffer highlight_card() {  // a soft, high blip
    Buffer b = silence(0.09);
    tone(b, 0.0, 0.085, 1320, 1480, Wave::Sine, 0.35, 0.03);
    tone(b, 0.0, 0.085, 2640, 2960, Wave::Sine, 0.08, 0.015);
    return b;
}

Buffer lock_card() {  // a padlock shutting: two clacks and a metallic ring
    Buffer b = silence(0.38);
    knock(b, 0.0, 500, 0.5, 17);
    knock(b, 0.05, 700, 0.6, 18);
    ring(b, 0.05, 0.32, 1850, 0.18, 0.12, {{1.0, 1.0}, {2.76, 0.5}, {5.4, 0.25}});
    return b;
}

Buffer take_out(bool quick) {  // a card drawn out of its sleeve
    Buffer b = silence(quick ? 0.24 : 0.32);
    noise_sweep(b, 0.0, quick ? 0.22 : 0.3, quick ? 4500 : 1200, quick ? 1500 : 4800, 400, 0.75,
                quick ? 0.2 : 0.7, quick ? 19 : 20);
    return b;
}

Buffer deck_slide(bool in) {  // the deck display gliding in or out
    Buffer b = silence(0.32);
    noise_sweep(b, 0.0, 0.3, in ? 900 : 3500, in ? 3500 : 700, 200, 0.7, in ? 0.75 : 0.2,
                in ? 21 : 22);
    tone(b, 0.0, 0.3, in ? 110 : 160, in ? 160 : 100, Wave::Sine, 0.15, 0.15, 0.06);
    return b;
}

Buffer value_change(bool up) {  // two quick chime notes, rising or falling
    Buffer b = silence(0.3);
    const double lo = 784.0, hi = 1175.0;  // G5, D6
    ring(b, 0.0, 0.14, up ? lo : hi, 0.3, 0.08, {{1.0, 1.0}, {2.0, 0.3}});
    ring(b, 0.08, 0.22, up ? hi : lo, 0.32, 0.1, {{1.0, 1.0}, {2.0, 0.3}});
    return b;
}

Buffer card_error() {  // a low, buzzy double beep
    Buffer b = silence(0.28);
    tone(b, 0.0, 0.1, 220, 210, Wave::Square, 0.22, 0.2);
    tone(b, 0.13, 0.13, 175, 160, Wave::Square, 0.22, 0.2);
    return b;
}

Buffer printer() {  // a dot-matrix head: buzzing rows with paper feeds between
    Buffer b = silence(1.05);
    for (int row = 0; row < 4; ++row) {
        const double t0 = row * 0.25;
        for (int i = 0; i < 16; ++i)
            tone(b, t0 + i * 0.011, 0.008, 1400 + 60 * (i % 4), 1300, Wave::Square, 0.12, 0.01);
        noise_sweep(b, t0 + 0.18, 0.06, 800, 1500, 200, 0.35, 0.5, 300 + row);
    }
    return b;
}

Buffer loot_box_spin() {  // a ratchet that speeds up, then slows down
    Buffer b = silence(1.6);
    double t = 0.0;
    int i = 0;
    while (t < 1.5) {
        const double x = t / 1.5;
        const double gap = 0.03 + 0.09 * std::pow(2.0 * std::abs(x - 0.4), 2.0);
        tone(b, t, 0.02, 2200 + 400 * (i % 2), 1800, Wave::Triangle, 0.25, 0.008);
        t += gap;
        ++i;
    }
    return b;
}

Buffer loot_box_win() {  // a bright rising fanfare
    Buffer b = silence(0.85);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        ring(b, i * 0.08, 0.85 - i * 0.08, notes[i], 0.22, i == 3 ? 0.3 : 0.12,
             {{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}});
    return b;
}

Buffer slot_start() {  // the lever: a spring's creak, then the clunk of the reels letting go
    Buffer b = silence(0.45);
    noise_sweep(b, 0.0, 0.2, 2400, 900, 400, 0.25, 0.6, 41);
    tone(b, 0.2, 0.2, 140, 70, Wave::Square, 0.35, 0.06);
    noise_sweep(b, 0.2, 0.12, 1800, 500, 150, 0.4, 0.1, 42);
    return b;
}

Buffer slot_spin() {  // the reels' even ratchet, one turn's worth
    Buffer b = silence(0.5);
    for (int i = 0; i < 12; ++i)
        tone(b, i * 0.041, 0.02, 1700 + 150 * (i % 3), 1500, Wave::Triangle, 0.22, 0.006);
    return b;
}

Buffer slot_end() {  // the ratchet slowing down to a stop
    Buffer b = silence(0.75);
    double t = 0.0;
    for (int i = 0; i < 8; ++i) {
        tone(b, t, 0.02, 1600, 1400, Wave::Triangle, 0.22, 0.007);
        t += 0.04 + 0.012 * i;
    }
    tone(b, t, 0.12, 180, 110, Wave::Square, 0.3, 0.04);
    return b;
}

Buffer slot_machine_win() {  // two bells ringing a short tune
    Buffer b = silence(0.9);
    const double notes[] = {783.99, 1046.5, 783.99, 1318.5};
    for (int i = 0; i < 4; ++i)
        ring(b, i * 0.11, 0.9 - i * 0.11, notes[i], 0.2, 0.18,
             {{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.15}});
    return b;
}

Buffer roulette_spin() {  // a ball rolling round the wheel, clicking over the frets
    Buffer b = silence(2.1);
    noise_sweep(b, 0.0, 2.0, 700, 350, 120, 0.3, 0.1, 23);
    double t = 0.05;
    int i = 0;
    while (t < 1.9) {
        const double gap = 0.035 + 0.12 * (t / 1.9) * (t / 1.9);
        knock(b, t, 1800 - 300 * (i % 3), 0.16, 400 + i);
        t += gap;
        ++i;
    }
    knock(b, 1.95, 1200, 0.3, 499);
    return b;
}

Buffer die_throw() {  // dice rattling to rest: knocks closer and softer
    Buffer b = silence(0.65);
    const double times[] = {0.0, 0.16, 0.28, 0.37, 0.43, 0.48, 0.52};
    for (int i = 0; i < 7; ++i)
        knock(b, times[i], 380 + 40 * (i % 2), 0.6 * std::pow(0.8, i), 500 + i);
    return b;
}

Buffer get_chip() {  // two chips clinking, rising
    Buffer b = silence(0.32);
    ring(b, 0.0, 0.2, 2100, 0.2, 0.05, {{1.0, 1.0}, {2.3, 0.5}, {3.9, 0.2}});
    ring(b, 0.06, 0.26, 2800, 0.22, 0.07, {{1.0, 1.0}, {2.3, 0.5}, {3.9, 0.2}});
    return b;
}

Buffer spend_chip() {  // a chip pushed away: a clink falling and a soft thud
    Buffer b = silence(0.3);
    ring(b, 0.0, 0.2, 2500, 0.2, 0.05, {{1.0, 1.0}, {2.3, 0.5}});
    ring(b, 0.06, 0.2, 1700, 0.18, 0.05, {{1.0, 1.0}, {2.3, 0.5}});
    tone(b, 0.06, 0.12, 160, 110, Wave::Sine, 0.3, 0.04);
    return b;
}

Buffer not_enough() {  // a dull refusing buzz, twice
    Buffer b = silence(0.3);
    tone(b, 0.0, 0.11, 140, 135, Wave::Square, 0.2, 0.3);
    tone(b, 0.14, 0.14, 140, 120, Wave::Square, 0.2, 0.3);
    return b;
}

Buffer heal() {  // a rising shimmer
    Buffer b = silence(0.55);
    const double notes[] = {659.25, 830.61, 987.77, 1318.5};
    for (int i = 0; i < 4; ++i)
        ring(b, i * 0.07, 0.45, notes[i], 0.16, 0.15, {{1.0, 1.0}, {2.0, 0.25}});
    return b;
}

Buffer damage() {  // a punch: low thump and a crack of noise
    Buffer b = silence(0.35);
    tone(b, 0.0, 0.3, 160, 45, Wave::Sine, 0.7, 0.09);
    noise_sweep(b, 0.0, 0.12, 4000, 600, 100, 0.7, 0.05, 24);
    return b;
}

Buffer gain_shield() {  // a shield raised: swelling metal ring
    Buffer b = silence(0.5);
    noise_sweep(b, 0.0, 0.2, 1000, 4000, 300, 0.3, 0.8, 25);
    ring(b, 0.15, 0.35, 660, 0.25, 0.18, {{1.0, 1.0}, {2.4, 0.4}, {4.1, 0.2}});
    return b;
}

Buffer damage_blocked() {  // a blow on metal: clank
    Buffer b = silence(0.4);
    noise_sweep(b, 0.0, 0.05, 7000, 3000, 800, 0.7, 0.05, 26);
    ring(b, 0.0, 0.38, 420, 0.3, 0.12, {{1.0, 1.0}, {1.47, 0.7}, {2.9, 0.5}, {4.3, 0.3}});
    return b;
}

Buffer hit_button() {  // a crisp button click
    Buffer b = silence(0.1);
    noise_sweep(b, 0.0, 0.015, 9000, 5000, 1500, 0.8, 0.05, 27);
    tone(b, 0.0, 0.06, 1100, 700, Wave::Triangle, 0.35, 0.015);
    return b;
}

Buffer bust() {  // over the limit: a thud and a sagging two-note horn
    Buffer b = silence(0.7);
    tone(b, 0.0, 0.2, 120, 55, Wave::Sine, 0.6, 0.07);
    noise_sweep(b, 0.0, 0.08, 3000, 500, 120, 0.45, 0.05, 28);
    tone(b, 0.06, 0.22, 311.1, 293.7, Wave::Square, 0.16, 0.4);
    tone(b, 0.06, 0.22, 155.6, 146.8, Wave::Triangle, 0.22, 0.4);
    tone(b, 0.3, 0.38, 277.2, 220.0, Wave::Square, 0.16, 0.45);
    tone(b, 0.3, 0.38, 138.6, 110.0, Wave::Triangle, 0.22, 0.45);
    return b;
}

Buffer suit_icon_blip() {  // one point of a bust score ticking away: a short soft blip
    Buffer b = silence(0.09);
    tone(b, 0.0, 0.07, 1320, 1180, Wave::Triangle, 0.5, 0.025);
    tone(b, 0.0, 0.05, 2640, 2360, Wave::Sine, 0.12, 0.012);
    return b;
}

Buffer hit_cards_together() {  // two stiff cards slammed face to face: a slap and a low thud
    Buffer b = silence(0.35);
    noise_sweep(b, 0.0, 0.06, 9000, 1800, 400, 0.9, 0.04, 29);
    noise_sweep(b, 0.005, 0.16, 2500, 300, 90, 0.4, 0.08, 30);
    tone(b, 0.0, 0.18, 150, 70, Wave::Sine, 0.55, 0.05);
    return b;
}

}  // namespace

int write_sound_effects(const std::string& assets_root) {
    using Maker = std::function<Buffer()>;
    const std::vector<std::pair<std::string_view, Maker>> files = {
        {"SHOVE", card_shove},
        {"PLACE", card_place},
        {"SHUFFLE", card_fan},
        {"FLIP", card_flip},
        {"BURN", burn_card},
        {"HIGHLIGHT", highlight_card},
        {"LOCK", lock_card},
        {"SLIDE", [] { return take_out(false); }},
        {"SLIDE_2", [] { return take_out(true); }},
        {"SLIDE_IN", [] { return deck_slide(true); }},
        {"SLIDE_OUT", [] { return deck_slide(false); }},
        {"CHANGE_UP", [] { return value_change(true); }},
        {"CHANGE_DOWN", [] { return value_change(false); }},
        {"ERROR", card_error},
        {"PRINTER", printer},
        {"LOOT_BOX_SPIN", loot_box_spin},
        {"LOOT_BOX_WIN", loot_box_win},
        {"ROULETTE_SPIN", roulette_spin},
        {"CROWN_ANCHOR_DIE_THROW", die_throw},
    };
    const std::vector<std::pair<std::string_view, Maker>> widget_files = {
        {game::SoundEffect::GET_CHIP_SOUND, get_chip},
        {game::SoundEffect::SPEND_CHIP_SOUND, spend_chip},
        {game::SoundEffect::NOT_ENOUGH_ADVANTAGE_SOUND, not_enough},
        {game::SoundEffect::HEAL_SOUND, heal},
        {game::SoundEffect::DAMAGE_SOUND, damage},
        {game::SoundEffect::GAIN_SHIELD_SOUND, gain_shield},
        {game::SoundEffect::DAMAGE_BLOCKED_SOUND, damage_blocked},
        {game::SoundEffect::HIT_BUTTON_SOUND, hit_button},
        {game::encounter_assets::BUST_SOUND, bust},
        {game::encounter_assets::SUIT_ICON_BLIP_SOUND, suit_icon_blip},
        {game::encounter_assets::HIT_CARDS_TOGETHER_SOUND, hit_cards_together},
        {game::EventShopRerollable::START_SOUND, slot_start},
        {game::EventShopRerollable::SPIN_SOUND, slot_spin},
        {game::EventShopRerollable::END_SOUND, slot_end},
        {game::EventShopRerollable::WIN_SOUND, slot_machine_win},
    };

    int failures = 0;
    auto write = [&](std::string_view relative, const Maker& make) {
        Buffer b = make();
        normalise(b, 0.7f);
        soften_edges(b, kRate);
        const std::string path = assets_root + "/" + std::string(relative);
        if (!write_sound(path, b, kRate, kVorbisQuality)) {
            std::fprintf(stderr, "audio_gen: cannot write %s\n", path.c_str());
            ++failures;
        }
    };
    for (const auto& entry : game::SoundEffect::ENTRIES)
        for (const auto& [name, make] : files)
            if (name == entry.name) write(entry.path, make);
    for (const auto& [path, make] : widget_files)
        write(path, make);
    return failures;
}

}  // namespace audio_gen
