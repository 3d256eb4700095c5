#pragma once
// How often something happened on the current calendar day (device local time), kept across runs
// in the preferences under a key prefix. Trackers with the same prefix share their count.

#include "foundation/storage/player_prefs_property.hpp"

#include <string>

namespace flows::services {

class IDailyScoreTracker {
public:
    virtual ~IDailyScoreTracker() = default;
    // The stored count: the last counted day's until the first increment of a new day.
    virtual int32_t Score() const = 0;
    virtual void Increment() = 0;
};

class DailyScoreTracker final : public IDailyScoreTracker {
public:
    // Throws std::invalid_argument "Key prefix is required (keyPrefix)" for an empty prefix.
    explicit DailyScoreTracker(const std::string& keyPrefix);
    int32_t Score() const override { return _score.Value(); }
    void Increment() override;

private:
    static const std::string& RequirePrefix(const std::string& keyPrefix);

    foundation::PlayerPrefsInt _score;
    foundation::PlayerPrefsDateTime _lastDate;
};

}  // namespace flows::services
