/*
 * Builds the survey preview bar and runs the preview behind it. Register hands DevelopmentPanels a
 * builder that lays out the bar and gives the component its button handles; on start the component
 * collects the surveys, listens to the buttons and opens the first survey. A press of a step or
 * survey button takes an entry from the active provider to ShowScreen, which replaces the
 * DevContext, requests the entry's orientation and shows the screen from the answer. The count in
 * _shownEntry ties each answer to the entry that asked for it. Construct has to run before
 * OnStarted, which throws without a configs provider.
 */
#include "ui/development/window_invoker_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <stdexcept>

namespace ui::development {

namespace {

using Kit = tools::KitDrawing;

// Sibling places of the two holders among the scene's roots: after everything the app made.
constexpr size_t WindowsSiblingIndex = 10000;
constexpr size_t PopupsSiblingIndex = 10001;

}  // namespace

// --- DevContext

DevContext::DevContext(std::shared_ptr<core::UIContext> context, engine::Handle<engine::SceneObject> windowParent,
                       engine::Handle<engine::SceneObject> popUpParent)
    : _context(std::move(context)), _windowParent(windowParent), _popUpParent(popUpParent) {
    // Tests the member, because the parameter was moved from and is already empty here.
    if (!_context) throw std::invalid_argument("context can`t be null");
}

void DevContext::Enable(bool enabled) {
    for (auto* holder : {_windowParent.TryGet(), _popUpParent.TryGet()})
        if (holder) holder->SetActive(enabled);
}

// The destructor runs this, so resetting the owning pointer is enough to take an entry off the
// screen. Holders already gone or queued for destruction are skipped, and the emptied handles keep
// a second call from reaching them again.
void DevContext::ClearContext() {
    for (auto* holder : {_windowParent.TryGet(), _popUpParent.TryGet()})
        if (holder && !holder->IsDestroyQueued()) holder->Destroy();
    _windowParent = {};
    _popUpParent = {};
    if (_context) _context->Dispose();
}

// --- WindowInvokerView

void WindowInvokerView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>(),
              container.Resolve<std::shared_ptr<DevelopmentUiContext>>());
}

// Only the configs are required. A null contexts pointer is accepted here and later makes
// GetMenuContext return null, which ShowScreen reports as the menu not being open.
void WindowInvokerView::Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                  std::shared_ptr<DevelopmentUiContext> contexts) {
    if (!configs) throw std::invalid_argument("configs can`t be null");
    _configs = std::move(configs);
    _contexts = std::move(contexts);
}

void WindowInvokerView::OnStarted() {
    if (!_configs) throw std::logic_error("The window invoker was not constructed");
    _surveyWindowOpeningDataProvider = std::make_unique<SurveyWindowOpeningDataProvider>(*_configs);
    // Adds a click listener and stores the matching removal for OnDestroyed. The removal keeps the
    // handle and looks the button up again, since the button may be destroyed before the panel. An
    // empty handle is skipped, so a panel may lack a button.
    auto listen = [this](const engine::Handle<engine::Button>& button, std::function<void()> action) {
        auto* held = button.TryGet();
        if (!held) return;
        auto id = held->Clicked.Add(std::move(action));
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    };
    const bool surveys = _surveyWindowOpeningDataProvider->HasScreenData();
    if (auto* button = _surveyButton.TryGet()) button->SetInteractable(surveys);
    // The step buttons stay off until ShowScreen turns them on, which needs at least two entries.
    EnableStepButtons(false);
    listen(_nextKey, [this] { ShowNext(); });
    listen(_previousKey, [this] { ShowPrevious(); });
    // Without surveys no provider becomes active, so ShowNext and ShowPrevious return at once even
    // though their listeners are already added.
    if (!surveys) {
        if (auto* text = _flowIdText.TryGet()) text->SetText("No surveys in the settings");
        return;
    }
    listen(_surveyButton, [this] { SetSurveyWindowsMode(); });
    if (!_windowOpeningDataProvider) SetSurveyWindowsMode();
}

// Raising the count makes an orientation answer still on its way fail its comparison in
// ShowScreen, so it can't touch the context released here.
void WindowInvokerView::OnDestroyed() {
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    ++*_shownEntry;
    _currentDevContext.reset();
}

