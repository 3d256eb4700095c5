// Numbers order played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the behaviours that need its scene.

#include "core/scene_tools/scene_content.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/numbers_order/module.hpp"
#include "games/numbers_order/numbers_order_game.hpp"
#include "games/numbers_order/numbers_order_scene.hpp"
#include "ui/tools/state_button.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace games::numbers_order::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &NumbersOrderScene::ClipSource,
    {&engine::TableOfEnum<NumbersOrderAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

games::testing::GameUnderTest NumbersOrder() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::NumbersOrder, PELLO_CONTENT_DIR);
    // A level places each number it shows but the two an easy one shows on their clouds from the
    // start, one right move each.
    game.TasksGiven = [](Game& game) {
        const int shown = static_cast<int>(dynamic_cast<NumbersOrderGame&>(game).Board().LevelNumbers().size());
        return game.CurrentDifficulty() == DifficultyType::Easy && shown > 2 ? shown - 2 : shown;
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(NumbersOrder, GamePlaythroughTest, ::testing::Values(NumbersOrder()));
INSTANTIATE_TEST_SUITE_P(NumbersOrder, GameWrongMovesTest, ::testing::Values(NumbersOrder()));

}  // namespace
}  // namespace games::numbers_order::testing

namespace games::testing {
namespace {

using numbers_order::CloudBehaviour;
using numbers_order::NumberBehaviour;
using numbers_order::NumbersOrderGame;

bool CloudsGrown(const NumbersOrderGame& game) {
    for (const auto& cloud : game.Board().CloudBehaviours())
        if (cloud->GetTransform().LocalScale().x < 0.999f) return false;
    return true;
}

// The first launch's tutorial on Easy: two clouds show their numbers from the start and their
// numbers stay off the board, the empty clouds show silhouettes, and the tutorial moves the
// smallest number left onto its cloud itself, which counts as a right move.
TEST_P(GamePlaythroughTest, NumbersOrderTheFirstTutorialPlacesTheSmallestNumberItself) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<NumbersOrderGame>();
    std::vector<RateType> rates;
    game.RatePointReached().Add([&](RateType rate) { rates.push_back(rate); });
    ASSERT_TRUE(RunUntil([&] { return CloudsGrown(game); }, 15));
    const auto& board = game.Board();
    int shown = 0;
    int silhouettes = 0;
    for (size_t i = 0; i < board.LevelNumbers().size(); ++i) {
        const auto& cloud = board.CloudBehaviours()[i];
        shown += cloud->ShowsNumber() ? 1 : 0;
        silhouettes += cloud->ShowsSilhouette() ? 1 : 0;
        EXPECT_NE(cloud->ShowsNumber(), board.NumberBehaviours()[i]->Owner().ActiveSelf()) << "slot " << i;
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(silhouettes, 3);
    const int first = board.Placer().NumberToPlace();
    ASSERT_TRUE(RunUntil([&] { return board.TakesNumbers(); }, 20)) << "the tutorial never gave the board back";
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoCorrect});
    EXPECT_GT(board.Placer().NumberToPlace(), first);
    for (const auto& cloud : board.CloudBehaviours())
        if (cloud->CurrentNumber() == first) EXPECT_TRUE(cloud->ShowsNumber());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Only the smallest number left goes down: another over its own cloud is a mistake and shakes
// home; a drop beside every cloud lies there for a second, then goes home as a mistake, unless it
// is picked up again first. Hard clouds show no silhouettes.
TEST_P(GamePlaythroughTest, NumbersOrderAWrongOrEarlyDropSendsTheNumberHome) {
    Open(DifficultyType::Hard);
    // A game opens on its first level; the next is one of the difficulty's.
    Play(1);
    auto& game = CurrentGameAs<NumbersOrderGame>();
    auto& board = game.Board();
    ASSERT_TRUE(RunUntil([&] { return game.IsLevelStarted() && board.TakesNumbers(); }, 40));
    ASSERT_EQ(game.CurrentDifficulty(), DifficultyType::Hard);
    for (const auto& cloud : board.CloudBehaviours()) {
        EXPECT_FALSE(cloud->ShowsSilhouette());
        EXPECT_FALSE(cloud->ShowsNumber());
    }
    std::vector<RateType> rates;
    game.RatePointReached().Add([&](RateType rate) { rates.push_back(rate); });
    auto play = [this](engine::Task<> task) { RunUntil([&] { return task.IsDone(); }, 3); };
    auto numberOf = [&](int value) -> NumberBehaviour& {
        for (const auto& number : board.NumberBehaviours())
            if (number->CurrentNumber() == value && number->Owner().ActiveSelf()) return *number;
        throw std::logic_error("no number " + std::to_string(value) + " on the board");
    };
    auto cloudOf = [&](int value) -> CloudBehaviour& {
        for (const auto& cloud : board.CloudBehaviours())
            if (cloud->CurrentNumber() == value) return *cloud;
        throw std::logic_error("no cloud for " + std::to_string(value));
    };
    auto atRest = [](const NumberBehaviour& number) {
        return glm::distance(number.GetTransform().Position(), number.RestPosition()) < 1e-3f &&
               number.IsInteractable();
    };
    std::vector<int> levelNumbers = board.LevelNumbers();
    std::sort(levelNumbers.begin(), levelNumbers.end());
    auto& largest = numberOf(levelNumbers.back());
    play(touches->DragAsync(largest.GetTransform().Position(),
                            cloudOf(largest.CurrentNumber()).GetTransform().Position(), 0.3f));
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    EXPECT_TRUE(RunUntil([&] { return atRest(largest); }, 2));

    auto& smallest = numberOf(levelNumbers.front());
    const glm::vec3 beside{0, -0.1f, 0};
    play(touches->DragAsync(smallest.GetTransform().Position(), beside, 0.3f));
    EXPECT_FALSE(RunUntil([&] { return rates.size() > 1; }, 0.8f));
    play(touches->DragAsync(beside, beside + glm::vec3(0.5f, 0, 0), 0.2f));
    EXPECT_FALSE(RunUntil([&] { return rates.size() > 1; }, 0.8f)) << "picked up again, it is the child's";
    EXPECT_TRUE(RunUntil([&] { return rates.size() == 2; }, 0.5f));
    EXPECT_EQ(rates.back(), RateType::DoMistake);
    EXPECT_TRUE(RunUntil([&] { return atRest(smallest); }, 2));
    EXPECT_EQ(board.Placer().NumberToPlace(), levelNumbers.front());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A skip while the clouds merge stops the scene between its lock and unlock of the input: the
// input opens again, the sky is left clear, and the level completes once.
TEST_P(GamePlaythroughTest, NumbersOrderASkipDuringTheMergeGivesTheInputBack) {
    Open(DifficultyType::Medium);
    auto& game = CurrentGameAs<NumbersOrderGame>();
    auto player = GetParam().MakePlayer();
    auto playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    auto& reward = game.Reward();
    ASSERT_TRUE(RunUntil([&] { return reward.IsRunning() && game.Input().IsLock(); }, 60)) << "no merge";
    int completedBefore = counters->completedLevels;
    auto* skip = reward.SkipButtonObject().GetComponent<ui::tools::StateButton>();
    ASSERT_NE(skip, nullptr);
    skip->OnClicked.Raise();
    EXPECT_FALSE(game.Input().IsLock());
    EXPECT_FALSE(reward.IsRunning());
    EXPECT_TRUE(reward.IsSkyClear());
    EXPECT_EQ(reward.Cloud().GetTransform().LocalScale(), glm::vec3(0));
    EXPECT_TRUE(game.IsCompleting());
    skip->OnClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }, 20));
    EXPECT_EQ(counters->completedLevels, completedBefore + 1);
    RunUntil([&] { return playing.IsDone(); }, 5);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// However often the child taps the big cloud while it showers, it shrinks away by itself and the
