/*
 * Drives three touch controllers with simulated presses on a small scene and compares what they
 * report with expected words. A press goes from world units through Pixels to the test input and
 * on to the controller, and a Listener or a signal handler then adds a word to a list, so an extra
 * or misplaced call shows up as well as a lost one. The controllers share one GameHints, whose
 * idle time, mis-tap count and rules switch show what they tell it of touches.
 */
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/drag/drag_controller.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"
#include "games/framework/testing/game_test_world.hpp"

#include <gtest/gtest.h>

namespace games::drag {
namespace {

using games::testing::GameTestWorld;

// Hears everything a touched object can hear.
class Listener final : public engine::Component, public IClickable, public IClickListener, public IDragListener {
public:
    std::vector<std::string> heard;
    bool draggable = true;
    bool IsClickable() const override { return true; }
    void OnTapDown() override { heard.push_back("tap down"); }
    void OnTapUp() override { heard.push_back("tap up"); }
    void OnFingerDownHandler() override { heard.push_back("down"); }
    void OnFingerUpHandler() override { heard.push_back("up"); }
    void OnSingleTapHandler() override { heard.push_back("single"); }
    bool IsDraggable() const override { return draggable; }
    void OnStartDragHandler() override { heard.push_back("start"); }
    // Only x is written, to two decimals, so a purely vertical move reads as "drag 0.00".
    void OnDragHandler(glm::vec3 delta) override { heard.push_back(fmt::format("drag {:.2f}", delta.x)); }
    void OnEndDragHandler() override { heard.push_back("end"); }
};

// Screen pixels are hundredths of world units: the camera shows (0, 0) to (6.4, 3.6).
class TouchControllerTest : public ::testing::Test, public GameTestWorld {
protected:
    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& scene = scenes->LoadScene("Game");
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({3.2f, 1.8f, -10});
        // The size is half the view's height: 1.8 gives 3.6 units, and 640 by 360 pixels make that
        // 3.6 * 640 / 360 = 6.4 wide. Centred on (3.2, 1.8), the view begins at (0, 0), which is
        // why Pixels needs no offset.
        cameraObject.AddComponent<engine::SceneCamera>().SetOrthographicSize(1.8f);
        auto& ball = scene.CreateObject("Ball");
        ball.GetTransform().SetLocalPosition({1, 1, 0});
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        listener = &ball.AddComponent<Listener>();
        // Has a collider but no listener, for touches that hit something unable to answer. The
        // tests use (6, 3) for a touch that hits neither circle.
        auto& plain = scene.CreateObject("Plain");
        plain.GetTransform().SetLocalPosition({4, 1, 0});
        plain.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    }
    void TearDown() override { Stop(); }

    static glm::vec2 Pixels(glm::vec2 world) { return world * 100.0f; }
    void Tap(glm::vec2 world) {
        input->GetMouseButtonDown(Pixels(world));
        input->GetMouseButtonUp(Pixels(world));
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest number of steps. A product that falls just under 9
        // would otherwise be cut to 8, and the checks around the one-second reset leave a margin
        // of a single step.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) runtime->Step(0.1f);
    }

