/*
 * Runs a jigsaw level from cutting its picture to the win effects and the change to the next
 * level. Starting a level cuts the picture if that is still to be done, offers the pieces and then
 * opens touch, hints and UI input. Events from the puzzle and touch controllers lead back here and
 * start tasks that hide a hint or play the ending. The hints share one hand, one voice stream and
 * one sequence, which lets HideHelpAsync end any of them.
 */
#include "games/funny_puzzles/funny_puzzles_game.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::funny_puzzles {

namespace {}  // namespace

void FunnyPuzzlesGame::Fields(engine::FieldTable<FunnyPuzzlesGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("puzzleController", &FunnyPuzzlesGame::_puzzleController).Required();
    t.Add("particleSystem", &FunnyPuzzlesGame::_particleSystem).Required();
    t.Add("winCelebration", &FunnyPuzzlesGame::_winCelebration).Required();
    t.Add("helperHand", &FunnyPuzzlesGame::_helperHand).Required();
}

std::optional<std::string> FunnyPuzzlesGame::BackgroundMusicKey() const {
    return engine::EnumKey(FunnyPuzzlesAudioEnum::Background_Music_13).ToString();
}

// The base goes first, and the win effect is put into its off state before play. The listener
// tokens are kept because OnDestroyed needs them to unsubscribe. Completed is connected after
// Initialize, so nothing raised during that call can start the ending.
void FunnyPuzzlesGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    SetWinEffect(false);
    auto controller = engine::New<SimplePuzzleEasyTouchController>(engine::Handle<GamePartHost>(this),
                                                                   _puzzleController, ParticlePlayer);
    TouchController = controller;
    _notInstalledListener = controller->ItemNotInstalled().Add(this, &FunnyPuzzlesGame::OnItemNotInstalled);
    _interactionListener = controller->InteractionStarted().Add(this, &FunnyPuzzlesGame::OnInteractionStarted);
    _puzzleController->Initialize();
    _completedListener = _puzzleController->Completed().Add(this, &FunnyPuzzlesGame::ProcessFinish);
}

void FunnyPuzzlesGame::InitializeHelpers() {
    BasePuzzleGame::InitializeHelpers();
    // Registered without a hide step: the full tutorial hides its hand and fader and gives touch
    // back by itself.
    RegisterHint(TutorialHint, &FunnyPuzzlesGame::ShowTutorialHelpAsync);
    RegisterHint(HandHint, &FunnyPuzzlesGame::ShowHelpAsync, &FunnyPuzzlesGame::HideHelpAsync);
    RegisterHint(EarlyReleaseHint, &FunnyPuzzlesGame::ShowHelpAsync, &FunnyPuzzlesGame::HideHelpAsync);
}

AnalyticsParameters FunnyPuzzlesGame::GetBaseLevelAnalyticsData() const {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    if (DifficultyProvider()) {
        // Points are reported only if the difficulty provider works with points; otherwise the
        // parameter is left out.
        if (auto* points = dynamic_cast<IPointsDifficultyController*>(DifficultyProvider().get()))
            parameters.Set("points", points->CurrentPoints());
    }
    return parameters;
}

void FunnyPuzzlesGame::OnDestroyed() {
    BasePuzzleGame::OnDestroyed();
    if (_puzzleController) {
        // Unsubscribed before Dispose, so that disposing cannot start the ending of a level.
        _puzzleController->Completed().Remove(_completedListener);
        _puzzleController->Dispose();
    }
    if (auto* touches = PuzzleTouches()) {
        touches->ItemNotInstalled().Remove(_notInstalledListener);
        touches->InteractionStarted().Remove(_interactionListener);
    }
}

engine::Task<> FunnyPuzzlesGame::StartLevelAsync(LevelRef levelData) {
    // A null level or one with an empty id ends the start here, before any transition is shown.
    if (!levelData || levelData->Id().empty())
        throw std::logic_error("Level data for FunnyPuzzlesGame can not be empty");
    // Kept in a field because ShowTutorialHelpAsync, which runs later, chooses its form by it.
    _isFirstLaunch = IsFirstLaunch();
    co_await ShowLevelTransitionAsync(levelData->Id());
    // The first level of a session has no transition of its own to cut its picture under.
    if (!_puzzleController->WaitsToOffer()) co_await CutLevelPictureAsync(levelData->Id());
    co_await StartProcessAsync(std::move(levelData));
}

// Cutting while the transition covers the screen leaves pieces waiting to be offered, and
// StartLevelAsync then skips its own cut.
engine::Task<> FunnyPuzzlesGame::PrepareLevelUnderCoverAsync(std::string levelId) {
    co_await CutLevelPictureAsync(std::move(levelId));
}