// level ends: a second tap stops the shower before the shower has set the cloud's time limit.
TEST_P(GamePlaythroughTest, NumbersOrderTappingTheShoweringCloudAgainStillEndsTheLevel) {
    for (const int taps : {2, 10}) {
        SCOPED_TRACE(taps);
        Open(DifficultyType::Medium);
        auto& cloud = CurrentGameAs<NumbersOrderGame>().Reward().Cloud();
        const int completed = counters->completedLevels;
        auto player = GetParam().MakePlayer();
        auto playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
        auto showering = [&] {
            const auto* track = cloud.Skeleton().State().Current(0);
            return track && track->AnimationName() == numbers_order::SmilingCloudBehaviour::CloudTransformAnimation;
        };
        ASSERT_TRUE(RunUntil(showering, 60)) << "no shower";
        for (int tap = 1; tap < taps; ++tap) {
            auto again = touches->TapAsync(cloud.GetTransform().Position());
            ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }, 2));
        }
        EXPECT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 20)) << "the level never ended";
        RunUntil([&] { return playing.IsDone(); }, 5);
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The next level starts from the scene as it was built: the sky grey, the sun away, the rainbow
// folded, the big cloud whole (its skeleton shrank away) and waiting, the clouds in their row.
TEST_P(GamePlaythroughTest, NumbersOrderTheNextLevelStartsUnderAGreySkyWithTheBigCloudWhole) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<NumbersOrderGame>();
    auto& cloud = game.Reward().Cloud();
    const glm::vec3 skeletonScale = cloud.Skeleton().GetTransform().LocalScale();
    std::vector<glm::vec3> cloudPlaces;
    for (const auto& board : game.Board().CloudBehaviours()) cloudPlaces.push_back(board->GetTransform().Position());
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
    EXPECT_FALSE(game.Reward().IsSkyClear());
    EXPECT_EQ(cloud.GetTransform().LocalScale(), glm::vec3(0));
    EXPECT_EQ(cloud.Skeleton().GetTransform().LocalScale(), skeletonScale);
    EXPECT_FALSE(cloud.HasDisappeared());
    EXPECT_TRUE(cloud.Collider().Enabled());
    for (size_t i = 0; i < cloudPlaces.size(); ++i)
        EXPECT_EQ(game.Board().CloudBehaviours()[i]->GetTransform().Position(), cloudPlaces[i]);
    EXPECT_FALSE(game.Celebration().IsCelebrating());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every digit, and its silhouette, is a picture of one size, so that each fills its place alike: a
// 0 cropped to its ink stood a third taller than the 1 beside it in 10 and 20.
TEST_P(GamePlaythroughTest, NumbersOrderEveryDigitIsDrawnAtOneSize) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    auto one = pack.FindPicture("numbers_order_digit_1");
    ASSERT_TRUE(one);
    for (char digit = '0'; digit <= '9'; ++digit)
        for (const char* variant : {"", "_shadow"}) {
            const std::string name = fmt::format("numbers_order_digit_{}{}", digit, variant);
            auto picture = pack.FindPicture(name);
            ASSERT_TRUE(picture) << name;
            EXPECT_FLOAT_EQ(picture->Size().x, one->Size().x) << name;
            EXPECT_FLOAT_EQ(picture->Size().y, one->Size().y) << name;
        }
}

}  // namespace
}  // namespace games::testing
