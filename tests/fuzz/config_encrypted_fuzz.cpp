// Opens arbitrary bytes as an encrypted config. Nothing may crash; a file that opens must parse
// or be rejected with a status.
//
// The key is derived once, from a fixed password and an all-zero salt, so that each input costs
// only the authenticated decryption and not a key derivation. The committed corpus holds a valid
// file sealed with this key (checked by config_cipher_test).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/config_cipher.h"
#include "engine/io/config_file.h"

#include "tests/fuzz/io_sources.inc"

namespace {

const engine::config_cipher::Key& fuzz_key() {
    static const engine::config_cipher::Key key = [] {
        engine::config_cipher::Key k{};
        if (!engine::config_cipher::derive_key("fuzz-password", engine::config_cipher::Salt{}, k))
            std::abort();
        return k;
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    std::string plain;
    if (engine::config_cipher::decrypt_with_key(file, fuzz_key(), plain) != engine::IoStatus::Ok)
        return 0;
    engine::ConfigFile cfg;
    (void)cfg.parse(plain);
    return 0;
}
