// Views on canvases of their own beside the other screens: the one shown last comes to the front,
// drawn over the others and first to take a touch, whichever of them was made first.
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/testing/offscreen_window.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::core {
namespace {

class PopupView final : public BaseScreenView {};

class BaseScreenViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& window = testing::OffscreenWindow();
        window.SetSize({640, 360});
        window.PollEvents();
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        events.emplace(*runtime, &window);
        scenes->CreateScene("menu");
    }
    void TearDown() override {
        events.reset();
        scenes.reset();
        runtime.reset();
    }
    // A popup covering the screen on a root canvas of the popups' order.
    PopupView& Popup(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& object = scenes->ActiveScene().CreateObject(name, parent);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sort.order = 100;
        canvas.Fit({640, 360});
        auto& face = scenes->ActiveScene().CreateObject("Face", &object);
        auto& rect = face.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        face.AddComponent<engine::UiImage>();
        auto& view = object.AddComponent<PopupView>();
        view.Validate();
        view.Hide();
        return view;
    }
    std::string Touched() {
        runtime->Step(1.0f / 60);
        auto* hit = events->Raycast({320, 180}).object.TryGet();
        return hit && hit->Parent() ? hit->Parent()->Name() : "";
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::EventSystem> events;
};

TEST_F(BaseScreenViewTest, TheViewShownLastIsInFront) {
    auto& first = Popup("First");
    auto& second = Popup("Second");
    first.Show();
    EXPECT_EQ(Touched(), "First");
    second.Show();
    EXPECT_EQ(Touched(), "Second");
    // The first made, shown again over the second.
    second.Hide();
    second.Show();
    first.Show();
    EXPECT_EQ(Touched(), "First");
    EXPECT_EQ(scenes->ActiveScene().Roots().back().Raw(), &first.Owner());

    // A view inside another object keeps its place among its siblings.
    auto& holder = scenes->ActiveScene().CreateObject("Holder");
    auto& inner = Popup("Inner", &holder);
    Popup("After", &holder);
    inner.Show();
    EXPECT_EQ(inner.Owner().SiblingIndex(), 0u);
}

}  // namespace
}  // namespace ui::core
