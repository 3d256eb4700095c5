/*
 * Runs the letter slots game level by level and ties its parts together. InitializeGamePlay builds
 * the touches and the helpers, and StartLevelAsync finds the lesson by the level's id and has the
 * lesson controller create it. The controller's completion event leads to CompleteLevelAsync, and
 * PrepareNextLevelAsync clears the lesson away. OnDestroyed undoes the wiring before the base
 * class goes.
 */
#include "games/abc_slots/abc_slots_game.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/abc_slots/abc_slots_enums.hpp"

#include <stdexcept>

namespace games::abc_slots {

void AbcSlotsGame::Fields(engine::FieldTable<AbcSlotsGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("lessonController", &AbcSlotsGame::_lessonController).Required();
    t.Add("lessons", &AbcSlotsGame::_lessons).Required();
    t.Add("winCelebration", &AbcSlotsGame::_winCelebration).Required();
}

std::optional<std::string> AbcSlotsGame::BackgroundMusicKey() const {
    return engine::EnumKey(AbcSlotsAudioEnum::Background_Music_3).ToString();
}

void AbcSlotsGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    engine::Handle<GamePartHost> host(this);
    // The touches come before the helpers, which are given a handle to them. The same object also
    // becomes the base's TouchController.
    _touches = engine::New<AbcPuzzleTouchController>(&Hints(), SharedInput(), host, _lessonController, ParticlePlayer);
    TouchController = _touches;
    _helpers = engine::New<AbcPuzzleHelpersManager>(host, _lessonController, _touches);
    _lessonController->OnLessonCompleted().Add(this, &AbcSlotsGame::OnLessonCompleted);
}

// Needs the helpers from InitializeGamePlay. The idle hint and the incorrect one share the same
// hand; their ids keep the two apart in the settings.
void AbcSlotsGame::InitializeHelpers() {
    BasePuzzleGame::InitializeHelpers();
    auto& helpers = *_helpers;
    RegisterHint(AbcPuzzleHelpersManager::IntroTutorialHint, helpers, &AbcPuzzleHelpersManager::IntroTutorialAsync);
    RegisterHint(AbcPuzzleHelpersManager::ImitationTutorialHint, helpers,
                 &AbcPuzzleHelpersManager::TutorialImitationAsync);
    RegisterHint(AbcPuzzleHelpersManager::IdleHandHint, helpers, &AbcPuzzleHelpersManager::ShowHelperHandAsync);
    RegisterHint(AbcPuzzleHelpersManager::IncorrectHandHint, helpers, &AbcPuzzleHelpersManager::ShowHelperHandAsync);
    RegisterHint(AbcPuzzleHelpersManager::PulsateHint, helpers, &AbcPuzzleHelpersManager::ShowPulsationAsync);
}

engine::Task<> AbcSlotsGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::logic_error("levelData");
    const AbcLessonData* lesson = _lessons->TryGetLesson(levelData->Id());
    if (!lesson) throw std::logic_error("AbcSlotsGame has no lesson " + levelData->Id());
    // A copy, since the lesson has to last through the waits below whatever becomes of the
    // storage.
    AbcLessonData copy = *lesson;
    // Cleared after the checks, so a level that is refused leaves the state as it was.
    _completing = false;
    if (co_await LevelPrologueAsync()) co_await engine::Delay(LevelPauseSeconds);
    co_await StartProcessAsync(std::move(levelData), std::move(copy));
}

// The controller gets its host and touches first, then the lesson; the base starts the level when
// both are done.
engine::Task<> AbcSlotsGame::StartProcessAsync(LevelRef levelData, AbcLessonData lesson) {
    _lessonController->Initialize(engine::Handle<GamePartHost>(this), ParticlePlayer,
                                  engine::Handle<ITouchController>(_touches.Raw()));
    _lessonController->CreateLesson(lesson, IsFirstLevelInSession());
    co_await BasePuzzleGame::StartLevelAsync(std::move(levelData));
}

engine::Task<> AbcSlotsGame::PrepareNextLevelAsync() {
    if (_lessonController) _lessonController->Reset();
    _winCelebration->End();
    co_await BasePuzzleGame::PrepareNextLevelAsync();
}

// An event listener can't wait, so the completion is started here as a task of its own.
void AbcSlotsGame::OnLessonCompleted() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

engine::Task<> AbcSlotsGame::CompleteLevelAsync() {
    // Stays true until the next StartLevelAsync, which keeps the player from looking for a letter
    // in between.
    _completing = true;
    _winCelebration->Begin(*this);
    co_await engine::Delay(CompleteDelaySeconds);
    // The win sound comes 2 seconds after the celebration begins. The music stops with it and is
    // started again once the base has finished the level.
    PlayEffect(core::audio::CommonAudioEnum::Win_17);
    StopBackgroundMusic();
    co_await BasePuzzleGame::CompleteLevelAsync();
    PlayBackgroundMusic(MusicFadeSeconds);
}

AnalyticsParameters AbcSlotsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    parameters.Set("language", engine::EnumName(GameLanguage()));
    return parameters;
}

// The listener is removed with the same object and method it was added with. The helpers go before
// the touches they hold a handle to. Either may be null if play was never initialized.
void AbcSlotsGame::OnDestroyed() {
    if (_lessonController) _lessonController->OnLessonCompleted().Remove(this, &AbcSlotsGame::OnLessonCompleted);
    if (_helpers) _helpers->Dispose();
    if (_touches) _touches->Dispose();
    BasePuzzleGame::OnDestroyed();
}

}  // namespace games::abc_slots
