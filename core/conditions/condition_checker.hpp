#pragma once
// Whether a display condition fits the app's state now. The conditions engine implements it;
// features that show something only under a condition take it.

#include "core/conditions/condition.hpp"

namespace core::conditions {

class IConditionChecker {
public:
    virtual ~IConditionChecker() = default;
    // `logCondition` writes the outcome of each test to the developer log.
    virtual bool IsConditionFits(const Condition& condition, bool logCondition) = 0;
};

}  // namespace core::conditions
