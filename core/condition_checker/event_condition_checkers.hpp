#pragma once
// Conditions about an event: a change of screen, or a named trigger. Each asks the general checker
// first, then tests the event against its own lists.

#include "core/condition_checker/condition_checker.hpp"

#include <optional>

namespace core::condition_checker {

class IWindowConditionChecker {
public:
    virtual ~IWindowConditionChecker() = default;
    // Keys are screen key names; no previous (or next) screen is an absent key.
    virtual bool IsFit(const conditions::WindowCondition& condition,
                       const std::optional<std::string>& previousScreenKey,
                       const std::optional<std::string>& nextScreenKey) = 0;
};

class ITriggerConditionChecker {
public:
    virtual ~ITriggerConditionChecker() = default;
    // Throws std::invalid_argument for a blank trigger key or a condition without triggers.
    virtual bool IsFit(const conditions::TriggerCondition& condition, std::string_view triggerKey) = 0;
};

class WindowConditionChecker final : public IWindowConditionChecker {
public:
    WindowConditionChecker(IConditionChecker& conditionChecker, std::function<bool()> developmentEnabled);
    bool IsFit(const conditions::WindowCondition& condition, const std::optional<std::string>& previousScreenKey,
               const std::optional<std::string>& nextScreenKey) override;
    const std::vector<std::string>& FailedStates() const noexcept { return _failedStates; }

private:
    IConditionChecker& _conditionChecker;
    ConditionsCheckLogger _logger;
    std::vector<std::string> _failedStates;
};

class TriggerConditionChecker final : public ITriggerConditionChecker {
public:
    TriggerConditionChecker(IConditionChecker& conditionChecker, std::function<bool()> developmentEnabled);
    bool IsFit(const conditions::TriggerCondition& condition, std::string_view triggerKey) override;
    const std::vector<std::string>& FailedStates() const noexcept { return _failedStates; }

private:
    IConditionChecker& _conditionChecker;
    ConditionsCheckLogger _logger;
    std::vector<std::string> _failedStates;
};

}  // namespace core::condition_checker
