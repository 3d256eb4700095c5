#include "engine/tween/sequence.hpp"
#include "games/elements/effects/tap_hand.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::effects {
namespace {

class TapHandTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        hand = &Create("Hand");
        hand->SetActive(false);
        hand->GetTransform().SetLocalScale(glm::vec3(0.3f));
    }

    float Scale() const { return hand->GetTransform().LocalScale().x; }

    engine::SceneObject* hand = nullptr;
};

TEST_F(TapHandTest, PlacingShowsTheHandOverThePointAtNoSize) {
    PlaceTapHand(*hand, {1.5f, -0.5f, 0});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->GetTransform().Position(), glm::vec3(1.5f, -0.5f, 0));
    EXPECT_EQ(hand->GetTransform().LocalScale(), glm::vec3(0));
}

// Each game paces the tap its own way: the hand grows to full size, waits, presses as many times as
// asked, peaking at the pulse size, waits and vanishes, all within the motion's length.
TEST_F(TapHandTest, TheHandGrowsPressesAndVanishesAtTheMotionsPace) {
    struct Case {
        TapHandMotion motion;
        int expectedPresses;
    };
    for (const Case& c : {Case{{}, 2}, Case{{0.7f, 0.25f, 1.35f, 1, 1}, 1}}) {
        const TapHandMotion& m = c.motion;
        SCOPED_TRACE(m.pulseSize);
        PlaceTapHand(*hand, {0, 0, 0});
        auto sequence = engine::New<engine::Sequence>();
        AppendTapHand(*sequence, hand->GetTransform(), m);
        EXPECT_NEAR(sequence->Duration(),
                    2 * m.scaleSeconds + 2 * m.pause + static_cast<float>(m.pulses) * m.pulseSeconds, 1e-5);

        Seconds(m.scaleSeconds / 2);
        EXPECT_GT(Scale(), 0.1f);
        EXPECT_LT(Scale(), 0.9f);
        Seconds(m.scaleSeconds / 2 + m.pause / 2);
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size while it waits";

        // Count the presses: each one swells to the pulse size and comes back to full size.
        Seconds(m.pause / 2);
        int presses = 0;
        float peak = 1;
        bool swelling = false;
        for (float t = 0; t < static_cast<float>(m.pulses) * m.pulseSeconds; t += FrameSeconds) {
            Step();
            peak = std::max(peak, Scale());
            if (!swelling && Scale() > 1 + (m.pulseSize - 1) / 2) {
                swelling = true;
                ++presses;
            } else if (swelling && Scale() < 1 + (m.pulseSize - 1) / 4) {
                swelling = false;
            }
        }
        EXPECT_EQ(presses, c.expectedPresses);
        EXPECT_NEAR(peak, m.pulseSize, 0.03f);
        EXPECT_TRUE(sequence->IsActive());

        Seconds(m.pause + m.scaleSeconds + 2 * FrameSeconds);
        EXPECT_TRUE(sequence->IsComplete());
        EXPECT_FLOAT_EQ(Scale(), 0);
    }
}

}  // namespace
}  // namespace games::effects