// A difficulty provider must be set by now, since its current difficulty goes into the cut.
engine::Task<> FunnyPuzzlesGame::CutLevelPictureAsync(std::string levelId) {
    auto picture = ReadLevelPicture(levelId, "FunnyPuzzlesGame");
    co_await _puzzleController->CutPuzzleAsync(std::move(picture), DifficultyProvider()->CurrentDifficulty());
}

engine::Task<> FunnyPuzzlesGame::StartProcessAsync(LevelRef levelData) {
    // The pieces are offered before touch is enabled. The player can already move them during the
    // delay below, before the base class starts the level.
    _puzzleController->OfferPieces();
    TouchController->SetEnabled(true);
    Hints().SetEnabled(true);
    SetUiInput(true);
    if (IsFirstLevelInSession()) Hints().Report(IntroTutorial);
    co_await engine::Delay(StartDelay);
    // The cell size comes from the cut puzzle, so the particles can be sized only after the cut.
    if (ParticlePlayer) ParticlePlayer->SetParticlesSize(_puzzleController->GetCellSize());
    co_await BasePuzzleGame::StartLevelAsync(std::move(levelData));
}

// Scale zero lets the following animation grow the hand from nothing. It is switched on last, so
// it never shows at its old place.
void FunnyPuzzlesGame::PlaceHand(const SimplePuzzlePiece& piece) {
    auto& hand = _helperHand->GetTransform();
    hand.SetPosition(piece.GetTransform().Position());
    hand.SetLocalScale(glm::vec3(0));
    _helperHand->SetActive(true);
}

// Voice and hand run side by side, and the hint lasts until both are done. With a voice from
// second 10 to 14 and a drag that ends at 12, the last wait takes 2 more seconds. If there is no
// piece to help with, only the voice plays.
engine::Task<> FunnyPuzzlesGame::ShowHelpAsync() {
    _helperAudioStream = PlayVoice(FunnyPuzzlesAudioEnum::Drag_pazzles_to_complite_it);
    double voiceEnds = engine::Runtime::Current().Time().time + LengthOf(_helperAudioStream);
    auto* piece = _puzzleController->GetHelpedPuzzlePiece();
    if (piece) {
        PlaceHand(*piece);
        auto& hand = _helperHand->GetTransform();
        if (_helperSequence) _helperSequence->Kill(true);
        auto sequence = engine::New<engine::Sequence>();
        effects::HintHand::AppendDrag(
            *sequence, hand, piece->TargetPosition,
            {.scaleSeconds = HandScaleSeconds, .pulses = 0, .pause = 0, .moveSeconds = HandMoveSeconds});
        sequence->SetTarget(*_helperHand);
        _helperSequence = sequence;
        // The local reference keeps the sequence alive during the wait, even when HideHelpAsync
        // clears the field.
        co_await *sequence;
        // Checked again, because the hand may be gone after the wait.
        if (_helperHand) _helperHand->SetActive(false);
    }
    co_await engine::Until([voiceEnds] { return engine::Runtime::Current().Time().time >= voiceEnds; });
}

