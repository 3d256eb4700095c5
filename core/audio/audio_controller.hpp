#pragma once
// The scene's player of sound effects, localized voice lines and background music. One per scene
// that plays audio; sounds are addressed by audio keys that the scene's audio data maps to clips.
// Missing data never throws here: whatever cannot be played yields the empty stream.

#include "core/audio/audio_key.hpp"
#include "engine/scene/component.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/localization_system.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace core::audio {

using services::audio::AudioGroupType;
using services::audio::IAudioStream;
using services::localization::Language;

class AudioController final : public engine::Component, public services::audio::IAudioController {
public:
    static constexpr std::string_view SourcesContainerName = "AudioSourcesContainer";

    // Scene data, set before the component is created.
    std::vector<engine::Ref<SceneAudioStorage>> sceneAudioData;
    // Settings made in code; without them the shipped settings asset is loaded.
    std::optional<services::audio::AudioSettings> audioSettings;
    // Where the clip of a key comes from when the scene data has none (the content pack, by the
    // key's name); may be empty. A clip it gives is kept for the controller's life.
    std::function<engine::Ref<engine::AudioClip>(engine::EnumKey key, bool localized, Language language)> clipSource;
    // Starts reading ahead what clipSource will give for the key (PrefetchSound); may be empty.
    std::function<void(engine::EnumKey key, bool localized, Language language)> clipPrefetch;

    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);

    engine::Ref<IAudioStream> PlayCustomSound(engine::Ref<engine::AudioClip> audioClip,
                                              AudioGroupType group = AudioGroupType::Effects) override;
    engine::Ref<IAudioStream> PlaySound(engine::EnumKey soundKey, AudioGroupType group = AudioGroupType::Effects,
                                        bool localized = false) override;
    engine::Ref<IAudioStream> PlaySound(engine::Ref<engine::AudioClip> audioClip,
                                        AudioGroupType group = AudioGroupType::Effects) override;
    engine::Ref<IAudioStream> PlayLocalizedSound(engine::EnumKey soundKey, Language language) override;
    // Only a clip the scene's data lacks and the controller has not sourced yet is read ahead.
    void PrefetchSound(engine::EnumKey soundKey, bool localized, Language language) override;
    engine::Ref<IAudioStream> PlayBackgroundMusic(engine::EnumKey backgroundMusicKey) override;
    void StopBackgroundMusic() override;
    void SetDefaultBackgroundMusic(engine::EnumKey backgroundMusic) override;
    void PlayDefaultBackgroundMusic() override;
    bool IsAudioGroupPlaying(AudioGroupType group) override;
    bool IsSoundPlaying(const engine::AudioClip* audioClipToCheck) override;
    bool IsSoundPlaying(const engine::AudioClip* audioClipToCheck, AudioGroupType group) override;
    bool IsSoundPlaying(engine::EnumKey audioKey) override;
    bool IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group) override;
    bool IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group, Language language) override;
    void Dispose();

    // A stream for the key's clip on the group, not played; the empty stream when there is none.
    // A localized lookup without a language uses the current one.
    engine::Ref<IAudioStream> GetSound(engine::EnumKey soundKey, AudioGroupType group = AudioGroupType::Effects,
                                       bool localized = false, std::optional<Language> language = std::nullopt);
    engine::Ref<IAudioStream> PlaySoundForSeconds(engine::EnumKey soundKey, float seconds,
                                                  AudioGroupType group = AudioGroupType::Effects,
                                                  bool localized = false);
    void PlayButtonClickSound();
    void PlayTapSound();
    void SetTapSoundEnable(bool enabled) { _playSoundOnTap = enabled; }

    bool LogEnabled() const noexcept { return _logEnabled; }
    void SetLogEnabled(bool enabled) { _logEnabled = enabled; }
    const std::map<AudioGroupType, std::unique_ptr<services::audio::AudioStreamsGroup>>& AudioGroupsFactories()
        const noexcept {
        return _groups;
    }
    engine::AudioClip* ButtonClickClip();
    engine::AudioClip* TapClickClip();
    const engine::Ref<IAudioStream>& EmptyStream() const noexcept { return _emptyStream; }

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    engine::AudioClip* TryToGetSoundClip(engine::EnumKey key, bool localized, std::optional<Language> language);
    engine::AudioClip* SourcedClip(engine::EnumKey key, bool localized, Language language);
    SoundDescriptor* FindDescriptor(engine::EnumKey key);
    LocalizedSoundDescriptor* FindLocalizedDescriptor(engine::EnumKey key);
    engine::Ref<IAudioStream> NewStream(engine::AudioClip* clip, AudioGroupType group);
    engine::Ref<IAudioStream> Played(engine::Ref<IAudioStream> stream);
    bool PrimaryPointerWentDown();

    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    engine::Ref<IAudioStream> _emptyStream = engine::New<services::audio::NullAudioStream>();
    bool _playSoundOnTap = true;
    bool _logEnabled = true;
    bool _disposed = false;
    std::map<AudioGroupType, std::unique_ptr<services::audio::AudioStreamsGroup>> _groups;
    std::vector<SoundDescriptor> _soundDescriptors;
    std::vector<LocalizedSoundDescriptor> _localizedDescriptors;
    engine::Ref<engine::AudioClip> _buttonClickClip;
    engine::Ref<engine::AudioClip> _tapClickClip;
    engine::Ref<IAudioStream> _backgroundMusic;
    engine::EnumKey _backgroundMusicKey;
    engine::EnumKey _defaultBackgroundMusicKey;
    std::set<int64_t> _pointersDown;
    std::map<std::pair<engine::EnumKey, int>, engine::Ref<engine::AudioClip>> _sourcedClips;
};

}  // namespace core::audio
