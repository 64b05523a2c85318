#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/io_status.h"

namespace engine {

// The encrypted file form: authenticated encryption of a text with a password.
//
// Layout, version 1 (every later version adds a number and still reads this one):
//   magic "HSCFGENC" (8 bytes) | version 0x01 (1) | salt (16) | nonce (24) | ciphertext + tag (16)
// The key is Argon2id (crypto_pwhash) of the password and the salt with the fixed limits below;
// the text is sealed with XChaCha20-Poly1305, with magic, version, salt and nonce as associated
// data, so a change to any byte of the file is detected. The nonce is new for every save. A
// process derives the key of a password and a salt once: its saves reuse the salt of the last
// file it loaded or saved with the password (a new one at its first save).
namespace config_cipher {

inline constexpr char kMagic[8] = {'H', 'S', 'C', 'F', 'G', 'E', 'N', 'C'};
inline constexpr unsigned char kVersion = 1;
inline constexpr size_t kSaltBytes = 16;
inline constexpr size_t kNonceBytes = 24;
inline constexpr size_t kTagBytes = 16;
inline constexpr size_t kHeaderBytes = sizeof kMagic + 1 + kSaltBytes + kNonceBytes;
inline constexpr size_t kKeyBytes = 32;
// Key derivation cost of version 1. Files depend on these: never change them for version 1.
// About 10 ms per load or save: the password is not a user secret but a setting with a default,
// so a heavy derivation would only slow the game down.
inline constexpr unsigned long long kOpsLimit = 2;
inline constexpr size_t kMemLimit = size_t{8} << 20;  // 8 MiB

using Key = std::array<unsigned char, kKeyBytes>;
using Salt = std::array<unsigned char, kSaltBytes>;

// Derives the version-1 key. False only when the system cannot (out of memory).
bool derive_key(std::string_view password, const Salt& salt, Key& key);

// Seals `plain` with a new salt and nonce. False only when the system cannot.
bool encrypt(std::string_view plain, std::string_view password, std::string& out);
// Opens a sealed file. CorruptOrWrongPassword for a wrong password, a damaged, truncated or
// foreign file or an unknown version (ReadFailed when the key cannot be derived: out of memory);
// `plain` is only changed on Ok.
IoStatus decrypt(std::string_view file, std::string_view password, std::string& plain);

// The same with a key derived beforehand (fuzzing, tests). encrypt_with_key records `salt` in the
// header as the salt `key` was derived from; decrypt_with_key ignores the stored salt.
bool encrypt_with_key(std::string_view plain, const Key& key, const Salt& salt, std::string& out);
IoStatus decrypt_with_key(std::string_view file, const Key& key, std::string& plain);

}  // namespace config_cipher
}  // namespace engine
