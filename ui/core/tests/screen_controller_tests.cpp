#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::core {
namespace {

class CountingView final : public BaseScreenView {
public:
    int localized = 0;
    using BaseScreenView::CanvasGroup;

protected:
    void UpdateLocalization() override { ++localized; }
};

// Makes its view on a fresh canvas object of the scene, as a view factory would.
class TestController final : public ScreenController<CountingView> {
public:
    explicit TestController(engine::Scene& scene) : _scene(scene) {}

    ScreenType ScreenKey() const override { return ScreenType::Settings; }
    void Initialize(const ScreenDataPtr&) override {
        View()->Show();
        Subscribe();
    }
    void Complete() override {
        if (IsNullView()) return;
        View()->Hide();
        Unsubscribe();
    }

    using ScreenController::DestroyView;
    using ScreenController::IsActive;
    using ScreenController::IsNullView;
    using ScreenController::RequestPreviousWindow;
    using ScreenController::RequestScreen;
    using ScreenController::SetIsActive;
    using ScreenController::SetView;
    using ScreenController::View;

    int created = 0;
    int unsubscribed = 0;
    bool withGroup = false;

protected:
    CountingView* CreateView() override {
        ++created;
        auto& object = _scene.CreateObject("SettingsView");
        object.AddComponent<engine::Canvas>();
        if (withGroup) object.AddComponent<engine::CanvasGroup>();
        return &object.AddComponent<CountingView>();
    }
    void Subscribe() override {}
    void Unsubscribe() override { ++unsubscribed; }

private:
    engine::Scene& _scene;
};

class ScreenControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    engine::Scene& Scene() { return scenes->ActiveScene(); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
};

TEST_F(ScreenControllerTest, AViewDestroyedBehindTheControllersBackIsMadeAgainOnNextUse) {
    TestController controller(Scene());
    EXPECT_TRUE(controller.IsNullView());
    EXPECT_FALSE(controller.IsActive());
    controller.SetIsActive(false);  // never makes a view
    EXPECT_EQ(controller.created, 0);

    auto* first = controller.View();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(controller.View(), first);
    EXPECT_TRUE(controller.IsActive());
    controller.SetIsActive(false);
    EXPECT_FALSE(first->Root()->Owner().ActiveSelf());
    controller.SetIsActive(true);

    first->Root()->Owner().Destroy();  // a turn of the screen, say
    EXPECT_TRUE(controller.IsNullView());
    EXPECT_FALSE(controller.IsActive());
    controller.SetIsActive(false);
    Frame();
    auto* second = controller.View();
    EXPECT_EQ(controller.created, 2);
    EXPECT_NE(second, nullptr);
    EXPECT_FALSE(controller.IsNullView());

    controller.DestroyView();
    EXPECT_TRUE(controller.IsNullView());
    controller.View();
    EXPECT_EQ(controller.created, 3);
}

TEST_F(ScreenControllerTest, RequestsReachOnlyListenersAndDisposeUnsubscribesOnce) {
    TestController controller(Scene());
    controller.RequestScreen(ScreenType::SignIn, "Settings");  // nobody listens: nothing happens
    controller.RequestPreviousWindow(nullptr);

    std::vector<std::string> heard;
    controller.ScreenRequested().Add([&](engine::EnumKey key, ScreenDataPtr data) {
        heard.push_back(key.Name() + " " + (data ? data->From() : "null"));
    });
    controller.PreviousWindowRequested().Add([&](ScreenDataPtr) { heard.push_back("back"); });
    controller.RequestScreen(ScreenType::SignIn, "Settings");
    controller.RequestScreen(ScreenType::SignUp, ScreenDataPtr());
    controller.RequestPreviousWindow(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"SignIn Settings", "SignUp null", "back"}));

    EXPECT_THROW(controller.SetView(nullptr), std::invalid_argument);
    controller.Dispose();
    controller.Dispose();
    EXPECT_EQ(controller.unsubscribed, 1);
}

TEST_F(ScreenControllerTest, HidingStopsDrawingAndTouchesWhileTheObjectStaysActive) {
    TestController plain(Scene());
    plain.Initialize(nullptr);
    auto* view = plain.View();
    EXPECT_TRUE(view->Root()->Enabled());
    EXPECT_EQ(view->localized, 1);
    EXPECT_EQ(view->CanvasGroup(), nullptr);
    plain.Complete();
    EXPECT_FALSE(view->Root()->Enabled());
    EXPECT_TRUE(view->Root()->Owner().ActiveSelf());

    TestController grouped(Scene());
    grouped.withGroup = true;
    grouped.Initialize(nullptr);
    auto* group = grouped.View()->CanvasGroup();
    ASSERT_NE(group, nullptr);
    grouped.Complete();
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    grouped.Initialize(nullptr);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(grouped.View()->localized, 2);
}

}  // namespace
}  // namespace ui::core
