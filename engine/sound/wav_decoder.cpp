/*
 * Walks the chunks of a RIFF file in the constructor until it reaches the sample data, then turns
 * that data into floats on demand. The format chunk must come before the data chunk, because the
 * checks and the frame count need it. Read and Seek share a frame position that has to match the
 * file's own position: both move the two together.
 */
#include "engine/sound/wav_decoder.hpp"

#include "engine/sound/audio_error.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

// The top byte is widened to unsigned first: shifted by 24 as an int, a value of 128 or more would
// reach the sign bit.
uint32_t ReadU32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

void WavDecoder::Fail(const std::string& why) const {
    throw AudioError(fmt::format("audio file '{}': {}", _path, why));
}

WavDecoder::WavDecoder(std::string path) : _path(std::move(path)) {
    _file.reset(std::fopen(_path.c_str(), "rb"));
    if (!_file) Fail("cannot be opened");
    unsigned char header[12];
    if (std::fread(header, 1, 12, _file.get()) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        Fail("not a WAV file");

    bool haveFormat = false;
    uint16_t format = 0;
    int blockAlign = 0;
    while (true) {
        unsigned char chunk[8];
        if (std::fread(chunk, 1, 8, _file.get()) != 8) Fail("damaged: no data chunk");
        uint32_t size = ReadU32(chunk + 4);
        // Chunks are padded to an even length, so a size of 5 moves on by 6 bytes. Taken before
        // the body is read, this holds however much of the chunk is used.
        long next = std::ftell(_file.get()) + static_cast<long>(size) + (size & 1);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmtData[40] = {};
            // At most 40 bytes fit the buffer; the seek to the next chunk skips the rest of a
            // longer one.
            if (size < 16 || std::fread(fmtData, 1, std::min<uint32_t>(size, 40), _file.get()) < 16)
                Fail("damaged format chunk");
            format = ReadU16(fmtData);
            _channels = ReadU16(fmtData + 2);
            _sampleRate = static_cast<int>(ReadU32(fmtData + 4));
            blockAlign = ReadU16(fmtData + 12);
            _bits = ReadU16(fmtData + 14);
            // The extensible form keeps the real format code in the first two bytes of its
            // subformat, at offset 24, hence the 26 bytes needed.
            if (format == FormatExtensible && size >= 26) format = ReadU16(fmtData + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) Fail("damaged: data before format");
            _dataOffset = std::ftell(_file.get());
            bool intPcm = format == FormatPcm && (_bits == 8 || _bits == 16 || _bits == 24 || _bits == 32);
            bool floatPcm = format == FormatFloat && _bits == 32;
            if (!intPcm && !floatPcm) Fail(fmt::format("unsupported sample format {} with {} bits", format, _bits));
            if (_channels < 1 || _channels > 2) Fail(fmt::format("{} channels; only mono and stereo play", _channels));
            // A stereo 16-bit file must have 2 * 16 / 8 = 4 bytes a frame. This also keeps the
            // divisor below from being zero.
            if (_sampleRate <= 0 || blockAlign != _channels * _bits / 8) Fail("damaged format chunk");
            _float = floatPcm;
            std::fseek(_file.get(), 0, SEEK_END);
            long available = std::ftell(_file.get()) - _dataOffset;
            // A truncated file plays what it holds; a size field past the end is common in recordings.
            int64_t bytes = std::min<int64_t>(size, std::max<long>(available, 0));
            // An incomplete last frame is dropped: 10 bytes at 4 a frame give 2 frames.
            _frames = bytes / blockAlign;
            std::fseek(_file.get(), _dataOffset, SEEK_SET);
            return;
        }
        if (std::fseek(_file.get(), next, SEEK_SET) != 0) Fail("damaged chunk list");
    }
}

int64_t WavDecoder::Read(std::span<float> out) {
    // Whole frames only: room for 7 stereo samples takes 3 frames.
    int64_t want = std::min<int64_t>(static_cast<int64_t>(out.size()) / _channels, _frames - _position);
    if (want <= 0) return 0;
    size_t sampleBytes = static_cast<size_t>(_bits / 8);
    size_t count = static_cast<size_t>(want) * _channels;
    _raw.resize(count * sampleBytes);
    if (std::fread(_raw.data(), 1, _raw.size(), _file.get()) != _raw.size()) Fail("damaged: data ends early");
    const unsigned char* p = _raw.data();
    for (size_t i = 0; i < count; ++i, p += sampleBytes) {
        float value;
        if (_float) {
            std::memcpy(&value, p, 4);
        } else if (_bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 128 becomes 0.
            value = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (_bits == 16) {
            value = static_cast<int16_t>(ReadU16(p)) / 32768.0f;
        } else if (_bits == 24) {
            // The three bytes go to the top of the word and are shifted back down, which copies
            // the sign: 00 00 80 gives -8388608, and so -1.
            int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
            value = static_cast<float>(v) / 8388608.0f;
        } else {
            value = static_cast<float>(static_cast<int32_t>(ReadU32(p)) / 2147483648.0);
        }
        out[i] = value;
    }
    _position += want;
    return want;
}

void WavDecoder::Seek(int64_t frame) {
    // A frame past the end is held at the end, where Read returns 0.
    _position = std::clamp<int64_t>(frame, 0, _frames);
    std::fseek(_file.get(), _dataOffset + static_cast<long>(_position * _channels * (_bits / 8)), SEEK_SET);
}

}  // namespace engine
