/*
 * Passes sound and music requests on to an audio controller, and adds playing a clip by asset key,
 * where the loaded asset is tied to the life of its stream. Construct has to come first, since the
 * other methods go straight to the controller it stores. The installer takes that controller from
 * the scene and binds the service with it.
 */
#include "flows/services/audio_service.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_clip.hpp"
#include "services/assets/assets_system.hpp"

#include <stdexcept>

namespace flows::services {

void AudioService::Construct(std::shared_ptr<::services::audio::IAudioController> audioController) {
    if (!audioController) throw std::invalid_argument("audioController");
    _audioController = std::move(audioController);
}

// Gives null for an empty key, a cancelled load, an absent clip, a cancelled token or a controller
// that returns no stream. The token is looked at only after the load, so a cancelled call still
// waits for it and then releases the asset.
engine::Task<engine::Ref<IAudioStream>> AudioService::PlayAsync(std::string key, AudioGroupType group,
                                                                engine::CancellationToken token) {
    if (key.empty()) co_return nullptr;
    std::shared_ptr<::services::assets::BaseAsset> asset;
    try {
        asset = co_await ::services::assets::AssetsSystem::LoadAssetAsync<engine::AudioClip>(key);
    } catch (const engine::TaskCancelledError&) {
        co_return nullptr;
    }
    // Holds its own copy of the asset pointer, so it still works from the stream's handler after
    // this coroutine has ended. The IsReleased check makes a repeated call harmless.
    auto release = [asset] {
        if (asset && !asset->IsReleased()) asset->Release();
    };
    auto* clip = asset ? asset->Source<engine::AudioClip>() : nullptr;
    if (token.IsCancelled() || clip == nullptr) {
        release();
        co_return nullptr;
    }
    auto stream = _audioController->PlaySound(engine::Ref<engine::AudioClip>(clip), group);
    // Without a stream there is no disposal to wait for, so the asset is released here.
    if (!stream) {
        release();
        co_return nullptr;
    }
    // The clip stays loaded exactly as long as the stream lives.
    stream->onDisposed.Add([release](IAudioStream*) { release(); });
    co_return stream;
}

engine::Ref<IAudioStream> AudioService::PlayCustomSound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) {
    return _audioController->PlayCustomSound(std::move(clip), group);
}

engine::Ref<IAudioStream> AudioService::PlaySound(engine::EnumKey soundKey, AudioGroupType group, bool localized) {
    return _audioController->PlaySound(soundKey, group, localized);
}

engine::Ref<IAudioStream> AudioService::PlaySound(engine::Ref<engine::AudioClip> clip, AudioGroupType group) {
    return _audioController->PlaySound(std::move(clip), group);
}

engine::Ref<IAudioStream> AudioService::PlayLocalizedSound(engine::EnumKey soundKey,
                                                           ::services::localization::Language language) {
    return _audioController->PlayLocalizedSound(soundKey, language);
}

engine::Ref<IAudioStream> AudioService::PlayBackgroundMusic(engine::EnumKey musicKey) {
    return _audioController->PlayBackgroundMusic(musicKey);
}

void AudioService::StopBackgroundMusic() { _audioController->StopBackgroundMusic(); }

void AudioService::SetDefaultBackgroundMusic(engine::EnumKey musicKey) {
    _audioController->SetDefaultBackgroundMusic(musicKey);
}

void AudioService::PlayDefaultBackgroundMusic() { _audioController->PlayDefaultBackgroundMusic(); }

// An assigned, living controller is kept; only otherwise are the root's children searched. If none
// is found, InstallBindings throws.
void AudioServiceInstaller::Validate(engine::SceneObject& root) {
    if (!_audioController.IsAlive())
        if (auto* found = root.GetComponentInChildren<core::audio::AudioController>(true)) _audioController = found;
}

void AudioServiceInstaller::InstallBindings() {
    auto* controller = _audioController.TryGet();
    if (controller == nullptr) throw std::invalid_argument("audioController");
    // The component stays the scene's; the service holds it while the flow lives.
    engine::Ref<core::audio::AudioController> kept(controller);
    // The custom deleter drops the captured Ref instead of deleting the controller, which the
    // default deleter would do. It is `mutable` because Reset changes the captured copy.
    std::shared_ptr<::services::audio::IAudioController> shared(controller, [kept](auto*) mutable { kept.Reset(); });
    RootContainer().BindInterfacesTo<AudioService>().AsSingle().WithArguments(shared);
}

}  // namespace flows::services
