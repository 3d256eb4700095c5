/*
 * Checks EvaluateEase and EaseCurve against values worked out by hand, first at the ends of the
 * range, then at points inside it. The last test plays a real tween through a curve, to show that
 * the curve takes the place of a named ease.
 */
#include "engine/tween/ease.hpp"
#include "engine/tween/tests/tween_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Written out by hand, so a new ease has its ends checked only once it is added here. The flash
// eases belong in it because their default of three runs, an odd number, finishes on 1.
constexpr Ease AllEases[] = {
    Ease::Unset,      Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,   Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,
    Ease::OutExpo,    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,
    Ease::OutBounce,  Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : AllEases) {
        EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6) << static_cast<int>(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6) << static_cast<int>(ease);
        EXPECT_NEAR(EvaluateEase(ease, -0.5f), 0, 1e-6) << "progress is clamped";
        EXPECT_NEAR(EvaluateEase(ease, 1.5f), 1, 1e-6) << "progress is clamped";
    }
}

// Cases that leave overshoot and period empty test the defaults; the others pass their own.
TEST(EaseTest, MidpointsMatchTheirCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
        std::optional<float> overshoot = {};
        std::optional<float> period = {};
    };
    // Each number follows from its formula. InOutQuad at 0.25 is 2 * 0.25² = 0.125, and OutBack
    // with overshoot 4 at 0.5 is 1 - 5 * 0.125 + 4 * 0.25 = 1.375. InBounce mirrors OutBounce: 1 -
    // 0.765625 = 0.234375. For the flashes, 1/6 is halfway through the first of three runs, so
    // InFlash gives 0.5² = 0.25 and OutFlash 1 - 0.5² = 0.75.
    const Case cases[] = {
        {Ease::Unset, 0.5f, 0.75f},  // the default is out-quad
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBack, 0.5f, 1.375f, 4.0f},  // more overshoot swings further
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        // Flash: three runs by default (0 -> 1 -> 0 -> 1)
        {Ease::Flash, 1 / 3.0f, 1},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::Flash, 2 / 3.0f, 0},
        {Ease::Flash, 2 / 3.0f, 2 / 3.0f, 3.0f, 1.0f},   // full decay: the dip shrinks with time
        {Ease::Flash, 2 / 3.0f, 1 / 3.0f, 3.0f, -1.0f},  // growing: the dip is still shallow
        {Ease::InFlash, 1 / 6.0f, 0.25f},
        {Ease::OutFlash, 1 / 6.0f, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// An even number of runs finishes going down: with two, the first reaches 1 at half time and the
// second returns to 0.
TEST(EaseTest, TwoFlashesEndBackOnTheStart) {
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 2.0f), 0, 1e-6);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 2.0f), 1, 1e-6);
}

TEST(EaseTest, CurvesInterpolateKeysByHermiteOrLines) {
    // A key is time, value, in-tangent, out-tangent. With flat tangents the curve is 3t² - 2t³,
    // which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EaseCurve smoothStep({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(smoothStep.Evaluate(0.25f), 0.15625f, 1e-6) << "flat tangents give a smooth step";
    EXPECT_NEAR(smoothStep.Evaluate(0.5f), 0.5f, 1e-6);

    // The tangents of 2 lift the value at 0.25 to about 0.344, above the straight line.
    EaseCurve steep({{0, 0, 0, 2}, {1, 1, 2, 0}});
    EXPECT_GT(steep.Evaluate(0.25f), 0.25f) << "the out-tangent of the first key shapes the start";

    // Sorted by time, the keys rise from 0 to 1 at 0.5 and fall back to 0, so both quarter points
    // give 0.5.
    auto tent = EaseCurve::Linear({{1, 0}, {0, 0}, {0.5f, 1}});  // unsorted on purpose
    EXPECT_NEAR(tent.Evaluate(0.25f), 0.5f, 1e-6);
    EXPECT_NEAR(tent.Evaluate(0.75f), 0.5f, 1e-6);
    EXPECT_NEAR(tent.Evaluate(2), 0, 1e-6) << "past the last key the curve holds";

    auto smooth = EaseCurve::Smooth({{0, 0}, {0.5f, 0.8f}, {1, 1}});
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.8f, 1e-6) << "it passes through its points";

    // A curve needs at least one key, and a key's value must be a number.
    EXPECT_THROW(EaseCurve({}), std::invalid_argument);
    EXPECT_THROW(EaseCurve({{0, NAN, 0, 0}}), std::invalid_argument);
}

TEST_F(TweenTest, ATweenFollowsItsCurve) {
    auto box = New<Box>();
    // The curve reaches 1 at half time and then holds, so the box is at 5 after 0.25 s and already
    // at 10 after 0.75 s; a linear ease would give 2.5 and 7.5.
    Value(*box, 10, 1)->SetEase(EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 1}}));
    Step(0.25f);
    EXPECT_NEAR(box->value, 5, 1e-4);
    Step(0.5f);
    EXPECT_NEAR(box->value, 10, 1e-4);
}

}  // namespace
}  // namespace engine
