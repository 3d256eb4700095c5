#pragma once
// The debug console's log and the bug report a tester sends from it. The log keeps the newest
// entries, a repeated one counted, each with its secrets masked as it is written, so that no
// password or token ever reaches a report. The report service posts one report at a time to the
// app's report endpoint, with what the app knows of the device, its language and the account
// (never its token).

#include "foundation/log/dev_log.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/endpoint.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ui::development {

struct ConsoleLogEntry {
    int count = 1;
    foundation::LogType level = foundation::LogType::Log;
    std::string message;
    std::string stackTrace;
};

class ConsoleLog final {
public:
    static constexpr size_t MaxEntries = 500;
    // The app's log, written from any thread; it records only while recording is on (development
    // mode), so that masking costs nothing otherwise.
    static ConsoleLog& App();
    void SetRecording(bool recording) noexcept { _recording = recording; }
    bool Recording() const noexcept { return _recording; }
    // Masks the secrets of both texts; the same entry again right after counts once more.
    void Add(foundation::LogType level, std::string_view message, std::string_view stackTrace = {});
    std::vector<ConsoleLogEntry> Entries() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::atomic<bool> _recording{true};
    std::deque<ConsoleLogEntry> _entries;
};

struct BugReport {
    std::optional<std::string> email;
    std::string description;
    std::vector<ConsoleLogEntry> console;
    nlohmann::json systemInformation = nlohmann::json::object();
    std::optional<std::vector<uint8_t>> screenshot;
};

struct BugReportResult {
    bool success = false;
    std::string error;
};

class EndpointBugReportService final {
public:
    static constexpr std::string_view LogTag = "EndpointBugReportService";
    static constexpr std::string_view BusyError = "EndpointBugReportService is already sending a bug report";
    static constexpr std::string_view OfflineError = "No Internet Connection";

    // Throws std::invalid_argument naming "endpoint" without one; the services may be absent.
    EndpointBugReportService(std::shared_ptr<const services::web::Endpoint> endpoint,
                             std::shared_ptr<services::device_data::IDeviceData> deviceData,
                             std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
                             engine::Ref<integrations::IAuthenticationService> authenticationService);

    bool IsUsable() const noexcept { return true; }
    bool IsBusy() const noexcept { return *_isBusy; }
    // Throws std::invalid_argument naming "report" or "onComplete" when either is absent.
    void Submit(std::shared_ptr<const BugReport> report, std::function<void(BugReportResult)> onComplete,
                std::function<void(float)> onProgress = {});
    std::string BuildJsonReport(const BugReport& report) const;
    static std::vector<std::vector<std::string>> CreateConsoleDump(const std::vector<ConsoleLogEntry>& entries);

private:
    std::shared_ptr<const services::web::Endpoint> _endpoint;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    engine::Ref<integrations::IAuthenticationService> _authenticationService;
    std::shared_ptr<bool> _isBusy = std::make_shared<bool>(false);
};

}  // namespace ui::development
