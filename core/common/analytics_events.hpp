#pragma once
// Where the core sends analytics events; the analytics module registers the dispatcher.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core {

using AnalyticsValue = std::variant<int64_t, double, bool, std::string, std::vector<std::string>>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalyticsEvents {
public:
    virtual ~IAnalyticsEvents() = default;
    virtual void Send(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(std::string_view name, const AnalyticsValue& value) = 0;
};

}  // namespace core
