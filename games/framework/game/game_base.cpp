/*
 * Drives a game from scene setup to teardown: services, level start and end, pauses, covers
 * between levels, music and analytics. Construct must supply the services before Initialize, which
 * builds the model, hints and menu button on them. Levels then pass through StartLevelAsync and
 * end in CompleteLevelAsync, InterruptLevel or InterruptGame, each stopping the level's sounds and
 * reporting the timer's reading. A session state shared by all games tells a first level from
 * later ones and sums the level times. Tasks, hints and held sounds end in OnDestroyed.
 */
#include "games/framework/game/game_base.hpp"

#include "core/scene_tools/transition.hpp"
#include "engine/core/free_memory.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "ui/tools/fader.hpp"

#include <stdexcept>

namespace games {

namespace keys = GameAnalyticsKeys;

namespace {
// Outlives a single Game object, so a relaunched scene can still tell that its session goes on.
struct SessionState {
    bool isFirstLevelInSession = true;
    double totalLevelsSeconds = 0;
};
SessionState& Session() {
    static SessionState state;
    return state;
}
// Without a runtime the scale reads as 1 and setting it does nothing.
float TimeScale() { return engine::Runtime::Exists() ? engine::Runtime::Current().TimeScale() : 1.0f; }
void SetTimeScale(float scale) {
    if (engine::Runtime::Exists()) engine::Runtime::Current().SetTimeScale(scale);
}
}  // namespace

bool Game::IsFirstLevelInSession() { return Session().isFirstLevelInSession; }
void Game::SetFirstLevelInSession(bool first) { Session().isFirstLevelInSession = first; }
void Game::ResetSession() { Session() = {}; }

// The scope exists from construction on, so tasks can be bound to it before the game gets its
// parts.
Game::Game() : _tasks(engine::New<engine::TaskScope>()) {}

void Game::Construct(GameParts parts) {
    _parts = std::move(parts);
    Services = _parts.Services;
    // The scene's objects name the game's scope: their coroutines end with the game too.
    if (HasOwner() && Owner().HasScene()) Owner().GetScene().SetTasks(_tasks);
}

void Game::Construct(GameServices services) {
    // With services alone there is no audio controller, camera, overlay or text source:
    // PlayEffect, Camera, Fader and Text then throw std::logic_error.
    GameParts parts;
    parts.Services = std::move(services);
    Construct(std::move(parts));
}

namespace {
// An enumeration's `None` member names no sound.
bool Sounds(const engine::EnumKey& key) { return key.IsSet() && key.Name() != "None"; }

// For parts the game cannot do without: a missing one throws with its name. Optional services are
// tested with a plain condition where they are used.
template <class T>
T& Required(T* part, const char* name) {
    if (!part) throw std::logic_error(std::string("The game's scene has no ") + name);
    return *part;
}
template <class T>
T& Required(const std::shared_ptr<T>& service, const char* name) {
    if (!service) throw std::logic_error(std::string("The game was given no ") + name);
    return *service;
}
}  // namespace

engine::Ref<services::audio::IAudioStream> Game::PlayEffect(engine::EnumKey key) {
    auto& audio = Required(_parts.Audio.TryGet(), "audio controller");
    // The controller is required before the key is looked at, so a scene without one throws even
    // for a key that names no sound.
    if (!Sounds(key)) return {};
    return audio.PlaySound(key, services::audio::AudioGroupType::Effects, false);
}

engine::Ref<services::audio::IAudioStream> Game::PlayVoice(engine::EnumKey key) {
    auto& audio = Required(_parts.Audio.TryGet(), "audio controller");
    if (!Sounds(key)) return {};
    return audio.PlayLocalizedSound(key, VoiceLanguage());
}

engine::Ref<services::audio::IAudioStream> Game::PlayLoopingEffect(engine::EnumKey key) {
    auto stream = PlayEffect(key);
    if (stream && stream->IsValid()) stream->SetLoop(true);
    return stream;
}

engine::Ref<services::audio::IAudioStream> Game::PlayAmbience(engine::EnumKey key) {
    auto& audio = Required(_parts.Audio.TryGet(), "audio controller");
    if (!Sounds(key)) return {};
    auto stream = audio.PlaySound(key, services::audio::AudioGroupType::Music, false);
    if (stream && stream->IsValid()) {
        // Starts silent and looping; the caller raises the volume.
        stream->SetVolume(0);
        stream->SetLoop(true);
    }
    return stream;
}

std::shared_ptr<services::audio::IAudioController> Game::SceneAudio() const {
    auto& audio = Required(_parts.Audio.TryGet(), "audio controller");
    // The scene owns its audio controller; parts only borrow it.
    return {std::shared_ptr<void>(), static_cast<services::audio::IAudioController*>(&audio)};
}

engine::Ref<services::audio::IAudioStream> Game::HoldForLevel(engine::Ref<services::audio::IAudioStream> stream) {
    if (!stream) return stream;
    // Finished sounds are dropped at each call, so the list does not grow through a long level.
    std::erase_if(_levelSounds, [](const HeldSound& sound) { return !sound.IsPlaying(); });
    _levelSounds.emplace_back(stream);
    return stream;
}

void Game::EndLevelSounds() {
    // The list is taken over before the stops, leaving the member empty for the next level's
    // sounds.
    auto sounds = std::move(_levelSounds);
    for (auto& sound : sounds) sound.Stop(false);
}

void Game::ReportMistake() {
    // Counted before it is reported, so a difficulty that reads the count on this event includes
    // this mistake.
    ++_mistakesCount;
    ReportRatePoint(RateType::DoMistake);
}

IGamePlayInput& Game::Input() const { return Required(Services.GamePlayInput, "GamePlayInput"); }

std::shared_ptr<IGamePlayInput> Game::SharedInput() const {
    Required(Services.GamePlayInput, "GamePlayInput");
    return Services.GamePlayInput;
}

DifficultyType Game::CurrentDifficulty() const {
    // None stands for a game without a provider; WithDifficulty then leaves the difficulty out of
    // the event.
    return _difficultyProvider ? _difficultyProvider->CurrentDifficulty() : DifficultyType::None;
}

TutorialFader& Game::Fader() const { return Required(_parts.TutorialFader.TryGet(), "tutorial overlay"); }

engine::SceneCamera& Game::Camera() const { return Required(_parts.Camera.TryGet(), "camera"); }

void Game::Vibrate() { Required(Services.Vibration, "Vibration").VibrateInteraction(); }

void Game::VibrateError() { Required(Services.Vibration, "Vibration").VibrateError(); }

void Game::VibratePattern(int32_t times, float seconds, float pauseSeconds, float intensity, float sharpness) {
    Required(Services.Vibration, "Vibration").Vibrate(times, seconds, pauseSeconds, intensity, sharpness);
}

services::localization::Language Game::VoiceLanguage() const { return games::VoiceLanguage(_language); }

std::string Game::Text(const std::string& key) const {
    if (!_parts.Texts) throw std::logic_error("The game's scene has no texts");
    return _parts.Texts(key);
}

engine::Task<> Game::InitializeSceneAsync(SceneArguments) { return engine::Task<>::Completed(); }

void Game::Initialize(std::shared_ptr<const IGameModel> model) {
    if (!model) throw std::logic_error("gameModel");
    if (engine::RenderSystem::Exists()) {
        engine::Renderer& renderer = engine::RenderSystem::Current().GetRenderer();
        // Taken before the default program is linked, so that this set holds what was there before
        // the game. OnDestroyed hands it back to the renderer to release the rest.
        _programsKept = renderer.LinkedProgramSet();
        // Under the cover, rather than in the first frame of play that tints or fills something.
        renderer.LinkDefaultProgram();
    }
    // The order matters: the hints built with the model use its language, difficulty and settings,
    // and the UI step comes after the model is in place.
    InitializeServices();
    InitializeGameModel(std::move(model));
    InitializeGamePlay();
    InitializeUi();
    InitializeHelpers();
}

void Game::InitializeServices() {
    // Recorded here as well as on a pause, so a resume that arrives first restores the present
    // scale.
    _timeScaleBeforePaused = TimeScale();
    _applicationPauseHandler = std::make_unique<foundation::ApplicationPauseHandler>();
    _applicationPauseHandler->OnPauseChanged().Add(this, [this](bool paused) { ChangeGamePause(paused); });
}

void Game::InitializeGameModel(std::shared_ptr<const IGameModel> model) {
    _model = std::move(model);
    _gameAnalytics = _model->GameAnalytics();
    _difficultyProvider = _model->DifficultyProvider();
    _language = _model->GameLanguage();
    if (Services.LanguageProvider) Services.LanguageProvider->Initialize(_language);
    // The hints share the game's task scope and so end with it.
    _hints = engine::New<GameHints>(_tasks, _model->GameData()->GameId(), Services.ConditionChecker,
                                    _difficultyProvider, _model->HelpersSettings());
}

void Game::InitializeGamePlay() {
    std::string name = TypeName();
    // The namespace is cut off the stored key: a type named games::Puzzle gives PuzzleFirstLaunch.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    _isFirstLaunch.emplace(name + "FirstLaunch", true);
}

void Game::InitializeUi() {
    SubscribeUiEvents();
    if (Services.MenuButton) {
        // The button starts switched off and comes on after MenuButtonDelay.
        Services.MenuButton->SetState(false, 0, true);
        // A routine of this component: leaving the game before it falls due cancels it.
        StartRoutine(SwitchMenuButtonOnLater());
    }
}

engine::Task<> Game::SwitchMenuButtonOnLater() {
    co_await engine::Delay(MenuButtonDelay);
    // A game already on its way to the menu must not get its button back.
    if (Services.MenuButton && !_isExitingToMenu) Services.MenuButton->SetState(true, 0, false);
}

// The base has no hints of its own; the registry starts with its configured hints off.
void Game::InitializeHelpers() {}

// The button's listener ends with the game.
void Game::SubscribeUiEvents() {
    if (Services.MenuButton) Services.MenuButton->Clicked().Add(this, &Game::MenuButtonClicked);
}

void Game::UnSubscribeUiEvents() {
    if (Services.MenuButton) Services.MenuButton->Clicked().Remove(this, &Game::MenuButtonClicked);
}

engine::Task<> Game::StartGameAsync() {
    // The flags are cleared here too, so the same object can be started again after an
    // interruption.
    _isLevelStarted = false;
    _isFreePlay = false;
    _isExitingToMenu = false;
    SendGameStartedEvent();
    PlayBackgroundMusic(1);
    return engine::Task<>::Completed();
}

engine::Task<bool> Game::LevelPrologueAsync() {
    // The function runs later, under the cover, when the game may be gone; the handle then yields
    // a finished task instead of a call on a dead object.
    engine::Handle<Game> self(this);
    return LevelPrologueAsync([self] { return self ? self->PrepareNextLevelAsync() : engine::Task<>::Completed(); });
}

engine::Task<bool> Game::LevelPrologueAsync(std::function<engine::Task<>()> underCover) {
    // The first level of a session has no cover before it. False tells the caller that underCover
    // has not run.
    if (IsFirstLevelInSession()) co_return false;
    co_await ShowTransitionAsync(std::move(underCover));
    co_return true;
}

engine::Task<> Game::StartLevelAsync(LevelRef levelData) {
    // Not a coroutine: the check throws at the call itself, and the level has started before the
    // returned task is awaited.
    if (!levelData || levelData->Id().empty()) throw std::logic_error("levelData");
    _levelData = std::move(levelData);
    _isLevelStarted = true;
    SendLevelStartedEvent();
    _levelStarted.Raise();
    // Cleared after the listeners have run, so they still see a first launch. With
    // _firstLaunchUntilWon set, the flag stays until a level is completed.
    if (_isFirstLaunch && !_firstLaunchUntilWon) _isFirstLaunch->SetValue(false);
    return engine::Task<>::Completed();
}

engine::Task<> Game::CompleteLevelAsync() {
    // Before the completion is heard: its listeners may start the next level at once.
    if (_isFirstLaunch) _isFirstLaunch->SetValue(false);
    _isLevelStarted = false;
    // Stopped before the event is raised; otherwise a next level started by a listener would lose
    // its own sounds.
    EndLevelSounds();
    Session().isFirstLevelInSession = false;
    SendLevelCompletedEvent();
    _levelCompleted.Raise();
    return engine::Task<>::Completed();
}

void Game::InterruptLevel(InterruptionReason reason) {
    _isLevelStarted = false;
    EndLevelSounds();
    // The session goes on after an interrupted level, so the next one counts as a later level.
    // InterruptGame sets the flag back to true instead.
    Session().isFirstLevelInSession = false;
    SendLevelInterruptedEvent(engine::EnumName(reason));
    _levelInterrupted.Raise(reason);
}

void Game::InterruptGame(InterruptionReason reason) {
    // Kept in a local because the level's event is sent only if one was running, while the game's
    // event is sent in either case.
    bool levelWasRunning = _isLevelStarted;
    Session().isFirstLevelInSession = true;
    EndLevelSounds();
    if (levelWasRunning) {
        SendLevelInterruptedEvent(engine::EnumName(reason));
        _isLevelStarted = false;
    }
    _isFreePlay = false;
    // Sent after the level's event, which adds the unfinished level's time to the session total.
    SendGamePlayedEvent();
    _gameInterrupted.Raise(reason);
}

void Game::ChangeGamePause(bool isPaused) {
    if (isPaused) {
        // A game running at 0.5 is set to 0 while paused and returns to 0.5.
        _timeScaleBeforePaused = TimeScale();
        SetTimeScale(0);
    } else {
        SetTimeScale(_timeScaleBeforePaused);
        // Touches begun before the pause are dropped, as their release may never have been seen.
        ResetInput();
    }
    // A completed level's timer is merely paused, so resuming outside a level would set it running
    // again.
    if (_isLevelStarted) {
        if (isPaused) {
            PauseTimer();
            auto parameters = WithDifficulty(GetBaseLevelAnalyticsData());
            parameters.Set(keys::TimeKey, GetElapsedTime());
            if (_gameAnalytics) _gameAnalytics->SendLevelPausedEvent(LevelId(), parameters);
        } else {
            ResumeTimer();
        }
    }
    _gamePauseChanged.Raise(isPaused);
}

void Game::ResetInput() {
    if (Services.GamePlayInput) Services.GamePlayInput->ResetTouch();
    if (TouchController) TouchController->Reset();
}

void Game::LockInputAndHelpers() {
    if (TouchController) TouchController->SetEnabled(false);
    // Only the rules are switched off; the configured hints keep their state.
    if (_hints) _hints->SetRulesEnabled(false);
}

void Game::UnlockInputAndHelpers() {
    if (TouchController) TouchController->SetEnabled(true);
    if (_hints) _hints->SetRulesEnabled(true);
}

void Game::MenuButtonClicked() {
    if (_isExitingToMenu) return;
    // Set before anything else: it blocks a second click, the delayed switching on of the button
    // and any new transition.
    _isExitingToMenu = true;
    if (Services.Vibration) Services.Vibration->VibrateInteraction();
    if (Services.MenuButton) Services.MenuButton->SetState(false, 0, false);
    PlayButtonClickSound();
    InterruptGame(InterruptionReason::MenuButton);
}

engine::Task<> Game::WaitOneFrame() { co_await engine::NextFrame(); }

engine::Task<> Game::RunHiddenProcess(std::function<engine::Task<>()> hiddenProcess) {
    if (!hiddenProcess) co_return;
    try {
        co_await hiddenProcess();
    } catch (const engine::TaskCancelledError&) {
        // Cancellation has to reach the caller, or it would carry on in a game that has ended.
        throw;
    } catch (const std::exception&) {
        // Other failures are logged and swallowed, so the caller still goes on to lift its cover.
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception());
    }
}

