#pragma once
// Posts a parent's feedback message to the backend: {"email", "feedback_message", "device_data"}.

#include "services/web/endpoint.hpp"
#include "services/web/web_response.hpp"

#include "engine/tasks/task.hpp"

#include <memory>
#include <optional>

namespace services::device_data {
class IDeviceData;
}

namespace integrations {

class IFeedback : public engine::Object {
public:
    // An empty or blank message is refused with status 0 and nothing is sent.
    virtual engine::Task<services::web::WebResponse> SendMailAsync(std::optional<std::string> mailInput,
                                                                   std::string messageInput) = 0;
};

class Feedback final : public IFeedback {
public:
    static constexpr std::string_view EmptyMessageError = "Input massage can`t be empty";

    Feedback(std::shared_ptr<services::device_data::IDeviceData> deviceData,
             std::shared_ptr<const services::web::Endpoint> endpoint);
    engine::Task<services::web::WebResponse> SendMailAsync(std::optional<std::string> mailInput,
                                                           std::string messageInput) override;

private:
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<const services::web::Endpoint> _endpoint;
};

}  // namespace integrations
