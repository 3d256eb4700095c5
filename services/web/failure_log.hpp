#pragma once
// How a failed web call is logged, by what it means. A refusal (a 4xx answer: a wrong password, an
// unknown account) is what the app expects and tells the parent about: information. No answer at
// all (status 0: the device offline, the backend unreachable) is what a phone meets every day: a
// warning. Anything else is a fault of the app's or of the backend's: an error.

#include "foundation/log/dev_log.hpp"

#include <cstdint>
#include <string_view>

namespace services::web {

constexpr bool IsRefusal(int32_t statusCode) { return statusCode >= 400 && statusCode < 500; }

// `tag` is a log tag or its text.
template <class Tag>
void LogFailedCall(const Tag& tag, int32_t statusCode, std::string_view line) {
    if (IsRefusal(statusCode))
        foundation::DevLog::LogMessage(tag, line);
    else if (statusCode == 0)
        foundation::DevLog::LogWarning(tag, line);
    else
        foundation::DevLog::LogError(tag, line);
}

}  // namespace services::web
