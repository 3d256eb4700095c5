/*
 * Puts the developer options of one scene component into the debug console and takes them out
 * again. Initialize and Complete are a pair guarded by one flag, and between them the component
 * keeps the options it added and its listeners on the panels. Those listeners hide the console
 * while a panel is shown.
 */
#include "ui/development/development_configurator.hpp"

#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"

namespace ui::development {

using ::core::development::Development;

void DevelopmentConfigurator::OnDestroyed() {
    if (_registered) Development::RemoveConfigurator(*this);
    _registered = false;
    // Unregistered while the mode was off, or never registered: nothing of it may stay behind.
    if (_isInitialized) Complete();
}

void DevelopmentConfigurator::OnStarted() {
    if (DontDestroyable) engine::SceneManager::Current().DontDestroyOnLoad(Owner());
    _registered = true;
    Development::AddConfigurator(*this);
}

void DevelopmentConfigurator::Initialize() {
    if (_isInitialized) return;
    auto* console = DebugConsole::Current();
    // The flag is still false here, so a later call can try again.
    if (!console) {
        foundation::DevLog::LogError(LogTag, "There is no debug console to put the developer options in");
        return;
    }
    _isInitialized = true;
    // Harmless when another configurator has already done it.
    console->Initialize();
    for (const auto& option : developmentOptions) {
        if (option.IsDevelopmentBuildOnly && !Development::IsDevelopmentBuild) continue;
        auto feature = option.Feature;
        if (!feature) continue;
        // The listener keeps a plain pointer, so the feature must live until Complete.
        if (auto* panel = dynamic_cast<IDevelopmentPanel*>(feature.get()))
            _panelListeners.push_back(
                {panel, {panel->Shown.Add([this] { OnShowPanel(); }), panel->Closed.Add([this] { OnHidePanel(); })}});
        // The container is the one set at this moment; a later change does not reach options
        // already made.
        auto* container = _diContainer;
        // Parts are injected at each press, before Invoke, so their Construct has to bear
        // repeating.
        auto made = ConsoleOption::Action(option.Name, option.Category, 0, [feature, container] {
            if (container)
                if (auto* injected = dynamic_cast<IInjectedDevelopmentPart*>(feature.get()))
                    injected->Construct(*container);
            feature->Invoke();
        });
        _optionsDefinitions.push_back(made);
        console->AddOption(made);
    }
    for (const auto& custom : customOptionDefinitions) {
        if (custom.IsDevelopmentBuildOnly && !Development::IsDevelopmentBuild) continue;
        auto option = custom.Option();
        if (!option) continue;
        _optionsDefinitions.push_back(option);
        console->AddOption(option);
    }
}

// The order matters: the options leave the console first, because its Destroy goes off the screen
// only when none is left.
void DevelopmentConfigurator::Complete() {
    if (!_isInitialized) return;
    _isInitialized = false;
    auto* console = DebugConsole::Current();
    if (console)
        for (const auto& option : _optionsDefinitions)
            if (option) console->RemoveOption(option);
    _optionsDefinitions.clear();
    for (auto& [panel, ids] : _panelListeners) {
        panel->Shown.Remove(ids.first);
        panel->Closed.Remove(ids.second);
    }
    _panelListeners.clear();
    // Covers features that Initialize skipped or nobody invoked, so Dispose must cope with those.
    for (const auto& option : developmentOptions)
        if (auto* disposable = dynamic_cast<IDisposableFeature*>(option.Feature.get())) disposable->Dispose();
    if (console) console->Destroy();
}

void DevelopmentConfigurator::OnShowPanel() {
    if (auto* console = DebugConsole::Current()) console->HidePanel();
}

void DevelopmentConfigurator::OnHidePanel() {
    if (auto* console = DebugConsole::Current()) console->ShowPanel();
}

}  // namespace ui::development
