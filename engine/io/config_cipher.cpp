#include "engine/io/config_cipher.h"

#include <sodium.h>

#include <cstring>
#include <mutex>
#include <vector>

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

// Deriving a key is nearly all the cost of a load or a save (an Argon2id pass over 8 MiB, some
// milliseconds within one frame), and the game saves several times a duel: a process derives
// the key of a password and a salt once and keeps it. Its saves reuse the salt of the last key
// derived for the password, each with a new random 192-bit nonce, which XChaCha20-Poly1305 lets
// any number of messages share a key with. Passwords are kept only as their hashes, and every
// key is wiped when the process ends.
class KeyCache {
  public:
    ~KeyCache() {
        for (Entry& e : entries_)
            sodium_memzero(&e, sizeof e);
    }

    // The key of `password` and `salt`, derived at the first call. False when it cannot be.
    bool key(std::string_view password, const Salt& salt, Key& out) {
        if (!sodium_ready()) return false;
        const Hash hash = hash_of(password);
        const std::lock_guard lock(mutex_);
        for (const Entry& e : entries_)
            if (e.password == hash && e.salt == salt) {
                out = e.key;
                return true;
            }
        Entry e{hash, salt, {}};
        if (!derive_key(password, salt, e.key)) return false;
        out = e.key;
        if (entries_.size() == kMostEntries) {
            sodium_memzero(&entries_.front(), sizeof(Entry));
            entries_.erase(entries_.begin());
        }
        entries_.push_back(e);
        sodium_memzero(&e, sizeof e);
        return true;
    }

    // The salt of the last key derived for `password`, or a new one.
    Salt salt_for(std::string_view password) const {
        const Hash hash = hash_of(password);
        {
            const std::lock_guard lock(mutex_);
            for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
                if (it->password == hash) return it->salt;
        }
        Salt salt;
        randombytes_buf(salt.data(), salt.size());
        return salt;
    }

  private:
    using Hash = std::array<unsigned char, crypto_generichash_BYTES>;
    struct Entry {
        Hash password;
        Salt salt;
        Key key;
    };
    // A game uses one password or two; a few more files of other salts may be read.
    static constexpr size_t kMostEntries = 8;

    static Hash hash_of(std::string_view password) {
        Hash hash{};
        crypto_generichash(hash.data(), hash.size(), bytes_of(password), password.size(), nullptr,
                           0);
        return hash;
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;  // the most recent last
};

KeyCache& key_cache() {
    static KeyCache cache;
    return cache;
}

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
    const Salt salt = key_cache().salt_for(password);
    KeyGuard k;
    return key_cache().key(password, salt, k.key) && encrypt_with_key(plain, k.key, salt, out);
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
    if (!key_cache().key(password, salt, k.key)) return IoStatus::ReadFailed;  // out of memory
    return decrypt_with_key(file, k.key, plain);
}

}  // namespace engine::config_cipher
