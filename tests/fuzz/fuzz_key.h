#pragma once

// The key of the fuzz targets that open encrypted files: derived once, from a fixed password
// and an all-zero salt, so that each input costs only the authenticated decryption and not a key
// derivation. Their committed corpora hold files sealed with it (the unit tests check that they
// keep opening).

#include <cstdlib>

#include "engine/io/config_cipher.h"

namespace fuzzing {

inline constexpr const char* FUZZ_PASSWORD = "fuzz-password";

inline const engine::config_cipher::Key& fuzz_key() {
    static const engine::config_cipher::Key key = [] {
        engine::config_cipher::Key k{};
        if (!engine::config_cipher::derive_key(FUZZ_PASSWORD, engine::config_cipher::Salt{}, k))
            std::abort();
        return k;
    }();
    return key;
}

}  // namespace fuzzing
