#include "menu/entry/menu_ui_contexts.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace menu::entry {

using ui::core::ScreenType;

bool MenuContextBase::HasScreen(ScreenType key) const {
    return std::find(_registered.begin(), _registered.end(), key) != _registered.end();
}

bool MenuContextBase::HasWindow(ScreenType key) const {
    return std::find(_windows.begin(), _windows.end(), key) != _windows.end();
}

void MenuContextBase::ShowScreen(const engine::EnumKey& screenKey, const ui::core::ScreenDataPtr& screenData) {
    if (screenKey.Is<ScreenType>() && !HasScreen(screenKey.As<ScreenType>())) {
        foundation::DevLog::LogWarning(foundation::LogTags::UI(),
                                       "The menu has no screen " + screenKey.ToString() + "; the request is refused");
        return;
    }
    UIContext::ShowScreen(screenKey, screenData);
}

void MenuContextBase::Build(engine::Container& container, MenuContextKind kind,
                            std::vector<std::pair<ScreenType, ui::core::ScreenControllerPtr>> extra,
                            ScreenType defaultWindow, engine::Handle<engine::SceneObject> screensRoot) {
    std::vector<ui::core::ScreenControllerPtr> windows;
    std::vector<ui::core::ScreenControllerPtr> popups;
    for (auto& [key, controller] : extra) {
        windows.push_back(controller);
        _registered.push_back(key);
        _windows.push_back(key);
    }
    MenuScreenSetup setup{container, *this, screensRoot};
    for (const auto& entry : MenuScreens::For(kind)) {
        if (HasScreen(entry.key)) continue;
        auto controller = entry.make(setup);
        if (!controller) continue;
        (entry.kind == MenuScreenKind::Window ? windows : popups).push_back(controller);
        _registered.push_back(entry.key);
        if (entry.kind == MenuScreenKind::Window) _windows.push_back(entry.key);
    }
    Initialize(std::move(windows), std::move(popups), engine::EnumKey(defaultWindow));
}

MenuUIContext::MenuUIContext(engine::Container& container, ui::core::ScreenControllerPtr gameSelection,
                             engine::Handle<engine::SceneObject> screensRoot) {
    Build(container, MenuContextKind::Main, {{ScreenType::GameSelection, std::move(gameSelection)}},
          ScreenType::GameSelection, screensRoot);
}

void MenuUIContext::Dispose() {
    if (IsDisposed()) return;
    UIContext::Dispose();
}

AuthenticationUIContext::AuthenticationUIContext(engine::Container& container,
                                                 engine::Handle<engine::SceneObject> screensRoot) {
    Build(container, MenuContextKind::Authentication, {}, ScreenType::None, screensRoot);
}

}  // namespace menu::entry
