#include "engine/tween/sequence.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace games::effects {
namespace {

class HintHandTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        hand = &Create("Hand");
        hand->SetActive(false);
        hand->GetTransform().SetLocalScale(glm::vec3(0.3f));
    }

    float Scale() const { return hand->GetTransform().LocalScale().x; }
    glm::vec3 Position() const { return hand->GetTransform().Position(); }
    // Counts the presses over `seconds`: each one swells towards `pulseSize` and comes back to full
    // size. Also gives the largest size reached.
    std::pair<int, float> Presses(float seconds, float pulseSize) {
        int presses = 0;
        float peak = 1;
        bool swelling = false;
        for (float t = 0; t < seconds; t += FrameSeconds) {
            Step();
            peak = std::max(peak, Scale());
            if (!swelling && Scale() > 1 + (pulseSize - 1) / 2) {
                swelling = true;
                ++presses;
            } else if (swelling && Scale() < 1 + (pulseSize - 1) / 4) {
                swelling = false;
            }
        }
        return {presses, peak};
    }

    engine::SceneObject* hand = nullptr;
};

TEST_F(HintHandTest, PlacingShowsTheHandOverThePointAtNoSize) {
    PlaceHintHand(*hand, {1.5f, -0.5f, 0});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->GetTransform().Position(), glm::vec3(1.5f, -0.5f, 0));
    EXPECT_EQ(hand->GetTransform().LocalScale(), glm::vec3(0));
}

// Each game paces the tap its own way: the hand grows to full size, waits, presses as many times as
// asked, peaking at the pulse size, waits and vanishes, all within the motion's length.
TEST_F(HintHandTest, TheHandGrowsPressesAndVanishesAtTheMotionsPace) {
    struct Case {
        TapHandMotion motion;
        int expectedPresses;
    };
    for (const Case& c : {Case{{}, 2}, Case{{0.7f, 0.25f, 1.35f, 1, 1}, 1}}) {
        const TapHandMotion& m = c.motion;
        SCOPED_TRACE(m.pulseSize);
        PlaceHintHand(*hand, {0, 0, 0});
        auto sequence = engine::New<engine::Sequence>();
        AppendTapHand(*sequence, hand->GetTransform(), m);
        EXPECT_NEAR(sequence->Duration(),
                    2 * m.scaleSeconds + 2 * m.pause + static_cast<float>(m.pulses) * m.pulseSeconds, 1e-5);

        Seconds(m.scaleSeconds / 2);
        EXPECT_GT(Scale(), 0.1f);
        EXPECT_LT(Scale(), 0.9f);
        Seconds(m.scaleSeconds / 2 + m.pause / 2);
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size while it waits";

        Seconds(m.pause / 2);
        auto [presses, peak] = Presses(static_cast<float>(m.pulses) * m.pulseSeconds, m.pulseSize);
        EXPECT_EQ(presses, c.expectedPresses);
        EXPECT_NEAR(peak, m.pulseSize, 0.03f);
        EXPECT_TRUE(sequence->IsActive());

        Seconds(m.pause + m.scaleSeconds + 2 * FrameSeconds);
        EXPECT_TRUE(sequence->IsComplete());
        EXPECT_FLOAT_EQ(Scale(), 0);
    }
}

// The drag each game paces its own way: the hand grows in where the thing lies, waits if asked,
// presses as many times as asked (none: it sets off at once), waits, carries itself to where the
// thing goes and vanishes there, all within the motion's length.
TEST_F(HintHandTest, TheHandPressesThenCarriesItselfToWhereTheThingGoesAtTheMotionsPace) {
    struct Case {
        DragHandMotion motion;
        int expectedPresses;
    };
    const glm::vec3 from{-2, 1, 0};
    const glm::vec3 to{3, -1, 0};
    for (const Case& c : {Case{{0.3f, 0.3f, 1.2f, 0.5f, 1, 0.3f, 1}, 1}, Case{{0.5f, 0, 1.2f, 0.7f, 2, 0.1f, 1}, 2},
                          Case{{.scaleSeconds = 0.5f, .pulses = 0, .pause = 0.25f, .moveSeconds = 0.8f}, 0}}) {
        const DragHandMotion& m = c.motion;
        SCOPED_TRACE(m.pulses);
        PlaceHintHand(*hand, from);
        auto sequence = engine::New<engine::Sequence>();
        AppendDragHand(*sequence, hand->GetTransform(), to, m);
        const float pressing = static_cast<float>(m.pulses) * m.pulseSeconds;
        EXPECT_NEAR(sequence->Duration(), 2 * m.scaleSeconds + m.pressPause + pressing + 2 * m.pause + m.moveSeconds,
                    1e-5);

        Seconds(m.scaleSeconds + m.pressPause);
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size before it presses";
        auto [presses, peak] = Presses(pressing, m.pulseSize);
        EXPECT_EQ(presses, c.expectedPresses);
        EXPECT_NEAR(peak, c.expectedPresses > 0 ? m.pulseSize : 1.0f, 0.03f);
        Seconds(m.pause / 2);
        EXPECT_EQ(Position(), from) << "it waits where the thing lies";

        Seconds(m.pause / 2 + m.moveSeconds / 2);
        EXPECT_GT(glm::distance(Position(), from), 0.5f) << "on its way";
        EXPECT_GT(glm::distance(Position(), to), 0.5f) << "on its way";
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size while it carries";
        Seconds(m.moveSeconds / 2 + m.pause / 2);
        EXPECT_NEAR(glm::distance(Position(), to), 0, 1e-4f);
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size while it waits where the thing goes";

        Seconds(m.pause / 2 + m.scaleSeconds + 2 * FrameSeconds);
        EXPECT_TRUE(sequence->IsComplete());
        EXPECT_FLOAT_EQ(Scale(), 0);
        EXPECT_NEAR(glm::distance(Position(), to), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace games::effects
