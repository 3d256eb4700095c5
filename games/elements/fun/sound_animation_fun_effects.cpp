/*
 * Runs the small effects a scene can play: sounds in order or at random, skeleton animations,
 * particles, vibration, and a counter that chooses which nested effects to start. The PlayAsync
 * methods pass a shared pointer of the effect to a Play coroutine, which starts the work and then
 * waits for it. Sounds pass through PlayEntry, which keeps the running stream in _audioStream for
 * the later wait or stop. Two effects work through skeleton listeners instead: one chains idle
 * animations as they complete, the other answers animation events with sounds. Audio, language and
 * vibration services have to be injected before the effects that use them are played.
 */
#include "games/elements/fun/sound_animation_fun_effects.hpp"

#include "core/vibration/vibration_mediator.hpp"
#include "engine/container/container.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/fun/fun_wait.hpp"
#include "games/elements/fun/spawn_system.hpp"
#include "services/audio/audio_stream_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::fun {

namespace {

using services::audio::AudioGroupType;
using services::audio::AudioStreamExtensions;

// Turns a handle into a usable skeleton or throws, so callers can go straight to State(). The
// effect text becomes the start of the error message and tells which kind of effect was set up
// without a skeleton.
engine::SkeletonAnimation& SkeletonOf(const engine::Handle<engine::SkeletonAnimation>& spine, std::string_view effect) {
    auto* live = spine.TryGet();
    if (live == nullptr || !live->HasData())
        throw std::invalid_argument(std::string(effect) + " has no skeleton to play on");
    return *live;
}

// Track 0 is shared by the effects here, so starting an animation replaces whatever another effect
// had running there.
engine::Ref<engine::TrackEntry> SetAnimation(engine::SkeletonAnimation& spine, const std::string& name, bool loop) {
    return spine.State().SetAnimation(0, name, loop);
}

}  // namespace

void FunAudioData::Fields(engine::FieldTable<FunAudioData>& t) {
    t.Add("audioKey", &FunAudioData::AudioKey);
    t.Add("isLocalized", &FunAudioData::IsLocalized);
}

void AudioFunEffect::Construct(std::shared_ptr<services::audio::IAudioController> audioController,
                               std::shared_ptr<services::localization::IGameLanguageProvider> gameLanguageProvider) {
    _audioController = std::move(audioController);
    _gameLanguageProvider = std::move(gameLanguageProvider);
}

// Here *this has the concrete type, so the container is given an AudioFunEffect even when the
// caller only holds a BaseFunEffect pointer.
void AudioFunEffect::InjectFrom(engine::Container& container) { container.Inject(*this); }

void AudioFunEffect::Stop() {
    BaseFunEffect::Stop();
    _audioStream.Stop();
}

// Starts one sound and remembers its stream. WaitForStream and Stop act on that member, so they
// concern the sound started last. Throws when Construct has not supplied a controller.
engine::Ref<services::audio::IAudioStream> AudioFunEffect::PlayEntry(const engine::EnumKey& key, bool localized) {
    if (!_audioController) throw std::logic_error("a sound effect was played before it got its audio controller");
    if (localized) {
        // The language provider is optional: without one the sound is requested for Language::None
        // rather than failing.
        auto language =
            _gameLanguageProvider ? _gameLanguageProvider->GetLanguage() : services::localization::Language::None;
        _audioStream = _audioController->PlayLocalizedSound(key, language);
    } else {
        _audioStream = _audioController->PlaySound(key, AudioGroupType::Effects, false);
    }
    return _audioStream;
}

engine::Task<> AudioFunEffect::WaitForStream() {
    return BoundToOwn(AudioStreamExtensions::WaitForCompletionAsync(_audioStream));
}

void PlayAudioInOrder::Fields(engine::FieldTable<PlayAudioInOrder>& t) {
    t.Add("audioData", &PlayAudioInOrder::AudioData);
    t.Add("playAllAudioInOrder", &PlayAudioInOrder::PlayAllAudioInOrder);
}

engine::Task<> PlayAudioInOrder::PlayAsync() { return Play(Self<PlayAudioInOrder>()); }

