/*
 * Takes one view through ages 4, 5 and 7, a missing profile and a profile without data, and
 * compares which of four scene objects are active after each change.
 */
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "ui/tools/profile_age_game_object_view.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::tools {
namespace {

namespace profiles = ::core::profiles;

using profiles::testing::OneProfile;

TEST(ProfileAgeViewTest, TheFirstRangeHoldingTheAgeShowsItsObjectsElseTheDefault) {
    // The runtime stands outside the inner block, so the scene, the view and the profile manager
    // are gone before the release queue is drained, while the runtime itself is still alive.
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    {
        engine::SceneManager scenes(runtime);
        auto& scene = scenes.ActiveScene();
        auto& small = scene.CreateObject("Small");
        auto& middle = scene.CreateObject("Middle");
        auto& big = scene.CreateObject("Big");
        auto& fallback = scene.CreateObject("Default");
        auto& view = scene.CreateObject("View").AddComponent<ProfileAgeGameObjectView>();
        view.defaultObject = &fallback;
        // Both ends of a range count, so 4 falls in both ranges, 5 only in the second and 7 in
        // neither. Middle belongs to both ranges: at age 4 the view must not switch it off again
        // when it hides the objects of the range that lost.
        view.ageObjects = {{2, 4, {&small, &middle}}, {4, 6, {&big, &middle}}};
        auto state = [&] {
            return std::vector<bool>{small.ActiveSelf(), middle.ActiveSelf(), big.ActiveSelf(), fallback.ActiveSelf()};
        };

        OneProfile manager;
        manager.Child("Mia", 4);  // both ranges hold 4: the first applies
        // Construct applies the current age by itself. Later changes of the profile show only
        // after UpdateView.
        view.Construct(manager);
        EXPECT_EQ(state(), (std::vector<bool>{true, true, false, false}));

        manager.Child("Mia", 5);
        view.UpdateView();
        EXPECT_EQ(state(), (std::vector<bool>{false, true, true, false}));

        manager.Child("Mia", 7);
        view.UpdateView();
        EXPECT_EQ(state(), (std::vector<bool>{false, false, false, true}));

        manager.profile = nullptr;  // no profile reads as age -1
        // This range holds -1 but lists no objects, and the default must still show.
        view.ageObjects.push_back({-1, -1, {}});
        view.UpdateView();
        EXPECT_EQ(state(), (std::vector<bool>{false, false, false, true}));

        manager.profile = engine::New<profiles::Profile>("empty", std::vector<engine::Ref<profiles::ProfileData>>{});
        // A profile that exists but has no data is an error, unlike a missing one.
        EXPECT_THROW(view.UpdateView(), std::invalid_argument);
    }
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace ui::tools
