// Loads arbitrary bytes as the settings file. Whatever the file holds, the store must end with
// all twenty keys usable and in range, and loading what it wrote must change nothing more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/text/translation.h"
#include "game/shell/global_storefront.h"
#include "game/shell/player_settings.h"

// The file layer and the store, compiled in for coverage (see io_sources.inc).
#include "engine/io/config_cipher.cpp"
#include "engine/io/config_file.cpp"
#include "engine/io/io_status.cpp"
#include "game/shell/global_storefront.cpp"
#include "game/shell/player_settings.cpp"
#include "game/shell/save_problems.cpp"
#include "tests/shell/memory_file_system.inc"

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s\n--- file ---\n%s\n", what, text.c_str());
    std::abort();
}

void check(const game::PlayerSettings& s, const std::string& input) {
    // Written as a negated range so that NaN fails too: every comparison with NaN is false, while
    // the form speed < 0.75 || speed > 3.0 would let it through.
    if (!(s.animation_speed >= 0.75 && s.animation_speed <= 3.0)) fail("animation speed", input);
    if (s.windowed_multiplier < 1 || s.windowed_multiplier > 4) fail("multiplier", input);
    if (s.glitched_intensity < 0 || s.glitched_intensity > 3) fail("glitch", input);
    if (s.card_back_index < 0 || s.card_back_index >= game::PlayerSettings::CARD_BACK_COUNT)
        fail("card back", input);
    // NaN > 0.0 is false, so NaN needs its own test. There is no lower bound: minus infinity
    // passes as a volume.
    if (std::isnan(s.music_volume) || s.music_volume > 0.0) fail("music", input);
    if (std::isnan(s.sound_volume) || s.sound_volume > 0.0) fail("sound", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static because the fuzzer calls this function many times in one process; one capture with an
    // empty callback serves all inputs.
    static engine::LogCapture quiet([](std::string_view, bool) {});
    memory_fs::reset();
    const std::string folder = "/data";
    engine::ensure_dir(folder);
    const std::string path = folder + "/player_settings.cfg";
    const std::string input(reinterpret_cast<const char*>(data), size);
    memory_fs::files()[path] = input;

    game::GlobalStorefront storefront;
    engine::Translation translation;
    game::PlayerSettings first(storefront, translation, folder);
    check(first, input);
    // A copy, not a reference: the second store works on the same map entry, and the text must
    // stay as the first store left it for the comparison below.
    const std::string written = memory_fs::files()[path];
    engine::ConfigFile file;
    if (file.parse(written) != engine::IoStatus::Ok) fail("written file does not parse", input);
    // A lower bound only, so a file with more than 20 keys in this section passes.
    if (file.get_section_keys("Settings").size() < 20) fail("keys missing", written);

    game::PlayerSettings second(storefront, translation, folder);
    check(second, written);
    if (memory_fs::files()[path] != written) fail("second load changed the file", written);
    // The speed is compared exactly, so the written text must carry enough digits to read back as
    // the same double.
    if (second.animation_speed != first.animation_speed ||
        second.card_back_index != first.card_back_index || second.language != first.language)
        fail("second load read other values", written);
    return 0;
}