// The shared pointer lives in the coroutine frame, so the effect cannot be destroyed while a sound
// is being awaited. With PlayAllAudioInOrder one call plays the whole list; otherwise each call
// plays a single entry and the next call takes the following one.
engine::Task<> PlayAudioInOrder::Play(std::shared_ptr<PlayAudioInOrder> self) {
    // Comes before any wait because it renews the effect's own source, to which the later waits
    // are bound.
    co_await self->BaseFunEffect::PlayAsync();
    auto& entries = self->AudioData;
    // An empty list ends quietly and does not raise Completed, unlike the random effects below,
    // which throw.
    if (entries.empty()) co_return;
    if (self->PlayAllAudioInOrder) {
        // Iterates over a copy, because the coroutine is suspended between sounds and a change to
        // AudioData in that time would invalidate the iterators.
        for (const auto& entry : std::vector<FunAudioData>(entries)) {
            self->PlayEntry(entry.AudioKey, entry.IsLocalized);
            co_await self->WaitForStream();
        }
    } else {
        // Brings the index back into range in case the list has become shorter since the last
        // play: with index 4 and 3 entries it becomes 2. After that sound the turn moves to (2 +
        // 1) % 3 = 0, the first entry again.
        self->_currentIndex = std::clamp(self->_currentIndex, 0, static_cast<int>(entries.size()) - 1);
        const FunAudioData entry = entries[static_cast<size_t>(self->_currentIndex)];
        self->PlayEntry(entry.AudioKey, entry.IsLocalized);
        co_await self->WaitForStream();
        // Only a sound that ended by itself moves the turn on.
        self->_currentIndex = (self->_currentIndex + 1) % static_cast<int>(self->AudioData.size());
    }
    self->Completed.Raise();
}

void PlayRandomAudioFunEffect::Fields(engine::FieldTable<PlayRandomAudioFunEffect>& t) {
    t.Add("audioData", &PlayRandomAudioFunEffect::AudioData);
}

// Builds the list that random draws come from. Play does the same on first use, so calling this
// beforehand is optional.
void PlayRandomAudioFunEffect::Initialize() { _randomAudioData.emplace(AudioData); }

engine::Task<> PlayRandomAudioFunEffect::PlayAsync() { return Play(Self<PlayRandomAudioFunEffect>()); }

engine::Task<> PlayRandomAudioFunEffect::Play(std::shared_ptr<PlayRandomAudioFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    if (!self->_randomAudioData) self->Initialize();
    if (self->AudioData.empty()) throw std::invalid_argument("a random sound effect has no sound to choose from");
    // Copied by value, so the entry does not depend on the list while the coroutine is suspended.
    const FunAudioData entry = self->_randomAudioData->Get();
    self->PlayEntry(entry.AudioKey, entry.IsLocalized);
    co_await self->WaitForStream();
    self->Completed.Raise();
}

void PlaySpineAnimationFunEffect::Fields(engine::FieldTable<PlaySpineAnimationFunEffect>& t) {
    t.Add("spine", &PlaySpineAnimationFunEffect::Spine).Required();
    t.Add("loopAnimation", &PlaySpineAnimationFunEffect::LoopAnimation);
    t.Add("playIdleAnimationOnEnd", &PlaySpineAnimationFunEffect::PlayIdleAnimationOnEnd);
    t.Add("idleAnimation", &PlaySpineAnimationFunEffect::IdleAnimation);
    t.Add("animationToPlay", &PlaySpineAnimationFunEffect::AnimationToPlay);
}

engine::Task<> PlaySpineAnimationFunEffect::PlayAsync() { return Play(Self<PlaySpineAnimationFunEffect>()); }

// Plays one animation, waits for its completion and only then starts the idle one. The idle
// animation loops, so it is not awaited and Completed is raised right after it starts.
engine::Task<> PlaySpineAnimationFunEffect::Play(std::shared_ptr<PlaySpineAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& spine = SkeletonOf(self->Spine, "a skeleton animation effect");
    auto entry = SetAnimation(spine, self->AnimationToPlay, self->LoopAnimation);
    co_await self->BoundToOwn(SpineExtension::AsyncWaitForCompletion(entry));
    if (self->PlayIdleAnimationOnEnd) SetAnimation(spine, self->IdleAnimation, true);
    self->Completed.Raise();
}

