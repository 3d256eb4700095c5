#pragma once
// The playthrough every game gets: its player wins levels by touch at each difficulty, from the
// first-launch tutorial on, and the child leaves by the menu button at random moments, with no
// error or warning logged and with the live counts of objects, tasks and tweens back where they
// were. A game registers itself in its tests:
//
//     INSTANTIATE_TEST_SUITE_P(MemoryCards, GamePlaythroughTest,
//                              ::testing::Values(UnderTestFromPack(&Register, GameType::MemoryCards,
//                              PELLO_CONTENT_DIR)));
//
// Include this header in one file of a test program only.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/game/game_player.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/game_entries.hpp"
#include "games/framework/launch/game_loader.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "games/framework/scene/game_scene_template.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/framework/testing/game_test_world.hpp"
#include "services/audio/audio_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

namespace games::testing {

using games::GameTouches;
using games::IGamePlayer;

// What a game registers for its playthrough.
struct GameUnderTest {
    std::string Name;
    GameDataRef Data;
    // Adds the game's own objects and its Game, constructed with `parts.Services`, to a scene that
    // the template has built.
    std::function<Game&(engine::Scene& scene, const GameScene& parts)> BuildScene;
    std::function<engine::Ref<IGamePlayer>()> MakePlayer;
    GameSceneSettings Settings;
    // The game's own launcher; empty: the base one, which draws levels at random.
    std::function<engine::Ref<BaseGameLauncher>(GameLauncherServices services)> MakeLauncher;
    // Levels won at each difficulty.
    int LevelsPerDifficulty = 2;
    // The hint settings the launcher hands the game; empty: none, so no hint runs.
    std::optional<GamesHelpersSettings> Helpers;
    // The tasks of the running level: as the level's data and the game's rules give them, read as
    // the first is done, and as the child has done them, read while it runs (empty: the rate points
    // of right moves the game reports). The game's tests set them for GameWrongMovesTest, which
    // checks that a level played with wrong moves still ends after exactly its tasks.
    std::function<int(Game& game)> TasksGiven;
    std::function<int(Game& game)> TasksDone;
    // The game's difficulty as its shipped entry gives it; empty for a game made up by a test.
    std::optional<GameDifficultyData> Difficulty;
};

// A registered game with its data, as the app would play it.
inline GameUnderTest UnderTest(const BuiltGame& built, GameDataRef data, int levelsPerDifficulty = 2) {
    GameUnderTest game;
    game.Name = engine::EnumName(built.Type);
    game.Data = std::move(data);
    game.BuildScene = built.BuildScene;
    game.MakePlayer = built.MakePlayer;
    game.Settings = built.Settings;
    game.MakeLauncher = built.MakeLauncher;
    game.LevelsPerDifficulty = levelsPerDifficulty;
    return game;
}

// A game as the app plays it: registered by `registerGame`, with its entry and the hints of the game
// tables read from the baked pack at `packFolder`.
inline GameUnderTest UnderTestFromPack(void (*registerGame)(), GameType type, const std::string& packFolder,
                                       int levelsPerDifficulty = 2) {
    registerGame();
    const BuiltGame* built = BuiltGames::Find(type);
    if (!built) throw std::logic_error("The game " + engine::EnumName(type) + " did not register itself");
    engine::TypeRegistry registry;
    RegisterGameEntryTypes(registry);
    auto entries = GameEntries::FromPack(*engine::ContentPack::Open(packFolder), registry);
    auto game = UnderTest(*built, entries.FindGame(type), levelsPerDifficulty);
    game.Helpers = entries.HelpersSettings();
    for (const auto& difficulty : entries.DifficultiesData()->DifficultiesData)
        if (difficulty.Type == type && !game.Difficulty) game.Difficulty = difficulty;
    return game;
}

inline void PrintTo(const GameUnderTest& game, std::ostream* out) { *out << game.Name; }

// `game` with the scene's sound groups of music, effects and voice, so that a test on a sound system
// (a silent one will do) hears what the game plays.
inline GameUnderTest WithSoundGroups(GameUnderTest game) {
    services::audio::AudioSettings settings;
    for (auto type : {services::audio::AudioGroupType::Music, services::audio::AudioGroupType::Effects,
                      services::audio::AudioGroupType::Voice}) {
        services::audio::AudioGroupSettings group;
        group.GroupType = type;
        group.SourceCount = 2;
        group.IsExtendable = true;
        settings.GroupsSettings.push_back(group);
    }
    game.Settings.AudioSettings = settings;
    return game;
}

// The haptics of a device that never moves.
struct StillVibration final : IVibration {
    void VibrateInteraction() override {}
    void Stop() override {}
};

// Loads the menu and the registered game's scene, built from the game-scene template.
class TemplateSceneSystem final : public ISceneSystem, public std::enable_shared_from_this<TemplateSceneSystem> {
public:
    TemplateSceneSystem(GameUnderTest game, engine::Ref<GameTouches> touches)
        : _game(std::move(game)), _touches(std::move(touches)) {}

