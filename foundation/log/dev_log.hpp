#pragma once
// The app's one developer log.
//
// Switched on (development mode), lines go to the engine's console log. Switched off (the default),
// they go only to the UnhandledLogger, a silent sink that hands each line, with the call stack and
// level, to the UnhandledLogReceived listeners (crash reporting listens there). Every line but an
// exception carries a caller suffix, "\n- File.Method\n", taken from the call site. The lazy forms
// build nothing while the log is off.

#include "engine/core/object.hpp"
#include "foundation/log/log_tag.hpp"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The engine's numbering of log levels.
enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// What a sink receives: the message's text, or for an exception the exception itself.
struct LoggedMessage {
    std::string text;
    std::exception_ptr exception;
    bool IsEmpty() const noexcept { return !exception && text.empty(); }
};

using LogListenerId = uint64_t;
using LogListener = std::function<void(const LoggedMessage& message, const std::string& stack, LogType level)>;
using LazyMessage = std::function<std::string()>;

// The silent sink. Tags and contexts are dropped; listeners may be added and removed from any thread.
class UnhandledLogger final {
public:
    UnhandledLogger();

    LogListenerId AddLogReceived(LogListener listener);
    bool RemoveLogReceived(LogListenerId id);

    // Drops an empty message; otherwise captures the call stack and calls the listeners.
    void Log(LogType level, const LoggedMessage& message);
    void Log(LogType level, std::string_view tag, const LoggedMessage& message) { Log(level, message); }
    void LogWarning(std::string_view tag, std::string_view message) { Log(LogType::Warning, {std::string(message)}); }
    void LogError(std::string_view tag, std::string_view message) { Log(LogType::Error, {std::string(message)}); }
    void LogException(std::exception_ptr exception) { Log(LogType::Exception, {{}, std::move(exception)}); }
    // Formats first (fmt's placeholders), then logs as Log does.
    template <class... A>
    void LogFormat(LogType level, fmt::format_string<A...> format, A&&... args) {
        Log(level, {fmt::format(format, std::forward<A>(args)...)});
    }
    bool IsLogTypeAllowed(LogType) const noexcept { return true; }

    // Stored for the logger interface's sake and never used.
    bool LogEnabled() const noexcept { return _logEnabled; }
    void SetLogEnabled(bool enabled) noexcept { _logEnabled = enabled; }

    void ClearListeners();

private:
    using Listeners = std::vector<std::pair<LogListenerId, LogListener>>;
    std::atomic<std::shared_ptr<const Listeners>> _listeners;
    std::atomic<LogListenerId> _nextId{0};
    bool _logEnabled = true;
};

class DevLog final {
public:
    using Location = std::source_location;

    static void SetEnabled(bool enabled);
    static bool Enabled() noexcept;
    static UnhandledLogger& Unhandled();

    static LogListenerId AddUnhandledLogReceived(LogListener listener);
    static bool RemoveUnhandledLogReceived(LogListenerId id);

    static void LogMessage(std::string_view tag, const LazyMessage& message, Location at = Location::current());
    static void LogMessage(const LogTag& tag, const LazyMessage& message, Location at = Location::current());
    static void LogMessage(std::string_view tag, std::string_view message, Location at = Location::current());
    static void LogMessage(const LogTag& tag, std::string_view message, Location at = Location::current());
    static void LogMessage(std::string_view tag, std::string_view message, const engine::Object* context,
                           Location at = Location::current());
    static void LogMessage(const LogTag& tag, std::string_view message, const engine::Object* context,
                           Location at = Location::current());
    static void LogMessage(std::string_view message, Location at = Location::current());

    static void LogWarning(std::string_view tag, std::string_view message, Location at = Location::current());
    static void LogWarning(std::string_view tag, std::string_view message, const engine::Object* context,
                           Location at = Location::current());
    static void LogWarning(const LogTag& tag, std::string_view message, Location at = Location::current());
    static void LogWarning(const LogTag& tag, std::string_view message, const engine::Object* context,
                           Location at = Location::current());
    static void LogWarning(std::string_view message, Location at = Location::current());

    static void LogError(std::string_view tag, std::string_view message, Location at = Location::current());
    static void LogError(std::string_view tag, const LazyMessage& message, Location at = Location::current());
    static void LogError(std::string_view tag, std::string_view message, const engine::Object* context,
                         Location at = Location::current());
    static void LogError(const LogTag& tag, std::string_view message, Location at = Location::current());
    static void LogError(const LogTag& tag, const LazyMessage& message, Location at = Location::current());
    static void LogError(const LogTag& tag, std::string_view message, const engine::Object* context,
                         Location at = Location::current());
    static void LogError(std::string_view message, Location at = Location::current());
    // One line: every string followed by "\n".
    static void LogError(std::string_view tag, const std::vector<std::string>& massages,
                         Location at = Location::current());

    // The exception itself is the message, without caller suffix. Pass std::current_exception().
    static void LogException(std::string_view tag, std::exception_ptr exception);
    static void LogException(std::string_view tag, std::exception_ptr exception, const engine::Object* context);
    static void LogException(const LogTag& tag, std::exception_ptr exception);
    static void LogException(const LogTag& tag, std::exception_ptr exception, const engine::Object* context);
    static void LogException(std::exception_ptr exception);

    // "{message}\n- {file}.{method}\n", with the file's name without folder and extension.
    static std::string WithCallerSuffix(std::string_view message, const Location& at);
    // The text of an exception: its what(), or a fixed text for one of no standard type.
    static std::string ExceptionText(const std::exception_ptr& exception);

    // Back to the starting state: off, no listeners. For tests that start the app many times.
    static void Reset();

private:
    static void Write(LogType level, const std::string* tag, LoggedMessage message, const engine::Object* context);
};

}  // namespace foundation
