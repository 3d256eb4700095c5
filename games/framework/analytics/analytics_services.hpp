#pragma once
// What game analytics needs of the app: the event fan-out, the device's identity and clock, and the
// two volumes that make the reported sound level.

#include "games/framework/analytics/analytics_parameters.hpp"

#include <cstdint>
#include <string>

namespace games {

class IAnalyticsSender {
public:
    virtual ~IAnalyticsSender() = default;
    virtual void Send(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

class IDeviceData {
public:
    virtual ~IDeviceData() = default;
    virtual std::string UserId() const = 0;
    // Unix milliseconds now.
    virtual int64_t CurrentTimeStamp() const = 0;
};

// The device's media volume, 0 to 1.
class ISystemVolume {
public:
    virtual ~ISystemVolume() = default;
    virtual float MediaVolume() const = 0;
};

// The app's own sounds volume, 0 to 1.
class IAudioVolume {
public:
    virtual ~IAudioVolume() = default;
    virtual float SoundsVolume() const = 0;
};

}  // namespace games
