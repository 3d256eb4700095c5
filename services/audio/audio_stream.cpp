/*
 * Lends engine audio sources to playbacks and takes them back when they end. AudioStreamsGroup
 * takes a free source from its pool and wraps it in an AudioStream, whose constructor sets the
 * source up and registers the stream with the group. Playing starts a countdown; its end (with
 * auto-dispose on) or Stop leads to Dispose, which returns the source and drops the group's
 * reference. A disposed stream can be played again: it borrows a free source and registers anew.
 * Streams hold raw pointers to the group and its pool, so both must outlive their use.
 */
#include "services/audio/audio_stream.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

namespace services::audio {
namespace {

using foundation::DevLog;

void Warn(std::string_view message) { DevLog::LogWarning(foundation::LogTags::Audio(), message); }

}  // namespace

AudioSettings AudioSettings::FromJson(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("AudioSettings is no JSON object");
    auto groups = [](const nlohmann::json& list) {
        std::vector<AudioGroupType> result;
        for (const auto& name : list) result.push_back(engine::ParseEnum<AudioGroupType>(name.get<std::string>()));
        return result;
    };
    try {
        AudioSettings settings;
        settings.MusicAudioGroups = groups(json.value("MusicAudioGroups", nlohmann::json::array()));
        settings.SoundsAudioGroups = groups(json.value("SoundsAudioGroups", nlohmann::json::array()));
        for (const auto& entry : json.value("GroupsSettings", nlohmann::json::array())) {
            AudioGroupSettings group;
            // GroupType is the one required key: at() throws when it is missing, while the others
            // have defaults. An entry with nothing else gets one source, in a fixed pool, on
            // Master.
            group.GroupType = engine::ParseEnum<AudioGroupType>(entry.at("GroupType").get<std::string>());
            group.SourceCount = entry.value("SourceCount", 1);
            group.IsExtendable = entry.value("IsExtendable", false);
            group.VolumeKey = entry.value("VolumeKey", std::string());
            group.MaxVolumeValue = entry.value("MaxVolumeValue", 0.0f);
            auto mixer = engine::AudioMixer::ParseGroup(entry.value("MixerGroup", std::string("Master")));
            if (!mixer) throw std::invalid_argument("unknown mixer group in AudioSettings");
            group.MixerGroup = *mixer;
            settings.GroupsSettings.push_back(std::move(group));
        }
        return settings;
    } catch (const std::exception& error) {
        // Wrong JSON types and the check above all leave as one exception type. An unknown mixer
        // group reads "AudioSettings: unknown mixer group in AudioSettings".
        throw std::invalid_argument(std::string("AudioSettings: ") + error.what());
    }
}

std::optional<AudioSettings> AudioSettings::Load() {
    auto text = Resources::LoadText(std::string(ResourcePath));
    if (!text) return std::nullopt;
    return FromJson(*text);
}

AudioSourcePool::AudioSourcePool(int count, engine::MixerGroup group, bool isExtendable, engine::SceneObject& root)
    : _group(group), _root(&root) {
    _isExtendable = true;  // the first sources are added even to a fixed pool
    for (int i = 0; i < count; ++i) AddObject(Create());
    // From here on a fixed pool ignores AddObject and RemoveObject, so one built with 3 sources
    // keeps 3 handles.
    _isExtendable = isExtendable;
}

engine::AudioSource* AudioSourcePool::Create() { return &_root->AddComponent<engine::AudioSource>(); }

void AudioSourcePool::AddObject(engine::AudioSource* source) {
    if (!_isExtendable) return;
    source->SetGroup(_group);
    _allObjects.emplace_back(source);
    _notInUseObjects.emplace_back(source);
}

void AudioSourcePool::RemoveObject(engine::AudioSource* source) {
    if (!_isExtendable) return;
    std::erase_if(_allObjects, [&](const auto& handle) { return handle.TryGet() == source; });
    std::erase_if(_notInUseObjects, [&](const auto& handle) { return handle.TryGet() == source; });
}

engine::AudioSource* AudioSourcePool::GetFreeObject() {
    // Handles of destroyed sources go first, so that the front one taken below is live.
    std::erase_if(_notInUseObjects, [](const auto& handle) { return !handle.TryGet(); });
    if (_notInUseObjects.empty()) {
        if (!_isExtendable || !_root) return nullptr;
        AddObject(Create());
    }
    // Sources leave at the front and return at the back, so they take turns: with A and B free,
    // the first call gives A, and once A is back the next gives B.
    auto* source = _notInUseObjects.front().TryGet();
    _notInUseObjects.erase(_notInUseObjects.begin());
    return source;
}

void AudioSourcePool::ReturnObject(engine::AudioSource* source) {
    bool ours =
        std::any_of(_allObjects.begin(), _allObjects.end(), [&](const auto& h) { return h.TryGet() == source; });
    if (!ours) return;
    _notInUseObjects.emplace_back(source);
    source->Stop();
}

AudioStream::AudioStream(engine::Ref<engine::AudioClip> clip, engine::AudioSource* source,
                         IAudioStreamsContainer* container, AudioSourcePool* pool)
    : _audioStreamsContainer(container), _audioSourcePool(pool), _clip(std::move(clip)) {
    if (!source) {
        DevLog::LogError(foundation::LogTags::Audio(), "You can`t create AudioStream without AudioSource");
        return;
    }
    Borrowed(source);
}

AudioStream::~AudioStream() = default;

// Runs at construction and when a disposed stream is played again, so volume, pitch and loop set
// while it had no source take effect here. Registration comes last, once the stream is valid.
void AudioStream::Borrowed(engine::AudioSource* source) {
    _audioSource = engine::Handle<engine::AudioSource>(source);
    // A source comes back from earlier streams as they left it: it takes this stream's settings.
    source->SetClip(_clip);
    source->SetVolume(_isMuted ? 0.0f : _volume);
    source->SetPitch(_pitch);
    source->SetLoop(_loop);
    _isValid = true;
    if (_audioStreamsContainer) _audioStreamsContainer->AddAudioStream(this);
}

float AudioStream::Length() const { return _isValid && _clip ? static_cast<float>(_clip->Length()) : 0.0f; }

void AudioStream::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto* source = _audioSource.TryGet(); _isValid && source) source->SetVolume(_volume);
}

