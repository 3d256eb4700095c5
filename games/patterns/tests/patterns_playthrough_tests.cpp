// Patterns played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first level's shown help on, and left at random
// moments. Then the rules a child meets on the way: the help, wrong answers, the rows of each
// world and a change of difficulty.

#include "cmake/build_tree.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/framework_types.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/patterns/module.hpp"
#include "games/patterns/patterns_game.hpp"
#include "games/patterns/patterns_player.hpp"
#include "games/patterns/patterns_scene.hpp"

#include <algorithm>

namespace games::patterns::testing {
namespace {

// The difficulty screen's types come with the framework's, which the app registers after its games.
void RegisterFrameworkAndGameTypes(engine::TypeRegistry& registry) {
    RegisterGameFrameworkTypes(registry);
    if (!registry.Find("HintHand")) effects::RegisterTypes(registry);
    if (!registry.Find("FunElement")) fun::RegisterTypes(registry);
    if (!registry.Find("WorldSpaceGrid")) layout::RegisterTypes(registry);
    if (!registry.Find("PatternsGame")) RegisterTypes(registry);
}

const auto* Content = games::testing::GameTestContent::AddForGame(PELLO_CONTENT_DIR, {&RegisterFrameworkAndGameTypes},
                                                                  &PatternsScene::ClipSource,
                                                                  {&engine::TableOfEnum<PatternsGameAudioEnum>()});

games::testing::GameUnderTest PatternsUnderTest() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::Patterns, PELLO_CONTENT_DIR);
    // A level fills the holders its task kind and its difficulty's counts give: one at the end of
    // the row for what comes next, a whole row under the sample for the others.
    game.TasksGiven = [](Game& game) {
        auto& patterns = dynamic_cast<PatternsGame&>(game);
        const auto* environment = patterns.Environment();
        if (!environment) return 0;
        if (patterns.CurrentPatternType() == PatternType::WhatNext) return 1;
        for (const auto& settings : environment->TaskDifficulties())
            if (settings.Difficulty == game.CurrentDifficulty()) return settings.ElementsCounts.ElementsCount;
        return 0;
    };
    game.TasksDone = [](Game& game) { return PatternsPlayer::FilledHolders(dynamic_cast<PatternsGame&>(game)); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(Patterns, GamePlaythroughTest, ::testing::Values(PatternsUnderTest()));
INSTANTIATE_TEST_SUITE_P(Patterns, GameWrongMovesTest, ::testing::Values(PatternsUnderTest()));

// The game as a child meets it, from a chosen world.
class PatternsPlay : public GamePlaythroughTest {
protected:
    static constexpr float IntroSeconds = 10;

    // Launches at `difficulty` with the level of `levelId` first, and waits for it to start.
    void OpenAt(DifficultyType difficulty, const std::string& levelId) {
        this->difficulty->controller->difficulty = difficulty;
        launcher = engine::New<BaseGameLauncher>(LauncherServices(loader));
        const auto& data = GetParam().Data;
        LevelRef first;
        for (const auto& level : data->LevelsData())
            if (level->Id() == levelId) first = level;
        ASSERT_NE(first, nullptr) << "the game has no level " << levelId;
        foundation::FrameTaskExtensions::Run(launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, first)));
        ASSERT_TRUE(RunUntil([&] { return Patterns() && Patterns()->IsLevelStarted(); }, 10));
    }
    PatternsGame* Patterns() const { return dynamic_cast<PatternsGame*>(CurrentGame()); }
    // Waits until the game takes taps (the intro and any answer are over).
    void UntilTaps() {
        ASSERT_TRUE(RunUntil([&] { return Patterns()->TakesTaps(); }, IntroSeconds));
    }
    void Tap(glm::vec2 world) {
        auto tap = touches->TapAsync(glm::vec3(world, 0));
        RunUntil([&] { return tap.IsDone(); }, 2);
    }
    ElementBehaviour* WrongChoice() const {
        for (const auto& choice : Patterns()->Environment()->ChoicesList())
            if (choice->Key() != Patterns()->Environment()->RightKey()) return choice.TryGet();
        return nullptr;
    }
    // Nothing is there: above the pattern, between the corner buttons.
    static constexpr glm::vec2 Empty{0, 3.0f};
};

