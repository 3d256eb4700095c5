/*
 * Checks how a fun element runs its launches: what starts them, in which order their steps play,
 * when the colliders go off and on, and what a stop, a cancel or a destroyed object does midway.
 * The recording effects write to one shared log, so comparing it checks the order of calls as well
 * as their presence; several tests clear it once the element is built, to drop the init lines. A
 * launch begins with a tap, which needs a trigger and a collider, or with OnTriggered and the
 * launch's index. The last two tests need no scene and read effects from YAML through a type
 * registry.
 */
#include "engine/data/object_document.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/fun/motion_fun_effects.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/elements/fun/triggers.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace games::fun {
namespace {

using ::testing::ElementsAre;

class FunElementTest : public testing::FunSceneTest {
protected:
    // A trigger firing on a finger down on `object`.
    InputTrigger& DownTrigger(engine::SceneObject& object) {
        auto& trigger = object.AddComponent<InputTrigger>();
        trigger.SetType(TriggerType::FingerDown);
        return trigger;
    }
    // The object must have a collider, as those from Prop do; the result is dereferenced
    // unchecked.
    engine::Collider& ColliderOf(engine::SceneObject& object) { return *object.GetComponent<engine::Collider>(); }
};

TEST_F(FunElementTest, AnElementNeedsTheControllerAndASecondControllerRemovesItself) {
    auto& second = Create("Second");
    second.AddComponent<FunElementsController>();
    engine::Handle<engine::SceneObject> secondHandle(&second);
    Step();
    // The handle is to the object, not the component, so its emptiness shows that the whole second
    // object went.
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(FunElementsController::Instance(), controller);

    auto& element = Element(Prop("Rock", {0, 0}), {});
    EXPECT_TRUE(controller->IsRegistered(element));

    controller->Owner().Destroy();
    Step();
    auto& orphan = Prop("Orphan", {1, 0});
    try {
        // Attaching with true creates the element within the call, so the exception comes out here
        // and not in a later step.
        orphan.AttachComponent(engine::New<FunElement>(), true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "FunElementsController not found in scene");
    }
}

// Elements loaded with a scene come before the game hands the controller its container: they wait
// unwired, and the container wires them, their triggers included.
TEST_F(FunElementTest, ElementsRegisteredBeforeTheContainerAreWiredWhenItComes) {
    controller->Owner().Destroy();
    // The fixture's controller has to be gone before another is added, or the new one would remove
    // itself as a second. From here on `controller` dangles, so the test uses `waiting`.
    Step();
    auto& waiting = Create("Waiting").AddComponent<FunElementsController>();
    auto& rock = Prop("Rock", {0, 0});
    auto& trigger = DownTrigger(rock);
    auto& element =
        Element(rock, {{.FunEffectSettings = {StepOf(Effect("hop", 0.1f), false, true)}, .Triggers = {&trigger}}});
    EXPECT_TRUE(waiting.IsRegistered(element));
    EXPECT_FALSE(element.IsInitialized());
    EXPECT_TRUE(log.empty());
    waiting.Construct(engine::Handle<engine::Container>(container.Raw()));
    EXPECT_TRUE(element.IsInitialized());
    EXPECT_THAT(log, ElementsAre("hop init"));
    // The trigger was attached before any container came, so a tap that starts the effect proves
    // that Construct wired it too.
    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("hop init", "hop start"));
    waiting.Construct(engine::Handle<engine::Container>(container.Raw()));
    EXPECT_THAT(log, ElementsAre("hop init", "hop start")) << "wired once";
}

