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
#include "ui/invokers/screen_invokers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace ui::invokers {
namespace {

using engine::SceneObject;
using ui::core::ScreenType;

glm::vec4 Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}
const glm::vec4 Sky = Hex(0x5BB8FF), Leaf = Hex(0x6FCF6A), LeafDark = Hex(0x47A84F), Coral = Hex(0xFF7A6B),
                Sun = Hex(0xFFD449), Ink = Hex(0x2E2A5A), Paper = Hex(0xFFF9EC);

// A white rounded rectangle, sliced at its corners, tinted by the image colour.
engine::Ref<engine::Sprite> RoundedSprite() {
    constexpr int Size = 64, Radius = 24;
    engine::Image image(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            float cx = std::clamp(x + 0.5f, float(Radius), float(Size - Radius));
            float cy = std::clamp(y + 0.5f, float(Radius), float(Size - Radius));
            float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            auto alpha = static_cast<uint8_t>(std::clamp(Radius - distance + 0.5f, 0.0f, 1.0f) * 255);
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    auto texture = engine::Texture::FromImage(std::move(image));
    float b = Radius;
    return engine::New<engine::Sprite>(texture, engine::PixelRect{0, 0, Size, Size}, glm::vec2(0.5f),
                                       engine::PixelsPerUnit, engine::SpriteBorder{b, b, b, b});
}

// A screen's view: its canvas, and the one button the test taps.
class DemoView final : public ui::core::BaseScreenView {
public:
    engine::Handle<engine::Button> action;
};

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
        Unsubscribe();
        _listener = View()->action->Clicked.Add([this] { _onAction(*this); });
    }
    void Unsubscribe() override {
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
        bool IsFit(const ::core::conditions::WindowCondition&, const std::optional<std::string>&,
                   const std::optional<std::string>& next) override {
            return next == "Settings";
        }
    };
    explicit WelcomeInvoker(std::shared_ptr<ui::core::IUIContext> context)
        : BaseScreenInvoker(ScreenType::Information, std::move(context), std::make_shared<ToSettings>(),
                            {Condition()}) {}
    bool TryToInvoke(const ui::core::OptionalScreenKey& previous, const engine::EnumKey& next) override {
        const ::core::conditions::WindowCondition* fit = nullptr;
        if (!IsTransitionFit(previous, next, fit)) return false;
        ShowScreen(*fit, std::make_shared<ui::core::ScreenData>(next.Name()));
        return true;
    }

private:
    static ::core::conditions::WindowCondition Condition() {
        ::core::conditions::WindowCondition condition;
        condition.Id = "welcome_on_settings";
        return condition;
    }
};

