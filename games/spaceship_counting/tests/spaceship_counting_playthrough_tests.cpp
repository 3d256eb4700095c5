// Spaceship counting played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch from the first-launch tutorial on, and left at random moments; then
// the behaviours that need its scene.

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/spaceship_counting/module.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"
#include "games/spaceship_counting/spaceship_counting_scene.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace games::spaceship_counting::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &SpaceshipCountingScene::ClipSource,
    {&engine::TableOfEnum<SpaceshipCountingAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

games::testing::GameUnderTest SpaceshipCounting() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SpaceshipCounting, PELLO_CONTENT_DIR);
    // A level's id is the count of ships it launches, one on each pad.
    game.TasksGiven = [](Game& game) { return std::stoi(game.CurrentLevel()->Id()); };
    game.TasksDone = [](Game& game) { return dynamic_cast<SpaceshipCountingGame&>(game).Field().SpaceshipsCount(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SpaceshipCounting, GamePlaythroughTest, ::testing::Values(SpaceshipCounting()));
INSTANTIATE_TEST_SUITE_P(SpaceshipCounting, GameWrongMovesTest, ::testing::Values(SpaceshipCounting()));

}  // namespace
}  // namespace games::spaceship_counting::testing

namespace games::testing {
namespace {

using spaceship_counting::SpaceshipCountingGame;

TEST(SpaceshipCountingRules, ACountIsVoicedByItsNumberUpToTenAndAsOneBeyond) {
    for (int number = 0; number <= 10; ++number)
        EXPECT_EQ(SpaceshipCountingGame::CountingVoice(number), static_cast<NumbersAudioEnum>(number));
    EXPECT_EQ(SpaceshipCountingGame::CountingVoice(11), NumbersAudioEnum::One);
}

// The first launch's tutorial docks the first ship itself; a launch with too few ships sounds a
// mistake, leaves the ships and rests the button for 2 s; the panel reads the count in the colour
// of short, right or too many.
TEST_P(GamePlaythroughTest, SpaceshipCountingTheTutorialDocksAShipAndAnEarlyLaunchRestsTheButton) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SpaceshipCountingGame>();
    ASSERT_EQ(game.TargetNumber(), 2);
    ASSERT_TRUE(RunUntil([&] { return game.IsPlaying() && game.Field().SpaceshipsCount() == 1; }, 40))
        << "the tutorial did not dock the first ship";
    ASSERT_TRUE(RunUntil([&] { return game.Score().TextField().Label().Text() == "1/2"; }, 3));
    auto& button = game.Button();
    ASSERT_TRUE(button.IsInteractable());
    auto tap = touches->TapAsync(button.ButtonPosition());
    RunUntil([&] { return tap.IsDone(); }, 2);
    EXPECT_FALSE(button.IsLit());
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(game.Field().SpaceshipsCount(), 1);
    EXPECT_FALSE(RunUntil([&] { return button.IsInteractable(); }, 1.8f));
    EXPECT_TRUE(RunUntil([&] { return button.IsInteractable(); }, 0.4f));

    auto& score = game.Score();
    auto colourOf = [&](int current) {
        auto task = score.SetScoreAsync(current, 3, false);
        return score.TextField().Label().Settings().color;
    };
    const glm::vec4 shortColour = colourOf(2);
    EXPECT_EQ(score.TextField().Label().Text(), "2/3");
    const glm::vec4 rightColour = colourOf(3);
    const glm::vec4 tooManyColour = colourOf(4);
    EXPECT_NE(shortColour, rightColour);
    EXPECT_NE(rightColour, tooManyColour);
    EXPECT_NE(shortColour, tooManyColour);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A won level: every ship takes off and the camera rises; the next level starts at the ground
// again with one pad for each of its ships and an empty field, and the first launch is over, as is
// the stored mark of a child who has yet to complete a level.
TEST_P(GamePlaythroughTest, SpaceshipCountingTheNextLevelStartsOnTheGroundWithItsOwnPads) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SpaceshipCountingGame>();
    const auto stored = [](bool absent) {
        return foundation::PlayerPrefsBool(SpaceshipCountingGame::FirstTimePrefsKey, absent).Value();
    };
    EXPECT_TRUE(stored(false)) << "stored as the game is set up";
    Play(1);
    EXPECT_FALSE(stored(true));
    ASSERT_TRUE(RunUntil(
        [&] {
            return game.IsLevelStarted() && game.Field().Platforms().size() == static_cast<size_t>(game.TargetNumber());
        },
        10));
    EXPECT_FALSE(game.IsFirstLaunch());
    EXPECT_EQ(game.Camera().GetTransform().Position(), glm::vec3(0, 0, -10));
    EXPECT_EQ(game.Field().SpaceshipsCount(), 0);
    EXPECT_FALSE(game.Button().IsLit());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The fleet ends its take-off in view: as its win begins to be celebrated, every ship stands
// within the view the camera rose to and is drawn in front of the confetti.
TEST_P(GamePlaythroughTest, SpaceshipCountingTheFleetEndsItsTakeOffInViewInFrontOfTheConfetti) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SpaceshipCountingGame>();
    auto* confetti = game.Owner().GetScene().Find("WinConfetti");
    ASSERT_NE(confetti, nullptr);
    // Taken as the celebration begins: the level may end within the same frame.
    std::vector<std::string> unseen;
    size_t shipsSeen = 0;
    auto listener = game.WinCelebrated().Add([&] {
        int rainOrder = INT_MIN;
        for (auto* rain : confetti->GetComponentsInChildren<engine::ParticleRenderer>())
            rainOrder = std::max(rainOrder, rain->SortingOrder());
        const float viewMiddle = game.Camera().GetTransform().Position().y;
        const float viewHalfHeight = game.Camera().OrthographicSize();
        for (const auto& ship : game.Field().SpaceshipList()) {
            ++shipsSeen;
            const float y = ship->GetTransform().Position().y;
            if (std::abs(y - viewMiddle) >= viewHalfHeight)
                unseen.push_back(fmt::format("a ship at height {} out of the view around {}", y, viewMiddle));
            for (auto* drawn : ship->Owner().GetComponentsInChildren<engine::SpriteRenderer>())
                if (drawn->SortingOrder() <= rainOrder)
                    unseen.push_back(fmt::format("{} drawn under the confetti", drawn->Owner().Name()));
        }
    });
    Play(1);
    game.WinCelebrated().Remove(listener);
    EXPECT_EQ(shipsSeen, 2u) << "the win was not celebrated over the level's two ships";
    EXPECT_EQ(unseen, std::vector<std::string>{});
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