// A tap starts a launch of a waiting step and a following one; the second starts only when the
// first has ended; the colliders follow each step and all come back when every step completed.
TEST_F(FunElementTest, ALaunchPlaysItsStepsInOrderAndGivesTheCollidersBack) {
    auto& rock = Prop("Rock", {0, 0});
    auto& trigger = DownTrigger(rock);
    Element(
        rock,
        {{.FunEffectSettings = {StepOf(Effect("hop", 0.5f), true, false), StepOf(Effect("wobble", 0.5f), false, false)},
          .Triggers = {&trigger}}});
    EXPECT_THAT(log, ElementsAre("hop init", "wobble init"));
    log.clear();

    Tap({0, 0});
    EXPECT_THAT(log, ElementsAre("hop start"));
    // The step was given false for its colliders, yet while this waited step plays the collider is
    // still on; it is found off once the next step has started.
    EXPECT_TRUE(ColliderOf(rock).Enabled());
    Seconds(0.5f);
    EXPECT_THAT(log, ElementsAre("hop start", "hop end", "wobble start"));
    EXPECT_FALSE(ColliderOf(rock).Enabled());
    Seconds(0.5f);
    EXPECT_THAT(log, ElementsAre("hop start", "hop end", "wobble start", "wobble end"));
    EXPECT_TRUE(ColliderOf(rock).Enabled());
}

// After a stop the completion count starts afresh, so the next launch gives the colliders back.
TEST_F(FunElementTest, ALaunchAfterAStopStillGivesTheCollidersBack) {
    auto& rock = Prop("Rock", {0, 0});
    auto& element = Element(
        rock,
        {{.FunEffectSettings = {StepOf(Effect("a", 0.2f), false, false), StepOf(Effect("b", 0.4f), false, false)}}});
    // Neither step waits for the other, so both are running when Stop comes, one step later and
    // well before the 0.2 s and 0.4 s are over.
    element.OnTriggered(0);
    Step();
    element.Stop();
    EXPECT_EQ(element.CompletedEffectsCount(), 0);
    EXPECT_EQ(element.EffectToCompleteCount(), 0);

    element.OnTriggered(0);
    Step();
    EXPECT_FALSE(ColliderOf(rock).Enabled());
    // Half a second outlasts the longer effect, 0.4 s, so both completions are in and the
    // colliders can return.
    Seconds(0.5f);
    EXPECT_TRUE(ColliderOf(rock).Enabled());
}

// The log also fixes how far a cancel reaches: every effect of the element is stopped, the
// unstarted "after" and the incoming "new" included, before "new" starts. "long cancelled" stands
// ahead of "after stop" because the cancelled wait resumes inside the first effect's Stop.
TEST_F(FunElementTest, CancellingThePreviousLaunchStopsItBeforeItsNextStep) {
    auto& rock = Prop("Rock", {0, 0});
    auto& element = Element(
        rock,
        {{.FunEffectSettings = {StepOf(Effect("long", 1), true, true), StepOf(Effect("after", 0.1f), true, true)}},
         {.FunEffectSettings = {StepOf(Effect("new", 0.1f), true, true)}, .CancelPreviousFunEffects = true}});
    log.clear();
    element.OnTriggered(0);
    Seconds(0.2f);
    element.OnTriggered(1);
    // By now 1.7 s have passed since the first launch. Left alone, "long" would have ended at 1 s
    // and "after" started then, so its missing start line shows that the old launch is over.
    Seconds(1.5f);
    EXPECT_THAT(log, ElementsAre("long start", "long stop", "long cancelled", "after stop", "new stop", "new start",
                                 "new end"));
}

TEST_F(FunElementTest, OneTriggerInTwoLaunchesStartsBothInOrder) {
    auto& rock = Prop("Rock", {0, 0});
    auto& trigger = DownTrigger(rock);
    Element(rock, {{.FunEffectSettings = {StepOf(Effect("first", 0.1f), false, true)}, .Triggers = {&trigger}},
                   {.FunEffectSettings = {StepOf(Effect("second", 0.1f), false, true)}, .Triggers = {&trigger}}});
    log.clear();
    // The tap is off centre but inside the box, which reaches 0.5 from the middle. Neither launch
    // asks to cancel the previous one, so no stop lines appear.
    Tap({0.2f, 0.2f});
    EXPECT_THAT(log, ElementsAre("first start", "second start"));
}

