/*
 * Owns the output and drives the sources from the frame loop. Constructing a system makes it the
 * current one, which sources find through Current() when they first play and register with. Each
 * update drops the handles of destroyed sources and advances the rest by unscaled time.
 * Destruction detaches the sources while the backend still exists, then brings back the system
 * that was current before.
 */
#include "engine/sound/audio_system.hpp"

#include "engine/core/log.hpp"
#include "engine/sound/audio_backend.hpp"
#include "engine/sound/audio_source.hpp"

#include <stdexcept>

namespace engine {
namespace {
AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}

std::unique_ptr<AudioBackend> OpenBackend(AudioOutput output) {
    switch (output) {
        case AudioOutput::Loopback:
            return OpenLoopbackBackend(AudioSystem::LoopbackSampleRate);
        case AudioOutput::Silent:
            return CreateNullBackend();
        case AudioOutput::Device:
            break;
    }
    // Only this choice falls back to silence; a loopback that cannot open throws instead.
    if (auto device = OpenDeviceBackend()) return device;
    Log::Warning("no sound device opened: the app runs silently");
    return CreateNullBackend();
}
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, AudioOutput output)
    : _runtime(runtime), _backend(OpenBackend(output)), _previous(CurrentSystem()) {
    // _previous was read in the initializer list, before this system takes its place below.
    _runtime.AddSystem(*this, SystemOrder);
    CurrentSystem() = this;
}

AudioSystem::~AudioSystem() {
    // Detaching destroys the voices, which call into the backend; the backend itself is a member
    // and goes after this body.
    for (auto& source : _sources)
        if (auto* live = source.TryGet()) live->DetachFromSystem();
    _sources.clear();
    _runtime.RemoveSystem(*this);
    CurrentSystem() = _previous;
}

AudioSystem& AudioSystem::Current() {
    if (!CurrentSystem()) throw std::logic_error("no engine::AudioSystem exists");
    return *CurrentSystem();
}

bool AudioSystem::Exists() noexcept { return CurrentSystem() != nullptr; }

bool AudioSystem::IsSilent() const { return _backend->IsSilent(); }

void AudioSystem::RenderLoopback(std::span<float> interleavedStereo) { _backend->Render(interleavedStereo); }

// Stopped sources stay listed, and a source registers once per system, so the list holds no
// duplicates.
void AudioSystem::Register(AudioSource& source) { _sources.emplace_back(&source); }

void AudioSystem::Update(const FrameTime& time) {
    std::erase_if(_sources, [](const Handle<AudioSource>& s) { return !s.IsAlive(); });
    // A source that ends may resume a script that starts or destroys others: walk a snapshot.
    auto snapshot = _sources;
    // Handles of sources destroyed during the walk resolve to null. Sources registered during it
    // are first advanced in the next update.
    for (auto& source : snapshot)
        if (auto* live = source.TryGet()) live->Advance(time.unscaledDeltaTime);
}

}  // namespace engine
