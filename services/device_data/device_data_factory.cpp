/*
 * Chooses the device data variant from the host's platform and keeps it in one shared state. The
 * iOS and Android variants wrap a default object.
 */
#include "services/device_data/device_data_factory.hpp"

#include "services/device_data/platform_device_data.hpp"
#include "services/device_data/system_info.hpp"

namespace services::device_data {
namespace {
struct FactoryState {
    std::shared_ptr<IDeviceData> deviceData;
    std::shared_ptr<IAndroidPlatformData> androidPlatform;
};
FactoryState& State() {
    static FactoryState state;
    return state;
}
}  // namespace

std::shared_ptr<IDeviceData> DeviceDataFactory::GetDeviceData() {
    auto& state = State();
    if (state.deviceData) return state.deviceData;
    auto fallback = std::make_shared<DefaultDeviceData>();
    const auto& facts = SystemInfo::Facts();
    // Returned without being stored, so later calls choose again.
    if (facts.isEditor) return fallback;
    switch (facts.platform) {
        case RuntimePlatform::IPhonePlayer:
            state.deviceData = std::make_shared<IOSDeviceData>(fallback);
            break;
        case RuntimePlatform::Android:
            // The platform object is read only while the variant is built; one set afterwards has
            // no effect until Reset.
            state.deviceData = std::make_shared<AndroidDeviceData>(fallback, state.androidPlatform);
            break;
        default:
            state.deviceData = fallback;
            break;
    }
    return state.deviceData;
}

void DeviceDataFactory::SetAndroidPlatformData(std::shared_ptr<IAndroidPlatformData> platform) {
    State().androidPlatform = std::move(platform);
}

// Clears the Android platform object as well, so it must be set again. Callers still holding the
// old data keep it alive.
void DeviceDataFactory::Reset() { State() = {}; }

}  // namespace services::device_data
