#include "engine/io/config_cipher.h"

#include <sodium.h>

#include <cstring>

namespace engine::config_cipher {

static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

namespace {

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* bytes_of(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Wipes a key when it goes out of scope.
struct KeyGuard {
    Key key{};
    ~KeyGuard() { sodium_memzero(key.data(), key.size()); }
};

}  // namespace

bool derive_key(std::string_view password, const Salt& salt, Key& key) {
    if (!sodium_ready()) return false;
    return crypto_pwhash(key.data(), key.size(), password.data(), password.size(), salt.data(),
                         kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool encrypt_with_key(std::string_view plain, const Key& key, const Salt& salt, std::string& out) {
    if (!sodium_ready()) return false;
    std::string file(kHeaderBytes + plain.size() + kTagBytes, '\0');
    auto* p = reinterpret_cast<unsigned char*>(file.data());
    std::memcpy(p, kMagic, sizeof kMagic);
    p[sizeof kMagic] = kVersion;
    std::memcpy(p + sizeof kMagic + 1, salt.data(), kSaltBytes);
    unsigned char* nonce = p + sizeof kMagic + 1 + kSaltBytes;
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long sealed_len = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(p + kHeaderBytes, &sealed_len, bytes_of(plain),
                                                   plain.size(), p, kHeaderBytes, nullptr, nonce,
                                                   key.data()) != 0)
        return false;
    file.resize(kHeaderBytes + sealed_len);
    out = std::move(file);
    return true;
}

IoStatus decrypt_with_key(std::string_view file, const Key& key, std::string& plain) {
    if (!sodium_ready()) return IoStatus::CorruptOrWrongPassword;
    if (file.size() < kHeaderBytes + kTagBytes) return IoStatus::CorruptOrWrongPassword;
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return IoStatus::CorruptOrWrongPassword;
    if (static_cast<unsigned char>(file[sizeof kMagic]) != kVersion)
        return IoStatus::CorruptOrWrongPassword;
    const unsigned char* p = bytes_of(file);
    const unsigned char* nonce = p + sizeof kMagic + 1 + kSaltBytes;
    const size_t sealed_len = file.size() - kHeaderBytes;
    std::string text(sealed_len - kTagBytes, '\0');
    unsigned long long text_len = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(text.data()),
                                                   &text_len, nullptr, p + kHeaderBytes, sealed_len,
                                                   p, kHeaderBytes, nonce, key.data()) != 0)
        return IoStatus::CorruptOrWrongPassword;
    text.resize(text_len);
    plain = std::move(text);
    return IoStatus::Ok;
}

bool encrypt(std::string_view plain, std::string_view password, std::string& out) {
    if (!sodium_ready()) return false;
    Salt salt;
    randombytes_buf(salt.data(), salt.size());
    KeyGuard k;
    return derive_key(password, salt, k.key) && encrypt_with_key(plain, k.key, salt, out);
}

IoStatus decrypt(std::string_view file, std::string_view password, std::string& plain) {
    // Check the cheap parts before paying for the key.
    if (file.size() < kHeaderBytes + kTagBytes ||
        std::memcmp(file.data(), kMagic, sizeof kMagic) != 0 ||
        static_cast<unsigned char>(file[sizeof kMagic]) != kVersion)
        return IoStatus::CorruptOrWrongPassword;
    Salt salt;
    std::memcpy(salt.data(), file.data() + sizeof kMagic + 1, kSaltBytes);
    KeyGuard k;
    if (!derive_key(password, salt, k.key)) return IoStatus::ReadFailed;  // out of memory
    return decrypt_with_key(file, k.key, plain);
}

}  // namespace engine::config_cipher
