#pragma once
// The customer-messaging service Customer.io behind the static `CustomerIO` facade over a platform
// bridge. On iOS the app's native bridge, registered by its module and class names, is used when it
// exists; everywhere else `NullCustomerBridge`, which does nothing.

#include "engine/data/enum_table.hpp"
#include "engine/tasks/task.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace integrations {

struct CustomerIOSettings {
    CustomerIOSettings() = default;
    CustomerIOSettings(bool isEnabled, std::string siteId, std::string apiKey, std::string restApiKey)
        : IsEnabled(isEnabled),
          SiteId(std::move(siteId)),
          ApiKey(std::move(apiKey)),
          RestApiKey(std::move(restApiKey)) {}
    bool IsEnabled = false;
    // The service account's site id and keys: they come only from the settings.
    std::string SiteId, ApiKey, RestApiKey;
};
void from_json(const nlohmann::ordered_json& json, CustomerIOSettings& settings);

PELLO_ENUM(RegionType, int32_t, US = 0, EU = 1)
PELLO_ENUM(PushEventType, int32_t, None = 0, Delivered = 1, Opened = 2, Converted = 3)

using CustomerAttributes = nlohmann::ordered_json;

class ICustomerBridge {
public:
    virtual ~ICustomerBridge() = default;
    virtual void Initialize(const std::string& siteId, const std::string& apiKey, RegionType region,
                            bool autoTrackDeviceAttributes, bool autoFetchDeviceToken) = 0;
    virtual void Identify(const std::string& identifier, const std::optional<CustomerAttributes>& attributes) = 0;
    virtual void ClearIdentify() = 0;
    virtual void TrackEvent(const std::string& eventName, const std::optional<CustomerAttributes>& properties) = 0;
    virtual void SetDeviceAttributes(const CustomerAttributes& attributes) = 0;
    virtual void SetProfileAttributes(const CustomerAttributes& attributes) = 0;
    virtual void RegisterDeviceToken(const std::string& token) = 0;
    virtual void DeleteDeviceToken() = 0;
    virtual void TrackPushMetric(const std::string& deliveryId, PushEventType event,
                                 const std::string& deviceToken) = 0;
    // 200: the service knows the user; 404: it does not; anything else: neither answer.
    virtual engine::Task<int> CheckIsUserExistAsync(std::string identifier, std::string restApiKey) = 0;
};

class NullCustomerBridge final : public ICustomerBridge {
public:
    void Initialize(const std::string&, const std::string&, RegionType, bool, bool) override {}
    void Identify(const std::string&, const std::optional<CustomerAttributes>&) override {}
    void ClearIdentify() override {}
    void TrackEvent(const std::string&, const std::optional<CustomerAttributes>&) override {}
    void SetDeviceAttributes(const CustomerAttributes&) override {}
    void SetProfileAttributes(const CustomerAttributes&) override {}
    void RegisterDeviceToken(const std::string&) override {}
    void DeleteDeviceToken() override {}
    void TrackPushMetric(const std::string&, PushEventType, const std::string&) override {}
    engine::Task<int> CheckIsUserExistAsync(std::string, std::string) override {
        return engine::Task<int>::FromResult(403);
    }
};

// Bridge classes by module and class name, standing in for a lookup of types at run time.
class ReflectionUtils final {
public:
    using Factory = std::function<std::shared_ptr<ICustomerBridge>()>;
    static void Register(const std::string& typeName, const std::string& assemblyName, Factory factory);
    static bool IsTypeExists(const std::string& typeName, const std::string& assemblyName);
    // Throws std::runtime_error "Type NAME not found".
    static std::shared_ptr<ICustomerBridge> CreateInstance(const std::string& typeName,
                                                           const std::string& assemblyName);
    static bool TryToCreateInstance(const std::string& typeName, const std::string& assemblyName,
                                    std::shared_ptr<ICustomerBridge>& instance);
    static void Reset();
};

class CustomerIO final {
public:
    static constexpr std::string_view IOSAssembly = "CustomerIOAssets.Runtime.iOS";
    static constexpr std::string_view IOSBridgeType = "CustomerIONativeBridge";

    // Chosen at first use: the native bridge on an iOS device when registered, else the null one.
    static ICustomerBridge& Bridge();
    static bool IsPlatformSupported();
    // Chooses again at the next use (tests, a new platform).
    static void Reset();
    // Puts a bridge in place (tests).
    static void SetBridge(std::shared_ptr<ICustomerBridge> bridge);
};

}  // namespace integrations
