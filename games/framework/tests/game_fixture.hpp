#pragma once
// A tiny game of the tests' own, and the app around it: a scene system over the engine's scenes,
// counters, progress, analytics and a difficulty that the test sets.

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "games/framework/game_base.hpp"
#include "games/framework/game_cancellation.hpp"
#include "games/framework/game_mediator.hpp"
#include "games/framework/sequenced_game_launcher.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <set>

namespace games::testing {

inline engine::Task<> WaitSeconds(float seconds) { co_await engine::Delay(seconds); }

// Plays each level for LevelSeconds, then completes it.
class TestGame final : public Game {
public:
    static inline float LevelSeconds = 1.0f;
    int levelsBuilt = 0;
    bool sawFirstLaunch = false;

    engine::Task<> StartLevelAsync(LevelRef levelData) override {
        bool firstLaunch = IsFirstLaunch();
        co_await Game::StartLevelAsync(std::move(levelData));
        sawFirstLaunch = sawFirstLaunch || firstLaunch;
        ++levelsBuilt;
        foundation::FrameTaskExtensions::Run(PlayLevel());
    }

    void UseHelpController(std::shared_ptr<IHelpController> controller) { HelpController = std::move(controller); }
    using Game::ChangeGamePause;
    using Game::MenuButtonClicked;

private:
    engine::Task<> PlayLevel() {
        co_await GameTaskExtensions::AttachGameCancellation(WaitSeconds(LevelSeconds));
        co_await CompleteLevelAsync();
    }
};

class MenuController final : public ISceneController, public engine::Component {
public:
    SceneArguments arguments;
    engine::Task<> InitializeSceneAsync(SceneArguments args) override {
        arguments = std::move(args);
        return engine::Task<>::Completed();
    }
};

class NotAGame final : public ISceneController, public engine::Component {
public:
    engine::Task<> InitializeSceneAsync(SceneArguments) override { return engine::Task<>::Completed(); }
};

struct FakeButton final : IMenuButton {
    std::vector<bool> states;
    engine::Event<> clicked;
    void SetState(bool on, float, bool) override { states.push_back(on); }
    engine::Event<>& Clicked() override { return clicked; }
};

struct FakeInput final : GamePlayInput {
    int updates = 0, resets = 0;
    void Update() override {
        ++updates;
        GamePlayInput::Update();
    }
    void ResetTouch() override {
        ++resets;
        GamePlayInput::ResetTouch();
    }
};

struct Load {
    SceneKey key;
    Transition transition;
    SceneArguments args;
};

// Loads a scene through the engine after LoadFrames frames (the transition), fills it with the
// tiny game (or the menu), initialises its controller and hands it back.
class FakeSceneSystem final : public ISceneSystem, public std::enable_shared_from_this<FakeSceneSystem> {
public:
    std::vector<Load> loads;
    int loadFrames = 0;
    bool gameSceneHoldsNoGame = false;
    bool mediated = false;
    std::vector<engine::Handle<TestGame>> mediatedGames;
    std::shared_ptr<FakeButton> button = std::make_shared<FakeButton>();
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    engine::Handle<TestGame> lastGame;
    engine::Handle<MenuController> menu;