// Each effect is disposed before it is stopped, those not yet started too. The wait already
// running is not cancelled: it runs out and writes "long end", but the launch does not go on to
// "never".
TEST_F(FunElementTest, DestroyingAnElementMidLaunchDisposesStopsAndUnregisters) {
    auto& rock = Prop("Rock", {0, 0});
    auto& element = Element(
        rock,
        {{.FunEffectSettings = {StepOf(Effect("long", 1), true, true), StepOf(Effect("never", 0.1f), true, true)}}});
    log.clear();
    element.OnTriggered(0);
    Step();
    rock.Destroy();
    Seconds(1.5f);
    EXPECT_THAT(log, ElementsAre("long start", "long dispose", "never dispose", "long stop", "never stop", "long end"));
    EXPECT_EQ(controller->RegisteredCount(), 0u);
}

// Once the game is left, the element's tasks end at their first wait: a launch starts no step.
TEST_F(FunElementTest, OutsideAGameALaunchStartsNoStep) {
    // SetUp has entered the game, so it is left here before the element exists.
    LeaveGame();
    auto& rock = Prop("Rock", {0, 0});
    auto& element = Element(rock, {{.FunEffectSettings = {StepOf(Effect("free", 0.1f), false, true),
                                                          StepOf(Effect("held", 0.1f), true, true),
                                                          StepOf(Effect("never", 0.1f), false, true)}}});
    log.clear();
    element.OnTriggered(0);
    // Long enough for all three effects of 0.1 s one after another, so an empty log means that
    // none started, not even the first, which nothing has to wait for.
    Seconds(0.5f);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST(FunModuleTest, AStepIsReadWithItsEffectByTypeName) {
    engine::TypeRegistry registry;
    RegisterTypes(registry);
    engine::YamlReadOptions options;
    // The reader gets a pointer, so the registry must outlive each read that uses these options.
    options.fields.registry = &registry;
    auto step = engine::ReadYaml<FunEffectSetting>(
        "funEffect: {DelayFunEffect: {delay: 2.5}}\nwaitForCompletion: true\nturnOnColliders: true\n", options);
    // The key inside funEffect names the class to create; the cast checks that this very type was
    // built behind the base pointer.
    auto* delay = dynamic_cast<DelayFunEffect*>(step.FunEffect.get());
    ASSERT_NE(delay, nullptr);
    EXPECT_FLOAT_EQ(delay->Delay, 2.5f);
    EXPECT_TRUE(step.WaitForCompletion);
    EXPECT_NE(registry.Find("FunElement"), nullptr);
    EXPECT_NE(registry.Find("EvenOddInputTrigger"), nullptr);
}

TEST(FunModuleTest, TweenSettingsAreReadByName) {
    engine::TypeRegistry registry;
    RegisterTypes(registry);
    engine::YamlReadOptions options;
    options.fields.registry = &registry;
    auto step = engine::ReadYaml<FunEffectSetting>(
        "funEffect: {RotateFunEffect: {itemToRotate: null, rotateMode: Additive, loopType: Yoyo, loopNumber: -1, ease: "
        "InOutBack}}\n",
        options);
    auto* rotate = dynamic_cast<RotateFunEffect*>(step.FunEffect.get());
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->Mode, engine::RotateMode::Additive);
    EXPECT_EQ(rotate->LoopKind, engine::LoopType::Yoyo);
    EXPECT_EQ(rotate->EaseKind, engine::Ease::InOutBack);

    // An unknown ease name must fail the read instead of leaving the default in place unnoticed.
    EXPECT_ANY_THROW(engine::ReadYaml<FunEffectSetting>(
        "funEffect: {RotateFunEffect: {itemToRotate: null, ease: Wobbly}}\n", options));
}

}  // namespace
}  // namespace games::fun
