#include "integrations/feedback/feedback.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/rest_api.hpp"

#include <nlohmann/json.hpp>

namespace integrations {

Feedback::Feedback(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                   std::shared_ptr<const services::web::Endpoint> endpoint)
    : _deviceData(std::move(deviceData)), _endpoint(std::move(endpoint)) {}

engine::Task<services::web::WebResponse> Feedback::SendMailAsync(std::optional<std::string> mailInput,
                                                                 std::string messageInput) {
    if (foundation::IsBlank(messageInput))
        co_return services::web::TransporterResponse::Failure(std::string(EmptyMessageError));
    nlohmann::ordered_json body{
        {"email", mailInput ? nlohmann::ordered_json(*mailInput) : nlohmann::ordered_json()},
        {"feedback_message", messageInput},
        {"device_data", nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*_deviceData))}};
    auto response = co_await services::web::RestAPI::PostAsync(_endpoint, body.dump());
    if (response->StatusCode() == 200)
        foundation::DevLog::LogMessage("Feedback", "Feedback sent successfully");
    else
        foundation::DevLog::LogError("Feedback", "Feedback sent failed with error: " + response->Error());
    co_return response;
}

}  // namespace integrations
