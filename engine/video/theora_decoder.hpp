#pragma once
// Reads the Theora stream of an Ogg file into Y'CbCr or RGBA pictures. Opening scans the file once to learn
// its length and where its keyframes are, so that a seek starts at the keyframe at or before the
// target and decodes forward. Used by one thread at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

struct YCbCrPicture;

class TheoraDecoder final {
public:
    // Throws VideoError naming the file when it holds no readable Theora stream.
    explicit TheoraDecoder(std::string path);
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    const std::string& Path() const noexcept { return _path; }
    int Width() const noexcept;
    int Height() const noexcept;
    double FrameRate() const noexcept;
    int64_t FrameCount() const noexcept;
    // Whether the file also carries an Opus sound track.
    bool HasAudio() const noexcept;

    // Writes picture `frame` (clamped to the frames there are) as Width() x Height() RGBA, rows
    // from the bottom. Damaged data throws VideoError naming the file.
    void Decode(int64_t frame, std::span<uint8_t> rgba);
    // The same picture as it was coded, before any colour conversion; `picture` takes its size.
    void Decode(int64_t frame, YCbCrPicture& picture);

private:
    struct State;
    std::string _path;
    std::unique_ptr<State> _state;
};

}  // namespace engine
