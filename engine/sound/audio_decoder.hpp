#pragma once
// A source of PCM frames: a file being decoded, or samples held in memory. Streaming clips open one
// per playback; a decoder is used by one thread at a time.

#include <cstdint>
#include <span>

namespace engine {

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    virtual int Channels() const = 0;
    virtual int SampleRate() const = 0;
    // Frames (one sample per channel) from start to end.
    virtual int64_t LengthFrames() const = 0;

    // Fills `out` with interleaved samples in [-1, 1], whole frames only. Returns the frames read;
    // fewer than asked only at the end, 0 past it. Damaged data throws AudioError naming the source.
    virtual int64_t Read(std::span<float> out) = 0;
    // Moves to `frame`, clamped to the length.
    virtual void Seek(int64_t frame) = 0;
};

}  // namespace engine
