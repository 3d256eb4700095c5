// The barn's eggs on a scene with physics: the speed cap, what each outcome reports and when the
// egg goes back to its pool, and that leaving the game ends an egg's waits where they stand.

#include "core/audio/audio_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/farm_adventures/barn_eggs.hpp"
#include "games/farm_adventures/tests/farm_scene_types.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <optional>

namespace games::farm_adventures {
namespace {

// Sets up a static floor, a trigger bucket and an inactive egg template, from which an EggsFactory
// makes the pooled eggs under test. Drop takes one egg from the factory and hooks counters to its
// four events, and Run steps frames while moving elapsed on. The tests then read the counters and
// times in watched, so the order is Drop, Run, compare. Both watched and elapsed belong to the
// fixture, and the pool may hand the same egg out again, so old handlers are cleared at each drop.
constexpr int FloorLayer = 8;
constexpr float ChickScale = 0.01f;

class BarnEggsTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        testing::RegisterFarmSceneTypes();
        DrawnSceneTest::SetUp();
        EnterGame();
        // Index 0 is the colour of right eggs and index 1 that of wrong ones. Drop hands out
        // pointers into this vector, so it must not be resized once an egg exists.
        colors.ColorHolders.resize(2);
        audio = &Create("Audio").AddComponent<core::audio::AudioController>();

        auto& floor = Create("Floor");
        floor.SetLayer(FloorLayer);
        floor.GetTransform().SetPosition({0, -1.5f, 0});
        // Centred on x 0 and 6 wide, the floor reaches from -3 to 3, so it lies under both x -1,
        // the open floor, and x 2, where the bucket is.
        floor.AddComponent<engine::BoxCollider2D>().SetSize({6, 0.2f});
        floor.AddComponent<engine::Rigidbody2D>().SetType(engine::BodyType::Static);

        auto& bucketObject = Create("Bucket");
        bucketObject.GetTransform().SetPosition({2, -1, 0});
        bucketObject.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        bucketObject.AddComponent<Bucket>();

        auto& egg = Create("Egg");
        egg.SetActive(false);
        auto& component = egg.AddComponent<DynamicEgg>();
        component._rigidbody2D = &egg.AddComponent<engine::Rigidbody2D>();
        auto& collider = egg.AddComponent<engine::PolygonCollider2D>();
        collider.SetPoints({{-0.15f, -0.2f}, {0.15f, -0.2f}, {0.15f, 0.2f}, {-0.15f, 0.2f}});
        component._polygonCollider2D = &collider;
        component._smashedEgg = &Create("Smashed", &egg);
        component._smallChicken = &Create("Chick", &egg);
        // Its rig is drawn a hundred times too large at its own scale, as the barn's is.
        component._smallChicken->GetTransform().SetLocalScale(glm::vec3(ChickScale));
        component._eggShellParticles = &Create("Shells", &egg).AddComponent<engine::ParticleSystem>();
        // The same constant is set on the floor object above; the two must stay equal for a
        // landing to count as the floor.
        component._floorLayer = FloorLayer;
        factory.emplace(egg, Create("Eggs"), engine::Handle<core::audio::AudioController>(audio));
    }
    void TearDown() override {
        // The factory was built on objects of the scene, so it goes before the base class takes
        // the scene down.
        factory.reset();
        DrawnSceneTest::TearDown();
    }

    // An egg that falls from (x, y); what it reports is counted, with the seconds of its return.
    struct Watched {
        DynamicEgg* egg = nullptr;
        int collected = 0, wrong = 0, broke = 0, reset = 0;
        // Both times are readings of elapsed and stay empty until the event happens. The first
        // report is kept, while a later return would overwrite the earlier one.
        std::optional<float> reportedAt, returnedAt;
    };
    // Returns the fixture's one watched record, so a second drop changes what an earlier reference
    // shows. The counters are not zeroed here. The egg's speed cap comes from distance /
    // secondsToMove, so the defaults give 4 / 1 = 4.
    Watched& Drop(float x, float y, bool right, float secondsToMove = 1, float distance = 4) {
        watched.egg = &factory->Create(x, y, &colors.ColorHolders[right ? 0 : 1], right, secondsToMove, distance, 1);
        // The barn part unbinds an egg as it goes back to the pool; the next one may be the same.
        for (auto* event : {&watched.egg->EggCollected, &watched.egg->WrongEggCollected, &watched.egg->EggBroke})
            event->Clear();
        watched.egg->EggReset.Clear();
        // The handlers run long after Drop has returned, so each keeps its own copy of this lambda
        // and reaches the counters through the fixture, not through locals.
        auto report = [this](int& count) {
            ++count;
            if (!watched.reportedAt) watched.reportedAt = elapsed;
        };
        watched.egg->EggCollected.Add([this, report] { report(watched.collected); });
        watched.egg->WrongEggCollected.Add([this, report] { report(watched.wrong); });
        watched.egg->EggBroke.Add([this, report] { report(watched.broke); });
        watched.egg->EggReset.Add([this](DynamicEgg*) {
            ++watched.reset;
            watched.returnedAt = elapsed;
        });
        return watched;
    }
    void LeaveAndWait(float x, bool right, bool leaveAtReport);
    void Run(float seconds) {
        // The clock moves after the step, so an event is stamped with the time at which its frame
        // began. Reports and returns are stamped alike, which keeps their difference right to
        // about a frame.
        for (float end = elapsed + seconds; elapsed < end; elapsed += FrameSeconds) Step();
    }

