/*
 * Runs a level of the block puzzle from Tibo's introduction through its grids to the closing
 * party. `InitializeGamePlay` builds the touch controller, the stage and the hints, in that order,
 * since the later ones take handles to the earlier. A level then goes through `StartLevelAsync`,
 * `StartGamePlayAsync` and `StartTaskAsync`; each filled grid raises `TaskCompleted`, which leads
 * to another task or to `EndSequenceAsync`. Several steps run detached and meet only through
 * shared flags: one for a completion in progress, one for the party and one for a skip.
 */
#include "games/tetris_party/tetris_party_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/resources/resources.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::tetris_party {

namespace {

// In seconds and kept as a double, so the difference of two late times does not lose its small
// digits.
double SceneTime() { return engine::Scheduler::Current().Time().time; }

}  // namespace

// The two durations and the confetti list are the entries not marked as required. With an empty
// list, `EnableEndLevelParticle` has no objects to switch but still starts and ends the
// celebration.
void TetrisPartyGame::Fields(engine::FieldTable<TetrisPartyGame>& t) {
    t.Add("skip", &TetrisPartyGame::_skip).Required();
    t.Add("buttonsScaleAnimationDuration", &TetrisPartyGame::_buttonsScaleAnimationDuration);
    t.Add("finalAnimationTime", &TetrisPartyGame::_finalAnimationTime);
    t.Add("explosion", &TetrisPartyGame::_explosion).Required();
    t.Add("endLevelParticles", &TetrisPartyGame::_endLevelParticles);
    t.Add("winCelebration", &TetrisPartyGame::_winCelebration).Required();
    t.Add("tibo", &TetrisPartyGame::_tibo).Required();
    t.Add("partyHouse", &TetrisPartyGame::_partyHouse).Required();
    t.Add("touchParticles", &TetrisPartyGame::_touchParticles).Required();
    t.Add("taskView", &TetrisPartyGame::_taskView).Required();
    t.Add("animalTilesDataStorage", &TetrisPartyGame::_animalTilesDataStorage).Required();
    t.Add("taskTextAsset", &TetrisPartyGame::_taskTextAsset).Required();
    t.Add("progressSlider", &TetrisPartyGame::_progressSlider).Required();
    t.Add("gridDecorations", &TetrisPartyGame::_gridDecorations).Required();
}

void TetrisPartyGame::ReadLevelsTasks() {
    auto text = services::Resources::LoadText(_taskTextAsset);
    // Thrown while the game is being set up, so a missing file is reported before any level
    // starts.
    if (!text) throw std::runtime_error("The block puzzle's level file " + _taskTextAsset + " is missing");
    _levelsTasksData = LevelsTasksData::FromJson(*text, _taskTextAsset);
}

void TetrisPartyGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // Both touch controllers are built on this input, and later methods use it without testing it
    // again.
    if (!Services.GamePlayInput) throw std::logic_error("The block puzzle needs the gameplay input");
    _partyHouse.Initialize();
    _progressSlider->Initialize();
    ReadLevelsTasks();
    _particlesTouchController =
        std::make_unique<ParticlesTouchController>(*_touchParticles, Services.GamePlayInput, Services.Vibration);

    // The touch controller needs the stage to find tiles, and the stage needs the touch
    // controller. The callback breaks that circle by looking the stage up at each touch, and it
    // answers that no tile is there until the stage exists.
    engine::Handle<TetrisPartyGame> self(this);
    _tetrisTouchController = engine::New<TetrisTouchController>(
        engine::Handle<GameHints>(&Hints()), Services.GamePlayInput, _tileMoveController,
        [self](glm::vec2 point) -> ITileObject* {
            return self && self->_taskStage ? self->_taskStage->TileAt(point) : nullptr;
        });
    // The base locks and unlocks the tiles' touches with the rest of the input.
    TouchController = _tetrisTouchController;
    engine::Ref<engine::TaskScope> scope(&Tasks());
    _taskStage =
        engine::New<TaskStage>(scope, engine::Handle<GamePartHost>(this), _taskView, _animalTilesDataStorage.Shared(),
                               _gridDecorations, engine::Handle<TetrisTouchController>(_tetrisTouchController.Raw()));
    auto& controller = _taskStage->Controller();
    controller.TaskCompleted.Add(this, &TetrisPartyGame::TaskCompleted);
    controller.TilePlaced.Add(this, &TetrisPartyGame::PlayPlace);
    controller.TileRemoved.Add(this, &TetrisPartyGame::PlayRemove);
    controller.TileReturned.Add(this, &TetrisPartyGame::OnTileReturned);
    controller.TileStoppedDragging.Add(this, &TetrisPartyGame::TileStoppedDragging);
    // Comes last because its constructor throws when the stage or the touch controller is missing.
    _tetrisHelpController = engine::New<TetrisHelpController>(
        scope, engine::Handle<GamePartHost>(this), engine::Handle<TaskStage>(_taskStage.Raw()),
        engine::Handle<TetrisTouchController>(_tetrisTouchController.Raw()));
    // Removed in `StartGamePlayAsync` once the introduction has played.
    _tibo->LineRequiredAction.Add(this, &TetrisPartyGame::PlayTiboAnimationLine);
}

