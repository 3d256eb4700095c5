/*
 * Fades the sounds and music volumes together and later puts the saved ones back. AudioFadeHandler
 * saves and fades to silence when the view shows, then restores when it hides. `_saved` decides
 * whether a restore or a dispose touches the mixer, and `_activeSequence` holds the one fade that
 * counts as current.
 */
#include "flows/transitions/audio_fader_service.hpp"

#include "engine/tween/tween_system.hpp"

#include <stdexcept>

namespace flows::transitions {

void AudioFaderService::Construct(std::shared_ptr<IAudioVolume> audioVolume) {
    if (!audioVolume) throw std::invalid_argument("audioVolume");
    _audioVolume = std::move(audioVolume);
}

void AudioFaderService::SaveVolumes() {
    _savedSoundsVolume = _audioVolume->SoundsVolume();
    _savedMusicVolume = _audioVolume->MusicVolume();
    _saved = true;
}

engine::Task<> AudioFaderService::FadeAllAsync(float target, float duration) {
    return FadeToAsync(target, target, duration);
}

engine::Task<> AudioFaderService::FadeToAsync(float soundsTarget, float musicTarget, float duration) {
    if (_disposed) return engine::Task<>::Completed();
    // Two running sequences would write the same volumes in turn, so the earlier one is stopped
    // first.
    if (_activeSequence) _activeSequence->Kill();
    // The closures below hold their own reference, so they do not depend on this service staying
    // alive.
    std::shared_ptr<IAudioVolume> volume = _audioVolume;
    float sounds = volume->SoundsVolume();
    float music = volume->MusicVolume();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(*engine::Tween::To([sounds] { return sounds; }, [volume](float v) { volume->FadeSoundsVolume(v); },
                                        soundsTarget, duration));
    sequence->Join(*engine::Tween::To([music] { return music; }, [volume](float v) { volume->FadeMusicVolume(v); },
                                      musicTarget, duration));
    _activeSequence = sequence;
    return AwaitSequence(sequence);
}

engine::Task<> AudioFaderService::AwaitSequence(engine::Ref<engine::Sequence> sequence) {
    co_await *sequence;
    // A newer fade may have taken the field during the wait; clearing it unchecked would leave
    // that fade out of reach of the next Kill.
    if (_activeSequence == sequence) _activeSequence.Reset();
}

engine::Task<> AudioFaderService::RestoreAsync(float duration) {
    if (!_saved) return engine::Task<>::Completed();
    return FadeToAsync(_savedSoundsVolume, _savedMusicVolume, duration);
}

void AudioFaderService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_activeSequence) _activeSequence->Kill();
    _activeSequence.Reset();
    // Nothing was lowered unless the volumes were saved first.
    if (!_saved) return;
    // Set directly, because a disposed service starts no more fades.
    _audioVolume->FadeSoundsVolume(_savedSoundsVolume);
    _audioVolume->FadeMusicVolume(_savedMusicVolume);
}

void AudioFadeHandler::Construct(engine::Ref<IAudioFaderService> audioFader, float duration) {
    if (!audioFader) throw std::invalid_argument("audioFader");
    if (duration < 0) throw std::out_of_range("duration");
    _audioFader = std::move(audioFader);
    _duration = duration;
}

engine::Task<> AudioFadeHandler::OnShowAsync() {
    // Saving also sets the flag without which RestoreAsync returns at once.
    _audioFader->SaveVolumes();
    return _audioFader->FadeAllAsync(0, _duration);
}

engine::Task<> AudioFadeHandler::OnHideAsync() { return _audioFader->RestoreAsync(_duration); }

void AudioFadeHandlerInstaller::InstallBindings() {
    RootContainer().Bind<ITransitionFeature>().To<AudioFadeHandler>().AsSingle().WithArguments(_fadeDuration);
}

}  // namespace flows::transitions
