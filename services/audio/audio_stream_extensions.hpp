#pragma once
// Chaining setters, volume fades through the tween library, and awaiting a stream's completion.

#include "engine/tween/tween.hpp"
#include "services/audio/audio_stream.hpp"

namespace services::audio {

// Remembers one running volume fade per stream; a new fade replaces the old one, and disposing the
// stream ends its fade.
// The shared one lives until the process ends: its owner disposes it before the frame loop goes.
class AudioStreamTweener final {
public:
    engine::Ref<engine::Tween> Fade(IAudioStream* stream, float targetVolume, float duration, engine::Ease ease);
    void CleanUp(IAudioStream* stream);
    void Dispose();
    size_t Running() const noexcept { return _volumeTweens.size(); }

private:
    std::map<IAudioStream*, engine::Ref<engine::Tween>> _volumeTweens;
};

class AudioStreamExtensions final {
public:
    static AudioStreamTweener& Tweener();
    static IAudioStream* Volume(IAudioStream* stream, float volume);
    static IAudioStream* Loop(IAudioStream* stream, bool loop);
    static IAudioStream* SetEaseIn(IAudioStream* stream, engine::Ease ease);
    static IAudioStream* SetEaseOut(IAudioStream* stream, engine::Ease ease);
    // The target is clamped to 0..1; an absent or invalid stream gets a tween that completes at once.
    static engine::Ref<engine::Tween> FadeIn(IAudioStream* stream, float targetVolume, float duration);
    static engine::Ref<engine::Tween> FadeOut(IAudioStream* stream, float targetVolume, float duration);
    static IAudioStream* OnCompleted(IAudioStream* stream, std::function<void()> callback);
    static IAudioStream* OnPaused(IAudioStream* stream, std::function<void(bool)> callback);
    static bool IsEmpty(const IAudioStream* stream);
    // At once for an absent, empty or invalid stream; a stream disposed without completing ends it too.
    static engine::Task<> WaitForCompletionAsync(engine::Ref<IAudioStream> stream);
};

}  // namespace services::audio
