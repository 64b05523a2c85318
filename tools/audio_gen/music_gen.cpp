/*
 * Composes and renders the music: ten floors, each as a set of stems cut into five sections, plus
 * two single-file loops. For a floor, roles_of decides which part each stem plays, and render_part
 * builds a Context for one section and lets play_role write the notes into its buffer through
 * Context::note. write_floor then levels the five sections of a stem together before saving them.
 * Random choices come from seeds mixed from the style, the section and a salt, so the order in
 * which the floor threads run does not change the notes.
 */
#include "tools/audio_gen/music_gen.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "game/shell/music_player.h"
#include "tools/audio_gen/sound_writer.h"
#include "tools/audio_gen/synth.h"

namespace audio_gen {

namespace {

// Stems are mono at a modest rate: small files, quick to generate and to stream.
constexpr int kRate = 22050;
// Vorbis quality of the stems: a notch above the encoder's default. Band by band, a stem's level
// stays within a decibel of the synthesised one almost everywhere, so the game sounds as it was
// made, at about a tenth of the file size.
constexpr float kVorbisQuality = 0.4f;
// Sets section lengths only. Several parts step through bars with a literal 4.0 or take eighths
// modulo 8, so another value here would need changes there too.
constexpr int kBeatsPerBar = 4;

using States = game::MusicPlayer::States;

// What a stem plays. The floor's default stems get the core parts first, so that every
// arrangement the game makes of them is a whole piece.
enum class Role {
    Bass,
    Drums,
    Chords,
    Lead,
    Arp,
    Counter,
    Pad,
    Tension,  // the low-health stem: heartbeat and a trembling drone
    Pluck,
    Bells,
    Organ,
    Brass,
    Toms,
    Shaker,
    LeadB,
    SubPulse,
};
// The order counts: roles_of hands these out from the front, so the first default stem of a floor
// gets the bass, the second the drums, and so on.
constexpr std::array<Role, 7> kCoreRoles{Role::Bass, Role::Drums,   Role::Chords, Role::Lead,
                                         Role::Arp,  Role::Counter, Role::Pad};
// These fill the stems left after the core parts and the tension stem: 7 + 1 + 8 = 16. roles_of
// takes them without a bounds check, so the lists must cover all the stems.
constexpr std::array<Role, 8> kExtraRoles{Role::Pluck, Role::Bells,  Role::Organ, Role::Brass,
                                          Role::Toms,  Role::Shaker, Role::LeadB, Role::SubPulse};

// The fixed musical facts of one piece. Degrees count from 0, so 0 is the chord on the tonic and 4
// the chord on the fifth. All notes are placed in semitones from the tonic, so changing it
// transposes the whole piece.
struct Style {
    std::string_view name;
    int tonic;  // midi, octave 3
    bool minor;
    double bpm;
    std::array<int, 4> loop;  // scale degrees, one chord a bar
    std::array<int, 2> intro;
    std::array<int, 2> bridge;
    double swing;    // how late the off-beat eighths come, in eighths
    int drum_style;  // 0 four on the floor, 1 backbeat, 2 shuffle
    // Picks the bass figure (seed % 3) and feeds the random draws and note seeds, so a new value
    // gives the floor new tunes with the same chords.
    uint64_t seed;
};

// The names are passed to MusicPlayer to look up stems and build file paths, so they must be the
// ones it knows. The tempo sets the file length: at 112 bpm a beat is 60 / 112 = 0.536 s, and the
// 16-beat loop lasts about 8.6 s.
constexpr std::array<Style, 10> kFloors{{
    {"tavern", 55, false, 112, {0, 4, 5, 3}, {0, 4}, {3, 4}, 0.25, 2, 1},
    {"lounge", 53, false, 98, {1, 4, 0, 5}, {0, 4}, {3, 4}, 0.3, 2, 2},
    {"vip_area", 57, true, 122, {0, 5, 2, 6}, {0, 6}, {3, 4}, 0.0, 0, 3},
    {"head_office", 48, false, 126, {0, 5, 3, 4}, {0, 4}, {3, 4}, 0.0, 1, 4},
    {"upward", 52, false, 104, {0, 3, 5, 4}, {0, 4}, {3, 4}, 0.0, 1, 5},
    {"basement", 52, true, 100, {0, 3, 0, 4}, {0, 4}, {5, 4}, 0.0, 1, 6},
    {"underground_casino", 58, true, 118, {0, 6, 5, 4}, {0, 4}, {3, 4}, 0.2, 2, 7},
    {"dungeon", 50, true, 96, {0, 5, 3, 4}, {0, 4}, {5, 4}, 0.0, 1, 8},
    {"downward", 48, true, 98, {0, 3, 5, 4}, {0, 4}, {5, 4}, 0.0, 1, 9},
    {"landlords_office", 54, true, 132, {0, 5, 6, 0}, {0, 4}, {3, 4}, 0.0, 0, 10},
}};

// These two go through write_single_piece, which mixes the loop section into one file, so they
// need no stem assignment.
constexpr Style kTitle{"title", 48, false, 100, {0, 5, 3, 4}, {0, 4}, {3, 4}, 0.0, 1, 11};
constexpr Style kElevator{"elevator", 53, false, 108, {1, 4, 0, 0}, {0, 4}, {3, 4}, 0.3, 2, 12};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// The natural minor, with a lowered seventh of 10; Context::chord raises it to 11 where the chord
// on the fifth needs it.
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

// One chord held for some beats of a section.
struct Span {
    // A scale degree from 0; `beat` counts from the start of the section, not of the bar.
    int degree;
    double beat;
    double beats;
};

// The chords should run in order and cover all the bars. The list must not be empty, because
// span_at falls back on its last entry.
struct Section {
    States state;
    int bars;
    std::vector<Span> chords;
};

Section section_of(const Style& s, States state) {
    switch (state) {
        case States::INTRO:
            return {state, 2, {{s.intro[0], 0, 4}, {s.intro[1], 4, 4}}};
        case States::LOOP:
            return {state,
                    4,
                    {{s.loop[0], 0, 4}, {s.loop[1], 4, 4}, {s.loop[2], 8, 4}, {s.loop[3], 12, 4}}};
        case States::BRIDGE:
            return {state, 2, {{s.bridge[0], 0, 4}, {s.bridge[1], 4, 4}}};
        case States::SUCCESS:
            // One beat on the fifth degree, then three on the tonic: the tension resolves on beat
            // 1, where the parts place their accent.
            return {state, 1, {{4, 0, 1}, {0, 1, 3}}};
        case States::FAIL:
            // The fourth degree falls to the tonic halfway through the bar.
            return {state, 1, {{3, 0, 2}, {0, 2, 2}}};
        case States::TITLE_OR_ELEVATOR:
            break;
    }
    // A state without chords of its own gets four bars of the tonic.
    return {States::LOOP, 4, {{0, 0, 16}}};
}

// Everything a part needs to write its notes.
struct Context {
    // The style, section and output buffer are held by reference, so they must outlive the
    // Context; render_part keeps it only for the length of one call.
    const Style& style;
    const Section& section;
    double beat_s;
    Buffer& out;
    Dice dice;
    uint64_t seed;
    // Goes up with each note and enters its seed, so two equal notes still get different seeds.
    // Adding a note in the middle of a part therefore changes the seeds of those after it.
    int note_counter = 0;