void TetrisPartyGame::InitializeUi() {
    HideSkipButton();
    Game::InitializeUi();
}

void TetrisPartyGame::InitializeHelpers() {
    Game::InitializeHelpers();
    // `InitializeGamePlay` must have run by now, since the hints are registered on the controller
    // it creates.
    auto& help = *_tetrisHelpController;
    RegisterHint(TetrisHelpController::TutorialHint, help, &TetrisHelpController::ShowTutorialAsync,
                 &TetrisHelpController::HideHelpAsync);
    RegisterHint(TetrisHelpController::ImitationHint, help, &TetrisHelpController::ShowImitationHelperAsync,
                 &TetrisHelpController::HideHelpAsync);
    RegisterHint(TetrisHelpController::StartLevelHint, help, &TetrisHelpController::ShowStartLevelAsync,
                 &TetrisHelpController::HideHelpAsync);
}

void TetrisPartyGame::SubscribeUiEvents() {
    Game::SubscribeUiEvents();
    // Removing first keeps a single handler however often this is called; with two, one click
    // would vibrate twice.
    _skip->Clicked.Remove(this, &TetrisPartyGame::SkipAnimation);
    _skip->Clicked.Add(this, &TetrisPartyGame::SkipAnimation);
}

void TetrisPartyGame::UnSubscribeUiEvents() {
    Game::UnSubscribeUiEvents();
    if (auto* skip = _skip.TryGet()) skip->Clicked.Remove(this, &TetrisPartyGame::SkipAnimation);
}

void TetrisPartyGame::OnDestroyed() {
    Game::OnDestroyed();
    // Each part is tested because setup may have stopped before creating it. The hints are
    // disposed of before the touch controller they listen to.
    if (_taskStage) _taskStage->Dispose();
    if (_tetrisHelpController) _tetrisHelpController->Dispose();
    if (_tetrisTouchController) _tetrisTouchController->Dispose();
    if (_particlesTouchController) _particlesTouchController->Dispose();
}

bool TetrisPartyGame::IsPlaying() const {
    // The touch controller is created only after the gameplay input was found, so testing it first
    // guards the use of that input further on.
    return IsLevelStarted() && _tetrisTouchController && _tetrisTouchController->Enabled() &&
           !Services.GamePlayInput->IsLock() && !_isTaskCompletedInProcess && !_partyPlaying;
}

