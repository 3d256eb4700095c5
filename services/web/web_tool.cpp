/*
 * Implements the query, escaping, Base64, XOR and digest tools. Base64Encode and Base64Decode wrap
 * OpenSSL's block functions; the XOR pair uses both, and the digests end in the encoder. Nothing
 * is kept between calls, and only XORBase64::Encode changes its caller's data. Malformed Base64
 * and an empty XOR key throw std::invalid_argument, while an unknown digest or a failing OpenSSL
 * call throws std::runtime_error.
 */
#include "services/web/web_tool.hpp"

#include "foundation/common/utf8.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace services::web {
namespace {

// The pieces are views into text, which must outlive them.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> WebTool::DecodeQueryParameters(
    std::optional<std::string_view> address) {
    std::vector<std::pair<std::string, std::string>> result;
    if (!address || address->empty()) return result;
    size_t question = address->find('?');
    if (question == std::string_view::npos) return result;
    for (auto piece : SplitNonEmpty(address->substr(question + 1), "&;")) {
        auto parts = SplitNonEmpty(piece, "=");
        // A piece made only of "=" has no parts, so there would be no parts[0] to read.
        if (parts.empty()) continue;
        std::string key(parts[0]);
        std::string value;
        // Puts one "=" back between the later parts: "k=a=b" gives the value "a=b", while "x==y"
        // gives "y" because the empty part is already gone.
        for (size_t i = 1; i < parts.size(); ++i) {
            if (i > 1) value += "=";
            value += parts[i];
        }
        // A linear search instead of a map keeps the order of first appearance. Keys are compared
        // with their case, so A and a stay apart.
        auto found = std::find_if(result.begin(), result.end(), [&](const auto& entry) { return entry.first == key; });
        if (found == result.end())
            result.emplace_back(key, value);
        else
            found->second += "," + value;
    }
    return result;
}

std::string WebTool::ConvertSpecificLettersToUnicode(std::string_view text) {
    std::string result;
    auto escape = [&](uint32_t unit) { result += fmt::format("\\u{:04x}", unit); };
    for (char32_t c : foundation::DecodeUtf8(text)) {
        if (c >= 32 && c <= 126) {
            result += static_cast<char>(c);
        } else if (c > 0xFFFF) {
            // For U+1F436 this leaves 0xF436: the upper bits, 0x3D, give d83d and the lower ten,
            // 0x36, give dc36.
            uint32_t v = static_cast<uint32_t>(c) - 0x10000;
            escape(0xD800 + (v >> 10));
            escape(0xDC00 + (v & 0x3FF));
        } else {
            escape(static_cast<uint32_t>(c));
        }
    }
    return result;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
    auto invalid = [] { return std::invalid_argument("The input is not a valid Base-64 string"); };
    if (text.size() % 4 != 0) throw invalid();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // An "=" is accepted only in the last two places.
        bool padding = c == '=' && i + 2 >= text.size();
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || padding)) throw invalid();
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) throw invalid();
    // EVP_DecodeBlock counts padding as zero bytes: for "YQ==" it reports 3, and taking off 2
    // leaves the one byte of "a".
    size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<size_t>(written) - padding);
    return bytes;
}

std::vector<uint8_t>& XORBase64::Encode(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key) {
    // Without this check the remainder below would divide by zero.
    if (key.empty()) throw std::invalid_argument("the key must hold at least one byte");
    // XOR with the same key undoes itself, so this one loop serves both Encrypt and Decrypt.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
    return bytes;
}

std::string XORBase64::Encrypt(std::string_view value, std::string_view key) {
    std::vector<uint8_t> bytes(value.begin(), value.end());
    return Base64Encode(Encode(bytes, std::vector<uint8_t>(key.begin(), key.end())));
}

std::string XORBase64::Decrypt(std::string_view value, std::string_view key) {
    std::vector<uint8_t> bytes = Base64Decode(value);
    Encode(bytes, std::vector<uint8_t>(key.begin(), key.end()));
    return std::string(bytes.begin(), bytes.end());
}

std::string HashAlgorithmsTool::GetHashWithAlgorithm(std::string_view text, std::string_view algorithm,
                                                     std::string_view salt) {
    // The salt is passed on as present, so this overload does not draw a random one.
    return GetHashWithAlgorithm(text, algorithm, std::vector<uint8_t>(salt.begin(), salt.end()));
}

std::string HashAlgorithmsTool::GetHashWithAlgorithm(std::string_view text, std::string_view algorithm,
                                                     std::optional<std::vector<uint8_t>> salt) {
    std::vector<uint8_t> saltBytes = salt ? std::move(*salt) : GenerateRandomSalt();
    const EVP_MD* digest = EVP_get_digestbyname(std::string(algorithm).c_str());
    if (!digest) throw std::runtime_error("Hash algorithm: " + std::string(algorithm) + ", not found.");
    std::vector<uint8_t> input(text.begin(), text.end());
    input.insert(input.end(), saltBytes.begin(), saltBytes.end());
    std::vector<uint8_t> hash(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), hash.data(), &length, digest, nullptr) != 1)
        throw std::runtime_error("Hash algorithm: " + std::string(algorithm) + " failed");
    // The buffer has room for the largest digest; length is what this one filled, such as 32 for
    // SHA256.
    hash.resize(length);
    // The salt follows in the clear, so a checker can cut it off behind the digest and repeat the
    // calculation.
    hash.insert(hash.end(), saltBytes.begin(), saltBytes.end());
    return Base64Encode(hash);
}

std::vector<uint8_t> HashAlgorithmsTool::GenerateRandomSalt() {
    std::random_device seed;
    std::uniform_int_distribution<int> length(4, 7);
    std::vector<uint8_t> salt(static_cast<size_t>(length(seed)));
    for (auto& byte : salt) {
        // Draws a zero byte again until it is something else, so the salt holds values from 1 to
        // 255.
        do {
            if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("no cryptographic random bytes");
        } while (byte == 0);
    }
    return salt;
}

}  // namespace services::web
