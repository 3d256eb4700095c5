#include "games/funny_puzzles/funny_puzzles_game.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/framework/game_cancellation.hpp"
#include "games/framework/points_difficulty_controller.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::funny_puzzles {

namespace {

engine::CancellationToken GameToken() { return GameCancellationTokenSource::Token(); }

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

// The audio system's name of a game language (the same members).
float LengthOf(const engine::Ref<services::audio::IAudioStream>& stream) { return stream ? stream->Length() : 0; }

}  // namespace

void FunnyPuzzlesGame::Fields(engine::FieldTable<FunnyPuzzlesGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("puzzleController", &FunnyPuzzlesGame::_puzzleController).Required();
    t.Add("particleSystem", &FunnyPuzzlesGame::_particleSystem).Required();
    t.Add("helperHand", &FunnyPuzzlesGame::_helperHand).Required();
}

void FunnyPuzzlesGame::SetSceneParts(engine::Handle<core::audio::AudioController> audio,
                                     engine::Handle<effects::TutorialFader> tutorialFader,
                                     engine::Handle<engine::SceneCamera> camera) {
    _audio = std::move(audio);
    _tutorialFader = std::move(tutorialFader);
    _camera = std::move(camera);
}

std::optional<std::string> FunnyPuzzlesGame::BackgroundMusicKey() const {
    return engine::EnumKey(FunnyPuzzlesAudioEnum::Background_Music_13).ToString();
}

SimplePuzzleTouchController::Parts FunnyPuzzlesGame::TouchParts() const {
    return {_puzzleController, _audio, ParticlePlayer, HelpController, Services.GamePlayInput, Services.Vibration};
}

void FunnyPuzzlesGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    SetWinEffect(false);
    auto controller =
        engine::New<SimplePuzzleEasyTouchController>(TouchParts(), engine::Ref<HelpersManager>(&Helpers()));
    TouchController = controller;
    _notInstalledListener = controller->ItemNotInstalled().Add(this, &FunnyPuzzlesGame::OnItemNotInstalled);
    _interactionListener = controller->InteractionStarted().Add(this, &FunnyPuzzlesGame::OnInteractionStarted);
    _puzzleController->Initialize();
    _completedListener = _puzzleController->Completed().Add(this, &FunnyPuzzlesGame::ProcessFinish);
}

void FunnyPuzzlesGame::InitializeHelpers() {
    BasePuzzleGame::InitializeHelpers();
    engine::Handle<FunnyPuzzlesGame> self(this);
    auto show = [self](engine::Task<> (FunnyPuzzlesGame::*activate)()) {
        return [self, activate]() -> engine::Task<> {
            return self.IsAlive() ? (self.Get().*activate)() : engine::Task<>::Completed();
        };
    };
    // The manager hides its hints as the game goes, when the game may already be gone.
    auto hide = [self](bool force) -> engine::Task<> {
        return self.IsAlive() ? self->HideHelpAsync(force) : engine::Task<>::Completed();
    };
    Helpers().RegisterHelper(
        engine::New<HelperAction>(TutorialHelperId, show(&FunnyPuzzlesGame::ShowTutorialHelpAsync)));
    Helpers().RegisterHelper(engine::New<HelperAction>(HandHelperId, show(&FunnyPuzzlesGame::ShowHelpAsync), hide));
    Helpers().RegisterHelper(
        engine::New<HelperAction>(EarlyReleaseHelperId, show(&FunnyPuzzlesGame::ShowHelpAsync), hide));
}

AnalyticsParameters FunnyPuzzlesGame::GetBaseLevelAnalyticsData() const {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    if (DifficultyProvider()) {
        parameters.Set("difficulty", engine::EnumName(DifficultyProvider()->CurrentDifficulty()));
        if (auto* points = dynamic_cast<IPointsDifficultyController*>(DifficultyProvider().get()))
            parameters.Set("points", points->CurrentPoints());
    }
    return parameters;
}

void FunnyPuzzlesGame::OnDestroyed() {
    BasePuzzleGame::OnDestroyed();
    DisposeHelperCancellationToken();
    if (_fingerMoveTween) _fingerMoveTween->Kill();
    _fingerMoveTween = {};
    if (_puzzleController) {
        _puzzleController->Completed().Remove(_completedListener);
        _puzzleController->Dispose();
    }
    if (auto* touches = PuzzleTouches()) {
        touches->ItemNotInstalled().Remove(_notInstalledListener);
        touches->InteractionStarted().Remove(_interactionListener);
    }
}

