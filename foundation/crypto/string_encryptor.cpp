/*
 * Opens enciphered texts by a chain of steps: Decrypt undoes the Base64, splits off salt and
 * vector, derives the key from phrase and salt, and passes the rest to the cipher, which strips
 * the padding. Encryption runs the same cipher the other way, but its caller supplies key and
 * vector and joins the pieces. Failures in this chain surface as CryptoError. The string-key class
 * at the end is separate and merely shifts UTF-16 units by a repeating key.
 */
#include "foundation/crypto/string_encryptor.hpp"

#include "foundation/common/utf8.hpp"

#include <fmt/format.h>
#include <mcrypt.h>
#include <openssl/evp.h>
#include <memory>

namespace foundation {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the six-bit value of a Base64 character, or -1 for one outside the alphabet. '=' also
// gives -1, so DecodeBase64 must deal with padding first.
int Sextet(char c) {
    auto at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Ends an initialised module: deinit releases what the init call set up, and must come before the
// module itself is closed.
struct ModuleCloser {
    void operator()(CRYPT_STREAM* module) const noexcept {
        mcrypt_generic_deinit(module);
        mcrypt_module_close(module);
    }
};

// Returns a module ready for one run over the data. Both sizes are checked before anything is
// opened, so those throws leave nothing to release.
std::unique_ptr<CRYPT_STREAM, ModuleCloser> OpenCipher(const std::vector<uint8_t>& key,
                                                       const std::vector<uint8_t>& iv) {
    if (key.size() != StringEncryptor::KeyBytes)
        throw CryptoError(fmt::format("the key has {} bytes, not 32", key.size()));
    if (iv.size() != StringEncryptor::BlockBytes)
        throw CryptoError(fmt::format("the initialisation vector has {} bytes, not 32", iv.size()));
    char algorithm[] = "rijndael-256";
    char mode[] = "cbc";
    MCRYPT module = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    if (module == MCRYPT_FAILED) throw CryptoError("the Rijndael-256 cipher is not available");
    // mcrypt takes non-const pointers, so it gets copies and the caller's key and vector stay
    // const.
    std::vector<uint8_t> keyCopy = key, ivCopy = iv;
    int result = mcrypt_generic_init(module, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data());
    if (result < 0) {
        // Initialisation failed, so the module is closed without deinit. The unique_ptr, whose
        // deleter does both, takes over only after success.
        mcrypt_module_close(module);
        throw CryptoError(fmt::format("the cipher refused its key ({})", result));
    }
    return std::unique_ptr<CRYPT_STREAM, ModuleCloser>(module);
}

}  // namespace

// White space is dropped first, so wrapped lines decode, and the length test counts the remaining
// characters. An empty text gives no bytes.
std::vector<uint8_t> StringEncryptor::DecodeBase64(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
    if (compact.size() % 4 != 0) throw CryptoError("not Base64: the length is not a multiple of four");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < compact.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = compact[i + static_cast<size_t>(k)];
            // Padding may stand only in the last two places of the last group; anywhere else '='
            // falls through to the alphabet test and is refused.
            if (c == '=' && i + 4 == compact.size() && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Once a '=' was seen, only another '=' may follow, so "Zg=g" is refused.
            if (padding > 0 || (values[k] = Sextet(c)) < 0)
                throw CryptoError("not Base64: a character outside the alphabet");
        }
        // Four sextets make 24 bits: "Zm9v" is 25, 38, 61, 47, which gives 0x666F6F, "foo". One
        // '=' drops the last byte, two drop the last two.
        uint32_t group = (static_cast<uint32_t>(values[0]) << 18) | (static_cast<uint32_t>(values[1]) << 12) |
                         (static_cast<uint32_t>(values[2]) << 6) | static_cast<uint32_t>(values[3]);
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

std::string StringEncryptor::EncodeBase64(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes of the last group count as zero bits, and '=' marks their places: one
        // leftover byte gives two characters and "==".
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text.push_back(Alphabet[(group >> 18) & 63]);
        text.push_back(Alphabet[(group >> 12) & 63]);
        text.push_back(i + 1 < bytes.size() ? Alphabet[(group >> 6) & 63] : '=');
        text.push_back(i + 2 < bytes.size() ? Alphabet[group & 63] : '=');
    }
    return text;
}

// The same phrase, salt, iterations and length must be used on both sides, since a change in any
// of them gives another key.
std::vector<uint8_t> StringEncryptor::DeriveKey(std::string_view passPhrase, const std::vector<uint8_t>& salt,
                                                int iterations, size_t length) {
    std::vector<uint8_t> key(length);
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          key.data()) != 1)
        throw CryptoError("the key derivation failed");
    return key;
}

