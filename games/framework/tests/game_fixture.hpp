/*
 * Runs game launches on stepped time without real game scenes. A launcher asks FakeSceneSystem for
 * a scene; it waits some frames, builds a TestGame, a mediator, a menu or a controller that is no
 * game, initialises it and returns its handle. TestGame then completes each level by itself after
 * a set time, and the fixture reads the counters and the events sent. A launch is started without
 * being waited for, so a test must step frames afterwards to see any progress.
 */
#pragma once
// A tiny game of the tests' own, and the app around it: a scene system over the engine's scenes,
// counters, progress, analytics and a difficulty that the test sets.

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_mediator.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "games/framework/testing/game_test_world.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::testing {

inline engine::Task<> WaitSeconds(float seconds) { co_await engine::Delay(seconds); }

// Plays each level for LevelSeconds, then completes it.
class TestGame final : public Game {
public:
    // Static because the game is made deep inside a launch, where a test cannot reach it
    // beforehand. Each level reads the value when its play starts, so a change made during a level
    // applies from the next one.
    static inline float LevelSeconds = 1.0f;
    // The games made from now on keep their first launch until their first win.
    static inline bool FirstLaunchUntilWon = false;
    int levelsBuilt = 0;
    int levelsCleared = 0;
    bool sawFirstLaunch = false;

    engine::Task<> PrepareNextLevelAsync() override {
        ++levelsCleared;
        return Game::PrepareNextLevelAsync();
    }

    engine::Task<> StartLevelAsync(LevelRef levelData) override {
        // Read before the base call, since starting the first level can itself end the first
        // launch; reading it afterwards would miss it. The `||` below keeps the flag set once a
        // later level starts without it.
        bool firstLaunch = IsFirstLaunch();
        co_await Game::StartLevelAsync(std::move(levelData));
        sawFirstLaunch = sawFirstLaunch || firstLaunch;
        ++levelsBuilt;
        // Runs beside this method, not awaited by it: StartLevelAsync has to return when the level
        // has started, not when it has been completed.
        foundation::FrameTaskExtensions::Run(PlayLevel());
    }

    using Game::ChangeGamePause;
    using Game::LevelPrologueAsync;
    using Game::MenuButtonClicked;
    using Game::ShowFadeAsync;
    using Game::ShowTransitionAsync;

protected:
    void InitializeGamePlay() override {
        Game::InitializeGamePlay();
        if (FirstLaunchUntilWon) KeepFirstLaunchUntilWon();
    }

private:
    engine::Task<> PlayLevel() {
        co_await WaitSeconds(LevelSeconds);
        co_await CompleteLevelAsync();
    }
};

// A valid scene controller that is not a Game, for launches whose scene turns out to hold no game.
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

// Counts the calls and still passes them on, so input behaves as it does in a game.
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

// Records its steps; each step waits one frame.
class RecordingTransitionSystem final : public services::scenes::ITransitionSystem {
public:
    std::vector<std::string> steps;
    // Called as the show begins, before its step is recorded, so a test can look at or change the
    // state at that moment.
    std::function<void()> onShow;
    engine::Task<> InitializeAsync(std::shared_ptr<services::scenes::ITransition> transition) override {
        return Step("init " + transition->Id() + " " + transition->From());
    }
    engine::Task<> ShowAsync() override {
        if (onShow) onShow();
        return Step("show");
    }
    engine::Task<> WaitAsync() override { return Step("wait"); }
    engine::Task<> CompleteAsync() override { return Step("complete"); }

private:
    // The name is taken by value so that the coroutine owns it; callers pass temporaries. It is
    // recorded before the frame is waited for, so `steps` gives the order in which steps began,
    // not ended.
    engine::Task<> Step(std::string name) {
        steps.push_back(std::move(name));
        co_await engine::NextFrame();
    }
};

struct Load {
    SceneKey key;
    Transition transition;
    SceneArguments args;
};

