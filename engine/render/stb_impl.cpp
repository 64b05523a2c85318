// The one place the stb implementations are compiled.
#include <zlib.h>

#include <cstdlib>

// PNGs are deflated by zlib at its usual level: a picture takes about half the bytes of stb's own
// deflate, and the same picture always gives the same bytes. nullptr (no file) when it fails.
static unsigned char* hitstand_zlib_compress(unsigned char* data, int data_len, int* out_len,
                                             int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(data_len));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out == nullptr) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(data_len), Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *out_len = static_cast<int>(size);
    return out;
}

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS hitstand_zlib_compress
#include <stb_image.h>
#include <stb_image_write.h>
