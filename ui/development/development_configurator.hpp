#pragma once
// Puts a list of developer options into the debug console while development mode is on: it
// registers itself with development mode when it starts, which initialises it whenever the mode
// is on and completes it when the mode goes off or the configurator goes. While a panel that one
// of its options opened is shown, the console stands aside.

#include "core/development/development.hpp"
#include "engine/scene/component.hpp"
#include "ui/development/development_contracts.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::development {

struct DevelopmentOption {
    std::string Name;
    std::string Category = "Default";
    bool IsDevelopmentBuildOnly = false;
    std::shared_ptr<IDevelopmentFeature> Feature;
};

struct CustomOptionDefinition {
    bool IsDevelopmentBuildOnly = false;
    std::shared_ptr<ICustomOptionDefinition> Definition;
    ConsoleOptionPtr Option() const { return Definition ? Definition->Option() : nullptr; }
};

class DevelopmentConfigurator : public engine::Component, public ::core::development::IDevelopmentConfigurator {
public:
    static constexpr std::string_view LogTag = "DevelopmentConfigurator";

    bool DontDestroyable = false;
    static void Fields(engine::FieldTable<DevelopmentConfigurator>& t);
    std::vector<DevelopmentOption> developmentOptions;
    std::vector<CustomOptionDefinition> customOptionDefinitions;

    // The container that injects every feature each time its option is chosen.
    void Construct(engine::Container& container) { _diContainer = &container; }

    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    void Complete() override;
    void OnShowPanel();
    void OnHidePanel();
    // The options this configurator put into the console, in order of adding.
    const std::vector<ConsoleOptionPtr>& OptionsDefinitions() const noexcept { return _optionsDefinitions; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Container* _diContainer = nullptr;
    std::vector<ConsoleOptionPtr> _optionsDefinitions;
    std::vector<std::pair<IDevelopmentPanel*, std::pair<engine::ListenerId, engine::ListenerId>>> _panelListeners;
    bool _isInitialized = false;
    bool _registered = false;
};

}  // namespace ui::development
