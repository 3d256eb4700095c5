#pragma once
// The sound system: the output, the mixer, and the clock of every source. It runs on the frame
// loop and advances each playing source by the frame's real (unscaled) time, times its pitch, so
// a playback ends on the frame clock whether or not a device plays it. Without a sound device it
// runs silently with the same API and timing.

#include "engine/runtime/runtime.hpp"
#include "engine/sound/audio_mixer.hpp"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;

enum class AudioOutput : uint8_t {
    Device,    // the default sound device, or silence when none opens
    Loopback,  // mixed only when RenderLoopback asks, at LoopbackSampleRate (tests, capture)
    Silent,    // no output at all
};

class AudioSystem final : public FrameSystem {
public:
    // After the scenes, so that what scripts start in a frame plays from the next one.
    static constexpr int SystemOrder = 100;
    static constexpr int LoopbackSampleRate = 48000;

    explicit AudioSystem(Runtime& runtime, AudioOutput output = AudioOutput::Device);
    // Stops every source; a source plays again once another system exists.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();
    static bool Exists() noexcept;

    AudioMixer& Mixer() noexcept { return _mixer; }
    const AudioMixer& Mixer() const noexcept { return _mixer; }
    // True when nothing is heard: no device opened, or Silent was asked for.
    bool IsSilent() const;

    // Mixes the next interleavedStereo.size() / 2 frames. Loopback output only.
    void RenderLoopback(std::span<float> interleavedStereo);

    void Update(const FrameTime& time) override;

    // For AudioSource.
    AudioBackend& Backend() { return *_backend; }
    void Register(AudioSource& source);
    int64_t Frame() const noexcept { return _runtime.Time().frame; }

private:
    Runtime& _runtime;
    std::unique_ptr<AudioBackend> _backend;
    AudioMixer _mixer;
    std::vector<Handle<AudioSource>> _sources;
    AudioSystem* _previous;
};

}  // namespace engine
