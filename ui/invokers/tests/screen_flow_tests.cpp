// The screen framework end to end on a drawn window: taps on real buttons open windows, go back,
// open a popup from inside a screen change, and close a popup from its own button.
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/window/window.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ui::invokers {
namespace {

using engine::SceneObject;
using ui::core::ScreenType;

using ui::testing::Hex;

// Scales red, green and blue by 0.8 and makes the result opaque: (1, 0.5, 0) becomes (0.8, 0.4, 0)
// with alpha 1.
glm::vec4 Darker(glm::vec4 color) { return {glm::vec3(color) * 0.8f, 1}; }
const glm::vec4 Sky = Hex(0x5BB8FF), Leaf = Hex(0x6FCF6A), LeafDark = Hex(0x47A84F), Coral = Hex(0xFF7A6B),
                Sun = Hex(0xFFD449), Ink = Hex(0x2E2A5A), Paper = Hex(0xFFF9EC);

// A screen's view: its canvas, and the one button the test taps.
class DemoView final : public ui::core::BaseScreenView {
public:
    engine::Handle<engine::Button> action;
};

// One class serves all three demo screens: the builder supplies the view and the callback decides
// what a tap on its button does. The using-declarations make the base's requests callable from
// those callbacks.
class DemoController final : public ui::core::ScreenController<DemoView> {
public:
    using Builder = std::function<DemoView*()>;
    DemoController(ScreenType key, Builder builder, std::function<void(DemoController&)> onAction)
        : _key(key), _builder(std::move(builder)), _onAction(std::move(onAction)) {}

    ScreenType ScreenKey() const override { return _key; }
    void Initialize(const ui::core::ScreenDataPtr&) override {
        View()->Show();
        Subscribe();
    }
    void Complete() override {
        // The popup's button destroys its own view, so completion can arrive with no view left to
        // hide or unsubscribe from.
        if (IsNullView()) return;
        View()->Hide();
        Unsubscribe();
    }
    using ScreenController::DestroyView;
    using ScreenController::RequestPreviousWindow;
    using ScreenController::RequestScreen;

protected:
    DemoView* CreateView() override { return _builder(); }
    void Subscribe() override {
        // Removes any earlier listener first, so initialising the screen again does not make one
        // tap run the action twice.
        Unsubscribe();
        _listener = View()->action->Clicked.Add([this] { _onAction(*this); });
    }
    void Unsubscribe() override {
        // A destroyed view takes its button with it, so there is nothing to remove from; the id is
        // still cleared, ready for the next Subscribe.
        if (_listener != 0 && !IsNullView()) View()->action->Clicked.Remove(_listener);
        _listener = 0;
    }

private:
    ScreenType _key;
    Builder _builder;
    std::function<void(DemoController&)> _onAction;
    engine::ListenerId _listener = 0;
};

// Opens the information popup whenever the settings window opens.
class WelcomeInvoker final : public BaseScreenInvoker, public ITransitionScreenInvoker {
public:
    class ToSettings final : public ::core::condition_checker::IWindowConditionChecker {
    public:
        // Looks only at the next window and ignores the condition itself. An empty optional never
        // equals the text, so a missing name does not fit.
        bool IsFit(const ::core::conditions::WindowCondition&, const std::optional<std::string>&,
                   const std::optional<std::string>& next) override {
            return next == "Settings";
        }
    };
    // Passes exactly one condition although the checker ignores its content, because the base
    // refuses every change when its list is empty.
    explicit WelcomeInvoker(std::shared_ptr<ui::core::IUIContext> context)
        : BaseScreenInvoker(ScreenType::Information, std::move(context), std::make_shared<ToSettings>(),
                            {Condition()}) {}
    bool TryToInvoke(const ui::core::OptionalScreenKey& previous, const engine::EnumKey& next) override {
        const ::core::conditions::WindowCondition* fit = nullptr;
        if (!IsTransitionFit(previous, next, fit)) return false;
        // The popup's data names the window that has just opened, here "Settings", as the place it
        // was opened from.
        ShowScreen(*fit, std::make_shared<ui::core::ScreenData>(next.Name()));
        return true;
    }

private:
    static ::core::conditions::WindowCondition Condition() {
        ::core::conditions::WindowCondition condition;
        // ShowScreen records and counts this id. The test below reads another counter, the one
        // kept under the screen's name.
        condition.Id = "welcome_on_settings";
        return condition;
    }
};

class ScreenFlowTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        // The base fixture is set up first. The counters and the buffer are static, so they are
        // reset around each test to keep results from leaking between tests.
        TapTest::SetUp();
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
    }
    void TearDown() override {
        // The mediator lets go of the context before the context is disposed, and both go before
        // the base fixture is torn down. After a test that has already disposed them, this call
        // finds nothing to do.
        mediator.Dispose();
        // Null when a test ended before Build created the context.
        if (context) context->Dispose();
        context.reset();
        TapTest::TearDown();
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
    }

    engine::RectTransform& Rect(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                                glm::vec2 size) {
        return engine::testing::PlaceRect(object, anchorMin, anchorMax, position, size);
    }
    engine::UiImage& Shape(SceneObject& object, glm::vec4 color, bool roundedShape) {
        // An empty sprite reference gives a plain rectangle; the fixture's rounded sprite is used
        // only on request.
        return engine::testing::AddShape(object, color, roundedShape ? rounded : engine::Ref<engine::Sprite>());
    }
    // A screen view on its own canvas: a window fills the screen, a popup dims it under a card.
    DemoView* BuildWindow(const std::string& title, glm::vec4 background, const std::string& action,
                          glm::vec4 actionColor, glm::vec2 actionAnchor, glm::vec2 actionPosition, int order) {
        auto& root = Create(title + "View", nullptr);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sort.order = order;
        // Fitted to the window's size at this moment, so the window must be resized before the
        // screens are built.
        canvas.Fit(SharedWindow().Size());
        auto& back = Create("Background", &root);
        // Anchors at opposite corners with no extra size stretch the background over the whole
        // canvas.
        Rect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Shape(back, background, false);
        Label(root, title, 56, Ink, {0, -60}, {600, 80});
        // Relies on Label having just added its object as the root's last child; a child created
        // in between would be moved instead.
        auto& titleRect = *root.Children().back()->GetComponent<engine::RectTransform>();
        // Ties the title to the middle of the top edge, so it keeps its distance from the top in
        // both orientations.
        titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        auto& view = root.AddComponent<DemoView>();
        view.Validate();
        view.action =
            &PillButton(root, action, actionColor, Darker(actionColor), actionAnchor, actionPosition, {220, 80});
        return &view;
    }
    DemoView* BuildPopup() {
        auto& root = Create("InformationView", nullptr);
        auto& canvas = root.AddComponent<engine::Canvas>();
        // Above the windows, which use orders 0 and 1, so the popup is drawn over either of them.
        canvas.sort.order = 10;
        canvas.Fit(SharedWindow().Size());
        auto& dim = Create("Dim", &root);
        Rect(dim, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Shape(dim, {Ink.r, Ink.g, Ink.b, 0.55f}, false);
        auto& card = Create("Card", &root);
        Rect(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 250});
        Shape(card, Paper, true);
        Label(card, "Hello, Tibo here!", 34, Ink, {0, 50}, {320, 60});
        auto& view = root.AddComponent<DemoView>();
        view.Validate();
        // The button is a child of the card, which sits at the canvas centre; the test therefore
        // taps 55 below the middle of the screen.
        view.action = &PillButton(card, "OK", Coral, Darker(Coral), {0.5f, 0.5f}, {0, -55}, {160, 72}, Paper);
        return &view;
    }

    // Makes the three controllers, registers two as windows and one as a popup, then opens the
    // home window. The lambdas capture the fixture, which must outlive the controllers.
    void Build() {
        context = std::make_shared<ui::core::UIContext>();
        auto home = engine::New<DemoController>(
            ScreenType::GameSelection,
            [this] { return BuildWindow("Pello", Sky, "Settings", Sun, {0.5f, 0.5f}, {0, -20}, 0); },
            [](DemoController& c) { c.RequestScreen(ScreenType::Settings, std::string("GameSelection")); });
        auto settings = engine::New<DemoController>(
            ScreenType::Settings, [this] { return BuildWindow("Settings", Leaf, "Back", Paper, {0, 0}, {140, 70}, 1); },
            [](DemoController& c) { c.RequestPreviousWindow(nullptr); });
        // The popup closes by destroying its own view from inside its button's click, without
        // asking the context for another window.
        auto information = engine::New<DemoController>(
            ScreenType::Information, [this] { return BuildPopup(); }, [](DemoController& c) { c.DestroyView(); });
        context->Initialize({home, settings}, {information}, ScreenType::GameSelection);
        // Connected before the first screen opens, so the home window is offered to the invoker
        // too; it refuses, as the name is not "Settings".
        mediator.Initialize(context, {std::make_shared<WelcomeInvoker>(context)});
        context->ShowScreen(ScreenType::GameSelection, nullptr);
    }
    std::vector<std::string> BackStack() const {
        std::vector<std::string> names;
        for (auto& key : context->PreviousWindowsStack()) names.push_back(key.Name());
        return names;
    }
    std::vector<std::string> OpenScreens() const {
        std::vector<std::string> names;
        for (auto& key : context->CurrentScreensStack()) names.push_back(key.Name());
        return names;
    }

    std::shared_ptr<ui::core::UIContext> context;
    UIContextTransitionScreenInvokeMediator mediator;
};

