/*
 * Turns vibrator and haptic calls into JSON objects and appends them to one shared outbox, with
 * the arguments as the caller passed them.
 */
#include "core/vibration/recorded_vibration_plugin.hpp"

#include "integrations/outbox/outbox.hpp"

namespace core::vibration {
namespace {

// ordered_json keeps the keys in the order they are written, so a line starts with "call".
void Record(nlohmann::ordered_json line) {
    integrations::Outbox(std::string(RecordedVibrationPlugin::OutboxName)).Append(line);
}

class RecordedHapticPlayer final : public IHapticPlayer {
public:
    void SendParameters(float intensity, float sharpness) override {
        Record({{"call", "HapticParameters"}, {"intensity", intensity}, {"sharpness", sharpness}});
    }
    void Start() override { Record({{"call", "HapticStart"}}); }
    void Stop() override { Record({{"call", "HapticStop"}}); }
    // Writes no line, so the disposal of a player cannot be seen in the outbox.
    void Dispose() override {}
};

}  // namespace

void RecordedVibrationPlugin::AndroidVibrate(int64_t durationMilliseconds, const std::vector<int64_t>& pattern,
                                             int32_t repeat) {
    Record(
        {{"call", "AndroidVibrate"}, {"milliseconds", durationMilliseconds}, {"pattern", pattern}, {"repeat", repeat}});
}

std::unique_ptr<IHapticPlayer> RecordedVibrationPlugin::MakeHapticPlayer() {
    return std::make_unique<RecordedHapticPlayer>();
}

}  // namespace core::vibration
