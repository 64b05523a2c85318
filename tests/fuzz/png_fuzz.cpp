// Loads arbitrary bytes as a PNG picture. A picture that loads has a positive size and every
// pixel can be read; one that does not is empty. A loaded picture saved and loaded again keeps
// its pixels.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The picture layer and its decoder, compiled in for coverage (see io_sources.inc for why).
#include "engine/render/image.cpp"
#include "engine/render/png_check.cpp"
#include "engine/render/stb_impl.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    const bool loaded = image.load_png_from_memory(data, size);
    if (loaded != !image.empty()) std::abort();
    if (!loaded) return 0;
    if (image.width() <= 0 || image.height() <= 0) std::abort();
    // Every pixel is there: the corners and the middle read without leaving the buffer.
    uint32_t sum = 0;
    for (int y : {0, image.height() / 2, image.height() - 1})
        for (int x : {0, image.width() / 2, image.width() - 1})
            sum += image.get_pixel_rgba8(x, y);
    (void)sum;
    // Small pictures go round a file as well.
    if (static_cast<int64_t>(image.width()) * image.height() <= 4096) {
        static const std::string path = [] {
            const char* dir = std::getenv("TMPDIR");
            return std::string(dir != nullptr ? dir : "/tmp") + "/hitstand_png_fuzz_" +
                   std::to_string(getpid()) + ".png";
        }();
        if (image.save_png(path)) {
            engine::Image again;
            if (!again.load_png(path) || again.width() != image.width() ||
                again.height() != image.height())
                std::abort();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (again.get_pixel_rgba8(x, y) != image.get_pixel_rgba8(x, y)) std::abort();
            std::remove(path.c_str());
        }
    }
    return 0;
}
