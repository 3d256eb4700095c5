/*
 * Reads the feedback settings from JSON, posts feedback to the backend and sends feedback e-mails.
 * The post is a task that awaits the response, logs the outcome and hands the response back. An
 * e-mail goes out on a detached thread, which shares just a flag with a task that polls it every
 * frame and then runs the caller's completion. Configure must come before Send for a mail to have
 * a server, since each send copies the settings as they are at that moment.
 */
#include "integrations/feedback/feedback.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/patterns/singletons.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/rest_api.hpp"
#include "services/web/smtp_mail.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

namespace integrations {

namespace {

// Refusing unknown members catches misspelt names: "Prot" instead of "Port" throws here, where it
// would otherwise leave the default port in use unnoticed.
nlohmann::ordered_json ReadObject(const std::string& text, const std::string& record,
                                  const std::set<std::string>& members) {
    auto json = foundation::ParseOutsideJsonOrDiscarded(text);
    if (!json.is_object()) throw std::invalid_argument(record + " is not an object");
    for (const auto& [key, value] : json.items())
        if (!members.contains(key)) throw std::invalid_argument(record + " has no member " + key);
    return json;
}

// An absent member, a null and a number all throw; an empty string is accepted.
std::string RequiredText(const nlohmann::ordered_json& json, const char* name, const std::string& record) {
    auto found = json.find(name);
    if (found == json.end() || !found->is_string()) throw std::invalid_argument(record + " needs " + name);
    return found->get<std::string>();
}

}  // namespace

FeedbackSettings FeedbackSettings::FromJson(const std::string& text) {
    auto json = ReadObject(text, "FeedbackSettings", {"Endpoint"});
    auto endpoint = json.find("Endpoint");
    if (endpoint == json.end() || !endpoint->is_object())
        throw std::invalid_argument("FeedbackSettings needs Endpoint");
    // The nested object is turned back into text because Endpoint reads its own JSON from a
    // string. What it throws passes through to the caller.
    return {std::make_shared<const services::web::Endpoint>(services::web::Endpoint::FromJson(endpoint->dump()))};
}

FeedbackMailSettings FeedbackMailSettings::FromJson(const std::string& text) {
    const std::string record = "FeedbackMailSettings";
    auto json = ReadObject(text, record, {"Host", "Port", "Account", "Password", "SupportMailbox"});
    FeedbackMailSettings settings;
    settings.Host = RequiredText(json, "Host", record);
    settings.Account = RequiredText(json, "Account", record);
    settings.Password = RequiredText(json, "Password", record);
    settings.SupportMailbox = RequiredText(json, "SupportMailbox", record);
    // Port may be left out, which keeps the default of 587. When present it must be a JSON
    // integer: "587" in quotes or 587.0 throws.
    if (auto port = json.find("Port"); port != json.end()) {
        if (!port->is_number_integer()) throw std::invalid_argument("FeedbackMailSettings' Port is not a number");
        settings.Port = port->get<int>();
    }
    return settings;
}

// Shared by the sending thread, which touches nothing else, and the main thread's wait for it.
struct EmailSendController::Sending {
    // Goes from false to true once and never back. It is atomic because one thread writes it while
    // another reads it without a lock.
    std::atomic<bool> ended = false;
};

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame across the waits,
// after Send has returned. An empty completion is allowed.
engine::Task<> CompleteWhenEnded(std::shared_ptr<EmailSendController::Sending> sending,
                                 std::function<void()> completion) {
    while (!sending->ended) co_await engine::NextFrame();
    if (completion) completion();
}

}  // namespace

EmailSendController& EmailSendController::Instance() { return foundation::Singleton<EmailSendController>::Instance(); }

// A send under way is not stopped by this: its thread and its waiting task hold their own copies
// and shared flag, not the controller.
void EmailSendController::Reset() { foundation::Singleton<EmailSendController>::Reset(); }

void EmailSendController::Configure(std::optional<FeedbackMailSettings> settings) { _settings = std::move(settings); }

// Looks at the newest send only and is false before the first. It can turn false slightly before
// the completion runs, which waits for the next poll of the flag.
bool EmailSendController::IsSending() const { return _last && !_last->ended; }

void EmailSendController::Send(const EmailData& data, std::function<void()> completion) {
    if (_last && _last->ended) _last.reset();
    auto sending = std::make_shared<Sending>();
    // A second Send replaces this pointer while the earlier mail may still be going out; that
    // mail's completion still runs, as its task keeps its own flag.
    _last = sending;
    services::web::MailServer server;
    services::web::MailMessage message{std::string(DisplayName), "", "Feedback Mail (" + data.Email + ")",
                                       data.Message};
    // Without settings the server stays default-constructed and the thread is started all the
    // same, so the failure is logged and completed on the same path as any other.
    if (_settings) {
        server = {_settings->Host, _settings->Port, _settings->Account, _settings->Password};
        message.to = _settings->SupportMailbox;
    }
    // Captures copies and never the controller, so the detached thread does not depend on the
    // controller's lifetime.
    std::thread([server = std::move(server), message = std::move(message), sending] {
        try {
            services::web::SmtpMail::Send(server, message);
            foundation::DevLog::LogMessage("Feedback", "Feedback mail sent");
        } catch (const std::exception& error) {
            // An exception leaving a thread's function would end the whole program, so it is
            // turned into a log line here.
            foundation::DevLog::LogError("Feedback", std::string("Feedback mail not sent: ") + error.what());
        }
        // Set last, after success and failure alike, so the outcome is already logged when the
        // completion runs.
        sending->ended = true;
    }).detach();
    CompleteWhenEnded(sending, std::move(completion)).Forget();
}

Feedback::Feedback(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                   std::shared_ptr<const services::web::Endpoint> endpoint)
    : _deviceData(std::move(deviceData)), _endpoint(std::move(endpoint)) {}

engine::Task<services::web::WebResponse> Feedback::SendMailAsync(std::optional<std::string> mailInput,
                                                                 std::string messageInput) {
    if (foundation::IsBlank(messageInput))
        co_return services::web::TransporterResponse::Failure(std::string(EmptyMessageError));
    // Each inner pair starts with a string, so the list becomes a JSON object. A missing address
    // is sent as null, an empty one as "". The device data is parsed first so that it nests as
    // JSON instead of arriving as a quoted string.
    nlohmann::ordered_json body{
        {"email", mailInput ? nlohmann::ordered_json(*mailInput) : nlohmann::ordered_json()},
        {"feedback_message", messageInput},
        {"device_data", nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*_deviceData))}};
    auto response = co_await services::web::RestAPI::PostAsync(_endpoint, body.dump());
    // Only 200 counts as success; a 204, for example, is logged as an error. The caller gets the
    // response in either case.
    if (response->StatusCode() == 200)
        foundation::DevLog::LogMessage("Feedback", "Feedback sent successfully");
    else
        foundation::DevLog::LogError("Feedback", "Feedback sent failed with error: " + response->Error());
    co_return response;
}

}  // namespace integrations
