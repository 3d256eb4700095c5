/*
 * Moves a mouth by showing one frame at a time for the length of a sound or a number of seconds,
 * and separately plays sounds named by animation events. Both play calls meet in Start, which ends
 * the current playback, links the caller's token with the component's own and hands Run a new
 * number. Run then picks frames until time is up, showing the idle frame in silent stretches of
 * the clip. The number lets EndPlayback ignore a run that has been replaced. The event player
 * needs Initialize before its first sound.
 */
#include "games/elements/fun/lip_sync.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "games/elements/fun/fun_wait.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::fun {

// --- fake lip sync ---

void FakeLipSync::StateSkipFrames::Fields(engine::FieldTable<StateSkipFrames>& t) {
    t.Add("state", &StateSkipFrames::State);
    t.Add("skipFrames", &StateSkipFrames::SkipFrames);
}

void FakeLipSync::Fields(engine::FieldTable<FakeLipSync>& t) {
    t.Add("mouthFrames", &FakeLipSync::mouthFrames);
    t.Add("stateSkipConfig", &FakeLipSync::stateSkipConfig);
    t.Add("minFrameTime", &FakeLipSync::minFrameTime);
    t.Add("maxFrameTime", &FakeLipSync::maxFrameTime);
    t.Add("repeatChance", &FakeLipSync::repeatChance);
    t.Add("idleChance", &FakeLipSync::idleChance);
    t.Add("randomIndexChance", &FakeLipSync::randomIndexChance);
    t.Add("changeDirectionChance", &FakeLipSync::changeDirectionChance);
    t.Add("idleFrameIndex", &FakeLipSync::_idleFrameIndex);
    t.Add("useSilenceFromClip", &FakeLipSync::useSilenceFromClip);
    t.Add("silenceThreshold", &FakeLipSync::silenceThreshold);
    t.Add("sampleWindow", &FakeLipSync::sampleWindow);
}

int FakeLipSync::MaxIndex() const noexcept {
    // An empty list gives 0 as well, which keeps the clamps' upper bound from falling below the
    // lower.
    return mouthFrames.empty() ? 0 : static_cast<int>(mouthFrames.size()) - 1;
}

void FakeLipSync::SetIdleFrameIndex(int index) {
    _idleFrameIndex = std::clamp(index, 0, MaxIndex());
    if (!_isPlaying) ShowIdle();
}

void FakeLipSync::SetFrame(int index) {
    if (mouthFrames.empty()) return;
    int shown = std::clamp(index, 0, MaxIndex());
    for (int i = 0; i <= MaxIndex(); ++i)
        if (auto* frame = mouthFrames[static_cast<size_t>(i)].TryGet()) frame->SetActive(i == shown);
}

bool FakeLipSync::IsSkipped(int index) const {
    // Entries are keyed by the idle frame index, and the first one with a non-empty list wins;
    // later ones for the same index are not read.
    auto entry = std::ranges::find_if(stateSkipConfig, [this](const StateSkipFrames& config) {
        return config.State == _idleFrameIndex && !config.SkipFrames.empty();
    });
    return entry != stateSkipConfig.end() && std::ranges::find(entry->SkipFrames, index) != entry->SkipFrames.end();
}

int FakeLipSync::GetNextRandomFrame(int previous) {
    int count = static_cast<int>(mouthFrames.size());
    // Each chance applies only if those before it fell through. With repeatChance 0.2 and
    // idleChance 0.5, idle comes up in 0.8 * 0.5 = 40% of draws, provided the previous frame is
    // not skipped. The idle frame is returned even when it is listed as skipped.
    if (_random.Value() < repeatChance && !IsSkipped(previous)) return previous;
    if (_random.Value() < idleChance) return _idleFrameIndex;
    if (_random.Value() < randomIndexChance && count > 0) {
        int drawn = _random.Range(0, count);
        if (!IsSkipped(drawn)) return drawn;
    }
    auto wrap = [count](int value) { return value >= count ? 0 : (value < 0 ? count - 1 : value); };
    int step = wrap(_random.Value() < changeDirectionChance ? previous - 1 : previous + 1);
    // The step itself, then the frames after it; everything past the end reads as frame 0.
    for (int offset = -1; offset < count; ++offset) {
        // With 4 frames and a step of 2 the candidates are 2, 2, 3, 0, 0.
        int candidate = wrap(step + std::max(offset, 0));
        if (!IsSkipped(candidate)) return candidate;
    }
    return step;
}

bool FakeLipSync::IsSilentAt(float progress) {
    int64_t frames = _currentSilenceClip->SampleFrames();
    int channels = std::max(_currentSilenceClip->Channels(), 1);
    int64_t count = sampleWindow < 1 ? 1 : std::min<int64_t>(sampleWindow, frames);
    // The last start at which the window still fits. A clip of 10000 frames with a window of 1000
    // gives 9000, so progress 0.5 reads from 4500; a clip shorter than the window is read from 0.
    int64_t last = std::max<int64_t>(frames - count, 0);
    int64_t offset =
        std::clamp(static_cast<int64_t>(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(last)), int64_t{0}, last);
    _sampleBuffer.resize(static_cast<size_t>(std::max(sampleWindow, 1) * channels));
    int64_t read = _currentSilenceClip->ReadFrames(offset, _sampleBuffer);
    int64_t values = std::min(read, count) * channels;
    // Nothing read counts as silence, and returning here also avoids dividing by zero.
    if (values <= 0) return true;
    float sum = 0;
    for (int64_t i = 0; i < values; ++i) sum += std::abs(_sampleBuffer[static_cast<size_t>(i)]);
    return sum / static_cast<float>(values) < silenceThreshold;
}

