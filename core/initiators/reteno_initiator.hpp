#pragma once
// The start-up step of the messaging service Reteno ("RetenoSettings"): starts the service, follows
// the push events of the notification hub, and creates the user with its attributes once per
// installation. The country lookup of that creation is awaited, so the frame loop (and the splash)
// runs on while it waits, for seven seconds of the app's clock at most.

#include "core/startup/startup_contracts.hpp"
#include "integrations/messaging/reteno.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "services/remote_configs/configs_provider.hpp"

namespace services::device_data {
class IDeviceData;
}
namespace foundation {
class PlayerPrefsBool;
}

namespace core::initiators {

class RetenoInitiator final : public startup::IAsyncStatusInitiator {
public:
    static constexpr std::string_view UserCreatedKey = "reteno_user_created";

    RetenoInitiator(std::shared_ptr<integrations::IReteno> reteno,
                    std::shared_ptr<services::device_data::IDeviceData> deviceData,
                    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);
    ~RetenoInitiator() override;

    engine::Task<startup::ServiceStatus> InitializeAsync() override;
    void Dispose();

    // "yyyy-MM-dd" of an install date written "yyyy-MM-dd_HHmmsszzz"; other text unchanged.
    static std::string BirthDate(const std::string& installDate);

private:
    struct Shared;
    static engine::Task<startup::ServiceStatus> RunAsync(std::shared_ptr<Shared> shared);
    static engine::Task<std::string> CountryCodeAsync();
    std::shared_ptr<Shared> _shared;
};

}  // namespace core::initiators
