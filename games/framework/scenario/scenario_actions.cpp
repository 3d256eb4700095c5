/*
 * Scenario actions that play skeleton animations and sounds, switch objects on or off and run a
 * listening turn. ExecuteAsync does the action's own work, returns early if the action was
 * terminated during a wait, and otherwise awaits the base, which starts the next action.
 * TerminateExecution runs the other way through the classes: listeners are removed, the animation
 * is frozen, SoundingAction stops the sound and BaseAction cancels the signal. SetDependencies
 * must come before a run, because it supplies the audio controller, the language and the speech
 * controller.
 */
#include "games/framework/scenario/scenario_actions.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "ui/tools/equalizer.hpp"

namespace games {

namespace {

// Every animation here plays on this one track, so a new one replaces the one running and
// FreezeTrack knows where to find it.
constexpr int MainTrack = 0;

services::localization::Language ToLocalization(Language language) {
    // Both enumerations number the app's languages alike.
    return static_cast<services::localization::Language>(static_cast<int32_t>(language));
}

engine::Task<> WaitGameSeconds(float seconds) { co_await engine::Delay(seconds); }
engine::Task<> NextFrameAsync() { co_await engine::NextFrame(); }

}  // namespace

void SoundingAction::SetDependencies(engine::Handle<GamePartHost> host,
                                     std::shared_ptr<ISpeechRecognitionController> speech, Language language) {
    // The host is read before it is moved into the base call below. Without a live game the
    // controller is left as it was.
    if (auto* game = host.TryGet()) AudioController = game->SceneAudio();
    BaseAction::SetDependencies(std::move(host), std::move(speech), language);
}

void SoundingAction::PlaySound(engine::EnumKey key, bool localized) {
    // An action without a game is silent, not an error.
    if (!AudioController) return;
    CurrentAudioStream = localized ? AudioController->PlayLocalizedSound(key, ToLocalization(CurrentLanguage))
                                   : AudioController->PlaySound(key, services::audio::AudioGroupType::Effects, false);
    // Asked for as the current sound starts, which gives the next one that sound's length to load.
    if (NextSound) PrefetchSound(NextSound->Key, NextSound->Localized);
}

void SoundingAction::PrefetchSound(engine::EnumKey key, bool localized) {
    if (AudioController) AudioController->PrefetchSound(key, localized, ToLocalization(CurrentLanguage));
}

void SoundingAction::FreezeTrack(engine::SkeletonAnimation* skeleton) {
    if (!skeleton || !skeleton->HasData()) return;
    // A time scale of 0 holds the pose reached, where clearing the track would drop the animation.
    // An empty track has no entry to freeze.
    if (auto* entry = skeleton->State().Current(MainTrack)) entry->timeScale = 0;
}

void SoundingAction::TerminateExecution() {
    CurrentAudioStream.Stop();
    BaseAction::TerminateExecution();
}

std::optional<SoundingAction::Sound> SpineAnimationWithAudioAction::FirstSound() const {
    if (!AudioKey) return std::nullopt;
    return Sound{*AudioKey, IsAudioLocalized};
}

engine::Task<> SpineAnimationWithAudioAction::ExecuteAsync() {
    if (AudioKey) PlaySound(*AudioKey, IsAudioLocalized);
    auto entry = Spine->State().SetAnimation(MainTrack, AnimationName, false);
    entry->mixDuration = MixDuration;
    // Waits for the animation's length in game time, not for its completion event, so an animation
    // replaced halfway does not hold up the chain. An animation of 2 seconds delays the next
    // action by 2 seconds.
    if (WaitForInternalCompletion) co_await WaitGameSeconds(entry->Duration());
    // The wait may end after a termination, and the next action must not start then.
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void SpineAnimationWithAudioAction::TerminateExecution() {
    // TryGet gives null for a skeleton already destroyed, which FreezeTrack accepts.
    FreezeTrack(Spine.TryGet());
    SoundingAction::TerminateExecution();
}

// The listener captures this action, so it must not outlive it on the track entry.
SpineAnimationWithEventAudio::~SpineAnimationWithEventAudio() { StopListening(); }

engine::Task<> SpineAnimationWithEventAudio::ExecuteAsync() {
    // A second run drops the listener of the first before _currentAnimation is overwritten, as the
    // old entry could not be reached afterwards.
    StopListening();
    _currentAnimation = Spine->State().SetAnimation(MainTrack, AnimationName, false);
    _currentAnimation->mixDuration = MixDuration;
    // Stays attached after ExecuteAsync returns, so when the action does not wait for its
    // animation, later events still play their sounds.
    _eventListener = _currentAnimation->EventFired.Add(
        [this](engine::TrackEntry&, const engine::SkeletonEvent& event) { OnEvent(event); });
    if (WaitForInternalCompletion) co_await WaitGameSeconds(_currentAnimation->Duration());
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void SpineAnimationWithEventAudio::OnEvent(const engine::SkeletonEvent& event) {
    std::string name = event.data ? event.data->name : std::string();
    // The first key with the event's name wins; falling out of the loop means that no key matched.
    for (const auto& key : AnimationEventsAudioKeys)
        if (key.EventName == name) {
            PlaySound(key.AudioKey, key.IsAudioLocalized);
            return;
        }
    // Reported, not thrown: the event arrives inside the skeleton's update of the frame.
    foundation::DevLog::LogException(
        foundation::LogTags::Game(),
        std::make_exception_ptr(std::invalid_argument("Audio key for event " + name + " not found")));
}

void SpineAnimationWithEventAudio::StopListening() {
    if (_currentAnimation && _eventListener) _currentAnimation->EventFired.Remove(_eventListener);
    // Clearing the id makes a further call do nothing, which matters because a rerun, a
    // termination and the destructor all come through here.
    _eventListener = 0;
}

void SpineAnimationWithEventAudio::TerminateExecution() {
    StopListening();
    FreezeTrack(Spine.TryGet());
    SoundingAction::TerminateExecution();
}

engine::Task<> SetActiveGameObjectAction::ExecuteAsync() {
    GameObject->SetActive(IsActive);
    co_await BaseAction::ExecuteAsync();
}

SpeechRecognitionWithAnimationReactionAction::~SpeechRecognitionWithAnimationReactionAction() { Unsubscribe(); }

void SpeechRecognitionWithAnimationReactionAction::SwitchEqualizer(bool on) {
    // The equalizer is looked up in the skeleton's scene, so without a live skeleton there is
    // nowhere to search. A scene without an equalizer is accepted.
    if (!Spine.IsAlive()) return;
    if (auto* equalizer = Spine->Owner().GetScene().FindObjectOfType<ui::tools::Equalizer>())
        equalizer->SetAnimationActive(on);
}

engine::Task<> SpeechRecognitionWithAnimationReactionAction::ExecuteAsync() {
    co_await WaitGameSeconds(LeadIn);
    if (IsTerminated()) co_return;
    SwitchEqualizer(true);
    Spine->State().SetAnimation(MainTrack, NegativeAnimationName, false);
    if (!Speech) throw std::logic_error("A listening turn needs the speech controller");
    // Any result counts as an answer and its text is ignored. The callback only sets a flag; the
    // loop below starts the animation on its next pass.
    _speechListener = Speech->SpeechResultReceived().Add([this](const std::string&) { _answerWasGiven = true; });
    // Without recognition (no permission, no connection) the turn only runs out its time.
    if (Speech->IsSpeechAvailable()) {
        Speech->StartListening();
        _listening = true;
    }
    // An answer does not shorten the turn. The limit is inclusive: from 0, with a limit of 1
    // second and frames of 0.25, the body runs at 0, 0.25, 0.5, 0.75 and 1, and the loop ends at
    // 1.25.
    while (_currentTime <= TimeForSpeechRecognition && !IsTerminated()) {
        // Starts the first positive animation once; with _currentPositiveAnimation set, later
        // passes leave the track to the completion listener.
        if (_answerWasGiven && !_currentPositiveAnimation && !PositiveAnimationNames.empty()) {
            _currentPositiveAnimation = Spine->State().SetAnimation(
                MainTrack, PositiveAnimationNames.at(_currentPositiveAnimationIndex), false);
            _completionListener =
                _currentPositiveAnimation->Completed.Add([this](engine::TrackEntry&) { PlayNextPositiveAnimation(); });
        }
        _currentTime += engine::Runtime::Current().Time().deltaTime;
        co_await NextFrameAsync();
    }
    SwitchEqualizer(false);
    Unsubscribe();
    if (IsTerminated()) co_return;
    co_await BaseAction::ExecuteAsync();
}

void SpeechRecognitionWithAnimationReactionAction::PlayNextPositiveAnimation() {
    if (PositiveAnimationNames.empty() || !Spine.IsAlive()) return;
    // The index wraps round: with three names, 2 is followed by 0, and with a single name it stays
    // 0, so the same animation plays again.
    _currentPositiveAnimationIndex = (_currentPositiveAnimationIndex + 1) % PositiveAnimationNames.size();
    if (_currentPositiveAnimation && _completionListener)
        _currentPositiveAnimation->Completed.Remove(_completionListener);
    _completionListener = 0;
    _currentPositiveAnimation =
        Spine->State().SetAnimation(MainTrack, PositiveAnimationNames.at(_currentPositiveAnimationIndex), false);
}

// Called at the end of a run, on termination, on disposal and from the destructor, so each id and
// flag is reset once handled and a repeated call does nothing. StopListening is called only if
// this action started listening.
void SpeechRecognitionWithAnimationReactionAction::Unsubscribe() {
    if (Speech) {
        if (_speechListener) Speech->SpeechResultReceived().Remove(_speechListener);
        // A run that started listening is always stopped.
        if (_listening) Speech->StopListening();
    }
    _speechListener = 0;
    _listening = false;
    if (_currentPositiveAnimation && _completionListener)
        _currentPositiveAnimation->Completed.Remove(_completionListener);
    _completionListener = 0;
}

void SpeechRecognitionWithAnimationReactionAction::TerminateExecution() {
    // The listeners go before the freeze: a completion arriving afterwards would put a new, moving
    // animation on the frozen track.
    Unsubscribe();
    FreezeTrack(Spine.TryGet());
    SoundingAction::TerminateExecution();
}

void SpeechRecognitionWithAnimationReactionAction::Dispose() { Unsubscribe(); }

}  // namespace games
