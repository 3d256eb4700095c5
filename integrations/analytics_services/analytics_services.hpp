#pragma once
// The platform and product analytics services. Their SDKs are stood in for by outbox files
// ("platform_analytics", "product_analytics"): each call is one JSON line with the SDK call's name
// and its arguments, as the SDK would receive them.

#include "engine/data/enum_table.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "integrations/analytics_services/analytics_settings.hpp"
#include "integrations/outbox/outbox.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace services::device_data {
class IDeviceData;
}
namespace services::remote_configs {
class IConfigsProvider;
}

namespace integrations {

PELLO_ENUM(ServiceStatus, int32_t, None = 0, Success = 1, Disconnected = 2, Failed = 3, Disabled = 4)

// Every parameter reaches the platform service as a string; a parameter without a name is dropped.
class FirebaseAnalyticsService final : public IAnalyticService {
public:
    void SendEvent(const std::string& eventName, const EventData& data) override;
    std::string TypeName() const override { return "FirebaseAnalyticsService"; }

    // Name and value text (absent for null) of each parameter sent, in map order.
    static std::vector<std::pair<std::string, std::optional<std::string>>> ConvertAnalyticsDataToFirebaseParameters(
        const EventData& data);

private:
    Outbox _outbox{"platform_analytics"};
};

class AmplitudeAnalyticsService final : public IAnalyticService {
public:
    void SendEvent(const std::string& eventName, const EventData& data) override;
    std::string TypeName() const override { return "AmplitudeAnalyticsService"; }

private:
    Outbox _outbox{"product_analytics"};
};

// Picks the SDK's typed variant from the value's kind: "string", "int", "long", "bool", "float",
// "double", "array" of an element kind, "map", or "string" holding JSON text.
class AmplitudeUserPropertyService final : public IUserPropertyService {
public:
    void SetUserProperty(const std::string& property, const EventData& value) override;
    void SetUserPropertyOnce(const std::string& property, const EventData& value) override;
    void AppendUserProperty(const std::string& property, const EventData& value) override;
    void AddUserProperty(const std::string& property, const EventData& value) override;
    void UnsetUserProperty(const std::string& property) override;

    // {"type": the variant, "value": what the SDK is given}.
    static nlohmann::ordered_json TypedValue(const EventData& value, bool forAdd);

private:
    void Record(const char* call, const std::string& property, const EventData& value, bool forAdd);
    Outbox _outbox{"product_analytics"};
};

// Starts product analytics when its settings allow, and registers its two services.
class AmplitudeAnalyticsInitiator final {
public:
    AmplitudeAnalyticsInitiator(services::remote_configs::IConfigsProvider& configsProvider,
                                std::shared_ptr<services::device_data::IDeviceData> deviceData, bool developmentMode);

    void Initialize();
    ServiceStatus Status() const noexcept { return _serviceStatus; }

private:
    services::remote_configs::IConfigsProvider& _configsProvider;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    bool _developmentMode;
    ServiceStatus _serviceStatus = ServiceStatus::None;
    Outbox _outbox{"product_analytics"};
};

// Registers platform analytics when its settings allow; the status the start-up reports.
ServiceStatus RegisterFirebaseAnalytics(services::remote_configs::IConfigsProvider& configsProvider);

}  // namespace integrations
