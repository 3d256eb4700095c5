#pragma once
// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, mono or stereo.

#include "engine/sound/audio_decoder.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WavDecoder final : public AudioDecoder {
public:
    // Reads the header; throws AudioError naming the file when it is not a readable WAV.
    explicit WavDecoder(std::string path);

    int Channels() const override { return _channels; }
    int SampleRate() const override { return _sampleRate; }
    int64_t LengthFrames() const override { return _frames; }
    int64_t Read(std::span<float> out) override;
    void Seek(int64_t frame) override;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    [[noreturn]] void Fail(const std::string& why) const;

    std::string _path;
    std::unique_ptr<std::FILE, FileCloser> _file;
    int _channels = 0;
    int _sampleRate = 0;
    int _bits = 0;
    bool _float = false;
    int64_t _frames = 0;
    long _dataOffset = 0;
    int64_t _position = 0;
    std::vector<unsigned char> _raw;
};

}  // namespace engine
