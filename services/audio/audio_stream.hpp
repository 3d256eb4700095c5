#pragma once
// Playable streams of audio clips on engine sources borrowed from a pool per audio group. A stream
// is the handle of one playback: it counts down its length on the frame clock, completes, and
// gives its source back. A borrowed source always takes the stream's own volume, pitch and loop.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/tween/ease.hpp"
#include "services/localization/language.hpp"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace services::audio {

PELLO_ENUM(AudioGroupType, int32_t, Master = 0, Music, Effects, Actions, Voice)
PELLO_ENUM(AudioAction, int32_t, ButtonClick = 0, Tap)

class IAudioStreamSettings {
public:
    virtual ~IAudioStreamSettings() = default;
    virtual bool IsAutoDispose() const = 0;
    virtual void SetIsAutoDispose(bool autoDispose) = 0;
    virtual engine::Ease EaseIn() const = 0;
    virtual void SetEaseIn(engine::Ease ease) = 0;
    virtual engine::Ease EaseOut() const = 0;
    virtual void SetEaseOut(engine::Ease ease) = 0;
};

struct AudioStreamSettings final : IAudioStreamSettings {
    bool isAutoDispose = true;
    engine::Ease easeIn = engine::Ease::Linear;
    engine::Ease easeOut = engine::Ease::Linear;
    bool IsAutoDispose() const override { return isAutoDispose; }
    void SetIsAutoDispose(bool autoDispose) override { isAutoDispose = autoDispose; }
    engine::Ease EaseIn() const override { return easeIn; }
    void SetEaseIn(engine::Ease ease) override { easeIn = ease; }
    engine::Ease EaseOut() const override { return easeOut; }
    void SetEaseOut(engine::Ease ease) override { easeOut = ease; }
};

struct AudioGroupSettings {
    AudioGroupType GroupType = AudioGroupType::Master;
    int SourceCount = 0;
    bool IsExtendable = false;
    std::string VolumeKey;     // the mixer's exposed volume parameter of the group
    float MaxVolumeValue = 0;  // decibels at full volume
    engine::MixerGroup MixerGroup = engine::MixerGroup::Master;
    AudioStreamSettings StreamSettings;
};

struct AudioSettings {
    std::vector<AudioGroupType> MusicAudioGroups;
    std::vector<AudioGroupType> SoundsAudioGroups;
    std::vector<AudioGroupSettings> GroupsSettings;
    static constexpr std::string_view ResourcePath = "Audio/AudioSettings";
    // Reads the settings asset's JSON; throws std::invalid_argument.
    static AudioSettings FromJson(const std::string& json);
    // The shipped asset; nothing when the resource is missing.
    static std::optional<AudioSettings> Load();
};

class IAudioStream : public engine::Object {
public:
    virtual bool IsValid() const = 0;
    virtual float Length() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual engine::AudioClip* AudioClip() const = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
    virtual void TogglePause() = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
    // Null when no source could be borrowed.
    virtual IAudioStream* Play() = 0;
    virtual IAudioStream* PlayForSeconds(float secondsToPlay) = 0;
    virtual void Stop(bool needToComplete) = 0;
    virtual void Dispose() = 0;
    engine::Event<> onComplete;
    engine::Event<bool> onPause;
    engine::Event<IAudioStream*> onDisposed;
};

// The seconds a sound that a play call returned lasts: 0 when nothing plays.
inline float LengthOf(const engine::Ref<IAudioStream>& stream) {
    return stream && stream->IsValid() ? stream->Length() : 0.0f;
}

class IAudioStreamsContainer {
public:
    virtual ~IAudioStreamsContainer() = default;
    virtual void AddAudioStream(IAudioStream* stream) = 0;
    virtual void RemoveAudioStream(IAudioStream* stream) = 0;
};

class AudioSourcePool final {
public:
    AudioSourcePool(int count, engine::MixerGroup group, bool isExtendable, engine::SceneObject& root);
    engine::AudioSource* GetFreeObject();
    void ReturnObject(engine::AudioSource* source);
    void AddObject(engine::AudioSource* source);
    void RemoveObject(engine::AudioSource* source);
    size_t Count() const noexcept { return _allObjects.size(); }
    // Every source of the pool, free or in use.
    const std::vector<engine::Handle<engine::AudioSource>>& AllObjects() const noexcept { return _allObjects; }

private:
    engine::AudioSource* Create();
    bool _isExtendable = false;
    engine::MixerGroup _group;
    engine::Handle<engine::SceneObject> _root;
    std::vector<engine::Handle<engine::AudioSource>> _allObjects;
    std::vector<engine::Handle<engine::AudioSource>> _notInUseObjects;
};

class AudioStream final : public IAudioStream, public IAudioStreamSettings {
public:
    AudioStream(engine::Ref<engine::AudioClip> clip, engine::AudioSource* source, IAudioStreamsContainer* container,
                AudioSourcePool* pool);
    ~AudioStream() override;

