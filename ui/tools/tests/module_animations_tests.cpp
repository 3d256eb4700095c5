/*
 * Plays each module animation on stepped time and pins what its task reports and what Stop leaves
 * behind. A test builds scene objects, attaches one animation component, fills its public fields,
 * calls PlayAsync and advances the scene in 0.1 s steps before it looks at the object or at the
 * returned task. Stopping midway has to leave a defined end state: zero alpha, the target position
 * or an upright rotation.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "ui/tools/module_animations.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::tools {
namespace {

class ModuleAnimationsTest : public engine::testing::TweenSceneTest {
protected:
    void TearDown() override {
        TweenSceneTest::TearDown();
        // The token is reached through a static call, so its state would carry over into the next
        // test if it were not reset here.
        foundation::ApplicationQuitCancellationToken::Reset();
    }
    void Seconds(float seconds) { RunFor(seconds, 0.1f); }
};

TEST_F(ModuleAnimationsTest, TheDelayedFadeStartsAfterASecondAndStopLeavesTheGroupTransparent) {
    auto& object = Create("Module");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    auto& fade = object.AddComponent<FadeCanvasGroupWithDelayAnimation>();
    fade.canvasGroup = &group;

    auto play = fade.PlayAsync();
    // The task is done at once, before the delay has passed, so awaiting it covers neither the
    // delay nor the fade.
    EXPECT_TRUE(play.IsDone());
    Seconds(0.5f);
    fade.Stop();  // within the delay: no fade follows
    Seconds(2);
    EXPECT_EQ(group.alpha, 0);

    auto again = fade.PlayAsync();
    // 1.4 s is past the one-second delay but short of the end of the fade, so alpha must lie
    // strictly between 0 and 1.
    Seconds(1.4f);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(group.alpha, 1);
    fade.Stop();  // during the fade
    Seconds(1);
    EXPECT_EQ(group.alpha, 0);

    auto third = fade.PlayAsync();
    Seconds(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
}

TEST_F(ModuleAnimationsTest, AStoppedMoveJumpsToTheTargetAndItsWaitEnds) {
    auto& target = Create("Target");
    target.GetTransform().SetPosition({10, 0, 0});
    auto& object = Create("Module");
    auto& move = object.AddComponent<MoveAnimation>();
    move.target = &target;
    move.duration = 1;
    auto play = move.PlayAsync();
    Seconds(0.3f);
    EXPECT_FALSE(play.IsDone());
    move.Stop();
    // Only 0.3 s of the one-second move has run when Stop is called. One further step is enough
    // for the waiting task to end, and it ends as Succeeded, so a caller cannot tell a stopped
    // move from a finished one.
    Seconds(0.1f);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(play.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(ModuleAnimationsTest, APresentShakesInLoopsUntilStoppedAndThenRestsUpright) {
    auto& object = Create("Gift");
    auto& rect = Create("Present").AddComponent<engine::RectTransform>();
    auto& present = object.AddComponent<PresentAnimation>();
    present.present = &rect;
    auto play = present.PlayAsync();
    Seconds(0.5f);
    EXPECT_NE(rect.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    Seconds(1.8f);  // in the pause
    // This brings the play to 0.5 + 1.8 + 1.8 = 4.1 s. An animation that shook only once would be
    // at rest by now and fail the next check.
    Seconds(1.8f);  // shaking again in the second loop
    EXPECT_NE(rect.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
    present.Stop();
    Seconds(0.5f);
    EXPECT_EQ(rect.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace ui::tools

namespace ui::tools {
namespace {

TEST_F(ModuleAnimationsTest, TheExecutorKindWaitsUntilTheExecutorsEffectsHavePlayed) {
    auto& object = Create("Module");
    auto& executor = object.AddComponent<buttons::EffectExecutor>();
    executor._executeAt = buttons::ExecuteAt::Function;
    auto wait = std::make_shared<buttons::WaitEffect>();
    wait->_duration = 0.5f;
    executor._effects = {wait};
    auto& animation = object.AddComponent<EffectExecutorModuleAnimation>();
    EXPECT_TRUE(animation.PlayAsync().IsDone());  // without its executor: nothing to wait for
    animation.effectExecutor = &executor;
    auto play = animation.PlayAsync();
    // The effect lasts 0.5 s: at 0.3 s the task is still pending, at 0.7 s it is done.
    Seconds(0.3f);
    EXPECT_FALSE(play.IsDone());
    Seconds(0.4f);
    EXPECT_TRUE(play.IsDone());
}

}  // namespace
}  // namespace ui::tools
