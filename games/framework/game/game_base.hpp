#pragma once
// Game: the main scene component of every mini-game. It owns the level lifecycle (start,
// completion, interruption of a level and of the game), the level timer and session totals, the
// game analytics calls (the level's difficulty among their fields), background music, the menu
// button, application pause, the per-frame step of gameplay input and hints, what the child's play
// reports to the difficulty, and the plumbing every game needs: the scene's parts, sounds, voices,
// vibration, texts and the hint registry. Concrete games override the virtual operations, do their
// own work and call the base, whose events drive the launcher.
//
// A level of a concrete game reads:
//     engine::Task<> StartLevelAsync(LevelRef level) override {
//         co_await LevelPrologueAsync();          // the transition from the last level, if any
//         ...build the level...
//         co_await Game::StartLevelAsync(std::move(level));
//     }
// and reports the child's play with ReportMistake / ReportRatePoint as its rules say.
//
// Lifetimes: a game has a task scope of its own (engine/tasks/task_scope.hpp). Every coroutine a
// game starts, and everything those start, ends when the game is left or its scene goes, at the
// await it is at; a game writes plain `co_await`s and needs no token.

#include "core/audio/audio_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/task_scope.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/game/game.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/scene/game_services.hpp"
#include "games/framework/scene/scene_services.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace games {

using services::audio::LengthOf;

// What the game-scene template hands a game, once, before it is initialised
// (GameSceneContent::Construct).
struct GameParts {
    GameServices Services;
    // The scene's audio controller: the game's sounds and voices play on it.
    engine::Handle<core::audio::AudioController> Audio;
    engine::Handle<engine::SceneCamera> Camera;
    // The template's hint hand; a game whose scene authors its own keeps that one.
    engine::Handle<engine::SceneObject> Hand;
    // The tutorials' dimming overlay, when its module registered it.
    engine::Handle<games::TutorialFader> TutorialFader;
    // The written text of a key in the game's language; the key itself where none is written.
    std::function<std::string(const std::string& key)> Texts;
};

class Game : public ISceneController, public IGame, public GamePartHost, public engine::Component {
public:
    static constexpr float MenuButtonDelay = 1.5f;
    static constexpr float FadeDuration = 0.5f;  // seconds of each half of ShowFadeAsync

    Game();
    void Construct(GameParts parts);
    // Services alone, for games built without the template's parts (tests): what a game then
    // reaches of the missing parts throws naming them.
    void Construct(GameServices services);

    // The scope of every task the game starts; ended when the game is left (by the launcher) or
    // its scene goes.
    engine::TaskScope& Tasks() override { return *_tasks; }
    engine::TaskScope* OwnTaskScope() const noexcept override { return _tasks.Raw(); }

    engine::Event<>& LevelStarted() override { return _levelStarted; }
    engine::Event<>& LevelCompleted() override { return _levelCompleted; }
    engine::Event<bool>& GamePauseChanged() override { return _gamePauseChanged; }
    engine::Event<InterruptionReason>& LevelInterrupted() override { return _levelInterrupted; }
    engine::Event<InterruptionReason>& GameInterrupted() override { return _gameInterrupted; }
    engine::Event<RateType>& RatePointReached() override { return _ratePointReached; }
    // Raised as a won level's celebration begins (CelebrateWin).
    engine::Event<>& WinCelebrated() noexcept { return _winCelebrated; }
    int MistakesCount() const override { return _mistakesCount; }
    void ResetMistakesCount() override { _mistakesCount = 0; }

    engine::Task<> InitializeSceneAsync(SceneArguments args) override;
    void Initialize(std::shared_ptr<const IGameModel> model) override;
    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    virtual engine::Task<> CompleteLevelAsync();
    void InterruptGame(InterruptionReason reason) override;
    virtual void InterruptLevel(InterruptionReason reason);
    virtual void ChangeGamePause(bool isPaused);
    virtual void ResetInput();
    virtual void LockInputAndHelpers();
    virtual void UnlockInputAndHelpers();
    virtual engine::Task<> PrepareNextLevelAsync();

    virtual std::string LevelId() const;
    bool IsLevelStarted() const noexcept { return _isLevelStarted; }
    // A level runs, or a game whose play is not made of levels has begun it (BeginFreePlay).
    bool IsPlaying() const noexcept { return _isLevelStarted || _isFreePlay; }
    const LevelRef& CurrentLevel() const noexcept { return _levelData; }
    const std::shared_ptr<IDifficultyProvider>& DifficultyProvider() const noexcept { return _difficultyProvider; }

