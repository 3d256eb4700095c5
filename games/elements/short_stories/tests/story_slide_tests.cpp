/*
 * Plays a two-entry script, a story slide and then a step that switches a lamp off, through a real
 * scenario controller with a fake slide whose end the test decides. The lamp shows how far the
 * script has come: lit while the slide holds it, dark once the next step has run.
 */
#include "games/elements/short_stories/story_slide.hpp"
#include "games/framework/game_scenario_controller.hpp"
#include "games/framework/scenario_actions.hpp"
#include "games/framework/testing/scenario_test.hpp"

#include <gtest/gtest.h>

namespace games::short_stories {
namespace {

using StorySlideTest = games::testing::ScenarioActionsTest;

TEST_F(StorySlideTest, StorySlidesHoldTheScriptUntilSeenAndObjectsSwitchOnTheirStep) {
    struct Slide final : IStorySlide {
        bool done = false;
        std::shared_ptr<const void> data;
        void Initialize(const std::shared_ptr<const void>& slideData, engine::Handle<GameHints>, bool, Language,
                        const engine::Ref<engine::Container>&) override {
            data = slideData;
        }
        bool IsSlideDone() const override { return done; }
    };
    auto slide = std::make_shared<Slide>();
    // The comparison further down is between shared pointers, so it proves that this very object
    // reached the slide, not just an equal 3.
    auto data = std::make_shared<int>(3);
    auto lamp = &scenes->ActiveScene().CreateObject("Lamp");
    auto switchOff = engine::New<SetActiveGameObjectAction>();
    switchOff->IsActive = false;
    switchOff->GameObject = lamp;
    auto story = engine::New<ShortStoryAction>(slide, data, nullptr, true, true, Language::English, false, nullptr);

    auto& controller = scenes->ActiveScene().CreateObject("Script").AddComponent<GameScenarioController>();
    controller.Construct(container);
    controller.InitializeScenario({{{{{story, true, 0}, {switchOff, true, 0}}}}}, Language::English);
    int finished = 0;
    controller.ScenarioFinished().Add([&] { ++finished; });
    auto task = controller.StartScenarioAsync();
    // A whole second passes with the slide not done, so a script that failed to wait would have
    // darkened the lamp by now.
    Seconds(1);
    EXPECT_EQ(slide->data, data);
    EXPECT_TRUE(lamp->ActiveSelf());
    slide->done = true;
    Seconds(0.1f);
    EXPECT_FALSE(lamp->ActiveSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_THROW(ShortStoryAction(nullptr, data, nullptr, true, true, Language::English, false, nullptr),
                 std::invalid_argument);
}

}  // namespace
}  // namespace games::short_stories