engine::Task<> Game::ShowTransitionAsync(std::function<engine::Task<>()> hiddenProcess) {
    // When leaving for the menu, neither the cover nor the hidden process runs.
    if (_isExitingToMenu) co_return;
    auto transitionSystem = Services.TransitionSystem;
    if (!transitionSystem) {
        // Without a transition system the process still runs, uncovered.
        co_await RunHiddenProcess(hiddenProcess);
        co_return;
    }
    auto gameId = _model && _model->GameData() ? _model->GameData()->GameId() : std::string();
    co_await transitionSystem->InitializeAsync(core::scene_tools::Transition::CrossLevel(gameId));

    // Both states are remembered, so hints that were off before the transition stay off after it.
    bool configuredWereEnabled = _hints && _hints->IsEnabled();
    bool rulesWereEnabled = _hints && _hints->AreRulesEnabled();
    if (_hints) {
        _hints->SetEnabled(false);
        _hints->SetRulesEnabled(false);
    }

    co_await transitionSystem->ShowAsync();
    co_await transitionSystem->WaitAsync();

    // Restored before the hidden process, so whatever that process sets for the next level is not
    // overwritten.
    if (_hints) {
        _hints->SetEnabled(configuredWereEnabled);
        _hints->SetRulesEnabled(rulesWereEnabled);
    }

    co_await RunHiddenProcess(hiddenProcess);
    co_await WaitOneFrame();
    // The last level's objects, freed at the end of that frame, leave their pages to the next.
    engine::GiveBackFreeMemory();
    // Not awaited: the cover opens while the caller already goes on with the next level.
    foundation::FrameTaskExtensions::Run(transitionSystem->CompleteAsync());
}