    // --- GamePartHost: the plumbing every game and its parts use.
    engine::Ref<services::audio::IAudioStream> PlayEffect(engine::EnumKey key) override;
    engine::Ref<services::audio::IAudioStream> PlayLoopingEffect(engine::EnumKey key) override;
    engine::Ref<services::audio::IAudioStream> PlayAmbience(engine::EnumKey key) override;
    engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key) override;
    std::shared_ptr<services::audio::IAudioController> SceneAudio() const override;
    engine::Ref<services::audio::IAudioStream> HoldForLevel(engine::Ref<services::audio::IAudioStream> stream) override;
    void Vibrate() override;
    void VibrateError() override;
    void VibratePattern(int32_t times, float seconds, float pauseSeconds, float intensity, float sharpness) override;
    IGamePlayInput& Input() const override;
    std::shared_ptr<IGamePlayInput> SharedInput() const override;
    Language GameLanguage() const noexcept override { return _language; }
    services::localization::Language VoiceLanguage() const override;
    std::string Text(const std::string& key) const override;
    DifficultyType CurrentDifficulty() const override;
    // The one way a game knows its first launch: true while no level of this game class has started
    // yet (or, after KeepFirstLaunchUntilWon, been won), kept across runs.
    bool IsFirstLaunch() const override { return _isFirstLaunch && _isFirstLaunch->Value(); }
    void ReportRatePoint(RateType type) override { _ratePointReached.Raise(type); }
    void ReportMistake() override;
    void CelebrateWin() override { _winCelebrated.Raise(); }
    // The game's hints; made when the game is initialised.
    GameHints& Hints() const override { return *_hints; }
    TutorialFader& Fader() const override;
    engine::SceneCamera& Camera() const override;

    // What the template handed the game.
    const GameParts& Parts() const noexcept { return _parts; }

    // True at process start and after leaving a game, false once a level ended.
    static bool IsFirstLevelInSession();
    static void SetFirstLevelInSession(bool first);
    static void ResetSession();

protected:
    // Registers a hint as two members of the concrete game, or of another object of the game (a
    // hint controller): `show` runs while the hint shows, `hide` (optional) takes it away, at once
    // when `force`. Call from InitializeHelpers.
    template <class G>
    void RegisterHint(HintId id, engine::Task<> (G::*show)(), engine::Task<> (G::*hide)(bool force) = nullptr) {
        RegisterHint(id, static_cast<G&>(*this), show, hide);
    }
    template <class G>
    void RegisterHint(HintId id, engine::Task<> (G::*show)(), engine::Task<> (G::*hide)()) {
        RegisterHint(id, static_cast<G&>(*this), show, hide);
    }
    template <class T>
    void RegisterHint(HintId id, T& object, engine::Task<> (T::*show)(), engine::Task<> (T::*hide)()) {
        Hints().Register(id, object, show, hide);
    }
    template <class T>
    void RegisterHint(HintId id, T& object, engine::Task<> (T::*show)(),
                      engine::Task<> (T::*hide)(bool force) = nullptr) {
        Hints().Register(id, object, show, hide);
    }

    // --- Hooks. A concrete game overrides what it needs and calls the base first, unless noted.
    // Initialize(model) calls, in order: InitializeServices, InitializeGameModel (the model, the
    // language, the hint registry), InitializeGamePlay (the game's own set-up: pools, factories,
    // its touch controller), InitializeUi (the menu button) and InitializeHelpers (registers the
    // game's hints with RegisterHint; the configured ones run once the game enables them,
    // Hints().SetEnabled(true), where its rules say).
    // StartLevelAsync(level) must be awaited by the game's own override before its level starts
    // (it records the level and sends level_started); CompleteLevelAsync, awaited last by the
    // game's override, reports the win to the launcher, which starts the next level.
    // PrepareNextLevelAsync runs while the cross-level transition covers the screen
    // (ShowTransitionAsync): clear the last level there.
    virtual std::optional<std::string> BackgroundMusicKey() const { return std::nullopt; }
    virtual std::string ButtonSoundKey() const { return "Tap_8"; }

    // A game whose first launch lasts until its first level is won (its tutorial plays again when
    // the child left that level), where it ends as the first level starts.
    void KeepFirstLaunchUntilWon() noexcept { _firstLaunchUntilWon = true; }

    virtual void InitializeServices();
    virtual void InitializeGameModel(std::shared_ptr<const IGameModel> model);
    virtual void InitializeGamePlay();
    virtual void InitializeUi();
    virtual void InitializeHelpers();
    virtual void SubscribeUiEvents();
    virtual void UnSubscribeUiEvents();
    virtual void MenuButtonClicked();

    virtual AnalyticsParameters GetBaseAnalyticsData() const { return {}; }
    virtual AnalyticsParameters GetBaseLevelAnalyticsData() const { return GetBaseAnalyticsData(); }
    virtual AnalyticsParameters GetLevelCompletedEventData(double levelTime) const;
    virtual AnalyticsParameters GetLevelInterruptedEventData();
    virtual double GetLevelCompletedTime();

    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

    void PlayBackgroundMusic(float fadeDuration);
    void StopBackgroundMusic();
    void PlayButtonClickSound();

    // The prologue of every level: unless it is the session's first, the cross-level transition
    // covers the screen while PrepareNextLevelAsync clears the last level (or `underCover` runs in
    // its place). Await it first in StartLevelAsync; true when the transition was shown.
    engine::Task<bool> LevelPrologueAsync();
    // A game that plays freely, with no level of its own to start or win (its StartLevelAsync
    // leaves the base's alone): it is under way from now until it is left.
    void BeginFreePlay() noexcept { _isFreePlay = true; }
    engine::Task<bool> LevelPrologueAsync(std::function<engine::Task<>()> underCover);

    // Covers the screen with the game's cross-level transition and runs the process while it is
    // covered; skipped while leaving to the menu. A failing process is logged and the transition
    // still completes.
    engine::Task<> ShowTransitionAsync(std::function<engine::Task<>()> hiddenProcess);
    // Fades to black, runs the process, and fades back; a failing process is logged.
    engine::Task<> ShowFadeAsync(std::function<engine::Task<>()> hiddenProcess);

    void SendGameStartedEvent();
    void SendLevelStartedEvent();
    void SendLevelCompletedEvent();
    void SendLevelInterruptedEvent(const std::string& reason);
    void SendGamePlayedEvent();
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters);
    void SendLevelEvent(const std::string& levelId, const std::string& eventName,
                        const AnalyticsParameters& parameters);

    // The level timer: seconds of unscaled time while running and not paused.
    void StartTimer();
    void PauseTimer();
    void ResumeTimer();
    void StopTimer();
    double GetElapsedTime() const;

    // Set by concrete games; may stay absent.
    engine::Ref<ITouchController> TouchController;
    // The template's services (also in Parts()).
    GameServices Services;