    SceneKey SceneLaunched() const override { return SceneKey::InitializeScene; }
    engine::Task<engine::Handle<ISceneController>> LoadSceneAsync(SceneKey key, Transition,
                                                                  SceneArguments args) override {
        return Load(shared_from_this(), key, std::move(args));
    }

    engine::Handle<Game> CurrentGame() const { return _current; }
    const GameScene& Parts() const { return _parts; }
    bool InMenu() const { return _menu.IsAlive(); }

private:
    static engine::Task<engine::Handle<ISceneController>> Load(std::shared_ptr<TemplateSceneSystem> self, SceneKey key,
                                                               SceneArguments args) {
        co_await engine::NextFrame();  // the transition
        auto& scene = engine::SceneManager::Current().LoadScene(engine::EnumName(key));
        engine::Handle<ISceneController> controller;
        if (key == SceneKey::MenuScene) {
            auto& menu = scene.CreateObject("Menu").AddComponent<MenuController>();
            self->_menu = &menu;
            controller = engine::Handle<ISceneController>(&menu);
        } else {
            GameSceneSettings settings = self->_game.Settings;
            settings.Touches = self->_touches->Source();
            // The device's haptics, which every game is given; a test may bring its own.
            if (!settings.Services.Vibration) settings.Services.Vibration = std::make_shared<StillVibration>();
            settings.Sounds.insert(settings.Sounds.begin(), GameTestWorld::SilentSounds());
            self->_parts = GameSceneTemplate::Build(scene, settings);
            Game& game = self->_game.BuildScene(scene, self->_parts);
            self->_current = &game;
            controller = engine::Handle<ISceneController>(&game);
        }
        co_await controller->InitializeSceneAsync(std::move(args));
        co_return controller;
    }

    GameUnderTest _game;
    engine::Ref<GameTouches> _touches;
    GameScene _parts;
    engine::Handle<Game> _current;
    engine::Handle<MenuController> _menu;
};

class GamePlaythroughTest : public ::testing::TestWithParam<GameUnderTest>, public GameTestWorld {
protected:
    static constexpr float FrameSeconds = 1.0f / 60;
    // A level that takes longer than this is lost.
    static constexpr float LevelTimeout = 300;

    struct LiveCounts {
        int64_t objects;
        size_t tasks;
        size_t tweens;
        bool operator==(const LiveCounts&) const = default;
    };

