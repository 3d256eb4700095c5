/*
 * Checks the parts of the decryption chain one by one and then together. Key derivation and cipher
 * are compared with published vectors, so an error shared by both directions would show. The full
 * test builds salt, vector and ciphertext by hand in the order Decrypt expects, then breaks that
 * input in several ways. The string-key scrambler is tested by shifting texts and shifting them
 * back.
 */
#include "foundation/crypto/string_encryptor.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// Reads two digits per byte; an odd last digit would be ignored.
std::vector<uint8_t> Hex(std::string_view text) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return bytes;
}
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// RFC 6070's PBKDF2-HMAC-SHA1 vectors.
TEST(StringEncryptorTest, KeyDerivationMatchesPublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        size_t length;
        const char* key;
    };
    // SHA-1 yields 20 bytes per derived block, so the 25-byte case also checks that a second block
    // is joined on and cut.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringEncryptor::DeriveKey(c.password, Bytes(c.salt), c.iterations, c.length), Hex(c.key))
            << c.password << " " << c.iterations;
}

// The cipher's worked example for a 256-bit block and key (key 2b7e1516..., plaintext 3243f6a8...).
// One CBC block with a zero vector is that block's plain encryption.
TEST(StringEncryptorTest, CipherMatchesThePublishedRijndael256Example) {
    auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    auto plain = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    std::vector<uint8_t> iv(32, 0);
    auto cipher = StringEncryptor::EncryptRijndael256Cbc(key, iv, plain);
    ASSERT_EQ(cipher.size(), 64u);  // the block and a whole block of padding
    // Only the first block has a published value; the second holds encrypted padding, chained to
    // the first.
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 32),
              Hex("a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"));
    EXPECT_EQ(StringEncryptor::DecryptRijndael256Cbc(key, iv, cipher), plain);
}

TEST(StringEncryptorTest, DecryptsSaltVectorAndCiphertext) {
    std::vector<uint8_t> salt(32), iv(32);
    // Salt counts from 0x00 to 0x1F and vector from 0xA0 to 0xBF, so swapping them or splitting at
    // a wrong place changes the result.
    for (uint8_t i = 0; i < 32; ++i) salt[i] = i, iv[i] = static_cast<uint8_t>(0xA0 + i);
    // The dash takes three bytes and ü and ß two each, so these 28 characters make 32 bytes and
    // the padding fills a whole further block.
    const std::string text = "smtp.example.org:587 — Grüße";
    auto key = StringEncryptor::DeriveKey("phrase", salt);
    auto cipher = StringEncryptor::EncryptRijndael256Cbc(key, iv, Bytes(text));
    std::vector<uint8_t> block = salt;
    block.insert(block.end(), iv.begin(), iv.end());
    block.insert(block.end(), cipher.begin(), cipher.end());
    const std::string encoded = StringEncryptor::EncodeBase64(block);

    EXPECT_EQ(StringEncryptor::Decrypt(encoded, "phrase"), text);
    // A wrong phrase shows up only through the padding. Salt, vector and text are fixed, so the
    // outcome is the same on every run.
    EXPECT_THROW(StringEncryptor::Decrypt(encoded, "wrong phrase"), CryptoError);
    // Without its space this has 10 characters, so it fails on the length, before the alphabet is
    // looked at.
    EXPECT_THROW(StringEncryptor::Decrypt("not base64!", "phrase"), CryptoError);
    // The salt alone is 32 bytes, fewer than the 64 that salt and vector need.
    EXPECT_THROW(StringEncryptor::Decrypt(StringEncryptor::EncodeBase64(salt), "phrase"), CryptoError);
    // The block has 128 bytes, 172 characters in Base64. Four fewer decode to 126 bytes, leaving
    // 62 of ciphertext, not a multiple of 32.
    EXPECT_THROW(StringEncryptor::Decrypt(encoded.substr(0, encoded.size() - 4), "phrase"), CryptoError);
}

TEST(StringEncryptorTest, Base64RoundTripsEveryLength) {
    EXPECT_EQ(StringEncryptor::EncodeBase64(Bytes("foobar")), "Zm9vYmFy");
    EXPECT_EQ(StringEncryptor::DecodeBase64("Zm9vYg=="), Bytes("foob"));
    EXPECT_EQ(StringEncryptor::DecodeBase64("Zm9v\nYmE="), Bytes("fooba"));
    // The '=' is accepted in third place, but the 'v' after it is not.
    EXPECT_THROW(StringEncryptor::DecodeBase64("Zm=v"), CryptoError);
    // Lengths 0 to 7 cover the empty input and each remainder modulo 3.
    for (size_t n = 0; n < 8; ++n) {
        std::vector<uint8_t> bytes(n, 0xF0);
        EXPECT_EQ(StringEncryptor::DecodeBase64(StringEncryptor::EncodeBase64(bytes)), bytes);
    }
}

TEST(StingEncryptorByStringKeyTest, ShiftsAndShiftsBack) {
    using E = StingEncryptorByStringKey;
    // More than twice the key's 151 units, so the key starts again at 151 and at 302.
    std::u16string long_(400, u'x');
    // The two highest units make the addition wrap.
    long_ += u"\xffff\xfffe Тибо";
    for (const std::u16string& text : {std::u16string(u"hello"), long_}) {
        auto scrambled = E::Encrypt(text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(E::Decrypt(scrambled), text);
    }
    EXPECT_EQ(E::Encrypt(std::u16string_view(u"   ")), u"");
    std::u16string back = E::Decrypt(u"   ");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], static_cast<char16_t>(u' ' - E::EncryptionKey[0]));
    EXPECT_EQ(E::Decrypt(u""), u"");
    // nullptr converts to the pointer overload directly, which ranks above building a string_view.
    EXPECT_THROW(E::Encrypt(nullptr), std::invalid_argument);
    EXPECT_EQ(E::EncryptionKey.size(), 151u);
}

}  // namespace
}  // namespace foundation
