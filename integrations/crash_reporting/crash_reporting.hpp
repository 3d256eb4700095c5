#pragma once
// Crash reports and what enriches them: the crash reporter's four calls behind `IExceptionAnalytics`
// (stood in for by the outbox file "crash_reports"), selected analytics events recorded as non-fatal
// errors, and the forwarding of the developer and engine logs that the settings switch on.

#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "integrations/outbox/outbox.hpp"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace integrations {

// A non-fatal error report. `Kind` names where it came from: "DevLogError", "DevLogWarning",
// "EngineLogError", "EngineLogWarning", "EngineLogException", "RecordedException", or the type of an
// exception logged as such.
struct ReportedException {
    std::string Kind;
    std::string Message;
    std::string StackTrace;
};

class IExceptionAnalytics {
public:
    virtual ~IExceptionAnalytics() = default;
    virtual void SetUserId(const std::string& identifier) = 0;
    virtual void LogException(const ReportedException& exception) = 0;
    virtual void SetCustomData(const std::string& key, const std::string& value) = 0;
    virtual void LogMessage(const std::string& key) = 0;
};

class CrashlyticsExceptionAnalytics final : public IExceptionAnalytics {
public:
    void SetUserId(const std::string& identifier) override;
    void LogException(const ReportedException& exception) override;
    void SetCustomData(const std::string& key, const std::string& value) override;
    void LogMessage(const std::string& key) override;

private:
    Outbox _outbox{"crash_reports"};
};

struct LogsReporterSettings {
    bool Enable = false;
    // Absent: nothing is forwarded.
    std::optional<std::vector<foundation::LogType>> ReportLogTypes;
    std::vector<std::string> RecordedExceptionAnalyticsFilter;
};
// Log types by name ("Error", "Assert", "Warning", "Log", "Exception") or number.
void from_json(const nlohmann::ordered_json& json, LogsReporterSettings& settings);

// Each event it receives becomes one non-fatal report named after the event; parameters stay out.
class RecordedExceptionAnalytics final : public IAnalyticService {
public:
    explicit RecordedExceptionAnalytics(std::shared_ptr<IExceptionAnalytics> exceptionAnalytics)
        : _exceptionAnalytics(std::move(exceptionAnalytics)) {}
    void SendEvent(const std::string& eventName, const EventData& data) override;
    std::string TypeName() const override { return "RecordedExceptionAnalytics"; }

private:
    std::shared_ptr<IExceptionAnalytics> _exceptionAnalytics;
};

// Forwards the developer log's and the engine log's lines of the chosen types to the reporter:
// errors and warnings as non-fatal reports with their stack, plain lines as breadcrumbs. Both
// handlers take one lock, so forwarded lines never interleave; any thread.
class LogsForwarder final {
public:
    explicit LogsForwarder(std::shared_ptr<IExceptionAnalytics> exceptionAnalytics);
    ~LogsForwarder();
    LogsForwarder(const LogsForwarder&) = delete;
    LogsForwarder& operator=(const LogsForwarder&) = delete;

    // Enabled settings start forwarding (once); none or disabled stop it.
    void Initialize(std::optional<LogsReporterSettings> settings);
    bool IsSubscribed() const noexcept { return _isSubscribed; }
    // What the handlers do with one line.
    void ForwardDeveloperLine(const foundation::LoggedMessage& message, const std::string& stack,
                              foundation::LogType type);
    void ForwardEngineLine(foundation::LogType type, std::string_view message, std::string_view stack);

private:
    struct Shared;
    void Start();
    void Stop();
    bool Reports(foundation::LogType type) const;

    std::shared_ptr<IExceptionAnalytics> _exceptionAnalytics;
    std::optional<LogsReporterSettings> _settings;
    std::shared_ptr<Shared> _shared;
    foundation::LogListenerId _developerListener = 0;
    bool _isSubscribed = false;
    std::mutex _threadLock;
};

}  // namespace integrations
