/*
 * Plays sounds by key or by clip through one stream group per audio group type. A key is first
 * resolved to a clip, from the descriptors gathered in OnCreated or else from clipSource, whose
 * answers are cached; the clip then goes to a group, which hands out a stream. Where a step fails,
 * callers get the shared _emptyStream instead of a playing one, so the play methods compare with
 * it before starting anything. Background music is tracked apart by its key, and Update adds a tap
 * sound for new pointer presses.
 */
#include "core/audio/audio_controller.hpp"

#include "core/audio/audio_enums.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

namespace core::audio {

using foundation::DevLog;
using foundation::LogTags;

namespace {

// Where a sourced clip is kept: a voice line by its language, an effect apart from them all.
std::pair<engine::EnumKey, int> SourcedSlot(engine::EnumKey key, bool localized, Language language) {
    // The language of an effect is dropped here, so requests for one effect share a slot whatever
    // language they pass.
    return {key, localized ? static_cast<int>(language) : -2};
}

}  // namespace

void AudioController::Construct(std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    _localizationSystem = std::move(localizationSystem);
}

void AudioController::OnCreated() {
    // Settings assigned beforehand are kept. If there are none after loading either, no groups are
    // made and requests for a stream end in _emptyStream.
    if (!audioSettings) audioSettings = services::audio::AudioSettings::Load();
    auto& scene = Owner().GetScene();
    auto& root = scene.CreateObject(std::string(SourcesContainerName));
    if (audioSettings) {
        for (const auto& groupSettings : audioSettings->GroupsSettings) {
            auto& child = scene.CreateObject(
                fmt::format("{} [{}]", SourcesContainerName, engine::EnumName(groupSettings.GroupType)), &root);
            _groups[groupSettings.GroupType] =
                std::make_unique<services::audio::AudioStreamsGroup>(groupSettings, child);
        }
    }
    for (const auto& storage : sceneAudioData) {
        if (!storage) continue;
        // Descriptors are copied in storage order. The find methods return the first match, so an
        // earlier storage wins when two define the same key.
        _soundDescriptors.insert(_soundDescriptors.end(), storage->SoundDescriptors.begin(),
                                 storage->SoundDescriptors.end());
        _localizedDescriptors.insert(_localizedDescriptors.end(), storage->LocalizedSoundDescriptors.begin(),
                                     storage->LocalizedSoundDescriptors.end());
    }
}

void AudioController::Update(const engine::FrameTime&) {
    // The pointer check stands first so that it runs on each update, even with tap sounds off.
    // Otherwise the remembered pointers would go stale, and a finger already held could sound as a
    // new tap once they are switched on.
    if (PrimaryPointerWentDown() && _playSoundOnTap) PlayTapSound();
}

// Compares the event system's pointers with those of the previous call. With finger 0 held, a
// second finger does not count, because the remembered set is not empty; two fingers landing
// together on an empty screen give a single true. A newly listed mouse pointer counts even while
// fingers are down.
bool AudioController::PrimaryPointerWentDown() {
    if (!engine::EventSystem::Exists()) return false;
    std::set<int64_t> now;
    for (const auto& [id, data] : engine::EventSystem::Current().Pointers()) now.insert(id);
    bool wentDown = false;
    for (int64_t id : now) {
        if (_pointersDown.contains(id)) continue;
        // The mouse's button, or the first finger on an empty screen.
        if (id == engine::MouseTouchId || _pointersDown.empty()) wentDown = true;
    }
    // Replaced after the loop, which still needs the previous set.
    _pointersDown = std::move(now);
    return wentDown;
}

void AudioController::OnDestroyed() { Dispose(); }

void AudioController::Dispose() {
    // Dispose can be called directly and again from OnDestroyed; the second call does nothing.
    if (_disposed) return;
    _disposed = true;
    _backgroundMusic.Reset();
    for (auto& [type, group] : _groups) group->Dispose();
    // With the groups gone, NewStream finds none and later play requests return _emptyStream.
    _groups.clear();
}

// The result points into the descriptor list, so do not keep it across a change to that list.
SoundDescriptor* AudioController::FindDescriptor(engine::EnumKey key) {
    for (auto& descriptor : _soundDescriptors)
        if (descriptor.Key() == key) return &descriptor;
    return nullptr;
}

LocalizedSoundDescriptor* AudioController::FindLocalizedDescriptor(engine::EnumKey key) {
    for (auto& descriptor : _localizedDescriptors)
        if (descriptor.Key() == key) return &descriptor;
    return nullptr;
}

// Tries the descriptor's clip, then clipSource, and returns null with an optional error log if
// neither has a live clip. A localized key is looked up in the localized descriptors alone and
// never falls back to an effect or to another language.
engine::AudioClip* AudioController::TryToGetSoundClip(engine::EnumKey key, bool localized,
                                                      std::optional<Language> language) {
    if (!key.IsSet()) return nullptr;
    if (localized) {
        // An explicit language wins, then the current one, then English when no localization
        // system was given.
        Language wanted = language.value_or(_localizationSystem ? _localizationSystem->GetLanguage()
                                                                : services::localization::Language::English);
        engine::AudioClip* clip = nullptr;
        if (auto* descriptor = FindLocalizedDescriptor(key)) clip = descriptor->GetAudioClipByLanguage(wanted);
        if (clip && !clip->IsDestroyed()) return clip;
        if (auto* sourced = SourcedClip(key, true, wanted)) return sourced;
        if (_logEnabled)
            DevLog::LogError(LogTags::Audio(), fmt::format("There is no localized sound with key {} of {} language",
                                                           key.Name(), engine::EnumName(wanted)));
        return nullptr;
    }
    auto* descriptor = FindDescriptor(key);
    if (descriptor && descriptor->clip && !descriptor->clip->IsDestroyed()) return descriptor->clip.Raw();
    // English merely fills the parameter: the slot of an effect ignores it.
    if (auto* sourced = SourcedClip(key, false, Language::English)) return sourced;
    if (_logEnabled)
        DevLog::LogError(LogTags::Audio(), fmt::format("SoundDescriptor with key {} is empty", key.Name()));
    return nullptr;
}

engine::AudioClip* AudioController::SourcedClip(engine::EnumKey key, bool localized, Language language) {
    if (!clipSource) return nullptr;
    auto slot = SourcedSlot(key, localized, language);
    auto found = _sourcedClips.find(slot);
    // clipSource is asked once per slot and its answer is kept even when empty, so repeated
    // requests for a missing sound do not ask again.
    if (found == _sourcedClips.end()) found = _sourcedClips.emplace(slot, clipSource(key, localized, language)).first;
    return found->second && !found->second->IsDestroyed() ? found->second.Raw() : nullptr;
}

// Gives _emptyStream for a null clip, for a group without settings and when the group hands out no
// stream, so callers need a single comparison to detect failure.
engine::Ref<IAudioStream> AudioController::NewStream(engine::AudioClip* clip, AudioGroupType group) {
    auto found = _groups.find(group);
    if (!clip || found == _groups.end()) return _emptyStream;
    auto stream = found->second->GetNewAudioStream(engine::Ref<engine::AudioClip>(clip));
    if (!stream) return _emptyStream;
    return stream;
}

// Starts a real stream and passes the empty one through untouched, so it can wrap the result of
// GetSound or NewStream directly.
engine::Ref<IAudioStream> AudioController::Played(engine::Ref<IAudioStream> stream) {
    if (stream != _emptyStream) stream->Play();
    return stream;
}

engine::Ref<IAudioStream> AudioController::GetSound(engine::EnumKey soundKey, AudioGroupType group, bool localized,
                                                    std::optional<Language> language) {
    auto* clip = TryToGetSoundClip(soundKey, localized, language);
    if (!clip) return _emptyStream;
    return NewStream(clip, group);
}

engine::Ref<IAudioStream> AudioController::PlaySound(engine::EnumKey soundKey, AudioGroupType group, bool localized) {
    // A localized sound asked for here speaks the current language.
    return Played(GetSound(soundKey, group, localized));
}

engine::Ref<IAudioStream> AudioController::PlaySoundForSeconds(engine::EnumKey soundKey, float seconds,
                                                               AudioGroupType group, bool localized) {
    auto stream = GetSound(soundKey, group, localized);
    if (stream != _emptyStream) stream->PlayForSeconds(seconds);
    return stream;
}

engine::Ref<IAudioStream> AudioController::PlaySound(engine::Ref<engine::AudioClip> audioClip, AudioGroupType group) {
    return Played(NewStream(audioClip.Raw(), group));
}

engine::Ref<IAudioStream> AudioController::PlayCustomSound(engine::Ref<engine::AudioClip> audioClip,
                                                           AudioGroupType group) {
    return Played(NewStream(audioClip.Raw(), group));
}

// Plays in the Voice group and in the given language, whatever the current language is.
engine::Ref<IAudioStream> AudioController::PlayLocalizedSound(engine::EnumKey soundKey, Language language) {
    auto* clip = TryToGetSoundClip(soundKey, true, language);
    if (!clip) return _emptyStream;
    return Played(NewStream(clip, AudioGroupType::Voice));
}

// Asks for a clip ahead of time when playing it would have to go to clipSource. Nothing is
// requested for an unset key, for a sound whose descriptor already holds a clip, or without a
// clipPrefetch callback.
void AudioController::PrefetchSound(engine::EnumKey soundKey, bool localized, Language language) {
    if (!clipPrefetch || !soundKey.IsSet()) return;
    if (localized) {
        auto* descriptor = FindLocalizedDescriptor(soundKey);
        if (auto* clip = descriptor ? descriptor->GetAudioClipByLanguage(language) : nullptr;
            clip && !clip->IsDestroyed())
            return;
    } else if (auto* descriptor = FindDescriptor(soundKey); descriptor && descriptor->clip) {
        return;
    }
    // A slot in the cache has already been answered by clipSource, so there is nothing left to
    // fetch ahead.
    if (_sourcedClips.contains(SourcedSlot(soundKey, localized, language))) return;
    clipPrefetch(soundKey, localized, language);
}

engine::Ref<IAudioStream> AudioController::PlayBackgroundMusic(engine::EnumKey backgroundMusicKey) {
    // Asking for the current music again returns its stream without a restart, so screens sharing
    // a theme can each request it.
    if (backgroundMusicKey == _backgroundMusicKey) return _backgroundMusic ? _backgroundMusic : _emptyStream;
    // Stored before the lookup, so the key counts as current even if no clip is found for it; a
    // change of key or StopBackgroundMusic clears the way for another lookup.
    _backgroundMusicKey = backgroundMusicKey;
    if (_backgroundMusic && _backgroundMusic != _emptyStream) _backgroundMusic->Stop(true);
    auto* clip = TryToGetSoundClip(backgroundMusicKey, false, std::nullopt);
    auto stream = clip ? NewStream(clip, AudioGroupType::Music) : _emptyStream;
    if (stream != _emptyStream) {
        stream->Play();
        stream->SetLoop(true);
    }
    _backgroundMusic = stream;
    return stream;
}

void AudioController::StopBackgroundMusic() {
    // Without this reset, asking for the same music again would return early in
    // PlayBackgroundMusic and start nothing.
    _backgroundMusicKey = {};
    if (_backgroundMusic && _backgroundMusic != _emptyStream) _backgroundMusic->Stop(true);
    _backgroundMusic.Reset();
}

// The first key that is set stays; later calls change nothing.
void AudioController::SetDefaultBackgroundMusic(engine::EnumKey backgroundMusic) {
    if (!_defaultBackgroundMusicKey.IsSet()) _defaultBackgroundMusicKey = backgroundMusic;
}

// Goes through PlayBackgroundMusic, so default music that is already current is not restarted.
void AudioController::PlayDefaultBackgroundMusic() {
    if (_defaultBackgroundMusicKey.IsSet()) PlayBackgroundMusic(_defaultBackgroundMusicKey);
}

// A group type without settings has no entry and reads as not playing.
bool AudioController::IsAudioGroupPlaying(AudioGroupType group) {
    auto found = _groups.find(group);
    return found != _groups.end() && found->second->IsPlayingAny();
}

bool AudioController::IsSoundPlaying(const engine::AudioClip* audioClipToCheck) {
    for (const auto& [type, group] : _groups)
        if (group->IsPlaying(audioClipToCheck)) return true;
    return false;
}

bool AudioController::IsSoundPlaying(const engine::AudioClip* audioClipToCheck, AudioGroupType group) {
    auto found = _groups.find(group);
    return found != _groups.end() && found->second->IsPlaying(audioClipToCheck);
}

// Resolves the key as an effect; for a voice line use the overload that takes a language. The
// lookup is the one used for playing, so this question can itself call clipSource or log a missing
// sound.
bool AudioController::IsSoundPlaying(engine::EnumKey audioKey) {
    auto* clip = TryToGetSoundClip(audioKey, false, std::nullopt);
    return clip && IsSoundPlaying(clip);
}

bool AudioController::IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group) {
    auto* clip = TryToGetSoundClip(audioKey, false, std::nullopt);
    return clip && IsSoundPlaying(clip, group);
}