    SceneKey launched = SceneKey::InitializeScene;
    SceneKey SceneLaunched() const override { return launched; }
    engine::Task<engine::Handle<ISceneController>> LoadSceneAsync(SceneKey key, Transition transition,
                                                                  SceneArguments args) override {
        loads.push_back({key, transition, args});
        return Run(shared_from_this(), key, std::move(args));
    }

private:
    static engine::Task<engine::Handle<ISceneController>> Run(std::shared_ptr<FakeSceneSystem> self, SceneKey key,
                                                              SceneArguments args) {
        co_await engine::Frames(self->loadFrames);
        auto& scene = engine::SceneManager::Current().LoadScene(engine::EnumName(key));
        auto& root = scene.CreateObject("Controller");
        engine::Handle<ISceneController> controller;
        if (key == SceneKey::MenuScene) {
            auto& menu = root.AddComponent<MenuController>();
            self->menu = &menu;
            controller = engine::Handle<ISceneController>(&menu);
        } else if (self->mediated) {
            auto& mediator = root.AddComponent<GameMediator>();
            std::vector<GameBind> binds;
            self->mediatedGames.clear();
            for (const char* id : {"one", "two", "two"}) {
                auto& child = scene.CreateObject(id, &root);
                auto& game = child.AddComponent<TestGame>();
                game.Construct(GameServices{nullptr, nullptr, self->input, nullptr, self->button});
                binds.push_back({id, &game});
                self->mediatedGames.emplace_back(&game);
            }
            mediator.SetGameBinds(std::move(binds));
            mediator.SetTurnOffInactiveGames(true);
            controller = engine::Handle<ISceneController>(&mediator);
        } else if (self->gameSceneHoldsNoGame) {
            controller = engine::Handle<ISceneController>(&root.AddComponent<NotAGame>());
        } else {
            auto& game = root.AddComponent<TestGame>();
            game.Construct(GameServices{nullptr, nullptr, self->input, nullptr, self->button});
            self->lastGame = &game;
            controller = engine::Handle<ISceneController>(&game);
        }
        co_await controller->InitializeSceneAsync(std::move(args));
        co_return controller;
    }
};

struct Event {
    std::string name;
    AnalyticsParameters parameters;
};

struct RecordingSender final : IAnalyticsSender {
    std::vector<Event> events;
    void Send(const std::string& name, const AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : events) names.push_back(e.name);
        return names;
    }
};

struct FakeDevice final : IDeviceData {
    int64_t now = 1'700'000'000'000;
    std::string UserId() const override { return "user"; }
    int64_t CurrentTimeStamp() const override { return now; }
};

struct FakeVolumes final : ISystemVolume, IAudioVolume {
    float media = 1, sounds = 1;
    float MediaVolume() const override { return media; }
    float SoundsVolume() const override { return sounds; }
};

struct Counters final : IGamesCounters, IConditionsCounter, IGameProgress, ISplitTestsAnalytics {
    int playedGames = 0, startedLevels = 0, completedLevels = 0;
    std::map<std::string, int> conditions;
    std::vector<std::pair<GameProgressType, std::string>> progress;
    std::vector<std::string> splitTests;
    void AddPlayedGame() override { ++playedGames; }
    void AddStartedLevel() override { ++startedLevels; }
    void AddCompletedLevel() override { ++completedLevels; }
    void Increase(const std::string& key) override { ++conditions[key]; }
    void RegisterProgress(const std::string& gameId, GameProgressType type, const std::string& source) override {
        progress.emplace_back(type, gameId + "/" + source);
    }
    void SetTimestampNow(const std::string&, GameProgressType, const std::string&) override {}
    void SendSplitTestEvent(const std::string& key) override { splitTests.push_back(key); }
    int Count(GameProgressType type) const {
        int n = 0;
        for (auto& p : progress) n += p.first == type;
        return n;
    }
};

class FakeDifficulty final : public IDifficultyController {
public:
    DifficultyType difficulty = DifficultyType::Easy;
    int disposals = 0;
    IGame* game = nullptr;
    engine::Event<DifficultyType> changed;
    DifficultyType CurrentDifficulty() const override { return difficulty; }
    void SetCurrentDifficulty(DifficultyType d) override { Change(d); }
    std::vector<DifficultyType> AvailableDifficulties() const override { return {}; }
    void Initialize(const GameDataRef&) override {}
    void SetGame(IGame* g) override { game = g; }
    void Dispose() override { ++disposals; }
    engine::Event<DifficultyType>& DifficultyChanged() override { return changed; }
    void Change(DifficultyType to) {
        difficulty = to;
        changed.Raise(to);
    }
};

