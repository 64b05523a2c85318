// Writes the game's sound effects and music stems, synthesised in code, into an assets folder:
//     audio_gen <output-assets-folder>
// The output depends on nothing but this program, so every build writes the same files.

#include <cstdio>
#include <string>

#include "tools/audio_gen/music_gen.h"
#include "tools/audio_gen/sound_effects_gen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audio_gen <output-assets-folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    int failures = audio_gen::write_sound_effects(root);
    failures += audio_gen::write_music(root);
    if (failures > 0) {
        std::fprintf(stderr, "audio_gen: %d files could not be written\n", failures);
        return 1;
    }
    return 0;
}
