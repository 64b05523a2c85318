// Reads arbitrary bytes as the description of a sprite-frame sheet. A description that is
// refused says why; one that is taken cuts every frame it names out of the sheet whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/image.h"

// The art store with its description reader, compiled in for coverage (see io_sources.inc).
#include "game/catalogue/card_art.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::Image sheet(40, 24);
    const std::string description(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto frames = game::FileArtLoader::parse_sprite_frames(description, sheet, &error);
    if (!frames) {
        if (error.empty()) std::abort();
        return 0;
    }
    // Every animation the text names, and a few it does not.
    size_t pos = 0;
    int checked = 0;
    while ((pos = description.find("animation", pos)) != std::string::npos && checked < 16) {
        pos += 9;
        const size_t start = description.find_first_not_of(" \t\r\n", pos);
        if (start == std::string::npos) break;
        const size_t end = description.find_first_of(" \t\r\n", start);
        const std::string name = description.substr(start, end - start);
        const int count = frames->get_frame_count(name);
        if (count < 0) std::abort();
        for (int i = 0; i < count && i < 64; ++i) {
            const engine::Image frame = frames->get_frame_image(name, i);
            if (frame.empty() || frame.width() > sheet.width() || frame.height() > sheet.height())
                std::abort();
        }
        if (!frames->get_frame_image(name, count).empty()) std::abort();
        ++checked;
    }
    return 0;
}
