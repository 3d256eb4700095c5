#pragma once
// What the start-up asks of outside services that live in other modules or on the platform. Each
// is registered by the module that implements it; a service nobody registered is reported as
// Disabled (not available where the app runs).

#include "core/startup/services_initialization_handler.hpp"
#include "engine/tasks/task.hpp"
#include "integrations/analytics/analytic_service.hpp"

#include <memory>
#include <string>

namespace core::startup {

using StartupJson = nlohmann::ordered_json;

// The outcome of the check of the platform's analytics and settings services.
PELLO_ENUM(DependencyStatus, int32_t, Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
           UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther)

class IDependencyChecker {
public:
    virtual ~IDependencyChecker() = default;
    virtual engine::Task<DependencyStatus> InitializeAsync() = 0;
};

// Crash reporting: the engine's reporter, the exception analytics and the crash-log reporter.
class ICrashReporting {
public:
    virtual ~ICrashReporting() = default;
    virtual void SetEngineUserMetadata(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // The reporter's settings record ("LogsReporterSettings").
    virtual void InitializeLogsReporter(const StartupJson& settings) = 0;
    // Receives the analytics events that are also recorded as exceptions.
    virtual std::shared_ptr<integrations::IAnalyticService> RecordedExceptionAnalytics() = 0;
};

// An initiator that reports its own outcome.
class IStatusInitiator {
public:
    virtual ~IStatusInitiator() = default;
    virtual ServiceStatus Initialize() = 0;
};

class IAsyncStatusInitiator {
public:
    virtual ~IAsyncStatusInitiator() = default;
    virtual engine::Task<ServiceStatus> InitializeAsync() = 0;
};

class IStartupInitializable {
public:
    virtual ~IStartupInitializable() = default;
    virtual void Initialize() = 0;
};

// Which invoker opens a promoted app: through the attribution service, or plainly.
PELLO_ENUM(CrossPromoInvoker, int32_t, Plain = 0, Attribution)

class ICrossPromoController {
public:
    virtual ~ICrossPromoController() = default;
    // Throws when the items are empty.
    virtual void Initialize(CrossPromoInvoker invoker, const std::string& companyName, const StartupJson& items) = 0;
};

// The notification that launched the app, if any, and what to do with it.
class INotificationMediator {
public:
    virtual ~INotificationMediator() = default;
    // Empty when the app was not launched from a notification.
    virtual std::string LastReceivedNotificationId() = 0;
    virtual StartupJson LastReceivedNotificationData() = 0;
    // True when the notification's handler took the start over (it loads its own scene).
    virtual engine::Task<bool> TryUseNotificationLogic(StartupJson data) = 0;
    virtual void SubscribeOnNotificationReceived() = 0;
};

class IQuickActionsHandler {
public:
    virtual ~IQuickActionsHandler() = default;
    // Sets up the screen-opening and localization-update behaviours of the home-screen actions.
    virtual void Initialize() = 0;
    // True when the action the app was launched by took the start over.
    virtual engine::Task<bool> PerformLaunchActionAsync() = 0;
};

// The user's type for analytics ("guest", "registered"...), kept up to date.
class IUserTypeProvider {
public:
    virtual ~IUserTypeProvider() = default;
    virtual std::string UserType() = 0;
    engine::Event<> UserTypeChanged;
};

// Keeps the analytics user property "user_type" equal to the provider's answer; an unchanged answer
// is not sent again.
class UserTypePropertySender final : public engine::Object {
public:
    static constexpr std::string_view PropertyName = "user_type";
    explicit UserTypePropertySender(std::shared_ptr<IUserTypeProvider> provider);
    ~UserTypePropertySender() override;

private:
    void Send();
    std::shared_ptr<IUserTypeProvider> _provider;
    engine::ListenerId _listener = 0;
    std::string _current;
};

}  // namespace core::startup
