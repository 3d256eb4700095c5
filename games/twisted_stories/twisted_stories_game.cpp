#include "games/twisted_stories/twisted_stories_game.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game_cancellation.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::twisted_stories {

namespace {

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

float LengthOf(const engine::Ref<services::audio::IAudioStream>& stream) { return stream ? stream->Length() : 0; }

}  // namespace

void TwistedStoriesGame::Fields(engine::FieldTable<TwistedStoriesGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("puzzleController", &TwistedStoriesGame::_puzzleController).Required();
    t.Add("taskPharaseDelay", &TwistedStoriesGame::_taskPharaseDelay);
    t.Add("puzzleShuffleDelay", &TwistedStoriesGame::_puzzleShuffleDelay);
    t.Add("helper", &TwistedStoriesGame::_helper).Required();
    t.Add("winParticles", &TwistedStoriesGame::_winParticles).Required();
}

void TwistedStoriesGame::SetSceneParts(engine::Handle<core::audio::AudioController> audio) {
    _audio = std::move(audio);
}

std::optional<std::string> TwistedStoriesGame::BackgroundMusicKey() const {
    return engine::EnumKey(TwistedStoriesAudioEnum::Background_music_32).ToString();
}

void TwistedStoriesGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    _isFirstSession = IsFirstLaunch();
    TouchController = engine::New<TwistedStoriesTouchController>(
        _puzzleController, engine::Handle<TwistedStoriesGame>(this), Services.GamePlayInput);
    _puzzleController->Initialize(ParticlePlayer, _audio, Services.Vibration);
    _completedListener = _puzzleController->Completed().Add(this, &TwistedStoriesGame::OnCompleted);
    _mistakeListener = _puzzleController->MistakeMade().Add(this, &TwistedStoriesGame::OnMistakeMade);
    if (_helper) _helper->SetActive(false);
    if (_winParticles) _winParticles->SetActive(false);
}

void TwistedStoriesGame::InitializeHelpController() {
    auto controller = std::make_shared<games::HelpController>();
    engine::Handle<TwistedStoriesGame> self(this);
    _idleInvoker = std::make_shared<TimeHelpInvoker>();
    controller->AddTimeHelperInvoker(_idleInvoker);
    // The help returns after every idle stretch.
    _idleInvoker->ActionRegistration(
        _isFirstSession ? FirstSessionHelpSeconds : HelpSeconds,
        [self] {
            if (!self) return;
            self->ShowHelp(true);
            if (self->_idleInvoker) self->_idleInvoker->Reset();
        },
        false);
    controller->SetHelpAction(GameHelp(
                                  [self] {
                                      if (self) self->BasePuzzleGame::ShowHelp();
                                  },
                                  [self] {
                                      if (self) self->HideHelp();
                                  }),
                              false);
    HelpController = controller;
}

AnalyticsParameters TwistedStoriesGame::GetBaseLevelAnalyticsData() const {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    if (DifficultyProvider()) parameters.Set("difficulty", engine::EnumName(DifficultyProvider()->CurrentDifficulty()));
    return parameters;
}

void TwistedStoriesGame::OnDestroyed() {
    BasePuzzleGame::OnDestroyed();
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    _helpTween = {};
    if (_puzzleController) {
        _puzzleController->Completed().Remove(_completedListener);
        _puzzleController->MistakeMade().Remove(_mistakeListener);
    }
}

engine::Task<> TwistedStoriesGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty())
        throw std::logic_error("Level data for TwistedStoriesGame can not be empty");
    if (!IsFirstLevelInSession()) co_await Bound(ShowLevelTransitionAsync(levelData->Id()));
    auto picture = ReadLevelPicture(levelData->Id(), "TwistedStoriesGame");
    InitializeHelpController();
    auto token = GameCancellationTokenSource::Token();
    co_await Bound(_puzzleController->CreatePuzzleAsync(std::move(picture), DifficultyProvider()->CurrentDifficulty()));
    if (ParticlePlayer) ParticlePlayer->SetParticlesSize(_puzzleController->GetCellSize());
    engine::Handle<TwistedStoriesGame> self(this);
    _puzzleController->ShufflePieces(_puzzleShuffleDelay, [self, token] {
        if (self) self->OnShuffled(token);
    });
    co_await Bound(BasePuzzleGame::StartLevelAsync(std::move(levelData)));
}

void TwistedStoriesGame::OnShuffled(engine::CancellationToken token) {
    if (token.IsCancelled()) return;
    if (HelpController) HelpController->SetEnabled(true);
    if (TouchController) TouchController->SetEnabled(true);
    ShowHelp(true);
    if (!IsFirstLevelInSession()) return;
    foundation::FrameTaskExtensions::Run(
        SayTaskAsync(engine::Handle<TwistedStoriesGame>(this), _taskPharaseDelay, std::move(token)));
}

