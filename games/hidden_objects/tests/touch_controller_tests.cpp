/*
 * Plays touches against a HiddenObjectsTouchController in a test scene and checks when each kind
 * of item reacts. The fixture switches off the controller its base supplies, puts its own on the
 * same input and counts its Tap events. The test then presses, steps and releases over a switch, a
 * fun prop and an empty spot, reading the switch's state and the prop's count in between.
 */
#include "games/hidden_objects/hidden_objects_touch_controller.hpp"

#include "engine/physics/collider.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/hidden_objects/fun_items.hpp"

#include <gtest/gtest.h>

namespace games::hidden_objects {
namespace {

class TappedProp final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<TappedProp>& t) { t.Inherit<fun::BaseFunItem>(); }
    void Act() override { ++acted; }
    void Activate() override {}
    void Reset() override {}
    int acted = 0;
};

class HiddenObjectsTouches : public fun::testing::FunSceneTest {
protected:
    void SetUp() override {
        FunSceneTest::SetUp();
        touches->SetEnabled(false);  // the game's own controller takes the touches
        controller = engine::New<HiddenObjectsTouchController>(engine::Handle<GameHints>(hints.Raw()), input);
        controller->Tap.Add([this] { ++taps; });
        controller->SetEnabled(true);
    }
    void TearDown() override {
        // Disposed and dropped before the base tears down, because the controller was built on the
        // base's hints and input.
        controller->Dispose();
        controller = nullptr;
        FunSceneTest::TearDown();
    }
    engine::Ref<HiddenObjectsTouchController> controller;
    int taps = 0;
};

// A switch acts as the finger goes down, a fun prop when it is lifted (wherever); every touch is
// announced, a touch on nothing too.
TEST_F(HiddenObjectsTouches, SpotsActAtFingerDownPropsAtFingerUpAndEveryTouchIsAnnounced) {
    auto& lamp = Prop("Lamp", {-2, 0});
    auto& on = Create("On", &lamp);
    auto& off = Create("Off", &lamp);
    on.SetActive(false);
    auto made = engine::New<InteractiveItem>();
    made->_onState = &on;
    made->_offState = &off;
    auto* item = made.Raw();
    lamp.AttachComponent(std::move(made), true);
    auto& propObject = Prop("Toy", {2, 0});
    auto& toy = propObject.AddComponent<TappedProp>();
    toy.SetCollider(*propObject.GetComponent<engine::BoxCollider2D>());

    Press({-2, 0});
    Step(2);
    EXPECT_TRUE(item->IsOn());
    Release({-2, 0});
    Step();
    Press({2, 0});
    Step(2);
    EXPECT_EQ(toy.acted, 0);
    Release({0, 3});
    Step();
    EXPECT_EQ(toy.acted, 1);
    Tap({0, 3});
    // Lamp, toy and empty spot make three touches; lifting the finger away from the toy added
    // none.
    EXPECT_EQ(taps, 3);
    EXPECT_TRUE(item->IsOn());

    controller->SetEnabled(false);
    Tap({-2, 0});
    // A touch that got through would have made this 4.
    EXPECT_EQ(taps, 3);
    EXPECT_TRUE(item->IsOn());
}

}  // namespace
}  // namespace games::hidden_objects