void SpineAnimationData::Fields(engine::FieldTable<SpineAnimationData>& t) {
    t.Add("spine", &SpineAnimationData::Spine).Required();
    t.Add("loopAnimation", &SpineAnimationData::LoopAnimation);
    t.Add("playIdleAnimationOnEnd", &SpineAnimationData::PlayIdleAnimationOnEnd);
    t.Add("playSoundOnStart", &SpineAnimationData::PlaySoundOnStart);
    t.Add("idleAnimation", &SpineAnimationData::IdleAnimation);
    t.Add("soundOnStartKey", &SpineAnimationData::SoundOnStartKey);
    t.Add("isLocalized", &SpineAnimationData::IsLocalized);
    t.Add("animationToPlay", &SpineAnimationData::AnimationToPlay);
}

void PlayRandomSpineAnimationFunEffect::Fields(engine::FieldTable<PlayRandomSpineAnimationFunEffect>& t) {
    t.Add("animationData", &PlayRandomSpineAnimationFunEffect::AnimationData);
}

void PlayRandomSpineAnimationFunEffect::Initialize() { _randomListAnimationData.emplace(AnimationData); }

void PlayRandomSpineAnimationFunEffect::Dispose() {
    BaseFunEffect::Dispose();
    _audioStream.Stop();
}

engine::Task<> PlayRandomSpineAnimationFunEffect::PlayAsync() {
    return Play(Self<PlayRandomSpineAnimationFunEffect>());
}

// Draws a record that carries its own skeleton, so one effect can animate a different object on
// each play. Only the animation is awaited: a start sound that is longer may still be heard when
// Completed is raised.
engine::Task<> PlayRandomSpineAnimationFunEffect::Play(std::shared_ptr<PlayRandomSpineAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    if (!self->_randomListAnimationData) self->Initialize();
    if (self->AnimationData.empty())
        throw std::invalid_argument("a random skeleton animation effect has no animation to choose from");
    const SpineAnimationData record = self->_randomListAnimationData->Get();
    auto& spine = SkeletonOf(record.Spine, "a random skeleton animation effect");
    auto entry = SetAnimation(spine, record.AnimationToPlay, record.LoopAnimation);
    if (record.PlaySoundOnStart) self->PlayEntry(record.SoundOnStartKey, record.IsLocalized);
    co_await self->BoundToOwn(SpineExtension::AsyncWaitForCompletion(entry));
    if (record.PlayIdleAnimationOnEnd) SetAnimation(spine, record.IdleAnimation, true);
    self->Completed.Raise();
}

void PlayRandomIdleSpineAnimationsFunEffect::Fields(engine::FieldTable<PlayRandomIdleSpineAnimationsFunEffect>& t) {
    t.Add("spine", &PlayRandomIdleSpineAnimationsFunEffect::Spine).Required();
    t.Add("idleAnimations", &PlayRandomIdleSpineAnimationsFunEffect::IdleAnimations);
    t.Add("stopOnNonIdleAnimation", &PlayRandomIdleSpineAnimationsFunEffect::StopOnNonIdleAnimation);
}

void PlayRandomIdleSpineAnimationsFunEffect::Initialize() { _randomAnimations.emplace(IdleAnimations); }

// Clearing _canPlay lets a running Play leave its frame loop; the coroutine holds its own shared
// pointer until then.
void PlayRandomIdleSpineAnimationsFunEffect::Dispose() {
    BaseFunEffect::Dispose();
    _canPlay = false;
    Unsubscribe();
}

// Removes both listeners by their stored ids. Having no listener is fine, so Play can call this
// before subscribing as well as after its loop.
void PlayRandomIdleSpineAnimationsFunEffect::Unsubscribe() {
    auto* spine = Spine.TryGet();
    if (spine == nullptr || !spine->HasData()) return;
    if (_interruptedListener) spine->State().Interrupted.Remove(*_interruptedListener);
    if (_completedListener) spine->State().Completed.Remove(*_completedListener);
    _interruptedListener.reset();
    _completedListener.reset();
}

// Starts one idle animation without looping; its completion brings control back through
// OnAnimationCompleted, which draws the next. A lost skeleton or an empty list clears _canPlay and
// so ends the chain.
void PlayRandomIdleSpineAnimationsFunEffect::PlayNextIdle() {
    auto* spine = Spine.TryGet();
    if (spine == nullptr || !spine->HasData() || IdleAnimations.empty()) {
        _canPlay = false;
        return;
    }
    SetAnimation(*spine, _randomAnimations->Get(), false);
}