engine::Task<> Game::ShowFadeAsync(std::function<engine::Task<>()> hiddenProcess) {
    // The cover is the process's own: a fade cut short (the game left or its task ended) takes it
    // away, or it would lie over the game, its menu button and the menu after it.
    struct CoverLift {
        bool lifted = false;
        // Runs on every way out of the coroutine, including an exception or a cancelled wait.
        ~CoverLift() {
            if (!lifted && ui::tools::Fader::IsShown()) ui::tools::Fader::Hide();
        }
    } lift;
    co_await ui::tools::Fader::ShowBlackAsync(FadeDuration);
    co_await RunHiddenProcess(hiddenProcess);
    co_await WaitOneFrame();
    engine::GiveBackFreeMemory();
    co_await ui::tools::Fader::HideAsync(FadeDuration);
    // Set once the fade out has finished, so a cut during it still takes the cover away.
    lift.lifted = true;
}

engine::Task<> Game::PrepareNextLevelAsync() {
    PlayBackgroundMusic(1);
    return engine::Task<>::Completed();
}

std::string Game::LevelId() const { return _levelData ? _levelData->Id() : std::string(); }

AnalyticsParameters Game::GetLevelCompletedEventData(double levelTime) const {
    auto parameters = GetBaseLevelAnalyticsData();
    parameters.Set(keys::TimeKey, levelTime);
    return parameters;
}