    void SetUp() override {
        if (const auto* content = GameTestContent::Installed()) content->MakeDrawingContextCurrent();
        Start(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        helpers = GetParam().Helpers;
        touches = engine::New<GameTouches>(ScreenSize);
        sceneSystem = std::make_shared<TemplateSceneSystem>(GetParam(), touches);
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    void TearDown() override {
        launcher.Reset();
        loader.Reset();
        sceneSystem.reset();
        touches.Reset();
        Stop();
    }

    void Frame() {
        touches->BeginFrame();
        runtime->Step(FrameSeconds);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until `done`; false after `seconds`.
    bool RunUntil(const std::function<bool()>& done, float seconds = LevelTimeout) {
        for (int i = 0; i < static_cast<int>(seconds / FrameSeconds); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Launches the game at `difficulty` from game selection and waits for its first level.
    void Open(DifficultyType difficulty) {
        this->difficulty->controller->difficulty = difficulty;
        launcher = GetParam().MakeLauncher ? GetParam().MakeLauncher(LauncherServices(loader))
                                           : engine::New<BaseGameLauncher>(LauncherServices(loader));
        const auto& data = GetParam().Data;
        foundation::FrameTaskExtensions::Run(
            launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData().front())));
        ASSERT_TRUE(AwaitLevel(*GetParam().MakePlayer())) << "the game did not start";
    }
    // Waits for a level to start; in a game whose child opens its levels, the player opens one.
    bool AwaitLevel(IGamePlayer& player) {
        if (!RunUntil([&] { return CurrentGame() != nullptr; }, IGamePlayer::LevelStartTimeout)) return false;
        engine::Handle<Game> game = sceneSystem->CurrentGame();
        auto opener = game->IsLevelStarted() ? engine::Task<>::Completed() : player.OpenLevelAsync(touches, game);
        const bool started =
            RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, IGamePlayer::LevelStartTimeout);
        EXPECT_NE(opener.Status(), engine::TaskStatus::Failed) << "the player failed to open a level";
        return started;
    }
    // Wins `levels` levels with the game's player.
    void Play(int levels) {
        auto player = GetParam().MakePlayer();
        for (int won = 0; won < levels; ++won) {
            ASSERT_TRUE(AwaitLevel(*player)) << "no level started";
            int completedBefore = counters->completedLevels;
            auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
            ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }))
                << "level " << won + 1 << " was not won";
            RunUntil([&] { return task.IsDone(); }, 5);
            ASSERT_NE(task.Status(), engine::TaskStatus::Failed) << "the player failed";
        }
    }
    // Taps the menu button and waits for game selection. A game whose first tap closes a screen of
    // its own (the Halloween creator's editor) is left by the second, as a child taps again.
    void Leave() {
        // The button shows a moment after the game starts; a child taps it once it is there.
        ASSERT_TRUE(RunUntil(
            [&] { return sceneSystem->Parts().MenuButton.IsAlive() && sceneSystem->Parts().MenuButton->IsOn(); }, 10))
            << "the menu button never showed";
        for (int tap = 0; tap < MenuTapsToLeave && !sceneSystem->InMenu(); ++tap) {
            if (sceneSystem->Parts().MenuButton.IsAlive() && sceneSystem->Parts().MenuButton->IsOn())
                foundation::FrameTaskExtensions::Run(
                    touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
            RunUntil([&] { return sceneSystem->InMenu(); }, 10);
        }
        ASSERT_TRUE(sceneSystem->InMenu()) << "the menu button did not leave";
        Frames(2);
    }
    static constexpr int MenuTapsToLeave = 2;

    games::Game* CurrentGame() const { return sceneSystem->CurrentGame().TryGet(); }
    // The running game as its own type, for a game's tests to reach its parts; throws when no game
    // runs or the one running is of another type.
    template <class G>
    G& CurrentGameAs() const {
        auto* game = dynamic_cast<G*>(CurrentGame());
        if (!game)
            throw std::logic_error(CurrentGame() ? GetParam().Name + " is not the game this test asks for"
                                                 : "no game runs");
        return *game;
    }
    glm::vec2 MenuButtonPoint() const {
        const auto& button = sceneSystem->Parts().MenuButton;
        if (!button.IsAlive()) throw std::logic_error("The game scene has no menu button");
        return button->ScreenCentre(ScreenSize);
    }
    // Wins level after level for as long as the game lives.
    static engine::Task<> KeepPlaying(engine::Ref<IGamePlayer> player, engine::Ref<GameTouches> touches,
                                      engine::Handle<games::Game> game) {
        while (game.IsAlive()) {
            if (game->IsLevelStarted()) {
                co_await player->WinLevelAsync(touches, game);
            } else {
                co_await player->OpenLevelAsync(touches, game);
                co_await engine::NextFrame();
            }
        }
    }
    // Objects alive but those the pack keeps for later asks: a picture first drawn late in a game
    // (a word's that the first rounds never dealt) is kept by the pack, not leaked.
    LiveCounts Live() {
        const auto* content = GameTestContent::Installed();
        const auto kept = content ? static_cast<int64_t>(content->Pack()->KeptObjectCount()) : 0;
        return {engine::Object::LiveCount() - kept, runtime->Tasks().WaitingCount(), tweens->ActiveCount()};
    }

    engine::Ref<GameTouches> touches;
    std::shared_ptr<TemplateSceneSystem> sceneSystem;
    engine::Ref<IGameLoader> loader;
    engine::Ref<BaseGameLauncher> launcher;
};

TEST_P(GamePlaythroughTest, WinsLevelsByTouchAtEachDifficultyFromTheTutorialOn) {
    const auto& game = GetParam();
    ASSERT_FALSE(game.Data->AvailableDifficulties().empty());
    // Fresh preferences: the first level is the first-launch tutorial.
    for (DifficultyType difficulty : game.Data->AvailableDifficulties()) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        Open(difficulty);
        Play(game.LevelsPerDifficulty);
        Leave();
    }
    EXPECT_EQ(counters->completedLevels,
              game.LevelsPerDifficulty * static_cast<int>(game.Data->AvailableDifficulties().size()));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(GamePlaythroughTest, LeavesAtRandomMomentsWithoutErrorOrLeak) {
    const auto& game = GetParam();
    std::mt19937 random(11);
    const auto& difficulties = game.Data->AvailableDifficulties();
    auto round = [&](int frames) {
        Open(difficulties[random() % difficulties.size()]);
        {
            // The player plays as part of the game: it stops as the game is left.
            engine::TaskScope::Enter inGame(&sceneSystem->CurrentGame()->Tasks());
            foundation::FrameTaskExtensions::Run(KeepPlaying(game.MakePlayer(), touches, sceneSystem->CurrentGame()));
        }
        Frames(frames);
        Leave();
        Frames(30);
    };
    // First uses of shared state (content the pack caches, the fonts' faces) are not leaks: the
    // first round plays a whole stretch, whatever a game touches only some seconds in.
    round(600);
    // What a game left playing at its end (a voice fading out, the last tween of the menu) is
    // counted only once it has had the time to end.
    Frames(300);
    LiveCounts before = Live();
    for (int i = 0; i < 5; ++i) round(static_cast<int>(random() % 600));
    Frames(300);
    LiveCounts after = Live();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.tasks, before.tasks);
    EXPECT_EQ(after.tweens, before.tweens);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The hints the game's code registers for its settings to run are exactly those its shipped entry
// lists: an id missing on either side is a hint that never shows.
TEST_P(GamePlaythroughTest, RegistersExactlyTheHintsItsShippedSettingsList) {
    const auto& game = GetParam();
    Open(game.Data->AvailableDifficulties().front());
    auto& hints = CurrentGame()->Hints();
    auto registered = hints.ConfiguredIds();
    auto listed = hints.ListedIds();
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()),
              std::set<std::string>(listed.begin(), listed.end()));
    Leave();
}

