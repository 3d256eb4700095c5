#pragma once
// The one entry through which the app reports analytics. It hands every call to every registered
// service in registration order and adds nothing of its own. Main thread only; the registries are
// process-wide and emptied by Reset.
//
// An error raised by a service leaves the call; the services after it miss that call.

#include "integrations/analytics/analytic_service.hpp"

#include <memory>
#include <vector>

namespace integrations {

class Statistic final {
public:
    // A null or already registered service is refused with an error line.
    static void AddAnalyticService(std::shared_ptr<IAnalyticService> service);
    static void RemoveAnalyticService(const std::shared_ptr<IAnalyticService>& service);
    static std::vector<std::shared_ptr<IAnalyticService>> GetServices();
    static void Send(const std::string& eventName, const EventData& data = nullptr);

    // No duplicate check: a service added twice receives every call twice.
    static void AddUserPropertyService(std::shared_ptr<IUserPropertyService> service);
    static void RemoveUserPropertyService(const std::shared_ptr<IUserPropertyService>& service);
    static void SetUserProperty(const std::string& property, const EventData& value);
    static void SetUserPropertyOnce(const std::string& property, const EventData& value);
    static void AppendUserProperty(const std::string& property, const EventData& value);
    static void AddUserProperty(const std::string& property, const EventData& value);
    static void UnsetUserProperty(const std::string& property);

    static void Reset();
};

}  // namespace integrations
