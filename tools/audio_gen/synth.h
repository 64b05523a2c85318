#pragma once

// A small synthesiser for the generated sounds and music: notes of simple patches (oscillators,
// an envelope, a one-pole filter pair) rendered into mono float buffers. Everything is
// deterministic: noise comes from seeded generators, never from the clock.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace audio_gen {

using Buffer = std::vector<float>;

// A small seeded generator for noise and pattern choices.
class Dice {
  public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    uint64_t next();
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    float noise() { return static_cast<float>(unit() * 2.0 - 1.0); }
    // A whole number in [0, n).
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

  private:
    uint64_t state_;
};

// A seed from a few numbers (floor, stem, section ...), stable across runs.
uint64_t mix_seed(std::initializer_list<uint64_t> parts);

enum class Wave { Sine, Triangle, Saw, Square, Noise, SuperSaw, Organ, Fm };

// How one note sounds. Times in seconds, frequencies in Hz.
struct Patch {
    Wave wave = Wave::Sine;
    double pulse_width = 0.5;  // square
    double attack = 0.005;
    double decay = 0.2;  // time constant toward the sustain level
    double sustain = 0.7;
    double release = 0.08;
    double lowpass_hz = 0.0;      // 0: no low-pass
    double lowpass_env_hz = 0.0;  // added to the low-pass at the start, falling with `decay`
    double highpass_hz = 0.0;     // 0: no high-pass
    double pitch_drop = 0.0;      // semitones above the note at the start, falling away
    double pitch_drop_time = 0.05;
    double vibrato_depth = 0.0;  // semitones
    double vibrato_rate = 5.0;
    double detune = 0.12;  // semitones between the super saw's voices
    double fm_ratio = 2.0;
    double fm_index = 0.0;
    double tremolo_depth = 0.0;
    double tremolo_rate = 4.0;
    double gain = 0.2;
};

// Renders a note (midi pitch, may be fractional) starting at `start` seconds, held `length`
// seconds, then released, into `out` (cut at its end). `seed` drives the noise.
void render_note(Buffer& out, int rate, const Patch& patch, double start, double length,
                 double midi, double velocity, uint64_t seed);

double midi_to_hz(double midi);

// Seconds to samples, rounded.
int64_t samples(double seconds, int rate);

// Applies a short linear fade at both ends so a file starts and stops without a click.
void soften_edges(Buffer& b, int rate, double fade_in_s = 0.002, double fade_out_s = 0.006);

// Scales so the largest magnitude is `peak` (nothing for silence).
void normalise(Buffer& b, float peak);

// Adds `src` into `dst` at `gain`, from sample 0.
void mix_into(Buffer& dst, const Buffer& src, float gain);

// Root-mean-square level.
double rms(const Buffer& b);

}  // namespace audio_gen
