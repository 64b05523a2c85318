#pragma once

#include <string>

namespace audio_gen {

// Writes the card and table sounds of the catalogue and the widgets' own sounds under
// `assets_root`. Returns the number of files that could not be written.
int write_sound_effects(const std::string& assets_root);

}  // namespace audio_gen
