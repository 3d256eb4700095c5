/*
 * Passes clicks on configured views to the screen invoker under each entry's trigger name. The
 * installer binds the handler as a non-lazy single, so it exists without anyone resolving it.
 * Construct stores the entries and the invoker, Initialize adds the listeners, and Dispose takes
 * them off again.
 */
#include "flows/screens/trigger_screen_invoker_handler.hpp"

#include <stdexcept>

namespace flows::screens {

void TriggerScreenInvokerHandler::Construct(std::vector<TriggerData> triggerData,
                                            std::shared_ptr<ui::invokers::ITriggerScreenInvoker> screenInvoker) {
    if (!screenInvoker) throw std::invalid_argument("screenInvoker");
    _triggerData = std::move(triggerData);
    _screenInvoker = std::move(screenInvoker);
}

void TriggerScreenInvokerHandler::Initialize() {
    for (const auto& entry : _triggerData) {
        if (!entry.ClickableView || entry.ScreenTrigger.empty()) continue;
        IClickableView* view = entry.ClickableView->Value();
        if (!view) continue;
        // One data object serves every click of the entry.
        ui::core::ScreenDataPtr data =
            entry.From.empty() ? nullptr : std::make_shared<const ui::core::ScreenData>(entry.From);
        // The listener holds its own copies of the invoker, trigger and data, so it does not read
        // the handler's fields when a click arrives.
        auto id = view->Clicked.Add(this, [invoker = _screenInvoker, trigger = entry.ScreenTrigger,
                                           data](IClickableView&) { invoker->Invoke(trigger, data); });
        _listeners.emplace_back(engine::Ref<IClickableView>(view), id);
    }
}

void TriggerScreenInvokerHandler::Dispose() {
    // A view may outlive the handler, and without this its clicks would go on firing triggers.
    for (auto& [view, id] : _listeners) view->Clicked.Remove(id);
    _listeners.clear();
}

bool TriggerScreenInvokerHandlerInstaller::IsValid(const std::vector<TriggerData>& triggerData) {
    if (triggerData.empty()) return false;
    for (const auto& entry : triggerData)
        if (!entry.ClickableView || entry.ScreenTrigger.empty()) return false;
    return true;
}

void TriggerScreenInvokerHandlerInstaller::InstallBindings() {
    // Only an empty list is refused; incomplete entries get through and are skipped in Initialize.
    if (_triggerData.empty()) throw std::invalid_argument("[" + TypeName() + "] Contains invalid _triggerData");
    RootContainer().BindInterfacesAndSelfTo<TriggerScreenInvokerHandler>().AsSingle().NonLazy().WithArguments(
        _triggerData);
}

}  // namespace flows::screens
