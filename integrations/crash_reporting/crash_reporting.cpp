/*
 * Turns log lines and analytics events into crash-reporter calls, each of which is appended to an
 * outbox as one record. A developer or engine log line reaches LogsForwarder through a listener or
 * a sink, is matched against the configured types under one lock, and leaves as an exception
 * report or a plain message. Initialize takes the parsed settings and decides whether to
 * subscribe. The engine sink stays installed after the forwarder stops, so the two are linked only
 * through a shared owner pointer that Stop clears.
 */
#include "integrations/crash_reporting/crash_reporting.hpp"

#include "engine/core/log.hpp"

#include <atomic>
#include <stdexcept>

namespace integrations {

void CrashlyticsExceptionAnalytics::SetUserId(const std::string& identifier) {
    _outbox.Append({{"call", "setUserId"}, {"identifier", identifier}});
}

void CrashlyticsExceptionAnalytics::LogException(const ReportedException& exception) {
    _outbox.Append({{"call", "recordException"},
                    {"kind", exception.Kind},
                    {"message", exception.Message},
                    {"stack_trace", exception.StackTrace}});
}

void CrashlyticsExceptionAnalytics::SetCustomData(const std::string& key, const std::string& value) {
    _outbox.Append({{"call", "setCustomKey"}, {"key", key}, {"value", value}});
}

void CrashlyticsExceptionAnalytics::LogMessage(const std::string& key) {
    _outbox.Append({{"call", "log"}, {"message", key}});
}

// Every field is reset or overwritten first, so reading into a used object carries nothing over
// from the earlier settings.
void from_json(const nlohmann::ordered_json& json, LogsReporterSettings& settings) {
    settings.Enable = json.value("Enable", false);
    settings.ReportLogTypes.reset();
    // A missing key or a value that is no array leaves the list absent. An empty array gives a
    // list that is present but matches no type, so nothing is forwarded in either case.
    if (auto found = json.find("ReportLogTypes"); found != json.end() && found->is_array()) {
        // The index of a name is the number cast to LogType, so the order must follow the enum:
        // "Warning" and 2 both end as 2.
        static const std::vector<std::string> names{"Error", "Assert", "Warning", "Log", "Exception"};
        settings.ReportLogTypes.emplace();
        for (const auto& entry : *found) {
            // Stays -1 for an entry that is neither an integer nor a listed name, such as true,
            // 1.5 or "warning" in lower case, so the range check below rejects it.
            int value = -1;
            if (entry.is_number_integer()) value = entry.get<int>();
            if (entry.is_string())
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == entry.get<std::string>()) value = static_cast<int>(i);
            if (value < 0 || value > 4) throw std::invalid_argument("unknown log type " + entry.dump());
            settings.ReportLogTypes->push_back(static_cast<foundation::LogType>(value));
        }
    }
    settings.RecordedExceptionAnalyticsFilter.clear();
    if (auto found = json.find("RecordedExceptionAnalyticsFilter"); found != json.end() && found->is_array())
        for (const auto& name : *found)
            if (name.is_string()) settings.RecordedExceptionAnalyticsFilter.push_back(name.get<std::string>());
}

void RecordedExceptionAnalytics::SendEvent(const std::string& eventName, const EventData&) {
    _exceptionAnalytics->LogException({"RecordedException", eventName, ""});
}

namespace {

// Set while this thread forwards a line: what the reporter logs then (it could not write its
// report) is not forwarded to it again, which would take the forwarder's lock a second time.
thread_local bool tForwarding = false;

// Drops the flag even when the reporter throws. It sets false instead of restoring an earlier
// value, so scopes must not nest; the tForwarding check that opens both handlers keeps them from
// doing so.
class ForwardingScope final {
public:
    ForwardingScope() { tForwarding = true; }
    ~ForwardingScope() { tForwarding = false; }
    ForwardingScope(const ForwardingScope&) = delete;
    ForwardingScope& operator=(const ForwardingScope&) = delete;
};

}  // namespace

// Owned jointly by the forwarder and the installed sink, so the sink can still ask for an owner
// after the forwarder is destroyed.
struct LogsForwarder::Shared {
    std::atomic<LogsForwarder*> owner{nullptr};
};

LogsForwarder::LogsForwarder(std::shared_ptr<IExceptionAnalytics> exceptionAnalytics)
    : _exceptionAnalytics(std::move(exceptionAnalytics)), _shared(std::make_shared<Shared>()) {}

LogsForwarder::~LogsForwarder() { Stop(); }