// Decides from an animation that has just completed or been interrupted whether the chain may go
// on. A name outside IdleAnimations stops it, but only with StopOnNonIdleAnimation set. When a
// foreign animation cuts off an idle one, the interrupted entry is still an idle, so the flag
// stays set until the foreign animation itself completes or is interrupted.
void PlayRandomIdleSpineAnimationsFunEffect::DetermineCanPlay(const engine::TrackEntry& entry) {
    if (!StopOnNonIdleAnimation || &entry == _replacedEntry.TryGet()) return;
    const std::string name = entry.AnimationName();
    if (std::find(IdleAnimations.begin(), IdleAnimations.end(), name) == IdleAnimations.end()) _canPlay = false;
}

void PlayRandomIdleSpineAnimationsFunEffect::OnAnimationCompleted(engine::TrackEntry& entry) {
    DetermineCanPlay(entry);
    if (_canPlay) PlayNextIdle();
}

void PlayRandomIdleSpineAnimationsFunEffect::OnAnimationInterrupted(engine::TrackEntry& entry) {
    DetermineCanPlay(entry);
}

engine::Task<> PlayRandomIdleSpineAnimationsFunEffect::PlayAsync() {
    return Play(Self<PlayRandomIdleSpineAnimationsFunEffect>());
}

// Keeps idle animations going until _canPlay is cleared. The listeners do the chaining; the
// coroutine only polls the flag once per frame, so its task stays pending as long as the chain
// lives.
engine::Task<> PlayRandomIdleSpineAnimationsFunEffect::Play(
    std::shared_ptr<PlayRandomIdleSpineAnimationsFunEffect> self) {
    auto& spine = SkeletonOf(self->Spine, "a random idle effect");
    if (!self->_randomAnimations) self->Initialize();
    auto& state = spine.State();
    if (self->StopOnNonIdleAnimation) {
        // Does not cut into an animation that is still running. This also covers a second play
        // while one of the chain's own idles is on: it returns and leaves the running chain as it
        // is.
        auto* current = state.Current(0);
        if (current != nullptr && !current->IsComplete()) co_return;
    }
    // One subscription, however often the effect is played.
    self->Unsubscribe();
    // The listeners hold a weak pointer, so a subscription left on the skeleton neither keeps the
    // effect alive nor reaches it after destruction.
    std::weak_ptr<PlayRandomIdleSpineAnimationsFunEffect> weak = self;
    self->_interruptedListener = state.Interrupted.Add([weak](engine::TrackEntry& entry) {
        if (auto live = weak.lock()) live->OnAnimationInterrupted(entry);
    });
    self->_completedListener = state.Completed.Add([weak](engine::TrackEntry& entry) {
        if (auto live = weak.lock()) live->OnAnimationCompleted(entry);
    });
    // Has to be recorded before the first idle starts. Starting it can interrupt the entry already
    // on the track, and if that were a non-idle animation, DetermineCanPlay would end the chain at
    // once without this exemption.
    self->_replacedEntry = state.Current(0);
    // Set before PlayNextIdle, which may clear it again. In the opposite order an empty
    // IdleAnimations list would leave the loop below waiting with nothing playing.
    self->_canPlay = true;
    self->PlayNextIdle();
    while (self->_canPlay) co_await engine::NextFrame();
    self->Unsubscribe();
}

void EventToSoundMap::Fields(engine::FieldTable<EventToSoundMap>& t) {
    t.Add("eventName", &EventToSoundMap::EventName);
    t.Add("audioKeys", &EventToSoundMap::AudioKeys);
    t.Add("useRandom", &EventToSoundMap::UseRandom);
}

// Picks the sound for one occurrence of the event. In sequence the index grows and wraps by
// remainder: with 3 keys the calls use 0, 1, 2, then 0 again. The empty check also protects that
// remainder from a division by zero.
engine::EnumKey EventToSoundMap::GetAudioKey() {
    if (AudioKeys.empty()) throw std::logic_error("the sounds of event " + EventName + " list no key");
    // A used-up list is rebuilt from all keys, so the random draw below has something to take.
    if (!_randomAudioKeys || _randomAudioKeys->CountLeft() == 0) _randomAudioKeys.emplace(AudioKeys);
    if (UseRandom) return _randomAudioKeys->Get();
    const auto index = static_cast<size_t>(_sequentialIndex) % AudioKeys.size();
    ++_sequentialIndex;
    return AudioKeys[index];
}

