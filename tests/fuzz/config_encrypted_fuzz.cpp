// Opens arbitrary bytes as an encrypted config. Nothing may crash; a file that opens must parse
// or be rejected with a status.
//
// The key is the fuzz key (fuzz_key.h); the committed corpus holds a valid file sealed with it
// (checked by config_cipher_test).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/config_cipher.h"
#include "engine/io/config_file.h"
#include "tests/fuzz/fuzz_key.h"

#include "tests/fuzz/io_sources.inc"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::string plain;
    if (engine::config_cipher::decrypt_with_key(file, fuzzing::fuzz_key(), plain) !=
        engine::IoStatus::Ok)
        return 0;
    engine::ConfigFile cfg;
    (void)cfg.parse(plain);
    return 0;
}