void FunnyPuzzlesGame::DisposeHelperCancellationToken() {
    if (_helperCancellationToken && !_helperCancellationToken->IsCancelled()) _helperCancellationToken->Cancel();
    _helperCancellationToken.reset();
}

engine::Task<> FunnyPuzzlesGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty())
        throw std::logic_error("Level data for FunnyPuzzlesGame can not be empty");
    _isFirstLaunch = IsFirstLaunch();
    if (!IsFirstLevelInSession()) co_await Bound(ShowLevelTransitionAsync(levelData->Id()));
    auto picture = ReadLevelPicture(levelData->Id(), "FunnyPuzzlesGame");
    co_await StartProcessAsync(std::move(levelData), std::move(picture));
}

engine::Task<> FunnyPuzzlesGame::StartProcessAsync(LevelRef levelData, engine::Ref<engine::Texture> picture) {
    co_await Bound(_puzzleController->CreatePuzzleAsync(std::move(picture), DifficultyProvider()->CurrentDifficulty()));
    TouchController->SetEnabled(true);
    Helpers().SetEnabled(true);
    SetUiInput(true);
    if (IsFirstLevelInSession())
        foundation::FrameTaskExtensions::Run(Bound(Helpers().TryToInvokeActionAsync(IntroTutorialAction)));
    co_await GameTaskExtensions::Delay(StartDelay);
    if (ParticlePlayer) ParticlePlayer->SetParticlesSize(_puzzleController->GetCellSize());
    co_await Bound(BasePuzzleGame::StartLevelAsync(std::move(levelData)));
}

bool FunnyPuzzlesGame::IsBoardInteractive() const {
    return TouchController && TouchController->Enabled() && !Services.GamePlayInput->IsLock();
}

void FunnyPuzzlesGame::PlaceHand(const SimplePuzzlePiece& piece) {
    auto& hand = _helperHand->GetTransform();
    hand.SetPosition(piece.GetTransform().Position());
    hand.SetLocalScale(glm::vec3(0));
    _helperHand->SetActive(true);
}

engine::Task<> FunnyPuzzlesGame::ShowHelpAsync() {
    _helperAudioStream = PlayVoice(FunnyPuzzlesAudioEnum::Drag_pazzles_to_complite_it);
    double voiceEnds = engine::Runtime::Current().Time().time + LengthOf(_helperAudioStream);
    auto* piece = _puzzleController->GetHelpedPuzzlePiece();
    if (piece) {
        PlaceHand(*piece);
        auto& hand = _helperHand->GetTransform();
        if (_helperSequence) _helperSequence->Kill(true);
        auto sequence = engine::New<engine::Sequence>();
        sequence->Append(engine::DoScale(hand, glm::vec3(1), HandScaleSeconds))
            .Append(engine::DoMove(hand, piece->TargetPosition, HandMoveSeconds))
            .Append(engine::DoScale(hand, glm::vec3(0), HandScaleSeconds));
        sequence->SetTarget(*_helperHand);
        _helperSequence = sequence;
        co_await sequence->AwaitCompletion(GameToken());
        if (_helperHand) _helperHand->SetActive(false);
    }
    co_await GameTaskExtensions::Until([voiceEnds] { return engine::Runtime::Current().Time().time >= voiceEnds; });
}

