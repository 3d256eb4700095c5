#pragma once
// Dates and times without a time zone, and their invariant text form "MM/dd/yyyy HH:mm:ss".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

using DateTime = std::chrono::local_time<std::chrono::microseconds>;

// Year 1, January 1, midnight: what an unset or unreadable date reads as.
inline constexpr DateTime MinDateTime = std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1};

// Whole seconds only: the fraction is dropped.
std::string FormatInvariantDateTime(DateTime value);
// Month/day/year with optional " H:mm[:ss]"; one- or two-digit fields but the four-digit year.
std::optional<DateTime> ParseInvariantDateTime(std::string_view text);

// "yyyy-MM-ddTHH:mm:ss.ffffff": exact to the microsecond, for data files.
std::string FormatIsoDateTime(DateTime value);
std::optional<DateTime> ParseIsoDateTime(std::string_view text);

// The calendar date of a date-time.
std::chrono::local_days DateOf(DateTime value);

}  // namespace foundation
