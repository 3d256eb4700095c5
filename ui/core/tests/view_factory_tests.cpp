/*
 * Runs the view factories and the screen factory against a stepped runtime, with held assets and
 * recipes in place of downloaded ones. The fixture installs the static screen and asset services
 * before each test and takes them down afterwards, so no test starts with another's services.
 * Tests create views by key or by screen type, then check the pointers returned, the keys the
 * instantiater recorded, the factory's own handle map and the error texts.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_factory.hpp"
#include "ui/core/testing/test_assets.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::core {
namespace {

using foundation::ScreenOrientation;
using foundation::ScreenUtils;

class PanelView final : public BaseScreenView {};
class OtherView final : public BaseScreenView {};

class FixedSize final : public foundation::IScreenSizeProvider {
public:
    float GetWidth() override { return 1280; }
    float GetHeight() override { return 720; }
};

class SettableOrientation final : public foundation::IScreenOrientationProvider {
public:
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    ScreenOrientation GetScreenOrientation() override { return orientation; }
    void SetOrientation(ScreenOrientation newOrientation) override { orientation = newOrientation; }
};

// Turns the outcome of an action into text, so one comparison covers both whether it threw and
// what it said. An action that completes gives "no error"; something thrown that is not a
// std::exception passes straight through.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

class ViewFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        orientation = std::make_shared<SettableOrientation>();
        ScreenUtils::SetProviders(std::make_shared<FixedSize>(), orientation);
        container = engine::New<engine::Container>("Menu");
        loader = engine::New<testing::HeldAssetsLoader>();
        instantiater = engine::New<testing::RecipeInstantiater>();
        // The canvas is added first, so it is already on the object when Validate runs on the
        // view.
        auto panel = [](engine::SceneObject& object) {
            object.AddComponent<engine::Canvas>();
            object.AddComponent<PanelView>().Validate();
        };
        // One recipe serves four keys; since the objects are alike, tests tell them apart by the
        // keys listed in the instantiater's made.
        for (auto* key : {"panel-portrait", "panel-landscape", "panel-any", "panel-b"})
            instantiater->recipes[key] = panel;
        // Has a canvas but no view, so instantiating succeeds and only the later lookup of the
        // view fails.
        instantiater->recipes["bare"] = [](engine::SceneObject& object) { object.AddComponent<engine::Canvas>(); };
        testing::InitializeTestAssets(loader, instantiater);
        uiRoot = &scenes->ActiveScene().CreateObject("UIRoot");
    }
    void TearDown() override {
        // These two services are static and would otherwise outlive the test. The scene manager
        // was built on the runtime, so it goes before it, and the release queue is drained after
        // container, scenes and runtime are gone.
        services::assets::AssetsSystem::Reset();
        ScreenUtils::Reset();
        container.Reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    // The provider only stores the value and notifies nobody, so the change event is raised by
    // hand, after the new value is in place for listeners to read.
    void Turn(ScreenOrientation to) {
        orientation->orientation = to;
        ScreenUtils::OnScreenOrientationChanged().Raise();
    }
    using Ref = std::shared_ptr<services::assets::IAssetReference>;
    static Ref Asset(std::string key) { return std::make_shared<services::assets::KeyAssetReference>(std::move(key)); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<SettableOrientation> orientation;
    engine::Ref<engine::Container> container;
    engine::Ref<testing::HeldAssetsLoader> loader;
    engine::Ref<testing::RecipeInstantiater> instantiater;
    engine::SceneObject* uiRoot = nullptr;
};

TEST_F(ViewFactoryTest, ViewsGoUnderTheDefaultParentAndAreAllReleasedWithTheFactory) {
    ViewFactory factory(container, uiRoot);
    auto* first = factory.Create<PanelView>("panel-any");
    auto* second = factory.Create<PanelView>("panel-any", nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Parent(), uiRoot);
    EXPECT_NE(first, second);

    // Position 0 means the text starts this way; the rest holds the type name from typeid, which
    // differs between compilers.
    EXPECT_EQ(ErrorOf([&] { factory.Create<PanelView>(""); }).find("key can`t be null or empty, for create"), 0u);
    auto missing = ErrorOf([&] { factory.Create<PanelView>("bare"); });
    EXPECT_NE(missing.find("View 'bare' with type '"), std::string::npos);
    EXPECT_NE(missing.find("PanelView"), std::string::npos);
    EXPECT_EQ(factory.LoadedAssets().at("panel-any").size(), 2u);
    // The handle is recorded before the view is looked up, so the failed "bare" call still counts
    // 1, while the empty key was rejected before anything was loaded.
    EXPECT_EQ(factory.LoadedAssets().at("bare").size(), 1u);

    factory.Dispose();
    // The second call finds the disposed flag set and releases nothing again.
    factory.Dispose();
    Frame();
    EXPECT_EQ(uiRoot->ChildCount(), 0u);
}

TEST_F(ViewFactoryTest, BoundViewsFollowTheOrientationAndAnAnyOrientationViewSurvivesTurning) {
    auto screens = engine::New<ScreensViewContainer>();
    screens->viewBinds.emplace_back(ScreenType::Settings, Asset("panel-portrait"), ViewOrientation::Vertical);
    screens->viewBinds.emplace_back(ScreenType::Settings, Asset("panel-landscape"), ViewOrientation::Horizontal);
    screens->viewBinds.emplace_back(ScreenType::Printables, Asset("panel-any"), ViewOrientation::None);
    // SignIn has only a landscape asset, which gives the missing-orientation error below; SignUp
    // has a bind without an asset, which gives the null one.
    screens->viewBinds.emplace_back(ScreenType::SignIn, Asset("panel-landscape"), ViewOrientation::Horizontal);
    screens->viewBinds.emplace_back(ScreenType::SignUp, nullptr, ViewOrientation::None);
    loader->assets["ScreensViewContainer"] = screens;

    ScreenViewFactory factory(container, "ScreensViewContainer", uiRoot);
    auto* settings = factory.Create<PanelView>(ScreenType::Settings);
    auto* printables = factory.Create<PanelView>(ScreenType::Printables);
    // The provider starts in Portrait, so Settings resolves to its Vertical bind.
    EXPECT_EQ(instantiater->made, (std::vector<std::string>{"panel-portrait", "panel-any"}));
    EXPECT_EQ(loader->loads, 1);  // the container is loaded once

    Turn(ScreenOrientation::LandscapeLeft);
    // Turning releases the portrait-only view at once, while the None bind fits both ways and its
    // view stays.
    EXPECT_TRUE(IsNullView(settings));
    EXPECT_FALSE(IsNullView(printables));
    factory.Create<PanelView>(ScreenType::Settings);
    EXPECT_EQ(instantiater->made.back(), "panel-landscape");

    Turn(ScreenOrientation::Portrait);
    EXPECT_EQ(ErrorOf([&] { factory.Create<PanelView>(ScreenType::SignIn); }),
              "View binds: SignIn not found for Orientation: Portrait in Container: ScreensViewContainer");
    EXPECT_EQ(ErrorOf([&] { factory.Create<PanelView>(ScreenType::Survey); }),
              "View binds not found. Bind: Survey, Container: ScreensViewContainer");
    EXPECT_EQ(ErrorOf([&] { factory.Create<PanelView>(ScreenType::SignUp); }),
              "View is null. Bind: SignUp, Container: ScreensViewContainer");

    // An unknown container id is reported by Create, not by the constructor; an empty id is
    // refused by the constructor itself.
    ScreenViewFactory nowhere(container, "Missing", uiRoot);
    EXPECT_EQ(ErrorOf([&] { nowhere.Create<PanelView>(ScreenType::Settings); }),
              "View container not exist. Container: Missing");
    EXPECT_EQ(ErrorOf([&] { ScreenViewFactory(container, "", uiRoot); }), "containerId can`t be empty!");
    factory.Dispose();
    nowhere.Dispose();
}

TEST_F(ViewFactoryTest, ASingleInstanceFactoryKeepsOneViewAlive) {
    SingleInstanceViewFactory factory(container, uiRoot);
    auto* first = factory.Create<PanelView>("panel-any");
    EXPECT_EQ(factory.Create<PanelView>("panel-any"), first);
    auto* other = factory.Create<PanelView>("panel-b");
    EXPECT_NE(other, nullptr);
    // No frame has run yet: IsNullView already counts a view whose object is about to be
    // destroyed.
    EXPECT_TRUE(IsNullView(first));
    EXPECT_EQ(factory.LoadedAssets().size(), 1u);
    EXPECT_EQ(instantiater->made, (std::vector<std::string>{"panel-any", "panel-b"}));
    factory.Dispose();
}

// What the screen factory builds, constructed by the container.
class Model final : public engine::Object {
public:
    void Construct(int seed) { value = seed; }
    int value = 0;
};
class DefaultModel final : public engine::Object {
public:
    void Construct() {}
};
class Adapter final : public engine::Object {
public:
    // The view and model come from the factory, the label and number from the caller's arguments.
    void Construct(engine::Ref<PanelView> view, engine::Ref<DefaultModel> model, std::string label, int number) {
        this->view = view.Raw();
        this->model = model;
        this->label = std::move(label);
        this->number = number;
    }
    PanelView* view = nullptr;
    engine::Ref<DefaultModel> model;
    std::string label;
    int number = 0;
};
class Controller final : public engine::Object {
public:
    void Construct(engine::Ref<PanelView> view) { this->view = view.Raw(); }
    PanelView* view = nullptr;
};

TEST_F(ViewFactoryTest, TheScreenFactoryHandsTheViewAndArgumentsToWhatItConstructs) {
    ScreenFactory factory(container, std::make_shared<ViewFactory>(container, uiRoot));
    auto controller = factory.Build<Controller, PanelView>("panel-any");
    ASSERT_NE(controller->view, nullptr);

    auto adapter = factory.BuildAdapter<Adapter, PanelView, DefaultModel>("panel-b", nullptr,
                                                                          engine::Arguments(std::string("hi"), 7), {});
    EXPECT_NE(adapter->view, nullptr);
    EXPECT_TRUE(adapter->model);
    EXPECT_EQ(adapter->label, "hi");
    EXPECT_EQ(adapter->number, 7);

    // No view is involved here: 5 goes from the arguments through Construct into value.
    auto model = factory.Build<Model>(engine::Arguments(5));
    EXPECT_EQ(model->value, 5);
    EXPECT_THROW(ScreenFactory(container, nullptr), std::invalid_argument);

    factory.Dispose();
    // Disposing the screen factory also released the views its view factory made.
    EXPECT_TRUE(IsNullView(controller->view));
}

}  // namespace
}  // namespace ui::core
