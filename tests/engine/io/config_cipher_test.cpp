/*
 * Checks the encrypted form of a config file at two levels: the cipher functions working on
 * strings, and ConfigFile saving and loading through them with a password. A sealed file is laid
 * out as magic, version byte, salt, nonce, encrypted body and tag, and several tests reach into it
 * by offset. The password functions derive a key from the password and the file's salt, while the
 * *_with_key functions take a key directly. Damage and a wrong password give the same status, and
 * a failed open is expected to leave its target unchanged.
 */
#include "engine/io/config_cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

namespace cc = config_cipher;

// The string "secret_marker" is what the round trip test searches for in the saved bytes, so it
// must stay a key here.
ConfigFile sample_config() {
    ConfigFile cfg;
    cfg.set_value("progress", "secret_marker", "visible only after decryption");
    cfg.set_value("progress", "wins", 42);
    cfg.set_value("progress", "seen", VariantList{1, 2, 3});
    cfg.set_value("video", "scale", 2.0);
    return cfg;
}

// A fixed key with bytes 1, 8, 15 and so on, for tests that need no password derivation.
cc::Key test_key() {
    cc::Key key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(i * 7 + 1);
    return key;
}

TEST(ConfigCipher, EncryptedConfigRoundTrips) {
    test::TempDir dir;
    const std::string path = dir.file("progress.dat");
    const ConfigFile cfg = sample_config();
    ASSERT_EQ(cfg.save_encrypted_pass(path, "pass word"), IoStatus::Ok);

    std::string bytes;
    ASSERT_EQ(read_file(path, bytes), IoStatus::Ok);
    ASSERT_GE(bytes.size(), cc::kHeaderBytes + cc::kTagBytes);
    // Eight magic letters followed by version byte 1. The salt starts right after them, which is
    // why offset 9 recurs below.
    EXPECT_EQ(bytes.substr(0, 9), std::string("HSCFGENC\x01", 9));
    EXPECT_EQ(bytes.find("secret_marker"), std::string::npos);
    // The body is exactly as long as the text: encryption adds the header and the tag, but no
    // padding.
    EXPECT_EQ(bytes.size(), cc::kHeaderBytes + cfg.to_text().size() + cc::kTagBytes);

    ConfigFile back;
    ASSERT_EQ(back.load_encrypted_pass(path, "pass word"), IoStatus::Ok);
    EXPECT_EQ(back, cfg);
}

// A key is derived once per password and salt (a derivation takes milliseconds and the game
// saves often): saves with a password share the salt, never the nonce.
TEST(ConfigCipher, EverySaveUsesAFreshNonceAndThePasswordsSalt) {
    std::string a, b, other;
    ASSERT_TRUE(cc::encrypt("same text", "pw", a));
    ASSERT_TRUE(cc::encrypt("same text", "pw", b));
    ASSERT_TRUE(cc::encrypt("same text", "another pw", other));
    EXPECT_EQ(a.substr(9, cc::kSaltBytes), b.substr(9, cc::kSaltBytes));
    EXPECT_NE(a.substr(9, cc::kSaltBytes), other.substr(9, cc::kSaltBytes));
    // Salts match for one password, so the nonce is what keeps two saves of the same text from
    // having equal bodies.
    EXPECT_NE(a.substr(9 + cc::kSaltBytes, cc::kNonceBytes),
              b.substr(9 + cc::kSaltBytes, cc::kNonceBytes));
    EXPECT_NE(a.substr(cc::kHeaderBytes), b.substr(cc::kHeaderBytes));
    std::string plain;
    ASSERT_EQ(cc::decrypt(b, "pw", plain), IoStatus::Ok);
    EXPECT_EQ(plain, "same text");
    EXPECT_EQ(cc::decrypt(other, "pw", plain), IoStatus::CorruptOrWrongPassword);
}

// A file sealed with a salt this process has not used (another run's) opens with the key of
// that salt, and later saves go on with it.
TEST(ConfigCipher, AFileOfAnotherSaltOpensAndItsSaltIsKept) {
    cc::Salt salt{};
    salt.fill(0x33);
    cc::Key key{};
    ASSERT_TRUE(cc::derive_key("their pw", salt, key));
    std::string sealed, plain;
    ASSERT_TRUE(cc::encrypt_with_key("[s]\nk=1\n", key, salt, sealed));
    // The password alone is enough, because decrypt takes the salt from the file's header.
    ASSERT_EQ(cc::decrypt(sealed, "their pw", plain), IoStatus::Ok);
    EXPECT_EQ(plain, "[s]\nk=1\n");
    EXPECT_EQ(cc::decrypt(sealed, "not their pw", plain), IoStatus::CorruptOrWrongPassword);
    std::string again;
    ASSERT_TRUE(cc::encrypt("next", "their pw", again));
    EXPECT_EQ(again.substr(9, cc::kSaltBytes),
              std::string(reinterpret_cast<const char*>(salt.data()), salt.size()));
    // Opening the new file with the earlier key proves that the save really encrypted with the key
    // of that salt, and did not merely copy the salt into the header.
    ASSERT_EQ(cc::decrypt_with_key(again, key, plain), IoStatus::Ok);
    EXPECT_EQ(plain, "next");
}