bool AudioController::IsSoundPlaying(engine::EnumKey audioKey, AudioGroupType group, Language language) {
    auto* clip = TryToGetSoundClip(audioKey, true, language);
    return clip && IsSoundPlaying(clip, group);
}

// The clip is remembered once found. Until then the descriptors are searched on each call, so a
// descriptor that gains its clip later is still picked up.
engine::AudioClip* AudioController::ButtonClickClip() {
    if (!_buttonClickClip)
        if (auto* descriptor = FindDescriptor(CommonAudioEnum::Tap_8)) _buttonClickClip = descriptor->clip;
    return _buttonClickClip.Raw();
}

engine::AudioClip* AudioController::TapClickClip() {
    if (!_tapClickClip)
        if (auto* descriptor = FindDescriptor(CommonAudioEnum::Tap_0)) _tapClickClip = descriptor->clip;
    return _tapClickClip.Raw();
}

// Does not look at _playSoundOnTap, which Update checks, so a direct call sounds even when
// automatic tap sounds are off.
void AudioController::PlayTapSound() {
    if (auto* clip = TapClickClip())
        PlayCustomSound(engine::Ref<engine::AudioClip>(clip), AudioGroupType::Effects);
    else if (_logEnabled)
        DevLog::LogWarning(LogTags::Audio(), "Tap sound is not assigned");
}

void AudioController::PlayButtonClickSound() {
    if (auto* clip = ButtonClickClip())
        PlayCustomSound(engine::Ref<engine::AudioClip>(clip), AudioGroupType::Effects);
    else if (_logEnabled)
        DevLog::LogWarning(LogTags::Audio(), "Button click sound is not assigned");
}

}  // namespace core::audio
