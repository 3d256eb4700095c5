/*
 * Takes a level of the rotating picture from cutting to celebration. StartLevelAsync has the
 * puzzle controller cut and shuffle the picture, and the shuffle's callback, OnShuffled, then
 * enables touch and hints. From there each finger-down passes through the touch controller to
 * RotatePiece, until the controller's Completed event starts CompleteLevelAsync, which closes
 * input again and plays the finale. The idle hint, the forced help and the hiding code share one
 * marker and its tween, _helpTween, so a running pulse is killed before another replaces it.
 */
#include "games/twisted_stories/twisted_stories_game.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::twisted_stories {

// The strings are the keys that authored data is matched by, so renaming one cuts existing content
// off from its field. The two delays are not required and otherwise keep the 1.25 and 2 seconds
// set in the class.
void TwistedStoriesGame::Fields(engine::FieldTable<TwistedStoriesGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("puzzleController", &TwistedStoriesGame::_puzzleController).Required();
    t.Add("taskPharaseDelay", &TwistedStoriesGame::_taskPharaseDelay);
    t.Add("puzzleShuffleDelay", &TwistedStoriesGame::_puzzleShuffleDelay);
    t.Add("helper", &TwistedStoriesGame::_helper).Required();
    t.Add("winParticles", &TwistedStoriesGame::_winParticles).Required();
    t.Add("winCelebration", &TwistedStoriesGame::_winCelebration).Required();
}

std::optional<std::string> TwistedStoriesGame::BackgroundMusicKey() const {
    return engine::EnumKey(TwistedStoriesAudioEnum::Background_music_32).ToString();
}

void TwistedStoriesGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    _isFirstSession = IsFirstLaunch();
    TouchController = engine::New<TwistedStoriesTouchController>(
        _puzzleController, engine::Handle<TwistedStoriesGame>(this), &Hints(), Services.GamePlayInput);
    _puzzleController->Initialize(ParticlePlayer, Parts().Audio, Services.Vibration);
    _completedListener = _puzzleController->Completed().Add(this, &TwistedStoriesGame::OnCompleted);
    _mistakeListener = _puzzleController->MistakeMade().Add(this, &TwistedStoriesGame::OnMistakeMade);
    if (_helper) _helper->SetActive(false);
    if (_winParticles) _winParticles->SetActive(false);
}

void TwistedStoriesGame::InitializeHelpRules() {
    Hints().ShowAfterIdle(HelpHint, _isFirstSession ? FirstSessionHelpSeconds : HelpSeconds, true);
}

engine::Task<> TwistedStoriesGame::ShowHelpHintAsync() {
    ShowHelp(true);
    // The local copy keeps hold of the pulse while it is awaited, since HideMarker clears
    // _helpTween. With no piece to help and no earlier pulse it is empty, and the hint ends at
    // once.
    if (auto pulse = _helpTween) co_await *pulse;
}

engine::Task<> TwistedStoriesGame::HideHelpHintAsync(bool) {
    // Only the marker goes: HideHelp would also reset the hint rules.
    HideMarker();
    co_return;
}

void TwistedStoriesGame::OnDestroyed() {
    BasePuzzleGame::OnDestroyed();
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    _helpTween = {};
    // The puzzle controller may be destroyed before the game, so its events are touched only while
    // the handle still holds.
    if (_puzzleController) {
        _puzzleController->Completed().Remove(_completedListener);
        _puzzleController->MistakeMade().Remove(_mistakeListener);
    }
}

engine::Task<> TwistedStoriesGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty())
        throw std::logic_error("Level data for TwistedStoriesGame can not be empty");
    co_await ShowLevelTransitionAsync(levelData->Id());
    auto picture = ReadLevelPicture(levelData->Id(), "TwistedStoriesGame");
    // What the shuffle calls back once it ends must not run for a game that was left meanwhile.
    auto token = engine::TaskScope::CurrentToken();
    co_await _puzzleController->CreatePuzzleAsync(std::move(picture), DifficultyProvider()->CurrentDifficulty());
    if (ParticlePlayer) ParticlePlayer->SetParticlesSize(_puzzleController->GetCellSize());
    engine::Handle<TwistedStoriesGame> self(this);
    // The shuffle runs on its own while the base class starts the level below, so the callback
    // holds a handle rather than a bare this.
    _puzzleController->ShufflePieces(_puzzleShuffleDelay, [self, token] {
        if (self) self->OnShuffled(token);
    });
    co_await BasePuzzleGame::StartLevelAsync(std::move(levelData));
}

// Opens the board, which CompleteLevelAsync closes again. The task line is spoken only on the
// first level of a session, and in a task of its own, so the board is usable during its delay.
void TwistedStoriesGame::OnShuffled(engine::CancellationToken token) {
    if (token.IsCancelled()) return;
    Hints().SetRulesEnabled(true);
    if (TouchController) TouchController->SetEnabled(true);
    ShowHelp(true);
    if (!IsFirstLevelInSession()) return;
    foundation::FrameTaskExtensions::Run(
        SayTaskAsync(engine::Handle<TwistedStoriesGame>(this), _taskPharaseDelay, std::move(token)));
}

