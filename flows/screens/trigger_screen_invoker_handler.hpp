#pragma once
// Turns clicks on a template's views into named triggers of the menu's trigger screen invoker, so
// that a button inside a flow opens whatever menu screen the invoker's rules attach to the
// trigger, without the flow knowing the screen.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/clickable_view.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <memory>
#include <string>
#include <vector>

namespace flows::screens {

struct TriggerData {
    std::optional<ComponentInterfaceReference<IClickableView>> ClickableView;
    std::string ScreenTrigger;
    // Origin of the opened screen; empty gives no screen data.
    std::string From;
};

// Listens from the container's start until the template is destroyed.
class TriggerScreenInvokerHandler final : public engine::Object,
                                          public engine::IInitializable,
                                          public engine::IDisposable {
public:
    using Contracts = engine::ContractList<TriggerScreenInvokerHandler, engine::IInitializable, engine::IDisposable>;
    void Construct(std::vector<TriggerData> triggerData,
                   std::shared_ptr<ui::invokers::ITriggerScreenInvoker> screenInvoker);
    // Entries without a view or a trigger name are passed by.
    void Initialize() override;
    void Dispose() override;

private:
    std::vector<TriggerData> _triggerData;
    std::shared_ptr<ui::invokers::ITriggerScreenInvoker> _screenInvoker;
    std::vector<std::pair<engine::Ref<IClickableView>, engine::ListenerId>> _listeners;
};

class TriggerScreenInvokerHandlerInstaller final : public BridgeInstaller {
public:
    std::vector<TriggerData> _triggerData;
    // Not empty, and every entry has a view and a trigger name.
    static bool IsValid(const std::vector<TriggerData>& triggerData);

protected:
    void InstallBindings() override;
};

}  // namespace flows::screens
