/*
 * Plays one vibration pattern at a time as a coroutine. Vibrate stops the running routine and
 * starts PlayPattern, which checks the device, the stored switch and the arguments in that order.
 * Android then gets the whole pattern in one call, while a haptic engine gets a start and a stop
 * for each pulse. The haptic player is made on first use and kept between patterns until the
 * engine reports that it stopped.
 */
#include "core/vibration/vibration_mediator.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/deferred_calls.hpp"

#include <algorithm>
#include <cmath>

namespace core::vibration {

namespace {
// Rounds instead of cutting off: 0.03f is slightly below 0.03, so a plain cast would give 29 ms
// and not 30.
int64_t Milliseconds(float seconds) { return static_cast<int64_t>(std::lround(static_cast<double>(seconds) * 1000.0)); }
}  // namespace

VibrationMediator::VibrationMediator(IVibrationPlugin& plugin)
    : _plugin(plugin), _enabled(std::string(StateKey), true) {
    _plugin.HapticEngineStopped.Add(this, &VibrationMediator::OnHapticEngineStopped);
}

void VibrationMediator::Vibrate(int32_t times, float vibrationSeconds, float pauseSeconds, float intensity,
                                float sharpness) {
    // Must come first: both patterns would otherwise drive the same player.
    StopVibration();
    _routine =
        foundation::CoroutineRunner::Invoke(PlayPattern(times, vibrationSeconds, pauseSeconds, intensity, sharpness));
    // A refused pattern ends the routine; its error goes to the log.
    _routine.Forget();
}

void VibrationMediator::StopVibration() {
    if (_routine.IsValid()) {
        foundation::CoroutineRunner::StopInvoke(_routine);
        _routine = {};
    }
    if (_player) _player->Stop();
}

// The leading 0 is the wait before the first pulse, and no pause follows the last one. Two pulses
// of 0.05 s with a pause of 0.03 s give 0, 50, 30, 50.
std::vector<int64_t> VibrationMediator::AndroidPattern(int32_t times, float vibrationSeconds, float pauseSeconds) {
    std::vector<int64_t> pattern{0, Milliseconds(vibrationSeconds)};
    for (int32_t i = 1; i < times; ++i) {
        pattern.push_back(Milliseconds(pauseSeconds));
        pattern.push_back(Milliseconds(vibrationSeconds));
    }
    return pattern;
}

engine::Task<> VibrationMediator::PlayPattern(int32_t times, float vibrationSeconds, float pauseSeconds,
                                              float intensity, float sharpness) {
    if (!_plugin.DeviceSupportsVibration()) {
        foundation::DevLog::LogWarning(foundation::LogTags::Utils(), "Vibration not supported on this device");
        co_return;
    }
    if (!_enabled.Value()) co_return;
    if (times < 1 || vibrationSeconds <= 0)
        throw std::invalid_argument(
            "Wrong values for timesAmount or vibrationMillisecond. Should be greater then zero");
    if (pauseSeconds < 0)
        throw std::invalid_argument("Wrong values for pauseMilliseconds. Should be zero or greater then zero");
    if (_plugin.IsAndroid()) {
        _plugin.AndroidVibrate(0, AndroidPattern(times, vibrationSeconds, pauseSeconds), -1);
        // Keeps the routine alive as long as the pattern lasts, without a pause after the last
        // pulse: five pulses of 0.05 s and pauses of 0.03 s take 0.08 * 5 - 0.03 = 0.37 s.
        co_await engine::Delay((vibrationSeconds + pauseSeconds) * static_cast<float>(times) - pauseSeconds);
        co_return;
    }
    if (!_plugin.HapticEngineSupported()) co_return;
    intensity = std::clamp(intensity, 0.0f, 1.0f);
    sharpness = std::clamp(sharpness, 0.0f, 1.0f);
    if (!_player) _player = _plugin.MakeHapticPlayer();
    for (int32_t pulse = 0; pulse < times; ++pulse) {
        _player->SendParameters(intensity, sharpness);
        _player->Start();
        co_await engine::Delay(vibrationSeconds);
        _player->Stop();
        if (pulse + 1 < times && pauseSeconds > 0) co_await engine::Delay(pauseSeconds);
    }
}

// Drops the player so that the next haptic pattern makes a new one; without a player there is
// nothing to do.
void VibrationMediator::OnHapticEngineStopped() {
    if (!_player) return;
    _player->Stop();
    _player->Dispose();
    _player.reset();
}

}  // namespace core::vibration