TEST(ConfigCipher, EmptyTextAndEmptyPasswordWork) {
    // `plain` starts non-empty so that the final check shows decrypt replaced it, even with
    // nothing to write.
    std::string sealed, plain = "untouched";
    ASSERT_TRUE(cc::encrypt("", "", sealed));
    EXPECT_EQ(sealed.size(), cc::kHeaderBytes + cc::kTagBytes);
    ASSERT_EQ(cc::decrypt(sealed, "", plain), IoStatus::Ok);
    EXPECT_EQ(plain, "");
}

TEST(ConfigCipher, WrongPasswordFailsAndChangesNothing) {
    test::TempDir dir;
    const std::string path = dir.file("progress.dat");
    ASSERT_EQ(sample_config().save_encrypted_pass(path, "right"), IoStatus::Ok);
    ConfigFile cfg;
    cfg.set_value("keep", "me", 1);
    const ConfigFile before = cfg;
    // "right " and "Right" would open the file if passwords were trimmed or compared without
    // regard to case.
    for (const char* wrong : {"wrong", "", "right ", "Right"}) {
        EXPECT_EQ(cfg.load_encrypted_pass(path, wrong), IoStatus::CorruptOrWrongPassword) << wrong;
        EXPECT_EQ(cfg, before);
    }
}

TEST(ConfigCipher, FlippedByteAnywhereIsDetected) {
    const cc::Key key = test_key();
    cc::Salt salt{};
    salt.fill(0x5a);
    std::string sealed;
    ASSERT_TRUE(cc::encrypt_with_key("[s]\nk=1\n", key, salt, sealed));
    std::string plain;
    // The undamaged file must open first; otherwise the failures in the loop would prove nothing
    // about the flipped bit.
    ASSERT_EQ(cc::decrypt_with_key(sealed, key, plain), IoStatus::Ok);
    // Magic, version, salt, nonce, body and tag are all covered by the authentication.
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string damaged = sealed;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        // Reset on each pass, so that output written before the tag was checked would show up for
        // the byte that caused it.
        plain = "untouched";
        EXPECT_EQ(cc::decrypt_with_key(damaged, key, plain), IoStatus::CorruptOrWrongPassword)
            << "byte " << i;
        EXPECT_EQ(plain, "untouched");
    }
}

TEST(ConfigCipher, FlippedByteInEachPartFailsToLoad) {
    test::TempDir dir;
    const std::string path = dir.file("progress.dat");
    ASSERT_EQ(sample_config().save_encrypted_pass(path, "pw"), IoStatus::Ok);
    std::string good;
    ASSERT_EQ(read_file(path, good), IoStatus::Ok);
    // Declared after the file is read, because the tag's offset depends on its size. Offset
    // kHeaderBytes + 3 lies in the body, as the sample text is longer than that.
    const struct {
        const char* part;
        size_t offset;
    } spots[] = {
        {"magic", 0},
        {"version", 8},
        {"salt", 9},
        {"nonce", 9 + cc::kSaltBytes},
        {"body", cc::kHeaderBytes + 3},
        {"tag", good.size() - 1},
    };
    for (const auto& spot : spots) {
        std::string damaged = good;
        // Flips the top bit, so version 1 becomes 0x81. A changed salt byte fails in a different
        // way from the others: it leads to another key.
        damaged[spot.offset] = static_cast<char>(damaged[spot.offset] ^ 0x80);
        ASSERT_EQ(write_file_atomic(path, damaged), IoStatus::Ok);
        ConfigFile cfg;
        EXPECT_EQ(cfg.load_encrypted_pass(path, "pw"), IoStatus::CorruptOrWrongPassword)
            << spot.part;
        EXPECT_TRUE(cfg.empty()) << spot.part;
    }
}

