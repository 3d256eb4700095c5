#pragma once
// Fills a template whose placeholders are numbers in braces with device facts:
// 0 user id, 1 device id, 2 tracking enabled, 3 tracking status, 4 vendor id, 5 package, 6 OS
// version, 7 app version, 8 install date, 9 platform, 10 model, 11 time stamp, 12 install source.

#include "services/device_data/device_data.hpp"

namespace services::device_data {

class DeviceDataFormatting final {
public:
    static constexpr std::string_view PlatformNotSupportKey = "platfor_not_support";
    static constexpr std::string_view NotSetKey = "not_set";
    static constexpr std::string_view IndexExceptionKey = "index_exception";

    // Never fails: a failure is logged and gives the input unchanged.
    static std::string Format(IDeviceData* deviceData, const std::string& input);
};

}  // namespace services::device_data