engine::Task<> FunnyPuzzlesGame::ShowTutorialHelpAsync() {
    co_await GameTaskExtensions::Delay(TutorialDelay);
    if (!_isFirstLaunch) {
        co_await ShowHelpAsync();
        co_return;
    }
    _helperAudioStream = PlayVoice(FunnyPuzzlesAudioEnum::Drag_pazzles_to_complite_it);
    TouchController->SetEnabled(false);
    engine::Handle<SimplePuzzlePiece> piece(_puzzleController->GetHelpedPuzzlePiece());
    if (!piece || !_tutorialFader || !_camera) {
        TouchController->SetEnabled(true);
        co_return;
    }
    auto& fader = *_tutorialFader;
    glm::vec3 from = piece->GetTransform().Position();
    glm::vec3 slot = piece->TargetPosition;
    PlaceHand(*piece);
    fader.PlaceCircleAtWorldPoint(from, *_camera);
    co_await fader.ShowAsync(FaderSeconds, FaderAlpha);

    auto& hand = _helperHand->GetTransform();
    auto& pieceTransform = piece->GetTransform();
    engine::Handle<effects::TutorialFader> faderHandle = _tutorialFader;
    engine::Handle<engine::SceneCamera> camera = _camera;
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
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(fader.OpenCircle(FaderSeconds))
        .Append(engine::DoScale(hand, glm::vec3(1), HandScaleSeconds))
        .Append(engine::DoMove(hand, slot, TutorialMoveSeconds))
        .Join(circleTravel)
        .Join(engine::DoMove(pieceTransform, slot, TutorialMoveSeconds))
        .Join(grow)
        .AppendCallback([touches, piece] {
            if (touches && piece) touches->PlacePuzzle(*piece);
        })
        .Append(engine::DoScale(hand, glm::vec3(0), HandScaleSeconds))
        .Append(fader.CloseCircle(FaderSeconds));
    sequence->SetTarget(*_helperHand);
    _helperSequence = sequence;
    co_await sequence->AwaitCompletion(GameToken());
    _helperHand->SetActive(false);
    co_await fader.HideAsync(FaderSeconds);
    TouchController->SetEnabled(true);
}

engine::Task<> FunnyPuzzlesGame::HideHelpAsync(bool) {
    if (_helperAudioStream && _helperAudioStream->IsValid()) _helperAudioStream->Stop(true);
    _helperAudioStream = {};
    if (auto sequence = std::move(_helperSequence)) sequence->Kill(true);
    _helperSequence = {};
    if (_helperHand) _helperHand->SetActive(false);
    co_return;
}

void FunnyPuzzlesGame::OnInteractionStarted() { foundation::FrameTaskExtensions::Run(Bound(HideHelpAsync(false))); }

void FunnyPuzzlesGame::ProcessFinish() { foundation::FrameTaskExtensions::Run(ProcessFinishAsync()); }

engine::Task<> FunnyPuzzlesGame::ProcessFinishAsync() {
    Helpers().ResetAllActions();
    Helpers().SetEnabled(false);
    if (HelpController) HelpController->SetEnabled(false);
    SetUiInput(false);
    co_await Bound(_puzzleController->ShowCompletedPuzzleAsync());
    auto win = PlayEffect(FunnyPuzzlesAudioEnum::Win_16);
    SetWinEffect(true);
    co_await GameTaskExtensions::Delay(LengthOf(win));
    auto praise = PlayVoice(_levelCompleteVoiceOvers.Get());
    co_await GameTaskExtensions::Delay(LengthOf(praise));
    StopBackgroundMusic();
    SetUiInput(true);
    co_await CompleteLevelAsync();
}

engine::Task<> FunnyPuzzlesGame::CompleteLevelAsync() {
    _ratePointReached.Raise(RateType::CompleteLevel);
    co_await Bound(BasePuzzleGame::CompleteLevelAsync());
}

engine::Task<> FunnyPuzzlesGame::PrepareNextLevelAsync() {
    co_await Bound(BasePuzzleGame::PrepareNextLevelAsync());
    SetWinEffect(false);
    _puzzleController->ResetState();
    co_await Bound(ReleaseLevelPicturesAsync());
}

void FunnyPuzzlesGame::SetWinEffect(bool on) {
    if (!_particleSystem) return;
    // The confetti plays once when it is switched on.
    _particleSystem->SetActive(on);
}

// The scene's touches on the game: off while the finish plays. The menu button stays live, so
// that the child can always leave.
void FunnyPuzzlesGame::SetUiInput(bool enabled) {
    if (Services.GamePlayInput) Services.GamePlayInput->SetIsLock(!enabled);
}

engine::Ref<services::audio::IAudioStream> FunnyPuzzlesGame::PlayEffect(FunnyPuzzlesAudioEnum key) {
    if (!_audio) return {};
    return _audio->PlaySound(key, services::audio::AudioGroupType::Effects, false);
}

engine::Ref<services::audio::IAudioStream> FunnyPuzzlesGame::PlayVoice(FunnyPuzzlesAudioEnum key) {
    if (!_audio) return {};
    return _audio->PlayLocalizedSound(key, VoiceLanguage());
}

}  // namespace games::funny_puzzles