void AudioStream::SetPitch(float pitch) {
    _pitch = pitch;
    if (auto* source = _audioSource.TryGet(); _isValid && source) source->SetPitch(pitch);
}

// Looping stops the countdown but leaves _leftTime as it was. Switching it off counts down the
// shorter of the clip's rest and the time left: a 10 s clip at position 4 with 10 s left gets 6 s,
// with 2 s left it gets 2 s.
void AudioStream::SetLoop(bool loop) {
    if (!_isValid) return;
    if (loop) {
        StopCountdown();
    } else {
        auto* source = _audioSource.TryGet();
        float played = source ? static_cast<float>(source->Time()) : 0.0f;
        StartCountdown(std::min(Length() - played, _leftTime));
    }
    _loop = loop;
    if (auto* source = _audioSource.TryGet()) source->SetLoop(loop);
}

void AudioStream::StartCountdown(float seconds) {
    _leftTime = seconds;
    CountdownAsync(++_countdown).Forget();
}

void AudioStream::StopCountdown() { ++_countdown; }

// A countdown runs only while _countdown equals the number it started with. If countdown 1 is
// paused (2) and resumed (3) within a frame, it wakes to find 3 and leaves before taking time off,
// so that only countdown 3 reduces _leftTime.
engine::Task<> AudioStream::CountdownAsync(uint64_t generation) {
    while (generation == _countdown) {
        if (_leftTime <= 0) {
            _countdown = 0;
            // Has to precede Dispose, which clears these handlers. With auto-dispose off the
            // stream stays valid and keeps its source.
            onComplete.Raise();
            if (_isAutoDispose) Dispose();
            co_return;
        }
        co_await engine::NextFrame();
        if (generation != _countdown) co_return;
        _leftTime -= engine::Scheduler::Current().Time().deltaTime;
    }
}

IAudioStream* AudioStream::PlayForSeconds(float secondsToPlay) {
    if (!_isValid) {
        auto* source = _audioSourcePool ? _audioSourcePool->GetFreeObject() : nullptr;
        if (!source) return nullptr;
        Borrowed(source);
    }
    _audioSource->Play();
    // A stream disposed while paused still has this flag set; if it stayed, the next Pause would
    // return at once.
    _isPaused = false;
    StartCountdown(std::min(static_cast<float>(_clip->Length()), secondsToPlay));
    return this;
}

// Asks the clip itself, since Length() is 0 for a disposed stream and a replay would then complete
// immediately.
IAudioStream* AudioStream::Play() { return PlayForSeconds(_clip ? static_cast<float>(_clip->Length()) : 0.0f); }

void AudioStream::Pause() {
    if (_isPaused) return;
    _isPaused = true;
    if (auto* source = _audioSource.TryGet()) source->Pause();
    // _leftTime is kept, so Unpause goes on from it: a 10 s clip paused after 4 s has 6 s to go.
    StopCountdown();
    onPause.Raise(true);
}

void AudioStream::Unpause() {
    if (!_isPaused) return;
    _isPaused = false;
    if (auto* source = _audioSource.TryGet()) source->UnPause();
    // A looping stream plays until it is stopped: it gets no countdown back.
    if (!_loop) StartCountdown(_leftTime);
    onPause.Raise(false);
}

void AudioStream::TogglePause() {
    if (_isPaused)
        Unpause();
    else
        Pause();
}

