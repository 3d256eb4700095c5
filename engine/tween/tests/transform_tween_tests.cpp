/*
 * Checks the tween shortcuts for scene transforms against real scene objects. The fixture adds a
 * scene manager to the stepped loop; a test creates objects, starts tweens on their transforms,
 * steps time by hand and compares the pose with values worked out beforehand. Objects and tweens
 * share one loop, so the scenes are built after the runtime and dropped before it.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tests/tween_fixture.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TransformTweenTest : public TweenTest {
protected:
    // The base goes first because Loop() dereferences the runtime that it creates.
    void SetUp() override {
        TweenTest::SetUp();
        _scenes.emplace(Loop());
    }
    // The scenes go first: the base then destroys their runtime and expects the live object count
    // to be back where it began.
    void TearDown() override {
        _scenes.reset();
        TweenTest::TearDown();
    }
    SceneObject& Create(const std::string& name, SceneObject* parent = nullptr) {
        return _scenes->ActiveScene().CreateObject(name, parent);
    }

private:
    std::optional<SceneManager> _scenes;
};

// Bounds the length of the difference, so one tolerance covers all three axes together.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(glm::length(actual - expected), 0, 1e-4)
        << what << ": " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(TransformTweenTest, MovesScalesAndTurnsInWorldOrLocalSpace) {
    auto& parent = Create("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    auto& child = Create("Child", &parent);
    Transform& t = child.GetTransform();

    DoMove(t, {12, 2, 0}, 1)->SetEase(Ease::Linear);
    DoScale(t, 3, 1)->SetEase(Ease::Linear);
    DoLocalRotate(t, {0, 0, 720}, 1, RotateMode::Beyond360)->SetEase(Ease::Linear);
    Step(0.375f);
    // 0.375 of the way from world 10 to 12 is 10.75, and the scale is 1 + 2 * 0.375 = 1.75. The
    // turn is 720 * 0.375 = 270 degrees, which points right down.
    ExpectNear(t.Position(), {10.75f, 0.75f, 0}, "world position");
    ExpectNear(t.LocalScale(), glm::vec3(1.75f), "scale");
    ExpectNear(t.Right(), {0, -1, 0}, "three quarters of a turn");
    Step(0.625f);
    ExpectNear(t.LocalPosition(), {2, 2, 0}, "local position at the end");

    DoLocalMove(t, {0, 0, 0}, 0.5f);
    DoRotate(t, {0, 0, 90}, 0.5f, RotateMode::Additive);
    Step(0.5f);
    ExpectNear(t.Position(), {10, 0, 0}, "back on the parent");
    ExpectNear(t.Right(), {0, 1, 0}, "turned a quarter more");
}

TEST_F(TransformTweenTest, JumpsPunchesShakesAndPathsReturnOrArrive) {
    auto& object = Create("Hopper");
    Transform& t = object.GetTransform();
    auto sequence = New<Sequence>();
    sequence->Append(DoJump(t, {4, 0, 0}, 1, 2, 1))
        .Append(DoPunchScale(t, {0.5f, 0.5f, 0}, 0.5f))
        .Join(DoShakeRotation(t, {0, 0, 30}, 0.5f))
        .Append(DoPath(t, {{4, 2, 0}, {0, 2, 0}}, 1, PathType::CatmullRom));
    // An ease-out has covered 1 - 0.85 * 0.85 = 0.28 of the jump by now, just past the top of the
    // first of two hops at 0.25.
    Step(0.15f);
    EXPECT_GT(t.Position().y, 0.9f) << "in the air";
    // 1.25 s in: the jump took the first second, and the punch and shake, joined, run from 1 to
    // 1.5.
    Step(1.1f);
    EXPECT_NE(t.LocalScale(), glm::vec3(1)) << "the punch is on";
    Step(1.25f);
    EXPECT_TRUE(sequence->IsComplete());
    ExpectNear(t.Position(), {0, 2, 0}, "the end of the path");
    ExpectNear(t.LocalScale(), glm::vec3(1), "the punch swung back");
    ExpectNear(t.Right(), {1, 0, 0}, "the shake settled");
}

TEST_F(TransformTweenTest, InactiveTargetsPlayAndDestroyedOnesKillTheirTweens) {
    int64_t objectsBefore = Object::LiveCount();
    auto& sleeper = Create("Sleeper");
    sleeper.SetActive(false);
    auto moving = DoLocalMove(sleeper.GetTransform(), {1, 0, 0}, 1);
    moving->SetEase(Ease::Linear);
    DoScale(sleeper.GetTransform(), 2, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(sleeper.GetTransform().LocalPosition().x, 0.5f) << "inactive objects still tween";

    auto& other = Create("Other");
    DoScale(other.GetTransform(), 2, 1);
    // The target is the scene object, not its transform, so killing by object finds the tween.
    EXPECT_EQ(Tweens().KillTarget(other), 1);

    int killed = 0;
    moving->OnKill([&] { ++killed; });
    sleeper.Destroy();
    other.Destroy();
    Step(0.1f);
    EXPECT_EQ(killed, 1) << "in the frame the object went";
    EXPECT_EQ(moving->Status(), TweenStatus::Killed);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    // Drops the test's own reference, which would keep the tween in the live count.
    moving.Reset();
    Step(0.1f);
    EXPECT_EQ(Object::LiveCount(), objectsBefore) << "objects and tweens are all freed";
}

}  // namespace
}  // namespace engine
