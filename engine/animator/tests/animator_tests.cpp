/*
 * Drives animators on a small door scene and checks state changes, clip events, awaited plays,
 * step rates and state behaviours. One controller, built afresh for each use, serves all the
 * tests, so a test may edit its copy before setting it. The fixture puts the animator and an event
 * listener on the door, advances time in steps of a sixtieth of a second and records the states
 * left in `exits`. The step rate test brings its own clock, because it has to see when the runtime
 * wants its next frame.
 */
#include "engine/animator/animator.hpp"
#include "engine/core/testing/hand_moved_clock.hpp"
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Listener final : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const std::string& method, const std::string& argument) override {
        calls.push_back(method + "(" + argument + ")");
        return true;
    }
    std::vector<std::string> calls;
};

// Closed leads to Opening when Knock is set and Locked is not; Opening goes on to Open by itself
// once its clip of half a second has played. Tracks name their target by child, so "Panel" turns
// the child while the empty name scales the door itself. The order of the states matters, since
// tests below edit them by index: 0 is Closed, 1 Opening, 2 Open.
std::shared_ptr<AnimatorController> DoorController() {
    auto c = std::make_shared<AnimatorController>();
    c->clips = {
        {"closed", 1, true, {{"Panel", "rotation.y", {{0, 0}}}}, {}},
        {"opening", 0.5f, false, {{"Panel", "rotation.y", {{0, 0}, {0.5f, 90}}}}, {{0.5f, "OnOpened", "wide"}}},
        {"open",
         1,
         true,
         {{"Panel", "rotation.y", {{0, 90}}}, {"", "scale", {{0, 1}, {0.5f, 1.2f}, {1, 1}}}},
         {{0, "OnBreath", ""}}},
    };
    c->parameters = {{"Knock", ParameterType::Trigger}, {"Locked", ParameterType::Bool}};
    c->states = {
        {"Closed", "closed", 1, {{"Opening", {{"Knock", ConditionMode::If}, {"Locked", ConditionMode::IfNot}}}}},
        {"Opening", "opening", 1, {{"Open", {}, true, 1, 0.2f}}},
        {"Open", "open", 1, {}},
    };
    c->defaultState = "Closed";
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        door = &scenes->ActiveScene().CreateObject("Door");
        panel = &scenes->ActiveScene().CreateObject("Panel", door);
        listener = &door->AddComponent<Listener>();
        animator = &door->AddComponent<Animator>();
        animator->SetController(DoorController());
        animator->StateExited.Add([this](const std::string& s) { exits.push_back(s); });
    }
    void TearDown() override {
        // The scene manager was built on the runtime, so it goes first; the raw pointers of the
        // fixture are dead from here on. Draining comes last, to take in what both have let go.
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest step: 0.25 seconds make 15 steps, and a product that
        // lands just under a whole number does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime->Step(1.0f / 60.0f);
    }
    float PanelAngle() { return panel->GetTransform().LocalEulerAngles().y; }

    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    SceneObject* door;
    SceneObject* panel;
    Listener* listener;
    Animator* animator;
    std::vector<std::string> exits;
};

TEST_F(AnimatorTest, ParametersAndTriggersMoveBetweenStatesAndEventsCallMethods) {
    animator->SetBool("Locked", true);
    animator->SetTrigger("Knock");
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Closed") << "a locked door does not open";
    animator->SetBool("Locked", false);
    Run(0.05f);
    EXPECT_EQ(animator->CurrentState(), "Opening") << "the pending trigger fires once the lock is off";
    EXPECT_EQ(animator->GetFloat("Knock"), 0) << "the trigger was used up";
    Run(0.25f);
    // The panel turns 90 degrees in half a second, on average 3 a step, so halfway it is near 45
    // and the tolerance of 8 leaves room for the two or so steps between unlocking and this
    // reading.
    EXPECT_NEAR(PanelAngle(), 45, 8);
    Run(0.3f);
    EXPECT_EQ(animator->CurrentState(), "Open");
    EXPECT_EQ(listener->calls.front(), "OnOpened(wide)");
    EXPECT_EQ(exits, (std::vector<std::string>{"Closed", "Opening"}));
    // OnBreath sits at time 0 of a clip of one second. Open was entered during the previous run,
    // which gave the first call; these 63 steps pass the start of the next loop once and give the
    // second.
    Run(1.05f);
    EXPECT_EQ(std::count(listener->calls.begin(), listener->calls.end(), "OnBreath()"), 2) << "once a loop";
}

TEST_F(AnimatorTest, PlayAsyncResumesAtTheEndOfTheStateAndUnknownNamesFail) {
    auto task = animator->PlayAsync("Opening");
    // The clip lasts 0.5 seconds, so the task must still wait at 0.3 and be done by 0.6.
    Run(0.3f);
    EXPECT_FALSE(task.IsDone());
    Run(0.3f);
    EXPECT_TRUE(task.IsDone());
    EXPECT_THROW(animator->Play("Flying"), std::invalid_argument);
    // Knock exists but is a trigger, so setting it as a bool counts as a wrong name does. A clip
    // that a state names and the controller lacks is refused as early as SetController.
    EXPECT_THROW(animator->SetBool("Knock", true), std::invalid_argument);
    auto broken = DoorController();
    broken->states[0].clip = "missing";
    auto& other = scenes->ActiveScene().CreateObject("Other").AddComponent<Animator>();
    EXPECT_THROW(other.SetController(broken), std::invalid_argument);
}