    double beats() const { return section.bars * kBeatsPerBar; }
    bool is(States s) const { return section.state == s; }
    bool ending() const { return is(States::SUCCESS) || is(States::FAIL); }

    // Semitones above the tonic of a scale step (steps past 7 climb octaves).
    int step(int degree) const {
        const auto& scale = style.minor ? kMinor : kMajor;
        // Rounds down for negative degrees as well, since plain division would round towards zero
        // and leave a negative index. Degree -1 gives octave -1 and d = 6, the seventh step one
        // octave lower: 11 - 12 = -1 in major.
        const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
        const int d = degree - octave * 7;
        return scale[static_cast<size_t>(d)] + 12 * octave;
    }
    // The chord of a degree as semitones above the tonic: root, third, fifth. In minor the
    // fifth degree takes the raised leading note, and success ends on a major tonic.
    std::array<int, 3> chord(int degree, bool major_tonic = false) const {
        // Stacks every other scale step. Degree 4 in major gives steps 4, 6 and 8, which is 7, 11
        // and 14 semitones; the fifth has crossed into the next octave.
        std::array<int, 3> c{step(degree), step(degree + 2), step(degree + 4)};
        // In minor the third would be 10; 7 + 4 = 11 puts it one semitone below the tonic, so the
        // chord pulls home.
        if (style.minor && degree % 7 == 4) c[1] = step(degree) + 4;
        if (major_tonic && style.minor && degree % 7 == 0) c[1] = step(degree) + 4;
        return c;
    }
    const Span& span_at(double beat) const {
        // The end of a span is excluded, so beat 4 belongs to the chord that starts there, not to
        // the one that stops there. Beats past the last span keep the last chord.
        for (const Span& s : section.chords)
            if (beat >= s.beat && beat < s.beat + s.beats) return s;
        return section.chords.back();
    }
    std::array<int, 3> chord_at(double beat) const {
        return chord(span_at(beat).degree, is(States::SUCCESS));
    }
    // Seconds of a beat position, with swing on the off-beat eighths.
    double at(double beat) const {
        const double frac = beat - std::floor(beat);
        // Only positions exactly halfway through a beat move. With swing 0.25, beat 1.5 becomes
        // 1.625; sixteenths at .25 and .75 stay put. The tolerance absorbs rounding in beats that
        // were added up.
        if (std::abs(frac - 0.5) < 1e-9) beat += style.swing * 0.5;
        return beat * beat_s;
    }
    // The one way for a part to make sound. Start and length are in beats, pitch in semitones from
    // the tonic. Swing delays the start but does not shorten the note, so a swung note also ends
    // later.
    void note(const Patch& p, double beat, double beats, int semis, double velocity) {
        render_note(out, kRate, p, at(beat), beats * beat_s,
                    static_cast<double>(style.tonic + semis), velocity,
                    mix_seed({seed, static_cast<uint64_t>(++note_counter)}));
    }
};

// --- patches ---

Patch bass_patch() {
    // A patch's gain matters only against other patches in the same part, such as kick against
    // hat. The stem is later scaled to role_peak, so a part with a single patch does not get
    // louder through its gain.
    Patch p;
    p.wave = Wave::Saw;
    p.attack = 0.004;
    p.decay = 0.18;
    p.sustain = 0.55;
    p.release = 0.05;
    p.lowpass_hz = 380;
    p.lowpass_env_hz = 900;
    p.gain = 0.5;
    return p;
}
// Also the base of the heartbeat in tension, which copies it and changes the drop, decay and gain;
// a change to the other fields is heard in both.
Patch kick_patch() {
    Patch p;
    p.wave = Wave::Sine;
    p.attack = 0.001;
    p.decay = 0.12;
    p.sustain = 0.0;
    p.release = 0.03;
    p.pitch_drop = 24;
    p.pitch_drop_time = 0.03;
    p.gain = 0.9;
    return p;
}
Patch snare_patch() {
    Patch p;
    p.wave = Wave::Noise;
    p.attack = 0.001;
    p.decay = 0.07;
    p.sustain = 0.0;
    p.release = 0.03;
    p.lowpass_hz = 6000;
    p.highpass_hz = 900;
    p.gain = 0.55;
    return p;
}
// Open and closed differ only in decay. The crash in drums starts from the open one.
Patch hat_patch(bool open) {
    Patch p;
    p.wave = Wave::Noise;
    p.attack = 0.001;
    p.decay = open ? 0.09 : 0.02;
    p.sustain = 0.0;
    p.release = 0.01;
    p.highpass_hz = 6500;
    p.gain = 0.35;
    return p;
}
Patch chord_patch() {
    Patch p;
    p.wave = Wave::Square;
    p.pulse_width = 0.3;
    p.attack = 0.004;
    p.decay = 0.12;
    p.sustain = 0.35;
    p.release = 0.06;
    p.lowpass_hz = 1400;
    p.lowpass_env_hz = 1600;
    p.gain = 0.12;
    return p;
}
Patch lead_patch() {
    Patch p;
    p.wave = Wave::Square;
    p.pulse_width = 0.5;
    p.attack = 0.008;
    p.decay = 0.25;
    p.sustain = 0.6;
    p.release = 0.07;
    p.lowpass_hz = 2600;
    p.vibrato_depth = 0.12;
    p.vibrato_rate = 5.5;
    p.gain = 0.16;
    return p;
}
Patch arp_patch() {
    Patch p;
    p.wave = Wave::Triangle;
    p.attack = 0.002;
    p.decay = 0.08;
    p.sustain = 0.1;
    p.release = 0.04;
    p.gain = 0.3;
    return p;
}
Patch counter_patch() {
    Patch p;
    p.wave = Wave::Fm;
    p.fm_ratio = 2.0;
    p.fm_index = 1.2;
    p.attack = 0.01;
    p.decay = 0.4;
    p.sustain = 0.3;
    p.release = 0.2;
    p.gain = 0.2;
    return p;
}
Patch pad_patch() {
    Patch p;
    p.wave = Wave::SuperSaw;
    p.attack = 0.35;
    p.decay = 1.0;
    p.sustain = 0.8;
    p.release = 0.35;
    p.lowpass_hz = 1100;
    p.gain = 0.07;
    return p;
}
Patch drone_patch() {
    Patch p;
    p.wave = Wave::Saw;
    p.attack = 0.3;
    p.decay = 1.0;
    p.sustain = 0.9;
    p.release = 0.3;
    p.lowpass_hz = 500;
    p.tremolo_depth = 0.7;
    p.tremolo_rate = 6.0;
    p.gain = 0.22;
    return p;
}
Patch pluck_patch() {
    Patch p;
    p.wave = Wave::Saw;
    p.attack = 0.002;
    p.decay = 0.06;
    p.sustain = 0.0;
    p.release = 0.04;
    p.lowpass_hz = 700;
    p.lowpass_env_hz = 3000;
    p.gain = 0.25;
    return p;
}
Patch bell_patch() {
    Patch p;
    p.wave = Wave::Fm;
    p.fm_ratio = 3.5;
    p.fm_index = 2.0;
    p.attack = 0.002;
    p.decay = 0.35;
    p.sustain = 0.0;
    p.release = 0.3;
    p.gain = 0.18;
    return p;
}
Patch organ_patch() {
    Patch p;
    p.wave = Wave::Organ;
    p.attack = 0.02;
    p.decay = 1.0;
    p.sustain = 0.9;
    p.release = 0.08;
    p.tremolo_depth = 0.2;
    p.tremolo_rate = 5.0;
    p.gain = 0.11;
    return p;
}
Patch brass_patch() {
    Patch p;
    p.wave = Wave::Saw;
    p.attack = 0.03;
    p.decay = 0.2;
    p.sustain = 0.5;
    p.release = 0.08;
    p.lowpass_hz = 700;
    p.lowpass_env_hz = 2200;
    p.gain = 0.12;
    return p;
}
Patch tom_patch() {
    Patch p;
    p.wave = Wave::Sine;
    p.attack = 0.001;
    p.decay = 0.15;
    p.sustain = 0.0;
    p.release = 0.05;
    p.pitch_drop = 7;
    p.pitch_drop_time = 0.06;
    p.gain = 0.6;
    return p;
}
Patch shaker_patch() {
    Patch p;
    p.wave = Wave::Noise;
    p.attack = 0.006;
    p.decay = 0.025;
    p.sustain = 0.0;
    p.release = 0.015;
    p.lowpass_hz = 9000;
    p.highpass_hz = 3500;
    p.gain = 0.3;
    return p;
}
Patch lead_b_patch() {
    Patch p;
    p.wave = Wave::SuperSaw;
    p.detune = 0.2;
    p.attack = 0.01;
    p.decay = 0.3;
    p.sustain = 0.55;
    p.release = 0.08;
    p.lowpass_hz = 2200;
    p.vibrato_depth = 0.1;
    p.gain = 0.09;
    return p;
}
Patch sub_patch() {
    Patch p;
    p.wave = Wave::Sine;
    p.attack = 0.003;
    p.decay = 0.12;
    p.sustain = 0.2;
    p.release = 0.05;
    p.gain = 0.5;
    return p;
}

// --- parts ---

void bass(Context& c) {
    const Patch p = bass_patch();
    // An octave below the tonic; the last note of the fail section goes down one more.
    const int lo = -12;
    if (c.is(States::FAIL)) {
        c.note(p, 0, 1.8, lo + c.chord_at(0)[0], 0.9);
        c.note(p, 2, 2.0, lo - 12 + c.chord_at(2)[0], 0.9);
        return;
    }
    if (c.is(States::SUCCESS)) {
        c.note(p, 0, 0.9, lo + c.chord_at(0)[0], 1.0);
        c.note(p, 1, 2.6, lo + c.chord_at(1)[0], 1.0);
        return;
    }
    // Eighths on the root, with a fifth or octave on a few off-beats (one figure per floor).
    static constexpr int kFigures[3][8] = {
        {0, 0, 0, 12, 0, 0, 7, 0}, {0, -1, 0, 7, 0, -1, 12, 7}, {0, 7, 12, 7, 0, 7, 12, 7}};
    // Seeds 1, 4, 7 and 10 share figure 1, the one with rests.
    const int figure = static_cast<int>(c.style.seed % 3);
    for (double b = 0; b < c.beats(); b += 0.5) {
        // The first bar of the intro is one long note; the eighths start in the second bar.
        if (c.is(States::INTRO) && b < 4) {
            if (b == 0) c.note(p, 0, 3.8, lo + c.chord_at(0)[0], 0.8);
            continue;
        }
        // The eighth within the bar: beat 5.5 gives 11 % 8 = 3, the off-beat after the second
        // beat.
        const int slot = static_cast<int>(b * 2) % 8;
        const int interval = kFigures[figure][slot];
        // -1 in a figure is a rest, so intervals below the root cannot be written in the table.
        if (interval < 0) continue;
        const int root = c.chord_at(b)[0];
        // Slightly shorter than the half beat between notes, which leaves a gap so that repeated
        // roots are heard as separate notes.
        c.note(p, b, 0.42, lo + root + interval, slot % 2 == 0 ? 1.0 : 0.75);
    }
}

void drums(Context& c) {
    const Patch kick = kick_patch(), snare = snare_patch(), hat = hat_patch(false),
                open_hat = hat_patch(true);
    // Offsets from the tonic like any other note, so the drums are tuned to the floor they play
    // on.
    const int kick_note = -9, snare_note = 12, hat_note = 36;
    if (c.is(States::FAIL)) {
        c.note(kick, 0, 0.2, kick_note, 0.9);
        c.note(kick, 2, 0.2, kick_note - 3, 0.7);
        return;
    }
    if (c.is(States::SUCCESS)) {
        // Two snare hits lead into beat 1, where the kick and crash land together with the tonic
        // chord.
        c.note(snare, 0, 0.1, snare_note, 0.7);
        c.note(snare, 0.5, 0.1, snare_note, 0.8);
        c.note(kick, 1, 0.2, kick_note, 1.0);
        Patch crash = open_hat;
        crash.decay = 0.6;
        crash.highpass_hz = 3500;
        c.note(crash, 1, 0.3, hat_note, 0.9);
        return;
    }
    const bool half_time = c.is(States::BRIDGE);
    for (double b = 0; b < c.beats(); b += 0.5) {
        const int beat = static_cast<int>(b) % 4;
        const bool on = b == std::floor(b);
        const bool intro_quiet = c.is(States::INTRO) && b < 4;
        // Hats: eighths (shuffle styles accent the off-beats).
        const bool bar_end = b + 0.5 >= c.beats();
        // True only for the last eighth of the whole section, not of each bar: beat 15.5 in a
        // four-bar loop. The open hat there marks the turn into what follows.
        if (bar_end && !intro_quiet)
            c.note(open_hat, b, 0.3, hat_note, 0.8);
        else
            c.note(hat, b, 0.1, hat_note, on ? 0.8 : (c.style.drum_style == 2 ? 0.9 : 0.5));
        // The first intro bar has hats alone; kick and snare wait for the second.
        if (intro_quiet) continue;
        bool k = false, s = false;
        switch (c.style.drum_style) {
            case 0:  // four on the floor
                k = on;
                s = on && (beat == 1 || beat == 3);
                break;
            case 1:  // backbeat
                // Kicks on the first and third beats and on the eighth after the third: 0, 2 and
                // 2.5.
                k = (on && (beat == 0 || beat == 2)) || (!on && beat == 2);
                s = on && (beat == 1 || beat == 3);
                break;
            // The same as the backbeat without the kick on 2.5. The lilt itself comes from the
            // style's swing, which Context::at applies.
            default:  // shuffle
                k = on && (beat == 0 || beat == 2);
                s = on && (beat == 1 || beat == 3);
                break;
        }
        if (half_time) {
            // Replaces the style's pattern instead of adding to it: in the bridge a bar has one
            // kick and one snare, half the usual pace.
            k = on && beat == 0;
            s = on && beat == 2;
        }
        if (k) c.note(kick, b, 0.2, kick_note, 1.0);
        if (s) c.note(snare, b, 0.1, snare_note, 0.9);
    }
    // A fill into the next section.
    const double last = c.beats() - 1;
    // Placed in the last beat of the section, at 7.5 and 7.75 when it has 8 beats. The endings
    // have returned by now, so they get no fill.
    c.note(snare, last + 0.5, 0.1, snare_note, 0.6);
    c.note(snare, last + 0.75, 0.1, snare_note, 0.75);
}

void chords(Context& c) {
    const Patch p = chord_patch();
    // Looks up the chord at the moment of the stab, so callers give only a time, a length and a
    // loudness. The notes sit an octave above the tonic's own.
    auto stab = [&](double b, double len, double vel) {
        for (int n : c.chord_at(b))
            c.note(p, b, len, 12 + n, vel);
    };
    if (c.ending()) {
        // Follows the spans rather than a fixed rhythm, so the chord changes where the ending's
        // harmony does.
        for (const Span& s : c.section.chords)
            stab(s.beat, s.beats * 0.95, 0.9);
        return;
    }
    if (c.is(States::INTRO)) {
        stab(0, 3.8, 0.7);
        stab(4, 1.8, 0.8);
        stab(6, 1.8, 0.8);
        return;
    }
    // A syncopated figure: 1, 2&, 3&, 4 in each bar (the bridge holds half notes).
    for (int bar = 0; bar < c.section.bars; ++bar) {
        const double b0 = bar * 4.0;
        if (c.is(States::BRIDGE)) {
            stab(b0, 1.9, 0.8);
            stab(b0 + 2, 1.9, 0.8);
        } else {
            stab(b0, 0.9, 0.9);
            stab(b0 + 1.5, 0.45, 0.7);
            stab(b0 + 2.5, 0.45, 0.7);
            stab(b0 + 3, 0.9, 0.8);
        }
    }
}

// A melody: chord tones on the beats, scale steps between, one rhythm for odd bars and another
// for even ones, so the phrase answers itself.
void melody(Context& c, const Patch& p, int octave_semis, uint64_t salt) {
    // Its own dice, seeded by the caller's salt rather than the stem number. The tune of a floor
    // therefore stays the same whichever stem carries it, and the two leads differ.
    Dice d(mix_seed({c.style.seed, salt, static_cast<uint64_t>(c.section.state)}));
    if (c.is(States::SUCCESS)) {
        const auto ch = c.chord(0, true);
        // Above the octave offset the line runs -1, 7, 0, 4, 7: the leading note and the fifth,
        // then the major tonic chord going up, in minor styles too.
        c.note(p, 0, 0.45, octave_semis + c.chord(4)[1] - 12, 0.8);
        c.note(p, 0.5, 0.45, octave_semis + c.chord(4)[0], 0.8);
        c.note(p, 1, 0.45, octave_semis + ch[0], 0.9);
        c.note(p, 1.5, 0.45, octave_semis + ch[1], 0.9);
        c.note(p, 2, 1.8, octave_semis + ch[2], 1.0);
        return;
    }
    if (c.is(States::FAIL)) {
        // Walks down scale steps 4, 3, 2 and 1 and gets softer, from 0.8 to 0.5. It stops one step
        // above the tonic.
        for (int i = 0; i < 4; ++i)
            c.note(p, i * 0.75, 0.7, octave_semis + c.step(4 - i), 0.8 - 0.1 * i);
        return;
    }
    // Note starts in beats within a bar; -1 ends a shorter row. No row has two off-beat starts in
    // a row, which keeps the steps between beats to a single move.
    static constexpr double kRhythms[4][6] = {{0, 1, 1.5, 2, 3, -1},
                                              {0, 0.5, 1, 2, 2.5, 3},
                                              {0, 1.5, 2, 3, -1, -1},
                                              {0, 2, 3, 3.5, -1, -1}};
    // Drawn once, before the notes, so bars 0 and 2 share one rhythm and bars 1 and 3 the other.
    // Each draw shifts all later ones, so an extra draw here changes the whole tune.
    const int ra = d.below(4), rb = d.below(4);
    int degree = 0;
    for (int bar = 0; bar < c.section.bars; ++bar) {
        // The melody enters in the second bar of the intro.
        if (c.is(States::INTRO) && bar == 0) continue;
        const double* rhythm = kRhythms[bar % 2 == 0 ? ra : rb];
        for (int k = 0; k < 6 && rhythm[k] >= 0; ++k) {
            const double b = bar * 4.0 + rhythm[k];
            // A note lasts until the next start, and the last one until the end of the bar, both
            // cut to 90%. A final start at 3.5 gives 0.5 * 0.9 = 0.45 beats.
            const double next = (k + 1 < 6 && rhythm[k + 1] >= 0) ? rhythm[k + 1] : 4.0;
            const auto ch = c.chord_at(b);
            int semis;
            if (rhythm[k] == std::floor(rhythm[k])) {
                // On a beat: the chord tone nearest the line so far.
                semis = ch[static_cast<size_t>(d.below(3))];
                degree = 0;
            } else {
                // One step up or down from the chord's third. Over degree 4 that is scale step 7
                // or 5, since 4 + 2 is step 6.
                degree += d.below(2) == 0 ? 1 : -1;
                semis = c.step(c.span_at(b).degree + 2 + degree);
            }
            c.note(p, b, (next - rhythm[k]) * 0.9, octave_semis + semis, k == 0 ? 1.0 : 0.8);
        }
    }
}

void arp(Context& c) {
    const Patch p = arp_patch();
    // Stops halfway through an ending, so its last chord rings without the running notes.
    const double stop = c.ending() ? 2.0 : c.beats();
    for (double b = c.is(States::INTRO) ? 4.0 : 0.0; b < stop; b += 0.25) {
        const auto ch = c.chord_at(b);
        static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        // Counts sixteenths, so the figure of eight repeats every two beats: up the chord, to the
        // octave and back. Index 3 has no chord tone and stands for the root an octave higher.
        const int k = kOrder[static_cast<int>(b * 4) % 8];
        const int semis = k == 3 ? ch[0] + 12 : ch[static_cast<size_t>(k)];
        c.note(p, b, 0.2, 24 + semis, static_cast<int>(b * 4) % 4 == 0 ? 1.0 : 0.7);
    }
}

void counter(Context& c) {
    const Patch p = counter_patch();
    for (const Span& s : c.section.chords) {
        const auto ch = c.chord(s.degree, c.is(States::SUCCESS));
        // A chord of a full bar is split into its third and then its fifth; a shorter one has room
        // for the third only.
        if (s.beats >= 4) {
            c.note(p, s.beat, 1.9, 12 + ch[1], 0.9);
            c.note(p, s.beat + 2, 1.9, 12 + ch[2], 0.8);
        } else {
            c.note(p, s.beat, s.beats * 0.95, 12 + ch[1], 0.9);
        }
    }
}

void pad(Context& c) {
    const Patch p = pad_patch();
    for (const Span& s : c.section.chords)
        for (int n : c.chord(s.degree, c.is(States::SUCCESS)))
            c.note(p, s.beat, s.beats - 0.1, n, 0.9);
}

void tension(Context& c) {
    Patch beat = kick_patch();
    beat.pitch_drop = 10;
    beat.decay = 0.16;
    beat.gain = 0.8;
    const Patch drone = drone_patch();
    // Heartbeat: "lub-dub" once a bar.
    for (int bar = 0; bar < c.section.bars; ++bar) {
        // Neither the heartbeat nor the drone looks at the chords. They use only the fifth (-17
        // and -5) and the tonic (-12), so they hold still while the harmony moves above them.
        c.note(beat, bar * 4.0, 0.2, -17, 1.0);
        c.note(beat, bar * 4.0 + 0.5, 0.2, -17, 0.7);
    }
    const double len = c.beats() - 0.2;
    c.note(drone, 0, len, -12, 0.8);
    c.note(drone, 0, len, -5, 0.5);
}

void pluck(Context& c) {
    const Patch p = pluck_patch();
    // Plays only between the beats, where chords and bass leave room. An ending gets three notes,
    // at 0.5, 1.5 and 2.5.
    for (double b = 0.5; b < (c.ending() ? 3.0 : c.beats()); b += 1.0) {
        const auto ch = c.chord_at(b);
        // The whole beat modulo 3 picks the chord tone, so the pattern shifts against the
        // four-beat bar: root, third, fifth, root, then third to open the next bar.
        c.note(p, b, 0.3, 12 + ch[static_cast<size_t>(static_cast<int>(b) % 3)], 0.9);
    }
}

void bells(Context& c) {
    const Patch p = bell_patch();
    // The 77 keeps these draws apart from those of the melodies, which use salts 1 and 2.
    Dice d(mix_seed({c.style.seed, 77, static_cast<uint64_t>(c.section.state)}));
    for (double b = 0; b < c.beats(); b += 2.0) {
        const auto ch = c.chord_at(b);
        c.note(p, b, 1.0, 24 + ch[static_cast<size_t>(d.below(3))], 0.9);
        if (!c.ending()) c.note(p, b + 1.5, 0.4, 24 + ch[static_cast<size_t>(d.below(3))], 0.6);
    }
}

void organ(Context& c) {
    const Patch p = organ_patch();
    for (const Span& s : c.section.chords) {
        const auto ch = c.chord(s.degree, c.is(States::SUCCESS));
        // Strikes the chord again every two beats and ends the last strike 0.1 beats before the
        // span does. In the three-beat tonic of a success, the strikes last 1.8 and 0.9 beats.
        for (double b = s.beat; b < s.beat + s.beats; b += 2.0)
            for (int n : ch)
                c.note(p, b, std::min(1.8, s.beat + s.beats - b - 0.1), n, 0.9);
    }
}

void brass(Context& c) {
    const Patch p = brass_patch();
    for (int bar = 0; bar < c.section.bars; ++bar) {
        const double b0 = bar * 4.0;
        const auto ch = c.chord_at(b0);
        const double hits[3] = {0, 2.5, 3.0};
        for (double h : hits) {
            // An ending keeps just the first hit, held for 2.5 beats.
            if (c.ending() && h > 0) continue;
            // Root and fifth without the third, so the brass fits major and minor chords alike.
            for (int n : {ch[0], ch[2]})
                c.note(p, b0 + h, c.ending() ? 2.5 : 0.4, n, h == 0 ? 1.0 : 0.75);
        }
    }
}

void toms(Context& c) {
    const Patch p = tom_patch();
    for (int bar = 0; bar < c.section.bars; ++bar) {
        const double b0 = bar * 4.0;
        // Every second bar ends in a falling run of four sixteenths from beat 3. A one-bar section
        // has no second bar, so it gets the run at once.
        if (bar % 2 == 1 || c.section.bars == 1) {
            const int fill[4] = {7, 5, 2, 0};
            for (int i = 0; i < 4; ++i)
                c.note(p, b0 + 3 + i * 0.25, 0.2, fill[i], 0.8);
        } else {
            c.note(p, b0 + 1.5, 0.2, 0, 0.6);
            c.note(p, b0 + 3.5, 0.2, -3, 0.6);
        }
    }
}

void shaker(Context& c) {
    const Patch p = shaker_patch();
    for (double b = 0; b < (c.ending() ? 2.0 : c.beats()); b += 0.25) {
        const int k = static_cast<int>(b * 4) % 4;
        // The accent falls on the off-beat eighth, the third sixteenth of a beat; the sixteenths
        // around it are the softest.
        c.note(p, b, 0.05, 48, k == 2 ? 1.0 : (k == 0 ? 0.7 : 0.45));
    }
}

void sub_pulse(Context& c) {
    const Patch p = sub_patch();
    for (double b = 0; b < (c.ending() ? 2.0 : c.beats()); b += 0.5) {
        const auto ch = c.chord_at(b);
        // Two octaves below the chord's root, one under the bass line, and stronger on the beat
        // than between beats.
        c.note(p, b, 0.3, -24 + ch[0], b == std::floor(b) ? 1.0 : 0.6);
    }
}

void play_role(Role role, Context& c) {
    switch (role) {
        case Role::Bass:
            return bass(c);
        case Role::Drums:
            return drums(c);
        case Role::Chords:
            return chords(c);
        case Role::Lead:
            // An octave up, with salt 1. The second lead uses 19 semitones, an octave and a fifth,
            // and salt 2, so it is a tune of its own and no copy of this one.
            return melody(c, lead_patch(), 12, 1);
        case Role::Arp:
            return arp(c);
        case Role::Counter:
            return counter(c);
        case Role::Pad:
            return pad(c);
        case Role::Tension:
            return tension(c);
        case Role::Pluck:
            return pluck(c);
        case Role::Bells:
            return bells(c);
        case Role::Organ:
            return organ(c);
        case Role::Brass:
            return brass(c);
        case Role::Toms:
            return toms(c);
        case Role::Shaker:
            return shaker(c);
        case Role::LeadB:
            return melody(c, lead_b_patch(), 19, 2);
        case Role::SubPulse:
            return sub_pulse(c);
    }
}

// The loudest a stem's files reach, by part: the rhythm section sits a little forward.
float role_peak(Role role) {
    // A target for the loudest sample. Floors apply it to a stem's five sections together;
    // write_single_piece uses it as the balance between parts before mixing.
    switch (role) {
        case Role::Bass:
        case Role::Drums:
            return 0.28f;
        case Role::Tension:
        case Role::SubPulse:
            return 0.25f;
        default:
            return 0.17f;
    }
}

// Which part each of the sixteen stems plays on a floor.
std::array<Role, game::MusicPlayer::STEM_COUNT> roles_of(std::string_view floor) {
    using game::MusicPlayer;
    std::array<Role, MusicPlayer::STEM_COUNT> roles{};
    std::array<bool, MusicPlayer::STEM_COUNT> given{};
    std::vector<Role> left(kCoreRoles.begin(), kCoreRoles.end());
    // The stems of the first list come first and so get the most basic parts; those that only the
    // second list has are added behind them.
    std::vector<int> order = MusicPlayer::default_stems(floor, 0);
    for (int s : MusicPlayer::default_stems(floor, 2))
        if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    size_t core = 0;
    for (int s : order) {
        // `core` is not checked against the array, so the two lists together may name at most
        // seven different stems.
        roles[static_cast<size_t>(s)] = kCoreRoles[core++];
        given[static_cast<size_t>(s)] = true;
    }
    // Core parts not yet placed stay at the front. With five default stems, the counter line and
    // the pad go to the lowest free stem numbers, ahead of the extra parts.
    left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(core));
    // The tension part takes no entry from `left`, so the counts fit only while this stem is not
    // one of the default ones.
    if (auto low = MusicPlayer::low_health_stem(floor)) {
        roles[static_cast<size_t>(*low)] = Role::Tension;
        given[static_cast<size_t>(*low)] = true;
    }
    left.insert(left.end(), kExtraRoles.begin(), kExtraRoles.end());
    size_t next = 0;
    for (int s = 0; s < MusicPlayer::STEM_COUNT; ++s)
        if (!given[static_cast<size_t>(s)]) roles[static_cast<size_t>(s)] = left[next++];
    return roles;
}

// The buffer is sized from the section alone: four bars at 100 bpm are 16 * 0.6 = 9.6 s, about
// 211,680 samples. Each stem of a section thus has the same length and they can play in step.
Buffer render_part(const Style& style, const Section& section, Role role, uint64_t salt) {
    const double beat_s = 60.0 / style.bpm;
    Buffer out(static_cast<size_t>(samples(section.bars * kBeatsPerBar * beat_s, kRate)), 0.0f);
    // Filled in the order the fields are declared, so a new field in Context must be matched here.
    // The extra 99 keeps the note seeds apart from the dice seed.
    Context c{style,
              section,
              beat_s,
              out,
              Dice(mix_seed({style.seed, salt, static_cast<uint64_t>(section.state)})),
              mix_seed({style.seed, salt, static_cast<uint64_t>(section.state), 99})};
    play_role(role, c);
    return out;
}

// A whole piece on one file: the title and elevator loops.
int write_single_piece(const std::string& path, const Style& style,
                       std::initializer_list<Role> parts) {
    const Section loop = section_of(style, States::LOOP);
    Buffer mix;
    uint64_t salt = 0;
    for (Role role : parts) {
        Buffer b = render_part(style, loop, role, ++salt);
        // Levels each part first, so that role_peak sets the balance; the finished mix is then
        // raised as a whole and keeps that balance.
        normalise(b, role_peak(role));
        // The first part sets the length; the others match because they share the style and
        // section.
        if (mix.empty()) mix.assign(b.size(), 0.0f);
        mix_into(mix, b, 1.0f);
    }
    normalise(mix, 0.8f);
    soften_edges(mix, kRate, 0.0, 0.004);
    if (write_sound(path, mix, kRate, kVorbisQuality)) return 0;
    std::fprintf(stderr, "audio_gen: cannot write %s\n", path.c_str());
    return 1;
}

// Writes one floor's eighty files; returns the number that failed.
int write_floor(const std::string& assets_root, const Style& style) {
    using game::MusicPlayer;
    int failures = 0;
    const auto roles = roles_of(style.name);
    {
        for (int stem = 0; stem < MusicPlayer::STEM_COUNT; ++stem) {
            const Role role = roles[static_cast<size_t>(stem)];
            // One level for all five sections of a stem, so sections match.
            std::vector<Buffer> parts;
            // The peak is taken over all five sections, so all must be rendered before the first
            // is scaled. For a bass peaking at 1.4 the gain is 0.28 / 1.4 = 0.2, and a section
            // that reached only 0.7 stays quieter, at 0.14.
            float peak = 0.0f;
            for (const auto& s : MusicPlayer::SECTIONS) {
                parts.push_back(render_part(style, section_of(style, s.state), role,
                                            static_cast<uint64_t>(stem) + 100));
                for (float v : parts.back())
                    peak = std::max(peak, std::abs(v));
            }
            // A stem that is silent throughout gets gain 0 instead of a division by zero.
            const float gain = peak > 0.0f ? role_peak(role) / peak : 0.0f;
            for (size_t k = 0; k < parts.size(); ++k) {
                Buffer& b = parts[k];
                for (float& v : b)
                    v *= gain;
                soften_edges(b, kRate, 0.0, 0.004);
                const std::string path =
                    assets_root + "/" +
                    MusicPlayer::section_path(style.name, MusicPlayer::SECTIONS[k].state, stem);
                // A failed file is reported and counted, and the rest of the floor is still
                // written.
                if (!write_sound(path, b, kRate, kVorbisQuality)) {
                    std::fprintf(stderr, "audio_gen: cannot write %s\n", path.c_str());
                    ++failures;
                }
            }
        }
    }
    return failures;
}

}  // namespace

int write_music(const std::string& assets_root) {
    using game::MusicPlayer;
    // Floors are independent: a thread each keeps the build's generator step short.
    std::atomic<int> failures = 0;
    // The threads share only the atomic failure count and constant data. They hold references to
    // locals of this function, so all must be joined before it returns.
    std::vector<std::thread> workers;
    for (const Style& style : kFloors)
        workers.emplace_back(
            [&assets_root, &failures, &style] { failures += write_floor(assets_root, style); });
    for (std::thread& w : workers)
        w.join();
    // Runs on the calling thread once the floors are done. The result is 0 or 1, so it adds
    // straight to the number of failed files.
    failures +=
        write_single_piece(assets_root + "/" + std::string(MusicPlayer::TITLE_TRACK), kTitle,
                           {Role::Bass, Role::Chords, Role::Lead, Role::Drums, Role::Pad});
    failures += write_single_piece(assets_root + "/" + std::string(MusicPlayer::ELEVATOR_TRACK),
                                   kElevator, {Role::Bass, Role::Organ, Role::Bells, Role::Shaker});
    return failures.load();
}

}  // namespace audio_gen