std::vector<uint8_t> StringEncryptor::DecryptRijndael256Cbc(const std::vector<uint8_t>& key,
                                                            const std::vector<uint8_t>& iv,
                                                            std::vector<uint8_t> cipher) {
    // The empty case must be refused here because cipher.back() below needs at least one byte.
    if (cipher.empty() || cipher.size() % BlockBytes != 0)
        throw CryptoError(
            fmt::format("the ciphertext has {} bytes, not a whole number of 32-byte blocks", cipher.size()));
    // The data is decrypted in place, in the by-value parameter, which is then trimmed and
    // returned.
    auto module = OpenCipher(key, iv);
    if (mdecrypt_generic(module.get(), cipher.data(), static_cast<int>(cipher.size())) != 0)
        throw CryptoError("the decryption failed");
    // The last byte tells how many bytes were added. It must be 1 to 32, which also keeps the
    // loop's start inside the buffer, and the added bytes must all repeat it.
    uint8_t pad = cipher.back();
    if (pad == 0 || pad > BlockBytes) throw CryptoError("bad padding (a wrong pass phrase?)");
    for (size_t i = cipher.size() - pad; i < cipher.size(); ++i)
        if (cipher[i] != pad) throw CryptoError("bad padding (a wrong pass phrase?)");
    cipher.resize(cipher.size() - pad);
    return cipher;
}

std::vector<uint8_t> StringEncryptor::EncryptRijndael256Cbc(const std::vector<uint8_t>& key,
                                                            const std::vector<uint8_t>& iv,
                                                            std::vector<uint8_t> plain) {
    // Between 1 and 32 bytes are added: 28 bytes get 4, and 32 get another 32. Since there is
    // always padding, decryption can always remove it.
    auto pad = static_cast<uint8_t>(BlockBytes - plain.size() % BlockBytes);
    plain.insert(plain.end(), pad, pad);
    auto module = OpenCipher(key, iv);
    if (mcrypt_generic(module.get(), plain.data(), static_cast<int>(plain.size())) != 0)
        throw CryptoError("the encryption failed");
    return plain;
}

std::string StringEncryptor::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    std::vector<uint8_t> bytes = DecodeBase64(cipherText);
    // Salt and vector take 64 bytes. Exactly 64 pass here, but the empty ciphertext is then
    // refused by DecryptRijndael256Cbc.
    if (bytes.size() < SaltBytes + BlockBytes)
        throw CryptoError(fmt::format("the enciphered block has {} bytes, fewer than salt and vector", bytes.size()));
    std::vector<uint8_t> salt(bytes.begin(), bytes.begin() + SaltBytes);
    std::vector<uint8_t> iv(bytes.begin() + SaltBytes, bytes.begin() + SaltBytes + BlockBytes);
    std::vector<uint8_t> cipher(bytes.begin() + SaltBytes + BlockBytes, bytes.end());
    auto plain = DecryptRijndael256Cbc(DeriveKey(passPhrase, salt), iv, std::move(cipher));
    return std::string(plain.begin(), plain.end());
}

std::u16string StingEncryptorByStringKey::Encrypt(const std::u16string* text) {
    if (!text) throw std::invalid_argument("Cant encrypt null data");
    bool blank = true;
    // An empty text stays blank as well, so it also returns the empty text.
    for (char16_t unit : *text) blank = blank && IsWhiteSpace(unit);
    if (blank) return {};
    std::u16string result(*text);
    // The cast wraps modulo 65536: 0xFFFF plus a key unit k gives k - 1, and subtracting k in
    // Decrypt gives 0xFFFF again.
    for (size_t j = 0; j < result.size(); ++j)
        result[j] = static_cast<char16_t>(result[j] + EncryptionKey[j % EncryptionKey.size()]);
    return result;
}

// Has no blank test, because shifted units may happen to be white space and must still be shifted
// back.
std::u16string StingEncryptorByStringKey::Decrypt(std::u16string_view text) {
    std::u16string result(text);
    for (size_t j = 0; j < result.size(); ++j)
        result[j] = static_cast<char16_t>(result[j] - EncryptionKey[j % EncryptionKey.size()]);
    return result;
}

}  // namespace foundation
