/*
 * Runs a story step inside a real scenario controller, with small hand-made slides standing in for
 * the shipped ones. Each slide decides through IsSlideDone whether the step may end, and the tests
 * let scene time pass and then look at the scene and at a count of ScenarioFinished calls. One
 * test lets the slide finish, the other takes the script or the slide away while the step waits.
 */
#include "games/framework/scenario/game_scenario_controller.hpp"
#include "games/framework/scenario/scenario_actions.hpp"
#include "games/framework/testing/scenario_test.hpp"
#include "games/short_stories/story_slide.hpp"

#include <gtest/gtest.h>

namespace games::short_stories {
namespace {

using StorySlideTest = games::testing::ScenarioActionsTest;

// The lamp shows how far the script has come: it is still on while the slide is not done, and goes
// off once the step after the slide has run.
TEST_F(StorySlideTest, StorySlidesHoldTheScriptUntilSeenAndObjectsSwitchOnTheirStep) {
    struct Slide final : IStorySlide {
        bool done = false;
        std::shared_ptr<const BaseSlideData> data;
        void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints>, bool,
                        Language) override {
            data = std::move(slideData);
        }
        bool IsSlideDone() const override { return done; }
    };
    auto slide = engine::New<Slide>();
    auto data = std::make_shared<BaseSlideData>();
    auto lamp = &scenes->ActiveScene().CreateObject("Lamp");
    auto switchOff = engine::New<SetActiveGameObjectAction>();
    switchOff->IsActive = false;
    switchOff->GameObject = lamp;
    auto story = engine::New<ShortStoryAction>(engine::Handle<IStorySlide>(slide.Raw()), data, nullptr, true, true,
                                               Language::English, false, nullptr);

    auto& controller = scenes->ActiveScene().CreateObject("Script").AddComponent<GameScenarioController>();
    controller.Construct(engine::Handle<GamePartHost>(game));
    controller.InitializeScenario({{{{{story, true, 0}, {switchOff, true, 0}}}}}, Language::English);
    int finished = 0;
    controller.ScenarioFinished().Add([&] { ++finished; });
    auto task = controller.StartScenarioAsync();
    Seconds(1);
    // Pointers are compared, so the slide must receive the very record given to the action, not a
    // copy.
    EXPECT_EQ(slide->data, data);
    EXPECT_TRUE(lamp->ActiveSelf());
    slide->done = true;
    Seconds(0.1f);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_EQ(finished, 1);
    // A step without a slide is refused when it is built, before any script could wait on it.
    EXPECT_THROW(ShortStoryAction(nullptr, data, nullptr, true, true, Language::English, false, nullptr),
                 std::invalid_argument);
}

// A stopped script, or a slide that went with its story, ends the step's wait quietly: the story
// goes no further and reports no end.
TEST_F(StorySlideTest, AStoppedScriptOrAGoneSlideEndsTheStepWithoutAnEnd) {
    struct Slide final : IStorySlide {
        void Initialize(std::shared_ptr<const BaseSlideData>, engine::Handle<GameHints>, bool, Language) override {}
        // Never done, so the step cannot end by the slide being seen, and a finish counted below
        // would be a false one.
        bool IsSlideDone() const override { return false; }
    };
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "slide gone");
        auto slide = engine::New<Slide>();
        auto story =
            engine::New<ShortStoryAction>(engine::Handle<IStorySlide>(slide.Raw()), std::make_shared<BaseSlideData>(),
                                          nullptr, true, true, Language::English, false, nullptr);
        auto& controller = scenes->ActiveScene().CreateObject("Script").AddComponent<GameScenarioController>();
        controller.Construct(engine::Handle<GamePartHost>(game));
        controller.InitializeScenario({{{{{story, true, 0}}}}}, Language::English);
        int finished = 0;
        controller.ScenarioFinished().Add([&] { ++finished; });
        auto task = controller.StartScenarioAsync();
        // Gives the step time to start waiting, so that the stop or the loss comes in the middle
        // of the wait.
        Seconds(0.5f);
        if (stop)
            controller.StopScenario();
        else
            slide.Reset();
        Seconds(0.5f);
        EXPECT_EQ(finished, 0);
        // The handler refers to this round's local count, so the controller is destroyed before
        // the round ends and the next one makes its own.
        controller.Owner().Destroy();
        Seconds(0.1f);
    }
}

}  // namespace
}  // namespace games::short_stories
