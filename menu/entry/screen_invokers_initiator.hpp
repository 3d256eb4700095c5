#pragma once
// The menu's screens opened by rules: the parents' survey and the rate-me requests, built once per
// menu scene from the remote settings and handed to the menu's two invoker mediators. The survey is
// asked first on each window change, then the rate-me requests in settings order.

#include "core/condition_checker/event_condition_checkers.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/invokers/screen_invokers.hpp"
#include "ui/survey/survey_settings.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace menu::entry {

class ScreenInvokersInitiator final {
public:
    ScreenInvokersInitiator(
        std::shared_ptr<core::condition_checker::IWindowConditionChecker> windowConditionChecker,
        std::shared_ptr<core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
        std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
        services::remote_configs::IConfigsProvider& configsProvider,
        ui::invokers::TriggerScreenInvokeMediator& triggerScreenInvokeMediator,
        ui::invokers::UIContextTransitionScreenInvokeMediator& contextTransitionScreenInvokeMediator);

    // Once per menu scene, when the main context is built. Throws as the settings provider does when
    // "SurveyConditionsSettings" is missing. A screen the context cannot open gets no invoker.
    void Initialize(std::shared_ptr<ui::core::IUIContext> context,
                    std::function<bool(ui::core::ScreenType)> isScreenAvailable = {});

    const std::vector<std::shared_ptr<ui::invokers::ITransitionScreenInvoker>>& TransitionInvokers() const {
        return _transitionInvokers;
    }

private:
    void AddSurveyInvoker(const std::shared_ptr<ui::core::IUIContext>& context);
    void AddRateMeInvokers(const std::shared_ptr<ui::core::IUIContext>& context);
    bool Offered(ui::core::ScreenType screen) const;

    std::shared_ptr<core::condition_checker::IWindowConditionChecker> _windowConditionChecker;
    std::shared_ptr<core::condition_checker::ITriggerConditionChecker> _triggerConditionChecker;
    std::shared_ptr<core::condition_checker::IConditionChecker> _conditionChecker;
    services::remote_configs::IConfigsProvider& _configsProvider;
    ui::invokers::TriggerScreenInvokeMediator& _triggerScreenInvokeMediator;
    ui::invokers::UIContextTransitionScreenInvokeMediator& _contextTransitionScreenInvokeMediator;
    std::vector<std::shared_ptr<ui::invokers::ITransitionScreenInvoker>> _transitionInvokers;
    std::shared_ptr<std::vector<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>> _triggerInvokers;
    std::shared_ptr<ui::survey::SurveyScreenInvoker> _survey;
    std::function<bool(ui::core::ScreenType)> _isScreenAvailable;
};

}  // namespace menu::entry
