/*
 * Runs a playback as a small state machine on the frame clock and mirrors it to a backend voice.
 * Play connects to the current AudioSystem on first use, creates the voice and opens a completion
 * source; Advance then moves the position each frame and calls Stop at the end, which completes
 * the waiters. The position kept here decides when a clip ends, not the voice. While a clip is
 * still decoding, the voice is held back and receives no start, pause or seek.
 */
#include "engine/sound/audio_source.hpp"

#include "engine/data/field_table.hpp"
#include "engine/sound/audio_backend.hpp"
#include "engine/sound/audio_system.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // Stopping comes first, so waiters of the old clip are resumed and the position is back at 0
    // before the new clip is in place.
    Stop();
    _clip = std::move(clip);
    _volume = 1;
    _pitch = 1;
    _loop = false;
}

void AudioSource::SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, MinPitch, MaxPitch);
    // The last pitch sent is remembered, so an unchanged value costs no backend call.
    if (_voice && _appliedPitch != _pitch) _voice->SetPitch(_appliedPitch = _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice) _voice->SetLoop(loop);
}

float AudioSource::EffectiveGain() const {
    if (_mute) return 0.0f;
    // A source that has not played yet has no system, and its group then counts as 1.
    float group = _system ? _system->Mixer().Gain(_group) : 1.0f;
    return _volume * group;
}

void AudioSource::Connect() {
    // Registering once per system is enough: the link stays through later stops and is dropped in
    // DetachFromSystem. Current() throws before anything is assigned when no system exists.
    if (_system) return;
    _system = &AudioSystem::Current();
    _system->Register(*this);
}

void AudioSource::Play() {
    if (!_clip) throw std::logic_error("AudioSource::Play without a clip");
    Connect();
    if (_state != State::Stopped) {
        Stop();
    }
    // The voice is kept after Stop and reused by the next Play.
    if (!_voice) _voice = _system->Backend().CreateVoice();
    _appliedGain = EffectiveGain();
    _appliedPitch = _pitch;
    _voice->SetGain(_appliedGain);
    _voice->SetPitch(_appliedPitch);
    // A held voice is started later by StartHeldVoice, from wherever the position is by then.
    _voiceHeld = !_clip->IsDecoded();
    if (!_voiceHeld) _voice->Start(*_clip, _time, _loop);
    _state = State::Playing;
    // Advance leaves the position alone during this frame, so a clip does not lose the frame it
    // was started in.
    _startFrame = _system->Frame();
    _ended.emplace();
}

void AudioSource::Play(Ref<AudioClip> clip) {
    SetClip(std::move(clip));
    Play();
}

Task<> AudioSource::PlayAsync(Ref<AudioClip> clip) {
    Play(std::move(clip));
    co_await WaitForEndAsync();
}

void AudioSource::StartHeldVoice(double seconds) {
    if (!_clip->IsDecoded()) {
        // A line shorter than that is waited for before it would end unheard.
        if (_time < LatestStart && _time + seconds * _pitch < _clip->Length()) return;
        _clip->WaitUntilDecoded();
    }
    _voiceHeld = false;
    _voice->Start(*_clip, _time, _loop);
}

void AudioSource::Stop() {
    if (_voice) _voice->Stop();
    _voiceHeld = false;
    _state = State::Stopped;
    _time = 0;
    Finish();
}

// Resumes the waiters last: they may start this source again.
void AudioSource::Finish() {
    // The member is emptied before the result is set, so a waiter that plays again gets a
    // completion source of its own, which this call does not touch.
    if (auto ended = std::exchange(_ended, std::nullopt)) ended->TrySetResult();
}

void AudioSource::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    // A held voice has nothing to pause; the state alone stops Advance from starting it.
    if (_voice && !_voiceHeld) _voice->SetPaused(true);
}

void AudioSource::UnPause() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    if (_voice && !_voiceHeld) {
        _voice->SetLoop(_loop);
        _voice->SetPaused(false);
    }
}

Task<> AudioSource::WaitForEndAsync() const {
    if (_state == State::Stopped || !_ended) return Task<>::Completed();
    return _ended->GetTask();
}

void AudioSource::SetTime(double seconds) {
    double length = _clip ? _clip->Length() : 0.0;
    _time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    // For a held voice the new position is enough, as it is read when the voice starts.
    if (_voice && _state != State::Stopped && !_voiceHeld) _voice->Seek(_time);
}

int64_t AudioSource::TimeSamples() const {
    if (!_clip) return 0;
    // Half a second at 48000 Hz is frame 24000; the minimum keeps rounding from passing the clip's
    // frame count.
    return std::min(static_cast<int64_t>(std::floor(_time * _clip->SampleRate())), _clip->SampleFrames());
}

void AudioSource::Advance(double seconds) {
    if (!_voice) return;
    float gain = EffectiveGain();
    // Mute, volume and mixer changes reach the voice here, once per frame, also while paused.
    if (gain != _appliedGain) _voice->SetGain(_appliedGain = gain);
    if (_state == State::Playing && _voiceHeld) StartHeldVoice(seconds);
    if (_state == State::Playing && !_voiceHeld) _voice->Update();
    if (_state != State::Playing || _system->Frame() == _startFrame) return;
    double length = _clip->Length();
    _time += seconds * _pitch;
    if (_time < length) return;
    if (_loop && length > 0) {
        // The overshoot is kept: 2.03 s into a clip of 2 s becomes 0.03 s, so loops do not drift.
        _time = std::fmod(_time, length);
        return;
    }
    Stop();
}

void AudioSource::DetachFromSystem() {
    if (_state != State::Stopped) Stop();
    // The voice belongs to the system's backend and has to go before it; the next Play connects
    // again.
    _voice.reset();
    _system = nullptr;
}

void AudioSource::OnDisabled() { Stop(); }

void AudioSource::OnDestroyed() {
    Stop();
    _voice.reset();
    Component::OnDestroyed();
}

void AudioSource::OnCreated() {
    // A clip starts from clean settings, so the authored ones are applied after it.
    float volume = _volume, pitch = _pitch;
    bool loop = _loop;
    // SetClip resets volume, pitch and loop, hence the copies above. Going back through the
    // setters also clamps the authored values.
    if (_authoredClip && !_clip) SetClip(ObjectOf(_authoredClip));
    SetVolume(volume);
    SetPitch(pitch);
    SetLoop(loop);
}

void AudioSource::OnStarted() {
    if (_playOnStart && _clip) Play();
}

void AudioSource::Fields(FieldTable<AudioSource>& t) {
    t.Add("clip", &AudioSource::_authoredClip);
    t.Add("group", &AudioSource::_group);
    t.Add("volume", &AudioSource::_volume);
    t.Add("pitch", &AudioSource::_pitch);
    t.Add("loop", &AudioSource::_loop);
    t.Add("mute", &AudioSource::_mute);
    t.Add("playOnStart", &AudioSource::_playOnStart);
}

}  // namespace engine