    FarmColorsConfig colors;
    core::audio::AudioController* audio = nullptr;
    std::optional<EggsFactory> factory;
    Watched watched;
    float elapsed = 0;
};

TEST_F(BarnEggsTest, AnEggNeverRollsFasterThanItsChuteAllows) {
    auto& egg = Drop(-2, 2, true, 2, 1);
    // One unit of chute in two seconds gives 1 / 2 = 0.5 units a second.
    EXPECT_FLOAT_EQ(egg.egg->SpeedCap(), 0.5f);
    float highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        highest = std::max(highest, glm::length(egg.egg->Body().Velocity()));
        // Checked in every frame, since a short burst above the cap would not show at the end; the
        // small margin is for float rounding.
        ASSERT_LE(glm::length(egg.egg->Body().Velocity()), 0.5f + 1e-4f) << "frame " << frame;
    }
    // An egg that never moved would pass the cap check too, so it must also have come close to the
    // cap.
    EXPECT_GT(highest, 0.45f) << "the egg should have fallen";
}

TEST_F(BarnEggsTest, EachOutcomeReportsOnceAndTheEggGoesBackToItsPoolOnTime) {
    struct Case {
        const char* what;
        float x;
        bool right;
        int collected, wrong, broke;
        float returnAfterReport;  // seconds from the report, or from the landing when nothing is reported
    } cases[] = {
        {"right into the bucket", 2, true, 1, 0, 0, 0},
        {"wrong into the bucket", 2, false, 0, 1, 0, DynamicEgg::WrongEggInBucketSeconds},
        {"right on the floor", -1, true, 0, 0, 1, DynamicEgg::SmashedEggSeconds},
        {"wrong on the floor", -1, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the counts of the previous case would add to those of the next.
        watched = {};
        auto& egg = Drop(c.x, -0.4f, c.right, 0.5f, 4);
        Run(6);
        EXPECT_EQ(egg.collected, c.collected);
        EXPECT_EQ(egg.wrong, c.wrong);
        EXPECT_EQ(egg.broke, c.broke);
        // Fatal on purpose: returnedAt is dereferenced below and is empty if the egg never went
        // back.
        ASSERT_EQ(egg.reset, 1);
        EXPECT_FALSE(egg.egg->Owner().ActiveSelf());
        EXPECT_EQ(egg.egg->GetTransform().Position(), DynamicEgg::PoolPlace);
        // Still 1 after the fourth drop, which shows that the one egg was reused and no second one
        // was made.
        EXPECT_EQ(factory->PoolFactory().NotInUseObjects().size(), 1u);
        if (egg.reportedAt)
            EXPECT_NEAR(*egg.returnedAt - *egg.reportedAt, c.returnAfterReport, 0.05f);
        else
            EXPECT_GT(*egg.returnedAt, DynamicEgg::ChickStartDelay + DynamicEgg::ChickRunSeconds);
    }
}

TEST_F(BarnEggsTest, AWrongEggsChickRunsOffAtItsOwnSizeFacingTheWayItRuns) {
    auto& egg = Drop(-1, -0.4f, false);
    engine::SceneObject& chick = *egg.egg->_smallChicken;
    while (!chick.ActiveSelf() && elapsed < 3) Run(FrameSeconds);
    ASSERT_TRUE(chick.ActiveSelf()) << "the wrong egg hatched no chick";
    const float hatchedX = chick.GetTransform().Position().x;
    Run(DynamicEgg::ChickStartDelay + 0.5f);
    ASSERT_TRUE(chick.ActiveSelf());
    const glm::vec3 scale = chick.GetTransform().LocalScale();
    // The sign of x carries the facing, so only its size is compared here, while y must keep both
    // size and sign.
    EXPECT_FLOAT_EQ(std::abs(scale.x), ChickScale);
    EXPECT_FLOAT_EQ(scale.y, ChickScale);
    const float ran = chick.GetTransform().Position().x - hatchedX;
    EXPECT_GT(std::abs(ran), 0.1f) << "the chick did not run";
    EXPECT_EQ(ran > 0, scale.x > 0) << "the chick runs backwards";
}

// Leaves the game at once, or once the egg has reported its outcome, and lets six seconds pass.
void BarnEggsTest::LeaveAndWait(float x, bool right, bool leaveAtReport) {
    // Without gravity the egg hangs where it was dropped, so any sideways speed found at the end
    // can only come from the push.
    if (!leaveAtReport) physics->SetGravity({0, 0});
    auto& egg = Drop(x, leaveAtReport ? -0.4f : 0.5f, right);
    while (leaveAtReport && !egg.reportedAt && elapsed < 3) Run(FrameSeconds);
    // Works both ways: an egg left at once must not have reported yet, and one left at its report
    // must have done so within the three seconds.
    ASSERT_EQ(bool(egg.reportedAt), leaveAtReport);
    LeaveGame();
    Run(6);
    EXPECT_EQ(egg.reset, 0) << "the egg went back to its pool after the game was left";
    if (!leaveAtReport) EXPECT_EQ(egg.egg->Body().Velocity().x, 0) << "the egg was pushed after the game was left";
}

TEST_F(BarnEggsTest, LeavingTheGameBeforeTheEggsPushLeavesItUnpushed) { LeaveAndWait(-1, true, false); }
TEST_F(BarnEggsTest, LeavingTheGameWhileAWrongEggBurstsInTheBucketEndsItThere) { LeaveAndWait(2, false, true); }
TEST_F(BarnEggsTest, LeavingTheGameWhileARightEggLiesBrokenEndsItThere) { LeaveAndWait(-1, true, true); }

}  // namespace
}  // namespace games::farm_adventures