// Christmas at every difficulty: on Easy the outermost slot at each end of a row stays hidden,
// otherwise the rows are full; the levels after it keep the world whatever their ids say.
TEST_P(PatternsPlay, ChristmasFillsItsRowsForTheDifficultyAndStaysForTheGame) {
    for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        OpenAt(difficulty, "2");
        auto* christmas = dynamic_cast<ChristmasEnvironment*>(Patterns()->Environment());
        ASSERT_NE(christmas, nullptr);
        const auto& task = christmas->CurrentPattern();
        bool easy = difficulty == DifficultyType::Easy;
        EXPECT_EQ(task.ElementsCount, easy ? 4 : 6);
        ASSERT_EQ(christmas->ActiveElements().size(), task.PatternElements.size() + task.Holders.size());
        for (const auto& slot : christmas->ActiveElements()) {
            EXPECT_TRUE(slot->Owner().ActiveSelf());
            std::string name = slot->Owner().Name();
            EXPECT_EQ(easy && (name.ends_with('0') || name.ends_with('5')), false) << name << " is an outer slot";
        }
        // The holder to fill shows its place and hides its toy; the row before it shows toys.
        const auto& holder = christmas->HoldersList().front();
        EXPECT_FALSE(holder->IsClickable());
        EXPECT_TRUE(holder->HolderSprite()->Owner().ActiveSelf());
        Play(2);
        EXPECT_EQ(Patterns()->Environment(), christmas);
        Leave();
    }
    EXPECT_EQ(counters->completedLevels, 6);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first level shows the hand at the right choice once its intro is over, and hides it after
// a moment; later it comes back after three taps that miss, wrong answers among them, which only
// shake the choice and keep the holder to fill.
TEST_P(PatternsPlay, TheHandShowsTheRightChoiceFirstAndAfterThreeMisses) {
    OpenAt(DifficultyType::Medium, "SeaLife");
    auto* game = Patterns();
    UntilTaps();
    ASSERT_TRUE(game->HelpHand()->IsOpen()) << "the first level's help did not show";
    auto* right = PatternsPlayer::RightChoice(*game);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(glm::distance(game->Environment()->HelperShowPosition(), right->Position()), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return !game->HelpHand()->IsOpen(); }, PatternsGame::HelpHideSeconds + 0.5f));

    std::string key = game->Environment()->RightKey();
    auto* wrong = WrongChoice();
    ASSERT_NE(wrong, nullptr) << "a medium level offers a wrong choice";
    Tap(wrong->Position());
    EXPECT_FALSE(game->TakesTaps()) << "touch stays off while the wrong choice shakes";
    UntilTaps();
    EXPECT_EQ(game->Environment()->ElementToFind(), 0);
    EXPECT_EQ(game->Environment()->RightKey(), key);
    Tap(Empty);
    EXPECT_FALSE(game->HelpHand()->IsOpen());
    Tap(Empty);
    Frames(2);
    EXPECT_TRUE(game->HelpHand()->IsOpen()) << "the third miss did not show the hand";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A new difficulty saved on the game's screen restarts the level with the same task kind and the
