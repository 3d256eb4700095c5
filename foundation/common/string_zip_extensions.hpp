#pragma once
// Texts to gzip bytes (RFC 1952) and back, for texts stored or sent compressed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// How a text's characters become bytes before compression. Our texts are UTF-8 in memory.
enum class TextEncoding : uint8_t {
    Utf8,               // without a byte-order mark
    Utf16LittleEndian,  // without a byte-order mark
    Latin1,             // characters beyond U+00FF become '?'
};

class StringZipExtensions final {
public:
    // The text, encoded, through a gzip compressor at the default level.
    static std::vector<uint8_t> Compress(std::string_view stringToCompress, TextEncoding encoding = TextEncoding::Utf8);
    // The gzip stream's bytes, decoded to a UTF-8 text. Bytes that are no whole gzip stream throw
    // std::runtime_error.
    static std::string DecompressToString(const std::vector<uint8_t>& compressedString,
                                          TextEncoding encoding = TextEncoding::Utf8);
};

}  // namespace foundation
