/*
 * Builds three JSON bodies and posts them to one endpoint. The bodies nest: the permission body
 * parses the install body and adds a key, and the token body does the same with the permission
 * body, so a token travels with the device data and the permission of that moment. Initialize has
 * to hand over an endpoint before a body can leave; Post then starts the request and returns
 * without its outcome.
 */
#include "integrations/notifications/notification_token_transporter.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/rest_api.hpp"

#include <stdexcept>

namespace integrations {
namespace {

// Both parameters are taken by value, so the coroutine owns them: the request can still be running
// after Post has returned or after Initialize has put another endpoint in place.
engine::Task<> PostAsync(std::shared_ptr<const services::web::Endpoint> endpoint, std::string body) {
    co_await services::web::RestAPI::PostAsync(std::move(endpoint), std::move(body));
}

}  // namespace

void from_json(const nlohmann::ordered_json& json, NotificationsSettings& settings) {
    // The fallback serves a missing key. A key that holds another kind of value, null included,
    // makes value() throw.
    settings.IsEnable = json.value("IsEnable", false);
    settings.IsAutoRequestPermission = json.value("IsAutoRequestPermission", false);
    // Anything but an object leaves SendTokenEndpoint as it was, which is null in a new settings
    // object.
    if (auto found = json.find("SendTokenEndpoint"); found != json.end() && found->is_object())
        settings.SendTokenEndpoint = std::make_shared<services::web::EnvironmentEndpoint>(
            services::web::EnvironmentEndpoint::FromJson(found->dump()));
    settings.Group = json.value("SplitGroup", std::string());
    settings.Name = json.value("SplitName", std::string());
}

NotificationTokenTransporter::NotificationTokenTransporter(
    std::shared_ptr<services::device_data::IDeviceData> deviceData)
    : _deviceData(std::move(deviceData)) {
    if (!_deviceData) throw std::invalid_argument("IDeviceData can't be null for NotificationTokenTransporter");
}

void NotificationTokenTransporter::Initialize(std::shared_ptr<const services::web::Endpoint> endpoint) {
    _endpoint = std::move(endpoint);
}

std::string NotificationTokenTransporter::InstallBody() const {
    nlohmann::ordered_json body{
        {DeviceDataParameterKey, nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*_deviceData))}};
    return body.dump();
}

std::string NotificationTokenTransporter::PermissionBody() const {
    auto body = nlohmann::ordered_json::parse(InstallBody());
    // Asked anew for each body. Only Authorized gives true: Provisional, Ephemeral and
    // NotSupported are sent as false, like Denied.
    body[DeviceNotifyPermissionParameterKey] = NotificationSystem::PermissionStatus() == PermissionStatus::Authorized;
    return body.dump();
}

std::string NotificationTokenTransporter::TokenBody(const std::string& token) const {
    auto body = nlohmann::ordered_json::parse(PermissionBody());
    body[DeviceNotifyTokenParameterKey] = token;
    return body.dump();
}

void NotificationTokenTransporter::SendInstall() { Post(InstallBody()); }
void NotificationTokenTransporter::SendPermissionChanged() { Post(PermissionBody()); }
void NotificationTokenTransporter::SendToken(const std::string& token) { Post(TokenBody(token)); }

void NotificationTokenTransporter::Post(std::string body) const {
    if (!_endpoint) {
        foundation::DevLog::LogWarning("NotificationTokenTransporter", "no endpoint: the body is not sent");
        return;
    }
    foundation::FrameTaskExtensions::Run(PostAsync(_endpoint, std::move(body)));
}

}  // namespace integrations