void PlaySoundOnSpineEventFunEffect::Fields(engine::FieldTable<PlaySoundOnSpineEventFunEffect>& t) {
    t.Add("spine", &PlaySoundOnSpineEventFunEffect::Spine).Required();
    t.Add("animation", &PlaySoundOnSpineEventFunEffect::Animation);
    t.Add("soundMap", &PlaySoundOnSpineEventFunEffect::SoundMap);
}

// Listening starts here, not in a play call, and needs a skeleton with data or it throws.
// Unsubscribing first means a repeated call replaces the listener, so an event does not sound
// twice.
void PlaySoundOnSpineEventFunEffect::Initialize() {
    auto& state = SkeletonOf(Spine, "an animation event sound effect").State();
    Unsubscribe();
    std::weak_ptr<PlaySoundOnSpineEventFunEffect> weak = Self<PlaySoundOnSpineEventFunEffect>();
    _eventListener = state.EventFired.Add([weak](engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
        if (auto live = weak.lock()) live->OnTrackEvent(entry, event);
    });
}

void PlaySoundOnSpineEventFunEffect::Unsubscribe() {
    auto* spine = Spine.TryGet();
    if (_eventListener && spine != nullptr && spine->HasData()) spine->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
}

void PlaySoundOnSpineEventFunEffect::Dispose() {
    BaseFunEffect::Dispose();
    _audioStream.Stop();
    Unsubscribe();
}

void PlaySoundOnSpineEventFunEffect::OnTrackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) {
    const std::string name = entry.AnimationName();
    // The empty test matters when Animation was left blank: otherwise an entry without a name
    // would count as a match.
    if (name.empty() || name != Animation) return;
    const std::string& eventName = event.data != nullptr ? event.data->name : std::string();
    // The first map with the event's name wins, so a second one with the same name is never
    // reached. An event without data is looked up under an empty name.
    auto map = std::find_if(SoundMap.begin(), SoundMap.end(), [&](const auto& m) { return m.EventName == eventName; });
    if (map == SoundMap.end()) {
        // The joined string is a temporary that lives until the end of this statement, so the view
        // stays valid during the call.
        foundation::DevLog::LogWarning(std::string_view("Cannot find map for " + eventName));
        return;
    }
    PlayEntry(map->GetAudioKey(), false);
}

void PlayParticlesFunEffect::Fields(engine::FieldTable<PlayParticlesFunEffect>& t) {
    t.Add("particle", &PlayParticlesFunEffect::Particle).Required();
    t.Add("duration", &PlayParticlesFunEffect::Duration);
}