// Only the first launch gets the full tutorial, in which the hand really carries a piece into its
// slot; later launches get the ordinary hint.
engine::Task<> FunnyPuzzlesGame::ShowTutorialHelpAsync() {
    co_await engine::Delay(TutorialDelay);
    if (!_isFirstLaunch) {
        co_await ShowHelpAsync();
        co_return;
    }
    _helperAudioStream = PlayVoice(FunnyPuzzlesAudioEnum::Drag_pazzles_to_complite_it);
    // Touch stays off so that the player cannot grab the piece while the hand carries it. Each way
    // out below has to switch it on again.
    TouchController->SetEnabled(false);
    engine::Handle<SimplePuzzlePiece> piece(_puzzleController->GetHelpedPuzzlePiece());
    engine::Handle<TutorialFader> faderHandle = Parts().TutorialFader;
    engine::Handle<engine::SceneCamera> camera = Parts().Camera;
    // The tutorial needs the piece, the fader and the camera. If one is absent it gives touch back
    // and leaves only the voice.
    if (!piece || !faderHandle || !camera) {
        TouchController->SetEnabled(true);
        co_return;
    }
    auto& fader = *faderHandle;
    glm::vec3 from = piece->GetTransform().Position();
    glm::vec3 slot = piece->TargetPosition;
    PlaceHand(*piece);
    fader.PlaceCircleAtWorldPoint(from, *camera);
    co_await fader.ShowAsync();

    auto& hand = _helperHand->GetTransform();
    auto& pieceTransform = piece->GetTransform();
    // Moves the opening in the fader along with the hand: progress 0.25 puts it a quarter of the
    // way from piece to slot. The handles are checked at each step, since either object may vanish
    // while the tween runs.
    auto circleTravel =
        engine::Tween::To([] { return 0.0f; },
                          [faderHandle, camera, from, slot](float progress) {
                              if (faderHandle && camera)
                                  faderHandle->PlaceCircleAtWorldPoint(glm::mix(from, slot, progress), *camera);
                          },
                          1.0f, TutorialMoveSeconds);
    circleTravel->SetTarget(fader);
    auto grow = engine::DoScale(pieceTransform, piece->StartLocalScale, TutorialPieceScaleSeconds);
    engine::Handle<SimplePuzzleEasyTouchController> touches(PuzzleTouches());
    // The steps run in this order: the circle opens, the hand grows, hand and piece travel, the
    // piece is placed, the hand shrinks and the circle closes.
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendGrow(*sequence, hand, HandScaleSeconds);
    effects::HintHand::AppendCarry(*sequence, hand, pieceTransform, slot, TutorialMoveSeconds);
    // Join runs the circle and the piece's growth alongside the carry. The callback is appended,
    // so the touch controller places the piece only after the travel is over.
    sequence->Join(circleTravel).Join(grow).AppendCallback([touches, piece] {
        if (touches && piece) touches->PlacePuzzle(*piece);
    });
    effects::HintHand::AppendShrink(*sequence, hand, HandScaleSeconds);
    sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds));
    sequence->SetTarget(*_helperHand);
    _helperSequence = sequence;
    co_await *sequence;
    _helperHand->SetActive(false);
    co_await fader.HideAsync();
    TouchController->SetEnabled(true);
}

// Works with no hint showing as well, as each part is checked or simply cleared. The sequence is
// moved into a local, which owns it while it is being killed.
engine::Task<> FunnyPuzzlesGame::HideHelpAsync(bool) {
    _helperAudioStream.Stop();
    if (auto sequence = std::move(_helperSequence)) sequence->Kill(true);
    _helperSequence = {};
    if (_helperHand) _helperHand->SetActive(false);
    co_return;
}

// Touching the puzzle dismisses the hint. The event handler cannot await, so the task is handed to
// the runner.
void FunnyPuzzlesGame::OnInteractionStarted() { foundation::FrameTaskExtensions::Run(HideHelpAsync(false)); }

void FunnyPuzzlesGame::ProcessFinish() { foundation::FrameTaskExtensions::Run(ProcessFinishAsync()); }

// Hints and UI input go off first, so that neither can break into the ending. Each sound is waited
// out by its own length, which keeps the praise from talking over the win effect. Input returns
// just before the level is completed.
engine::Task<> FunnyPuzzlesGame::ProcessFinishAsync() {
    Hints().ResetAll();
    Hints().SetEnabled(false);
    Hints().SetRulesEnabled(false);
    SetUiInput(false);
    co_await _puzzleController->ShowCompletedPuzzleAsync();
    auto win = PlayEffect(FunnyPuzzlesAudioEnum::Win_16);
    SetWinEffect(true);
    co_await engine::Delay(LengthOf(win));
    auto praise = PlayVoice(_levelCompleteVoiceOvers.Get());
    co_await engine::Delay(LengthOf(praise));
    StopBackgroundMusic();
    SetUiInput(true);
    co_await CompleteLevelAsync();
}

engine::Task<> FunnyPuzzlesGame::CompleteLevelAsync() {
    ReportRatePoint(RateType::CompleteLevel);
    co_await BasePuzzleGame::CompleteLevelAsync();
}

// The win effect and the puzzle's state are cleared before the level pictures are released.
engine::Task<> FunnyPuzzlesGame::PrepareNextLevelAsync() {
    co_await BasePuzzleGame::PrepareNextLevelAsync();
    SetWinEffect(false);
    _puzzleController->ResetState();
    co_await ReleaseLevelPicturesAsync();
}

// Off is also requested before any win, from InitializeGamePlay, so End has to accept a call
// without an earlier Begin.
void FunnyPuzzlesGame::SetWinEffect(bool on) {
    if (on) {
        // Switches the confetti on and tells the host that the win is celebrated.
        _winCelebration->Begin(*this);
        return;
    }
    _winCelebration->End();
    if (_particleSystem) _particleSystem->SetActive(false);
}

}  // namespace games::funny_puzzles
