#pragma once
// Wall-clock readings of the app's engine clock as zone-less date-times.

#include "foundation/common/date_time.hpp"

namespace core {

foundation::DateTime UtcNow();
foundation::DateTime LocalNow();
// A universal date-time shifted by the device's current zone offset.
foundation::DateTime UtcToLocal(foundation::DateTime utc);
std::chrono::local_days UtcToday();
std::chrono::local_days LocalToday();

}  // namespace core