    bool IsValid() const override { return _isValid; }
    float Length() const override;
    float Volume() const override { return _volume; }
    void SetVolume(float volume) override;
    float Pitch() const override { return _pitch; }
    void SetPitch(float pitch) override;
    bool Loop() const override { return _loop; }
    void SetLoop(bool loop) override;
    engine::AudioClip* AudioClip() const override { return _clip.Raw(); }
    void Pause() override;
    void Unpause() override;
    void TogglePause() override;
    void Mute() override;
    void UnMute() override;
    IAudioStream* Play() override;
    IAudioStream* PlayForSeconds(float secondsToPlay) override;
    void Stop(bool needToComplete) override;
    void Dispose() override;

    bool IsAutoDispose() const override { return _isAutoDispose; }
    void SetIsAutoDispose(bool autoDispose) override { _isAutoDispose = autoDispose; }
    engine::Ease EaseIn() const override { return _easeIn; }
    void SetEaseIn(engine::Ease ease) override { _easeIn = ease; }
    engine::Ease EaseOut() const override { return _easeOut; }
    void SetEaseOut(engine::Ease ease) override { _easeOut = ease; }

private:
    void Borrowed(engine::AudioSource* source);
    void StartCountdown(float seconds);
    void StopCountdown();
    engine::Task<> CountdownAsync(uint64_t generation);

    bool _isPaused = false;
    bool _loop = false;
    bool _isAutoDispose = true;
    float _volume = 1;
    float _pitch = 1;
    float _leftTime = 0;
    uint64_t _countdown = 0;  // the running countdown's number; 0 when none runs
    engine::Handle<engine::AudioSource> _audioSource;
    float _volumeBeforeMute = 1;
    bool _isMuted = false;
    bool _isValid = false;
    IAudioStreamsContainer* _audioStreamsContainer;
    AudioSourcePool* _audioSourcePool;
    engine::Ref<engine::AudioClip> _clip;
    engine::Ease _easeIn = engine::Ease::Linear;
    engine::Ease _easeOut = engine::Ease::Linear;
};

// The empty stream: every call is a warning and does nothing.
class NullAudioStream final : public IAudioStream {
public:
    bool IsValid() const override { return false; }
    float Length() const override { return 0; }
    float Volume() const override { return 0; }
    void SetVolume(float) override {}
    float Pitch() const override { return 0; }
    void SetPitch(float) override {}
    bool Loop() const override { return false; }
    void SetLoop(bool) override {}
    engine::AudioClip* AudioClip() const override { return nullptr; }
    void Pause() override;
    void Unpause() override;
    void TogglePause() override;
    void Mute() override;
    void UnMute() override;
    IAudioStream* Play() override;
    IAudioStream* PlayForSeconds(float) override;
    void Stop(bool) override;
    void Dispose() override;
};

class AudioStreamsGroup final : public IAudioStreamsContainer {
public:
    AudioStreamsGroup(const AudioGroupSettings& settings, engine::SceneObject& sourcesRoot);
    ~AudioStreamsGroup() override;
    // Null when the pool has no source to give.
    engine::Ref<AudioStream> GetNewAudioStream(engine::Ref<engine::AudioClip> clip);
    bool IsPlaying(const engine::AudioClip* clip) const;
    bool IsPlayingAny() const;
    void AddAudioStream(IAudioStream* stream) override;
    void RemoveAudioStream(IAudioStream* stream) override;
    void Dispose();
    const AudioSourcePool& Pool() const noexcept { return _pool; }

private:
    AudioSourcePool _pool;
    std::map<const engine::AudioClip*, std::vector<engine::Ref<IAudioStream>>> _activeAudioStreams;
};

// The app's audio controller, implemented by the application core. A sound key is any named
// enumeration's value.
class IAudioController {
public:
    virtual ~IAudioController() = default;
    virtual engine::Ref<IAudioStream> PlayCustomSound(engine::Ref<engine::AudioClip> audioClip,
                                                      AudioGroupType group) = 0;
    virtual engine::Ref<IAudioStream> PlaySound(engine::EnumKey soundKey, AudioGroupType group, bool localized) = 0;
    virtual engine::Ref<IAudioStream> PlaySound(engine::Ref<engine::AudioClip> audioClip, AudioGroupType group) = 0;
    virtual engine::Ref<IAudioStream> PlayLocalizedSound(engine::EnumKey soundKey, localization::Language language) = 0;
    // Starts reading the key's clip ahead (a voice line in the language when localized), so that
    // the play that follows finds it decoded; the play waits for what is not. A clip that cannot
    // be had fails at the play, as it would without this.
    virtual void PrefetchSound(engine::EnumKey soundKey, bool localized, localization::Language language) = 0;
    virtual engine::Ref<IAudioStream> PlayBackgroundMusic(engine::EnumKey backgroundMusicKey) = 0;
    virtual void StopBackgroundMusic() = 0;
    virtual void SetDefaultBackgroundMusic(engine::EnumKey backgroundMusic) = 0;
    virtual void PlayDefaultBackgroundMusic() = 0;
    virtual bool IsAudioGroupPlaying(AudioGroupType group) = 0;
    virtual bool IsSoundPlaying(const engine::AudioClip* audioClipToCheck) = 0;
    virtual bool IsSoundPlaying(const engine::AudioClip* audioClipToCheck, AudioGroupType group) = 0;
    virtual bool IsSoundPlaying(engine::EnumKey audioKey) = 0;
    virtual bool IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group) = 0;
    virtual bool IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group, localization::Language language) = 0;
};

}  // namespace services::audio
