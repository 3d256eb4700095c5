/*
 * Checks clip lookup by name and the clearing of animator parameters on a controller built by
 * hand. The test runs its scene inside an inner block, so everything that leans on the runtime is
 * gone before the runtime itself is ended.
 */
#include "engine/scene/scene_manager.hpp"
#include "foundation/engine_extensions/animator_extensions.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(AnimatorExtensionsTest, ClipLengthsAndParameterResets) {
    std::optional<engine::Runtime> runtime(std::in_place, engine::New<engine::SteppedClock>());
    {
        engine::SceneManager scenes(*runtime);
        auto& object = scenes.ActiveScene().CreateObject("Mascot");
        auto& animator = object.AddComponent<engine::Animator>();
        // The animator has no controller yet; a lookup then gives -1, as for an unknown name.
        EXPECT_EQ(AnimatorExtensions::GetClipLength(animator, "wave"), -1);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->clips.push_back({"wave", 1.5f});
        // The second clip shares the name but not the length, so 1.5 below proves that the first
        // match wins.
        controller->clips.push_back({"wave", 9});
        controller->states.push_back({"idle", "wave"});
        controller->defaultState = "idle";
        controller->parameters = {{"speed", engine::ParameterType::Float},
                                  {"happy", engine::ParameterType::Bool},
                                  {"hop", engine::ParameterType::Trigger}};
        animator.SetController(controller);
        EXPECT_EQ(AnimatorExtensions::GetClipLength(animator, "wave"), 1.5f);
        // Names are matched by case.
        EXPECT_EQ(AnimatorExtensions::GetClipLength(animator, "Wave"), -1);
        // Both values leave their defaults first; otherwise the checks after the reset would prove
        // nothing.
        animator.SetFloat("speed", 2);
        animator.SetBool("happy", true);
        AnimatorExtensions::ResetParameters(animator);
        EXPECT_EQ(animator.GetFloat("speed"), 0);
        EXPECT_FALSE(animator.GetBool("happy"));
    }
    runtime.reset();
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace foundation