engine::Task<> FakeLipSync::PlayAsync(const engine::Ref<services::audio::IAudioStream>& stream,
                                      engine::CancellationToken external) {
    if (!stream) throw std::invalid_argument("stream");
    engine::AudioClip* clip = useSilenceFromClip ? stream->AudioClip() : nullptr;
    return Start(stream->Length(), std::move(external), clip ? engine::Ref<engine::AudioClip>(clip) : nullptr);
}

engine::Task<> FakeLipSync::PlayForSecondsAsync(float seconds, engine::CancellationToken external) {
    return Start(seconds, std::move(external), nullptr);
}

engine::Task<> FakeLipSync::Start(float seconds, engine::CancellationToken external,
                                  engine::Ref<engine::AudioClip> silenceClip) {
    // These cases return before Stop, so a playback already running goes on untouched.
    if (seconds <= 0 || mouthFrames.empty() || external.IsCancelled()) return engine::Task<>::Completed();
    // The playback that runs ends here, with its clean-up, before this one takes its place.
    Stop();
    _currentSilenceClip = std::move(silenceClip);
    _lipSyncCts = engine::CancellationSource::Linked({external, _destroyed.Token()});
    _isPlaying = true;
    if (useSilenceFromClip && _currentSilenceClip)
        _sampleBuffer.assign(static_cast<size_t>(std::max(sampleWindow, 1)), 0);
    return Run(engine::Handle<FakeLipSync>(this), seconds, ++_run, _lipSyncCts->Token());
}

engine::Task<> FakeLipSync::Run(engine::Handle<FakeLipSync> self, float seconds, uint64_t run,
                                engine::CancellationToken token) {
    float elapsed = 0;
    int previous = self->_idleFrameIndex;
    try {
        while (elapsed < seconds && !token.IsCancelled()) {
            if (self->useSilenceFromClip && self->_currentSilenceClip && self->IsSilentAt(elapsed / seconds)) {
                self->ShowIdle();
            } else {
                previous = self->GetNextRandomFrame(previous);
                self->SetFrame(previous);
            }
            float delay = self->_random.Range(self->minFrameTime, self->maxFrameTime);
            co_await Wait(delay).WithCancellation(token);
            // The component may have been destroyed during the wait, and the loop reads members
            // through self next.
            if (!self.TryGet()) co_return;
            // Adds the drawn delay, not measured time, so the end falls on a whole delay: 1 s with
            // delays of 0.4 s ends after 1.2 s.
            elapsed += delay;
        }
    } catch (const engine::TaskCancelledError&) {
        // A cancelled playback ends quietly.
    } catch (...) {
        if (auto* live = self.TryGet()) live->EndPlayback(run);
        throw;
    }
    if (auto* live = self.TryGet()) live->EndPlayback(run);
}

void FakeLipSync::EndPlayback(uint64_t run) {
    // When run 2 replaces run 1, a late call from run 1 finds 1 != 2 and leaves the new playback
    // alone.
    if (run != _run || !_isPlaying) return;
    Stop();
}

void FakeLipSync::Stop() {
    if (!_isPlaying && !_lipSyncCts) return;
    _isPlaying = false;
    if (_lipSyncCts) {
        // The source leaves the member before Cancel: should cancelling resume Run at once,
        // EndPlayback finds _isPlaying false and does not enter Stop again.
        auto source = std::move(*_lipSyncCts);
        _lipSyncCts.reset();
        if (!source.IsCancelled()) source.Cancel();
    }
    _currentSilenceClip = {};
    ShowIdle();
}

void FakeLipSync::OnDestroyed() {
    // Ends the wait in Run through the linked token. Unlike Stop, this shows no idle frame.
    _destroyed.Cancel();
    _isPlaying = false;
    _lipSyncCts.reset();
    _currentSilenceClip = {};
}

// --- animation-event sounds ---

void AnimationEventMusicPlayer::AudioKeyData::Fields(engine::FieldTable<AudioKeyData>& t) {
    t.Add("key", &AudioKeyData::Key);
    t.Add("audioKey", &AudioKeyData::AudioKey);
}

void AnimationEventMusicPlayer::Fields(engine::FieldTable<AnimationEventMusicPlayer>& t) {
    t.Add("audioKeyData", &AnimationEventMusicPlayer::audioKeyData);
}

void AnimationEventMusicPlayer::Initialize(std::shared_ptr<services::audio::IAudioController> audioController) {
    _audioController = std::move(audioController);
}

void AnimationEventMusicPlayer::PlayMusic(const std::string& key) {
    // Of entries with the same key the first wins. An unknown key throws even before the
    // controller is checked.
    auto entry = std::ranges::find(audioKeyData, key, &AudioKeyData::Key);
    if (entry == audioKeyData.end()) throw std::invalid_argument("There is no audioData with key: " + key);
    if (!_audioController) throw std::logic_error("animation-event sounds were played before Initialize");
    _audioController->PlaySound(entry->AudioKey, services::audio::AudioGroupType::Effects, false);
}

bool AnimationEventMusicPlayer::OnAnimationEvent(const std::string& method, const std::string& argument) {
    // The method name in the animation event must match this exactly; any other is left unhandled.
    if (method != "PlayMusic") return false;
    PlayMusic(argument);
    return true;
}

}  // namespace games::fun
