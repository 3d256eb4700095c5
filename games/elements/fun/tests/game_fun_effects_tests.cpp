/*
 * Plays a snowman, a puffer fish and a movement switch in a simulated scene and checks where
 * objects end up, which sounds were asked for and how the returned task finishes. A test fills an
 * effect's public fields, injects it where it needs sound, starts PlayAsync and then moves time on
 * with Step or Seconds. The fixture and the effects share one fake audio controller, so its lists
 * of played and held sounds tell what an effect did. The controller has to be bound before an
 * effect is injected from the container.
 */
#include "games/elements/fun/game_fun_effects.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace games::fun {
namespace {

// The value names are part of the expectations: playing WinterSound::Drop is recorded by the fake
// as "Effects.Drop".
PELLO_ENUM(WinterSound, int32_t, None = 0, Drop, Pop, Whoosh)

using engine::TaskStatus;

class GameFunEffectsTest : public testing::FunSceneTest {
protected:
    void SetUp() override {
        FunSceneTest::SetUp();
        // The container hands out the fixture's own fake under the interface type, so what an
        // injected effect plays can be read back through audio.
        container->Bind<std::shared_ptr<services::audio::IAudioController>>().FromInstance(
            std::shared_ptr<services::audio::IAudioController>(audio));
    }
    // The position is local: under a parent at (4, 3), an object placed at (-3, -2) stands at
    // world (1, 1).
    engine::SceneObject& At(const std::string& name, glm::vec2 position, engine::SceneObject* parent = nullptr) {
        auto& object = Create(name, parent);
        object.GetTransform().SetLocalPosition({position, 0});
        return object;
    }
    // Three parts one above the other, each landing on its own spot.
    std::shared_ptr<SnowManFunEffect> SnowMan(float delayPerPart) {
        auto effect = std::make_shared<SnowManFunEffect>();
        for (int i = 0; i < 3; ++i) {
            SnowManElements part;
            part.Transform = &At("Ball", {0, float(i)});
            part.Scalar = 0.5f;
            part.RotationAngle = 30;
            // Parts 0, 1 and 2 rest at heights 0, 1 and 2 and drop to x = -2, 0 and 2, all at y =
            // -2, so a dropped part can be told from a resting one by its height.
            part.DropPositions = {&At("Spot", {float(i) * 2 - 2, -2})};
            effect->Elements.push_back(part);
        }
        effect->Duration = 0.5f;
        effect->ShakeDuration = 0.5f;
        effect->AssembleDuration = 0.5f;
        effect->DelayToAssembleElement = delayPerPart;
        effect->DelayToAssembleSnowMan = 1;
        effect->DropElementAudioKey = WinterSound::Drop;
        effect->AssembleElementAudioKey = WinterSound::Pop;
        effect->InjectFrom(*container);
        // Runs after Elements is filled because it checks the list, as the repeated part in the
        // first test shows.
        effect->Initialize();
        return effect;
    }
    std::shared_ptr<testing::FakeAudioController> audio = std::make_shared<testing::FakeAudioController>();
};

// E = shake + return = 1 s: parts come back at 0, 1, 2 s with 0.5 s between, at 0, 1, 3 s with 2 s.
TEST_F(GameFunEffectsTest, TheSnowManBuildsItselfPartByPartBackIntoItsRestPose) {
    // The expected lengths are 2 + 1 + 0.5 = 3.5 s and 3 + 2 + 2 = 7 s, so in both cases the
    // sequence runs on after the last part's one second of movement.
    for (auto [delay, length] : {std::pair{0.5f, 2 + 1 + 0.5f}, std::pair{2.0f, 3 + 2 + 2.0f}}) {
        auto assemble = SnowMan(delay)->AssembleSnowMan();
        EXPECT_NEAR(assemble->Duration(), length, 1e-4f);
        // The sequence was built only to be measured. Left alive, it could move parts while later
        // lines advance the time.
        assemble->Kill();
    }

    auto snowMan = SnowMan(0.5f);
    // The second round shows that a finished play leaves the parts and the effect ready for
    // another, with the same poses and sounds.
    for (int round = 0; round < 2; ++round) {
        audio->played.clear();
        auto play = snowMan->PlayAsync();
        // At 0.6 s the 0.5 s drop is over and the 1 s wait before assembling is not, so the parts
        // lie on their spots at the scale given by Scalar.
        Seconds(0.6f);
        for (const auto& part : snowMan->Elements) {
            EXPECT_NEAR(part.Transform->GetTransform().Position().y, -2, 1e-3f);
            EXPECT_NEAR(part.Transform->GetTransform().LocalScale().x, 0.5f, 1e-3f);
        }
        // Drop, wait and assembly take about 0.5 + 1 + 3.5 = 5 s, and 5.6 s have passed after this
        // line.
        Seconds(5);
        EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
        for (size_t i = 0; i < snowMan->Elements.size(); ++i) {
            auto& transform = snowMan->Elements[i].Transform->GetTransform();
            EXPECT_NEAR(glm::distance(transform.Position(), glm::vec3(0, float(i), 0)), 0, 1e-3f);
            EXPECT_NEAR(transform.LocalScale().x, 1, 1e-3f);
            EXPECT_NEAR(transform.EulerAngles().z, 0, 1e-2f);
        }
        // The three parts fall together with a single drop sound, but come back with one sound
        // apiece.
        EXPECT_EQ(audio->played,
                  (std::vector<std::string>{"Effects.Drop", "Effects.Pop", "Effects.Pop", "Effects.Pop"}));
    }
    snowMan->UseAudio = false;
    audio->played.clear();
    (void)snowMan->PlayAsync();
    Seconds(6);
    EXPECT_TRUE(audio->played.empty());

    auto twice = SnowMan(0.5f);
    // The copy points to the same Transform as the first part. Initialize refuses such a list,
    // since one object can't be two parts with two places in the sequence.
    twice->Elements.push_back(twice->Elements.front());
    EXPECT_THROW(twice->Initialize(), std::invalid_argument);
}

TEST_F(GameFunEffectsTest, ThePufferFishFliesOutFacingItsWayAndComesHomeToTheOrigin) {
    auto& school = At("School", {4, 3});
    auto& fish = At("Fish", {-3, -2}, &school);
    auto effect = std::make_shared<PufferFishFlyingEffect>();
    effect->PufferFish = &fish;
    effect->PointsToMove = {{6, 1}};  // one point: the second leg takes no time
    effect->PufferFishFlySound = WinterSound::Whoosh;
    effect->InjectFrom(*container);
    // A held sound keeps going until something stops it, which lets the last checks see that the
    // effect itself ends its flying sound.
    audio->holdSounds = true;
    auto play = effect->PlayAsync();
    Seconds(0.2f);
    // Flying right: turned half round about y (180 and -180 are one turn).
    EXPECT_NEAR(std::cos(glm::radians(fish.GetTransform().EulerAngles().y)), -1, 1e-4f);
    ASSERT_EQ(audio->held.size(), 1u);
    // Its parent goes home under it: the fish never jumps by the parent's offset of five units.
    float widestStep = 0;
    for (glm::vec3 was = fish.GetTransform().Position(); play.Status() == TaskStatus::Running;) {
        Step();
        widestStep = std::max(widestStep, glm::distance(fish.GetTransform().Position(), was));
        was = fish.GetTransform().Position();
    }
    // A jump by the parent's offset (4, 3) would be a step of length 5, ten times this bound.
    EXPECT_LT(widestStep, 0.5f);
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_NEAR(glm::length(fish.GetTransform().Position()), 0, 1e-3f);
    EXPECT_NEAR(glm::length(school.GetTransform().Position()), 0, 1e-3f);
    // Compared exactly, since the half turn made for the flight must be fully undone at home.
    EXPECT_EQ(fish.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(audio->held.front()->stopped);

    // Without a point to fly to, the play reports failure through its task, at once and without
    // throwing.
    effect->PointsToMove.clear();
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Failed);
}

// A unit that writes down the switches it receives in order, so a missing, doubled or swapped call
// changes the list.
class Fish final : public engine::Component, public IFunUnitMovement {
public:
    std::vector<std::string> calls;
    void TurnOnUnitMovement() override { calls.push_back("on"); }
    void TurnOffUnitMovement() override { calls.push_back("off"); }
};

TEST_F(GameFunEffectsTest, TheMovementSwitchReachesTheFishAboveItsObject) {
    auto& fish = Create("Fish").AddComponent<Fish>();
    auto& fin = At("Fin", {0, 0}, &fish.Owner());
    auto effect = std::make_shared<SetFunUnitMovementEffect>();
    // The fin has no movement unit of its own, so the effect has to climb to its parent to find
    // one.
    effect->SceneObject = &fin;
    effect->IsMovementEnabled = false;
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Succeeded);
    effect->IsMovementEnabled = true;
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Succeeded);
    EXPECT_EQ(fish.calls, (std::vector<std::string>{"off", "on"}));
    // The search begins above the given object. Naming the fish's own object therefore finds no
    // unit, even though the component sits right there, and the play fails.
    effect->SceneObject = &fish.Owner();
    EXPECT_EQ(effect->PlayAsync().Status(), TaskStatus::Failed);
}

}  // namespace
}  // namespace games::fun
