/*
 * Holds what picture-based puzzle levels share: the help hint and its triggers, the ways to leave
 * a level, and the loading and release of level pictures. A level change runs through the level
 * prologue, which calls back to clear the old level, load the next picture and then give the
 * derived game its turn in PrepareLevelUnderCoverAsync. Pictures are released a frame late,
 * because objects destroyed in the current frame may still show them.
 */
#include "games/elements/puzzle/base_puzzle_game.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::puzzle {

namespace {

// Lets the level pictures go once the objects destroyed in this frame, which may show them, are freed
// at its end.
engine::Task<> ReleasePicturesLater(effects::LevelsAssetsStorage storage) {
    // The storage is a by-value parameter, so the coroutine keeps its own copy across this wait
    // and does not depend on the game still existing.
    co_await engine::NextFrame();
    storage.ReleasePictures();
}

}  // namespace

void BasePuzzleGame::Fields(engine::FieldTable<BasePuzzleGame>& t) {
    t.Add("levelsAssetsStorage", &BasePuzzleGame::LevelsAssetsStorage);
    t.Add("particlePlayer", &BasePuzzleGame::ParticlePlayer);
    t.Add("missTapsAmount", &BasePuzzleGame::_missTapsAmount);
}

void BasePuzzleGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (ParticlePlayer) ParticlePlayer->Initialize();
}

void BasePuzzleGame::InitializeHelpers() {
    Game::InitializeHelpers();
    // Registered before the rules below, which refer to the hint by this name.
    RegisterHint(HelpHint, &BasePuzzleGame::ShowHelpHintAsync, &BasePuzzleGame::HideHelpHintAsync);
    InitializeHelpRules();
}

// Two independent triggers for one hint: a time without input, and the number of missed taps set
// in the game's data.
void BasePuzzleGame::InitializeHelpRules() {
    Hints().ShowAfterIdle(HelpHint, HelpIdleSeconds, true);
    Hints().ShowAfterMisTaps(HelpHint, _missTapsAmount, true);
}

engine::Task<> BasePuzzleGame::ShowHelpHintAsync() {
    ShowHelp(true);
    co_return;
}

// Completes at once and leaves the help as it is; DifficultyChanged calls HideHelp itself.
engine::Task<> BasePuzzleGame::HideHelpHintAsync(bool) { co_return; }

void BasePuzzleGame::DifficultyChanged(DifficultyType difficulty) {
    LockInputAndHelpers();
    HideHelp();
    // Stored before the interruption, so that code run by it already finds the new difficulty.
    // Without a provider the level is still interrupted.
    if (DifficultyProvider()) DifficultyProvider()->SetCurrentDifficulty(difficulty);
    InterruptLevel(InterruptionReason::DifficultyChange);
}

void BasePuzzleGame::NextButtonClicked() {
    // First, so that nothing started by the click sound or the interruption is stopped along with
    // the old routines.
    StopAllRoutines();
    PlayButtonClickSound();
    InterruptLevel(InterruptionReason::NavigationButton);
}

// A missing touch controller or input service reads as not interactive.
bool BasePuzzleGame::IsBoardInteractive() const {
    return TouchController && TouchController->Enabled() && Services.GamePlayInput && !Services.GamePlayInput->IsLock();
}

void BasePuzzleGame::SetUiInput(bool enabled) {
    if (Services.GamePlayInput) Services.GamePlayInput->SetIsLock(!enabled);
}

engine::Task<> BasePuzzleGame::ReleaseLevelPicturesAsync() { return ReleasePicturesLater(LevelsAssetsStorage); }

engine::Task<> BasePuzzleGame::ShowLevelTransitionAsync(std::string levelId) {
    engine::Handle<BasePuzzleGame> self(this);
    // The lambda only passes on the member's task. The id goes by value into that coroutine, so
    // nothing in it refers to the lambda's captures once the call has returned.
    co_await LevelPrologueAsync([self, levelId] { return self->PrepareLevelPictureAsync(levelId); });
}

engine::Task<> BasePuzzleGame::PrepareLevelPictureAsync(std::string levelId) {
    co_await PrepareNextLevelAsync();
    // Begun only now that the last level and its pictures are gone, so that the two levels' pixels
    // are never in memory together.
    LevelsAssetsStorage.PrefetchPicture(levelId);
    co_await engine::NextFrame();
    // The transition goes on while the picture is still being decoded.
    co_await engine::WaitForResource(LevelsAssetsStorage.PendingPicture(levelId));
    engine::Texture* picture = nullptr;
    // The result is not checked here, so a false one does not end the transition; ReadLevelPicture
    // is where it becomes an exception.
    LevelsAssetsStorage.TryToGetAsset(levelId, picture);
    co_await engine::NextFrame();
    // The id is moved only in this last step, as the calls above still read it.
    co_await PrepareLevelUnderCoverAsync(std::move(levelId));
}

// Does nothing by default. An override runs once the wait for the picture is over.
engine::Task<> BasePuzzleGame::PrepareLevelUnderCoverAsync(std::string) { co_return; }

// Call it for a level that must have a picture: a failed lookup throws std::logic_error, and
// `game` serves only to name the caller in the message.
engine::Ref<engine::Texture> BasePuzzleGame::ReadLevelPicture(const std::string& levelId, std::string_view game) {
    engine::Texture* picture = nullptr;
    if (!LevelsAssetsStorage.TryToGetAsset(levelId, picture))
        throw std::logic_error(fmt::format("There is no level asset for level with id {} in {}", levelId, game));
    return engine::Ref<engine::Texture>(picture);
}

void BasePuzzleGame::OnDestroyed() {
    Game::OnDestroyed();
    StopAllRoutines();
    LevelsAssetsStorage.Dispose();
    // Started last and outside this component's routines, since it finishes a frame later, when
    // the component may be gone.
    foundation::FrameTaskExtensions::Run(ReleasePicturesLater(LevelsAssetsStorage));
}

}  // namespace games::puzzle
