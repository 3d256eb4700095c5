/*
 * Hashes salt and text as one joined run of bytes, so salt "ab" with text "c" gives the digest of
 * "abc".
 */
#include "foundation/crypto/hashing.hpp"

#include "foundation/crypto/string_encryptor.hpp"

#include <openssl/evp.h>

#include <string>
#include <vector>

namespace foundation {

std::string Hashing::Sha1Base64(std::string_view text, std::string_view salt) {
    std::string input;
    input.reserve(salt.size() + text.size());
    input.append(salt).append(text);
    std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1)
        throw CryptoError("SHA-1 digest failed");
    // The buffer has room for the largest digest; without the cut, its unused zero bytes would be
    // encoded too.
    digest.resize(length);
    return StringEncryptor::EncodeBase64(digest);
}

}  // namespace foundation
