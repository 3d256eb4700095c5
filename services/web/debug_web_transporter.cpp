/*
 * Wraps another transporter and logs around it: a masked request entry, the delegated call, a
 * masked response entry, and then the response passed on as it came. The blocking and awaited
 * methods write both entries themselves. For routines the request entry is written when the
 * routine is made, and the response entry by a callback placed in front of the caller's. The
 * wrapped transporter is used without a null check, so it must be set.
 */
#include "services/web/debug_web_transporter.hpp"

#include "foundation/app_state/app_state.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/secret_mask.hpp"

namespace services::web {
namespace {

using foundation::DevLog;
using foundation::FormatExtension;
using foundation::LogStatus;

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Web()};
    return tag;
}

// An explicitly chosen backend wins. With None the name follows the app environment, where
// anything except Production reads as "Development".
std::string EnvironmentName() {
    auto backend = foundation::BackendConfig::Environment();
    if (backend != foundation::BackendEnvironmentType::None) return foundation::EnumToString(backend);
    return foundation::AppState::Environment() == foundation::EnvironmentType::Production ? "Production"
                                                                                          : "Development";
}

// Shows whether a key is set without showing the key: the mask for a key, nothing for none.
std::string KeyLine(const Endpoint& endpoint) { return endpoint.Key().empty() ? "" : std::string(SecretMask::Mask); }

// The first `count` characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls
        // just before a lead byte and does not split a character. For "aéb" and a count of 2 the
        // cut is at byte 3, which leaves "aé".
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            if (characters == count) return text.substr(0, at);
            ++characters;
        }
    }
    return text;
}

// Only forwards Run and keeps the inner routine alive. The logging happens in the callback that
// the inner routine was given.
class LoggingRoutine final : public WebRoutine {
public:
    explicit LoggingRoutine(engine::Ref<WebRoutine> inner) : _inner(std::move(inner)) {}
    engine::Task<> Run() override { co_await _inner->Run(); }

private:
    engine::Ref<WebRoutine> _inner;
};

// Captures by value, because the answer may come long after the creating call has returned; the
// shared pointer keeps the endpoint alive until then.
ResponseCallback LoggingCallback(std::shared_ptr<const Endpoint> endpoint, std::string method,
                                 ResponseCallback callback) {
    return [endpoint, method, callback](WebResponse response) {
        // The entry is written before the response is moved on to the caller, and also when the
        // caller gave no callback.
        DevLog::LogMessage(Tag(), DebugWebTransporter::ResponseEntry(*endpoint, method, response));
        if (callback) callback(std::move(response));
    };
}

}  // namespace

// The body pointer decides the form of the entry. Null, as the Get methods pass, leaves out the
// data, the backend type and the closing line break; a pointer to an empty body still writes them.
std::string DebugWebTransporter::RequestEntry(const Endpoint& endpoint, std::string_view method,
                                              const std::string* body) {
    std::string entry = foundation::LogFormatter(LogStatus::Request).Format("Request " + std::string(method));
    entry += ": " + SecretMask::MaskUrl(endpoint.Url());
    if (body) entry += "\nData: " + SecretMask::MaskBody(*body);
    entry += fmt::format("\nTimeoutLimitation: {}", endpoint.TimeoutLimitation());
    if (const auto& headers = endpoint.Headers(); headers && !headers->empty())
        entry += "\nHeaders: " + SecretMask::MaskHeaders(*headers);
    if (body) entry += "\nBackendType: " + EnvironmentName();
    entry += "\nApiKey: " + KeyLine(endpoint);
    if (body) entry += "\n";
    return entry;
}

