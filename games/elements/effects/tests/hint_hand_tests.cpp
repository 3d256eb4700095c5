#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    HintHand::Place(*hand, {1.5f, -0.5f, 0});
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
        HintHand::Place(*hand, {0, 0, 0});
        auto sequence = engine::New<engine::Sequence>();
        HintHand::AppendTap(*sequence, hand->GetTransform(), m);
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
    for (const Case& c :
         {Case{{0.3f, 0.3f, 1.2f, 0.5f, 1, 0.3f, 1}, 1}, Case{{0.5f, 0, 1.2f, 0.7f, 2, 0.1f, 1}, 2},
          Case{{.scaleSeconds = 0.5f, .pulses = 0, .pause = 0.25f, .moveSeconds = 0.8f}, 0},
          Case{{.scaleSeconds = 0.7f, .pulses = 0, .pause = 0, .moveSeconds = 1, .pauseThere = 0.4f}, 0}}) {
        const DragHandMotion& m = c.motion;
        SCOPED_TRACE(m.pulses);
        HintHand::Place(*hand, from);
        auto sequence = engine::New<engine::Sequence>();
        HintHand::AppendDrag(*sequence, hand->GetTransform(), to, m);
        const float pressing = static_cast<float>(m.pulses) * m.pulseSeconds;
        const float there = m.pauseThere.value_or(m.pause);
        EXPECT_NEAR(sequence->Duration(),
                    2 * m.scaleSeconds + m.pressPause + pressing + m.pause + m.moveSeconds + there, 1e-5);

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
        Seconds(m.moveSeconds / 2 + there / 2);
        EXPECT_NEAR(glm::distance(Position(), to), 0, 1e-4f);
        EXPECT_NEAR(Scale(), 1, 0.02f) << "full size while it waits where the thing goes";

        Seconds(there / 2 + m.scaleSeconds + 2 * FrameSeconds);
        EXPECT_TRUE(sequence->IsComplete());
        EXPECT_FLOAT_EQ(Scale(), 0);
        EXPECT_NEAR(glm::distance(Position(), to), 0, 1e-4f);
    }
}

// A tutorial's hand drags the thing itself: it goes along under the hand, at the hand's pace, and
// stays where the hand left it.
TEST_F(HintHandTest, TheThingDraggedGoesAlongWithTheHandAndStaysWhereItGoes) {
    const glm::vec3 from{-1, 0, 0};
    const glm::vec3 to{3, 2, 0};
    auto& piece = Create("Piece").GetTransform();
    piece.SetPosition(from);
    HintHand::Place(*hand, from);
    auto sequence = engine::New<engine::Sequence>();
    HintHand::AppendDrag(*sequence, hand->GetTransform(), to,
                         {.scaleSeconds = 0.2f, .pulses = 0, .pause = 0.2f, .moveSeconds = 1}, &piece);
    Seconds(0.2f + 0.2f + 0.5f);
    EXPECT_GT(glm::distance(piece.Position(), from), 0.5f) << "on its way";
    EXPECT_NEAR(glm::distance(piece.Position(), Position()), 0, 1e-4f) << "under the hand";
    Seconds(0.5f + 0.2f + 0.2f + 2 * FrameSeconds);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_NEAR(glm::distance(piece.Position(), to), 0, 1e-4f);
}

// A tutorial that taps for the child presses and holds while the game takes the tap, and releases
// after it.
TEST_F(HintHandTest, AHeldPressStaysDownUntilTheHandGrowsAgain) {
    HintHand::Place(*hand, glm::vec3(0));
    auto press = engine::New<engine::Sequence>();
    HintHand::AppendGrow(*press, hand->GetTransform(), 0.2f);
    HintHand::AppendHold(*press, hand->GetTransform(), 0.8f, 0.2f);
    Seconds(0.4f + 2 * FrameSeconds);
    EXPECT_TRUE(press->IsComplete());
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 0.8f, 1e-4f) << "held down";
    auto release = engine::New<engine::Sequence>();
    HintHand::AppendGrow(*release, hand->GetTransform(), 0.2f);
    Seconds(0.2f + 2 * FrameSeconds);
    EXPECT_NEAR(Scale(), 1, 1e-4f);
}

// A game may ease the hand's growth and its carry: out of the way, the default ease neither
// overshoots nor keeps an even pace.
TEST_F(HintHandTest, TheMotionsEasesShapeTheGrowthAndTheCarry) {
    const glm::vec3 to{4, 0, 0};
    for (auto [grow, move] : {std::pair{engine::Ease::OutBack, engine::Ease::Linear},
                              std::pair{engine::Ease::Unset, engine::Ease::Unset}}) {
        SCOPED_TRACE(engine::EnumName(grow));
        const bool eased = grow != engine::Ease::Unset;
        HintHand::Place(*hand, glm::vec3(0));
        auto sequence = engine::New<engine::Sequence>();
        HintHand::AppendDrag(
            *sequence, hand->GetTransform(), to,
            {.scaleSeconds = 0.5f, .pulses = 0, .pause = 0.1f, .moveSeconds = 1, .growEase = grow, .moveEase = move});
        float largest = 0;
        for (float t = 0; t < 0.5f; t += FrameSeconds) {
            Step();
            largest = std::max(largest, Scale());
        }
        EXPECT_EQ(largest > 1.02f, eased) << "an out-back growth overshoots";
        Seconds(0.1f + 0.5f);
        EXPECT_EQ(std::abs(Position().x - 2) < 0.1f, eased) << "a linear carry is half-way at half its time";
        sequence->Kill();
    }
}