AnalyticsParameters Game::GetLevelInterruptedEventData() {
    auto parameters = GetBaseLevelAnalyticsData();
    // Stopping the clock before reading it makes the time sent match the time later added to the
    // session total.
    PauseTimer();
    parameters.Set(keys::TimeKey, GetElapsedTime());
    return parameters;
}

double Game::GetLevelCompletedTime() {
    PauseTimer();
    return GetElapsedTime();
}

void Game::Update(const engine::FrameTime& time) {
    if (Services.GamePlayInput) Services.GamePlayInput->Update();
    if (_hints) _hints->Update(time.time);
}

void Game::OnDestroyed() {
    // Ended first, so that no coroutine of the game goes on with parts that the following lines
    // take down.
    _tasks->End();
    EndLevelSounds();
    if (_hints) _hints->Dispose();
    if (Services.Vibration) Services.Vibration->Stop();
    StopTimer();
    _applicationPauseHandler.reset();
    if (TouchController) TouchController->Dispose();
    UnSubscribeUiEvents();
    _backgroundMusicStream.reset();
    // The programs that only the game drew with go with it, under the cover, before the menu is
    // built: the menu links again none that it drew with before the game.
    if (engine::RenderSystem::Exists()) engine::RenderSystem::Current().GetRenderer().LetProgramsGo(_programsKept);
    // The storage of the pictures the game's last frames were drawn from is given back by the scene
    // release, once the game's scene and what the caches held of it are freed (DropStorageLetGo).
    Component::OnDestroyed();
}

