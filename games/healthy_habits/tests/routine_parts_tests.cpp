// The routine's pieces on their own in a drawn scene: the machine that runs the steps, the touches
// whose drags survive a finger lifted for less than a second, the dryer's arcs, the glass at the
// mouth, the progress bar's voice line and the bath toys' acts.

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "games/healthy_habits/bath_toys.hpp"
#include "games/healthy_habits/healthy_habits_help_controller.hpp"
#include "games/healthy_habits/routine_items.hpp"
#include "games/healthy_habits/routine_machine.hpp"
#include "games/healthy_habits/routine_parts.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace games::healthy_habits {
namespace {

using games::testing::FakePartHost;

class RoutinePartsTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "healthy_habits");
        // The hints are the fake host's member: their own routines must not be the last to hold them.
        (void)engine::Ref<GameHints>(&host->hints).Detach();
    }
    void TearDown() override {
        host = {};
        DrawnSceneTest::TearDown();
    }
    template <class T>
    T& Add(const std::string& name, glm::vec3 at = glm::vec3(0)) {
        auto& object = Create(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<T>();
    }

    engine::Ref<FakePartHost> host;
};

// A step that tells what happens to it and finishes when the test says.
class ScriptedState final : public State {
public:
    std::vector<std::string>* heard = nullptr;
    void ResetState() override { heard->push_back(Owner().Name() + " reset"); }
    void Done() { Finish(); }

protected:
    engine::Task<> ActivateImplementationAsync() override {
        heard->push_back(Owner().Name() + " on");
        co_return;
    }
    engine::Task<> DeactivateImplementationAsync() override {
        heard->push_back(Owner().Name() + " off");
        co_return;
    }
};

// Each step is activated only once the last has finished and been deactivated; a second finish
// of a step advances nothing, the end of the last is told once, and a reset machine runs again
// from the first. A step is added once.
TEST_F(RoutinePartsTest, TheMachineRunsItsStepsInOrderEachOnceTheLastHasFinished) {
    std::vector<std::string> heard;
    auto machine = engine::New<SequencedStateMachine>();
    std::vector<ScriptedState*> states;
    for (const char* name : {"Soap", "Shower", "Pyjamas"}) {
        states.push_back(&Add<ScriptedState>(name));
        states.back()->heard = &heard;
        machine->AddState(*states.back());
    }
    EXPECT_THROW(machine->AddState(*states[1]), std::invalid_argument);
    int finished = 0;
    machine->Finished.Add([&] { ++finished; });
    machine->Start();
    machine->Start();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Soap on"}));
    states[0]->Done();
    states[0]->Done();
    Step(2);
    states[1]->Done();
    Step(2);
    states[2]->Done();
    Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Soap on", "Soap off", "Shower on", "Shower off", "Pyjamas on",
                                               "Pyjamas off"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(machine->IsStarted());
    EXPECT_EQ(machine->CurrentState(), states[2]);

    heard.clear();
    machine->ResetStates();
    machine->Start();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Soap reset", "Shower reset", "Pyjamas reset", "Soap on"}));
    // Disposed, a finished step is followed by none.
    machine->Dispose();
    states[0]->Done();
    Step(2);
    EXPECT_EQ(heard.back(), "Soap on");
}

// An item the routine's touches carry, with the drags it hears.
class HeldItem final : public drag::Draggable {
public:
    int starts = 0, ends = 0;

protected:
    void StartDrag() override {
        ++starts;
        Draggable::StartDrag();
    }
    void EndDrag() override {
        ++ends;
        Draggable::EndDrag();
    }
};