engine::Task<> TetrisPartyGame::StartLevelAsync(LevelRef levelData) {
    // Read now because `levelData` is moved away below. A null level gives an empty id, which must
    // still be found in the level file or the start fails.
    const std::string id = levelData ? levelData->Id() : std::string();
    // Starting the same level again reuses its tasks without another search.
    if (!_currentLevelTaskData || _currentLevelTaskData->LevelId != id) {
        const auto* entry = _levelsTasksData.Find(id);
        if (!entry || entry->Tasks.empty())
            throw std::invalid_argument("The block puzzle's level file has no tasks for level \"" + id + "\"");
        _currentLevelTaskData = *entry;
        _tasksPerLevel = entry->LevelPerOneComplete;
    }
    co_await LevelPrologueAsync();
    HideSkipButton();
    // Built anew at each start, so a repeated level does not go on drawing where the last run
    // stopped.
    _tasks.emplace(_currentLevelTaskData->Tasks);
    _tetrisHelpController->ResetHelpers();
    // Asked once and passed on, so the lock here and the tutorial later rest on the same answer.
    const bool firstLaunch = IsFirstLaunch();
    if (firstLaunch) _tetrisTouchController->SetIsLock(true);
    _isTaskCompletedInProcess = false;
    co_await Game::StartLevelAsync(std::move(levelData));
    co_await StartGamePlayAsync(firstLaunch);
}

engine::Task<> TetrisPartyGame::StartGamePlayAsync(bool firstLaunch) {
    _completedTasksPerLevel = 0;
    PlayMusic(TetrisPartyAudioEnum::Background_music_29);
    if (IsFirstLevelInSession()) {
        _tibo->Enable(true);
        // Runs beside the introduction, so the button can appear while Tibo is still speaking.
        foundation::FrameTaskExtensions::Run(EnableSkipAsync());
        _animationSkipped = false;
        _tibo->PlayIntro();
        while (_tibo->IntroIsPlaying() && !_animationSkipped) co_await engine::NextFrame();
        // A skip can end the loop in the middle of a line, which would otherwise talk over the
        // first task.
        _tiboAudioStream.Stop(false);
        // Tibo's lines belong to his introduction alone.
        _tibo->LineRequiredAction.Remove(this, &TetrisPartyGame::PlayTiboAnimationLine);
        _skip->Disable(_buttonsScaleAnimationDuration);
    }
    PlayMagic();
    _taskStage->View().SetActive(true);
    _progressSlider->Owner().SetActive(true);
    _progressSlider->Create(_tasksPerLevel);
    co_await StartTaskAsync();
    // Not awaited, so the tutorial or the voice line need not wait for the house to go quiet.
    foundation::FrameTaskExtensions::Run(QuietHouseAsync());
    if (firstLaunch) {
        // `StartTaskAsync` ends by unlocking the input, the tiles' touches included, so the lock
        // set in `StartLevelAsync` has to be set again to keep the child's touches out of the
        // tutorial.
        _tetrisTouchController->SetIsLock(true);
        co_await _tetrisHelpController->TryInvokeActionAsync(TetrisHelpController::IntroTutorial);
        _tetrisTouchController->SetIsLock(false);
    } else if (!co_await _tetrisHelpController->TryInvokeActionAsync(TetrisHelpController::IntroTutorial) &&
               !IsFirstLevelInSession()) {
        // Reached only when no configured hint ran and this is not the session's first level, so
        // the line does not talk over a hint's own voice.
        _voiceAudioStream = PlayVoice(TetrisPartyAudioEnum::Put_the_shapes_in_the_grid_to_fill_the_gaps);
    }
}

// The voice is kept in its own stream so that a skip can stop it. A line with another name plays
// nothing.
void TetrisPartyGame::PlayTiboAnimationLine(const std::string& line) {
    if (line == "intro_1") {
        _tiboAudioStream = PlayVoice(TetrisPartyAudioEnum::Tetris_party_intro_1);
    } else if (line == "intro_2") {
        _tiboAudioStream = PlayVoice(TetrisPartyAudioEnum::Tetris_party_intro_2);
        PlayMagic();
    }
}

engine::Task<> TetrisPartyGame::StartTaskAsync() {
    PlayMagic();
    // The old tiles go before the new task is made, and the slider is placed after it because its
    // position is taken from the stage.
    _taskStage->Clear();
    _taskStage->GenerateTask(_tasks->Get());
    _progressSlider->UpdatePosition(_taskStage->GetSliderPosition());
    _tetrisHelpController->Initialize();
    co_await _taskStage->ShowTilesAsync();
    // The input opens only after the tiles have been shown, so none can be grabbed while still
    // appearing.
    UnlockInputAndHelpers();
    Services.GamePlayInput->SetIsLock(false);
    _isTaskCompletedInProcess = false;
}

