/*
 * Opens game scenes through a shared fixture and checks when a starter component in such a scene
 * launches its game. One App object serves as every service handed to Construct and logs the calls
 * made on it, so a test can compare the exact order of start-up and launcher creation. The launch
 * outlives the scene that began it, which is why a test calls ResetLaunch before it expects a new
 * start or the end of the launcher.
 */
#include "games/framework/launch/scene_game_starter.hpp"

#include "game_fixture.hpp"

namespace games::testing {
namespace {

using SceneGameStarterTest = GameFixture;

// Structure() returns the object itself, so the games a test puts in the list are the ones the
// starter can look up.
struct App final : IServicesInitializer,
                   IGamesStructureProvider,
                   IGameStructure,
                   IGameLauncherFactory,
                   IHelpersSettingsProvider {
    std::vector<std::string> calls;
    std::vector<GameDataRef> games;
    // Must be set before a launcher is asked for: calling an empty std::function throws
    // std::bad_function_call.
    std::function<engine::Ref<IGameLauncher>()> make;
    engine::Task<> InitializeAsync() override {
        calls.push_back("start-up");
        return engine::Task<>::Completed();
    }
    const IGameStructure& Structure() override { return *this; }
    void Dispose() override {}
    const std::vector<GameDataRef>& GamesData() const override { return games; }
    std::optional<GamesHelpersSettings> GamesHelpersSettingsConfig() override { return GamesHelpersSettings{}; }
    engine::Ref<IGameLauncher> Create(const GameDataRef& data, GameSource source, SharedHelpersSettings,
                                      std::string section) override {
        if (!data) throw std::logic_error("no game data");
        // Game id, source and section become one line, such as "launcher trace Games
        // SceneGameStarter".
        calls.push_back("launcher " + data->GameId() + " " + engine::EnumName(source) + " " + section);
        return make();
    }
};

TEST_F(SceneGameStarterTest, AGameSceneStartedDirectlyLaunchesItsGameAndOtherwiseWaits) {
    auto app = std::make_shared<App>();
    app->games = {MakeGame("cook", GameType::Cooking, Levels({"a"})),
                  MakeGame("trace", GameType::TraceLetters, Levels({"t1"}))};
    app->make = [&] { return engine::Ref<IGameLauncher>(engine::New<BaseGameLauncher>(Services())); };
    // The waiting case comes first, because a launch in the first pass would leave a game running
    // for the second.
    for (SceneKey launched : {SceneKey::InitializeScene, SceneKey::TraceLetters}) {
        app->calls.clear();
        sceneSystem->launched = launched;
        // The scene name differs from the SceneKey in letter case, and the launch is still
        // expected.
        auto& scene = engine::SceneManager::Current().LoadScene("traceletters");
        auto& starter = scene.CreateObject("Starter").AddComponent<SceneGameStarter>();
        starter.SetGameId("trace");
        starter.Construct(app, app, app, app, sceneSystem);
        Frames(2);
        if (launched == SceneKey::InitializeScene) {
            EXPECT_TRUE(app->calls.empty());
            continue;
        }
        EXPECT_EQ(app->calls, (std::vector<std::string>{"start-up", "launcher trace Games SceneGameStarter"}));
        EXPECT_EQ(LevelIds(), std::vector<std::string>{"t1"});
    }
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The launch loads the game's scene once more: its starter leaves the running game alone.
    app->calls.clear();
    auto& again = engine::SceneManager::Current().LoadScene("TraceLetters");
    // No game id is set, so an attempted launch could not pass unnoticed as a normal one.
    again.CreateObject("Starter").AddComponent<SceneGameStarter>().Construct(app, app, app, app, sceneSystem);
    Frames(2);
    EXPECT_TRUE(app->calls.empty());

    // Without a game id the start fails, and the failure is logged.
    SceneGameStarter::ResetLaunch();
    // With the earlier launch reset, the starter no longer defers to a running game and gets as
    // far as the missing id.
    sceneSystem->launched = SceneKey::Cooking;
    auto& scene = engine::SceneManager::Current().LoadScene("Cooking");
    scene.CreateObject("Starter").AddComponent<SceneGameStarter>().Construct(app, app, app, app, sceneSystem);
    Frames(1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Game id is not set"), std::string::npos);
}

TEST_F(SceneGameStarterTest, TheStartedLauncherOutlivesTheStarterToStartTheNextLevels) {
    auto app = std::make_shared<App>();
    app->games = {MakeGame("trace", GameType::TraceLetters, Levels({"t1", "t2"}))};
    engine::Handle<IGameLauncher> launcher;
    app->make = [&] {
        auto made = engine::Ref<IGameLauncher>(engine::New<BaseGameLauncher>(Services()));
        // The handle only observes the launcher; the returned reference is the one that owns it.
        launcher = made.Raw();
        return made;
    };
    sceneSystem->launched = SceneKey::TraceLetters;
    auto& scene = engine::SceneManager::Current().LoadScene("TraceLetters");
    auto& starter = scene.CreateObject("Starter").AddComponent<SceneGameStarter>();
    starter.SetGameId("trace");
    starter.Construct(app, app, app, app, sceneSystem);
    Frames(2);
    engine::SceneManager::Current().LoadScene("TraceLetters");
    Frames(2);
    EXPECT_TRUE(launcher.IsAlive());
    SceneGameStarter::ResetLaunch();
    // The launcher is expected to be gone only after a further frame has run.
    Frames(1);
    EXPECT_FALSE(launcher.IsAlive());
}

}  // namespace
}  // namespace games::testing
