#pragma once
// Small text tools around web calls.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services::web {

class WebTool final {
public:
    // The query of an address as key to value, keys in order of first appearance, repeated keys'
    // values joined with ",". Nothing is percent-decoded. An address without "?" gives nothing.
    static std::vector<std::pair<std::string, std::string>> DecodeQueryParameters(
        std::optional<std::string_view> address);
    // Every UTF-16 unit outside printable ASCII written as \uXXXX (lowercase hexadecimal).
    static std::string ConvertSpecificLettersToUnicode(std::string_view text);
};

// Reversible XOR scrambling with a repeating key, carried as Base64.
class XORBase64 final {
public:
    static std::string Encrypt(std::string_view value, std::string_view key);
    // Throws std::invalid_argument (a format error) for text that is not Base64.
    static std::string Decrypt(std::string_view value, std::string_view key);
    // XORs in place and returns the bytes; an empty key throws std::invalid_argument.
    static std::vector<uint8_t>& Encode(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& key);
};

// Salted digests in Base64.
class HashAlgorithmsTool final {
public:
    // Base64 of digest(text + salt) followed by the salt. An unknown algorithm name throws
    // std::runtime_error "Hash algorithm: NAME, not found.". An absent salt gets a random one.
    static std::string GetHashWithAlgorithm(std::string_view text, std::string_view algorithm,
                                            std::optional<std::vector<uint8_t>> salt);
    static std::string GetHashWithAlgorithm(std::string_view text, std::string_view algorithm, std::string_view salt);
    // 4 to 7 random non-zero bytes from the system's cryptographic source.
    static std::vector<uint8_t> GenerateRandomSalt();
};

std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Throws std::invalid_argument for text that is not standard, padded Base64.
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace services::web
