/*
 * Formats faults with their place and gathers them under a mutex until ThrowIfAny turns them into
 * one exception.
 */
#include "tools/content/diagnostics.hpp"

#include <fmt/format.h>

namespace content_baker {

std::string SourcePlace::Text() const {
    if (line <= 0) return file.string();
    return fmt::format("{}:{}", file.string(), line);
}

ContentError::ContentError(const SourcePlace& place, const std::string& message)
    : std::runtime_error(fmt::format("{}: {}", place.Text(), message)) {}

void Diagnostics::Error(const SourcePlace& place, const std::string& message) {
    // Takes no lock itself: the overload it calls does, and locking this mutex twice in one thread
    // is not allowed.
    Error(fmt::format("{}: {}", place.Text(), message));
}

void Diagnostics::Error(const std::string& message) {
    std::lock_guard lock(_mutex);
    _lines.push_back(message);
}

bool Diagnostics::Empty() const {
    std::lock_guard lock(_mutex);
    return _lines.empty();
}

std::vector<std::string> Diagnostics::Lines() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so other threads may go on adding.
    return _lines;
}

void Diagnostics::ThrowIfAny() const {
    std::lock_guard lock(_mutex);
    if (_lines.empty()) return;
    // The lines already carry their places, so none is added.
    throw ContentError(fmt::format("{}", fmt::join(_lines, "\n")));
}

}  // namespace content_baker