void AudioStream::Mute() {
    if (!_isValid || _isMuted) return;
    // Saved first because SetVolume(0) overwrites _volume: a stream at 0.7 reports 0 once muted
    // and returns to 0.7 on UnMute.
    _volumeBeforeMute = _volume;
    SetVolume(0);
    _isMuted = true;
}

void AudioStream::UnMute() {
    if (!_isValid || !_isMuted) return;
    _isMuted = false;
    SetVolume(_volumeBeforeMute);
}

// Completion is raised before Dispose drops its handlers, and even when the stream is no longer
// valid. The source goes back whatever the auto-dispose setting.
void AudioStream::Stop(bool needToComplete) {
    if (needToComplete) onComplete.Raise();
    if (!_isValid) return;
    if (auto* source = _audioSource.TryGet()) source->Stop();
    Dispose();
}

// A replayed stream starts without its earlier onComplete and onPause handlers. onDisposed is not
// cleared and is raised last, when the stream is already invalid; a repeated call raises it again
// but leaves the container alone.
void AudioStream::Dispose() {
    engine::Ref<AudioStream> keepAlive(this);  // the group may hold the last reference
    onComplete.Clear();
    onPause.Clear();
    StopCountdown();
    if (auto* source = _audioSource.TryGet(); source && _audioSourcePool) _audioSourcePool->ReturnObject(source);
    _audioSource = {};
    bool wasValid = _isValid;
    _isValid = false;
    if (wasValid && _audioStreamsContainer) _audioStreamsContainer->RemoveAudioStream(this);
    onDisposed.Raise(this);
}

void NullAudioStream::Pause() { Warn("You are tying to pause empty audio stream"); }
void NullAudioStream::Unpause() { Warn("You are tying to unpause empty audio stream"); }
void NullAudioStream::TogglePause() { Warn("You are trying to toggle pause empty audio stream"); }
void NullAudioStream::Mute() { Warn("You are trying to mute empty audio stream"); }
void NullAudioStream::UnMute() { Warn("You are trying to unmute empty audio stream"); }
IAudioStream* NullAudioStream::Play() {
    Warn("You are trying to play empty audio stream");
    return this;
}
IAudioStream* NullAudioStream::PlayForSeconds(float) {
    Warn("You are trying to play for seconds empty audio stream");
    return this;
}
void NullAudioStream::Stop(bool) { Warn("You are trying to stop empty audio stream"); }
void NullAudioStream::Dispose() { Warn("You are trying to dispose empty audio stream"); }

AudioStreamsGroup::AudioStreamsGroup(const AudioGroupSettings& settings, engine::SceneObject& sourcesRoot)
    : _pool(settings.SourceCount, settings.MixerGroup, settings.IsExtendable, sourcesRoot) {}

// Runs before the members are destroyed, so the streams can still return their sources to _pool.
AudioStreamsGroup::~AudioStreamsGroup() { Dispose(); }

engine::Ref<AudioStream> AudioStreamsGroup::GetNewAudioStream(engine::Ref<engine::AudioClip> clip) {
    auto* source = _pool.GetFreeObject();
    if (!source) return {};
    return engine::New<AudioStream>(std::move(clip), source, this, &_pool);
}

// A stream counts from borrowing its source until its disposal, so a paused or not yet started one
// counts too.
bool AudioStreamsGroup::IsPlaying(const engine::AudioClip* clip) const {
    return clip && _activeAudioStreams.contains(clip);
}

bool AudioStreamsGroup::IsPlayingAny() const { return !_activeAudioStreams.empty(); }

void AudioStreamsGroup::AddAudioStream(IAudioStream* stream) {
    if (!stream) {
        DevLog::LogError(foundation::LogTags::Audio(), "You are trying to add empty audio stream to audio group");
        return;
    }
    _activeAudioStreams[stream->AudioClip()].push_back(engine::Ref<IAudioStream>(stream));
}

void AudioStreamsGroup::RemoveAudioStream(IAudioStream* stream) {
    if (!stream || !stream->AudioClip()) return;
    auto found = _activeAudioStreams.find(stream->AudioClip());
    if (found == _activeAudioStreams.end()) return;
    std::erase_if(found->second, [&](const auto& entry) { return entry.Raw() == stream; });
    // An emptied list must go, because IsPlaying and IsPlayingAny look only at the map's entries.
    if (found->second.empty()) _activeAudioStreams.erase(found);
}

void AudioStreamsGroup::Dispose() {
    // Each stream's Dispose calls back into RemoveAudioStream, which would erase from the list
    // being walked. The moved lists are out of its reach and keep the streams alive through the
    // loop.
    auto streams = std::move(_activeAudioStreams);
    _activeAudioStreams.clear();
    for (auto& [clip, list] : streams)
        for (auto& stream : list) stream->Dispose();
}

}  // namespace services::audio