// Static, with its arguments taken by value, because the game can be destroyed during the delay;
// the handle and the token are therefore tested after the wait.
engine::Task<> TwistedStoriesGame::SayTaskAsync(engine::Handle<TwistedStoriesGame> game, float delay,
                                                engine::CancellationToken token) {
    co_await engine::Delay(delay);
    if (game && !token.IsCancelled()) game->PlayVoice(TwistedStoriesAudioEnum::Spin_a_piece_of_puzzle);
}

void TwistedStoriesGame::ShowHelp(bool forceCall) {
    // The idle clock starts again with the help.
    Hints().Touched();
    auto* piece = _puzzleController->GetHelpedPuzzlePiece();
    // No piece is returned once all are placed. On an early return a marker that is already
    // showing stays as it is, though the idle clock has been restarted.
    if (!piece || piece->IsScaling || !_helper) return;
    if (forceCall) PlayEffect(core::audio::CommonAudioEnum::Correct_8);
    // Two pulses on one marker would both drive its scale, and the older one could switch it off
    // under the newer.
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    auto& marker = _helper->GetTransform();
    marker.SetPosition(piece->GetTransform().Position());
    marker.SetLocalScale(glm::vec3(1));
    _helper->SetActive(true);
    engine::Handle<engine::SceneObject> helper = _helper;
    auto pulse = effects::HintHand::PressTween(marker, glm::vec2(HelpPulseScale), HelpPulseSeconds, HelpPulses);
    pulse->OnComplete([helper] {
        if (helper) helper->SetActive(false);
    });
    _helpTween = pulse;
}

void TwistedStoriesGame::HideHelp() {
    Hints().ResetRules();
    HideMarker();
}

void TwistedStoriesGame::HideMarker() {
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    _helpTween = {};
    if (!_helper) return;
    // A pulse killed midway can leave the marker enlarged.
    _helper->GetTransform().SetLocalScale(glm::vec3(1));
    _helper->SetActive(false);
}

void TwistedStoriesGame::OnCompleted() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

engine::Task<> TwistedStoriesGame::CompleteLevelAsync() {
    // Input closes before the first wait, so no tap can turn a piece away while the finished
    // picture is showing.
    Hints().SetRulesEnabled(false);
    if (TouchController) TouchController->SetEnabled(false);
    HideHelp();
    SetUiInput(false);
    auto finale = _puzzleController->ShowAssembledPuzzle();
    co_await *finale;
    co_await engine::Delay(FinaleWaitSeconds);
    // Switches the win particles on and tells the host that the win is celebrated.
    _winCelebration->Begin(*this);
    auto win = PlayEffect(TwistedStoriesAudioEnum::Win_16);
    // Each sound is waited out, so the praise does not talk over the win effect and the
    // celebration lasts until the praise is over.
    co_await engine::Delay(LengthOf(win));
    auto praise = PlayVoice(_doingGreatAudios.Get());
    co_await engine::Delay(LengthOf(praise));
    _winCelebration->End();
    SetUiInput(true);
    StopBackgroundMusic();
    PlayBackgroundMusic(MusicFadeInSeconds);
    ReportRatePoint(RateType::CompleteLevel);
    co_await BasePuzzleGame::CompleteLevelAsync();
}

engine::Task<> TwistedStoriesGame::PrepareNextLevelAsync() {
    // The pieces let go of the picture first; only then are the level's pictures released.
    _puzzleController->ReleasePieces();
    co_await BasePuzzleGame::PrepareNextLevelAsync();
    co_await ReleaseLevelPicturesAsync();
}

TwistedStoriesTouchController::TwistedStoriesTouchController(engine::Handle<TwistedPuzzleController> puzzle,
                                                             engine::Handle<TwistedStoriesGame> game,
                                                             engine::Handle<GameHints> hints,
                                                             std::shared_ptr<IGamePlayInput> input)
    : BaseTouchController(std::move(hints), std::move(input)), _puzzle(std::move(puzzle)), _game(std::move(game)) {}

void TwistedStoriesTouchController::SubscribeInputEvents() {
    engine::Handle<TwistedStoriesTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(hit2D);
    });
}

void TwistedStoriesTouchController::UnsubscribeInputEvents() { InputController->FingerDown().Remove(_fingerDown); }

void TwistedStoriesTouchController::OnFingerDown(const GameRaycastHit2D& hit2D) {
    auto* game = _game.TryGet();
    if (!game || !_puzzle) return;
    // Any finger-down counts as activity, a mis-tap included, so this comes before the piece is
    // looked up.
    Touched();
    auto* piece = hit2D.HasObject() ? hit2D.Object->GetComponent<puzzle::BasePuzzlePiece>() : nullptr;
    if (!piece) {
        MisTapped();
        return;
    }
    game->HideHelp();
    _puzzle->RotatePiece(*piece);
}

}  // namespace games::twisted_stories