// Reaches the particle systems through the owner's hierarchy, matching how Play starts them. A
// particle that no longer exists is skipped, so this can run late, from Stop or at the end of
// Play.
void PlayParticlesFunEffect::StopEmission() {
    auto* particle = Particle.TryGet();
    if (particle == nullptr) return;
    for (auto* system : particle->Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop(false);
}

void PlayParticlesFunEffect::Stop() {
    BaseFunEffect::Stop();
    StopEmission();
}

engine::Task<> PlayParticlesFunEffect::PlayAsync() { return Play(Self<PlayParticlesFunEffect>()); }

engine::Task<> PlayParticlesFunEffect::Play(std::shared_ptr<PlayParticlesFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    for (auto* system : self->Particle->Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) system->Play();
    // Duration sets how long emission runs; the systems are not asked whether they have finished.
    co_await self->BoundToBoth(Wait(self->Duration));
    self->StopEmission();
}

void VibrationFunEffect::Fields(engine::FieldTable<VibrationFunEffect>& t) {
    // The field is named vibrationType although the member is Type, so the two must not be assumed
    // to match.
    t.Add("vibrationType", &VibrationFunEffect::Type);
}

void VibrationFunEffect::Construct(std::shared_ptr<core::vibration::IVibration> vibration) {
    _vibration = std::move(vibration);
}

void VibrationFunEffect::InjectFrom(engine::Container& container) { container.Inject(*this); }

engine::Task<> VibrationFunEffect::PlayAsync() { return Play(Self<VibrationFunEffect>()); }

// Requests one vibration and finishes without waiting for it. Type has to be chosen: None throws
// when played, not when the effect is loaded.
engine::Task<> VibrationFunEffect::Play(std::shared_ptr<VibrationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    switch (self->Type) {
        case VibrationType::Interaction:
            self->_vibration->VibrateInteraction();
            break;
        case VibrationType::Error:
            self->_vibration->VibrateError();
            break;
        case VibrationType::None:
            throw std::invalid_argument("Vibration type is not set");
    }
}

void PlayFunEffectAfterTriggerCountReached::Fields(engine::FieldTable<PlayFunEffectAfterTriggerCountReached>& t) {
    t.Add("triggerTargetCount", &PlayFunEffectAfterTriggerCountReached::TriggerTargetCount);
    t.Add("targetReachedEffect", &PlayFunEffectAfterTriggerCountReached::TargetReachedEffect);
    t.Add("targetNotReachedEffect", &PlayFunEffectAfterTriggerCountReached::TargetNotReachedEffect);
}

// Hands the container on to the nested effects, which sit in this effect's own lists. Empty slots
// are allowed and skipped, as in Initialize, Dispose and ConvertToTasksList.
void PlayFunEffectAfterTriggerCountReached::Construct(engine::Handle<engine::Container> container) {
    for (auto* list : {&TargetReachedEffect, &TargetNotReachedEffect})
        for (auto& effect : *list)
            if (effect) effect->InjectFrom(*container);
}

void PlayFunEffectAfterTriggerCountReached::InjectFrom(engine::Container& container) { container.Inject(*this); }

void PlayFunEffectAfterTriggerCountReached::Initialize() {
    for (auto* list : {&TargetReachedEffect, &TargetNotReachedEffect})
        for (auto& effect : *list)
            if (effect) effect->Initialize();
}

void PlayFunEffectAfterTriggerCountReached::Dispose() {
    BaseFunEffect::Dispose();
    for (auto* list : {&TargetReachedEffect, &TargetNotReachedEffect})
        for (auto& effect : *list)
            if (effect) effect->Dispose();
}

std::vector<engine::Task<>> PlayFunEffectAfterTriggerCountReached::ConvertToTasksList(
    const std::vector<std::shared_ptr<BaseFunEffect>>& effects) {
    std::vector<engine::Task<>> tasks;
    tasks.reserve(effects.size());
    for (const auto& effect : effects)
        if (effect) tasks.push_back(effect->PlayAsync());
    return tasks;
}

// Starts the effects of one list together and finishes when all of them have. Takes the list by
// value, so the coroutine keeps the effects alive while it waits.
engine::Task<> PlayFunEffectAfterTriggerCountReached::AwaitEffects(
    std::vector<std::shared_ptr<BaseFunEffect>> effects) {
    if (effects.empty()) co_return;
    co_await engine::WhenAll(ConvertToTasksList(effects));
}

engine::Task<> PlayFunEffectAfterTriggerCountReached::PlayAsync() {
    return Play(Self<PlayFunEffectAfterTriggerCountReached>());
}

// Counts plays and chooses a list by the count. With a target of 3, plays 1 and 2 run
// TargetNotReachedEffect, play 3 runs TargetReachedEffect, and from play 4 on nothing happens.
// With a target of 0 the first play is already past it, so neither list runs.
engine::Task<> PlayFunEffectAfterTriggerCountReached::Play(
    std::shared_ptr<PlayFunEffectAfterTriggerCountReached> self) {
    // Renews the own source; it completes at once, so nothing waits on it.
    (void)self->BaseFunEffect::PlayAsync();
    // Counted before anything is awaited, so a trigger that arrives while earlier effects are
    // still running gets its own number.
    ++self->_triggerCount;
    if (self->_triggerCount > self->TriggerTargetCount) co_return;
    co_await AwaitEffects(self->_triggerCount == self->TriggerTargetCount ? self->TargetReachedEffect
                                                                          : self->TargetNotReachedEffect);
}

}  // namespace games::fun
