#pragma once
// A sound file decoded into memory as plain data, so that it can be decoded on any thread and made
// into an AudioClip (AudioClip::FromDecoded) on the main one.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
    std::string name;  // the file's stem
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
    // Interleaved signed 16-bit samples, as AudioClip keeps them.
    std::vector<int16_t> samples;
};

// Reads a WAV or Ogg Opus file whole, as AudioClip::Load does; a missing, damaged or unsupported
// file throws AudioError naming it. Safe on any thread.
DecodedSound DecodeSoundFile(const std::string& path);
// The file's name, channels, rate and length in frames, with no samples: only its header is read
// (a few pages at most). Throws AudioError as DecodeSoundFile does for a file it cannot open.
DecodedSound ReadSoundHeader(const std::string& path);

}  // namespace engine
