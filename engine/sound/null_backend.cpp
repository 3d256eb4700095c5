/*
 * Provides an output that accepts every voice call and does nothing, so sources run unchanged
 * without a device. Playbacks still end on time because AudioSource keeps its own position and
 * asks the voice for none.
 */
#include "engine/sound/audio_backend.hpp"

#include <stdexcept>

namespace engine {
namespace {

class NullVoice final : public BackendVoice {
public:
    void Start(const AudioClip&, double, bool) override {}
    void Stop() override {}
    void SetPaused(bool) override {}
    void Seek(double) override {}
    void SetLoop(bool) override {}
    void SetGain(float) override {}
    void SetPitch(float) override {}
    void Update() override {}
};

class NullBackend final : public AudioBackend {
public:
    std::unique_ptr<BackendVoice> CreateVoice() override { return std::make_unique<NullVoice>(); }
    std::string_view Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    // There is no mix to hand out, so asking for one is treated as a programming error.
    void Render(std::span<float>) override { throw std::logic_error("only the loopback output renders on request"); }
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
