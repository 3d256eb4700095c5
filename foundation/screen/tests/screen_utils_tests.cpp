/*
 * Checks orientation requests, screen readings, camera fitting and the canvas scaler switcher
 * against a fake screen and a runtime stepped by hand. SetUp installs one fake as both providers
 * and collects log texts in a feed, so tests can compare what was requested, what was raised and
 * what was logged. A requested turn stays pending until TurnAfter applies it, which lets a test
 * hold a poll open for as long as it needs.
 */
#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/screen/camera_fitting.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

// SetOrientation records the request and leaves the current orientation alone, like a device that
// takes time to turn. Readings go through the device provider's own Map, so raw values such as
// LandscapeRight can be put in current.
class FakeScreen final : public IScreenSizeProvider, public IScreenOrientationProvider {
public:
    float GetWidth() override { return size.x; }
    float GetHeight() override { return size.y; }
    ScreenOrientation GetScreenOrientation() override { return DeviceScreenOrientationProvider::Map(current); }
    void SetOrientation(ScreenOrientation newOrientation) override {
        requested.push_back(newOrientation);
        pending = newOrientation;
    }
    glm::vec2 size{1080, 1920};
    ScreenOrientation current = ScreenOrientation::Portrait;
    std::optional<ScreenOrientation> pending;
    std::vector<ScreenOrientation> requested;
};

class ScreenUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived(
            [this](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
        runtime.emplace(engine::New<engine::SteppedClock>());
        screen = std::make_shared<FakeScreen>();
        ScreenUtils::SetProviders(screen, screen);
    }
    void TearDown() override {
        // This replaces the orientation provider alone; the shared state holds on to the fake as
        // size provider until the next SetUp.
        ScreenUtils::Reset();
        ScreenUtils::SetKeyboardVisible(false);
        runtime.reset();
        engine::ApplicationEvents::Reset();
        DevLog::Reset();
    }
    // The device turns after `frames` frames of 10 ms.
    void TurnAfter(int frames) {
        // With 12 frames the turn comes after 120 ms, when the 50 ms poll has already looked and
        // found no change. The ten frames that follow add 100 ms, two polling periods, enough for
        // the poll to wake and see it.
        for (int i = 0; i < frames; ++i) runtime->Step(0.01f);
        if (screen->pending) screen->current = *screen->pending;
        for (int i = 0; i < 10; ++i) runtime->Step(0.01f);
    }
    size_t Count(std::string_view prefix) const {
        return std::count_if(feed.begin(), feed.end(),
                             [&](const std::string& line) { return line.starts_with(prefix); });
    }

    std::vector<std::string> feed;
    std::optional<engine::Runtime> runtime;
    std::shared_ptr<FakeScreen> screen;
};

TEST_F(ScreenUtilsTest, ReadingsMapToPortraitOrLandscapeLeft) {
    struct Case {
        ScreenOrientation raw, read;
    };
    for (auto c : {Case{ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeLeft},
                   Case{ScreenOrientation::PortraitUpsideDown, ScreenOrientation::Portrait},
                   Case{ScreenOrientation::AutoRotation, ScreenOrientation::Portrait}}) {
        screen->current = c.raw;
        EXPECT_EQ(ScreenUtils::Orientation(), c.read);
    }
    EXPECT_EQ(ScreenUtils::GetScreenKeyboardHeight(), 0);
    screen->size = {1920, 1080};
    ScreenUtils::SetKeyboardVisible(true);
    // 0.45 of the height 1080 is 486.
    EXPECT_FLOAT_EQ(ScreenUtils::GetScreenKeyboardHeight(), 486);
}

