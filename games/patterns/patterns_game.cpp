/*
 * Turns a level id into a world once per game, deals a pattern kind, and has the environment lay
 * out the row for that kind and the current difficulty. Clicks come back through OnChoiceClicked:
 * CheckChoice shuts touch, and a detached task compares keys, then reopens touch or, at the last
 * element, completes the level. The touch controller's enabled state is thus the lock that lets
 * one answer be judged at a time. Each level start cancels the previous run's token, so a right
 * answer still animating neither reopens touch nor completes the new run. The help hand has a
 * separate token, replaced at each showing.
 */
#include "games/patterns/patterns_game.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::patterns {

void PatternsGame::Fields(engine::FieldTable<PatternsGame>& t) {
    t.Add("environmentsStorage", &PatternsGame::_environmentsStorage).Required();
    t.Add("helpHand", &PatternsGame::_helpHand).Required();
    t.Add("taskDifficultySettings", &PatternsGame::_taskDifficultySettings).Required();
    t.Add("difficultyScreen", &PatternsGame::_difficultyScreen).Required();
    t.Add("environmentParent", &PatternsGame::_environmentParent);
    t.Add("winCelebration", &PatternsGame::_winCelebration).Required();
}

// The key belongs to the world, so there is none until InitializeEnvironment has set
// _baseEnvironment.
std::optional<std::string> PatternsGame::BackgroundMusicKey() const {
    if (!_baseEnvironment.IsAlive()) return std::nullopt;
    return engine::EnumKey(_baseEnvironment->BackGroundMusicKey()).ToString();
}

void PatternsGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    TouchController = engine::New<games::TouchController>(&Hints(), Services.GamePlayInput);
}

void PatternsGame::InitializeUi() {
    _difficultyScreen->Initialize(DifficultyProvider()->CurrentDifficulty(),
                                  DifficultyProvider()->AvailableDifficulties(), Parts().Audio);
    Game::InitializeUi();
}

void PatternsGame::InitializeHelpers() {
    Game::InitializeHelpers();
    // Ten idle seconds or three mis-taps bring the hand. Wrong choices count towards the three,
    // because CheckChoiceProcessAsync reports them through MisTapped.
    RegisterHint(HelpHint, &PatternsGame::ShowHelpAsync, &PatternsGame::HideHelpAsync);
    Hints().ShowAfterIdle(HelpHint, HelpIdleSeconds);
    Hints().ShowAfterMisTaps(HelpHint, HelpMisTaps);
    Hints().ResetRules();
}

void PatternsGame::SubscribeUiEvents() {
    Game::SubscribeUiEvents();
    if (auto* screen = _difficultyScreen.TryGet()) {
        screen->OnHideScreen.Add(this, &PatternsGame::ScreenHidden);
        screen->OnShowScreen.Add(this, &PatternsGame::ScreenShown);
        screen->OnDifficultyChanged.Add(this, &PatternsGame::DifficultyChanged);
        // Remembers that the three handlers were added, so that UnSubscribeUiEvents takes them off
        // only after a subscription and a repeated call removes nothing.
        _uiSubscribed = true;
    }
}

void PatternsGame::UnSubscribeUiEvents() {
    Game::UnSubscribeUiEvents();
    if (auto* screen = _difficultyScreen.TryGet(); screen && _uiSubscribed) {
        screen->OnHideScreen.Remove(this, &PatternsGame::ScreenHidden);
        screen->OnShowScreen.Remove(this, &PatternsGame::ScreenShown);
        screen->OnDifficultyChanged.Remove(this, &PatternsGame::DifficultyChanged);
    }
    _uiSubscribed = false;
}

void PatternsGame::OnDestroyed() {
    Game::OnDestroyed();
    if (auto* screen = _difficultyScreen.TryGet()) screen->Dispose();
    // The world's event was given this game as its receiver, so the handler comes off here; a game
    // that ends before its first level has no world to detach from.
    if (auto* environment = _baseEnvironment.TryGet())
        environment->OnChoiceClicked.Remove(this, &PatternsGame::CheckChoice);
}

engine::Task<> PatternsGame::StartGameAsync() {
    co_await Game::StartGameAsync();
    PlayVoice(PatternsGameAudioEnum::Tap_to_complete_the_pattern);
}