void TetrisPartyGame::TaskCompleted() {
    // A second report for the same grid would count the task twice and start two endings. The flag
    // stays set until the next task is ready or the party is nearly over.
    if (_isTaskCompletedInProcess) return;
    _isTaskCompletedInProcess = true;
    foundation::FrameTaskExtensions::Run(TaskCompletedAsync());
}

engine::Task<> TetrisPartyGame::TaskCompletedAsync() {
    // The finished task's tiles take no more touches, and a tile still held is let go of where it
    // is: never released into the next task's grid.
    LockInputAndHelpers();
    _tetrisTouchController->LockAndDropTile();
    _taskStage->Controller().DropHeldTile();
    // With three tasks in a level, counts 1 and 2 lead to another task, while 3 starts the cheer
    // and then the closing sequence.
    ++_completedTasksPerLevel;
    _progressSlider->ActivateNextStar();
    _tetrisHelpController->Disable();
    // The level's last grid is filled: Tibo cheers from its last tile on, while the tiles vanish
    // and the house readies the party, until he dances.
    if (_completedTasksPerLevel >= _tasksPerLevel) _tibo->StartCheer();
    co_await engine::Delay(CompletedTaskDelay);
    co_await _taskStage->EndTaskAsync();
    if (_completedTasksPerLevel < _tasksPerLevel) {
        _voiceAudioStream.Stop(false);
        co_await engine::Delay(NextTaskDelay);
        co_await StartTaskAsync();
        co_return;
    }
    ReportRatePoint(RateType::CompleteLevel);
    co_await EndSequenceAsync();
}

