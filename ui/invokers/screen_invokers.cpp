/*
 * Decides whether a rule may open a screen, and passes events to the rules. An invoker tests its
 * stored conditions through a checker object, gets back a pointer to the one that fits, and hands
 * it to ShowScreen, which records the id and asks the UI context to open the screen. One mediator
 * walks a shared list when a trigger is named; the other listens to the context's screen changes
 * and walks its own list. Both stop at the first invoker that takes the event, so list order is
 * priority. Until Initialize is called, neither mediator opens anything.
 */
#include "ui/invokers/screen_invokers.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"

#include <stdexcept>
#include <typeinfo>

namespace ui::invokers {

using ::core::conditions::ConditionsBuffer;
using ::core::conditions::ConditionsCounterRegister;

const foundation::LogTag& BaseScreenInvoker::LogTag() {
    // Built on the first call and kept, so callers share one tag and nothing is constructed before
    // it is needed.
    static const foundation::LogTag tag{
        foundation::LogTags::UI(),
        foundation::FormatExtension::Color("ScreenInvoker", foundation::LogColor::Turquoise)};
    return tag;
}

BaseScreenInvoker::BaseScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext)
    : _invokeScreenKey(invokeScreenKey), _context(std::move(uiContext)) {
    if (!_invokeScreenKey.IsSet()) throw std::invalid_argument("invokeScreenKey");
    // Tests the member, because the parameter was moved from in the initialiser list and is null
    // by now.
    if (!_context) throw std::invalid_argument("uiContext");
}

BaseScreenInvoker::BaseScreenInvoker(
    engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
    WindowConditions windowConditions)
    : BaseScreenInvoker(invokeScreenKey, std::move(uiContext)) {
    if (!windowConditionChecker) throw std::invalid_argument("windowConditionChecker");
    _windowConditionChecker = std::move(windowConditionChecker);
    _windowConditions = std::move(windowConditions);
}

BaseScreenInvoker::BaseScreenInvoker(
    engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
    WindowConditions windowConditions,
    std::shared_ptr<::core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
    TriggerConditions triggerConditions)
    : BaseScreenInvoker(invokeScreenKey, std::move(uiContext), std::move(windowConditionChecker),
                        std::move(windowConditions)) {
    if (!triggerConditionChecker) throw std::invalid_argument("triggerConditionChecker");
    _triggerConditionChecker = std::move(triggerConditionChecker);
    _triggerConditions = std::move(triggerConditions);
}

bool BaseScreenInvoker::IsTransitionFit(const core::OptionalScreenKey& previousScreenKey,
                                        const core::OptionalScreenKey& nextScreenKey,
                                        const ::core::conditions::WindowCondition*& fitCondition) {
    // Cleared first, so a false result leaves the caller with null rather than a pointer from an
    // earlier call.
    fitCondition = nullptr;
    if (_windowConditions.empty()) {
        foundation::DevLog::LogWarning(std::string("Window conditions are empty, cannot process fit for: ") +
                                       typeid(*this).name());
        return false;
    }
    // Checkers receive names, not keys. A missing key stays an empty optional, which a checker can
    // tell apart from any screen name.
    std::optional<std::string> previous, next;
    if (previousScreenKey) previous = previousScreenKey->Name();
    if (nextScreenKey) next = nextScreenKey->Name();
    for (auto& condition : _windowConditions) {
        if (_windowConditionChecker->IsFit(condition, previous, next)) {
            // Points into the invoker's own list, so it is valid only while the invoker lives and
            // that list is unchanged.
            fitCondition = &condition;
            return true;
        }
    }
    return false;
}

bool BaseScreenInvoker::IsTriggerFit(const std::string& triggerKey,
                                     const ::core::conditions::TriggerCondition*& fitCondition) {
    fitCondition = nullptr;
    if (_triggerConditions.empty()) {
        foundation::DevLog::LogWarning(std::string("Trigger conditions are empty, cannot process fit for: ") +
                                       typeid(*this).name());
        return false;
    }
    // Comes after the list test: an invoker without trigger conditions answers false even for an
    // empty key, while one with conditions throws.
    if (triggerKey.empty()) throw std::invalid_argument("triggerKey");
    // Refusing here lets a mediator go on to the next invoker for the same trigger.
    if (auto current = _context->CurrentWindowKey(); current && *current == _invokeScreenKey) return false;
    for (auto& condition : _triggerConditions) {
        if (_triggerConditionChecker->IsFit(condition, triggerKey)) {
            fitCondition = &condition;
            return true;
        }
    }
    return false;
}

void BaseScreenInvoker::ShowScreen(const ::core::conditions::Condition& condition,
                                   const core::ScreenDataPtr& screenData) {
    foundation::DevLog::LogMessage(
        LogTag(), "Condition with id: " + foundation::FormatExtension::Green(condition.Id) + " processed");
    // Id and counter are set before the screen opens, so code that runs during the opening already
    // sees them. They stay set if the opening throws.
    ConditionsBuffer::SetCurrentProcessedConditionId(condition.Id);
    ConditionsCounterRegister::IncreaseCounter(condition.Id);
    _context->ShowScreen(_invokeScreenKey, screenData);
}

void TriggerScreenInvokeMediator::Initialize(
    std::shared_ptr<std::vector<std::shared_ptr<ITriggerScreenInvoker>>> invokers) {
    _invokers = std::move(invokers);
}

bool TriggerScreenInvokeMediator::CanInvoke(const std::string& triggerKey) {
    if (!_invokers) return false;
    for (auto& invoker : *_invokers)
        if (invoker->CanInvoke(triggerKey)) return true;
    return false;
}

void TriggerScreenInvokeMediator::Invoke(const std::string& triggerKey, const core::ScreenDataPtr& screenData) {
    if (!_invokers) return;
    for (auto& invoker : *_invokers) {
        // With two invokers for one trigger, the second gets it only when the first refuses, for
        // example because its screen is the current window.
        if (invoker->CanInvoke(triggerKey)) {
            invoker->Invoke(triggerKey, screenData);
            return;
        }
    }
}

void UIContextTransitionScreenInvokeMediator::Initialize(
    std::shared_ptr<core::IUIContext> context, std::vector<std::shared_ptr<ITransitionScreenInvoker>> invokers) {
    // Drops an earlier subscription first; otherwise a second Initialize would leave the old
    // listener registered with its id lost.
    Dispose();
    _context = std::move(context);
    _invokers = std::move(invokers);
    if (_context)
        _listener = _context->ScreenChanged().Add(
            [this](core::OptionalScreenKey previous, engine::EnumKey next) { OnScreenChanged(previous, next); });
}

void UIContextTransitionScreenInvokeMediator::Dispose() {
    // Has to run before the context is released, since the event belongs to it. Id 0 means not
    // listening, which makes a repeated call do nothing here.
    if (_context && _listener != 0) _context->ScreenChanged().Remove(_listener);
    _listener = 0;
    _context.reset();
    _invokers.clear();
}

void UIContextTransitionScreenInvokeMediator::OnScreenChanged(const core::OptionalScreenKey& previousScreenKey,
                                                              const engine::EnumKey& nextScreenKey) {
    // The copied pointers also share ownership, so an invoker outlives its own call even if
    // Dispose empties the member list meanwhile.
    auto invokers = _invokers;  // an invoker's screen may change the list through a nested change
    for (auto& invoker : invokers)
        if (invoker->TryToInvoke(previousScreenKey, nextScreenKey)) return;
}

}  // namespace ui::invokers
