/*
 * Synthesises notes by adding them sample by sample into a shared float buffer, and offers the
 * helpers that level, fade, mix and measure such buffers. A note runs from an oscillator through
 * optional low-pass and high-pass filters to an envelope and a gain. Noise comes from a seeded
 * generator, so equal seeds give equal noise. Times are given in seconds and turned into sample
 * positions by one rounding function.
 */
#include "tools/audio_gen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace audio_gen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The band-limiting correction of a step in a naive saw or square (polyBLEP).
double blep(double t, double dt) {
    // Both t and dt are fractions of a cycle, and only the samples within one dt of the wrap are
    // changed. At phase 0 the naive saw gives -1 and the correction is -1, so the result is 0,
    // halfway up the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - blep(phase, dt);
}

double square(double phase, double dt, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += blep(phase, dt);
    // The falling edge lies at width, so the phase is shifted to bring that edge to 0, and its
    // correction is subtracted because the step goes down.
    double shifted = phase - width;
    if (shifted < 0.0) shifted += 1.0;
    v -= blep(shifted, dt);
    return v;
}

double wrap(double phase) {
    return phase - std::floor(phase);
}

// One-pole coefficient for a cutoff, kept stable.
double pole(double hz, int rate) {
    return std::clamp(1.0 - std::exp(-kTwoPi * hz / rate), 0.0, 1.0);
}

}  // namespace

uint64_t Dice::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Each part is folded into the running hash, so the order of the parts matters as well as their
// values.
uint64_t mix_seed(std::initializer_list<uint64_t> parts) {
    uint64_t h = 1469598103934665603ULL;
    for (uint64_t p : parts) {
        h ^= p + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
        h *= 1099511628211ULL;
    }
    return h;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz; fractions of a note work too.
double midi_to_hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int64_t samples(double seconds, int rate) {
    return static_cast<int64_t>(std::llround(seconds * rate));
}

// Adds to what the buffer already holds, so notes can overlap. A note that runs past the end is
// cut there, and one that starts before the buffer loses its beginning.
void render_note(Buffer& out, int rate, const Patch& p, double start, double length, double midi,
                 double velocity, uint64_t seed) {
    const int64_t first = samples(start, rate);
    // Five release time constants bring the level below 1% (exp(-5) is about 0.007), so the cut at
    // the end is hardly heard. A release of 0.1 s adds 0.5 s.
    const double tail = std::max(p.release, 0.001) * 5.0;
    const int64_t count = samples(length + tail, rate);
    const int64_t size = static_cast<int64_t>(out.size());
    if (first >= size || count <= 0) return;

    Dice dice(seed);
    const double base_hz = midi_to_hz(midi);
    const double inv_rate = 1.0 / rate;
    const double drop_k = p.pitch_drop_time > 0 ? 1.0 / p.pitch_drop_time : 0.0;
    // Without a decay time the huge rate makes the curve collapse after one step, so the level
    // goes straight to sustain.
    const double decay_k = p.decay > 0 ? 1.0 / p.decay : 1e9;
    const double release_k = 1.0 / std::max(p.release, 0.001);
    const double hp_a = p.highpass_hz > 0 ? pole(p.highpass_hz, rate) : 0.0;
    // True when neither drop nor vibrato moves the pitch; dt then stays at fixed_dt.
    const bool pitched_fast = p.pitch_drop == 0.0 && p.vibrato_depth == 0.0;
    const double fixed_dt = base_hz * inv_rate;

    // The three phases start apart so that the SuperSaw's voices do not begin in step.
    double phase = 0.0, phase2 = 0.31, phase3 = 0.67, mod_phase = 0.0;
    double lp = 0.0, hp_lp = 0.0;
    double held_level = 0.0;
    // Exponential curves advance by a constant factor per sample; the filter and the pitch are
    // updated every few samples, which the ear cannot tell from every sample.
    constexpr int kControlEvery = 16;
    const double decay_step = std::exp(-decay_k * inv_rate);
    const double release_step = std::exp(-release_k * inv_rate);
    double decay_curve = 1.0;    // exp(-(t - attack) / decay) once past the attack
    double filter_curve = 1.0;   // exp(-t / decay)
    double release_curve = 1.0;  // exp(-(t - length) / release)
    double lp_a = p.lowpass_hz > 0 ? pole(p.lowpass_hz + p.lowpass_env_hz, rate) : 0.0;
    double dt = fixed_dt;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t at = first + i;
        const double t = static_cast<double>(i) * inv_rate;
        filter_curve *= decay_step;
        if (at >= size) break;

        // Envelope.
        double env;
        if (t < length) {
            // With an attack of 0 this test fails from the first sample, so the division is never
            // by zero.
            if (t < p.attack) {
                env = t / p.attack;
            } else {
                env = p.sustain + (1.0 - p.sustain) * decay_curve;
                decay_curve *= decay_step;
            }
            // The release falls from the level last reached, not from full. A 0.05 s note with a
            // 0.1 s attack fades from about 0.5 without a jump. It is stored before the tremolo,
            // which would otherwise be applied twice.
            held_level = env;
        } else {
            env = held_level * release_curve;
            release_curve *= release_step;
        }
        if (p.tremolo_depth > 0)
            env *= 1.0 - p.tremolo_depth * 0.5 * (1.0 + std::sin(kTwoPi * p.tremolo_rate * t));

        if (i % kControlEvery == 0) {
            if (!pitched_fast) {
                // The offset in semitones starts at pitch_drop and fades to 0: a drop of 12 begins
                // an octave high. With no drop time it stays constant.
                double semis = p.pitch_drop * std::exp(-t * drop_k);
                if (p.vibrato_depth > 0)
                    semis += p.vibrato_depth * std::sin(kTwoPi * p.vibrato_rate * t) *
                             std::min(1.0, t * 4.0);
                dt = fixed_dt * std::exp2(semis / 12.0);
            }
            if (p.lowpass_hz > 0 && p.lowpass_env_hz > 0)
                lp_a = pole(p.lowpass_hz + p.lowpass_env_hz * filter_curve, rate);
        }
        // Skipped only after the curves have advanced, so a note that began before the buffer
        // enters at the right point of its envelope.
        if (at < 0) continue;

        double v = 0.0;
        switch (p.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::Saw:
                v = saw(phase, dt);
                break;
            case Wave::Square:
                v = square(phase, dt, p.pulse_width);
                break;
            case Wave::Noise:
                v = dice.noise();
                break;
            case Wave::SuperSaw: {
                // One voice is raised and one lowered by detune semitones around the middle one.
                const double d = std::exp2(p.detune / 12.0);
                v = (saw(phase, dt) + saw(phase2, dt * d) + saw(phase3, dt / d)) * 0.45;
                phase2 = wrap(phase2 + dt * d);
                phase3 = wrap(phase3 + dt / d);
                break;
            }
            case Wave::Organ:
                v = std::sin(kTwoPi * phase) * 0.6 + std::sin(kTwoPi * wrap(phase * 2.0)) * 0.3 +
                    std::sin(kTwoPi * wrap(phase * 3.0)) * 0.15 +
                    std::sin(kTwoPi * wrap(phase * 4.0)) * 0.08;
                break;
            case Wave::Fm: {
                // The modulation follows the envelope, so the tone loses its overtones as it
                // fades. The modulator keeps its own phase, so a fractional fm_ratio causes no
                // jump when the carrier wraps.
                const double index = p.fm_index * env;
                v = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * mod_phase));
                mod_phase = wrap(mod_phase + dt * p.fm_ratio);
                break;
            }
        }
        phase = wrap(phase + dt);

        if (p.lowpass_hz > 0) {
            lp += lp_a * (v - lp);
            v = lp;
        }
        if (hp_a > 0) {
            // The high-pass is the signal minus its own low-passed copy.
            hp_lp += hp_a * (v - hp_lp);
            v -= hp_lp;
        }
        out[static_cast<size_t>(at)] += static_cast<float>(v * env * velocity * p.gain);
    }
}