// The points ranges of the game's shipped difficulty follow one another without gap or overlap,
// each picks a difficulty the game has, and points on either of its bounds pick it.
TEST_P(GamePlaythroughTest, EachShippedPointsRangeIsPickedOnItsBounds) {
    const auto& game = GetParam();
    if (!game.Difficulty) return;  // a game a test made up ships none
    const auto& ranges = game.Difficulty->PointsRanges;
    const auto& available = game.Data->AvailableDifficulties();
    for (size_t i = 0; i < ranges.size(); ++i) {
        const auto& range = ranges[i];
        SCOPED_TRACE(engine::EnumName(range.Difficulty));
        EXPECT_LE(range.Min, range.Max);
        if (i + 1 < ranges.size()) EXPECT_EQ(ranges[i + 1].Min, range.Max + 1) << "the next range";
        EXPECT_NE(std::ranges::find(available, range.Difficulty), available.end()) << "a difficulty the game lacks";
        for (int points : {range.Min, range.Max}) {
            preferences->SetInt(std::string(PointsDifficultyController::CurrentPointsPrefix) + "_" +
                                    engine::EnumName(game.Data->Type()),
                                points);
            PointsDifficultyController controller(ranges, game.Difficulty->PointsRates);
            controller.Initialize(game.Data);
            EXPECT_EQ(controller.CurrentDifficulty(), range.Difficulty) << points << " points";
            controller.Dispose();
        }
    }
}