// new difficulty's counts, and the interrupted level reports the new difficulty.
TEST_P(PatternsPlay, ANewDifficultyRestartsTheLevelWithItsCountsAndTheSameKind) {
    OpenAt(DifficultyType::Easy, "SeaLife");
    auto* game = Patterns();
    UntilTaps();
    PatternType kind = game->CurrentPatternType();
    int started = counters->startedLevels;
    game->DifficultyScreen()->OnDifficultyChanged.Raise(DifficultyType::Hard);
    EXPECT_FALSE(game->TakesTaps());
    ASSERT_TRUE(RunUntil([&] { return counters->startedLevels > started && game->IsLevelStarted(); }, 10));
    EXPECT_EQ(game->CurrentPatternType(), kind);
    const auto& task = game->Environment()->CurrentPattern();
    EXPECT_EQ(task.ElementsCount, 6);
    EXPECT_EQ(task.Choices.size(), kind == PatternType::Size ? 2u : 3u);
    UntilTaps();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The sea's rows stay inside its grid, centred, whatever the level before laid out: a row that
// comes after a shorter one, and two rows after a single one.
TEST_P(PatternsPlay, TheSeaLaysEachLevelInsideItsGridWhateverCameBefore) {
    OpenAt(DifficultyType::Easy, "SeaLife");
    auto* sea = dynamic_cast<SeaEnvironment*>(Patterns()->Environment());
    ASSERT_NE(sea, nullptr);
    const auto& grid = sea->ElementsGrid();
    glm::vec2 centre = grid.Position();
    glm::vec2 half = grid.Size() / 2.0f;
    float cell = grid.CellSize().x / 2;
    struct Level {
        PatternType kind;
        DifficultyType difficulty;
        int rows;
    };
    for (Level level :
         {Level{PatternType::WhatNext, DifficultyType::Easy, 1}, Level{PatternType::WhatNext, DifficultyType::Hard, 1},
          Level{PatternType::Color, DifficultyType::Hard, 2},
          Level{PatternType::WhatNext, DifficultyType::Medium, 1}}) {
        SCOPED_TRACE(engine::EnumName(level.kind) + " " + engine::EnumName(level.difficulty));
        sea->ClearLevel();
        sea->StartLevel(level.kind, level.difficulty);
        std::vector<float> xs, ys;
        for (const auto* list : {&sea->PatternElementsList(), &sea->HoldersList()})
            for (const auto& element : *list) {
                glm::vec2 at = element->Position();
                EXPECT_LE(std::abs(at.x - centre.x) + cell, half.x + 0.01f) << "a column off the grid";
                EXPECT_LE(std::abs(at.y - centre.y) + cell, half.y + 0.01f) << "a row off the grid";
                xs.push_back(at.x);
                ys.push_back(at.y);
            }
        auto [left, right] = std::minmax_element(xs.begin(), xs.end());
        EXPECT_NEAR(*left + *right, 2 * centre.x, 0.01f) << "the columns are not centred";
        std::sort(ys.begin(), ys.end());
        EXPECT_EQ(
            std::unique(ys.begin(), ys.end(), [](float a, float b) { return std::abs(a - b) < 0.01f; }) - ys.begin(),
            level.rows);
        if (level.rows == 1) EXPECT_NEAR(ys.front(), centre.y, 0.01f) << "a single row is not centred";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The next level's backdrop is made, sent to the GPU and shown while the cover is still up, and it
// is the one the level then starts with: the other backdrop of the world holds no picture.
TEST_P(PatternsPlay, TheNextBackdropIsReadyUnderTheCoverAndAloneInMemory) {
    OpenAt(DifficultyType::Easy, "SeaLife");
    auto* sea = Patterns()->Environment();
    std::vector<engine::SceneObject*> backdrops{sea->Owner().Find("Deep"), sea->Owner().Find("Lagoon")};
    ASSERT_NE(backdrops[0], nullptr);
    ASSERT_NE(backdrops[1], nullptr);
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        auto covered = Patterns()->PrepareNextLevelAsync();
        ASSERT_TRUE(RunUntil([&] { return covered.IsDone(); }, 2));
        ASSERT_EQ(covered.Status(), engine::TaskStatus::Succeeded);
        engine::SceneObject* shown = nullptr;
        for (auto* backdrop : backdrops) {
            const auto& picture = backdrop->GetComponent<engine::SpriteRenderer>()->sprite;
            if (!backdrop->ActiveSelf()) {
                EXPECT_FALSE(picture) << backdrop->Name() << " is hidden and holds its picture";
                continue;
            }
            EXPECT_EQ(shown, nullptr) << "two backdrops show";
            shown = backdrop;
            ASSERT_TRUE(picture) << backdrop->Name() << " shows without its picture";
            EXPECT_GT(picture->SourceTexture()->UploadedPixels(), 0u) << backdrop->Name() << " is not on the GPU";
        }
        ASSERT_NE(shown, nullptr) << "no backdrop shows when the cover opens";
        sea->StartLevel(PatternType::Color, DifficultyType::Easy);
        EXPECT_EQ(sea->CurrentSkin()->BackGround.TryGet(), shown);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A level whose id names no world does not start.
TEST_P(PatternsPlay, ALevelIdThatNamesNoWorldFails) {
    OpenAt(DifficultyType::Easy, "SeaLife");
    for (const char* id : {"Moon", ""}) {
        auto start = Patterns()->StartLevelAsync(std::make_shared<LevelData>(id));
        RunUntil([&] { return start.IsDone(); }, 1);
        EXPECT_EQ(start.Status(), engine::TaskStatus::Failed) << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, PatternsPlay,
                         ::testing::Values(games::testing::UnderTestFromPack(&Register, GameType::Patterns,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::patterns::testing