// Asks for the last opened entry, which doesn't move the index: pressing the button again rebuilds
// the survey on show instead of going back to the first.
void WindowInvokerView::SetSurveyWindowsMode() {
    if (!_surveyWindowOpeningDataProvider || !_surveyWindowOpeningDataProvider->HasScreenData()) return;
    _windowOpeningDataProvider = _surveyWindowOpeningDataProvider.get();
    ShowScreen(_windowOpeningDataProvider->GetLastOpenedWindowData());
}

void WindowInvokerView::ShowNext() {
    if (_windowOpeningDataProvider && _windowOpeningDataProvider->HasScreenData())
        ShowScreen(_windowOpeningDataProvider->GetNextWindowData());
}

void WindowInvokerView::ShowPrevious() {
    if (_windowOpeningDataProvider && _windowOpeningDataProvider->HasScreenData())
        ShowScreen(_windowOpeningDataProvider->GetPreviousWindowData());
}

void WindowInvokerView::EnableStepButtons(bool enabled) {
    for (const auto* key : {&_nextKey, &_previousKey})
        if (auto* button = key->TryGet()) button->SetInteractable(enabled);
}

// Creates the two scene roots and asks the app's preview hook for a context over them. Returns
// null without a hook, or when the hook gives no context; in that case both new roots are
// destroyed, as no DevContext exists yet to own them. The orientation changes only the name of the
// popups' root.
std::unique_ptr<DevContext> WindowInvokerView::GetMenuContext(bool landscape) {
    if (!_contexts || !_contexts->preview) return nullptr;
    auto& scene = Owner().GetScene();
    auto& windows = scene.CreateObject("DevelopmentWindows");
    windows.SetSiblingIndex(WindowsSiblingIndex);
    // The popups' root, as the menu's screens have theirs: 720 units on the shorter side.
    auto& popups = scene.CreateObject(landscape ? "DevelopmentPopupsHorizontal" : "DevelopmentPopupsVertical");
    popups.AddComponent<engine::RectTransform>();
    auto& canvas = popups.AddComponent<engine::Canvas>();
    canvas.mode = engine::CanvasMode::Overlay;
    canvas.sort.order = PopupsCanvasOrder;
    auto& scaler = popups.AddComponent<engine::CanvasScaler>();
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    scaler.referenceResolution = Kit::ReferenceResolution;
    // The size function is optional; without it the canvas is not fitted here.
    if (screenPixels) canvas.Fit(screenPixels());
    popups.SetSiblingIndex(PopupsSiblingIndex);
    auto context = _contexts->preview(windows, popups);
    if (!context) {
        windows.Destroy();
        popups.Destroy();
        return nullptr;
    }
    return std::make_unique<DevContext>(std::move(context), engine::Handle<engine::SceneObject>(&windows),
                                        engine::Handle<engine::SceneObject>(&popups));
}

void WindowInvokerView::ShowScreen(const WindowOpeningData& data) {
    // Raised before anything else, so that an answer to an earlier request is void from now on.
    // The old context is then released before the new one is built, so the roots of two entries
    // are never both held by the panel.
    ++*_shownEntry;
    _currentDevContext.reset();
    const bool landscape = data.ScreenOrientation == ::core::conditions::ScreenOrientation::LandscapeLeft;
    _currentDevContext = GetMenuContext(landscape);
    EnableStepButtons(false);
    if (!_currentDevContext) {
        foundation::DevLog::LogError(foundation::LogTags::Development(),
                                     "The surveys open over the menu's screens, which are not open");
        if (auto* text = _flowIdText.TryGet()) text->SetText("Open the menu first");
        // The provider's index has already moved to this entry, so the step buttons come back even
        // after a failure and the tester can go on or try again once the menu is open.
        EnableStepButtons(_windowOpeningDataProvider && _windowOpeningDataProvider->HasMultipleScreensData());
        return;
    }
    // Both holders stay hidden while the screen turns; the answer below shows them.
    _currentDevContext->Enable(false);
    // The weak pointer tells whether the panel still exists, the number whether its entry is still
    // the current one. For example, the first entry captures 1; if Next is pressed before the
    // answer comes, the count becomes 2, and the late answer finds 2 instead of 1 and does
    // nothing.
    std::weak_ptr<int> alive = _shownEntry;
    const int entry = *_shownEntry;
    // The value passes from one enumeration to the other by number, so both must number their
    // orientations alike. The entry is captured by value, which keeps it valid however late the
    // answer comes.
    foundation::ScreenUtils::SetOrientation(
        static_cast<foundation::ScreenOrientation>(static_cast<int32_t>(data.ScreenOrientation)),
        [this, alive, entry, data] {
            // The lock has to be tested first: when it fails the panel is gone, and reading
            // _currentDevContext through this would be invalid.
            if (auto shown = alive.lock(); !shown || *shown != entry || !_currentDevContext) return;
            _currentDevContext->Enable(true);
            if (auto* text = _flowIdText.TryGet()) text->SetText(data.CurrentFlowId);
            EnableStepButtons(_windowOpeningDataProvider && _windowOpeningDataProvider->HasMultipleScreensData());
            _currentDevContext->MenuContext().ShowScreen(data.ScreenKey, data.ScreenData);
        });
}