// A hint action's finger on its own sprite: each fade starts from the full opposite, a forced show or
// hide acts at once, and a forced hide stops a move where the finger is.
TEST_F(HintHandTest, AHintActionsFingerFadesMovesAndPulsesAndAForcedHideStopsItWhereItIs) {
    auto& finger = hand->AddComponent<HintHand>();
    auto& image = hand->AddComponent<engine::SpriteRenderer>();
    finger.image = &image;
    auto show = finger.ShowAsync(true);
    EXPECT_TRUE(show.IsDone());
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(image.style.tint.a, 1);

    auto fadeIn = finger.ShowAsync(false);  // shown again: from transparent
    EXPECT_EQ(image.style.tint.a, 0);
    Seconds(0.1f);
    EXPECT_FALSE(fadeIn.IsDone());
    Seconds(0.1f);
    EXPECT_EQ(fadeIn.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FLOAT_EQ(image.style.tint.a, 1);
    auto fadeOut = finger.HideAsync(false);
    Seconds(0.1f);
    EXPECT_TRUE(hand->ActiveSelf());
    Seconds(0.1f);
    EXPECT_EQ(fadeOut.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(image.style.tint.a, 0);

    auto move = finger.MoveAsync({1, 1}, {3, 1});
    Seconds(HintHand::FadeDuration + 2 * FrameSeconds);
    EXPECT_GE(Position().x, 1) << "it sets off from the start once shown";
    EXPECT_LT(Position().x, 1.5f);
    Seconds(1.0f);
    EXPECT_EQ(move.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(Position().x, 3, 1e-4);
    auto again = finger.MoveAsync({1, 1}, {3, 1});
    Seconds(0.7f);
    auto hide = finger.HideAsync(true);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FALSE(hand->ActiveSelf());
    const float stoppedAt = Position().x;
    EXPECT_GT(stoppedAt, 1.1f);
    EXPECT_LT(stoppedAt, 2.9f);
    Seconds(1.0f);
    EXPECT_EQ(Position().x, stoppedAt);
    EXPECT_TRUE(again.IsDone());

    auto pulse = finger.PulseAsync();
    Seconds(HintHand::FadeDuration + 0.75f);
    EXPECT_NEAR(Scale(), HintHand::PulseSize.x, 0.01f);
    Seconds(0.8f);
    EXPECT_EQ(pulse.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(Scale(), 1, 1e-4);

    auto left = finger.ShowAsync(false);
    Seconds(0.05f);
    const float reached = image.style.tint.a;
    LeaveGame();
    EXPECT_EQ(left.Status(), engine::TaskStatus::Cancelled);
    Seconds(0.3f);
    EXPECT_EQ(image.style.tint.a, reached) << "leaving the game kills the fade";
    EXPECT_EQ(finger.CurrentTween()->Status(), engine::TweenStatus::Killed);
}

// A finger the game carries, on a child of the hand: a press, a release and pulses repeated until a
// new animation cancels them.
TEST_F(HintHandTest, ACarriedFingerPressesAndPulsesAndANewAnimationCancelsTheOld) {
    auto& finger = hand->AddComponent<HintHand>();
    auto& tip = Create("Tip", hand);
    finger.finger = &tip;
    finger.downScaleValue = {0.5f, 0.5f};
    auto press = finger.PressAsync();
    EXPECT_TRUE(hand->ActiveSelf());
    Seconds(0.25f);
    EXPECT_EQ(press.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(tip.GetTransform().LocalScale().x, 0.5f, 1e-4f);

    auto pulses = finger.PointAsync(3);
    Seconds(0.6f);
    EXPECT_EQ(pulses.Status(), engine::TaskStatus::Running) << "the third pulse is still to come";
    auto release = finger.ReleaseAsync();
    Step();
    EXPECT_EQ(pulses.Status(), engine::TaskStatus::Cancelled);
    Seconds(0.25f);
    EXPECT_EQ(release.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(tip.GetTransform().LocalScale().x, 1, 1e-4f);

    auto left = finger.PointAsync(2);
    LeaveGame();
    Step();
    EXPECT_EQ(left.Status(), engine::TaskStatus::Cancelled);
    finger.Hide();
    EXPECT_FALSE(hand->ActiveSelf());
}

// A skeletal hand shown at a point: its fingertip there, once; put away, it fades and hides.
TEST_F(HintHandTest, AHandShownAtAPointFadesInWithItsFingertipThereAndOutWhenPutAway) {
    auto& shown = Create("Helper").AddComponent<HintHand>();
    auto& renderer = hand->AddComponent<engine::SkeletonRenderer>();
    shown.finger = hand;
    shown.fingerSkeletonAnimation = &renderer;
    shown.Appear({3, 2});
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_NEAR(Position().x, 3 - 2.1f, 1e-4f);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(renderer.tint.a, 0);
    Seconds(HintHand::AppearSeconds + 0.05f);
    EXPECT_FLOAT_EQ(renderer.tint.a, 1);
    shown.Appear({0, 0});
    EXPECT_NEAR(Position().x, 3 - 2.1f, 1e-4f) << "shown: ignored";
    shown.Disappear();
    EXPECT_FALSE(shown.IsOpen());
    EXPECT_TRUE(hand->ActiveSelf()) << "it fades first";
    Seconds(HintHand::DisappearSeconds + 0.05f);
    EXPECT_FLOAT_EQ(renderer.tint.a, 0);
    EXPECT_FALSE(hand->ActiveSelf());
    shown.Appear({1, 1});
    EXPECT_TRUE(shown.IsOpen()) << "put away, it shows again";
    EXPECT_NEAR(Position().x, 1 - 2.1f, 1e-4f);
}

}  // namespace
}  // namespace games::effects
