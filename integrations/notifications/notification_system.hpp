#pragma once
// The app-wide hub of push notifications: the permission state through one permission provider, the
// registered push providers, and three events for the rest of the app (the permission status
// changed, a registration token arrived, a notification arrived). It remembers the last received
// notification, which the start-up and the display conditions read.
//
// Registration tokens are never logged or stored here: they identify the device to the push service.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/tasks/task.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class ApplicationPauseHandler;
}

namespace integrations {

PELLO_ENUM(PermissionStatus, int32_t, NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4,
           NotSupported = 5)

// A notification's data: a JSON object whose members are the push's keys.
using NotificationData = nlohmann::ordered_json;

struct NotificationEventArgs {
    std::string Id;
    NotificationData Data = NotificationData::object();
};

// The one local-notification record; nothing schedules local notifications yet.
struct LocalNotificationData {
    LocalNotificationData() = default;
    LocalNotificationData(std::string id, std::string title, std::string body)
        : Id(std::move(id)), Title(std::move(title)), Body(std::move(body)), ShowInForeground(true) {}
    LocalNotificationData(std::string id, std::string title, std::string body, bool showInForeground, std::string data,
                          std::string subtitle, std::string categoryIdentifier, std::string treadIdentifier)
        : Id(std::move(id)),
          Title(std::move(title)),
          Body(std::move(body)),
          ShowInForeground(showInForeground),
          Data(std::move(data)),
          Subtitle(std::move(subtitle)),
          CategoryIdentifier(std::move(categoryIdentifier)),
          TreadIdentifier(std::move(treadIdentifier)) {}

    std::string Id;
    std::string Title;
    std::string Body;
    bool ShowInForeground = false;
    std::string Data;
    std::string Subtitle;
    std::string CategoryIdentifier;
    std::string TreadIdentifier;
};

class INotificationsPermissionProvider {
public:
    virtual ~INotificationsPermissionProvider() = default;
    virtual bool IsGranted() = 0;
    virtual integrations::PermissionStatus PermissionStatus() = 0;
    engine::Event<> PermissionStatusChanged;
    virtual void Initialize() = 0;
    virtual void OpenNotificationSettings() = 0;
    virtual engine::Task<> RequestPermissionAsync() = 0;
};

class INotificationsProvider {
public:
    virtual ~INotificationsProvider() = default;
    engine::Event<NotificationEventArgs> NotificationReceived;
    engine::Event<std::string> TokenReceived;
    virtual engine::Task<> InitializeAsync() = 0;
    // The name written in registration errors.
    virtual std::string TypeName() const = 0;
};

class NotificationSystem final {
public:
    static constexpr std::string_view PermissionPreferenceKey = "notification_permission_status";
    static constexpr std::string_view PermissionRequestedKey = "notifications_permission_status_requested";
    static constexpr std::string_view SettingsChangedEvent = "push_notification_settings_changed";
    static constexpr std::string_view PushReceivedEvent = "push_received";

    // Records the provider's status at once (the first time ever, or when it differs from the one
    // recorded, as a change) and again whenever the provider reports a change.
    static void Initialize(std::shared_ptr<INotificationsPermissionProvider> provider);
    static bool IsInitialized() noexcept;
    // Straight from the provider; NotSupported before Initialize.
    static integrations::PermissionStatus PermissionStatus();
    static bool IsGranted();
    static engine::Task<> RequestPermissionAsync();
    static void OpenNotificationSettings();

    // Throw std::invalid_argument for a null provider, one already added, or one not added.
    static void AddNotificationsProvider(std::shared_ptr<INotificationsProvider> provider);
    static void RemoveNotificationsProvider(const std::shared_ptr<INotificationsProvider>& provider);
    static const std::vector<std::shared_ptr<INotificationsProvider>>& NotificationProviders();

    static engine::Event<integrations::PermissionStatus>& OnPermissionStatusChanged();
    static engine::Event<std::string>& OnTokenReceived();
    static engine::Event<NotificationData>& OnNotificationReceived();

    static const std::string& LastReceivedNotificationId();
    static void SetLastReceivedNotificationId(std::string id);
    static const NotificationData& LastReceivedNotificationData();
    static void SetLastReceivedNotificationData(NotificationData data);

    // Forgets the provider, the providers and the last notification, and drops every listener.
    static void Reset();
};

// Android: the app's own native helper says whether notifications are permitted; a change the user
// made in the system settings is noticed when the app pauses or comes back.
class AndroidNotificationsPermissionProvider final : public INotificationsPermissionProvider {
public:
    static constexpr std::string_view LogTag = "AndroidNotificationsPermissionProvider";
    // Asks the push service for the permission; the default completes at once.
    using PermissionRequest = std::function<engine::Task<>()>;

    explicit AndroidNotificationsPermissionProvider(PermissionRequest request = {});
    ~AndroidNotificationsPermissionProvider() override;

    bool IsGranted() override { return PermissionStatus() != integrations::PermissionStatus::Denied; }
    integrations::PermissionStatus PermissionStatus() override;
    void Initialize() override;
    void OpenNotificationSettings() override;
    engine::Task<> RequestPermissionAsync() override;
    // Raises PermissionStatusChanged when the status differs from the one seen before.
    void CheckStatusChange();
    void Dispose();

private:
    static engine::Task<> RequestAsync(PermissionRequest request, AndroidNotificationsPermissionProvider* provider,
                                       std::shared_ptr<bool> alive);

    PermissionRequest _request;
    std::unique_ptr<foundation::ApplicationPauseHandler> _pauseHandler;
    engine::ListenerId _pauseListener = 0;
    std::optional<integrations::PermissionStatus> _previous;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Platforms without push: nothing arrives, the permission is never granted.
class NullNotificationsProvider final : public INotificationsPermissionProvider, public INotificationsProvider {
public:
    static constexpr std::string_view LogTag = "NullNotificationsProvider";

    bool IsGranted() override { return false; }
    integrations::PermissionStatus PermissionStatus() override { return _status; }
    void SetPermissionStatus(integrations::PermissionStatus status) { _status = status; }
    void Initialize() override {}
    void OpenNotificationSettings() override;
    engine::Task<> RequestPermissionAsync() override;
    engine::Task<> InitializeAsync() override;
    std::string TypeName() const override { return "NullNotificationsProvider"; }

private:
    integrations::PermissionStatus _status = integrations::PermissionStatus::NotSupported;
};

}  // namespace integrations
