/*
 * Drives the timer, touch, counting and collision triggers, and the water motion, through scene
 * time and real input. The fixture's Trigger helper builds a trigger whose firings add to one
 * shared counter, and the tests compare that counter after time has passed or touches were made.
 * The helper leaves Initialize to the test, because timing and the even flag have to be set before
 * it.
 */
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/elements/fun/triggers.hpp"
#include "games/elements/fun/water_jiggle.hpp"

#include "engine/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::fun {
namespace {

class TriggersTest : public testing::FunSceneTest {
protected:
    template <class T>
    T& Trigger(engine::SceneObject& object, TriggerType type) {
        auto& trigger = object.AddComponent<T>();
        trigger.SetType(type);
        trigger.Triggered.Add([this] { ++fired; });
        // Injection supplies what Initialize relies on: an InputTrigger uses its gameplay input
        // there without a null check.
        container->Inject(trigger);
        return trigger;
    }
    int fired = 0;
};

TEST_F(TriggersTest, AStartTriggerFiresOnceAfterItsDelay) {
    auto& trigger = Trigger<StartTrigger>(Create("Timer"), TriggerType::Start);
    trigger.SetTiming(1, false, 0);
    trigger.Initialize();
    Seconds(0.9f);
    EXPECT_EQ(fired, 0);
    Seconds(0.2f);
    EXPECT_EQ(fired, 1);
    Seconds(5);
    EXPECT_EQ(fired, 1);
}

TEST_F(TriggersTest, ARepeatingStartTriggerFiresUntilTheGameIsLeft) {
    auto& trigger = Trigger<StartTrigger>(Create("Timer"), TriggerType::Start);
    trigger.SetTiming(0.5f, true, 2);
    trigger.Initialize();
    // With a delay of 0.5 s and a pause of 2 s the firings fall at about 0.5, 2.5 and 4.5 s; the
    // checks come just after each, at 0.55, 2.55 and 4.55 s.
    Seconds(0.55f);
    EXPECT_EQ(fired, 1);
    Seconds(2);
    EXPECT_EQ(fired, 2);
    Seconds(2);
    EXPECT_EQ(fired, 3);
    LeaveGame();
    Seconds(5);
    EXPECT_EQ(fired, 3);
}

TEST_F(TriggersTest, DestroyingAStartTriggerEndsItsRepeating) {
    auto& object = Create("Timer");
    auto& trigger = Trigger<StartTrigger>(object, TriggerType::Start);
    trigger.SetTiming(0, true, 1);
    trigger.Initialize();
    // A zero delay fires at about 0 s and again at 1 s, hence two. The next would come at 2 s,
    // after the object is gone.
    Seconds(1.05f);
    EXPECT_EQ(fired, 2);
    object.Destroy();
    Seconds(3);
    EXPECT_EQ(fired, 2);
}

TEST_F(TriggersTest, OutsideAGameAStartTriggerNeverFires) {
    LeaveGame();
    auto& trigger = Trigger<StartTrigger>(Create("Timer"), TriggerType::Start);
    // The start delay is left at its default of zero, so a running timer would have fired well
    // within the second that follows.
    trigger.Initialize();
    Seconds(1);
    EXPECT_EQ(fired, 0);
}

// Real touches: down and click need the 2D hit to be one of the trigger's colliders; up needs the
// finger within a unit of a collider's centre, whatever it hit.
TEST_F(TriggersTest, InputTriggersFireForTouchesOnTheirColliders) {
    Prop("Other", {-2, 0}, {0.5f, 0.5f});
    struct Case {
        TriggerType type;
        glm::vec2 at;
        int fires;
    };
    // The last two cases lift the finger off the button: 0.9 units from its centre still fires,
    // 1.1 does not, whereas down and click need a hit on the collider.
    for (Case c : {Case{TriggerType::FingerDown, {0.1f, 0.1f}, 1}, Case{TriggerType::FingerDown, {-2, 0}, 0},
                   Case{TriggerType::Click, {0.1f, -0.1f}, 1}, Case{TriggerType::Click, {2.5f, 1.5f}, 0},
                   Case{TriggerType::FingerUp, {0.9f, 0}, 1}, Case{TriggerType::FingerUp, {1.1f, 0}, 0}}) {
        SCOPED_TRACE(::testing::Message() << engine::EnumName(c.type) << " at " << c.at.x << ", " << c.at.y);
        auto& object = Prop("Button", {0, 0}, {0.6f, 0.6f});
        auto& trigger = Trigger<InputTrigger>(object, c.type);
        trigger.Initialize();
        // The counter is shared by all cases, so it starts again for each.
        fired = 0;
        Tap(c.at);
        EXPECT_EQ(fired, c.fires);
        // The old button has to go before the next case puts another at the same place, or both
        // could answer one tap.
        object.Destroy();
        Step();
    }
}

TEST_F(TriggersTest, AClickIsAShortPress) {
    auto& trigger = Trigger<InputTrigger>(Prop("Button", {0, 0}), TriggerType::Click);
    trigger.Initialize();
    // The second argument sets the length of the press: 30 is too long for a click, 3 is short
    // enough.
    Tap({0, 0}, 30);
    EXPECT_EQ(fired, 0);
    Tap({0, 0}, 3);
    EXPECT_EQ(fired, 1);
}

TEST_F(TriggersTest, AnInputTriggerOfAnotherTypeFailsToInitialise) {
    auto& trigger = Trigger<InputTrigger>(Prop("Button", {0, 0}), TriggerType::Collision);
    // Caught by hand because the message is checked too; it ends with the name of the trigger's
    // object.
    try {
        trigger.Initialize();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Setuped trigger type not supported Button");
    }
}

TEST_F(TriggersTest, EvenOddTriggersFireOnEverySecondCountedTouch) {
    for (bool even : {false, true}) {
        SCOPED_TRACE(even ? "even" : "odd");
        auto& object = Prop("Drum", {0, 0});
        auto& trigger = Trigger<EvenOddInputTrigger>(object, TriggerType::FingerDown);
        trigger.SetIsEvenClick(even);
        trigger.Initialize();
        std::vector<int> after;
        fired = 0;
        for (int touch = 0; touch < 5; ++touch) {
            Tap({2.5f, 1.5f});  // misses, not counted
            Tap({0, 0});
            after.push_back(fired);
        }
        // Totals after each of five hits: the odd trigger fires on touches 1, 3 and 5, the even
        // one on 2 and 4.
        EXPECT_EQ(after, even ? std::vector<int>({0, 1, 1, 2, 2}) : std::vector<int>({1, 1, 2, 2, 3}));
        object.Destroy();
        Step();
    }
}

TEST_F(TriggersTest, ACollisionTriggerFiresWhenSomethingEntersIt) {
    auto& pond = Prop("Pond", {0, -1}, {2, 0.5f});
    // As a trigger collider the pond reports the falling stone's entry.
    pond.GetComponent<engine::Collider>()->SetIsTrigger(true);
    auto& trigger = Trigger<CollisionTrigger>(pond, TriggerType::Collision);
    auto& stone = Prop("Stone", {0, 1}, {0.2f, 0.2f});
    stone.AddComponent<engine::Rigidbody2D>();
    Seconds(1);
    EXPECT_EQ(fired, 1);

    // The type is checked at each entry rather than on enabling, so changing it now makes the next
    // entry throw.
    trigger.SetType(TriggerType::Click);
    EXPECT_THROW(trigger.OnTriggerEnter(*stone.GetComponent<engine::Collider>()), std::logic_error);
}

TEST_F(TriggersTest, WaterJiggleCirclesAboutWhereItWasEnabled) {
    auto& boat = Create("Boat");
    boat.GetTransform().SetLocalPosition({1, 1, 0});
    auto& jiggle = boat.AddComponent<WaterJiggle>();
    // Equal amplitudes on the sine and cosine make the path a circle of radius 0.2, so the
    // distance from the rest point is the same at whatever phase a frame falls.
    jiggle.SetMotion(0.2f, 0.2f, 2, 10);
    jiggle.Enable();
    for (int i = 0; i < 40; ++i) {
        Step();
        glm::vec3 p = boat.GetTransform().LocalPosition();
        EXPECT_NEAR(glm::distance(glm::vec2(p), glm::vec2(1, 1)), 0.2f, 1e-4f);
    }
    jiggle.Disable();
    boat.GetTransform().SetLocalPosition({-1, 0, 0});
    Step(5);
    EXPECT_EQ(boat.GetTransform().LocalPosition(), glm::vec3(-1, 0, 0));
    // Enabling again takes the new place, (-1, 0), as the centre of the circle.
    jiggle.Enable();
    Step();
    EXPECT_NEAR(glm::distance(glm::vec2(boat.GetTransform().LocalPosition()), glm::vec2(-1, 0)), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace games::fun
