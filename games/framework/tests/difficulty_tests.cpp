/*
 * Checks how a game's difficulty is chosen, stored and read back. The tests hand RatedGame to a
 * controller with SetGame, raise its events as a played level would, and read the resulting
 * points, passes and difficulty. For the points controllers a rate point moves the points at once,
 * while the difficulty is chosen only when a level completes. Controllers made within one test
 * share its preferences, so a later one starts from what an earlier one stored. Initialize comes
 * before SetGame, and Dispose ends the listening.
 */
#include "games/framework/difficulty/difficulty_controller_factory.hpp"
#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/difficulty/repeatable_difficulty_controller.hpp"

#include "game_fixture.hpp"

namespace games::testing {
namespace {

using DifficultyTest = GameFixture;

// A game that only raises the events difficulty listens to.
class RatedGame final : public IGame {
public:
    // Handed out by reference, so a controller listens to the same objects the test raises.
    engine::Event<> started, completed;
    engine::Event<bool> paused;
    engine::Event<InterruptionReason> levelInterrupted, gameInterrupted;
    engine::Event<RateType> rated;
    // Set by the test and cleared through ResetMistakesCount, which shows whether a controller has
    // used the count.
    int mistakes = 0;
    engine::Ref<engine::TaskScope> scope = engine::New<engine::TaskScope>();
    engine::Event<>& LevelStarted() override { return started; }
    engine::Event<>& LevelCompleted() override { return completed; }
    engine::Event<bool>& GamePauseChanged() override { return paused; }
    engine::Event<InterruptionReason>& LevelInterrupted() override { return levelInterrupted; }
    engine::Event<InterruptionReason>& GameInterrupted() override { return gameInterrupted; }
    void Initialize(std::shared_ptr<const IGameModel>) override {}
    // No level really runs: the task is complete at once, and a level ends when the test raises
    // completed.
    engine::Task<> StartLevelAsync(LevelRef) override { return engine::Task<>::Completed(); }
    engine::Task<> StartGameAsync() override { return engine::Task<>::Completed(); }
    void InterruptGame(InterruptionReason) override {}
    engine::TaskScope& Tasks() override { return *scope; }
    engine::Event<RateType>& RatePointReached() override { return rated; }
    int MistakesCount() const override { return mistakes; }
    void ResetMistakesCount() override { mistakes = 0; }
};

// Both bounds belong to a range and the ranges join without a gap: 9 is Easy, 10 is Medium. Points
// are held between 0 and 29.
const std::vector<PointsRangeData> Ranges{
    {0, 9, DifficultyType::Easy}, {10, 19, DifficultyType::Medium}, {20, 29, DifficultyType::Hard}};

TEST_F(DifficultyTest, ThePlainControllerStoresPerGameTypeAndRaisesOnlyOnChange) {
    auto data = MakeGame("g", GameType::Cooking, Levels({"a"}));
    DifficultyController controller;
    std::vector<DifficultyType> changes;
    controller.DifficultyChanged().Add([&](DifficultyType d) { changes.push_back(d); });
    controller.Initialize(data);
    EXPECT_EQ(controller.CurrentDifficulty(), DifficultyType::Easy);
    controller.SetCurrentDifficulty(DifficultyType::Easy);
    controller.SetCurrentDifficulty(DifficultyType::Hard);
    // Setting Easy while it is already Easy raised nothing; only the move to Hard is in the list.
    EXPECT_EQ(changes, std::vector<DifficultyType>{DifficultyType::Hard});
    EXPECT_EQ(preferences->GetString("difficulty_Cooking"), "Hard");
    // The first controller was not disposed, so the value must have been stored when it was set.
    // The key holds the game type, so games of one type share it.
    DifficultyController again;
    again.Initialize(data);
    EXPECT_EQ(again.CurrentDifficulty(), DifficultyType::Hard);
    EXPECT_THROW(again.Initialize(nullptr), std::invalid_argument);
    EXPECT_THROW(again.SetGame(nullptr), std::invalid_argument);

    NullDifficultyController none;
    none.Initialize(data);
    // The null controller has no difficulty at all and offers none, even for a game that was given
    // to it.
    EXPECT_EQ(none.CurrentDifficulty(), DifficultyType::None);
    EXPECT_TRUE(none.AvailableDifficulties().empty());
}

TEST_F(DifficultyTest, PointsMoveWithRatesWithinTheRangesAndPickTheDifficultyAtLevelEnd) {
    std::vector<PointsRateData> rates{{RateType::DoCorrect, 4},
                                      {RateType::DoCorrect, 100},  // a second entry of a type never counts
                                      {RateType::DoMistake, -7}};
    PointsDifficultyController controller(Ranges, rates);
    auto game = engine::New<RatedGame>();
    controller.Initialize(MakeGame("g", GameType::CandyCounting, Levels({"a"})));
    controller.SetGame(game.Raw());
    for (int i = 0; i < 3; ++i) game->rated.Raise(RateType::DoCorrect);
    // Three times 4. Had the second entry counted, its 100 would have driven the points to the
    // upper end, 29.
    EXPECT_EQ(controller.CurrentPoints(), 12);
    EXPECT_EQ(controller.CurrentDifficulty(), DifficultyType::Easy);  // only a level end changes it
    // The level end looks up 12, which lies in 10 to 19, so the difficulty becomes Medium.
    game->completed.Raise();
    EXPECT_EQ(controller.CurrentDifficulty(), DifficultyType::Medium);
    // A level the game reported nothing of is its fault, named; the next report counts again.
    try {
        // No rate point came since the last level end, so the controller throws, and the exception
        // passes through Raise to whoever raised the event.
        game->completed.Raise();
        FAIL();
    } catch (const std::logic_error& e) {
        // A search that may match only at place 0 tests for a beginning; the "g" is the name given
        // to MakeGame.
        EXPECT_EQ(std::string(e.what()).rfind("g completed a level without reporting a rate point", 0), 0u) << e.what();
    }
    // The points stay at 12, but the level now counts as reported, so the completion after it does
    // not throw.
    game->rated.Raise(RateType::CompleteLevel);  // no entry: ignored, but reported
    game->completed.Raise();
    EXPECT_EQ(controller.CurrentDifficulty(), DifficultyType::Medium);
    for (int i = 0; i < 10; ++i) game->rated.Raise(RateType::DoCorrect);
    // 12 and ten times 4 would be 52; the points stop at the top of the last range.
    EXPECT_EQ(controller.CurrentPoints(), 29);
    for (int i = 0; i < 10; ++i) game->rated.Raise(RateType::DoMistake);
    // Four mistakes take 29 to 1 and the fifth would give -6; the points stop at 0, and so do the
    // stored ones.
    EXPECT_EQ(controller.CurrentPoints(), 0);
    EXPECT_EQ(preferences->GetInt("difficulty_points_number_CandyCounting"), 0);
    // Disposed while the game is still there, so the rate point raised next reaches nobody.
    controller.Dispose();
    game->rated.Raise(RateType::DoCorrect);
    EXPECT_EQ(controller.CurrentPoints(), 0);

    // Without ranges there is no difficulty to pick, and without rates nothing could move the
    // points, so the constructor refuses both.
    EXPECT_THROW(PointsDifficultyController({}, rates), std::invalid_argument);
    EXPECT_THROW(PointsDifficultyController(Ranges, {}), std::invalid_argument);
}

// Points on either bound of a range pick that range, whether read back at launch or reached by
// rate points at a level's end; rate points below the first and above the last are held to the
// ends.
TEST_F(DifficultyTest, PointsOnTheBoundsOfARangePickThatRange) {
    using D = DifficultyType;
    const struct {
        int points;
        D expected;
    } cases[] = {{-5, D::Easy},   {0, D::Easy},  {9, D::Easy},  {10, D::Medium},
                 {19, D::Medium}, {20, D::Hard}, {29, D::Hard}, {40, D::Hard}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // Only points inside the ranges are tried as stored ones; -5 and 40 go through the rated
        // half alone.
        if (c.points >= Ranges.front().Min && c.points <= Ranges.back().Max) {
            preferences->SetInt("difficulty_points_number_CandyCounting", c.points);
            PointsDifficultyController stored(Ranges, {{RateType::DoCorrect, 1}});
            stored.Initialize(MakeGame("g", GameType::CandyCounting, Levels({"a"})));
            EXPECT_EQ(stored.CurrentDifficulty(), c.expected) << "read back at launch";
            stored.Dispose();
        }

        // Back to 0, or the points stored above would be added: for 10 the rate would lead to 20
        // and pick Hard instead of Medium.
        preferences->SetInt("difficulty_points_number_CandyCounting", 0);
        // The rate is worth the case's points, so one report goes from 0 straight to the value
        // under test, with -5 held to 0 and 40 to 29.
        PointsDifficultyController rated(Ranges, {{RateType::DoCorrect, c.points}});
        auto game = engine::New<RatedGame>();
        rated.Initialize(MakeGame("g", GameType::CandyCounting, Levels({"a"})));
        rated.SetGame(game.Raw());
        // Needed before the completion, which otherwise throws; a rate worth 0 points is a report
        // as well.
        game->rated.Raise(RateType::DoCorrect);
        game->completed.Raise();
        EXPECT_EQ(rated.CurrentDifficulty(), c.expected) << "reached at a level's end";
        rated.Dispose();
    }
}

TEST_F(DifficultyTest, CoefficientsScaleThePointsByDifficultyOrByMistakes) {
    PointsRateData byDifficulty{
        RateType::DoCorrect, 2, PointsRateData::Kind::WithCoefficient, {{DifficultyType::Easy, 3}}};
    PointsDifficultyController scaled(Ranges, {byDifficulty});
    auto game = engine::New<RatedGame>();
    scaled.Initialize(MakeGame("g", GameType::CandyCounting, Levels({"a"})));
    scaled.SetGame(game.Raw());
    game->rated.Raise(RateType::DoCorrect);
    // The coefficient goes by the current difficulty: 2 points times 3 for Easy.
    EXPECT_EQ(scaled.CurrentPoints(), 6);
    scaled.Dispose();

    // Each coefficient is followed by the bounds of the mistakes it covers, both included: 0
    // mistakes double the points, 1 or 2 leave them as they are.
    PointsRateData byMistakes{
        RateType::CompleteLevel, 5, PointsRateData::Kind::WithMistakesCoefficient, {}, {{2, 0, 0}, {1, 1, 2}}};
    PointsDifficultyControllerWithMistakesCoefficient mistakes(Ranges, {byMistakes});
    mistakes.Initialize(MakeGame("m", GameType::SortingBin, Levels({"a"})));
    mistakes.SetGame(game.Raw());
    game->rated.Raise(RateType::CompleteLevel);
    // No mistakes: 5 times 2.
    EXPECT_EQ(mistakes.CurrentPoints(), 10);
    game->mistakes = 2;
    game->rated.Raise(RateType::CompleteLevel);
    // Two mistakes: 5 times 1 on top of the 10. The count is then cleared, so the next level
    // starts without mistakes.
    EXPECT_EQ(mistakes.CurrentPoints(), 15);
    EXPECT_EQ(game->mistakes, 0);
    game->mistakes = 9;  // outside every coefficient range: nothing changes
    game->rated.Raise(RateType::CompleteLevel);
    EXPECT_EQ(mistakes.CurrentPoints(), 15);
    // With no coefficient for 9 mistakes nothing was credited, and the count is left standing too.
    EXPECT_EQ(game->mistakes, 9);
}

TEST_F(DifficultyTest, RepeatableStepsUpEachPassAndWrapsEvenFromAnOversizedStoredCount) {
    auto data = std::make_shared<GameData>(
        "r", GameType::Patterns, DifficultyType::Easy,
        std::vector<DifficultyType>{DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard},
        Levels({"a", "b", "c"}));
    RepeatableDifficultyController controller;
    auto game = engine::New<RatedGame>();
    controller.Initialize(data);
    controller.SetGame(game.Raw());
    std::vector<DifficultyType> seen;
    // Three levels at three difficulties make a cycle of nine passes. The difficulty is noted
    // before each win, and no rate point is raised, as this controller counts completions only.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(controller.CurrentDifficulty());
        game->completed.Raise();
    }
    using D = DifficultyType;
    EXPECT_EQ(seen,
              (std::vector<D>{D::Easy, D::Easy, D::Easy, D::Medium, D::Medium, D::Medium, D::Hard, D::Hard, D::Hard}));
    // The ninth pass completes the cycle, so the count returns to 0 and the difficulty to Easy.
    EXPECT_EQ(controller.PassedLevels(), 0);
    EXPECT_EQ(controller.CurrentDifficulty(), D::Easy);

