// The party's taps and decorations: bursts only while the party dances, none after disposal, and
// decorations that loop back and forth for ever.

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/tetris_party/party_effects.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace games::tetris_party {
namespace {

// Stands in for the device so that a test can count the buzzes asked for; Stop is left empty
// because no expectation here depends on it.
class CountingVibration final : public IVibration {
public:
    void VibrateInteraction() override { ++interactions; }
    void Stop() override {}
    int interactions = 0;
};

class PartyEffectsTest : public engine::testing::TweenSceneTest {
protected:
    // The base SetUp has to run first, since the inherited scenes is used straight after it. The
    // loader does nothing, so each test starts from a scene holding just the objects it creates.
    void SetUp() override {
        TweenSceneTest::SetUp();
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scene = &scenes->LoadScene("Game");
    }
    // Advances in steps of 0.05 s until their sum reaches the given time. The sum is a float, so
    // rounding can add one step more, and the tolerances below leave room for it.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) runtime->Step(0.05f);
    }
    // Raises the click as the input would, with a ray that starts at the tapped point and 10
    // behind the z = 0 plane; the burst's place is judged by the ray's x and y.
    static void Tap(IGamePlayInput& input, glm::vec2 at) {
        engine::Ray3 ray{};
        ray.origin = {at.x, at.y, -10};
        input.Click().Raise({}, {}, ray);
    }

    engine::Scene* scene = nullptr;
};

TEST_F(PartyEffectsTest, TapsBurstWhereTheFingerIsOnlyWhileThePartyDancesAndNotAfterDisposal) {
    auto& burst = scene->CreateObject("Burst");
    auto& particles = burst.AddComponent<engine::ParticleSystem>();
    // The burst starts hidden, so that ActiveSelf tells whether a tap has switched it on.
    burst.SetActive(false);
    auto input = std::make_shared<AutoTestGamePlayInput>();
    auto vibration = std::make_shared<CountingVibration>();
    ParticlesTouchController taps(particles, input, vibration);

    Tap(*input, {1, 2});
    EXPECT_EQ(vibration->interactions, 0);
    EXPECT_FALSE(burst.ActiveSelf());

    taps.Enabled = true;
    Tap(*input, {1, 2});
    EXPECT_EQ(vibration->interactions, 1);
    EXPECT_TRUE(burst.ActiveSelf());
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_FLOAT_EQ(burst.GetTransform().Position().x, 1);
    EXPECT_FLOAT_EQ(burst.GetTransform().Position().y, 2);

    // Enabled stays true here, so the tap that follows can be ignored only because of the
    // disposal.
    taps.Dispose();
    Tap(*input, {3, 3});
    EXPECT_EQ(vibration->interactions, 1);
}

TEST_F(PartyEffectsTest, DecorationsLoopBackAndForthForEver) {
    auto& sun = scene->CreateObject("Sun");
    auto& pulse = sun.AddComponent<ScaleAnimation>();
    // Equal bounds leave one possible duration, which makes the moment checked below predictable.
    pulse.MinDuration = pulse.MaxDuration = 1;
    pulse.Ease = engine::Ease::Linear;
    pulse.TargetScale = glm::vec3(2);
    auto& flag = scene->CreateObject("Flag");
    flag.GetTransform().SetLocalEulerAngles({0, 0, 10});
    auto& rock = flag.AddComponent<RotationAnimation>();
    rock.MinDuration = rock.MaxDuration = 1;
    rock.Ease = engine::Ease::Linear;
    rock.RotationDelta = {0, 0, 20};
    pulse.PlayAnimation();
    rock.PlayAnimation();

    Wait(10.5f);  // ten loops and half of the eleventh, on its way back
    // Half way between scale 1 and 2 is 1.5. At one unit per second a step moves the scale by
    // 0.05, so 0.06 forgives one extra step and no more.
    EXPECT_NEAR(sun.GetTransform().LocalScale().x, 1.5f, 0.06f);
    // The flag swings from 10 to 10 + 20 = 30 degrees, so the middle is 20; a step is worth 1
    // degree, within the 1.2 allowed.
    EXPECT_NEAR(flag.GetTransform().LocalEulerAngles().z, 20, 1.2f);
}

TEST_F(PartyEffectsTest, ColourChangeWithoutAPictureReportsItAndDoesNothingElse) {
    std::vector<std::string> errors;
    foundation::DevLog::Reset();
    // The handler writes to a local vector through a reference while DevLog is shared by the whole
    // process, so it must not be left in place after this test.
    foundation::DevLog::AddUnhandledLogReceived(
        [&](const foundation::LoggedMessage& m, const std::string&, foundation::LogType) { errors.push_back(m.text); });
    auto& lamp = scene->CreateObject("Lamp");
    // The lamp has no SpriteRenderer, so playing must end in one logged error that names the
    // object. The bulb below has one and must still change colour, which shows that the failure
    // stays with the lamp.
    lamp.AddComponent<ColorAnimation>().PlayAnimation();
    auto& bulb = scene->CreateObject("Bulb");
    auto& renderer = bulb.AddComponent<engine::SpriteRenderer>();
    auto& glow = bulb.AddComponent<ColorAnimation>();
    glow.MinDuration = glow.MaxDuration = 1;
    glow.Ease = engine::Ease::Linear;
    glow.TargetColor = {1, 0, 0, 1};
    glow.PlayAnimation();
    Wait(1.0f);
    // Comes before the assertion, because a failed ASSERT returns at once and would skip any
    // clean-up placed after it.
    foundation::DevLog::Reset();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lamp"), std::string::npos);
    // The target has no green, and the wait equals the duration, so green should be at 0, give or
    // take one step.
    EXPECT_NEAR(renderer.Color().g, 0, 0.06f);
}

}  // namespace
}  // namespace games::tetris_party