private:
    engine::Task<> FadeMusicIn(std::shared_ptr<IAudioStream> stream, float duration);
    engine::Task<> SwitchMenuButtonOnLater();
    static engine::Task<> WaitOneFrame();
    static engine::Task<> RunHiddenProcess(std::function<engine::Task<>()> hiddenProcess);
    double Now() const;
    // Every game and level event carries the difficulty played, where the game has one.
    AnalyticsParameters WithDifficulty(AnalyticsParameters parameters) const;
    void EndLevelSounds();

    GameParts _parts;
    engine::Ref<engine::TaskScope> _tasks;
    engine::Ref<GameHints> _hints;
    std::shared_ptr<const IGameModel> _model;
    std::shared_ptr<IGameAnalytics> _gameAnalytics;
    std::shared_ptr<IDifficultyProvider> _difficultyProvider;
    Language _language = Language::English;
    LevelRef _levelData;
    std::optional<foundation::PlayerPrefsBool> _isFirstLaunch;
    bool _firstLaunchUntilWon = false;
    bool _isLevelStarted = false;
    bool _isFreePlay = false;
    bool _isExitingToMenu = false;
    std::unique_ptr<foundation::ApplicationPauseHandler> _applicationPauseHandler;
    std::shared_ptr<IAudioStream> _backgroundMusicStream;
    std::vector<HeldSound> _levelSounds;
    int _mistakesCount = 0;
    // The renderer's programs linked before the game began, which outlive it.
    uint32_t _programsKept = ~0u;
    float _timeScaleBeforePaused = 1;

    bool _timerExists = false;
    bool _timerRunning = false;
    double _timerAccumulated = 0;
    double _timerStartedAt = 0;

    engine::Event<> _levelStarted;
    engine::Event<> _levelCompleted;
    engine::Event<bool> _gamePauseChanged;
    engine::Event<InterruptionReason> _levelInterrupted;
    engine::Event<InterruptionReason> _gameInterrupted;
    engine::Event<RateType> _ratePointReached;
    engine::Event<> _winCelebrated;
};

}  // namespace games