// On the system's clock a state looping a clip of half a second or more (a star's twinkle) keys
// its properties 30 times a second and asks for the frames of its steps; a clip played once (the
// door opening) keys them in every frame and asks for the next.
TEST(AnimatorStepsTest, AnIdleLoopStepsAtItsOwnRateAndAClipPlayedOnceAtEveryFrame) {
    auto clock = New<engine::testing::HandMovedClock>(20);
    Runtime runtime(clock);
    {
        SceneManager scenes(runtime);
        auto& door = scenes.ActiveScene().CreateObject("Door");
        auto& panel = scenes.ActiveScene().CreateObject("Panel", &door);
        auto& animator = door.AddComponent<Animator>();
        animator.SetController(DoorController());
        // Counts the frames in which the value moved. In a frame without a move it checks instead
        // that the runtime asks for its next frame within `longestWait`; the small extra absorbs
        // rounding in the sum of sixtieths.
        auto frames = [&](int count, auto&& value, double longestWait) {
            int changes = 0;
            for (int frame = 0; frame < count; ++frame) {
                const float before = value();
                clock->seconds += 1.0 / 60;
                runtime.Frame();
                if (value() != before) {
                    ++changes;
                    continue;
                }
                // Nothing else moves: the loop sleeps until the animator's next step, and no longer.
                runtime.SetScreenStill(true);
                EXPECT_LE(runtime.NextFrameDue() - clock->seconds, longestWait + 1e-6) << frame;
            }
            return changes;
        };
        animator.Play("Open");
        EXPECT_NEAR(frames(60, [&] { return door.GetTransform().LocalScale().x; }, 1.0 / 30), 30, 1);
        animator.Play("Opening");
        // 24 frames are 0.4 seconds, less than the clip's 0.5, so the panel is still turning in
        // the last one and each frame must show a new angle.
        EXPECT_EQ(frames(24, [&] { return panel.GetTransform().LocalEulerAngles().y; }, 0), 24);
    }
    ReleaseQueue::Drain();
}

// The behaviours a state carries hear of its end after StateExited, once per animator; each
// animator playing the controller has its own.
TEST_F(AnimatorTest, StateBehavioursSayWhenTheAnimatorLeavesTheirState) {
    auto controller = DoorController();
    controller->states[1].behaviours = {"AppearAnimationStateBehaviour"};
    controller->states[2].behaviours = {"AnimationStateBehaviour", "HideAnimationStateBehaviour"};
    animator->SetController(controller);
    auto& twin = scenes->ActiveScene().CreateObject("Twin").AddComponent<Animator>();
    twin.SetController(controller);

    EXPECT_EQ(animator->GetBehaviours<AnimationStateBehaviour>().size(), 3u) << "every kind derives from it";
    ASSERT_EQ(animator->GetBehaviours<AppearAnimationStateBehaviour>().size(), 1u);
    EXPECT_EQ(animator->GetBehaviours<AnimationStateBehaviour>("Open").size(), 2u);
    EXPECT_NE(animator->GetBehaviours<AppearAnimationStateBehaviour>()[0],
              twin.GetBehaviours<AppearAnimationStateBehaviour>()[0]);

    std::vector<std::string> heard;
    exits.clear();
    // Reads both `exits` and the current state, which pins the order: by the time a behaviour
    // reports, StateExited has been raised and the animator is already in the next state.
    animator->GetBehaviours<AppearAnimationStateBehaviour>()[0]->OnAnimationEnded.Add(
        [&] { heard.push_back("appeared after " + exits.back() + ", now " + animator->CurrentState()); });
    // Both behaviours of Open get this listener, and each call plays Closed. When Play("Opening")
    // leaves Open, the first call therefore leaves Opening again in the middle of the
    // notification, and the second finds the animator in Closed already. "twin" must never be
    // heard, as the other animator shares the controller but does not leave its state.
    for (auto* behaviour : animator->GetBehaviours<AnimationStateBehaviour>("Open"))
        behaviour->OnAnimationEnded.Add([&] {
            heard.push_back("open ended");
            animator->Play("Closed");  // a listener may move on at once
        });
    twin.GetBehaviours<AppearAnimationStateBehaviour>()[0]->OnAnimationEnded.Add([&] { heard.push_back("twin"); });

    animator->SetTrigger("Knock");
    Run(0.7f);
    EXPECT_EQ(heard, std::vector<std::string>{"appeared after Opening, now Open"});
    animator->Play("Opening");
    EXPECT_EQ(animator->CurrentState(), "Closed") << "the last listener's choice holds";
    // The first listener's Play left "Opening" too, before the second listener heard of "Open".
    EXPECT_EQ(heard, (std::vector<std::string>{"appeared after Opening, now Open", "open ended",
                                               "appeared after Opening, now Closed", "open ended"}));

    auto unknown = DoorController();
    unknown->states[0].behaviours = {"Wobble"};
    EXPECT_THROW(twin.SetController(unknown), std::invalid_argument);
}

}  // namespace
}  // namespace engine
