/*
 * Sends each log line to one process-wide sink, or to stderr while none is set, and counts errors
 * on the way.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    Log::Sink sink;
    int errors = 0;
};

// Built on first use, so logging during another file's static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

constexpr std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // Counted before the sink runs, so a sink that reads ErrorCount already sees this line.
    if (level == LogLevel::Error || level == LogLevel::Exception) ++state.errors;
    if (state.sink) {
        state.sink(level, text);
        return;
    }
    // A string_view need not end in a null, so the precision bounds each read.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) { return std::exchange(State().sink, std::move(sink)); }

int Log::ErrorCount() noexcept { return State().errors; }

void Log::ResetCounts() noexcept { State().errors = 0; }

}  // namespace engine
