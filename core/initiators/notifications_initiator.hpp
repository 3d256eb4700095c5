#pragma once
// The start-up step of push notifications: reads "MessagingSettings", starts the notification hub
// with the permission provider (always, so the permission state is known and recorded), asks for the
// permission, registers and starts the push providers, and keeps the backend informed of the
// device's push state.

#include "core/startup/startup_contracts.hpp"
#include "integrations/notifications/notification_token_transporter.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace core::initiators {

class NotificationsInitiator final : public startup::IAsyncStatusInitiator {
public:
    static constexpr std::string_view SettingsKey = "MessagingSettings";
    static constexpr std::string_view LogTag = "NotificationsInitiator";

    // Throws std::invalid_argument naming the first missing argument.
    NotificationsInitiator(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                           std::shared_ptr<integrations::INotificationsPermissionProvider> permissionProvider,
                           std::shared_ptr<integrations::INotificationTokenTransporter> transporter,
                           std::vector<std::shared_ptr<integrations::INotificationsProvider>> providers);
    ~NotificationsInitiator() override;

    // Fails when called again after it returned Success.
    engine::Task<startup::ServiceStatus> InitializeAsync() override;
    void Dispose();
    bool IsInitialized() const noexcept;
    bool ProvidersStarted() const noexcept;

private:
    struct Shared;
    static engine::Task<startup::ServiceStatus> RunAsync(std::shared_ptr<Shared> shared);
    static engine::Task<> StartProvidersAsync(std::shared_ptr<Shared> shared);
    static void OnDeferredPermission(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> _shared;
};

}  // namespace core::initiators
