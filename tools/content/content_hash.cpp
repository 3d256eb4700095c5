/*
 * Feeds parts into one OpenSSL SHA-256 context and turns the digest into hex. The Add overloads
 * and AddFile all end in the one that takes bytes, which writes the length prefix; Hex closes the
 * context, after which adding throws.
 */
#include "tools/content/content_hash.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content_baker {

struct ContentHash::State {
    EVP_MD_CTX* context = nullptr;
    bool finished = false;
};

ContentHash::ContentHash() : _state(std::make_unique<State>()) {
    _state->context = EVP_MD_CTX_new();
    if (_state->context == nullptr || EVP_DigestInit_ex(_state->context, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot start a SHA-256 hash");
    }
}

ContentHash::~ContentHash() { EVP_MD_CTX_free(_state->context); }

ContentHash& ContentHash::Add(std::string_view bytes) {
    if (_state->finished) throw std::logic_error("ContentHash used after Hex()");
    // The prefix is 8 bytes in the machine's own byte order, so "ab" feeds 10 bytes.
    uint64_t size = bytes.size();
    EVP_DigestUpdate(_state->context, &size, sizeof size);
    EVP_DigestUpdate(_state->context, bytes.data(), bytes.size());
    return *this;
}

ContentHash& ContentHash::Add(double number) { return Add(fmt::format("{}", number)); }

// Numbers are hashed as their text, so the number 5 and the string "5" count as the same part.
ContentHash& ContentHash::Add(int64_t number) { return Add(fmt::format("{}", number)); }

// The path is not hashed, so a renamed file gives the same result. The file is read whole because
// its length must go in first.
ContentHash& ContentHash::AddFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Add(bytes.view());
}

std::string ContentHash::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_state->context, digest, &length);
    _state->finished = true;
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) text += fmt::format("{:02x}", digest[i]);
    return text;
}

// A plain SHA-256 with no length prefix, so it differs from adding the same bytes and calling Hex.
std::string ContentHash::OfBytes(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string text;
    for (unsigned int i = 0; i < length; ++i) text += fmt::format("{:02x}", digest[i]);
    return text;
}

}  // namespace content_baker
