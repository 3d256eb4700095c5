#pragma once
// Writes an Ogg Theora video from pictures made in code, with an optional Opus sound track. The
// content baker records scenes with it; tests make their videos with it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct VideoEncodeSettings {
    int width = 0;
    int height = 0;
    int framesPerSecond = 30;
    // 0 (smallest) to 63 (best).
    int quality = 48;
    // At most this many frames between keyframes, which bounds the work of a seek.
    int keyframeInterval = 30;
    // 0 for no sound; 1 or 2 for a 48 kHz Opus track.
    int audioChannels = 0;
};

class TheoraEncoder final {
public:
    static constexpr int AudioSampleRate = 48000;

    // Opens `path` for writing; throws VideoError naming it when it cannot, or the settings are bad.
    TheoraEncoder(std::string path, const VideoEncodeSettings& settings);
    // Closes the file; a video not finished is incomplete.
    ~TheoraEncoder();
    TheoraEncoder(const TheoraEncoder&) = delete;
    TheoraEncoder& operator=(const TheoraEncoder&) = delete;

    // One picture: width x height RGBA, rows from the bottom.
    void AddFrame(std::span<const uint8_t> rgba);
    // Interleaved 48 kHz samples in [-1, 1]; the track is as long as what is added.
    void AddAudio(std::span<const float> samples);
    // Writes the last frame and the end of both streams.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
    int64_t _framesWritten = 0;
};

}  // namespace engine
