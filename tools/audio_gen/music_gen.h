#pragma once

#include <string>

namespace audio_gen {

// Writes every floor's five sections with all sixteen stems, and the title and elevator loops,
// under `assets_root`, at the paths the music player asks for. Returns the number of files that
// could not be written.
int write_music(const std::string& assets_root);

}  // namespace audio_gen