std::string DebugWebTransporter::ResponseEntry(const Endpoint& endpoint, std::string_view method,
                                               const WebResponse& given) {
    WebResponse response = given ? given : std::make_shared<NullWebResponse>();
    std::string entry = foundation::LogFormatter(LogStatus::Response).Format("Response " + std::string(method));
    entry += ": " + SecretMask::MaskUrl(endpoint.Url());
    int32_t status = response->StatusCode();
    // Only 200 is marked as a success; a 204 is shown with the failure mark even though the
    // request road counts it as clean.
    entry += "\nStatusCode: " +
             FormatExtension::Status(std::to_string(status), status == 200 ? LogStatus::Success : LogStatus::Fail);
    entry += fmt::format("\nTimeoutLimitation: {}", endpoint.TimeoutLimitation());
    // Masking comes before the cut. The other way round, a text cut at the limit could lose the
    // structure by which the mask finds a secret.
    entry += "\nData: " + FirstCharacters(SecretMask::MaskBody(response->Data()), MaxLogLenght);
    // On the request road the error can be the server's own body, so it is masked like one.
    if (!response->Error().empty())
        entry += "\nError: " + FormatExtension::Status(SecretMask::MaskBody(response->Error()), LogStatus::Fail);
    entry += "\nBackendType: " + EnvironmentName();
    entry += "\nApiKey: " + KeyLine(endpoint);
    entry += "\n";
    return entry;
}

WebResponse DebugWebTransporter::Get(const Endpoint& endpoint) {
    DevLog::LogMessage(Tag(), RequestEntry(endpoint, "Get", nullptr));
    auto response = _managedWebTransporter->Get(endpoint);
    DevLog::LogMessage(Tag(), ResponseEntry(endpoint, "Get", response));
    return response;
}

WebResponse DebugWebTransporter::Post(const Endpoint& endpoint, const std::string& body) {
    DevLog::LogMessage(Tag(), RequestEntry(endpoint, "Post", &body));
    auto response = _managedWebTransporter->Post(endpoint, body);
    DevLog::LogMessage(Tag(), ResponseEntry(endpoint, "Post", response));
    return response;
}

engine::Task<WebResponse> DebugWebTransporter::GetAsync(std::shared_ptr<const Endpoint> endpoint) {
    DevLog::LogMessage(Tag(), RequestEntry(*endpoint, "Get", nullptr));
    // The endpoint is passed as a copy of the pointer because the response entry needs it after
    // the await. If the await throws, as on cancellation, no response entry is written.
    auto response = co_await _managedWebTransporter->GetAsync(endpoint);
    DevLog::LogMessage(Tag(), ResponseEntry(*endpoint, "Get", response));
    co_return response;
}

engine::Task<WebResponse> DebugWebTransporter::PostAsync(std::shared_ptr<const Endpoint> endpoint, std::string body) {
    DevLog::LogMessage(Tag(), RequestEntry(*endpoint, "Post", &body));
    // The body is copied into the inner call, and the response entry follows only when the await
    // returns normally.
    auto response = co_await _managedWebTransporter->PostAsync(endpoint, body);
    DevLog::LogMessage(Tag(), ResponseEntry(*endpoint, "Post", response));
    co_return response;
}

// The request entry reads the body first; only then may the body be moved into the inner
// transporter.
engine::Ref<WebRoutine> DebugWebTransporter::PostRoutine(std::shared_ptr<const Endpoint> endpoint, std::string body,
                                                         ResponseCallback callback) {
    DevLog::LogMessage(Tag(), RequestEntry(*endpoint, "Post", &body));
    auto inner = _managedWebTransporter->PostRoutine(endpoint, std::move(body),
                                                     LoggingCallback(endpoint, "Post", std::move(callback)));
    // An empty inner routine stays empty. Wrapped, it would look runnable to the caller and Run
    // would dereference null.
    return inner ? engine::Ref<WebRoutine>(engine::New<LoggingRoutine>(std::move(inner))) : engine::Ref<WebRoutine>();
}

engine::Ref<WebRoutine> DebugWebTransporter::GetRoutine(std::shared_ptr<const Endpoint> endpoint,
                                                        ResponseCallback callback) {
    DevLog::LogMessage(Tag(), RequestEntry(*endpoint, "Get", nullptr));
    auto inner = _managedWebTransporter->GetRoutine(endpoint, LoggingCallback(endpoint, "Get", std::move(callback)));
    // As for Post, the caller must still be able to see that there is nothing to run.
    return inner ? engine::Ref<WebRoutine>(engine::New<LoggingRoutine>(std::move(inner))) : engine::Ref<WebRoutine>();
}

}  // namespace services::web
