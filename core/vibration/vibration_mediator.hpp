#pragma once
// The app's one source of haptic feedback: a tick when a child interacts, a burst of pulses on a
// wrong answer, and free patterns. Android gets millisecond patterns for its vibrator; other
// platforms drive a haptic engine pulse by pulse.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <memory>
#include <vector>

namespace core::vibration {

class IVibration {
public:
    virtual ~IVibration() = default;
    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool enabled) = 0;
    virtual bool IsSupported() const = 0;
    virtual void VibrateInteraction() = 0;
    virtual void VibrateError() = 0;
    // Replaces whatever vibration runs. Seconds per pulse and between pulses; intensity and
    // sharpness 0..1 on the haptic path.
    virtual void Vibrate(int32_t times, float vibrationSeconds, float pauseSeconds, float intensity,
                         float sharpness) = 0;
    virtual void StopVibration() = 0;
};

// A haptic pattern player of the platform plugin.
class IHapticPlayer {
public:
    virtual ~IHapticPlayer() = default;
    virtual void SendParameters(float intensity, float sharpness) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Dispose() = 0;
};

// The platform's vibration and haptics plugin; the platform layer registers it.
class IVibrationPlugin {
public:
    virtual ~IVibrationPlugin() = default;
    virtual bool IsAndroid() const = 0;
    virtual bool DeviceSupportsVibration() const = 0;
    // Durations alternate wait and vibrate, starting with a wait; -1 repeats nothing.
    virtual void AndroidVibrate(int64_t durationMilliseconds, const std::vector<int64_t>& pattern, int32_t repeat) = 0;
    virtual bool HapticEngineSupported() const = 0;
    virtual std::unique_ptr<IHapticPlayer> MakeHapticPlayer() = 0;
    // Raised when the haptic engine stopped.
    engine::Event<> HapticEngineStopped;
};

class VibrationMediator final : public engine::Object, public IVibration {
public:
    static constexpr std::string_view StateKey = "VibrationState";

    explicit VibrationMediator(IVibrationPlugin& plugin);

    bool IsVibrationEnabled() const override { return _enabled.Value(); }
    void SetIsVibrationEnabled(bool enabled) override { _enabled.SetValue(enabled); }
    bool IsSupported() const override { return _plugin.DeviceSupportsVibration(); }
    void VibrateInteraction() override { Vibrate(1, 0.05f, 0, 0.25f, 1); }
    void VibrateError() override { Vibrate(5, 0.05f, 0.03f, 0.2f, 0.8f); }
    void Vibrate(int32_t times, float vibrationSeconds, float pauseSeconds, float intensity, float sharpness) override;
    void StopVibration() override;

    // The milliseconds handed to the Android vibrator for a pattern.
    static std::vector<int64_t> AndroidPattern(int32_t times, float vibrationSeconds, float pauseSeconds);

private:
    engine::Task<> PlayPattern(int32_t times, float vibrationSeconds, float pauseSeconds, float intensity,
                               float sharpness);
    void OnHapticEngineStopped();

    IVibrationPlugin& _plugin;
    foundation::PlayerPrefsBool _enabled;
    std::unique_ptr<IHapticPlayer> _player;
    engine::Task<> _routine;
};

}  // namespace core::vibration
