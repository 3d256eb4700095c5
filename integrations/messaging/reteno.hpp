#pragma once
// The customer-messaging service Reteno behind `IReteno`. The decorator the app uses forwards every
// call to an inner service and holds back user-attribute updates for signed-in accounts that did not
// come from the app. Its inner service is `NullReteno` until a bridge to the service's SDK exists,
// so no call leaves the device.

#include "engine/data/enum_table.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace integrations {

class IAuthenticationService;

struct RetenoSettings {
    RetenoSettings() = default;
    RetenoSettings(bool isEnabled, std::string apiKey, std::optional<bool> isAlwaysSendToken)
        : IsEnabled(isEnabled), ApiKey(std::move(apiKey)), IsAlwaysSendToken(isAlwaysSendToken) {}
    bool IsEnabled = false;
    // The service's access key: it comes only from the settings.
    std::string ApiKey;
    std::optional<bool> IsAlwaysSendToken;
};
void from_json(const nlohmann::ordered_json& json, RetenoSettings& settings);

struct AddressData {
    std::string Region, Town, Address, Postcode;
};

struct UserAttributes {
    std::string Phone, Email, FirstName, LastName, LanguageCode, TimeZone;
    AddressData Address;
    std::vector<std::pair<std::string, std::string>> Fields;
};

PELLO_ENUM(InteractionStatus, int32_t, NONE = 0, DELIVERED = 1, OPENED = 2, CLICKED = 3)

using RetenoParameters = std::map<std::string, std::string>;
using OptionalNames = std::optional<std::vector<std::string>>;

class IReteno {
public:
    virtual ~IReteno() = default;
    virtual void Initialize(const std::string& apiKey, bool debugMode) = 0;
    virtual void RegisterForRemoteNotifications() = 0;
    virtual void LogEvent(const std::string& eventTypeKey, const RetenoParameters& parameters) = 0;
    virtual void SetExternalUserId(const std::string& externalUserId) = 0;
    virtual void UpdateUserAttributes(const UserAttributes& attributes, const OptionalNames& subscriptionKeys,
                                      const OptionalNames& groupNamesInclude,
                                      const OptionalNames& groupNamesExclude) = 0;
    virtual void UpdateNotificationInteractionStatus(const std::string& interactionId, InteractionStatus status) = 0;
    virtual void ProcessRemoteNotificationsToken(const std::string& token) = 0;
};

class NullReteno : public IReteno {
public:
    void Initialize(const std::string&, bool) override {}
    void RegisterForRemoteNotifications() override {}
    void LogEvent(const std::string&, const RetenoParameters&) override {}
    void SetExternalUserId(const std::string&) override {}
    void UpdateUserAttributes(const UserAttributes&, const OptionalNames&, const OptionalNames&,
                              const OptionalNames&) override {}
    void UpdateNotificationInteractionStatus(const std::string&, InteractionStatus) override {}
    void ProcessRemoteNotificationsToken(const std::string&) override {}
};

class RetenoPelloDecorator final : public IReteno {
public:
    // `inner` is for tests; the app's is a NullReteno.
    explicit RetenoPelloDecorator(IAuthenticationService& authenticationService,
                                  std::shared_ptr<IReteno> inner = std::make_shared<NullReteno>());

    void Initialize(const std::string& apiKey, bool debugMode) override { _inner->Initialize(apiKey, debugMode); }
    void RegisterForRemoteNotifications() override { _inner->RegisterForRemoteNotifications(); }
    void LogEvent(const std::string& eventTypeKey, const RetenoParameters& parameters) override {
        _inner->LogEvent(eventTypeKey, parameters);
    }
    void SetExternalUserId(const std::string& externalUserId) override { _inner->SetExternalUserId(externalUserId); }
    // Dropped for a signed-in account whose type is not "App".
    void UpdateUserAttributes(const UserAttributes& attributes, const OptionalNames& subscriptionKeys,
                              const OptionalNames& groupNamesInclude, const OptionalNames& groupNamesExclude) override;
    void UpdateNotificationInteractionStatus(const std::string& interactionId, InteractionStatus status) override {
        _inner->UpdateNotificationInteractionStatus(interactionId, status);
    }
    void ProcessRemoteNotificationsToken(const std::string& token) override {
        _inner->ProcessRemoteNotificationsToken(token);
    }

private:
    IAuthenticationService& _authenticationService;
    std::shared_ptr<IReteno> _inner;
};

}  // namespace integrations
