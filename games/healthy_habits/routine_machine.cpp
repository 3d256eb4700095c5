/*
 * Runs a bedtime routine as a chain of steps, each starting only after the one before it has been
 * deactivated. A step raises its finish event, the machine deactivates it, looks up its successor
 * in the list and activates that, until the last step ends the run. The rest supplies what steps
 * share: scenery that is switched and slid in and out, sounds and voice lines, and a voice line
 * tied to a progress bar. A step must be initialized before it uses its host or its help
 * controller.
 */
#include "games/healthy_habits/routine_machine.hpp"

#include "engine/core/type_name.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/healthy_habits/healthy_habits_help_controller.hpp"
#include "games/healthy_habits/tibo_routine.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace games::healthy_habits {

// The flag is set before the step's own work and the event comes after it, so during a long
// activation IsActive is already true though nobody has been told yet.
engine::Task<> State::ActivateAsync() {
    IsActive = true;
    co_await ActivateImplementationAsync();
    Activated.Raise();
}

engine::Task<> State::DeactivateAsync() {
    IsActive = false;
    co_await DeactivateImplementationAsync();
    DeActivated.Raise(*this);
}

namespace {

void LogRoutineWarning(std::string_view message) {
    foundation::DevLog::LogWarning(foundation::LogTags::Game(), fmt::format("HealthyHabits: {}", message));
}

}  // namespace

SequencedStateMachine::SequencedStateMachine()
    : _cancellationTokenSource(std::make_unique<engine::CancellationSource>()) {}

SequencedStateMachine::~SequencedStateMachine() { Dispose(); }

// States are compared by address, so two steps of the same class may both be added. Only handles
// are kept; the machine does not own its states.
void SequencedStateMachine::AddState(State& state) {
    for (const auto& added : _states)
        if (added.Raw() == &state)
            throw std::invalid_argument(
                fmt::format("State '{}' already exist.", engine::DemangledTypeName(typeid(state))));
    _states.emplace_back(&state);
}

// Touches only the states that still exist; the started flag and the current state stay as they
// are.
void SequencedStateMachine::ResetStates() {
    for (const auto& state : _states)
        if (auto* s = state.TryGet()) s->ResetState();
}

void SequencedStateMachine::Start() {
    if (_isStarted) return LogRoutineWarning("StateMachine is already started");
    if (_states.empty()) return LogRoutineWarning("There is no any states");
    _isStarted = true;
    // The state is made current and subscribed to before its activation runs, so a finish raised
    // during that activation is already heard.
    _currentState = _states.front();
    Subscribe(*_currentState);
    foundation::FrameTaskExtensions::Run(_currentState->ActivateAsync());
}

void SequencedStateMachine::Subscribe(State& state) {
    state.Finished.Add(this, &SequencedStateMachine::OnStateFinished);
    state.Activated.Add(this, &SequencedStateMachine::OnStateActivated);
    state.DeActivated.Add(this, &SequencedStateMachine::OnStateDeActivated);
}

void SequencedStateMachine::OnStateFinished() {
    foundation::FrameTaskExtensions::Run(ProcessStateFinishAsync(_currentState));
}

void SequencedStateMachine::OnStateActivated() { Activated.Raise(); }

void SequencedStateMachine::OnStateDeActivated(State& state) {
    // Finished is usually gone by now, but DeactivateAsync is public and may run without a finish.
    // The state's handlers are removed before the machine tells its own listeners.
    state.Finished.Remove(this, &SequencedStateMachine::OnStateFinished);
    state.Activated.Remove(this, &SequencedStateMachine::OnStateActivated);
    state.DeActivated.Remove(this, &SequencedStateMachine::OnStateDeActivated);
    DeActivated.Raise();
}

// A second finish of the same state is ignored; a disposed machine activates nothing more.
engine::Task<> SequencedStateMachine::ProcessStateFinishAsync(engine::Handle<State> state) {
    if (!state) co_return;
    // Unsubscribing before the wait is what makes a second finish during the deactivation go
    // unheard.
    state->Finished.Remove(this, &SequencedStateMachine::OnStateFinished);
    engine::Handle<SequencedStateMachine> self(this);
    co_await state->DeactivateAsync();
    // The machine may have been destroyed or disposed during the wait, so the handle is tested
    // before any member is read.
    if (!self || _cancellationTokenSource->IsCancelled()) co_return;
    // With states A, B and C, a finish of A finds B next and activates it; a finish of C finds the
    // end of the list and falls through to the end of the run.
    auto at = std::ranges::find(_states, state);
    if (at != _states.end() && std::next(at) != _states.end()) {
        _currentState = *std::next(at);
        Subscribe(*_currentState);
        co_await _currentState->ActivateAsync();
        co_return;
    }
    // Cleared before the event, so a listener to Finished can call Start again without being
    // turned away as already started.
    _isStarted = false;
    Finished.Raise();
}

// Stops the run at either stage: a state still at work can no longer report its finish, and a
// deactivation under way ends at the cancellation check.
void SequencedStateMachine::Dispose() {
    if (auto* state = _currentState.TryGet()) state->Finished.Remove(this, &SequencedStateMachine::OnStateFinished);
    _cancellationTokenSource->Cancel();
}