class ScreenFlowTest : public ::core::testing::CoreTest {
protected:
    static engine::Window& SharedWindow() {
        static engine::Window* const window = [] {
            engine::WindowOptions options;
            options.size = {640, 640};
            options.offscreen = true;
            return engine::Window::Create(options).Detach();
        }();
        return *window;
    }
    void SetUp() override {
        CoreTest::SetUp();
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
        auto& window = SharedWindow();
        window.SetSize({640, 360});
        window.MakeCurrent();
        window.PollEvents();
        runtime = std::make_unique<engine::Runtime>(engine::New<engine::SteppedClock>());
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime, window);
        render->SetPresents(false);
        events = std::make_unique<engine::EventSystem>(*runtime, &window);
        scenes->CreateScene("menu");
        fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        rounded = RoundedSprite();
    }
    void TearDown() override {
        mediator.Dispose();
        if (context) context->Dispose();
        context.reset();
        events.reset();
        render.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
        CoreTest::TearDown();
    }

    SceneObject& Create(const std::string& name, SceneObject* parent) {
        return scenes->ActiveScene().CreateObject(name, parent);
    }
    engine::RectTransform& Rect(SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                                glm::vec2 size) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (!rect) rect = &object.AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return *rect;
    }
    engine::UiImage& Shape(SceneObject& object, glm::vec4 color, bool roundedShape) {
        auto& image = object.AddComponent<engine::UiImage>();
        image.color = color;
        if (roundedShape) {
            image.sprite = rounded;
            image.type = engine::SpriteDrawMode::Sliced;
        }
        return image;
    }
    void Label(SceneObject& parent, const std::string& text, float size, glm::vec4 color, glm::vec2 position = {0, 0},
               glm::vec2 box = {0, 0}) {
        auto& object = Create("Label", &parent);
        if (box == glm::vec2(0))
            Rect(object, {0, 0}, {1, 1}, position, {0, 0});
        else
            Rect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
        auto& label = object.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = size;
        settings.color = color;
        settings.vertical = engine::VerticalAlignment::Middle;
        settings.horizontal = engine::HorizontalAlignment::Center;
        label.SetSettings(settings);
        label.SetText(text);
        label.raycastTarget = false;
    }
    engine::Button& PillButton(SceneObject& parent, const std::string& text, glm::vec4 color, glm::vec4 textColor,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        auto& object = Create(text + "Button", &parent);
        Rect(object, anchor, anchor, position, size);
        auto& image = Shape(object, color, true);
        auto& button = object.AddComponent<engine::Button>();
        // The button tints its image by state: its own colour at rest, darker while pressed.
        button.targetGraphic = &image;
        button.colors.normal = button.colors.highlighted = button.colors.selected = color;
        button.colors.pressed = {glm::vec3(color) * 0.85f, 1};
        image.color = color;  // the button showed its first state with the default colours
        Label(object, text, 30, textColor);
        return button;
    }
    // A screen view on its own canvas: a window fills the screen, a popup dims it under a card.
    DemoView* BuildWindow(const std::string& title, glm::vec4 background, const std::string& action,
                          glm::vec4 actionColor, glm::vec2 actionAnchor, glm::vec2 actionPosition, int order) {
        auto& root = Create(title + "View", nullptr);
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sort.order = order;
        canvas.Fit(SharedWindow().Size());
        auto& back = Create("Background", &root);
        Rect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Shape(back, background, false);
        Label(root, title, 56, Ink, {0, -60}, {600, 80});
        auto& titleRect = *root.Children().back()->GetComponent<engine::RectTransform>();
        titleRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        auto& view = root.AddComponent<DemoView>();
        view.Validate();
        view.action = &PillButton(root, action, actionColor, Ink, actionAnchor, actionPosition, {220, 80});
        return &view;
    }
    DemoView* BuildPopup() {
        auto& root = Create("InformationView", nullptr);
        auto& canvas = root.AddComponent<engine::Canvas>();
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
        view.action = &PillButton(card, "OK", Coral, Paper, {0.5f, 0.5f}, {0, -55}, {160, 72});
        return &view;
    }

    void Build() {
        context = std::make_shared<ui::core::UIContext>();
        auto home = engine::New<DemoController>(
            ScreenType::GameSelection,
            [this] { return BuildWindow("Pello", Sky, "Settings", Sun, {0.5f, 0.5f}, {0, -20}, 0); },
            [](DemoController& c) { c.RequestScreen(ScreenType::Settings, std::string("GameSelection")); });
        auto settings = engine::New<DemoController>(
            ScreenType::Settings, [this] { return BuildWindow("Settings", Leaf, "Back", Paper, {0, 0}, {140, 70}, 1); },
            [](DemoController& c) { c.RequestPreviousWindow(nullptr); });
        auto information = engine::New<DemoController>(
            ScreenType::Information, [this] { return BuildPopup(); }, [](DemoController& c) { c.DestroyView(); });
        context->Initialize({home, settings}, {information}, ScreenType::GameSelection);
        mediator.Initialize(context, {std::make_shared<WelcomeInvoker>(context)});
        context->ShowScreen(ScreenType::GameSelection, nullptr);
    }
    // Screen pixels from the bottom left.
    void TapAt(glm::vec2 position) {
        events->Tap(position);
        runtime->Step(1.0f / 60);
    }
    engine::Image Shot(const std::string& name) {
        runtime->Step(1.0f / 60);
        auto image = render->GetRenderer().ReadScreen(SharedWindow().Size());
        const char* folder = std::getenv("PELLO_PICTURES");
        image.SavePng(std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png"));
        return image;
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

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::EventSystem> events;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<engine::Sprite> rounded;
    std::shared_ptr<ui::core::UIContext> context;
    UIContextTransitionScreenInvokeMediator mediator;
};

using Names = std::vector<std::string>;

TEST_F(ScreenFlowTest, TapsOpenWindowsAPopupFromTheScreenChangeCloseItFromItsButtonAndGoBack) {
    for (bool portrait : {false, true}) {
        SharedWindow().SetSize(portrait ? glm::ivec2{360, 640} : glm::ivec2{640, 360});
        Build();
        glm::vec2 screen = SharedWindow().Size();
        std::string turn = portrait ? "portrait" : "landscape";
        Shot("screens_home_" + turn);

        TapAt({screen.x / 2, screen.y / 2 - 20});  // "Settings"
        EXPECT_EQ(BackStack(), (Names{"GameSelection", "Settings"}));
        EXPECT_EQ(OpenScreens(), (Names{"Settings", "Information"}));  // opened inside the change
        Shot("screens_popup_" + turn);

        TapAt({screen.x / 2, screen.y / 2 - 55});  // "OK": the popup destroys its own view
        Shot("screens_settings_" + turn);
        TapAt({screen.x / 2, screen.y / 2 - 55});  // where the popup was: nothing there now
        EXPECT_EQ(BackStack(), (Names{"GameSelection", "Settings"}));

        TapAt({140, 70});  // "Back"
        EXPECT_EQ(BackStack(), (Names{"GameSelection"}));
        EXPECT_EQ(OpenScreens(), (Names{"GameSelection"}));
        EXPECT_EQ(::core::conditions::ConditionsCounterRegister::GetCounter("Information", false), portrait ? 2 : 1);

        mediator.Dispose();
        context->Dispose();
        auto roots = scenes->ActiveScene().Roots();
        for (auto& object : roots) object->Destroy();
        runtime->Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace ui::invokers
