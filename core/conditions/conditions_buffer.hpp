#pragma once
// Which condition is being acted on now, when each condition was last acted on, and free markers
// with the time they were last added; per session in memory and for the lifetime in the preferences.
// Condition ids and markers share one date key space.

#include "foundation/common/date_time.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace core::conditions {

class ConditionsBuffer final {
public:
    static constexpr std::string_view SaveKeyPrefix = "conditions_buffer_";
    static constexpr std::string_view DateSaveKeySuffix = "_date";

    static const std::string& CurrentProcessedConditionId();
    // Throws std::invalid_argument "conditionId can`t be empty!" for a blank id; records now as its date.
    static void SetCurrentProcessedConditionId(std::string_view conditionId);
    static void ResetCurrentProcessedConditionId();
    static std::optional<foundation::DateTime> GetConditionLatestProcessedDate(std::string_view conditionId);

    // Values must hold more than white space: std::invalid_argument "value can`t be empty" otherwise.
    static void Add(std::string_view value);
    static void Remove(std::string_view value);
    static bool Exist(std::string_view value, bool historically);
    static std::optional<foundation::DateTime> GetLastUpdateDate(std::string_view value, bool historically);

    static std::string GetSaveKey(std::string_view input);
    static std::string GetDateSaveKey(std::string_view input);
    // Forgets the session buffer, the current condition and the cached dates; the preferences stay.
    static void Reset();
};

}  // namespace core::conditions