// State has no fields of its own, so none are inherited here.
void GameState::Fields(engine::FieldTable<GameState>& t) {
    t.Add("animatedEnvironmentItemsToShow", &GameState::_animatedEnvironmentItemsToShow);
    t.Add("animatedEnvironmentItemsToHide", &GameState::_animatedEnvironmentItemsToHide);
    t.Add("staticEnvironmentItems", &GameState::_staticEnvironmentItems);
    t.Add("tibo", &GameState::_tibo).Required();
}

void GameState::Initialize(HealthyHabitsHelperController& help, GamePartHost& host, bool isFirstLaunch,
                           bool isFirstLevelInSession) {
    _helpController = engine::Handle<HealthyHabitsHelperController>(&help);
    _host = engine::Handle<GamePartHost>(&host);
    IsFirstLaunch = isFirstLaunch;
    IsFirstLevelInSession = isFirstLevelInSession;
}

void GameState::ResetState() {
    Owner().SetActive(false);
    for (const auto& item : _animatedEnvironmentItemsToShow)
        if (item) item->Owner().SetActive(false);
    for (const auto& item : _animatedEnvironmentItemsToHide)
        if (item) item->Owner().SetActive(false);
    for (const auto& item : _staticEnvironmentItems)
        if (item) item->SetActive(false);
}

// Each sliding item is switched on just before its slide, and all slides run together. Items
// listed only for hiding are not switched on here.
engine::Task<> GameState::ShowItemsAsync() {
    for (const auto& item : _staticEnvironmentItems)
        if (item) item->SetActive(true);
    std::vector<engine::Task<>> slides;
    for (const auto& item : _animatedEnvironmentItemsToShow) {
        if (!item) continue;
        item->Owner().SetActive(true);
        slides.push_back(item->MoveAsync());
    }
    if (!slides.empty()) co_await engine::WhenAll(std::move(slides));
}

engine::Task<> GameState::HideItemsAsync() {
    if (!_animatedEnvironmentItemsToHide.empty()) {
        std::vector<engine::Task<>> slides;
        for (const auto& item : _animatedEnvironmentItemsToHide)
            if (item) slides.push_back(item->MoveReverseAsync());
        co_await engine::WhenAll(std::move(slides));
        // Items go off only after every slide has ended, and are tested again because one may have
        // been destroyed meanwhile. The static scenery stays visible until then.
        for (const auto& item : _animatedEnvironmentItemsToHide)
            if (item) item->Owner().SetActive(false);
    }
    for (const auto& item : _staticEnvironmentItems)
        if (item) item->SetActive(false);
}

// Gives an empty reference when the scene has no audio, so callers must test the result.
engine::Ref<services::audio::IAudioStream> GameState::PlaySound(HealthyHabitsAudioEnum key,
                                                                services::audio::AudioGroupType group, bool loop) {
    auto audio = Host().SceneAudio();
    if (!audio) return {};
    auto stream = audio->PlaySound(key, group, false);
    if (stream && loop) stream->SetLoop(true);
    return stream;
}

engine::Ref<services::audio::IAudioStream> GameState::PlayVoice(HealthyHabitsAudioEnum key) {
    return Host().PlayVoice(key);
}

engine::Task<> GameState::SayAsync(HealthyHabitsAudioEnum key) {
    auto stream = PlayVoice(key);
    // The lambda holds its own reference to the stream while waiting. No stream counts as already
    // ended, so a missing line does not hold up the step.
    co_await engine::Until([stream] { return !stream || !stream->IsValid(); });
}

void ProgressGameState::Fields(engine::FieldTable<ProgressGameState>& t) {
    t.Inherit<GameState>();
    t.Add("voiceoverOnProgress", &ProgressGameState::_voiceoverOnProgress);
    t.Add("progressValudeTargetOnVoiceover", &ProgressGameState::_progressValudeTargetOnVoiceover);
    t.Add("progressBar", &ProgressGameState::_progressBar).Required();
}

void ProgressGameState::Initialize(HealthyHabitsHelperController& help, GamePartHost& host, bool isFirstLaunch,
                                   bool isFirstLevelInSession) {
    GameState::Initialize(help, host, isFirstLaunch, isFirstLevelInSession);
    _sliderAudioPlayer = std::make_unique<SliderAudioPlayerOnTargetValue>(
        *_progressBar, _progressValudeTargetOnVoiceover, _voiceoverOnProgress, host.SceneAudio(), host.VoiceLanguage());
}

// The player exists only after Initialize, hence the test. A step that overrides this must also
// await this version, or its voice line is never armed.
engine::Task<> ProgressGameState::ActivateImplementationAsync() {
    if (_sliderAudioPlayer) _sliderAudioPlayer->Initialize();
    co_return;
}

engine::Task<> ProgressGameState::DeactivateImplementationAsync() {
    if (_sliderAudioPlayer) _sliderAudioPlayer->Reset();
    co_return;
}

// Covers a step destroyed while active, which never reaches its deactivation.
void ProgressGameState::OnDestroyed() {
    if (_sliderAudioPlayer) _sliderAudioPlayer->Reset();
}

}  // namespace games::healthy_habits
