/*
 * Keeps the console's recent log entries and sends them, with device and account details, as a
 * JSON bug report. Add masks and stores entries under a mutex, and Entries hands out a copy that a
 * caller puts into a BugReport. Submit checks its preconditions, marks the service busy, builds
 * the body and starts PostReportAsync. That task posts the body, clears the shared busy flag and
 * then reports to onComplete.
 */
#include "ui/development/bug_report.hpp"

#include "foundation/tasks/task_extensions.hpp"
#include "integrations/accounts/user_data.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/rest_api.hpp"
#include "services/web/secret_mask.hpp"
#include "services/web/web_tool.hpp"

#include <stdexcept>

namespace ui::development {

namespace {

std::string_view LevelName(foundation::LogType level) {
    switch (level) {
        case foundation::LogType::Error:
            return "Error";
        case foundation::LogType::Assert:
            return "Assert";
        case foundation::LogType::Warning:
            return "Warning";
        case foundation::LogType::Log:
            return "Log";
        case foundation::LogType::Exception:
            return "Exception";
    }
    // Reached for a value outside the listed levels, which then counts as a plain log line.
    return "Log";
}

// Posts the report and tells its result, a transport failure as one too; the service is idle again
// either way.
engine::Task<> PostReportAsync(std::shared_ptr<const services::web::Endpoint> endpoint, std::string body,
                               std::shared_ptr<bool> busy, std::function<void(BugReportResult)> onComplete,
                               std::function<void(float)> onProgress) {
    // The parameters are taken by value because the coroutine goes on after Submit has returned;
    // the shared busy flag also stays valid if the service is destroyed meanwhile. An empty
    // response after the try means that the post threw.
    services::web::WebResponse response;
    std::string failure;
    try {
        response = co_await services::web::RestAPI::PostAsync(endpoint, body);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Progress reaches 1 on failure too. The busy flag is cleared after that and before
    // onComplete, so a completion handler can submit the next report right away.
    if (onProgress) onProgress(1);
    *busy = false;
    // Status 200 alone counts as success; a 204, for example, is told as a failure with the
    // response's error text.
    bool success = response && response->StatusCode() == 200;
    std::string error = response ? response->Error() : failure;
    foundation::DevLog::LogMessage(
        EndpointBugReportService::LogTag,
        "Bug report send with result: " +
            (success ? std::string("<color=green>Success</color>") : "<color=red>Fail\nError:" + error + "</color>"));
    onComplete(success ? BugReportResult{true, {}} : BugReportResult{false, error});
}

}  // namespace

ConsoleLog& ConsoleLog::App() {
    static ConsoleLog log;
    return log;
}

void ConsoleLog::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

void ConsoleLog::Add(foundation::LogType level, std::string_view message, std::string_view stackTrace) {
    // Checked before any masking or locking, so a call while recording is off costs one atomic
    // read.
    if (!_recording) return;
    // Masking runs before the lock is taken, which keeps other logging threads from waiting on it.
    ConsoleLogEntry entry{1, level, services::web::SecretMask::MaskText(message),
                          services::web::SecretMask::MaskText(stackTrace)};
    std::lock_guard lock(_mutex);
    if (!_entries.empty()) {
        auto& last = _entries.back();
        // Compares the masked texts with the newest entry alone. The messages A, A, B, A give
        // three entries: A counted twice, B, and A again.
        if (last.level == entry.level && last.message == entry.message && last.stackTrace == entry.stackTrace) {
            ++last.count;
            return;
        }
    }
    _entries.push_back(std::move(entry));
    // The oldest entry makes room, so the log stays at 500 at most.
    if (_entries.size() > MaxEntries) _entries.pop_front();
}

// Copies under the lock, so the caller can read the result while other threads go on logging.
std::vector<ConsoleLogEntry> ConsoleLog::Entries() const {
    std::lock_guard lock(_mutex);
    return {_entries.begin(), _entries.end()};
}

EndpointBugReportService::EndpointBugReportService(
    std::shared_ptr<const services::web::Endpoint> endpoint,
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
    engine::Ref<integrations::IAuthenticationService> authenticationService)
    : _endpoint(std::move(endpoint)),
      _deviceData(std::move(deviceData)),
      _localizationSystem(std::move(localizationSystem)),
      _authenticationService(std::move(authenticationService)) {
    // Tests the member, as the parameter has already been moved from.
    if (!_endpoint) throw std::invalid_argument("endpoint");
}

// Makes one row of strings per entry: index, level, message, stack trace, and a count if above 1.
// A warning at index 1 seen three times gives "1", "Warning", its two texts and "3"; seen once, it
// has four cells.
std::vector<std::vector<std::string>> EndpointBugReportService::CreateConsoleDump(
    const std::vector<ConsoleLogEntry>& entries) {
    std::vector<std::vector<std::string>> dump;
    for (size_t index = 0; index < entries.size(); ++index) {
        const auto& entry = entries[index];
        std::vector<std::string> line{std::to_string(index), std::string(LevelName(entry.level)), entry.message,
                                      entry.stackTrace};
        if (entry.count > 1) line.push_back(std::to_string(entry.count));
        dump.push_back(std::move(line));
    }
    return dump;
}

// Absent email, device data, services and account fields are written as null, so their keys are
// present in each report. The screenshot differs: its key is left out when there is none.
std::string EndpointBugReportService::BuildJsonReport(const BugReport& report) const {
    nlohmann::json json;
    json["corvane_user_email"] = report.email ? nlohmann::json(*report.email) : nlohmann::json(nullptr);
    json["user_description"] = report.description;
    json["console"] = CreateConsoleDump(report.console);
    json["system_information"] = report.systemInformation;
    // The device data arrives as JSON text and is parsed, so that it nests as a value instead of a
    // quoted string.
    json["device_data"] = _deviceData ? nlohmann::json::parse(services::device_data::DeviceDataJson(*_deviceData))
                                      : nlohmann::json(nullptr);
    nlohmann::ordered_json servicesInformation;
    servicesInformation["localization_language"] =
        _localizationSystem ? nlohmann::ordered_json(std::string(engine::EnumName(_localizationSystem->GetLanguage())))
                            : nlohmann::ordered_json(nullptr);
    servicesInformation["authentication_authentication_type"] =
        _authenticationService ? nlohmann::ordered_json(std::string(engine::EnumName(_authenticationService->Type())))
                               : nlohmann::ordered_json(nullptr);
    // Stays null without an authentication service or a signed-in user; both account fields below
    // are null then.
    std::shared_ptr<const integrations::UserData> user;
    if (_authenticationService)
        if (auto current = _authenticationService->CurrentUser()) user = current->Data();
    auto field = [&](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    servicesInformation["authentication_user_email"] = user ? field(user->Email) : nlohmann::ordered_json(nullptr);
    servicesInformation["authentication_user_type"] = user ? field(user->UserType) : nlohmann::ordered_json(nullptr);
    json["services_information"] = nlohmann::json::parse(servicesInformation.dump());
    if (report.screenshot) json["screenshot"] = services::web::Base64Encode(*report.screenshot);
    return json.dump();
}

// Throws on a missing report or onComplete. When busy or offline it calls onComplete with the
// error before returning, and starts nothing.
void EndpointBugReportService::Submit(std::shared_ptr<const BugReport> report,
                                      std::function<void(BugReportResult)> onComplete,
                                      std::function<void(float)> onProgress) {
    if (!report) throw std::invalid_argument("report");
    if (!onComplete) throw std::invalid_argument("onComplete");
    if (*_isBusy) {
        onComplete({false, std::string(BusyError)});
        return;
    }
    if (!services::web::NetworkReachability::IsReachable()) {
        onComplete({false, std::string(OfflineError)});
        return;
    }
    *_isBusy = true;
    auto body = BuildJsonReport(*report);
    // Progress has two steps, 0 here and 1 once the post has ended.
    if (onProgress) onProgress(0);
    foundation::FrameTaskExtensions::Run(PostReportAsync(_endpoint, std::move(body), _isBusy, onComplete, onProgress));
}

}  // namespace ui::development
