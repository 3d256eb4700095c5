/*
 * Adds null-tolerant chaining, volume fades and awaiting to audio streams. FadeIn and FadeOut go
 * through one shared AudioStreamTweener, so a fade out begun during a fade in replaces it. The
 * tweener maps each stream to its tween and drops the entry when the stream is disposed or the
 * tween is killed; both paths meet in CleanUp.
 */
#include "services/audio/audio_stream_extensions.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace services::audio {
namespace {

using foundation::DevLog;

// A tween from 0 to 0 in no time with an empty setter, so callers of a refused fade still get an
// object to chain on.
engine::Ref<engine::Tween> Finished() {
    float value = 0;
    auto tween = engine::Tween::To([value] { return value; }, [](float) {}, 0.0f, 0.0f);
    return tween;
}

}  // namespace

engine::Ref<engine::Tween> AudioStreamTweener::Fade(IAudioStream* stream, float targetVolume, float duration,
                                                    engine::Ease ease) {
    if (!stream || !stream->IsValid()) {
        DevLog::LogError(foundation::LogTags::Audio(), "You are trying to fade out null or invalid audio stream");
        return Finished();
    }
    CleanUp(stream);
    // The tween's callbacks hold a handle, not a reference, so a running fade does not keep the
    // stream alive.
    engine::Handle<IAudioStream> handle(stream);
    auto tween = engine::Tween::To([handle] { return handle ? handle->Volume() : 0.0f; },
                                   [handle](float volume) {
                                       if (handle) handle->SetVolume(volume);
                                   },
                                   targetVolume, duration);
    tween->SetEase(engine::EaseFunction(ease));
    tween->SetTarget(*stream);
    _volumeTweens[stream] = tween;
    // Registered under the stream itself, which is how CleanUp finds and removes this handler
    // before another fade adds its own.
    stream->onDisposed.Add(stream, [this](IAudioStream* disposed) { CleanUp(disposed); });
    tween->OnKill([this, handle] {
        if (auto* target = handle.TryGet()) CleanUp(target);
    });
    return tween;
}

// The stream must be non-null and alive, as it is used before the map's result is checked. Having
// no entry is normal: Fade calls this before a stream's first fade too.
void AudioStreamTweener::CleanUp(IAudioStream* stream) {
    auto found = _volumeTweens.find(stream);
    if (stream->AudioClip())
        DevLog::LogMessage(foundation::LogTags::Audio(),
                           "Audio stream with clip " + stream->AudioClip()->Name() + " cleaned");
    stream->onDisposed.RemoveAll(stream);
    if (found == _volumeTweens.end()) return;
    auto tween = std::move(found->second);
    _volumeTweens.erase(found);
    // The kill callback is removed first, or Kill would enter CleanUp again for the same stream.
    tween->OnKill({});
    tween->Kill(false);
}

void AudioStreamTweener::Dispose() {
    while (!_volumeTweens.empty()) CleanUp(_volumeTweens.begin()->first);
    DevLog::LogMessage(foundation::LogTags::Audio(), "Audio stream disposed");
}

AudioStreamTweener& AudioStreamExtensions::Tweener() {
    static AudioStreamTweener tweener;
    return tweener;
}

IAudioStream* AudioStreamExtensions::Volume(IAudioStream* stream, float volume) {
    if (stream) stream->SetVolume(volume);
    return stream;
}

IAudioStream* AudioStreamExtensions::Loop(IAudioStream* stream, bool loop) {
    if (stream) stream->SetLoop(loop);
    return stream;
}

// The ease is stored in the stream and read when FadeIn is called, so it has to be set before the
// fade starts.
IAudioStream* AudioStreamExtensions::SetEaseIn(IAudioStream* stream, engine::Ease ease) {
    if (auto* settings = dynamic_cast<IAudioStreamSettings*>(stream)) settings->SetEaseIn(ease);
    return stream;
}

IAudioStream* AudioStreamExtensions::SetEaseOut(IAudioStream* stream, engine::Ease ease) {
    if (auto* settings = dynamic_cast<IAudioStreamSettings*>(stream)) settings->SetEaseOut(ease);
    return stream;
}

engine::Ref<engine::Tween> AudioStreamExtensions::FadeIn(IAudioStream* stream, float targetVolume, float duration) {
    auto* settings = dynamic_cast<IAudioStreamSettings*>(stream);
    return Tweener().Fade(stream, std::clamp(targetVolume, 0.0f, 1.0f), duration,
                          settings ? settings->EaseIn() : engine::Ease::Linear);
}

// Differs from FadeIn only in the ease it uses. It changes nothing but the volume: after a fade to
// 0 the stream plays on silently until it ends or is stopped.
engine::Ref<engine::Tween> AudioStreamExtensions::FadeOut(IAudioStream* stream, float targetVolume, float duration) {
    auto* settings = dynamic_cast<IAudioStreamSettings*>(stream);
    return Tweener().Fade(stream, std::clamp(targetVolume, 0.0f, 1.0f), duration,
                          settings ? settings->EaseOut() : engine::Ease::Linear);
}

// Dispose clears these callbacks, so a stream that is played again needs them added again.
IAudioStream* AudioStreamExtensions::OnCompleted(IAudioStream* stream, std::function<void()> callback) {
    if (stream) stream->onComplete.Add(std::move(callback));
    return stream;
}

IAudioStream* AudioStreamExtensions::OnPaused(IAudioStream* stream, std::function<void(bool)> callback) {
    if (stream) stream->onPause.Add(std::move(callback));
    return stream;
}

bool AudioStreamExtensions::IsEmpty(const IAudioStream* stream) {
    return !stream || dynamic_cast<const NullAudioStream*>(stream) != nullptr;
}

engine::Task<> AudioStreamExtensions::WaitForCompletionAsync(engine::Ref<IAudioStream> stream) {
    if (IsEmpty(stream.Raw()) || !stream->IsValid()) co_return;
    auto ended = std::make_shared<bool>(false);
    stream->onComplete.Add([ended] { *ended = true; });
    // Needed beside onComplete because Stop(false) raises only onDisposed. The flag is shared,
    // since the handlers can outlast this coroutine.
    stream->onDisposed.Add([ended](IAudioStream*) { *ended = true; });
    co_await engine::Until([ended] { return *ended; });
}

}  // namespace services::audio