void soften_edges(Buffer& b, int rate, double fade_in_s, double fade_out_s) {
    // The fade is limited to the buffer's length. When it is 0 the loop does not run, so nothing
    // is divided by zero.
    const size_t in = std::min(b.size(), static_cast<size_t>(samples(fade_in_s, rate)));
    for (size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    const size_t out = std::min(b.size(), static_cast<size_t>(samples(fade_out_s, rate)));
    // Counts back from the end, so the last sample becomes exactly 0.
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void normalise(Buffer& b, float peak) {
    float m = 0.0f;
    for (float v : b)
        m = std::max(m, std::abs(v));
    // A silent buffer has no peak to scale by and is left as it is. Otherwise quiet sounds are
    // raised as well: a peak of 0.35 with a target of 0.7 doubles every sample.
    if (m <= 0.0f) return;
    const float g = peak / m;
    for (float& v : b)
        v *= g;
}

void mix_into(Buffer& dst, const Buffer& src, float gain) {
    // The destination never grows; source samples beyond its end are dropped.
    const size_t n = std::min(dst.size(), src.size());
    for (size_t i = 0; i < n; ++i)
        dst[i] += src[i] * gain;
}

double rms(const Buffer& b) {
    // Avoids dividing 0 by 0 for an empty buffer.
    if (b.empty()) return 0.0;
    double sum = 0.0;
    for (float v : b)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(b.size()));
}

}  // namespace audio_gen