// A drag let go of and taken again within the grace second goes on as the same drag; let go for
// good, it ends a second of game time later, with the item one unit left of where the finger was.
TEST_F(RoutinePartsTest, ADragLetGoOfEndsASecondLaterUnlessTheItemIsTouchedAgain) {
    auto& item = Add<HeldItem>("Soap", {1, 0, 0});
    auto& collider = item.Owner().AddComponent<engine::BoxCollider2D>();
    collider.SetSize({1, 1});
    item.SetCollider(collider);
    item.SetDraggable(true);
    auto input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
    input->SetCamera(camera);
    host->input = input;
    auto help = engine::New<HealthyHabitsHelperController>(*host, engine::Handle<engine::SceneObject>(),
                                                           [] { return nullptr; });
    auto touches = engine::New<HealthyHabitsTouchController>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                                             &host->hints, input, *help);
    touches->SetEnabled(true);
    auto pixel = [](glm::vec2 world) { return Pixel(world); };

    input->GetMouseButtonDown(pixel({1, 0}));
    input->GetMouseButton(pixel({1.5f, 0.5f}));
    Step();
    EXPECT_EQ(item.starts, 1);
    EXPECT_NEAR(glm::distance(item.GetTransform().Position(), glm::vec3(0.5f, 0.5f, -1)), 0, 1e-4f);
    input->GetMouseButtonUp(pixel({1.5f, 0.5f}));
    Seconds(0.5f);
    // Taken again where it lies.
    input->GetMouseButtonDown(pixel({0.5f, 0.5f}));
    input->GetMouseButton(pixel({2, 1}));
    Seconds(1.5f);
    EXPECT_EQ(item.starts, 1);
    EXPECT_EQ(item.ends, 0);
    input->GetMouseButtonUp(pixel({2, 1}));
    Seconds(0.9f);
    EXPECT_EQ(item.ends, 0);
    EXPECT_TRUE(touches->IsDragTimeOutPending());
    Seconds(0.2f);
    EXPECT_EQ(item.ends, 1);
    EXPECT_FALSE(touches->IsDragging());
    touches->Dispose();
}

// The dryer keeps on the two side arcs around the centre, never nearer than its radius: a finger
// inside the circle leaves it on the circle, one above or below the centre at the nearest end of
// the side's arc.
TEST_F(RoutinePartsTest, TheDryerKeepsToItsSideArcsAroundTheCentre) {
    auto& centre = Create("Head");
    centre.GetTransform().SetPosition({0, 2, 0});
    auto& dryer = Add<HairDryer>("Dryer");
    dryer.SetArcs(centre, 30, 2);
    auto angleOf = [&](glm::vec3 point) { return glm::degrees(std::atan2(point.y - 2, point.x)); };
    struct Case {
        glm::vec3 finger;
        float distance;
        float angle;
    } cases[] = {
        {{3, 2, 0}, 3, 0},           // straight right
        {{1, 2.5f, 0}, 2, 26.6f},    // inside the circle: on it
        {{0.01f, 6, 0}, 4, 30},      // above, a little right: the right arc's top
        {{-0.01f, 6, 0}, 4, 150},    // above, a little left: the left arc's top
        {{-0.01f, -3, 0}, 5, -150},  // below, on the left
        {{-3, 2, 0}, 3, 180},        // straight left
    };
    for (const auto& c : cases) {
        glm::vec3 point = dryer.FindNearestPoint(c.finger, c.distance);
        EXPECT_NEAR(glm::distance(point, glm::vec3(0, 2, 0)), c.distance, 1e-4f);
        float angle = angleOf(point);
        if (c.angle == 180) angle = std::abs(angle);
        EXPECT_NEAR(angle, c.angle, 0.1f) << c.finger.x << ", " << c.finger.y;
    }
    // Carried, it points its nozzle (its left) at the centre, and is mirrored on the left side.
    dryer.OnStartDragHandler();
    dryer.OnDragHandler(HealthyHabitsTouchController::HeldPosition({-1, 2, 0}));
    EXPECT_NEAR(glm::distance(dryer.GetTransform().Position(), glm::vec3(-2, 2, 0)), 0, 1e-4f);
    EXPECT_LT(dryer.GetTransform().LocalScale().y, 0);
    EXPECT_NEAR(std::abs(dryer.GetTransform().LocalEulerAngles().z), 180, 0.5f);
    dryer.OnDragHandler(HealthyHabitsTouchController::HeldPosition({4, 2, 0}));
    EXPECT_GT(dryer.GetTransform().LocalScale().y, 0);
    EXPECT_NEAR(dryer.GetTransform().LocalEulerAngles().z, 0, 0.5f);
}