engine::Task<> TetrisPartyGame::EndSequenceAsync() {
    co_await engine::Delay(PartyStartDelay);
    // The view is hidden before the tiles' pictures are released, so they do not vanish on screen.
    _taskStage->View().SetActive(false);
    _progressSlider->Owner().SetActive(false);
    _taskStage->ReleaseTilePictures();
    PlayMagic();
    PlayMusic(TetrisPartyAudioEnum::Dance_music);
    _voiceAudioStream = PlayVoice(_taskCompletedSounds.Get());
    _partyHouse.StartParty();
    _tibo->StartDance();
    _tibo->Enable(true);
    // Keeps `IsPlaying` false to the end of the closing line, although the input is unlocked for
    // the confetti and the completion flag is cleared earlier.
    _partyPlaying = true;
    // The party is timed from here. The loop below looks at the clock and the skip flag once per
    // check interval, so either is noticed up to about one interval late.
    const double start = SceneTime();
    foundation::FrameTaskExtensions::Run(EnableSkipAsync());
    _animationSkipped = false;
    // The taps of the party burst confetti: the input the finished task locked is open again.
    Services.GamePlayInput->SetIsLock(false);
    _particlesTouchController->Enabled = true;
    while (SceneTime() - start < _finalAnimationTime && !_animationSkipped) co_await engine::Delay(PartyCheckInterval);
    _particlesTouchController->Enabled = false;
    EnableEndLevelParticle(true);
    _skip->Disable(_buttonsScaleAnimationDuration);
    PlayEffect(TetrisPartyAudioEnum::Win_7);
    co_await engine::Delay(PartyWinDelay);
    _voiceAudioStream = PlayVoice(_partyFinishedSounds.Get());
    const double lineStart = SceneTime();
    co_await engine::Delay(ClosingLineDelay);
    EnableEndLevelParticle(false);
    StopMusic();
    StopBackgroundMusic();
    _isTaskCompletedInProcess = false;
    // The closing line is heard to its end.
    const double heard = SceneTime() - lineStart;
    // Waits for what is left of the line: one of 4 seconds, 1.5 of them heard, leaves 2.5. A line
    // already over would give a negative wait, which is raised to zero.
    co_await engine::Delay(std::max(0.0f, LengthOf(_voiceAudioStream) - static_cast<float>(heard)));
    co_await engine::Delay(CompleteDelay);
    _partyPlaying = false;
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

engine::Task<> TetrisPartyGame::CompleteLevelAsync() {
    // This runs detached, so the scene may have been torn down by now; a missing Tibo is taken as
    // the sign of that, and the level is not completed.
    if (!_tibo) co_return;
    co_await _tetrisHelpController->HideHelpAsync(false);
    PlayEffect(TetrisPartyAudioEnum::Transition_2);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> TetrisPartyGame::PrepareNextLevelAsync() {
    // Repeats the hiding and releasing done in `EndSequenceAsync`, so both steps must bear being
    // done twice.
    _taskStage->View().SetActive(false);
    _taskStage->ReleaseTilePictures();
    _partyHouse.EndParty();
    co_return;
}

void TetrisPartyGame::EnableEndLevelParticle(bool on) {
    for (auto& particles : _endLevelParticles)
        if (auto* object = particles.TryGet()) object->SetActive(on);
    // The win is told with the confetti, once the party is over.
    if (on)
        _winCelebration->Begin(*this);
    else
        _winCelebration->End();
}

void TetrisPartyGame::HideSkipButton() {
    // A duration of 0 takes the button away at once, with no shrinking.
    if (auto* skip = _skip.TryGet()) skip->Disable(0);
}

// Only raises the flag. The loops of the introduction and of the party read it and do their own
// tidying, so one handler serves both.
void TetrisPartyGame::SkipAnimation() {
    Vibrate();
    _animationSkipped = true;
    _skip->Disable(_buttonsScaleAnimationDuration);
}

// The party house keeps its guests and its lights until just after the first task's tiles are
// shown: they are what Tibo invites the child to, and they clear the stage for the first-launch
// tutorial's hand.
engine::Task<> TetrisPartyGame::QuietHouseAsync() {
    co_await engine::Delay(HouseHideDelay);
    _partyHouse.EnableFunElements(false);
    _partyHouse.HideCharacters();
}

engine::Task<> TetrisPartyGame::EnableSkipAsync() {
    co_await engine::Delay(SkipButtonDelay);
    // The button may have been destroyed during the delay.
    if (auto* skip = _skip.TryGet()) skip->Enable(_buttonsScaleAnimationDuration);
}

void TetrisPartyGame::PlayPlace(glm::vec2 position, bool correct) {
    foundation::FrameTaskExtensions::Run(PlayPlaceAsync(position, correct));
}

engine::Task<> TetrisPartyGame::PlayPlaceAsync(glm::vec2 position, bool correct) {
    // The sound of the previous action is cut, so quick moves do not pile sounds up. Lifting a
    // tile uses the same stream.
    _actionStream.Stop(false);
    _actionStream = PlayEffect(_placementSounds.Get());
    // A wrong placement has its sound and counts as a mistake, but ends here without the burst.
    if (!correct) {
        ReportMistake();
        VibrateError();
        co_return;
    }
    Vibrate();
    auto& explosion = *_explosion;
    explosion.GetTransform().SetPosition({position, 0});
    explosion.Owner().SetActive(true);
    explosion.Play();
    co_await engine::Delay(ExplosionSeconds);
    // Tested again because the scene may have gone during the wait.
    if (_explosion) _explosion->Owner().SetActive(false);
}

void TetrisPartyGame::PlayRemove(glm::vec2) {
    _actionStream.Stop(false);
    _actionStream = PlayEffect(TetrisPartyAudioEnum::Surprise_1);
}

void TetrisPartyGame::OnTileReturned() { VibrateError(); }

void TetrisPartyGame::TileStoppedDragging() { ReportMistake(); }

void TetrisPartyGame::PlayMagic() { PlayEffect(TetrisPartyAudioEnum::Magic); }

void TetrisPartyGame::PlayMusic(TetrisPartyAudioEnum key) {
    // The old track stops before the new one starts, so two never play together.
    StopMusic();
    _backAudioStream = PlayAmbience(key);
    // No stream may have come back, in which case there is no volume to set.
    if (_backAudioStream) _backAudioStream->SetVolume(1);
}

void TetrisPartyGame::StopMusic() { _backAudioStream.Stop(false); }

}  // namespace games::tetris_party
