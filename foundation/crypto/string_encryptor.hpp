#pragma once
// Decrypts texts enciphered with a pass phrase: Base64 of salt (32 bytes), initialisation vector
// (32 bytes) and ciphertext. The key is PBKDF2-HMAC-SHA1 of the phrase (1000 rounds, 32 bytes); the
// cipher is Rijndael with 256-bit blocks and keys in CBC mode with PKCS7 padding.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& what) : std::runtime_error(what) {}
};

class StringEncryptor final {
public:
    static constexpr size_t SaltBytes = 32;
    static constexpr size_t BlockBytes = 32;
    static constexpr size_t KeyBytes = 32;
    static constexpr int DerivationIterations = 1000;

    // Throws CryptoError for text that is not Base64, a block too short, or bad padding (which is
    // what a wrong pass phrase usually gives).
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    // The pieces, for tests and tools that make enciphered texts.
    static std::vector<uint8_t> DecodeBase64(std::string_view text);
    static std::string EncodeBase64(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> DeriveKey(std::string_view passPhrase, const std::vector<uint8_t>& salt,
                                          int iterations = DerivationIterations, size_t length = KeyBytes);
    static std::vector<uint8_t> DecryptRijndael256Cbc(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                      std::vector<uint8_t> cipher);
    static std::vector<uint8_t> EncryptRijndael256Cbc(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                                      std::vector<uint8_t> plain);
};

// An additive scrambler over UTF-16 units: each unit is shifted by the key's unit at the same
// position, the key repeating. Not a cipher; it keeps casual eyes off a stored text.
class StingEncryptorByStringKey final {
public:
    static constexpr std::u16string_view EncryptionKey =
        u"0W&=l@!$91rsF`C2Bf>dI_VE)qdq/BEvQd4]@tjte<q+smB+wJ.fJ5^JudH5J7~zC{sKRx.H2Fy5Xs0')FuPVzcKXDf1R]y<Nw7F(dK;"
        u"w1}O2FN2V3^gn>7zG'cN>&rXK7U,Tt)?Oc<tTHLIUGq]l[>";

    // Throws std::invalid_argument for no text; a blank text gives the empty text.
    static std::u16string Encrypt(const std::u16string* text);
    static std::u16string Encrypt(std::u16string_view text) {
        std::u16string copy(text);
        return Encrypt(&copy);
    }
    // No text or an empty one gives the empty text; a blank one is shifted back like any other.
    static std::u16string Decrypt(std::u16string_view text);
};

}  // namespace foundation
