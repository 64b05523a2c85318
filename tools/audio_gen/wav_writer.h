#pragma once

#include <string>

#include "tools/audio_gen/synth.h"

namespace audio_gen {

// Writes a mono 16-bit PCM WAV file (samples clipped to [-1, 1]), making its folders.
// The game tells WAV from Ogg Vorbis by the content, so a WAV may carry an ".ogg" name.
bool write_wav16(const std::string& path, const Buffer& mono, int rate);

}  // namespace audio_gen
