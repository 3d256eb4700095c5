#pragma once
// The audio entry of a flow: its screens play sounds, voice lines and music through it. It passes
// them to the flow's audio controller, and plays downloadable clips named by an asset key, keeping
// the clip loaded exactly as long as its stream lives.

#include "core/audio/audio_controller.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <string>

namespace flows::services {

using ::services::audio::AudioGroupType;
using ::services::audio::IAudioStream;

class IAudioService : public virtual engine::Object {
public:
    // Null for an empty key, a key without a clip, a cancelled token or no free source.
    virtual engine::Task<engine::Ref<IAudioStream>> PlayAsync(std::string key, AudioGroupType group,
                                                              engine::CancellationToken token) = 0;
    virtual engine::Ref<IAudioStream> PlayCustomSound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) = 0;
    virtual engine::Ref<IAudioStream> PlaySound(engine::EnumKey soundKey, AudioGroupType group, bool localized) = 0;
    virtual engine::Ref<IAudioStream> PlaySound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) = 0;
    virtual engine::Ref<IAudioStream> PlayLocalizedSound(engine::EnumKey soundKey,
                                                         ::services::localization::Language language) = 0;
    virtual engine::Ref<IAudioStream> PlayBackgroundMusic(engine::EnumKey musicKey) = 0;
    virtual void StopBackgroundMusic() = 0;
    virtual void SetDefaultBackgroundMusic(engine::EnumKey musicKey) = 0;
    virtual void PlayDefaultBackgroundMusic() = 0;
};

class AudioService final : public IAudioService {
public:
    using Contracts = engine::ContractList<IAudioService>;
    // Throws std::invalid_argument "audioController" without one.
    void Construct(std::shared_ptr<::services::audio::IAudioController> audioController);

    engine::Task<engine::Ref<IAudioStream>> PlayAsync(std::string key, AudioGroupType group,
                                                      engine::CancellationToken token) override;
    engine::Ref<IAudioStream> PlayCustomSound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) override;
    engine::Ref<IAudioStream> PlaySound(engine::EnumKey soundKey, AudioGroupType group, bool localized) override;
    engine::Ref<IAudioStream> PlaySound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) override;
    engine::Ref<IAudioStream> PlayLocalizedSound(engine::EnumKey soundKey,
                                                 ::services::localization::Language language) override;
    engine::Ref<IAudioStream> PlayBackgroundMusic(engine::EnumKey musicKey) override;
    void StopBackgroundMusic() override;
    void SetDefaultBackgroundMusic(engine::EnumKey musicKey) override;
    void PlayDefaultBackgroundMusic() override;

private:
    std::shared_ptr<::services::audio::IAudioController> _audioController;
};

class AudioServiceInstaller final : public BridgeInstaller {
public:
    engine::Handle<core::audio::AudioController> _audioController;

    // Without a controller set, takes the first one below the root.
    void Validate(engine::SceneObject& root) override;

protected:
    // Throws std::invalid_argument "audioController" without a controller.
    void InstallBindings() override;
};

}  // namespace flows::services
