#pragma once
// Screens opened by rules rather than buttons: on a change of window, or on a named trigger, when
// remotely configured display conditions hold. A concrete invoker owns one screen and its
// conditions; two mediators hand screen changes and triggers to the invokers in priority order.

#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/condition.hpp"
#include "foundation/log/log_tag.hpp"
#include "ui/core/ui_context.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::invokers {

class ITransitionScreenInvoker {
public:
    virtual ~ITransitionScreenInvoker() = default;
    // True when the invoker opened its screen for this change.
    virtual bool TryToInvoke(const core::OptionalScreenKey& previousScreenKey,
                             const engine::EnumKey& nextScreenKey) = 0;
};

class ITriggerScreenInvoker {
public:
    virtual ~ITriggerScreenInvoker() = default;
    virtual void Invoke(const std::string& triggerKey, const core::ScreenDataPtr& screenData) = 0;
    // Whether Invoke would open the screen now.
    virtual bool CanInvoke(const std::string& triggerKey) = 0;
};

class BaseScreenInvoker {
public:
    using WindowConditions = std::vector<::core::conditions::WindowCondition>;
    using TriggerConditions = std::vector<::core::conditions::TriggerCondition>;

    virtual ~BaseScreenInvoker() = default;

    static const foundation::LogTag& LogTag();

protected:
    // Every part is required: std::invalid_argument otherwise.
    BaseScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
                      std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
                      WindowConditions windowConditions);
    BaseScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
                      std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
                      WindowConditions windowConditions,
                      std::shared_ptr<::core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
                      TriggerConditions triggerConditions);

    // The first window condition that fits the change; it does not look at the current window.
    virtual bool IsTransitionFit(const core::OptionalScreenKey& previousScreenKey,
                                 const core::OptionalScreenKey& nextScreenKey,
                                 const ::core::conditions::WindowCondition*& fitCondition);
    // The first trigger condition that fits, unless the screen is the current window already.
    // Throws std::invalid_argument for an empty trigger key.
    virtual bool IsTriggerFit(const std::string& triggerKey, const ::core::conditions::TriggerCondition*& fitCondition);
    // Records the condition as processed and counted, then opens the screen.
    virtual void ShowScreen(const ::core::conditions::Condition& condition, const core::ScreenDataPtr& screenData);

    core::IUIContext& Context() const { return *_context; }
    ::core::condition_checker::ITriggerConditionChecker* TriggerConditionChecker() const {
        return _triggerConditionChecker.get();
    }

private:
    BaseScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext);

    engine::EnumKey _invokeScreenKey;
    WindowConditions _windowConditions;
    TriggerConditions _triggerConditions;
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> _windowConditionChecker;
    std::shared_ptr<::core::condition_checker::ITriggerConditionChecker> _triggerConditionChecker;
    std::shared_ptr<core::IUIContext> _context;
};

// The one trigger invoker the app talks to: the first invoker that accepts a trigger opens it.
class TriggerScreenInvokeMediator final : public ITriggerScreenInvoker {
public:
    // The list is shared, not copied: later changes to it are seen.
    void Initialize(std::shared_ptr<std::vector<std::shared_ptr<ITriggerScreenInvoker>>> invokers);
    bool CanInvoke(const std::string& triggerKey) override;
    void Invoke(const std::string& triggerKey, const core::ScreenDataPtr& screenData) override;

private:
    std::shared_ptr<std::vector<std::shared_ptr<ITriggerScreenInvoker>>> _invokers;
};

// Offers every screen change of a context to the transition invokers; at most one fires per change.
class UIContextTransitionScreenInvokeMediator final {
public:
    UIContextTransitionScreenInvokeMediator() = default;
    UIContextTransitionScreenInvokeMediator(const UIContextTransitionScreenInvokeMediator&) = delete;
    UIContextTransitionScreenInvokeMediator& operator=(const UIContextTransitionScreenInvokeMediator&) = delete;
    ~UIContextTransitionScreenInvokeMediator() { Dispose(); }

    void Initialize(std::shared_ptr<core::IUIContext> context,
                    std::vector<std::shared_ptr<ITransitionScreenInvoker>> invokers);
    // Stops listening and forgets the invokers; may be called again.
    void Dispose();

private:
    void OnScreenChanged(const core::OptionalScreenKey& previousScreenKey, const engine::EnumKey& nextScreenKey);

    std::shared_ptr<core::IUIContext> _context;
    std::vector<std::shared_ptr<ITransitionScreenInvoker>> _invokers;
    engine::ListenerId _listener = 0;
};

}  // namespace ui::invokers
