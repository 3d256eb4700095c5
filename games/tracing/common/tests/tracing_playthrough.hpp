#pragma once
// What the tracing games' tests share: the tasks of a level for the playthrough with wrong moves
// (the strokes of the shapes the level made, each traced once a pass, and the strokes traced, a
// demonstration's too), and the game's answer to a finger that slides off the stroke it traces.

#include "games/elements/paths/linear_paths.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/tracing/common/tracing_finger.hpp"
#include "games/tracing/common/tracing_game.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <functional>
#include <memory>

namespace games::tracing::testing {

inline games::testing::GameUnderTest WithStrokeTasks(games::testing::GameUnderTest game,
                                                     std::function<ShapeSystemBase&(Game&)> system, int passes = 1) {
    game.TasksGiven = [system, passes](Game& running) { return passes * system(running).StrokesToTrace(); };
    game.TasksDone = [system](Game& running) { return system(running).TracedStrokes(); };
    return game;
}

// A device that counts the error buzzes it gives.
struct CountedBuzzes final : IVibration {
    void VibrateInteraction() override {}
    void VibrateError() override { ++Errors; }
    void Stop() override {}
    int Errors = 0;
};

// A letter game played on a device that counts its buzzes.
class TracingMistakeTest : public games::testing::GamePlaythroughTest {
protected:
    void SetUp() override {
        GamePlaythroughTest::SetUp();
        auto game = GetParam();
        game.Settings.Services.Vibration = buzzes;
        sceneSystem = std::make_shared<games::testing::TemplateSceneSystem>(game, touches);
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    std::shared_ptr<CountedBuzzes> buzzes = std::make_shared<CountedBuzzes>();
};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TracingMistakeTest);

// A finger that slides off the stroke it traces is a mistake: the error buzz (with the next mistake
// sound), once; the stroke keeps its progress, and the finger takes the guide again where it stands.
TEST_P(TracingMistakeTest, AFingerThatSlidesOffTheStrokeBuzzesOnceAndTheStrokeKeepsItsProgress) {
    Open(GetParam().Data->AvailableDifficulties().front());
    auto& game = CurrentGameAs<TracingGame>();
    auto& system = game.TracedShapes();
    auto traced = [&] {
        auto* path = system.CurrentPath();
        return game.IsTracing() && path && !dynamic_cast<paths::SingleTapPath*>(path) && system.PlayerPointer() &&
               system.TouchController()->Enabled();
    };
    ASSERT_TRUE(RunUntil(traced, 60)) << "no stroke waited for the finger";
    const int stroke = system.CurrentPathIndex();
    const float progress = system.CurrentPath()->CurrentDistance;
    auto slide = TracingFinger::SlideOffAsync(touches, &system);
    ASSERT_TRUE(RunUntil([&] { return slide.IsDone(); }, 5));
    Frames(5);
    EXPECT_EQ(buzzes->Errors, 1);
    EXPECT_EQ(system.CurrentPathIndex(), stroke);
    EXPECT_LE(system.CurrentPath()->CurrentDistance, progress + 0.05f);
    Play(1);
    EXPECT_EQ(buzzes->Errors, 1) << "the win buzzed no error";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace games::tracing::testing
