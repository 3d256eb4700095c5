#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::shared_screens {
namespace {

using core::ScreenType;
using Type = WeWillContactYouSoonCloseButtonType;

// Builds the popup as its asset would: a close button and two home buttons.
class PopupViews final : public core::IScreenViewFactory {
public:
    explicit PopupViews(engine::Scene& scene) : _scene(scene) {}
    void Dispose() override {}
    std::vector<engine::Button*> buttons;

protected:
    engine::Component* CreateScreenView(ScreenType screenType, const core::ViewLookup&) override {
        EXPECT_EQ(screenType, ScreenType::WeWillContactYouSoon);
        auto& object = _scene.CreateObject("WeWillContactYouSoon");
        object.AddComponent<engine::Canvas>();
        auto view = engine::New<WeWillContactYouSoonScreenView>();
        for (auto type : {Type::Close, Type::Home, Type::Home}) {
            auto& button = _scene.CreateObject("Button", &object).AddComponent<engine::Button>();
            buttons.push_back(&button);
            view->closeButtons.push_back({type, &button});
        }
        auto* raw = view.Raw();
        object.AttachComponent(std::move(view), false);
        raw->Awaken();
        return raw;
    }

private:
    engine::Scene& _scene;
};

class ContactSoonTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        views = std::make_shared<PopupViews>(scenes->ActiveScene());
        controller = engine::New<WeWillContactYouSoonScreenController>(views);
        controller->ScreenRequested().Add([this](engine::EnumKey key, core::ScreenDataPtr data) {
            requested.push_back(key.Name() + " from " + data->From());
        });
    }
    void TearDown() override {
        controller.Reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* button : views->buttons) shown.push_back(button->Owner().ActiveSelf());
        return shown;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<PopupViews> views;
    engine::Ref<WeWillContactYouSoonScreenController> controller;
    std::vector<std::string> requested;
};

TEST_F(ContactSoonTest, OnlyTheChosenCloseControlsShowAndEachOpensTheNamedScreen) {
    controller->Initialize(
        std::make_shared<WeWillContactYouSoonScreenData>("Feedback", ScreenType::GameSelection, Type::Home));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
    views->buttons[2]->Clicked.Raise();
    EXPECT_EQ(requested, (std::vector<std::string>{"GameSelection from WeWillContactYouSoon"}));

    controller->Complete();
    views->buttons[1]->Clicked.Raise();  // closed: no longer listening
    EXPECT_EQ(requested.size(), 1u);

    controller->Initialize(
        std::make_shared<WeWillContactYouSoonScreenData>("Settings", ScreenType::Feedback, Type::Close));
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    views->buttons[0]->Clicked.Raise();
    EXPECT_EQ(requested.back(), "Feedback from WeWillContactYouSoon");
    EXPECT_EQ(views->buttons.size(), 3u);  // one view for both openings
}

TEST_F(ContactSoonTest, OpeningWithoutItsDataFailsAndShowsNothing) {
    for (auto data : {core::ScreenDataPtr(), std::make_shared<const core::ScreenData>("Feedback")}) {
        try {
            controller->Initialize(data);
            FAIL();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(),
                         "WeWillContactYouSoonScreenController can not be initialized without "
                         "WeWillContactYouSoonScreenData");
        }
    }
    EXPECT_TRUE(views->buttons.empty());
}

}  // namespace
}  // namespace ui::shared_screens
