/*
 * Converts texts to gzip bytes and back with zlib. Compress encodes the text and deflates it in
 * one call; DecompressToString inflates chunk by chunk and decodes the collected bytes at the end.
 * The encoding is not recorded in the output, so both calls must be given the same one. Each
 * releases its zlib stream before it checks the final status, so a failed run does not leak it.
 */
#include "foundation/common/string_zip_extensions.hpp"

#include "foundation/common/utf8.hpp"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace foundation {

namespace {

// zlib's window bits for a gzip wrapper rather than a zlib one.
constexpr int GzipWindowBits = 15 + 16;
// The output room for one inflate call, not a bound on the text.
constexpr size_t ChunkSize = 1024;

std::vector<uint8_t> Encode(std::string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return {text.begin(), text.end()};
    std::vector<uint8_t> bytes;
    for (char32_t c : DecodeUtf8(text)) {
        if (encoding == TextEncoding::Latin1) {
            bytes.push_back(c <= 0xFF ? static_cast<uint8_t>(c) : uint8_t{'?'});
            continue;
        }
        auto unit = [&bytes](uint32_t value) {
            bytes.push_back(static_cast<uint8_t>(value & 0xFF));
            bytes.push_back(static_cast<uint8_t>(value >> 8));
        };
        if (c < 0x10000) {
            unit(c);
        } else {
            // Code points above U+FFFF become a surrogate pair. U+1F600 has the offset 0xF600,
            // which gives the units 0xD83D and 0xDE00.
            uint32_t offset = c - 0x10000;
            unit(0xD800 + (offset >> 10));
            unit(0xDC00 + (offset & 0x3FF));
        }
    }
    return bytes;
}

std::string Decode(const std::vector<uint8_t>& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return {bytes.begin(), bytes.end()};
    std::u32string codePoints;
    if (encoding == TextEncoding::Latin1) {
        // Latin-1 byte values equal their code points, so widening each byte decodes it.
        codePoints.assign(bytes.begin(), bytes.end());
        return EncodeUtf8(codePoints);
    }
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint32_t unit = bytes[i] | (uint32_t{bytes[i + 1]} << 8);
        // A high surrogate is joined only with a low one that is there in full. Otherwise it
        // becomes U+FFFD below, and the next unit is read on its own.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
            uint32_t low = bytes[i + 2] | (uint32_t{bytes[i + 3]} << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        codePoints.push_back(unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : static_cast<char32_t>(unit));
    }
    // An odd last byte is half a unit and is shown as one replacement character.
    if (bytes.size() % 2 != 0) codePoints.push_back(U'\uFFFD');
    return EncodeUtf8(codePoints);
}

}  // namespace

std::vector<uint8_t> StringZipExtensions::Compress(std::string_view stringToCompress, TextEncoding encoding) {
    std::vector<uint8_t> input = Encode(stringToCompress, encoding);
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("the gzip compressor could not start");
    // deflateBound depends on the stream's settings, so it comes after the initialisation. The
    // room it gives lets a single Z_FINISH call complete.
    std::vector<uint8_t> output(deflateBound(&stream, static_cast<uLong>(input.size())) + 32);
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    int status = deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("the gzip compressor failed");
    return output;
}

std::string StringZipExtensions::DecompressToString(const std::vector<uint8_t>& compressedString,
                                                    TextEncoding encoding) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw std::runtime_error("the gzip decompressor could not start");
    stream.next_in = const_cast<Bytef*>(compressedString.data());
    stream.avail_in = static_cast<uInt>(compressedString.size());
    std::vector<uint8_t> output;
    std::array<uint8_t, ChunkSize> chunk{};
    int status = Z_OK;
    // Z_OK means there is more to do. A truncated stream ends the loop as well: once inflate can
    // make no progress it returns Z_BUF_ERROR, which is reported below as a failure.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        output.insert(output.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("the bytes are not a whole gzip stream");
    return Decode(output, encoding);
}

}  // namespace foundation