void Game::PlayBackgroundMusic(float fadeDuration) {
    StopBackgroundMusic();
    auto key = BackgroundMusicKey();
    // The old track has stopped by now, so a game without a music key falls silent.
    if (!key || !Services.Audio) return;
    _backgroundMusicStream = Services.Audio->PlayMusic(*key, 0);
    if (!_backgroundMusicStream) return;
    // Runs beside the game and holds its own reference to the stream, so replacing the music does
    // not free it under the fade.
    foundation::FrameTaskExtensions::Run(FadeMusicIn(_backgroundMusicStream, fadeDuration));
}

engine::Task<> Game::FadeMusicIn(std::shared_ptr<IAudioStream> stream, float duration) {
    float elapsed = 0;
    // With a duration of 2, half a second in gives a volume of 0.25. A duration of 0 skips the
    // loop, and with it the division, and goes straight to full volume.
    while (elapsed < duration) {
        if (stream->IsValid()) stream->SetVolume(elapsed / duration);
        co_await engine::NextFrame();
        elapsed += engine::Scheduler::Current().Time().deltaTime;
    }
    if (stream->IsValid()) stream->SetVolume(1);
}

void Game::StopBackgroundMusic() {
    if (_backgroundMusicStream) _backgroundMusicStream->Stop();
    _backgroundMusicStream.reset();
}

