#pragma once
// A game launcher turns a game's data into a running game and keeps it going level after level:
// it picks the levels that fit the difficulty and language, builds the game model, has the loader
// load the game scene, counts the played game, starts the game and its first level, then follows
// the game's events to count, record progress and start the next level, and on leaving records
// progress and loads the menu. The base chooses the next level at random without repeats.

#include "games/framework/analytics/analytics_services.hpp"
#include "games/framework/game/game_model.hpp"
#include "games/framework/launch/game_loader.hpp"
#include "games/framework/launch/launch_services.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games {

class IGameLauncher : public virtual engine::Object {
public:
    virtual engine::Task<> LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) = 0;
};

// The launcher's collaborators, checked in this order when it is made.
struct GameLauncherServices {
    GameSource Source = GameSource::None;
    std::shared_ptr<IGamesCounters> GamesStorage;
    Language GameLanguage = Language::None;
    std::shared_ptr<IDeviceData> DeviceData;
    std::shared_ptr<IGameProgress> ProgressSystem;
    SharedHelpersSettings HelpersSettings;  // may be absent
    std::shared_ptr<ISplitTestsAnalytics> SplitTestsAnalytics;
    std::string FromSection;  // may be empty
    std::shared_ptr<IDifficultyControllerFactory> DifficultyControllerFactory;
    engine::Ref<IGameLoader> GameLoader;
    std::shared_ptr<ISystemVolume> SystemVolume;
    std::shared_ptr<IAudioVolume> AudioVolume;
    // Where analytics events go and which counters follow a game's id.
    std::shared_ptr<IAnalyticsSender> AnalyticsSender;
    std::shared_ptr<IConditionsCounter> ConditionsCounter;
};

class BaseGameLauncher : public IGameLauncher {
public:
    explicit BaseGameLauncher(GameLauncherServices services);
    ~BaseGameLauncher() override;

    // The transition that covers loading the game scene.
    std::string TransitionId = "games_in";

    engine::Task<> LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) override;
    // The next launch starts at `difficulty` in place of the one its controller keeps, as for a
    // child who plays at it: its levels are those of that difficulty, and the controller goes on
    // from there as it would for that child (a points controller's points stand in the difficulty's
    // range, so that a won level keeps it rather than falling back to the points kept before).
    void StartAtDifficulty(DifficultyType difficulty) { _startDifficulty = difficulty; }
    virtual std::vector<LevelRef> GetAvailableLevelsData(const GameDataRef& gameData) const;
    void RelaunchCurrentLevel();

    const std::shared_ptr<IDifficultyController>& DifficultyController() const noexcept { return _difficulty; }
    const std::shared_ptr<const ILauncherModel>& CurrentLauncherModel() const noexcept { return _launcherModel; }
    const std::shared_ptr<const IGameModel>& CurrentGameModel() const noexcept { return _gameModel; }
    const engine::Handle<IGame>& CurrentGame() const noexcept { return _game; }
    const std::vector<LevelRef>& AvailableLevelsData() const noexcept { return _availableLevels; }
    GameSource Source() const noexcept { return _services.Source; }
    // The position of the launch level in the available levels, -1 when absent.
    int CurrentLevelIndex() const;
    // The launcher that launched a game last, while it exists, or null.
    static BaseGameLauncher* LastLaunched();
    // Stops listening to the game: what it reports from now on is not handled.
    virtual void UnSubscribeGameEvents();

protected:
    virtual void InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel);
    virtual void InitializeDifficultyController(const GameDataRef& gameData);
    virtual void InitializeGameModel();
    virtual std::shared_ptr<IGameAnalytics> CreateGameAnalytics(const GameDataRef& gameData);
    virtual void OnLevelCompleted();
    virtual void OnLevelInterrupted(InterruptionReason reason);
    virtual void LevelEnded();
    virtual void OnGameInterrupted(InterruptionReason reason);
    virtual void StartNextLevel();
    virtual void StartLevel(int levelIndex);
    virtual engine::Task<> InitializeGameAsync(std::shared_ptr<const IGameModel> gameModel);
    virtual void OnLevelStarted();
    virtual void SubscribeGameEvents();
    void OnDifficultyChanged(DifficultyType difficulty);

    void SetLauncherModel(std::shared_ptr<const ILauncherModel> model) { _launcherModel = std::move(model); }
    void SetAvailableLevelsData(std::vector<LevelRef> levels) { _availableLevels = std::move(levels); }
    std::vector<LevelRef>& MutableAvailableLevels() noexcept { return _availableLevels; }
    const GameLauncherServices& Services() const noexcept { return _services; }
    void RecordLevelEnd();
    // The random choice of the next level: no level repeats until all were played.
    LevelRef ChooseRandomLevel();

private:
    engine::Task<> StartLevelTask(engine::Handle<IGame> game, LevelRef level);
    engine::Task<> LoadMenu(engine::Ref<IGameLoader> loader, std::shared_ptr<const ILauncherModel> model);

    GameLauncherServices _services;
    std::shared_ptr<IDifficultyController> _difficulty;
    std::shared_ptr<const ILauncherModel> _launcherModel;
    std::shared_ptr<const IGameModel> _gameModel;
    engine::Handle<IGame> _game;
    std::vector<LevelRef> _availableLevels;
    std::shared_ptr<IGameAnalytics> _gameAnalytics;
    std::vector<LevelRef> _usedItems;
    GameDataRef _previousGameData;
    bool _subscribed = false;
    std::optional<DifficultyType> _startDifficulty;
};

}  // namespace games
