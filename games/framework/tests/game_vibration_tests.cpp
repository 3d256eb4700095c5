// What a game's vibration pattern becomes on a device that only knows the interaction pulse.

#include "games/framework/scene/game_services.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

class PulsesOnly final : public IVibration {
public:
    void VibrateInteraction() override { ++pulses; }
    void Stop() override {}
    int pulses = 0;
};

TEST(GameVibration, APatternOnADeviceWithoutPatternsIsOneInteractionPulse) {
    PulsesOnly vibration;
    IVibration& game = vibration;
    game.Vibrate(3, 0.5f, 0.1f, 0.2f, 0.2f);
    EXPECT_EQ(vibration.pulses, 1);
    game.VibrateError();
    EXPECT_EQ(vibration.pulses, 2);
}

}  // namespace
}  // namespace games
