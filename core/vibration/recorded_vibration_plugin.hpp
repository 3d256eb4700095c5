#pragma once
// The vibrator on this machine: every call is written to the outbox ("vibration", one JSON line a
// call), so that a test or the driver can see what a child would have felt. Android takes
// millisecond patterns; elsewhere a haptic engine is driven pulse by pulse.

#include "core/vibration/vibration_mediator.hpp"

namespace core::vibration {

class RecordedVibrationPlugin final : public IVibrationPlugin {
public:
    static constexpr std::string_view OutboxName = "vibration";

    explicit RecordedVibrationPlugin(bool android) : _android(android) {}

    bool IsAndroid() const override { return _android; }
    bool DeviceSupportsVibration() const override { return true; }
    void AndroidVibrate(int64_t durationMilliseconds, const std::vector<int64_t>& pattern, int32_t repeat) override;
    bool HapticEngineSupported() const override { return !_android; }
    std::unique_ptr<IHapticPlayer> MakeHapticPlayer() override;

private:
    bool _android;
};

}  // namespace core::vibration
