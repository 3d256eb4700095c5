// The developer panel that skips a level: the level ends as completed, the difficulty is credited
// with a completed level, and the game starts again at the next level of its sequence.
#include "engine/core/log.hpp"
#include "game_fixture.hpp"
#include "games/framework/development/change_game_level_panel.hpp"
#include "games/framework/difficulty/difficulty_data.hpp"
#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "ui/core/testing/test_assets.hpp"

namespace games::testing {
namespace {

struct NoNames final : IChildNameProvider {
    std::string ChildName() const override { return {}; }
    bool IsNameTraceable() const override { return false; }
};

// Hands out the one controller set by the test, whatever the game, so the test can read the points
// of the very controller the launched game feeds. Launch has to set it before the launcher asks
// for it.
struct PointsFactory final : IDifficultyControllerFactory {
    std::shared_ptr<PointsDifficultyController> controller;
    std::shared_ptr<IDifficultyController> Create(const GameDataRef&) override { return controller; }
};

// Gives the panel the same answer for every game type. Launch fills it with the ranges and rates
// of the controller, so that the panel and the controller work from the same numbers.
struct DifficultyData final : IGameDifficultyDataProvider {
    GameDifficultyData data;
    GameDifficultyData GetGameDifficultyData(GameType) override { return data; }
    void Dispose() override {}
};

class ChangeGameLevelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TestGame::LevelSeconds = 100;  // the tester skips long before a level ends by itself
        ui::testing::InitializeTestAssets(assets, engine::New<ui::testing::RecipeInstantiater>());
        AdditionalGameTypeData letters{true, GameType::TraceLetters, "", false, false, false, {}};
        // Makes TraceLetters a sequenced game, which is why the tests can expect the levels in the
        // order of their list.
        assets->assets["GamesLauncherData"] =
            engine::New<GamesLauncherData>(std::vector<LauncherData>{{LauncherKind::Sequenced, {letters}}});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the factory goes while the asset system and the
        // world under it still exist.
        factory.reset();
        services::assets::AssetsSystem::Reset();
        GameFixture::TearDown();
    }
    // A points difficulty of ranges 0-20 and 21-60 rating the given events; the game launched
    // through the factory.
    void Launch(std::vector<PointsRateData> rates, const std::vector<const char*>& levels) {
        std::vector<PointsRangeData> ranges{{0, 20, DifficultyType::Easy}, {21, 60, DifficultyType::Medium}};
        // Each launch gets a new controller, but the preferences last for the whole test, so
        // points stored by an earlier launch can be read back.
        points->controller = std::make_shared<PointsDifficultyController>(ranges, rates);
        difficultyData->data = {GameType::TraceLetters, DifficultyControllerKind::Points, ranges, rates};
        auto services = Services();
        services.DifficultyControllerFactory = points;
        factory = std::make_shared<GameLauncherFactory>(services, std::make_shared<NoNames>(),
                                                        [] { return Language::English; });
        std::vector<LevelRef> levelData;
        // Levels makes a list, here of one level, and its only entry is taken.
        for (const char* id : levels) levelData.push_back(Levels({id}).front());
        game = MakeGame("trace_letters", GameType::TraceLetters, levelData);
        launcher = factory->Create(game, GameSource::Games, nullptr, "Letters");
        // The launch starts at the first level; the frames after it let the launch come through
        // before the test looks at it.
        foundation::FrameTaskExtensions::Run(
            launcher->LaunchGameAsync(std::make_shared<LauncherModel>(game, game->LevelsData().front())));
        Frames(2);
    }
    void Skip() {
        // A new panel for each skip, with its handler called directly, so no state of a panel
        // carries from one skip to the next.
        auto panel = engine::New<ChangeGameLevelPanel>();
        panel->Construct(factory, difficultyData);
        foundation::FrameTaskExtensions::Run(panel->OnNextLevelButtonClickedAsync());
        Run(2);
    }

    engine::Ref<ui::testing::HeldAssetsLoader> assets = engine::New<ui::testing::HeldAssetsLoader>();
    std::shared_ptr<PointsFactory> points = std::make_shared<PointsFactory>();
    std::shared_ptr<DifficultyData> difficultyData = std::make_shared<DifficultyData>();
    std::shared_ptr<GameLauncherFactory> factory;
    GameDataRef game;
    // Kept as a member because the launcher has to outlive Launch: it goes on to the next level
    // after a skip.
    engine::Ref<IGameLauncher> launcher;
};

// With a completed-level rate the game's own report credits it; without, half of the first
// range's maximum is added.
TEST_F(ChangeGameLevelTest, ASkipCompletesTheLevelCreditsTheDifficultyAndStartsTheNextLevel) {
    struct Case {
        std::vector<PointsRateData> rates;
        int points;
    };
    // The first case has a rate for a completed level, so the skip brings its 7 points. The second
    // has none, so it brings half of 20, the first range's maximum: 10.
    for (const auto& c :
         {Case{{{RateType::DoCorrect, 1}, {RateType::CompleteLevel, 7}}, 7}, Case{{{RateType::DoCorrect, 1}}, 10}}) {
        Launch(c.rates, {"a", "b", "c"});
        ASSERT_EQ(LevelIds(), (std::vector<std::string>{"a"}));
        // The second case may start from points the first one stored, so the test compares the
        // difference and not the total.
        int before = points->controller->CurrentPoints();
        Skip();
        EXPECT_EQ(points->controller->CurrentPoints() - before, c.points);
        EXPECT_EQ(LevelIds(), (std::vector<std::string>{"a", "b"})) << "the launcher went on by itself";
        // The game was started again for "b", so that level is once more the first of its session.
        EXPECT_TRUE(Game::IsFirstLevelInSession());
        // The text after the check is evaluated only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The recorded events are emptied and the running game is ended, with frames for that to
        // finish, so that the second case begins with "a" as its only level.
        sender->events.clear();
        CurrentGame().InterruptGame(InterruptionReason::MenuButton);
        Frames(3);
    }
}

TEST_F(ChangeGameLevelTest, SkippingTheLastLevelStartsTheFirst) {
    Launch({{RateType::CompleteLevel, 2}}, {"a", "b"});
    Skip();
    Skip();
    // The first skip ends "a" and starts "b"; the second ends "b", the last of the list, and the
    // sequence wraps to "a".
    EXPECT_EQ(LevelIds(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ChangeGameLevelTest, WithoutAGameInTheScenesTheSkipSaysSoAndDoesNothing) {
    std::vector<std::string> logged;
    // SetSink returns the sink it replaces. The new one refers to the local list, so the old one
    // has to be back before the test returns.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        // The text is only a view, so it is copied into a string that outlasts the call.
        if (level >= engine::LogLevel::Error) logged.emplace_back(text);
    });
    auto panel = engine::New<ChangeGameLevelPanel>();
    // Launch was not called, so the factory is still null; the click ends at the failed search for
    // a game.
    panel->Construct(factory, difficultyData);
    foundation::FrameTaskExtensions::Run(panel->OnNextLevelButtonClickedAsync());
    Frames(2);
    engine::Log::SetSink(previous);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Game object not found"), logged.end());
    EXPECT_TRUE(LevelIds().empty());
}

}  // namespace
}  // namespace games::testing