engine::Task<> PatternsGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("A patterns level needs an id");
    // Both "SeaLife" and "1" give SeaLife. "2" passes without a member and is left for the storage
    // to resolve, while "Moon" is refused here.
    auto type = engine::TryParseEnum<EnvironmentType>(levelData->Id());
    if (!type) throw std::invalid_argument(fmt::format("The patterns level id {} names no world", levelData->Id()));
    // An answer of the previous run may still be waiting on its animation with the old token. It
    // has to be cancelled before emplace replaces the source, or that answer would go on as if its
    // level still ran.
    if (_completeLevelCancellationTokenSource) _completeLevelCancellationTokenSource->Cancel();
    InitializeEnvironment(*type);
    _completeLevelCancellationTokenSource.emplace();
    // A kind still set means the last run was not finished, as after a change of difficulty, and
    // it is kept. Only a filled last holder sets it back to None and so lets a new one be dealt.
    if (_patternType == PatternType::None) _patternType = _availablePatternsTypes.Get();
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

void PatternsGame::InitializeEnvironment(EnvironmentType type) {
    // The first level's world stays for the whole game: later ids are still checked by
    // StartLevelAsync, but their type is not used.
    if (_baseEnvironment.IsAlive()) return;
    auto* origin = _environmentsStorage.GetEnvironment(type);
    if (!origin)
        throw std::out_of_range(fmt::format("The patterns have no world of the type {}", engine::EnumName(type)));
    auto& copy = engine::CloneSceneObject(origin->Owner(), _environmentParent.TryGet());
    auto& transform = copy.GetTransform();
    transform.SetLocalPosition(glm::vec3(0));
    // glm takes w first, so this is the identity rotation.
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1));
    copy.SetActive(true);
    auto* environment = copy.GetComponent<BaseEnvironment>();
    if (!environment) throw std::logic_error("The copy of a patterns world lost its environment");
    _baseEnvironment = engine::Handle<BaseEnvironment>(environment);
    environment->Initialize(_taskDifficultySettings);
    environment->OnChoiceClicked.Add(this, &PatternsGame::CheckChoice);
    // The sea's fish swim from the moment the sea shows.
    if (auto* sea = dynamic_cast<SeaEnvironment*>(environment); sea && sea->Fishes() && Parts().Camera) {
        // 4:3 stands in when there is no render system or the screen has no size yet. The casts
        // keep the fraction: 1920 by 1080 gives about 1.78, where whole numbers would give 1.
        float aspect = 4.0f / 3;
        if (engine::RenderSystem::Exists()) {
            glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
            if (screen.x > 0 && screen.y > 0) aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
        }
        sea->Fishes()->Initialize(Parts().Camera->GetTransform(), Parts().Camera->OrthographicSize(), aspect);
    }
    PlayBackgroundMusic(MusicFadeSeconds);
}

engine::Task<> PatternsGame::StartProcessAsync(LevelRef levelData) {
    Hints().ResetRules();
    Hints().SetRulesEnabled(true);
    _baseEnvironment->StartLevel(_patternType, DifficultyProvider()->CurrentDifficulty());
    // Not awaited, so the world's intro plays alongside the base class's level start.
    // IsFirstLevelInSession is read here, before Game::StartLevelAsync runs.
    foundation::FrameTaskExtensions::Run(StartGamePlayAsync(IsFirstLevelInSession()));
    co_await Game::StartLevelAsync(std::move(levelData));
}

engine::Task<> PatternsGame::StartGamePlayAsync(bool showHelp) {
    co_await _baseEnvironment->StartGameplayAsync();
    if (showHelp) ShowHelp();
    if (TouchController) TouchController->SetEnabled(true);
}

void PatternsGame::CheckChoice(ElementBehaviour* choice) {
    if (!choice || !TakesTaps()) return;
    // Shut before the task is started, so a second click in the same frame fails TakesTaps and is
    // dropped.
    TouchController->SetEnabled(false);
    foundation::FrameTaskExtensions::Run(CheckChoiceProcessAsync(engine::Handle<ElementBehaviour>(choice)));
}

