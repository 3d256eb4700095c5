#pragma once
// Lowers the app's sounds and music while a transition covers the screen and brings them back,
// through temporary mixer volumes: the volumes the user stored never change. Only volumes that
// were saved are ever put back, so a template that goes before it was shown leaves the mixer as
// it found it.

#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/sequence.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/transitions/bridge_transition_host.hpp"

#include <memory>

namespace flows::transitions {

// The stored volumes and the temporary mixer volumes of the two groups.
class IAudioVolume {
public:
    virtual ~IAudioVolume() = default;
    virtual float SoundsVolume() const = 0;
    virtual float MusicVolume() const = 0;
    // Applies a mixer volume for now, without storing it.
    virtual void FadeSoundsVolume(float volume) = 0;
    virtual void FadeMusicVolume(float volume) = 0;
};

class IAudioFaderService : public virtual engine::Object, public engine::IDisposable {
public:
    virtual engine::Task<> FadeAllAsync(float target, float duration) = 0;
    virtual engine::Task<> FadeToAsync(float soundsTarget, float musicTarget, float duration) = 0;
    virtual void SaveVolumes() = 0;
    virtual engine::Task<> RestoreAsync(float duration) = 0;
};

class AudioFaderService final : public IAudioFaderService {
public:
    using Contracts = engine::ContractList<IAudioFaderService>;
    void Construct(std::shared_ptr<IAudioVolume> audioVolume);

    engine::Task<> FadeAllAsync(float target, float duration) override;
    engine::Task<> FadeToAsync(float soundsTarget, float musicTarget, float duration) override;
    void SaveVolumes() override;
    engine::Task<> RestoreAsync(float duration) override;
    void Dispose() override;

private:
    engine::Task<> AwaitSequence(engine::Ref<engine::Sequence> sequence);

    std::shared_ptr<IAudioVolume> _audioVolume;
    engine::Ref<engine::Sequence> _activeSequence;
    float _savedSoundsVolume = 1;
    float _savedMusicVolume = 1;
    bool _saved = false;
    bool _disposed = false;
};

// Fades the audio out with the view's show and back in with its hide.
class AudioFadeHandler final : public ITransitionFeature {
public:
    using Contracts = engine::ContractList<ITransitionFeature>;
    // Throws std::invalid_argument "audioFader", std::out_of_range "duration" when negative.
    void Construct(engine::Ref<IAudioFaderService> audioFader, float duration);
    engine::Task<> OnShowAsync() override;
    engine::Task<> OnHideAsync() override;

private:
    engine::Ref<IAudioFaderService> _audioFader;
    float _duration = 0;
};

class AudioFaderServiceInstaller final : public ServiceInstaller<AudioFaderService> {};

class AudioFadeHandlerInstaller final : public BridgeInstaller {
public:
    float _fadeDuration = 0.5f;

protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
