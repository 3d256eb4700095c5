/*
 * Plays touches on props in a scene and compares the order of listener calls with an expected log.
 * Each test attaches a LoggingListener to a prop or to the object behind a ClickProvider, then
 * taps or drags at world points. The calls land in one log shared through the fixture, so their
 * order within a touch is what gets checked.
 */
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/elements/fun/touch_listeners.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace games::fun {
namespace {

using ::testing::ElementsAre;

// Writes every listener call to a log.
class LoggingListener final : public engine::Component, public IClickListener, public IDragListener {
public:
    // Borrowed from the fixture and dereferenced unchecked by the handlers, so it must be set
    // before the first touch.
    std::vector<std::string>* log = nullptr;
    bool draggable = true;
    glm::vec3 dragged{0};

    void OnFingerDownHandler() override { log->push_back("down"); }
    void OnFingerUpHandler() override { log->push_back("up"); }
    void OnSingleTapHandler() override { log->push_back("tap"); }
    bool IsDraggable() const override { return draggable; }
    void OnStartDragHandler() override { log->push_back("start drag"); }
    void OnDragHandler(glm::vec3 delta) override {
        log->push_back("drag");
        dragged += delta;
    }
    void OnEndDragHandler() override { log->push_back("end drag"); }
};

class TouchListenerTest : public testing::FunSceneTest {
protected:
    LoggingListener& Listener(engine::SceneObject& object) {
        auto& listener = object.AddComponent<LoggingListener>();
        listener.log = &log;
        return listener;
    }
    // Press at `from`, move in `steps` frames to `to`, release there; world points.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Press(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Counting starts at 1 because the press already covered `from`. Two steps to x = 0.03
            // visit 0.015 and 0.03, a frame apart.
            MoveTo(glm::mix(from, to, float(i) / float(steps)));
            Step();
        }
        Release(to);
        Step();
    }
};

TEST_F(TouchListenerTest, ATouchThatStaysWithinTheTapDistanceTaps) {
    auto& listener = Listener(Prop("Seagull", {0, 0}));
    Drag({0, 0}, {0.03f, 0}, 2);
    EXPECT_THAT(log, ElementsAre("down", "start drag", "drag", "drag", "tap", "end drag", "up"));
    EXPECT_NEAR(listener.dragged.x, 0.015f, 1e-3f);  // the first drag event starts the drag, unmoved
    log.clear();
    Drag({0, 0}, {0.3f, 0}, 3);
    // One drag call per move, and no tap, since 0.3 units is beyond the tap distance.
    EXPECT_THAT(log, ElementsAre("down", "start drag", "drag", "drag", "drag", "end drag", "up"));
}

TEST_F(TouchListenerTest, AListenerNoLongerDraggableIsDroppedForTheTouch) {
    auto& listener = Listener(Prop("Crate", {0, 0}));
    listener.draggable = false;
    Drag({0, 0}, {0.5f, 0}, 2);
    // The drag calls are missing, but the finger's down and up still arrive; moving 0.5 units also
    // rules out a tap.
    EXPECT_THAT(log, ElementsAre("down", "up"));
}

TEST_F(TouchListenerTest, AProviderLendsItsColliderToAnotherObjectsListener) {
    auto& door = Create("Door");
    Listener(door);
    auto& handle = Prop("Handle", {1, 0}, {0.3f, 0.3f});
    handle.AddComponent<ClickProvider>().SetListeningObject(door);
    Tap({1, 0});
    // This point hits no listener: it adds nothing to the log and counts as the one mis-tap.
    Tap({-2, -1});
    EXPECT_THAT(log, ElementsAre("down", "tap", "up"));
    EXPECT_EQ(hints->MisTaps(), 1);
}

TEST_F(TouchListenerTest, SwitchedOffItIgnoresTouches) {
    Listener(Prop("Seagull", {0, 0}));
    touches->SetEnabled(false);
    Tap({0, 0});
    touches->SetEnabled(true);
    // The extra frame after switching back on shows that the ignored tap is not delivered late.
    Step();
    EXPECT_THAT(log, ElementsAre());
}

}  // namespace
}  // namespace games::fun