void Game::PlayButtonClickSound() {
    if (Services.Audio) Services.Audio->PlayEffect(ButtonSoundKey());
}

void Game::SendGameStartedEvent() {
    // Restarting within a session sends nothing and keeps the total; a new session starts it from
    // 0.
    if (!Session().isFirstLevelInSession) return;
    if (_gameAnalytics) _gameAnalytics->SendGameStartedEvent(WithDifficulty(GetBaseAnalyticsData()));
    Session().totalLevelsSeconds = 0;
}

void Game::SendLevelStartedEvent() {
    // Restarted before the event and independent of analytics, since the session total needs the
    // time either way.
    StartTimer();
    if (_gameAnalytics) _gameAnalytics->SendLevelStartedEvent(LevelId(), WithDifficulty(GetBaseLevelAnalyticsData()));
}

void Game::SendLevelCompletedEvent() {
    double levelTime = GetLevelCompletedTime();
    if (_gameAnalytics)
        _gameAnalytics->SendLevelCompletedEvent(LevelId(), WithDifficulty(GetLevelCompletedEventData(levelTime)));
    Session().totalLevelsSeconds += levelTime;
}

void Game::SendLevelInterruptedEvent(const std::string& reason) {
    // A reason named None is sent as an empty text.
    std::string text = engine::TryParseEnum<InterruptionReason>(reason) == InterruptionReason::None ? "" : reason;
    auto parameters = WithDifficulty(GetLevelInterruptedEventData());
    if (_gameAnalytics) _gameAnalytics->SendLevelInterruptedEvent(LevelId(), text, parameters);
    // Pausing a stopped timer changes nothing; here it fixes the reading that goes into the total.
    PauseTimer();
    Session().totalLevelsSeconds += GetElapsedTime();
}

void Game::SendGamePlayedEvent() {
    // The level times are already in the total: levels of 40 and 25 seconds and one left after 10
    // report 75.
    StopTimer();
    auto parameters = WithDifficulty(GetBaseAnalyticsData());
    parameters.Set(keys::TotalTimeKey, Session().totalLevelsSeconds);
    if (_gameAnalytics) _gameAnalytics->SendGamePlayedEvent(parameters);
}

void Game::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (_gameAnalytics) _gameAnalytics->SendEvent(eventName, parameters);
}

void Game::SendLevelEvent(const std::string& levelId, const std::string& eventName,
                          const AnalyticsParameters& parameters) {
    if (_gameAnalytics) _gameAnalytics->SendLevelEvent(levelId, eventName, parameters);
}

AnalyticsParameters Game::WithDifficulty(AnalyticsParameters parameters) const {
    // A game whose level plays another difficulty than the provider's has named it.
    if (parameters.Find(keys::DifficultyKey)) return parameters;
    if (auto difficulty = CurrentDifficulty(); difficulty != DifficultyType::None)
        parameters.Set(keys::DifficultyKey, engine::EnumName(difficulty));
    return parameters;
}

// Unscaled time keeps level times true when the game changes its time scale.
double Game::Now() const { return engine::Runtime::Exists() ? engine::Runtime::Current().Time().unscaledTime : 0.0; }

// The elapsed time is what earlier stretches accumulated plus the running one. Started at 100 and
// paused at 130, it holds 30; resumed at 150 and read at 160, it gives 40.
void Game::StartTimer() {
    _timerExists = true;
    _timerRunning = true;
    _timerAccumulated = 0;
    _timerStartedAt = Now();
}

void Game::PauseTimer() {
    if (!_timerRunning) return;
    _timerAccumulated += Now() - _timerStartedAt;
    _timerRunning = false;
}

void Game::ResumeTimer() {
    // A timer that was stopped or never started stays so until StartTimer; one already running
    // keeps its start, or the current stretch would be lost.
    if (!_timerExists || _timerRunning) return;
    _timerRunning = true;
    _timerStartedAt = Now();
}

void Game::StopTimer() {
    _timerExists = false;
    _timerRunning = false;
    _timerAccumulated = 0;
}

double Game::GetElapsedTime() const {
    if (!_timerExists) return 0;
    return _timerAccumulated + (_timerRunning ? Now() - _timerStartedAt : 0);
}

}  // namespace games