// A level played with the wrong moves a child makes: every wrong move the player makes counts the
// mistakes the game's rules count for it (none, for some), what it moved goes where the rules send
// it, and the level still ends after exactly its tasks, at each difficulty. A game's tests
// instantiate it once they give the game's tasks (GameUnderTest::TasksGiven and TasksDone).
class GameWrongMovesTest : public GamePlaythroughTest {
protected:
    // Plays the running level with wrong moves to its end; the moves made, and the tasks given and
    // done, are checked as the level ends.
    void PlayWithWrongMoves(int& movesMade) {
        const auto& param = GetParam();
        ASSERT_TRUE(
            RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, IGamePlayer::LevelStartTimeout))
            << "no level started";
        engine::Handle<Game> game = sceneSystem->CurrentGame();
        auto record = std::make_shared<WrongMoves>();
        auto reported = std::make_shared<int>(0);
        auto rightMoves = std::make_shared<int>(0);
        // Mistakes rated but not counted for the difficulty that weighs a level by its mistakes: a
        // game that rates a mistake by hand (ReportRatePoint) where ReportMistake does both.
        auto unweighed = std::make_shared<int>(0);
        record->Mistakes = [reported] { return *reported; };
        const int countedBefore = game->MistakesCount();
        auto pointListener = game->RatePointReached().Add([=](RateType type) {
            if (type == RateType::DoMistake && ++*reported != game->MistakesCount() - countedBefore) ++*unweighed;
            if (type == RateType::DoCorrect) ++*rightMoves;
        });
        int given = -1;
        // The tasks given as the first is done, once the level has dealt them, and the most seen
        // done while the level ran and as it completes: the next level may be set up in the frame
        // this one completes, and the last task may be done in that frame too.
        int done = 0;
        auto look = [&] {
            done = std::max(done, param.TasksDone ? param.TasksDone(game.Get()) : *rightMoves);
            if (given < 0 && done > 0) given = param.TasksGiven(game.Get());
        };
        auto completedListener = game->LevelCompleted().Add([&] { look(); });
        int completedBefore = counters->completedLevels;
        auto task = param.MakePlayer()->WinLevelWithWrongMovesAsync(touches, game, record);
        const bool won = RunUntil([&] {
            if (game.IsAlive() && game->IsLevelStarted()) look();
            return counters->completedLevels > completedBefore;
        });
        if (game.IsAlive()) game->LevelCompleted().Remove(completedListener);
        RunUntil([&] { return task.IsDone(); }, 5);
        if (game.IsAlive()) game->RatePointReached().Remove(pointListener);
        ASSERT_TRUE(won) << "the level was not won";
        ASSERT_NE(task.Status(), engine::TaskStatus::Failed) << "the player failed";
        for (const auto& move : record->Made) {
            EXPECT_EQ(move.Counted, move.Expected) << "mistakes counted for " << move.Name;
            EXPECT_TRUE(move.SentBack) << move.Name << ": not where the rules send it";
        }
        EXPECT_EQ(done, given) << "tasks done in the level";
        EXPECT_EQ(*unweighed, 0) << "mistakes rated that the game did not count (ReportMistake counts and rates one)";
        movesMade += static_cast<int>(record->Made.size());
    }
};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GameWrongMovesTest);

TEST_P(GameWrongMovesTest, WrongMovesCountAsTheRulesSayAndTheLevelKeepsItsTasksAtEachDifficulty) {
    const auto& game = GetParam();
    ASSERT_TRUE(game.TasksGiven) << "the game's tests give no count of its tasks";
    for (DifficultyType difficulty : game.Data->AvailableDifficulties()) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        Open(difficulty);
        int moves = 0;
        for (int level = 0; level < game.LevelsPerDifficulty; ++level) {
            SCOPED_TRACE("level " + std::to_string(level + 1));
            PlayWithWrongMoves(moves);
            if (::testing::Test::HasFatalFailure()) return;
        }
        EXPECT_GT(moves, 0) << "the player made no wrong move";
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace games::testing
