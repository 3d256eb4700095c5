/*
 * Keeps a score and the date it belongs to in two stored values; the first increment on a
 * different date zeroes the score before adding one.
 */
#include "flows/services/daily_score_tracker.hpp"

#include "foundation/app_state/app_info.hpp"

#include <stdexcept>

namespace flows::services {

const std::string& DailyScoreTracker::RequirePrefix(const std::string& keyPrefix) {
    if (keyPrefix.empty()) throw std::invalid_argument("Key prefix is required (keyPrefix)");
    return keyPrefix;
}

// The score is declared first, so an empty prefix throws before either property is built.
DailyScoreTracker::DailyScoreTracker(const std::string& keyPrefix)
    : _score(RequirePrefix(keyPrefix) + "_daily_score", 0),
      _lastDate(keyPrefix + "_last_show_date", foundation::MinDateTime) {}

void DailyScoreTracker::Increment() {
    auto local = foundation::AppInfo::Clock().LocalNow();
    foundation::DateTime now(std::chrono::duration_cast<std::chrono::microseconds>(local.time_since_epoch()));
    std::chrono::local_days today = foundation::DateOf(now);
    // Any other date resets, also an earlier one after the clock was set back.
    if (foundation::DateOf(_lastDate.Value()) != today) {
        _score.SetValue(0);
        _lastDate.SetValue(foundation::DateTime(today));
    }
    _score.SetValue(_score.Value() + 1);
}

}  // namespace flows::services
