/*
 * Drives the bedtime routine from level to level. InitializeGamePlay builds the help and touch
 * controllers and a state machine from the configured states; it has to come first, because the
 * later steps use these without checking them. Each level then clones a toy, shows the first
 * state's items and starts the machine. The machine's events switch the hints on and off, and its
 * Finished event leads to the celebration and the end of the level. Before the next level the toy
 * is destroyed and the states are reset.
 */
#include "games/healthy_habits/healthy_habits_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::healthy_habits {

void HealthyHabitsGame::Fields(engine::FieldTable<HealthyHabitsGame>& t) {
    t.Add("tiboController", &HealthyHabitsGame::_tiboController).Required();
    t.Add("funObjectTemplates", &HealthyHabitsGame::_funObjectTemplates).Required();
    t.Add("funObjectPlaceholder", &HealthyHabitsGame::_funObjectPlaceholder).Required();
    t.Add("states", &HealthyHabitsGame::_states).Required();
    t.Add("winParticles", &HealthyHabitsGame::_winParticles).Required();
    // Not Required: without a hand of its own the game takes the one from Parts().
    t.Add("handHelper", &HealthyHabitsGame::_handHelper);
}

std::optional<std::string> HealthyHabitsGame::BackgroundMusicKey() const {
    return engine::EnumKey(HealthyHabitsAudioEnum::Background_music_14).ToString();
}

// Null before the state machine exists, and also when its current state is not a GameState.
GameState* HealthyHabitsGame::CurrentState() const {
    return _stateMachine ? dynamic_cast<GameState*>(_stateMachine->CurrentState()) : nullptr;
}

void HealthyHabitsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Both lists must hold something: a toy is drawn at each level, and the first state is reached
    // through front().
    if (_funObjectTemplates.empty()) throw std::logic_error("The healthy habits game has no bath toy");
    if (_states.empty()) throw std::logic_error("The healthy habits game has no routine state");
    if (!_handHelper) _handHelper = Parts().Hand;
    // Scaled to nothing, the hand stays unseen until something gives it a size again.
    if (_handHelper) _handHelper->GetTransform().SetLocalScale(glm::vec3(0));
    _funItemTemplatesRandomList.emplace(_funObjectTemplates);
    // The templates only serve for cloning and stay inactive; each level's copy is activated
    // instead.
    for (const auto& toy : _funObjectTemplates) toy->Owner().SetActive(false);
    // The callback holds a handle instead of a bare pointer, so it answers null once the game is
    // gone.
    engine::Handle<HealthyHabitsGame> self(this);
    _helpController = engine::New<HealthyHabitsHelperController>(
        *this, _handHelper, [self]() -> GameState* { return self ? self->CurrentState() : nullptr; });
    _touchController = engine::New<HealthyHabitsTouchController>(engine::Ref<engine::TaskScope>(&Tasks()), &Hints(),
                                                                 SharedInput(), *_helpController);
    TouchController = _touchController;
    _tiboController->SetHost(*this);
    _stateMachine = engine::New<SequencedStateMachine>();
    // The handlers are attached before any state is added or started, so no event of the routine
    // is missed. OnDestroyed takes the same three off again.
    _stateMachine->Finished.Add(this, &HealthyHabitsGame::OnStatesFinished);
    _stateMachine->Activated.Add(this, &HealthyHabitsGame::OnStateActivated);
    _stateMachine->DeActivated.Add(this, &HealthyHabitsGame::OnStateDeActivated);
    InitializeStates();
    for (const auto& state : _states) _stateMachine->AddState(*state);
    _stateMachine->ResetStates();
}

void HealthyHabitsGame::InitializeStates() {
    for (const auto& state : _states)
        state->Initialize(*_helpController, *this, IsFirstLaunch(), IsFirstLevelInSession());
}

// Ties each hint's name to the helper method that shows it; all four share HideHelpAsync for
// hiding.
void HealthyHabitsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& help = *_helpController;
    RegisterHint(HealthyHabitsHelperController::TutorialHint, help,
                 &HealthyHabitsHelperController::ShowTutorialHelpAsync, &HealthyHabitsHelperController::HideHelpAsync);
    RegisterHint(HealthyHabitsHelperController::MoveImitationHint, help,
                 &HealthyHabitsHelperController::HelperItemMoveImitationAnimationAsync,
                 &HealthyHabitsHelperController::HideHelpAsync);
    RegisterHint(HealthyHabitsHelperController::PulsationHint, help,
                 &HealthyHabitsHelperController::ShowPulsationHelperAsync,
                 &HealthyHabitsHelperController::HideHelpAsync);
    RegisterHint(HealthyHabitsHelperController::ErrorMoveImitationHint, help,
                 &HealthyHabitsHelperController::HelperItemMoveImitationOnErrorAsync,
                 &HealthyHabitsHelperController::HideHelpAsync);
}