    // Stored under a longer cycle: 25 passes reduce to 7 (Hard), never to a difficulty past the last.
    preferences->SetInt("difficulty_levels_passed_amount_r", 25);
    RepeatableDifficultyController reloaded;
    reloaded.Initialize(data);
    // 25 less two cycles of 9 leaves 7, and 7 divided by 3 levels is 2, the place of Hard. The key
    // holds the game's name "r" and not its type.
    EXPECT_EQ(reloaded.PassedLevels(), 7);
    EXPECT_EQ(reloaded.CurrentDifficulty(), D::Hard);

    RepeatableDifficultyController empty;
    // A game without levels would make a cycle of length 0, which no count can be reduced by, so
    // it is refused.
    EXPECT_THROW(empty.Initialize(MakeGame("e", GameType::Patterns, {})), std::invalid_argument);
}

// Started at a difficulty, as for a child who plays at it, a controller keeps it over a won
// level: set alone, the points or passes it follows took it back to Easy at the level's end.
TEST_F(DifficultyTest, StartedAtADifficultyItKeepsItOverTheNextLevel) {
    using D = DifficultyType;
    PointsDifficultyController points(Ranges, {{RateType::CompleteLevel, 1}});
    auto game = engine::New<RatedGame>();
    points.Initialize(MakeGame("g", GameType::CandyCounting, Levels({"a"})));
    points.SetGame(game.Raw());
    points.StartAt(D::Hard);
    // The points are put in the middle of Hard's range, 20 to 29: half of 49, rounded down.
    EXPECT_EQ(points.CurrentPoints(), 24);
    game->rated.Raise(RateType::CompleteLevel);
    game->completed.Raise();
    // The won level brought the points to 25, still inside Hard's range, so the choice at the
    // level's end agrees with the start.
    EXPECT_EQ(points.CurrentDifficulty(), D::Hard);
    points.StartAt(D::VeryHard);  // no range: set, and the points choose again at the level's end
    EXPECT_EQ(points.CurrentDifficulty(), D::VeryHard);
    // No range belongs to VeryHard, so there is no middle to move to and the points stay as they
    // were.
    EXPECT_EQ(points.CurrentPoints(), 25);
    // The same game serves the next controller. If this one still listened, the completion raised
    // below would make it throw, as no rate point precedes it.
    points.Dispose();

    auto data = std::make_shared<GameData>("r", GameType::Patterns, D::Easy,
                                           std::vector<D>{D::Easy, D::Medium, D::Hard}, Levels({"a", "b", "c"}));
    RepeatableDifficultyController passes;
    passes.Initialize(data);
    passes.SetGame(game.Raw());
    passes.StartAt(D::Medium);
    // Medium stands at place 1, and one difficulty lasts three levels, so its first pass is number
    // 3.
    EXPECT_EQ(passes.PassedLevels(), 3);
    game->completed.Raise();
    // Four passes divided by three levels is still 1, so the win does not change the difficulty.
    EXPECT_EQ(passes.CurrentDifficulty(), D::Medium);
    passes.Dispose();
}

TEST_F(DifficultyTest, TheFactoryMakesTheConfiguredKind) {
    auto storage = std::make_shared<GameDifficultiesDataStorage>();
    // Covers every outcome of the factory: five kinds, Harvest with an entry but no kind, and
    // TraceLetters with no entry at all.
    storage->DifficultiesData = {
        {GameType::Cooking, DifficultyControllerKind::Plain},
        {GameType::CandyCounting, DifficultyControllerKind::Points, Ranges, {{RateType::DoCorrect, 1}}},
        {GameType::SortingBin,
         DifficultyControllerKind::PointsWithMistakesCoefficient,
         Ranges,
         {{RateType::DoCorrect, 1}}},
        {GameType::Patterns, DifficultyControllerKind::Repeatable},
        {GameType::Coloring, DifficultyControllerKind::Null},
        {GameType::Harvest, std::nullopt},
    };
    int loads = 0;
    // The provider gets its loading as a function, so the test can count the loads and check the
    // path without an asset system.
    auto provider = std::make_shared<GameDifficultyDataProvider>("GamesDifficultiesData", [&](const std::string& path) {
        ++loads;
        EXPECT_EQ(path, "GamesDifficultiesData");
        return storage;
    });
    DifficultyControllerFactory factory(provider, [] { return Language::Russian; });
    auto make = [&](GameType type) { return factory.Create(MakeGame("g", type, Levels({"a"}))); };
    EXPECT_NE(dynamic_cast<DifficultyController*>(make(GameType::Cooking).get()), nullptr);
    EXPECT_NE(dynamic_cast<PointsDifficultyController*>(make(GameType::CandyCounting).get()), nullptr);
    EXPECT_NE(dynamic_cast<PointsDifficultyControllerWithMistakesCoefficient*>(make(GameType::SortingBin).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<RepeatableDifficultyController*>(make(GameType::Patterns).get()), nullptr);
    EXPECT_NE(dynamic_cast<NullDifficultyController*>(make(GameType::Coloring).get()), nullptr);
    // An entry without a kind and a missing entry fail with different exceptions; the second names
    // the game type, so the gap in the data can be found.
    EXPECT_THROW(make(GameType::Harvest), std::out_of_range);
    try {
        make(GameType::TraceLetters);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Difficulty data for game type TraceLetters not found");
    }
    EXPECT_THROW(factory.Create(nullptr), std::invalid_argument);
    // All the Create calls above were served by one load: the provider keeps the data after the
    // first.
    EXPECT_EQ(loads, 1);
    factory.Dispose();
    // Disposing the factory also makes the provider let go of its data, even though the test still
    // holds the provider.
    EXPECT_FALSE(provider->IsLoaded());
}

}  // namespace
}  // namespace games::testing
