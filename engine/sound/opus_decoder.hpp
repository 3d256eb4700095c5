#pragma once
// Reads Ogg Opus streams at 48 kHz. In a file that multiplexes other streams (a video) the first
// Opus stream is read and the rest skipped.

#include "engine/sound/audio_decoder.hpp"

#include <memory>
#include <string>

namespace engine {

class OpusDecoder final : public AudioDecoder {
public:
    static constexpr int Rate = 48000;

    // Reads the headers; throws AudioError naming the file when it holds no readable Opus stream.
    explicit OpusDecoder(std::string path);
    ~OpusDecoder() override;

    int Channels() const override { return _channels; }
    int SampleRate() const override { return Rate; }
    int64_t LengthFrames() const override { return _frames; }
    int64_t Read(std::span<float> out) override;
    void Seek(int64_t frame) override;

private:
    struct File;
    std::string _path;
    std::unique_ptr<File> _file;
    int _channels = 0;
    int64_t _frames = 0;
};

}  // namespace engine
