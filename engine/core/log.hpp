#pragma once
// The engine's log. The app installs its developer log as the sink; by default lines go to stderr.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Message, Warning, Error, Exception };

class Log final {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Write(LogLevel::Message, fmt::format(format, std::forward<A>(args)...));
    }

    // Replaces the sink; an empty one restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // How many errors and exceptions were written since the last reset.
    static int ErrorCount() noexcept;
    static void ResetCounts() noexcept;
};

}  // namespace engine