engine::Task<> TwistedStoriesGame::SayTaskAsync(engine::Handle<TwistedStoriesGame> game, float delay,
                                                engine::CancellationToken token) {
    co_await GameTaskExtensions::Delay(delay);
    if (game && !token.IsCancelled()) game->PlayVoice(TwistedStoriesAudioEnum::Spin_a_piece_of_puzzle);
}

bool TwistedStoriesGame::IsBoardInteractive() const {
    return TouchController && TouchController->Enabled() && !Services.GamePlayInput->IsLock();
}

void TwistedStoriesGame::ShowHelp(bool forceCall) {
    if (HelpController) HelpController->ResetTimeWithoutAction();
    auto* piece = _puzzleController->GetHelpedPuzzlePiece();
    if (!piece || piece->IsScaling || !_helper) return;
    if (forceCall && _audio)
        _audio->PlaySound(core::audio::CommonAudioEnum::Correct_8, services::audio::AudioGroupType::Effects, false);
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    auto& marker = _helper->GetTransform();
    marker.SetPosition(piece->GetTransform().Position());
    marker.SetLocalScale(glm::vec3(1));
    _helper->SetActive(true);
    engine::Handle<engine::SceneObject> helper = _helper;
    auto pulse =
        foundation::TweenExtensions::DoPulsation(marker, glm::vec2(HelpPulseScale), HelpPulseSeconds, HelpPulses);
    pulse->OnComplete([helper] {
        if (helper) helper->SetActive(false);
    });
    _helpTween = pulse;
}

void TwistedStoriesGame::HideHelp() {
    if (HelpController) HelpController->ResetAllHelpers();
    foundation::TweenExtensions::KillIfPlaying(_helpTween, false);
    _helpTween = {};
    if (!_helper) return;
    _helper->GetTransform().SetLocalScale(glm::vec3(1));
    _helper->SetActive(false);
}

void TwistedStoriesGame::OnCompleted() { foundation::FrameTaskExtensions::Run(Bound(CompleteLevelAsync())); }

engine::Task<> TwistedStoriesGame::CompleteLevelAsync() {
    if (HelpController) HelpController->SetEnabled(false);
    if (TouchController) TouchController->SetEnabled(false);
    HideHelp();
    SetUiInput(false);
    auto finale = _puzzleController->ShowAssembledPuzzle();
    co_await finale->AwaitCompletion(GameCancellationTokenSource::Token());
    co_await GameTaskExtensions::Delay(FinaleWaitSeconds);
    if (_winParticles) _winParticles->SetActive(true);
    engine::Ref<services::audio::IAudioStream> win;
    if (_audio)
        win = _audio->PlaySound(TwistedStoriesAudioEnum::Win_16, services::audio::AudioGroupType::Effects, false);
    co_await GameTaskExtensions::Delay(LengthOf(win));
    auto praise = PlayVoice(_doingGreatAudios.Get());
    co_await GameTaskExtensions::Delay(LengthOf(praise));
    if (_winParticles) _winParticles->SetActive(false);
    SetUiInput(true);
    StopBackgroundMusic();
    PlayBackgroundMusic(MusicFadeInSeconds);
    _ratePointReached.Raise(RateType::CompleteLevel);
    co_await Bound(BasePuzzleGame::CompleteLevelAsync());
}

engine::Task<> TwistedStoriesGame::PrepareNextLevelAsync() {
    _puzzleController->ReleasePieces();
    co_await Bound(BasePuzzleGame::PrepareNextLevelAsync());
    co_await Bound(ReleaseLevelPicturesAsync());
}

// The scene's touches on the game: off while the finale plays. The menu button stays live, so
// that the child can always leave.
void TwistedStoriesGame::SetUiInput(bool enabled) {
    if (Services.GamePlayInput) Services.GamePlayInput->SetIsLock(!enabled);
}

engine::Ref<services::audio::IAudioStream> TwistedStoriesGame::PlayVoice(TwistedStoriesAudioEnum key) {
    if (!_audio) return {};
    return _audio->PlayLocalizedSound(
        key, static_cast<services::localization::Language>(static_cast<int32_t>(GameLanguage())));
}

TwistedStoriesTouchController::TwistedStoriesTouchController(engine::Handle<PuzzleController> puzzle,
                                                             engine::Handle<TwistedStoriesGame> game,
                                                             std::shared_ptr<IGamePlayInput> input)
    : BaseTouchController(game ? game->Help() : nullptr, std::move(input)),
      _puzzle(std::move(puzzle)),
      _game(std::move(game)) {}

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
    const auto& help = game->Help();
    if (help) help->ResetTimeWithoutAction();
    auto* piece = hit2D.HasObject() ? hit2D.Object->GetComponent<puzzle::BasePuzzlePiece>() : nullptr;
    if (!piece) {
        if (help) help->IncreaseMisTapsCount();
        return;
    }
    game->HideHelp();
    _puzzle->RotatePiece(*piece);
}

}  // namespace games::twisted_stories