// The glass is delivered when the finger, not the glass a unit left of it, is within the radius
// of the mouth, its edge included; at every step while it stays there.
TEST_F(RoutinePartsTest, TheGlassIsDeliveredByTheFingerWithinTheRadiusOfTheMouth) {
    auto& mouth = Create("Mouth");
    mouth.GetTransform().SetPosition({0, 1, 0});
    auto& glass = Add<GlassOfWater>("Glass", {3, 0, 0});
    glass.SetMouth(mouth, 0.5f);
    int delivered = 0;
    glass.Interacted.Add([&] { ++delivered; });
    glass.OnStartDragHandler();
    auto holdAt = [&](glm::vec3 finger) { glass.OnDragHandler(HealthyHabitsTouchController::HeldPosition(finger)); };
    holdAt({1, 1, 0});
    holdAt({0, 1.51f, 0});
    EXPECT_EQ(delivered, 0);
    holdAt({0, 1.5f, 0});
    EXPECT_EQ(delivered, 1);
    holdAt({0.1f, 1, 0});
    EXPECT_EQ(delivered, 2);
}

// The progress bar's voice line is said once per arming, as the bar first reaches its target
// (exactly on it included), however often it falls and rises again.
TEST_F(RoutinePartsTest, TheProgressVoiceLineIsSaidOnceAsTheBarFirstReachesItsTarget) {
    auto& canvas = AddOverlayCanvas();
    auto& barObject = Create("Bar", &canvas.Owner());
    barObject.AddComponent<engine::RectTransform>();
    auto& bar = barObject.AddComponent<engine::Slider>();
    SliderAudioPlayerOnTargetValue player(bar, 0.5f, HealthyHabitsAudioEnum::Youre_washing_washing_washing, host->audio,
                                          services::localization::Language::English);
    bar.SetValue(0.9f);
    player.Initialize();
    for (float value : {0.2f, 0.49f, 0.5f, 0.3f, 0.8f, 1.0f}) bar.SetValue(value);
    EXPECT_TRUE(player.IsAudioPlayed());
    auto said = std::ranges::count_if(host->audio->played, [](const std::string& p) {
        return p.find("Youre_washing_washing_washing") != std::string::npos;
    });
    EXPECT_EQ(said, 1);
    player.Reset();
    bar.SetValue(0);
    bar.SetValue(1);
    EXPECT_FALSE(player.IsAudioPlayed());
}

// A tapped submarine dives, comes up a distance away facing the other way at the height it left,
// with its surfacing sound; taps during its act are ignored, and muted it acts in silence.
TEST_F(RoutinePartsTest, TheSubmarineComesUpElsewhereFacingTheOtherWay) {
    auto& submarine = Add<SubmarineFunItem>("Submarine", {1, -2, 0});
    submarine.SetHost(*host);
    int acts = 0;
    submarine.ActingStarted.Add([&] { ++acts; });
    auto surfaced = [&] { return std::ranges::count(host->audio->played, std::string("Effects.Submarine_Emersion")); };
    submarine.Mute = true;
    submarine.Act();
    Seconds(0.3f);
    submarine.Act();
    Seconds(2);
    EXPECT_EQ(acts, 1);
    EXPECT_FALSE(submarine.IsActing);
    EXPECT_NEAR(glm::distance(submarine.GetTransform().Position(), glm::vec3(2.5f, -2, 0)), 0, 1e-3f);
    EXPECT_LT(submarine.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(surfaced(), 0);
    // Facing the other way, the next dive takes it back.
    submarine.Mute = false;
    submarine.Act();
    Seconds(2);
    EXPECT_EQ(acts, 2);
    EXPECT_NEAR(glm::distance(submarine.GetTransform().Position(), glm::vec3(1, -2, 0)), 0, 1e-3f);
    EXPECT_GT(submarine.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(surfaced(), 1);
}

}  // namespace
}  // namespace games::healthy_habits
