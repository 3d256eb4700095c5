#pragma once
// The window invoker panel: a bar over the app that steps through every in-app survey the settings
// define and shows each, with its own test data, in a private UI context of its own over the
// menu's screens, so that a tester sees every survey without waiting for its rule.

#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"
#include "ui/development/popup_test_panel.hpp"
#include "ui/development/window_opening_data.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace ui::development {

// One shown entry's screens: the private UI context and the two objects that hold its windows and
// its popups.
class DevContext final {
public:
    DevContext(std::shared_ptr<core::UIContext> context, engine::Handle<engine::SceneObject> windowParent,
               engine::Handle<engine::SceneObject> popUpParent);
    ~DevContext() { ClearContext(); }
    DevContext(const DevContext&) = delete;
    DevContext& operator=(const DevContext&) = delete;

    core::IUIContext& MenuContext() const { return *_context; }
    // Shows or hides both holders.
    void Enable(bool enabled);
    // Destroys both holders and disposes the context; once.
    void ClearContext();

private:
    std::shared_ptr<core::UIContext> _context;
    engine::Handle<engine::SceneObject> _windowParent;
    engine::Handle<engine::SceneObject> _popUpParent;
};

class WindowInvokerView final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/WindowInvoker";
    // Under the console's canvas, over every screen of the app.
    static constexpr int PopupsCanvasOrder = 30990;

    engine::Handle<engine::Button> _nextKey, _previousKey, _surveyButton;
    engine::Handle<engine::UiText> _flowIdText;
    // The screen's size in pixels, for the popups' canvas.
    std::function<glm::ivec2()> screenPixels;

    // The configs provider and the app's hooks to its screens, bound in the container.
    void Construct(engine::Container& container) override;
    void Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                   std::shared_ptr<DevelopmentUiContext> contexts);

    // Clears the last entry's context, builds a new one, turns the screen to the entry's orientation
    // and, once it has turned, shows the entry's screen there. Logs an error and shows nothing when
    // the menu is not open.
    void ShowScreen(const WindowOpeningData& data);
    // Each does nothing while no mode is active.
    void ShowNext();
    void ShowPrevious();
    void SetSurveyWindowsMode();

    const SurveyWindowOpeningDataProvider* SurveyProvider() const noexcept {
        return _surveyWindowOpeningDataProvider.get();
    }
    DevContext* CurrentContext() const noexcept { return _currentDevContext.get(); }

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<DevContext> GetMenuContext(bool landscape);
    void EnableStepButtons(bool enabled);

    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<DevelopmentUiContext> _contexts;
    std::unique_ptr<SurveyWindowOpeningDataProvider> _surveyWindowOpeningDataProvider;
    WindowOpeningDataProvider* _windowOpeningDataProvider = nullptr;
    std::unique_ptr<DevContext> _currentDevContext;
    std::vector<std::function<void()>> _unlisten;
    // Ends an orientation request's answer that comes after the panel or its entry has gone.
    std::shared_ptr<int> _shownEntry = std::make_shared<int>(0);
};

}  // namespace ui::development
