// Objects tied to development mode or to a platform, and the guarded actions.
#include "core/development/development.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/platform/platform_values.hpp"
#include "ui/development/development_objects.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using ::core::development::Development;

// Objects switch themselves on or off through their components, so the tests read ActiveSelf right
// after a change, without a Step.
class DevelopmentObjectsTest : public testing::DevelopmentUiTest {
protected:
    void TearDown() override {
        // The current platform is static and would carry over into the next test, so it is put
        // back to Android.
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        DevelopmentUiTest::TearDown();
    }
    engine::SceneObject& Object(const char* name) { return scenes->ActiveScene().CreateObject(name); }
};

TEST_F(DevelopmentObjectsTest, ObjectsFollowTheModeTheBuildAndThePlatform) {
    auto& follower = Object("Follower");
    follower.AddComponent<DevelopmentStateChanger>();
    auto& devOnly = Object("DevOnly");
    devOnly.AddComponent<DevelopmentOnly>();
    EXPECT_FALSE(follower.ActiveSelf());
    EXPECT_FALSE(devOnly.ActiveSelf());
    Development::SetEnabled(true);
    EXPECT_TRUE(follower.ActiveSelf());
    Development::SetEnabled(false);
    EXPECT_FALSE(follower.ActiveSelf());

    using Platform = PlatformDependentObject::Platform;
    // A row gives the component's platform, the running one and whether the object stays on. None
    // matches no platform, so that object is off on Android too.
    for (auto [platform, runtime, shown] : {std::tuple{Platform::Android, foundation::RuntimePlatform::Android, true},
                                            std::tuple{Platform::IOS, foundation::RuntimePlatform::Android, false},
                                            std::tuple{Platform::IOS, foundation::RuntimePlatform::IPhonePlayer, true},
                                            std::tuple{Platform::None, foundation::RuntimePlatform::Android, false}}) {
        foundation::PlatformMappingUtils::SetCurrent(runtime);
        auto& object = Object("Platform");
        // As a scene loads it: the field set, then the component made.
        auto component = engine::New<PlatformDependentObject>();
        component->platform = platform;
        // Attached with false and then woken by hand, so the component decides only after its
        // platform is set.
        object.AttachComponent(std::move(component), false);
        object.GetComponent<PlatformDependentObject>()->Awaken();
        EXPECT_EQ(object.ActiveSelf(), shown) << static_cast<int>(platform);
    }

    // Development mode is off again here. The four calls must add up to a single run: a guard that
    // answers false stops its action, and a null action or a null guard must not throw.
    int ran = 0;
    DevAction::Invoke([&] { ++ran; });
    DevAction::Invoke([&] { ++ran; }, [] { return false; });
    DevAction::Invoke([&] { ++ran; }, nullptr);
    DevAction::Invoke(nullptr, [] { return true; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace ui::development
