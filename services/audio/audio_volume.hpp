#pragma once
// The two user volumes, sounds and music (0..1, kept across runs), turned into mixer levels of
// the groups each drives: level = min(sqrt(v), 1) * (full level + 80) - 80 decibels.

#include "foundation/storage/player_prefs_property.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>

namespace services::audio {

class AudioVolume final {
public:
    static constexpr float MinAudioVolumeValue = -80.0f;
    static constexpr std::string_view SoundsVolumeKey = "SoundsVolume";
    static constexpr std::string_view MusicVolumeKey = "MusicVolume";

    AudioVolume();
    float SoundsVolume() const { return _soundsVolume->Value(); }
    void SetSoundsVolume(float value);
    float MusicVolume() const { return _musicVolume->Value(); }
    void SetMusicVolume(float value);
    // Applies without storing.
    void FadeSoundsVolume(float value);
    void FadeMusicVolume(float value);
    // Throws std::invalid_argument "Audio groups: initialization failed. AudioSettings can`t be null".
    void Initialize(const AudioSettings* audioSettings);
    void ChangeAudioGroupsVolume(const std::vector<AudioGroupType>& groups, float volume);
    void ChangeAudioGroupVolume(AudioGroupType groupKey, float volumeValue);
    static float Level(float volume, float maxVolumeValue);

private:
    std::optional<AudioSettings> _audioSettings;
    std::map<AudioGroupType, AudioGroupSettings> _audioGroupSettings;
    std::unique_ptr<foundation::PlayerPrefsFloat> _soundsVolume;
    std::unique_ptr<foundation::PlayerPrefsFloat> _musicVolume;
};

}  // namespace services::audio
