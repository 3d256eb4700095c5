/*
 * Separates what the remote settings say about push from the object that reports to the backend.
 * The device data comes with the constructor and the endpoint later, through Initialize, which has
 * to run before the first send. The body builders are public and send nothing, so a body can be
 * looked at without a request.
 */
#pragma once
// Keeps the backend informed of the device's push state: one body at every start, one for every
// permission change and one for every registration token. The answers are not read.

#include "services/remote_configs/config_source.hpp"
#include "services/web/endpoint.hpp"

#include <memory>
#include <string>

namespace services::device_data {
class IDeviceData;
}

namespace integrations {

// The remote settings record "MessagingSettings".
struct NotificationsSettings final : public services::remote_configs::ISplitTest {
    // False here and false as from_json's fallback, so a record without the key reads the same as
    // one never loaded.
    bool IsEnable = false;
    bool IsAutoRequestPermission = false;
    std::shared_ptr<services::web::EnvironmentEndpoint> SendTokenEndpoint;
    std::string Group;
    std::string Name;

    // Refers to the member itself, so the reference lasts no longer than the settings object.
    const std::string& SplitGroup() const override { return Group; }
    const std::string& SplitName() const override { return Name; }
};
void from_json(const nlohmann::ordered_json& json, NotificationsSettings& settings);

class INotificationTokenTransporter {
public:
    virtual ~INotificationTokenTransporter() = default;
    virtual void Initialize(std::shared_ptr<const services::web::Endpoint> endpoint) = 0;
    virtual void SendInstall() = 0;
    virtual void SendPermissionChanged() = 0;
    virtual void SendToken(const std::string& token) = 0;
};

class NotificationTokenTransporter final : public INotificationTokenTransporter {
public:
    static constexpr std::string_view DeviceDataParameterKey = "device_data";
    static constexpr std::string_view DeviceNotifyPermissionParameterKey = "device_notify_permission";
    static constexpr std::string_view DeviceNotifyTokenParameterKey = "device_notify_token";

    explicit NotificationTokenTransporter(std::shared_ptr<services::device_data::IDeviceData> deviceData);

    void Initialize(std::shared_ptr<const services::web::Endpoint> endpoint) override;
    void SendInstall() override;
    void SendPermissionChanged() override;
    void SendToken(const std::string& token) override;

    // The bodies, as posted.
    std::string InstallBody() const;
    std::string PermissionBody() const;
    std::string TokenBody(const std::string& token) const;

private:
    void Post(std::string body) const;

    // Never null: the constructor throws std::invalid_argument instead.
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    // Null until Initialize; a send then ends in a warning. Shared, so that a running request
    // keeps its endpoint alive.
    std::shared_ptr<const services::web::Endpoint> _endpoint;
};

}  // namespace integrations