void LogsForwarder::Initialize(std::optional<LogsReporterSettings> settings) {
    // Stored before Start, so the first forwarded line already meets the new types. While
    // subscribed, a further enabled call only swaps the settings.
    _settings = std::move(settings);
    if (_settings && _settings->Enable)
        Start();
    else
        Stop();
}

void LogsForwarder::Start() {
    if (_isSubscribed) return;
    _isSubscribed = true;
    _developerListener = foundation::DevLog::AddUnhandledLogReceived(
        [this](const foundation::LoggedMessage& message, const std::string& stack, foundation::LogType type) {
            ForwardDeveloperLine(message, stack, type);
        });
    // The engine's lines pass on to the sink before ours, which forwards only while subscribed.
    _shared->owner = this;
    auto shared = _shared;
    // The sink has to exist before SetSink can return the one it replaces, so it captures this
    // holder, which the assignment then fills.
    auto previous = std::make_shared<engine::Log::Sink>();
    *previous = engine::Log::SetSink([shared, previous](engine::LogLevel level, std::string_view text) {
        if (*previous) (*previous)(level, text);
        if (auto* owner = shared->owner.load()) {
            using foundation::LogType;
            // A level other than these three counts as a plain line, and no engine line arrives as
            // Assert.
            auto type = level == engine::LogLevel::Error       ? LogType::Error
                        : level == engine::LogLevel::Warning   ? LogType::Warning
                        : level == engine::LogLevel::Exception ? LogType::Exception
                                                               : LogType::Log;
            owner->ForwardEngineLine(type, text, "");
        }
    });
    // With no earlier sink to pass lines to, the holder gets one that prints, so installing ours
    // does not silence the engine log. Warnings get the "error: " prefix too, as only Message goes
    // without it.
    if (!*previous)
        *previous = [](engine::LogLevel level, std::string_view text) {
            // The default sink: stderr.
            fmt::print(stderr, "{}{}\n", level == engine::LogLevel::Message ? "" : "error: ", text);
        };
}

// The engine sink is not taken out: without an owner it merely passes lines on. The destructor
// calls this too, and the first check makes a repeated call do nothing.
void LogsForwarder::Stop() {
    if (!_isSubscribed) return;
    foundation::DevLog::RemoveUnhandledLogReceived(_developerListener);
    _developerListener = 0;
    _shared->owner = nullptr;
    _isSubscribed = false;
}

bool LogsForwarder::Reports(foundation::LogType type) const {
    if (!_settings || !_settings->ReportLogTypes) return false;
    for (auto reported : *_settings->ReportLogTypes)
        if (reported == type) return true;
    return false;
}

void LogsForwarder::ForwardDeveloperLine(const foundation::LoggedMessage& message, const std::string& stack,
                                         foundation::LogType type) {
    // Must come before the lock, because std::mutex cannot be locked twice by one thread. The flag
    // is per thread, so lines from other threads are not lost but wait for the lock.
    if (tForwarding) return;
    std::lock_guard lock(_threadLock);
    if (!Reports(type)) return;
    ForwardingScope forwarding;
    using foundation::LogType;
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
            _exceptionAnalytics->LogException({"DevLogError", message.text, stack});
            break;
        case LogType::Warning:
            _exceptionAnalytics->LogException({"DevLogWarning", message.text, stack});
            break;
        case LogType::Log:
            _exceptionAnalytics->LogMessage(message.text);
            break;
        case LogType::Exception:
            // The text comes from the exception object, so an Exception line without one is
            // dropped.
            if (message.exception)
                _exceptionAnalytics->LogException(
                    {"Exception", foundation::DevLog::ExceptionText(message.exception), stack});
            break;
    }
}

void LogsForwarder::ForwardEngineLine(foundation::LogType type, std::string_view message, std::string_view stack) {
    if (tForwarding) return;
    std::lock_guard lock(_threadLock);
    // Empty engine lines are dropped here, while the developer handler passes empty text on.
    if (message.empty() || !Reports(type)) return;
    ForwardingScope forwarding;
    using foundation::LogType;
    std::string text(message), trace(stack);
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
            _exceptionAnalytics->LogException({"EngineLogError", text, trace});
            break;
        case LogType::Warning:
            _exceptionAnalytics->LogException({"EngineLogWarning", text, trace});
            break;
        case LogType::Log:
            _exceptionAnalytics->LogMessage(text);
            break;
        case LogType::Exception:
            // The engine gives only text for an exception, so the message itself is reported,
            // unlike in the developer handler.
            _exceptionAnalytics->LogException({"EngineLogException", text, trace});
            break;
    }
}

}  // namespace integrations
