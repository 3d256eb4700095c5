/*
 * Runs particle systems inside a real runtime and scene, and checks counts, positions, sizes and
 * colours against values worked out by hand. Most tests share a fixture that steps the runtime in
 * frames of 1/60 s; the step rate test builds its own runtime on a clock moved by hand, because it
 * also asks when the next frame is due. Random generators are reseeded with a fixed number, so
 * every run draws the same values.
 */
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_manager.hpp"

#include "engine/core/testing/hand_moved_clock.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
    }
    // The scenes were built on the runtime, so they go first; the release queue is drained once
    // both are gone.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
    }
    ParticleSystem& Make(const char* name) {
        auto& system = scenes->ActiveScene().CreateObject(name).AddComponent<ParticleSystem>();
        system.Reseed(7);
        return system;
    }
    // Adding a half rounds to the nearest frame, so a product falling just short of 18 still runs
    // 18 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime->Step(1.0f / 60.0f);
    }
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
};

// On the system's clock, bubbles given 30 steps a second move in every other frame at 60 and ask
// for no frame between, while sparks left at every frame move in each; both have lived as long
// after a second, and as many of each are born.
TEST(ParticleRateTest, ASystemGivenAStepRateStepsAtItAndLosesNoTime) {
    // Taken before anything is created. The inner scope destroys the runtime and scenes, so after
    // the drain the count must be back at this number.
    int64_t live = Object::LiveCount();
    {
        auto clock = New<engine::testing::HandMovedClock>(30);
        Runtime runtime(clock);
        SceneManager scenes(runtime);
        auto make = [&](const char* name, float steps) -> ParticleSystem& {
            auto& system = scenes.ActiveScene().CreateObject(name).AddComponent<ParticleSystem>();
            system.Reseed(7);
            system.shape = EmitShape::Point;
            // Lives of 5 s and a cycle of 10 s outlast the one-second run, so nothing dies or
            // wraps and the live count equals the births, about 20.
            system.startLifetime = {5, 5};
            system.duration = 10;
            system.rateOverTime = 20;
            system.stepsPerSecond = steps;
            return system;
        };
        ParticleSystem& bubbles = make("Bubbles", 30);
        ParticleSystem& sparks = make("Sparks", 0);
        int bubbleSteps = 0, sparkSteps = 0;
        float bubblesTime = bubbles.Time(), sparksTime = sparks.Time();
        for (int frame = 0; frame < 60; ++frame) {
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            bubbleSteps += bubbles.Time() != bubblesTime;
            sparkSteps += sparks.Time() != sparksTime;
            if (bubbles.Time() == bubblesTime) {
                // Only the sparks moved: without them the loop would sleep until the bubbles' step.
                runtime.SetScreenStill(true);
                // The bubbles step every second frame, so after a frame they sat out their next
                // step is one whole frame away; the small margin absorbs rounding.
                EXPECT_GT(runtime.NextFrameDue() - clock->seconds, 1.0 / 60 - 1e-6) << frame;
            }
            bubblesTime = bubbles.Time();
            sparksTime = sparks.Time();
        }
        EXPECT_NEAR(bubbleSteps, 30, 1);
        EXPECT_EQ(sparkSteps, 60);
        // The bubbles may lag by one step not yet taken, 1/30 s. At 20 a second that is 2/3 of a
        // particle, hence the margin of one in the counts.
        EXPECT_NEAR(bubbles.Time(), sparks.Time(), 1.0f / 30 + 1e-4f);
        EXPECT_NEAR(static_cast<float>(bubbles.ParticleCount()), static_cast<float>(sparks.ParticleCount()), 1);
    }
    ReleaseQueue::Drain();
    EXPECT_EQ(Object::LiveCount(), live);
}