engine::Task<> PatternsGame::CheckChoiceProcessAsync(engine::Handle<ElementBehaviour> choice) {
    HideHelp();
    auto environment = _baseEnvironment;
    // Keys are compared, not objects, so any choice with the holder's key is right. A wrong one
    // leaves the holder to fill as it was and gives touch back once its animation ends.
    if (choice->Key() != environment->RightKey()) {
        Hints().MisTapped();
        VibrateError();
        PlayEffect(environment->WrongTapKey());
        co_await environment->DoWrongChoiceAsync(choice);
        if (TouchController) TouchController->SetEnabled(true);
        co_return;
    }
    Vibrate();
    // Taken before the animations: a restart replaces the source, and a token read after the wait
    // would be the new level's, which is not cancelled.
    engine::CancellationToken level = _completeLevelCancellationTokenSource->Token();
    if (environment->LastElement()) {
        PlayEffect(environment->PatternCompletedKey());
        DisableGameUI();
        co_await environment->DoEndChoiceAsync(choice, level);
        // Leaves before the kind is cleared, so an interrupted level restarts with the same kind.
        if (level.IsCancelled()) co_return;
        _patternType = PatternType::None;
        co_await CompleteLevelAsync();
        co_return;
    }
    co_await environment->DoRightChoiceAsync(choice, level);
    // After a restart touch is left alone, since the new run opens it at the end of its own intro.
    if (TouchController && !level.IsCancelled()) TouchController->SetEnabled(true);
}

engine::Task<> PatternsGame::CompleteLevelAsync() {
    Hints().SetRulesEnabled(false);
    if (TouchController) TouchController->SetEnabled(false);
    _winCelebration->Begin(*this, _baseEnvironment.IsAlive() ? _baseEnvironment->Finished()
                                                             : std::vector<engine::Handle<engine::SceneObject>>{});
    auto win = PlayEffect(core::audio::CommonAudioEnum::Win_17);
    StopBackgroundMusic();
    // A win sound of 0.8 seconds still gives 1.5 seconds of celebration, one of 3 seconds gives 3.
    // The base class completes the level only after that.
    co_await engine::Delay(std::max(LengthOf(win), LeastCelebrationSeconds));
    co_await Game::CompleteLevelAsync();
}

engine::Task<> PatternsGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    _winCelebration->End();
    // Undoes DisableGameUI, which switched the button off at the last right answer.
    if (auto* screen = _difficultyScreen.TryGet()) screen->EnableButton(true);
    if (!_baseEnvironment.IsAlive()) co_return;
    _baseEnvironment->ClearLevel();
    co_await _baseEnvironment->ShowNextBackgroundAsync();
}

void PatternsGame::ShowHelp() {
    // Without this the timer of an earlier showing would close the new one early: shown at 0 and
    // again at 2 seconds, the hand would go at 2.5 instead of 4.5.
    if (_helpCoroutine) _helpCoroutine->Cancel();
    if (auto* hand = _helpHand.TryGet(); hand && _baseEnvironment.IsAlive())
        hand->Appear(_baseEnvironment->HelperShowPosition());
    _helpCoroutine.emplace();
    foundation::FrameTaskExtensions::Run(HideHelpLaterAsync(_helpCoroutine->Token()));
    Hints().ResetRules();
}

engine::Task<> PatternsGame::HideHelpLaterAsync(engine::CancellationToken token) {
    co_await engine::Delay(HelpHideSeconds);
    // The token is looked at only after the full delay, so a replaced timer still runs out but
    // then does nothing.
    if (!token.IsCancelled()) HideHelp();
}

void PatternsGame::HideHelp() {
    if (_helpCoroutine) _helpCoroutine->Cancel();
    _helpCoroutine.reset();
    if (auto* hand = _helpHand.TryGet(); hand && hand->IsOpen()) hand->Disappear();
}

engine::Task<> PatternsGame::ShowHelpAsync() {
    ShowHelp();
    // Waits as long as the hand's own timer, so the hint's task lasts about as long as the hand is
    // shown.
    co_await engine::Delay(HelpHideSeconds);
}

engine::Task<> PatternsGame::HideHelpAsync() {
    HideHelp();
    co_return;
}

void PatternsGame::DifficultyChanged(DifficultyType difficulty) {
    HideHelp();
    LockInputAndHelpers();
    // Stored before the level is interrupted, because StartProcessAsync reads the provider when
    // the level starts again.
    DifficultyProvider()->SetCurrentDifficulty(difficulty);
    InterruptLevel(InterruptionReason::DifficultyChange);
}

void PatternsGame::DisableGameUI() {
    if (auto* screen = _difficultyScreen.TryGet()) screen->EnableButton(false);
}

}  // namespace games::patterns