TEST(ConfigCipher, TruncatedFileIsRejected) {
    const cc::Key key = test_key();
    std::string sealed;
    ASSERT_TRUE(cc::encrypt_with_key("[s]\nk=\"some text\"\n", key, cc::Salt{}, sealed));
    // Tries each proper prefix, including those too short to hold a header and a tag, which must
    // be refused before any offset into them is used.
    for (size_t len = 0; len < sealed.size(); ++len) {
        std::string plain;
        EXPECT_EQ(cc::decrypt_with_key(sealed.substr(0, len), key, plain),
                  IoStatus::CorruptOrWrongPassword)
            << "length " << len;
    }
    // The same through the password path, for a few lengths around the header.
    std::string file;
    ASSERT_TRUE(cc::encrypt("[s]\nk=1\n", "pw", file));
    // Length 8 ends just before the version byte, and the last one lacks a single tag byte. The
    // size_t{} forms give the list one element type, which the loop needs.
    for (size_t len : {size_t{0}, size_t{8}, cc::kHeaderBytes, file.size() - 1}) {
        std::string plain;
        EXPECT_EQ(cc::decrypt(file.substr(0, len), "pw", plain), IoStatus::CorruptOrWrongPassword)
            << "length " << len;
    }
}

TEST(ConfigCipher, ExtendedFileIsRejected) {
    std::string file, plain;
    ASSERT_TRUE(cc::encrypt("[s]\nk=1\n", "pw", file));
    // Trailing bytes are not ignored: the tag has to end the file, so even one extra byte is an
    // error.
    EXPECT_EQ(cc::decrypt(file + '\0', "pw", plain), IoStatus::CorruptOrWrongPassword);
}

TEST(ConfigCipher, UnknownVersionIsRejected) {
    const cc::Key key = test_key();
    std::string sealed, plain;
    ASSERT_TRUE(cc::encrypt_with_key("x", key, cc::Salt{}, sealed));
    // Offset 8 is the version byte, changed here from 1 to 2. There is no separate status for an
    // unknown version.
    sealed[8] = 2;
    EXPECT_EQ(cc::decrypt_with_key(sealed, key, plain), IoStatus::CorruptOrWrongPassword);
}

TEST(ConfigCipher, ForeignFilesFailWithAStatus) {
    test::TempDir dir;
    ConfigFile cfg;
    // A plain text config is not an encrypted one, and the other way round.
    ASSERT_EQ(sample_config().save(dir.file("plain.cfg")), IoStatus::Ok);
    EXPECT_EQ(cfg.load_encrypted_pass(dir.file("plain.cfg"), "pw"),
              IoStatus::CorruptOrWrongPassword);
    ASSERT_EQ(sample_config().save_encrypted_pass(dir.file("sealed.dat"), "pw"), IoStatus::Ok);
    // The plain loader sees sealed bytes as malformed text, hence ParseError and not the password
    // status.
    EXPECT_EQ(cfg.load(dir.file("sealed.dat")), IoStatus::ParseError);
    EXPECT_EQ(cfg.load_encrypted_pass(dir.file("missing.dat"), "pw"), IoStatus::NotFound);
    // One config went through all three failed loads and has gained nothing from them.
    EXPECT_TRUE(cfg.empty());
}

TEST(ConfigCipher, DerivedKeyDependsOnPasswordAndSalt) {
    cc::Salt salt{};
    cc::Key a, b, c, a2;
    ASSERT_TRUE(cc::derive_key("pw", salt, a));
    ASSERT_TRUE(cc::derive_key("pw", salt, a2));
    ASSERT_TRUE(cc::derive_key("pw2", salt, b));
    // Changing a single salt byte has to be enough to give a different key.
    salt[0] = 1;
    ASSERT_TRUE(cc::derive_key("pw", salt, c));
    EXPECT_EQ(a, a2);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
}

// The fuzz target decrypts with the key of this password and an all-zero salt; its committed
// corpus holds one valid file sealed with that key, which must keep opening.
TEST(ConfigCipher, FuzzCorpusFileStillOpens) {
    const std::string path =
        std::string(HITSTAND_TEST_DATA_DIR) + "/../fuzz/corpus/config_encrypted_fuzz/valid.bin";
    std::string file;
    ASSERT_EQ(read_file(path, file), IoStatus::Ok) << path;
    cc::Key key;
    ASSERT_TRUE(cc::derive_key("fuzz-password", cc::Salt{}, key));
    std::string plain;
    ASSERT_EQ(cc::decrypt_with_key(file, key, plain), IoStatus::Ok);
    ConfigFile cfg;
    // The decrypted text must also parse and hold something, so the corpus file covers the config
    // text as well as the cipher.
    EXPECT_EQ(cfg.parse(plain), IoStatus::Ok);
    EXPECT_FALSE(cfg.empty());
}

}  // namespace
}  // namespace engine
