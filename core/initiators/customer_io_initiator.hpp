#pragma once
// The start-up step of the messaging service Customer.io ("CustomerIOSettings"): checks whether the
// service still knows the user, starts it, creates the user's profile once per installation, and
// feeds it push tokens, push metrics and the first granted push permission.

#include "core/startup/startup_contracts.hpp"
#include "integrations/messaging/customer_io.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

namespace services::device_data {
class IDeviceData;
}

namespace core::initiators {

class CustomerIOInitiator final : public startup::IAsyncStatusInitiator {
public:
    static constexpr std::string_view UserCreatedKey = "customer_user_created";
    static constexpr std::string_view PermissionSentKey = "customer_user_permission_sent";

    CustomerIOInitiator(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                        std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                        engine::Ref<services::web::IConnectionChecker> connectionChecker);
    ~CustomerIOInitiator() override;

    engine::Task<startup::ServiceStatus> InitializeAsync() override;
    void Dispose();

    // Unix seconds of an install date written "yyyy-MM-dd_HHmmsszzz"; the current time for other text.
    static int64_t InstallTime(const std::string& installDate);

private:
    struct Shared;
    static engine::Task<startup::ServiceStatus> RunAsync(std::shared_ptr<Shared> shared);
    static engine::Task<> CheckWhenOnlineAsync(std::shared_ptr<Shared> shared);
    static void HandleCheck(int status);
    std::shared_ptr<Shared> _shared;
};

}  // namespace core::initiators