TEST_F(ScreenUtilsTest, ARequestPollsUntilTheDeviceHasTurned) {
    // The first two callbacks add 1 and 10, so the sum tells which of them ran: 10 means the
    // second alone, 11 means both.
    int completed = 0, changed = 0;
    ScreenUtils::OnScreenOrientationChanged().Add([&] { ++changed; });
    ScreenUtils::SetOrientation(ScreenOrientation::LandscapeLeft, [&] { ++completed; });
    // A second request while the first is polled settles at once.
    ScreenUtils::SetOrientation(ScreenOrientation::Portrait, [&] { completed += 10; });
    EXPECT_EQ(completed, 10);
    TurnAfter(12);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(completed, 11);
    EXPECT_EQ(screen->requested, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_EQ(Count("Check orientation..."), 1u);
    ASSERT_EQ(Count("Orientation changed from Portrait to LandscapeLeft"), 1u);

    // The orientation it already has: no request, no event, completed at once.
    ScreenUtils::SetOrientation(ScreenOrientation::LandscapeLeft, [&] { ++completed; });
    EXPECT_EQ(completed, 12);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(screen->requested.size(), 1u);
}

TEST_F(ScreenUtilsTest, QuittingEndsAPollSilently) {
    int completed = 0;
    ScreenUtils::SetOrientation(ScreenOrientation::LandscapeLeft, [&] { ++completed; });
    runtime->Step(0.1f);
    // The fake has not turned, so the poll is still waiting here. The quit cancels its token, the
    // next wake throws, and Settle returns before the callback.
    engine::ApplicationEvents::Quitting().Raise();
    runtime->Step(0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Count("Orientation changed"), 0u);
}

TEST_F(ScreenUtilsTest, CamerasFitTheAspect) {
    engine::SceneManager scenes(*runtime);
    auto camera = [&](float size) -> engine::SceneObject& {
        auto& object = scenes.ActiveScene().CreateObject("Camera");
        // The size is set before a fitting component is added, because adding one fits the camera
        // at once.
        object.AddComponent<engine::SceneCamera>().SetOrthographicSize(size);
        return object;
    };
    auto size = [](engine::SceneObject& object) {
        return object.GetComponent<engine::SceneCamera>()->OrthographicSize();
    };

    screen->size = {1024, 768};
    auto& matched = camera(3);
    auto& width = matched.AddComponent<CameraWidthMatch>();  // finds the camera on its object
    EXPECT_FLOAT_EQ(size(matched), 9.13f) << "9.14 is clamped to the bound";
    // The aspect goes from 1024 / 768, about 1.333, to 2.1645, and the wider screen gives the
    // smaller size.
    screen->size = {2164.5f, 1000};
    width.Recalculate();
    EXPECT_NEAR(size(matched), 5.63f, 1e-4);
    width.SetZoom(10);
    EXPECT_EQ(width.Zoom(), 5);
    EXPECT_FLOAT_EQ(size(matched), 9.13f);

    screen->size = {1024, 768};
    auto& tall = camera(3);
    auto& height = tall.AddComponent<CameraHeightAspect>();
    // 3 becomes 4.5, a factor of 1.5; a second fit would give 6.75 and stops at 5.
    EXPECT_FLOAT_EQ(size(tall), 4.5f);
    height.Recalculate();
    EXPECT_FLOAT_EQ(size(tall), 5) << "each fit multiplies again, up to the bound";
    screen->size = {2000, 1000};
    auto& wide = camera(1);
    wide.AddComponent<CameraHeightAspect>();
    EXPECT_EQ(size(wide), 1);
}

TEST_F(ScreenUtilsTest, TheScalerSwitcherFindsItsScalerAndKeepsMatchesInRange) {
    engine::SceneManager scenes(*runtime);
    auto& object = scenes.ActiveScene().CreateObject("Canvas");
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    // 0.25 differs from both of the switcher's matches, 0.5 and 0, so a write by the switcher
    // would show in the last check.
    scaler.matchWidthOrHeight = 0.25f;
    auto& switcher = object.AddComponent<EditorCanvasScalerSwitcher>();
    EXPECT_EQ(switcher.CanvasScaler(), &scaler);
    EXPECT_EQ(switcher.PortraitMatch(), 0.5f);
    EXPECT_EQ(switcher.LandscapeMatch(), 0);
    runtime->Step(0.1f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.25f) << "the running app leaves the scaler as authored";
}

}  // namespace
}  // namespace foundation
