#pragma once
// Game: the main scene component of every mini-game. It owns the level lifecycle (start,
// completion, interruption of a level and of the game), the level timer and session totals, the
// game analytics calls, background music, the menu button, application pause and the per-frame
// step of gameplay input and idle-time hints. Concrete games override the virtual operations, do
// their own work and call the base, whose events drive the launcher.

#include "engine/scene/component.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/game.hpp"
#include "games/framework/game_services.hpp"
#include "games/framework/helpers_manager.hpp"
#include "games/framework/scene_services.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace games {

class Game : public ISceneController, public IGame, public engine::Component {
public:
    static constexpr float MenuButtonDelay = 1.5f;
    static constexpr float FadeDuration = 0.5f;  // seconds of each half of ShowFadeAsync

    void Construct(GameServices services);

    engine::Event<>& LevelStarted() override { return _levelStarted; }
    engine::Event<>& LevelCompleted() override { return _levelCompleted; }
    engine::Event<bool>& GamePauseChanged() override { return _gamePauseChanged; }
    engine::Event<InterruptionReason>& LevelInterrupted() override { return _levelInterrupted; }
    engine::Event<InterruptionReason>& GameInterrupted() override { return _gameInterrupted; }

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
    const LevelRef& CurrentLevel() const noexcept { return _levelData; }
    // True while no level of this game class has started yet, kept across runs.
    bool IsFirstLaunch() const { return _isFirstLaunch && _isFirstLaunch->Value(); }
    Language GameLanguage() const noexcept { return _language; }
    const std::shared_ptr<IDifficultyProvider>& DifficultyProvider() const noexcept { return _difficultyProvider; }

    // True at process start and after leaving a game, false once a level ended.
    // The registry of this game's hint actions; made when the game is initialised.
    HelpersManager& Helpers() const { return *_helpersManager; }

    static bool IsFirstLevelInSession();
    static void ResetSession();

protected:
    virtual std::optional<std::string> BackgroundMusicKey() const { return std::nullopt; }
    virtual std::string ButtonSoundKey() const { return "Tap_8"; }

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
    std::shared_ptr<IHelpController> HelpController;
    GameServices Services;

private:
    engine::Task<> FadeMusicIn(std::shared_ptr<IAudioStream> stream, float duration);
    engine::Task<> SwitchMenuButtonOnLater();
    void SetHintProcessing(bool enabled);
    static engine::Task<> WaitOneFrame();
    static engine::Task<> RunHiddenProcess(std::function<engine::Task<>()> hiddenProcess);
    double Now() const;

    std::shared_ptr<const IGameModel> _model;
    std::shared_ptr<GameActionsRegister> _actionsRegister;
    std::shared_ptr<GameConditionChecker> _gameConditionChecker;
    engine::Ref<HelpersManager> _helpersManager;
    engine::Ref<TimeWithoutAction> _timeWithoutAction;
    std::shared_ptr<IGameAnalytics> _gameAnalytics;
    std::shared_ptr<IDifficultyProvider> _difficultyProvider;
    Language _language = Language::English;
    LevelRef _levelData;
    std::optional<foundation::PlayerPrefsBool> _isFirstLaunch;
    bool _isLevelStarted = false;
    bool _isExitingToMenu = false;
    std::unique_ptr<foundation::ApplicationPauseHandler> _applicationPauseHandler;
    engine::ListenerId _pauseListener = 0;
    engine::ListenerId _menuListener = 0;
    std::shared_ptr<IAudioStream> _backgroundMusicStream;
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
};

}  // namespace games
