/*
 * Turns a user volume into a decibel level and writes it to the mixer parameter of each configured
 * group it drives. Initialize must run first: it keeps the settings, indexes them by group type
 * and applies the stored volumes. After that the setters store and apply a value, while the fades
 * only apply one.
 */
#include "services/audio/audio_volume.hpp"

#include "engine/sound/audio_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <cmath>

namespace services::audio {

AudioVolume::AudioVolume()
    : _soundsVolume(std::make_unique<foundation::PlayerPrefsFloat>(std::string(SoundsVolumeKey), 1.0f)),
      _musicVolume(std::make_unique<foundation::PlayerPrefsFloat>(std::string(MusicVolumeKey), 1.0f)) {}

// Clamping at zero comes before the root, since the root of a negative number is NaN. For volume
// 0.25 and full level -10 the factor is 0.5, giving 0.5 * 70 - 80 = -45.
float AudioVolume::Level(float volume, float maxVolumeValue) {
    float factor = std::min(std::sqrt(std::max(volume, 0.0f)), 1.0f);
    return factor * (maxVolumeValue - MinAudioVolumeValue) + MinAudioVolumeValue;
}

void AudioVolume::ChangeAudioGroupVolume(AudioGroupType groupKey, float volumeValue) {
    auto found = _audioGroupSettings.find(groupKey);
    // A group that is listed but has no settings entry is skipped silently, as is any change made
    // while no audio system exists.
    if (found == _audioGroupSettings.end() || !engine::AudioSystem::Exists()) return;
    engine::AudioSystem::Current().Mixer().SetParameter(found->second.VolumeKey,
                                                        Level(volumeValue, found->second.MaxVolumeValue));
}

void AudioVolume::ChangeAudioGroupsVolume(const std::vector<AudioGroupType>& groups, float volume) {
    for (auto group : groups) ChangeAudioGroupVolume(group, volume);
}

void AudioVolume::Initialize(const AudioSettings* audioSettings) {
    if (!audioSettings) throw std::invalid_argument("Audio groups: initialization failed. AudioSettings can`t be null");
    // A copy is kept, so the caller's settings need not outlive this call.
    _audioSettings = *audioSettings;
    _audioGroupSettings.clear();
    // A repeated group type overwrites the earlier entry.
    for (const auto& group : _audioSettings->GroupsSettings) _audioGroupSettings[group.GroupType] = group;
    ChangeAudioGroupsVolume(_audioSettings->SoundsAudioGroups, SoundsVolume());
    ChangeAudioGroupsVolume(_audioSettings->MusicAudioGroups, MusicVolume());
    foundation::DevLog::LogMessage(foundation::LogTags::Audio(), "Audio groups: initialized");
}

void AudioVolume::SetSoundsVolume(float value) {
    if (value == SoundsVolume()) return;
    _soundsVolume->SetValue(value);
    // Before Initialize the value is only stored; Initialize applies it later.
    if (_audioSettings) ChangeAudioGroupsVolume(_audioSettings->SoundsAudioGroups, SoundsVolume());
}

void AudioVolume::SetMusicVolume(float value) {
    if (value == MusicVolume()) return;
    _musicVolume->SetValue(value);
    if (_audioSettings) ChangeAudioGroupsVolume(_audioSettings->MusicAudioGroups, MusicVolume());
}

void AudioVolume::FadeSoundsVolume(float value) {
    if (_audioSettings) ChangeAudioGroupsVolume(_audioSettings->SoundsAudioGroups, value);
}

void AudioVolume::FadeMusicVolume(float value) {
    if (_audioSettings) ChangeAudioGroupsVolume(_audioSettings->MusicAudioGroups, value);
}

}  // namespace services::audio