void WindowInvokerView::Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float Key = DebugConsole::TargetSize, Inset = 16, Gap = 12, KeyWidth = 170;
            auto& root = scene.CreateObject("WindowInvoker");
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.sort.order = DebugConsole::CanvasOrder;
            auto& scaler = root.AddComponent<engine::CanvasScaler>();
            scaler.referenceResolution = Kit::ReferenceResolution;
            scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
            canvas.Fit(screenPixels());
            // A bar along the top edge, so that the survey it opens shows beneath it.
            auto& bar = Kit::Child(root, "Bar");
            // The bar is Key + 32 units high and its centre lies Key / 2 + 16 below the top edge,
            // exactly half its height, so it sits flush with that edge.
            Kit::Place(bar, {0, 1}, {1, 1}, {0, -Key / 2 - Inset}, {0, Key + 2 * Inset});
            Kit::Fill(bar, ConsoleLook::Card(), nullptr);
            // Running left edge for the next key. Each left key moves it by 170 + 12 = 182, so it
            // goes 16, 198, 380 and ends at 562; the order of the key calls is therefore the order
            // on the bar. The key at the right leaves it alone.
            float left = Inset;
            auto key = [&](const std::string& name, const std::string& caption, glm::vec4 colour,
                           bool atRight) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(bar, name, caption, colour, fonts);
                if (atRight) {
                    Kit::Place(button.Owner(), {1, 0.5f}, {1, 0.5f}, {-Inset - KeyWidth / 2, 0}, {KeyWidth, Key});
                } else {
                    Kit::Place(button.Owner(), {0, 0.5f}, {0, 0.5f}, {left + KeyWidth / 2, 0}, {KeyWidth, Key});
                    left += KeyWidth + Gap;
                }
                return button;
            };
            auto& survey = key("SurveyButton", "Surveys", ConsoleLook::Chosen(), false);
            auto& previous = key("PreviousButton", "Previous", ConsoleLook::Key(), false);
            auto& next = key("NextButton", "Next", ConsoleLook::Key(), false);
            auto& close = key("CloseButton", "Close", ConsoleLook::Key(), true);
            auto& flow = Kit::Child(bar, "FlowId");
            const float right = Inset + KeyWidth + Gap;
            // Fills the space between the keys. With left = 562 and right = 198 the text is 760
            // units narrower than the bar and shifted by 182, so it starts 562 from the left edge
            // and ends 198 before the right one. It must come after all left keys, when left has
            // its final value.
            Kit::Place(flow, {0, 0}, {1, 1}, {(left - right) / 2, 0}, {-left - right, -2 * Inset});
            auto& flowText = ConsoleLook::WordsOn(flow, fonts, "", 30, true);

            auto& panel = root.AddComponent<WindowInvokerView>();
            panel.View = engine::Handle<engine::SceneObject>(&bar);
            panel.screenPixels = screenPixels;
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // These handles have to be set before OnStarted runs, because it skips a button whose
            // handle is empty and doesn't look again.
            panel._surveyButton = engine::Handle<engine::Button>(&survey);
            panel._previousKey = engine::Handle<engine::Button>(&previous);
            panel._nextKey = engine::Handle<engine::Button>(&next);
            panel._flowIdText = engine::Handle<engine::UiText>(&flowText);
            return panel;
        });
}

}  // namespace ui::development