using Names = std::vector<std::string>;

TEST_F(ScreenFlowTest, TapsOpenWindowsAPopupFromTheScreenChangeCloseItFromItsButtonAndGoBack) {
    // Both orientations run inside one test, so SetUp does not run between them and the static
    // counters carry over.
    for (bool portrait : {false, true}) {
        // Must precede Build, whose canvases take the window's size.
        SharedWindow().SetSize(portrait ? glm::ivec2{360, 640} : glm::ivec2{640, 360});
        Build();
        glm::vec2 screen = SharedWindow().Size();
        std::string turn = portrait ? "portrait" : "landscape";
        Shot("screens_home_" + turn);

        // Matches the button's offset of -20 from the centre: (320, 160) in landscape and (180,
        // 300) in portrait.
        Tap({screen.x / 2, screen.y / 2 - 20});  // "Settings"
        // The back stack includes the current window as its last entry, and the popup is not part
        // of it.
        EXPECT_EQ(BackStack(), (Names{"GameSelection", "Settings"}));
        EXPECT_EQ(OpenScreens(), (Names{"Settings", "Information"}));  // opened inside the change
        Shot("screens_popup_" + turn);

        Tap({screen.x / 2, screen.y / 2 - 55});  // "OK": the popup destroys its own view
        Shot("screens_settings_" + turn);
        // In landscape this is (320, 125), away from the Back button placed at (140, 70). An
        // unchanged back stack shows that the tap reached no leftover popup button and did not go
        // back.
        Tap({screen.x / 2, screen.y / 2 - 55});  // where the popup was: nothing there now
        EXPECT_EQ(BackStack(), (Names{"GameSelection", "Settings"}));

        // Back is anchored to the lower left corner, so its position is the same in both
        // orientations.
        Tap({140, 70});  // "Back"
        EXPECT_EQ(BackStack(), (Names{"GameSelection"}));
        EXPECT_EQ(OpenScreens(), (Names{"GameSelection"}));
        // One popup opening per pass: 1 after landscape, 2 after portrait. Returning home must not
        // add another.
        EXPECT_EQ(::core::conditions::ConditionsCounterRegister::GetCounter("Information", false), portrait ? 2 : 1);

        mediator.Dispose();
        context->Dispose();
        // Walks a copy of the root list, so destroying objects cannot disturb the loop.
        auto roots = scenes->ActiveScene().Roots();
        for (auto& object : roots) object->Destroy();
        // Runs one frame after the destruction, before the next pass builds its own screens.
        runtime->Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace ui::invokers