// The first level of a session starts at once; every later one under the transition, which
// clears the last routine.
engine::Task<> HealthyHabitsGame::StartLevelAsync(LevelRef levelData) {
    _helpController->SetGameLaunchState(IsFirstLaunch(), IsFirstLevelInSession());
    co_await LevelPrologueAsync();
    co_await Game::StartLevelAsync(std::move(levelData));
    // Started without being awaited, so the level counts as started while the toy and the first
    // items are still being set up.
    foundation::FrameTaskExtensions::Run(StartGameFlowAsync());
}

// Undoes the last level in preparation for StartGameFlowAsync, which overwrites _currentFunItem
// without destroying what it held. The states are initialized again so that they get the present
// first-launch and first-level values.
engine::Task<> HealthyHabitsGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    DestroyCurrentFunItem();
    _stateMachine->ResetStates();
    InitializeStates();
}

// A toy dealt from all of them before any comes again, the first step's scenery, and the routine.
engine::Task<> HealthyHabitsGame::StartGameFlowAsync() {
    _statesFinished = 0;
    _celebrating = false;
    auto toyTemplate = _funItemTemplatesRandomList->Get();
    // The copy starts out beside its template; PlaceFunItem moves it into the bath below.
    auto& copy = engine::CloneSceneObject(toyTemplate->Owner(), toyTemplate->Owner().Parent());
    copy.SetActive(true);
    _currentFunItem = engine::Handle<HealthyHabitsBaseFunItem>(&copy.RequireComponent<HealthyHabitsBaseFunItem>());
    _currentFunItem->SetHost(*this);
    _currentFunItem->ActingStarted.Add(this, &HealthyHabitsGame::OnFunObjectInteracted);
    // The toy makes no sound from here until ShowItemsAsync has returned its task. Muting stops
    // only the sound: a tap would still run the act and raise ActingStarted.
    _currentFunItem->Mute = true;
    TouchController->SetEnabled(true);
    _funObjectPlaceholder->PlaceFunItem(*_currentFunItem);
    _tiboController->SetSkinWithoutClothes();
    _tiboController->PlayIdleAnimation(false);
    auto show = _states.front()->ShowItemsAsync();
    if (_currentFunItem) _currentFunItem->Mute = false;
    // The routine waits for the first state's items to be shown. The idle time and the missed taps
    // are cleared after that wait, so whatever built up during it does not count towards help in
    // the first step.
    co_await show;
    _helpController->ResetTimeWithoutAction();
    _helpController->ResetAction(HealthyHabitsHelperController::MissTap);
    _stateMachine->Start();
}

// May be called with no toy, as OnDestroyed does when no level has begun. The handle is emptied
// before the toy is destroyed, so the game no longer refers to it by then.
void HealthyHabitsGame::DestroyCurrentFunItem() {
    auto* toy = _currentFunItem.TryGet();
    _currentFunItem = {};
    if (!toy) return;
    toy->ActingStarted.Remove(this, &HealthyHabitsGame::OnFunObjectInteracted);
    toy->Owner().Destroy();
}

// Playing with the toy counts as activity: it restarts the idle time and clears the missed taps,
// though it does not advance the routine.
void HealthyHabitsGame::OnFunObjectInteracted() {
    _helpController->ResetTimeWithoutAction();
    _helpController->ResetAction(HealthyHabitsHelperController::MissTap);
}

// Hints are enabled as a state begins and disabled as it ends, which keeps them off between two
// steps.
void HealthyHabitsGame::OnStateActivated() { Hints().SetEnabled(true); }

void HealthyHabitsGame::OnStateDeActivated() {
    ++_statesFinished;
    Hints().SetEnabled(false);
}

void HealthyHabitsGame::OnStatesFinished() { foundation::FrameTaskExtensions::Run(ProcessFinishAsync()); }

// The whole routine is celebrated, then the level is won.
engine::Task<> HealthyHabitsGame::ProcessFinishAsync() {
    _celebrating = true;
    LockInputAndHelpers();
    PlayEffect(HealthyHabitsAudioEnum::Win_7);
    _winParticles->SetActive(true);
    CelebrateWin();
    co_await engine::Delay(WinSeconds);
    _winParticles->SetActive(false);
    StopBackgroundMusic();
    _celebrating = false;
    ReportRatePoint(RateType::CompleteLevel);
    co_await CompleteLevelAsync();
}

// Copes with a game destroyed before InitializeGamePlay, when machine and touch controller are
// still null. The handlers come off before the machine is disposed, so its disposal cannot call
// back into this game.
void HealthyHabitsGame::OnDestroyed() {
    Game::OnDestroyed();
    DestroyCurrentFunItem();
    if (_stateMachine) {
        _stateMachine->Finished.Remove(this, &HealthyHabitsGame::OnStatesFinished);
        _stateMachine->Activated.Remove(this, &HealthyHabitsGame::OnStateActivated);
        _stateMachine->DeActivated.Remove(this, &HealthyHabitsGame::OnStateDeActivated);
        _stateMachine->Dispose();
    }
    if (_touchController) _touchController->Dispose();
}

}  // namespace games::healthy_habits
