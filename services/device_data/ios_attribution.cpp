/*
 * Decides on tracking consent and passes conversion values on, both through one shared device data
 * object. The consent status steers the first two methods. The conversion update is steered by the
 * platform in SystemInfo and reports its outcome only to the log.
 */
#include "services/device_data/ios_attribution.hpp"

#include "foundation/log/dev_log.hpp"
#include "services/device_data/system_info.hpp"

namespace services::device_data {

bool IOSAttribution::HasTrackingAccess() {
    auto status = _deviceData->AdTrackingStatus();
    if (status == TrackingStatus::ATTrackingManagerAuthorizationStatusAuthorized) return true;
    // A negative status leaves the answer to the advertising flag; zero and positive ones other
    // than authorized deny access.
    if (static_cast<int32_t>(status) < 0) return _deviceData->AdvertisingTrackingEnabled();
    return false;
}

bool IOSAttribution::RequestTrackingIfNeed(TrackingStatusCallback callback) {
    if (_deviceData->AdTrackingStatus() != TrackingStatus::ATTrackingManagerAuthorizationStatusNotDetermined)
        return false;
    // The lambda holds its own copy of the callback, which may be empty.
    _deviceData->RequestTracking([callback](TrackingStatus status) {
        foundation::DevLog::LogMessage(EnumName(status));
        if (callback) callback(status);
    });
    return true;
}

void IOSAttribution::UpdateConversionValue(int value) {
    constexpr std::string_view tag = "UpdateConversionValue";
    if (SystemInfo::Facts().platform != RuntimePlatform::IPhonePlayer) {
        foundation::DevLog::LogMessage(tag, "ignored");
        return;
    }
    auto status = _deviceData->UpdateConversionValue(value);
    if (status == UpdateConversionStatus::PlatformNotSupport)
        foundation::DevLog::LogError(tag, EnumName(status));
    else if (status != UpdateConversionStatus::Ok)
        foundation::DevLog::LogWarning(tag, EnumName(status));
}

}  // namespace services::device_data