struct FakeDifficultyFactory final : IDifficultyControllerFactory {
    std::shared_ptr<FakeDifficulty> controller = std::make_shared<FakeDifficulty>();
    std::shared_ptr<IDifficultyController> Create(const GameDataRef&) override { return controller; }
};

inline GameDataRef MakeGame(std::string id, GameType type, std::vector<LevelRef> levels) {
    return std::make_shared<GameData>(std::move(id), type, DifficultyType::Easy,
                                      std::vector<DifficultyType>{DifficultyType::Easy}, std::move(levels));
}

inline std::vector<LevelRef> Levels(std::initializer_list<const char*> ids) {
    std::vector<LevelRef> levels;
    for (auto* id : ids)
        levels.push_back(std::make_shared<LevelData>(id, std::vector<Language>{}, std::vector<DifficultyType>{}));
    return levels;
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.1f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / ("games-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
        preferences = std::make_unique<engine::PreferenceStore>(folder / "prefs");
        foundation::PlayerPrefs::Use(preferences.get());
        foundation::DevLog::Reset();
        foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& m, const std::string&, foundation::LogType level) {
                if (level != foundation::LogType::Log)
                    errors.push_back(m.exception ? foundation::DevLog::ExceptionText(m.exception) : m.text);
            });
        foundation::RandomSeeds::Seed(7);
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        Game::ResetSession();
        TestGame::LevelSeconds = 1.0f;
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    void TearDown() override {
        loader.Reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        GameCancellationTokenSource::Reset();
        foundation::ApplicationPause::Reset();
        foundation::ApplicationQuitCancellationToken::Reset();
        engine::ApplicationEvents::Reset();
        core::conditions::ConditionsCounterRegister::Reset();
        core::conditions::ConditionsBuffer::Reset();
        foundation::DevLog::Reset();
        foundation::PlayerPrefs::Use(nullptr);
        preferences.reset();
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }

    GameLauncherServices Services(GameSource source = GameSource::Games, std::string section = "Letters") {
        GameLauncherServices s;
        s.Source = source;
        s.GamesStorage = counters;
        s.GameLanguage = Language::English;
        s.DeviceData = device;
        s.ProgressSystem = counters;
        s.HelpersSettings = helpers;
        s.SplitTestsAnalytics = counters;
        s.FromSection = std::move(section);
        s.DifficultyControllerFactory = difficulty;
        s.GameLoader = loader;
        s.SystemVolume = volumes;
        s.AudioVolume = volumes;
        s.AnalyticsSender = sender;
        s.ConditionsCounter = counters;
        return s;
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += Frame) runtime->Step(Frame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(Frame);
    }
    TestGame& CurrentGame() { return sceneSystem->lastGame.Get(); }
    void Launch(BaseGameLauncher& launcher, const GameDataRef& game) {
        foundation::FrameTaskExtensions::Run(
            launcher.LaunchGameAsync(std::make_shared<LauncherModel>(game, game->LevelsData().front())));
    }
    std::vector<std::string> LevelIds() const {
        std::vector<std::string> ids;
        for (auto& e : sender->events)
            if (e.name == "level_started") ids.push_back(std::get<std::string>(*e.parameters.Find("level_id")));
        return ids;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::PreferenceStore> preferences;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::vector<std::string> errors;
    std::shared_ptr<FakeSceneSystem> sceneSystem = std::make_shared<FakeSceneSystem>();
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::shared_ptr<FakeVolumes> volumes = std::make_shared<FakeVolumes>();
    std::shared_ptr<Counters> counters = std::make_shared<Counters>();
    std::shared_ptr<FakeDifficultyFactory> difficulty = std::make_shared<FakeDifficultyFactory>();
    std::optional<GamesHelpersSettings> helpers;
    engine::Ref<IGameLoader> loader;
};

}  // namespace games::testing
