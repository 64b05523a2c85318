#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio_gen/synth.h"

namespace audio_gen {

// Writes a mono sound file in the format its name says: Ogg Vorbis at `vorbis_quality` for a
// name ending in ".ogg", 16-bit PCM WAV for any other. Samples are clipped to [-1, 1]; folders
// are made.
bool write_sound(const std::string& path, const Buffer& mono, int rate, float vorbis_quality);

// A mono 16-bit PCM WAV file.
std::vector<uint8_t> encode_wav16(const Buffer& mono, int rate);

// A mono Ogg Vorbis file, encoded at `quality` (the encoder's scale, -0.1 to 1). Its last page
// carries the exact number of samples, so a decoder drops the encoder's padding and the sound has
// the length of `mono`. Empty when the encoder refuses the rate or the quality.
std::vector<uint8_t> encode_ogg_vorbis(const Buffer& mono, int rate, float quality);

}  // namespace audio_gen