    std::shared_ptr<AutoTestGamePlayInput> input =
        std::make_shared<AutoTestGamePlayInput>([] { return glm::ivec2(640, 360); });
    // The game's hints, as the controllers tell them of touches.
    engine::Ref<GameHints> hints = [] {
        auto made = engine::New<GameHints>(engine::New<engine::TaskScope>(), "touches", nullptr, nullptr, std::nullopt);
        made->SetRulesEnabled(true);
        return made;
    }();
    // Built from hints, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    engine::Handle<GameHints> hintsHandle{hints.Raw()};
    double clock = 0;
    // Lets a second pass on the hints' idle clock, taps, and tells whether the tap started it again.
    bool TapRestartsTheIdleClock(glm::vec2 world) {
        // The two updates are a second apart, so a zero read after the tap means that the tap
        // cleared it. The clock runs on between calls and does not start over.
        hints->Update(clock);
        clock += 1;
        hints->Update(clock);
        Tap(world);
        return hints->IdleSeconds() == 0;
    }
    engine::Handle<Listener> listener;
};

using Heard = std::vector<std::string>;

TEST_F(TouchControllerTest, TapsReachClickablesOnlyWhileOnAndMissesCountAsMisTaps) {
    auto controller = engine::New<TouchController>(hintsHandle, input);
    Tap({1, 1});
    EXPECT_TRUE(listener->heard.empty());  // a new controller is off
    controller->SetEnabled(true);
    controller->SetEnabled(true);
    EXPECT_TRUE(TapRestartsTheIdleClock({1, 1}));
    EXPECT_EQ(listener->heard, Heard{"tap down"});  // subscribed once; never a tap up
    EXPECT_EQ(controller->LastClickable(), static_cast<IClickable*>(listener.TryGet()));
    EXPECT_TRUE(TapRestartsTheIdleClock({4, 1}));  // an object without a clickable: only the idle time restarts
    EXPECT_TRUE(TapRestartsTheIdleClock({6, 3}));  // nothing
    // Of the taps above only the one at (6, 3) counts; hitting an object that cannot be clicked is
    // not a miss.
    EXPECT_EQ(hints->MisTaps(), 1);

    controller->Dispose();
    // Disposing stops the taps but leaves the flag up, so Enabled does not tell whether the
    // controller still hears the input.
    EXPECT_TRUE(controller->Enabled());
    Tap({1, 1});
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_THROW(TouchController(engine::Handle<GameHints>(), nullptr), std::invalid_argument);
}

TEST_F(TouchControllerTest, DragListenersHearStartStepsAndEndAndShortTravelIsASingleTap) {
    auto controller = engine::New<DragTouchController>(hintsHandle, input);
    controller->SetEnabled(true);
    struct Case {
        float travel;
        Heard heard;
    };
    // The two cases lie on either side of the limit for a tap: a travel of 0.04 units, 4 pixels,
    // still gives a single tap at release, and 0.05 does not. The drag has begun in both, so both
    // hear a start and an end.
    for (const Case& c : {Case{0.04f, {"down", "start", "drag 0.00", "drag 0.04", "single", "end", "up"}},
                          Case{0.05f, {"down", "start", "drag 0.00", "drag 0.05", "end", "up"}}}) {
        SCOPED_TRACE(c.travel);
        listener->heard.clear();
        input->GetMouseButtonDown(Pixels({1, 1}));
        input->GetMouseButton(Pixels({1, 1}));      // no movement: no drag
        input->GetMouseButtonDown(Pixels({4, 1}));  // a second finger down is ignored while one holds
        // One pixel upwards is enough to start the drag, and as x has not changed the first step
        // is "drag 0.00".
        input->GetMouseButton(Pixels({1.0f, 1.01f}));
        input->GetMouseButton(Pixels({1 + c.travel, 1.01f}));
        input->GetMouseButtonUp(Pixels({1 + c.travel, 1}));
        EXPECT_EQ(listener->heard, c.heard);
    }

    listener->heard.clear();
    listener->draggable = false;
    input->GetMouseButtonDown(Pixels({1, 1}));
    input->GetMouseButton(Pixels({2, 1}));
    input->GetMouseButtonUp(Pixels({2, 1}));
    // A listener that refuses dragging still hears the press and the release, but nothing of the
    // move between them.
    EXPECT_EQ(listener->heard, (Heard{"down", "up"}));
    Tap({6, 3});
    // Just the tap on empty ground counts: the presses at (4, 1) came while a finger was held and
    // left no mis-tap behind.
    EXPECT_EQ(hints->MisTaps(), 1);
}

TEST_F(TouchControllerTest, DraggedItemsFollowTheFingerAndResetASecondAfterReleaseUnlessPlaced) {
    auto controller = engine::New<DragController>(hintsHandle, input, engine::AllLayers);
    controller->SetEnabled(true);
    Heard heard;
    controller->PlaceablePicked().Add([&](engine::Collider& c) { heard.push_back("picked " + c.Owner().Name()); });
    controller->Draged().Add([&](engine::Collider&) { heard.push_back("dragged"); });
    controller->PlaceableReleased().Add([&] { heard.push_back("released"); });
    controller->PlaceableResetDrag().Add([&] { heard.push_back("reset"); });
    controller->Clicked().Add([&](glm::vec2 at) { heard.push_back(fmt::format("clicked {:.1f}", at.x)); });
    // Presses at (1, 1), moves twice and lets go at the target half a second later. The two moves
    // appear as one "dragged" in the lists below.
    auto drag = [&](glm::vec2 to, bool holds = true) {
        input->GetMouseButtonDown(Pixels({1, 1}));
        EXPECT_EQ(hints->AreRulesEnabled(), !holds);  // hints wait while an item is held
        input->GetMouseButton(Pixels({1.5f, 1}));
        input->GetMouseButton(Pixels(to));
        runtime->Step(0.5f);  // held: no click
        input->GetMouseButtonUp(Pixels(to));
    };

    drag({2, 2});
    EXPECT_EQ(listener->Owner().GetTransform().Position(), glm::vec3(2, 2, 0));
    EXPECT_TRUE(hints->AreRulesEnabled());
    // The reset must be absent 0.9 seconds after the release and present at 1.1, which pins the
    // delay without resting on the exact step.
    Seconds(0.9f);
    EXPECT_EQ(heard, (Heard{"picked Ball", "dragged", "released"}));
    Seconds(0.2f);
    EXPECT_EQ(heard.back(), "reset");

    heard.clear();
    // The ball was left at (2, 2), about 1.41 from where the next press lands and so outside its
    // radius of 0.5. Without this line the second drag would pick up nothing.
    listener->Owner().GetTransform().SetPosition({1, 1, 0});
    drag({3, 1});
    Seconds(0.5f);
    // Half a second after the release the reset is still pending, and placing the item calls it
    // off. The two seconds that follow run well past the time it was due.
    controller->ItemPlaced();
    Seconds(2);
    EXPECT_EQ(heard, (Heard{"picked Ball", "dragged", "released"}));

    heard.clear();
    Tap({6, 3});
    EXPECT_EQ(heard, Heard{"clicked 6.0"});
    EXPECT_EQ(hints->MisTaps(), 1);
    // A quick tap on nothing also leads to a reset a second later, though no item was held.
    Seconds(1.1f);
    EXPECT_EQ(heard, (Heard{"clicked 6.0", "reset"}));

    controller->SetEnabled(false);
    heard.clear();
    drag({2, 2}, false);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchControllerTest, LeavingTheGameEndsTheResetPendingAfterARelease) {
    auto controller = engine::New<DragController>(hintsHandle, input, engine::AllLayers);
    controller->SetEnabled(true);
    int resets = 0;
    controller->PlaceableResetDrag().Add([&] { ++resets; });
    input->GetMouseButtonDown(Pixels({1, 1}));
    input->GetMouseButton(Pixels({1.5f, 1}));
    input->GetMouseButton(Pixels({2, 2}));
    input->GetMouseButtonUp(Pixels({2, 2}));
    hints->OwnTaskScope()->End();  // the child leaves the game: its hints' scope is the game's
    // Two seconds are twice the usual delay, so a count of zero means the reset was dropped and is
    // not merely late.
    Seconds(2);
    EXPECT_EQ(resets, 0);
}

}  // namespace
}  // namespace games::drag