// Loads a scene through the engine after `loadFrames` frames (the transition), fills it with the
// tiny game (or the menu), initialises its controller and hands it back.
class FakeSceneSystem final : public ISceneSystem, public std::enable_shared_from_this<FakeSceneSystem> {
public:
    std::vector<Load> loads;
    int loadFrames = 0;
    // The scene is chosen in a fixed order: the menu key comes first, then `mediated`, then this
    // flag, and otherwise a single TestGame is built.
    bool gameSceneHoldsNoGame = false;
    bool mediated = false;
    std::vector<engine::Handle<TestGame>> mediatedGames;
    std::shared_ptr<FakeButton> button = std::make_shared<FakeButton>();
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    engine::Ref<RecordingTransitionSystem> transitions = engine::New<RecordingTransitionSystem>();
    engine::Handle<TestGame> lastGame;
    engine::Handle<MenuController> menu;

    SceneKey launched = SceneKey::InitializeScene;
    SceneKey SceneLaunched() const override { return launched; }
    engine::Task<engine::Handle<ISceneController>> LoadSceneAsync(SceneKey key, Transition transition,
                                                                  SceneArguments args) override {
        loads.push_back({key, transition, args});
        // The arguments are copied into `loads` first, because this line moves them away.
        // shared_from_this needs the system to be held by a shared_ptr, as the fixture holds it.
        return Run(shared_from_this(), key, std::move(args));
    }

private:
    // Static and given its own shared_ptr, so the system stays alive while the load is suspended,
    // even if its other owners let go.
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
            // The id "two" is bound twice on purpose, and `mediatedGames` keeps the three games in
            // this order, so a test can tell which of the two was picked.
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
            game.Construct(
                GameServices{nullptr, nullptr, self->input, nullptr, self->button, nullptr, self->transitions});
            // Set before initialisation is awaited, so a test can reach the game while it is still
            // initialising.
            self->lastGame = &game;
            controller = engine::Handle<ISceneController>(&game);
        }
        // Services and binds are in place by now, and the handle is returned only after
        // initialisation has finished.
        co_await controller->InitializeSceneAsync(std::move(args));
        co_return controller;
    }
};

class GameFixture : public ::testing::Test, public GameTestWorld {
protected:
    static constexpr float Frame = 0.1f;

    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // These statics outlive a test, so they are put back here; otherwise one test's level
        // length would carry over into the next.
        TestGame::LevelSeconds = 1.0f;
        TestGame::FirstLaunchUntilWon = false;
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    void TearDown() override {
        // Released before the world stops, so the loader does not outlive the world it works in.
        loader.Reset();
        Stop();
    }

    GameLauncherServices Services(GameSource source = GameSource::Games, std::string section = "Letters") {
        return LauncherServices(loader, source, std::move(section));
    }
    void Run(float seconds) {
        // The small slack absorbs float rounding in the summed time: 1.2 s at 0.1 s a frame is
        // meant to be 12 steps, and a sum slightly under 1.2 would add a thirteenth.
        for (float t = 0; t < seconds - 1e-4f; t += Frame) runtime->Step(Frame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(Frame);
    }
    TestGame& CurrentGame() { return sceneSystem->lastGame.Get(); }
    // Starts at the game's first level, so the game must have at least one.
    void Launch(BaseGameLauncher& launcher, const GameDataRef& game) {
        foundation::FrameTaskExtensions::Run(
            launcher.LaunchGameAsync(std::make_shared<LauncherModel>(game, game->LevelsData().front())));
    }
    // Reads the played levels back from analytics, in order of starting; a level started twice
    // appears twice.
    std::vector<std::string> LevelIds() const {
        std::vector<std::string> ids;
        for (auto& e : sender->events)
            if (e.name == "level_started") ids.push_back(std::get<std::string>(*e.parameters.Find("level_id")));
        return ids;
    }

    std::shared_ptr<FakeSceneSystem> sceneSystem = std::make_shared<FakeSceneSystem>();
    engine::Ref<IGameLoader> loader;
};

}  // namespace games::testing
