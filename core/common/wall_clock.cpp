#include "core/common/wall_clock.hpp"

#include "foundation/app_state/app_info.hpp"

namespace core {

namespace {
foundation::DateTime AsDateTime(std::chrono::system_clock::time_point point) {
    return foundation::DateTime(std::chrono::duration_cast<std::chrono::microseconds>(point.time_since_epoch()));
}
}  // namespace

foundation::DateTime UtcNow() { return AsDateTime(foundation::AppInfo::Clock().UtcNow()); }
foundation::DateTime LocalNow() { return AsDateTime(foundation::AppInfo::Clock().LocalNow()); }

foundation::DateTime UtcToLocal(foundation::DateTime utc) {
    auto& clock = foundation::AppInfo::Clock();
    auto offset = std::chrono::duration_cast<std::chrono::microseconds>(clock.LocalNow() - clock.UtcNow());
    return utc + offset;
}

std::chrono::local_days UtcToday() { return foundation::DateOf(UtcNow()); }
std::chrono::local_days LocalToday() { return foundation::DateOf(LocalNow()); }

}  // namespace core
