#pragma once
// What the sound system asks of an output: voices that play clips, and for the loopback output a
// way to render the mix on request. The frame clock, not the backend, decides when a playback
// ends, so a silent backend keeps the same timing.

#include "engine/sound/audio_clip.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace engine {

class BackendVoice {
public:
    virtual ~BackendVoice() = default;
    // Starts `clip` at `offsetSeconds`, replacing what the voice played.
    virtual void Start(const AudioClip& clip, double offsetSeconds, bool loop) = 0;
    virtual void Stop() = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void Seek(double seconds) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Linear gain, all factors applied.
    virtual void SetGain(float gain) = 0;
    virtual void SetPitch(float pitch) = 0;
    // Once a frame: keeps a stream's queue filled.
    virtual void Update() = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<BackendVoice> CreateVoice() = 0;
    virtual std::string_view Name() const = 0;
    virtual bool IsSilent() const = 0;
    // Mixes the next frames into `interleavedStereo`; the loopback output only.
    virtual void Render(std::span<float> interleavedStereo) = 0;
};

// A device, the loopback renderer, or nothing: null when no device opens.
std::unique_ptr<AudioBackend> OpenDeviceBackend();
std::unique_ptr<AudioBackend> OpenLoopbackBackend(int sampleRate);
std::unique_ptr<AudioBackend> CreateNullBackend();

}  // namespace engine
