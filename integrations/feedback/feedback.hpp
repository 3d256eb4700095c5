#pragma once
// Posts a parent's feedback message to the backend: {"email", "feedback_message", "device_data"}.
// Beside it, the feedback e-mail sender, which sends a message as an e-mail from the app's own
// mail account; its server, account, password and mailbox are the settings "FeedbackMailSettings",
// which the app does not ship, so that no password is ever part of it.

#include "services/web/endpoint.hpp"
#include "services/web/web_response.hpp"

#include "engine/tasks/task.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services::device_data {
class IDeviceData;
}

namespace integrations {

// "FeedbackSettings": where feedback messages are posted.
struct FeedbackSettings {
    std::shared_ptr<const services::web::Endpoint> Endpoint;
    // Throws std::invalid_argument without "Endpoint" or with a member of another name.
    static FeedbackSettings FromJson(const std::string& json);
};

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

struct EmailData {
    std::string Email;  // the sender's address as the parent typed it
    std::string Message;
};

// "FeedbackMailSettings": the mail server and account the e-mails go from, and where to.
struct FeedbackMailSettings {
    std::string Host;
    int Port = 587;
    std::string Account;
    std::string Password;
    std::string SupportMailbox;
    // Throws std::invalid_argument without "Host", "Account", "Password" or "SupportMailbox", or
    // with a member of another name.
    static FeedbackMailSettings FromJson(const std::string& json);
};

// Sends on a thread of its own; one send is kept, the previous one forgotten once it has ended.
class EmailSendController final {
public:
    static constexpr std::string_view DisplayName = "Player";
    static constexpr std::string_view SettingsKey = "FeedbackMailSettings";

    static EmailSendController& Instance();
    static void Reset();

    // Without settings every send fails (logged) and completes.
    void Configure(std::optional<FeedbackMailSettings> settings);
    // Subject "Feedback Mail (" + Email + ")", body Message. `completion` runs on the main thread
    // once the send has ended, however it ended.
    void Send(const EmailData& data, std::function<void()> completion);
    // Whether the last send is still on its way.
    bool IsSending() const;

    struct Sending;

private:
    std::optional<FeedbackMailSettings> _settings;
    std::shared_ptr<Sending> _last;
};

}  // namespace integrations