TEST_F(ParticleTest, RateAndBurstsEmitWhatTheySayAndParticlesDieOfAge) {
    auto& system = Make("Sparks");
    system.rateOverTime = 30;
    // Ten particles at 0.5 s and ten more at 0.6 s. With lives of 0.25 s the first ten are still
    // there when the second ten arrive.
    system.bursts = {{0.5f, 10, 2, 0.1f}};
    system.startLifetime = {0.25f, 0.25f};
    system.loop = false;
    system.duration = 1;
    int most = 0;
    // Sixty frames fill the one-second cycle; two more leave room for rounding in the summed
    // clock.
    for (int frame = 0; frame < 62; ++frame) {
        runtime->Step(1.0f / 60.0f);
        most = std::max(most, static_cast<int>(system.ParticleCount()));
    }
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_GE(most, 20) << "two bursts of ten on top of the rate";
    // Longer than one lifetime, so even the last particle born has died.
    Run(0.3f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleTest, CurvesGravityAndFastForward) {
    auto& system = Make("Drops");
    system.rateOverTime = 0;
    system.startSpeed = {0, 0};
    system.startLifetime = {2, 2};
    system.gravity = {0, -10, 0};
    system.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    system.colorOverLifetime.keys = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    system.shape = EmitShape::Point;
    system.Emit(1);
    system.Simulate(1);
    ASSERT_EQ(system.ParticleCount(), 1u);
    const Particle& p = system.Particles().front();
    // Half of 10 times one second squared is 5. Stepping updates velocity before position and so
    // lands a little further, near 5.08, which the margin allows.
    EXPECT_NEAR(p.position.y, -5, 0.2f);
    // Half of a two-second life has passed, so the curve gives 0.5 of the default start size 0.1,
    // and the alpha has faded to 0.5.
    EXPECT_NEAR(p.size, 0.05f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
}

// Foam: it grows still, then is washed off by a force that speeds up over the bubbles' lives,
// with no new bubbles, and fades without growing back.
TEST_F(ParticleTest, ForceOverLifetimeAndModulesSwitchedOffAndOnAgain) {
    auto& foam = Make("Foam");
    foam.shape = EmitShape::Point;
    foam.startSpeed = {0, 0};
    foam.startLifetime = {4, 4};
    foam.rateOverTime = 20;
    foam.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1}};
    foam.colorOverLifetime.keys = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    foam.forceOverLifetime.keys = {{0, glm::vec3(0)}, {1, glm::vec3(8, 0, 0)}};
    foam.forceOverLifetimeEnabled = false;
    Run(1);
    ASSERT_GT(foam.ParticleCount(), 10u);
    // Exact equality holds because start speed, gravity and the velocity curve all contribute
    // zero.
    for (const auto& p : foam.Particles()) EXPECT_EQ(p.position, glm::vec3(0)) << "no force while it is off";

    foam.forceOverLifetimeEnabled = true;
    foam.emissionEnabled = false;
    // The one-second cycle wraps during the next run, so this burst at time 0 would come due if
    // emission were on. Lives of 4 s rule out deaths, so the count must not move.
    foam.bursts = {{0, 50}};
    size_t grown = foam.ParticleCount();
    foam.sizeOverLifetimeEnabled = false;
    foam.colorOverLifetimeEnabled = false;
    Run(1);
    EXPECT_EQ(foam.ParticleCount(), grown) << "no emission, not even the bursts";
    for (const auto& p : foam.Particles()) {
        EXPECT_GT(p.velocity.x, 0);
        EXPECT_EQ(p.velocity.y, 0);
        EXPECT_EQ(p.size, p.startSize);
        EXPECT_EQ(p.color, p.startColor);
    }
    // The oldest bubble feels 2 units/s^2 for each second of its age; from 1 s to 2 s of age,
    // starting still, that moves it 4/3 of a unit.
    float farthest = 0;
    for (const auto& p : foam.Particles()) farthest = std::max(farthest, p.position.x);
    // From age 1 the speed is age squared minus 1, and summed up to age 2 that gives 7/3 - 1 =
    // 4/3. The margin covers the frame steps and the oldest bubble's birth shortly after the
    // start.
    EXPECT_NEAR(farthest, 4.0f / 3.0f, 0.1f);

    foam.sizeOverLifetimeEnabled = true;
    // One frame is enough, since size is worked out anew from the start size in each step.
    Run(1.0f / 60.0f);
    for (const auto& p : foam.Particles()) EXPECT_NEAR(p.size, p.startSize * (0.5f + 0.5f * p.Progress()), 1e-4f);
    foam.emissionEnabled = true;
    foam.Emit(1);
    EXPECT_EQ(foam.ParticleCount(), grown + 1) << "Emit works whatever the module";
}

TEST_F(ParticleTest, ChildSystemsStartAtBirthAndDeathAndPointSurfacesEmitOnTheirOutline) {
    auto& parent = Make("Rocket");
    auto& trail = Make("Trail");
    auto& pop = Make("Pop");
    for (auto* child : {&trail, &pop}) {
        child->rateOverTime = 0;
        child->playOnEnable = false;
        child->startLifetime = {5, 5};
    }
    parent.birthChild = Handle<ParticleSystem>(&trail);
    parent.deathChild = Handle<ParticleSystem>(&pop);
    parent.rateOverTime = 0;
    parent.startLifetime = {0.1f, 0.1f};
    parent.shape = EmitShape::Points;
    // On each side of this square either x or y is 1 or -1, so the larger of the two magnitudes is
    // 1 anywhere on the outline.
    parent.points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    parent.startSpeed = {0, 0};
    parent.Emit(5);
    for (auto& p : parent.Particles()) {
        float edge = std::max(std::abs(p.position.x), std::abs(p.position.y));
        EXPECT_NEAR(edge, 1, 1e-4f) << "born on the square's outline";
    }
    // Twice the parent's lifetime, so all five die, while the children's particles live 5 s and
    // can still be counted.
    Run(0.2f);
    EXPECT_EQ(trail.ParticleCount(), 5u);
    EXPECT_EQ(pop.ParticleCount(), 5u);
    pop.Stop(true);
    EXPECT_EQ(pop.ParticleCount(), 0u);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto& system = Make("Smoke");
    system.space = SimulationSpace::World;
    system.rateOverTime = 0;
    system.startSpeed = {0, 0};
    system.startLifetime = {10, 10};
    system.shape = EmitShape::Point;
    system.GetTransform().SetLocalPosition({3, 0, 0});
    system.Emit(1);
    system.GetTransform().SetLocalPosition({-3, 0, 0});
    Run(0.1f);
    // The stored position is in world space, fixed at birth. In local space it would be 0 and the
    // particle would follow the emitter.
    EXPECT_NEAR(system.Particles().front().position.x, 3, 1e-5f);
    // The particle already alive fills the lowered cap, so all three new births are dropped.
    system.maxParticles = 1;
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 1u) << "the cap holds";
}

}  // namespace
}  // namespace engine
