// Space numbers played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the behaviours that need its scene.

#include "engine/animator/animator.hpp"
#include "engine/animator/animator_types.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/learning_numbers/learning_numbers_game.hpp"
#include "games/learning_numbers/learning_numbers_scene.hpp"
#include "games/learning_numbers/module.hpp"
#include "games/learning_numbers/space_background.hpp"

namespace games::learning_numbers::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&engine::RegisterAnimatorTypes, &effects::RegisterTypes, &RegisterTypes},
    &LearningNumbersScene::ClipSource,
    {&engine::TableOfEnum<LearningNumbersAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

games::testing::GameUnderTest LearningNumbers() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::LearningNumbers, PELLO_CONTENT_DIR);
    // A level counts up to the UFOs of its group, one tap on each.
    game.TasksGiven = [](Game& game) { return dynamic_cast<LearningNumbersGame&>(game).UfosToCount(); };
    game.TasksDone = [](Game& game) { return dynamic_cast<LearningNumbersGame&>(game).NumberToChose() - 1; };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(LearningNumbers, GamePlaythroughTest, ::testing::Values(LearningNumbers()));
INSTANTIATE_TEST_SUITE_P(LearningNumbers, GameWrongMovesTest, ::testing::Values(LearningNumbers()));

// The UFOs take off from beneath the whole screen as narrow as the play area and beneath the play
// area alone on a wider one, where the planets beside it would stand in their way up.
TEST(LearningNumbersLaunch, TheUfosTakeOffBeneathThePlayAreaAtEveryShape) {
    struct Shape {
        float left, right;  // the bottom edge's ends, in world units
        float height;       // the view's height
        glm::vec2 span;
    };
    for (const Shape& shape : {Shape{-4.8f, 4.8f, 7.2f, {-4.8f, 4.8f}}, Shape{-3.6f, 3.6f, 7.2f, {-3.6f, 3.6f}},
                               Shape{-6.4f, 6.4f, 7.2f, {-4.8f, 4.8f}}, Shape{-8.1f, 8.7f, 7.2f, {-4.5f, 5.1f}}}) {
        SCOPED_TRACE(fmt::format("{} to {}", shape.left, shape.right));
        const glm::vec2 span = LaunchSpan({shape.left, -3.6f}, {shape.right, -3.6f}, shape.height);
        EXPECT_NEAR(span.x, shape.span.x, 1e-4f);
        EXPECT_NEAR(span.y, shape.span.y, 1e-4f);
    }
}

}  // namespace
}  // namespace games::learning_numbers::testing

namespace games::testing {
namespace {

using learning_numbers::LearningNumbersGame;
using learning_numbers::UfoBehaviour;

// The first launch's guided tap is the child's tap of number 1 and starts the time bar; a wrong
// UFO is a rated mistake that leaves the number due; the stars the bar lost are missing on the end
// screen.
TEST_P(GamePlaythroughTest, LearningNumbersTutorialTapsOneAndTheEndScreenShowsTheKeptStars) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<LearningNumbersGame>();
    std::vector<RateType> rates;
    game.RatePointReached().Add([&](RateType rate) { rates.push_back(rate); });
    int completedBefore = counters->completedLevels;
    auto tap = [this](const engine::Handle<UfoBehaviour>& ufo) {
        auto task = touches->TapAsync(ufo->GetTransform().Position());
        RunUntil([&] { return task.IsDone(); }, 2);
    };
    ASSERT_TRUE(RunUntil([&] { return game.NumberToChose() == 2 && game.IsInputOpen(); }, 40))
        << "the tutorial did not tap number 1";
    EXPECT_TRUE(game.ProgressScreen().IsRunning());
    ASSERT_EQ(game.ActiveUfos().size(), 3u);

    tap(game.ActiveUfos()[2]);
    Frames(2);
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    EXPECT_EQ(game.NumberToChose(), 2);

    // The first star falls twenty seconds into the Easy bar.
    ASSERT_TRUE(RunUntil([&] { return game.ProgressScreen().LostStars() == 1; }, 22));
    tap(game.ActiveUfos()[1]);
    tap(game.ActiveUfos()[2]);
    EXPECT_EQ(game.NumberToChose(), 4);
    const auto& stars = game.ProgressScreen().EndStars();
    ASSERT_EQ(stars.size(), 3u);
    auto shown = [&](size_t star) { return stars[star].Active->GetTransform().LocalScale().x > 0.99f; };
    ASSERT_TRUE(RunUntil([&] { return shown(0) && shown(1); }, 15)) << "the kept stars were not shown";
    EXPECT_FALSE(RunUntil([&] { return shown(2); }, 1));
    EXPECT_EQ(rates.back(), RateType::CompleteLevel);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }, 30));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The backdrop of a level: a point star in every cell of a unit grid but the last column and row,
// a galaxy that differs from the last one, planets of eight sizes, a satellite that starts on its
// orbit's circle, cross stars that twinkle, and nothing an earlier showing changed left after a
// clear.
TEST_P(GamePlaythroughTest, LearningNumbersEachLevelMakesItsOwnSpace) {
    Open(DifficultyType::Easy);
    auto& universe = CurrentGameAs<LearningNumbersGame>().Universe();
    glm::ivec2 grid = universe.GridSize();
    ASSERT_GT(grid.x, 1);
    ASSERT_GT(grid.y, 1);
    EXPECT_EQ(universe.PointStars().StarsOut(), static_cast<size_t>((grid.x - 1) * (grid.y - 1)));
    auto* first = universe.ShownGalaxy();
    ASSERT_NE(first, nullptr);
    universe.ClearUniverse();
    EXPECT_EQ(universe.PointStars().StarsOut(), 0u);
    universe.CreateUniverse(ElementColor::Green);
    auto* second = universe.ShownGalaxy();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    // Its cross stars twinkle, each at a speed of its own.
    auto* star = second->Owner().Find("Cross/Star0");
    ASSERT_NE(star, nullptr);
    auto* twinkle = star->GetComponent<engine::Animator>();
    ASSERT_NE(twinkle, nullptr);
    EXPECT_GE(twinkle->speed, 0.7f);
    EXPECT_LE(twinkle->speed, 1.0f);
    auto& glow = *star->Find("Glow");
    float glowBefore = glow.GetTransform().LocalScale().x;
    Frames(20);
    EXPECT_NE(glow.GetTransform().LocalScale().x, glowBefore);

    auto& planet = *second->Planets().front();
    EXPECT_EQ(planet.AvailablePlanetsSizes().size(), 8u);
    planet.EnableSatellite();
    glm::vec2 start(planet.Satellite().GetTransform().LocalPosition());
    EXPECT_NEAR(glm::length(start), planet.satelliteOrbitRadius, 1e-3);
    planet.EnableOrbit();
    universe.ClearUniverse();
    EXPECT_FALSE(planet.Satellite().Owner().ActiveSelf());
    EXPECT_FALSE(planet.Orbit().ActiveSelf());
    EXPECT_EQ(planet.Orbit().GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(planet.GetTransform().LocalScale(), glm::vec3(1));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(GamePlaythroughTest, LearningNumbersALevelWithoutAGroupIsRefusedWithItsId) {
    learning_numbers::UfosGroupsConfigsStorage storage;
    storage.UfosPositionsConfigs.push_back({DifficultyType::Easy, 2, {{1, {0, 0, 0}}}, "2"});
    try {
        storage.GetGroup("7");
        FAIL() << "a missing group was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "there is no UFO group for level 7");
    }
    EXPECT_THROW(storage.GetGroup("2"), std::invalid_argument);
}

}  // namespace
}  // namespace games::testing
