/*
 * Runs single scenario actions in a scene that holds a Game component and an animated character.
 * SetUp starts the world and builds the scene; Run gives an action its dependencies and returns
 * its task. The test then moves the clock with Seconds, answers through the fake speech
 * controller, and reads the playing animation, the fake's counts or a Mark to see how far the
 * action came. TearDown stops the world, which destroys the scene and its components.
 */
#pragma once
// A scene for scenario steps: a game running, a character with a small skeleton of animations
// and events, and a speech controller that the test answers.

#include "engine/scene/scene.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/scenario/base_action.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "games/framework/testing/game_test_world.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace games::testing {

// Only "yes" carries events: clap at 0.1 s and stomp at 0.3 s, both inside its 0.5 s of movement,
// so a test can stop the clock between them.
inline const char* const Buddy = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "events": {"clap": {}, "stomp": {}},
  "animations": {
    "wait": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}}},
    "yes": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}},
            "events": [{"time": 0.1, "name": "clap"}, {"time": 0.3, "name": "stomp"}]},
    "blender_work": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}}},
    "blender_pours": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 5}]}}},
    "hooray": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 20}]}}}
  }
})";

// Answers nothing by itself: it counts starts and stops, and the test sets result and raises
// received or stopped. StopListening does not raise stopped, so code that waits for that event
// goes on only when the test says so.
struct FakeSpeech final : ISpeechRecognitionController {
    int starts = 0, stops = 0;
    std::optional<SpeechResult> result;
    engine::Event<std::string> received;
    engine::Event<> stopped;
    const std::optional<SpeechResult>& Result() const override { return result; }
    bool IsSpeechAvailable() const override { return true; }
    engine::Event<std::string>& SpeechResultReceived() override { return received; }
    engine::Event<>& StoppedListening() override { return stopped; }
    void Initialize() override {}
    void StartListening() override { ++starts; }
    void StopListening() override { ++stops; }
    void Dispose() override {}
};

// Records that the chain reached it.
class Mark final : public BaseAction {
public:
    int runs = 0;
    engine::Task<> ExecuteAsync() override {
        // Counted before the base action is awaited, so the count shows the arrival even if the
        // rest never finishes.
        ++runs;
        co_await BaseAction::ExecuteAsync();
    }
};

class ScenarioActionsTest : public ::testing::Test, public GameTestWorld {
protected:
    void SetUp() override {
        Start(::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto& scene = scenes->LoadScene("Game");
        // The scene owns the component; this pointer holds until Stop destroys the scenes.
        game = &scene.CreateObject("Game").AddComponent<Game>();
        auto& buddy = scene.CreateObject("Buddy");
        spine = &buddy.AddComponent<engine::SkeletonAnimation>();
        spine->SetData(engine::ReadSkeletonData(Buddy, "buddy.json"));
    }
    void TearDown() override { Stop(); }
    // Runs the action as the game's scenario would: in the game's task scope, with the speech
    // controller and no sound.
    template <class A>
    engine::Task<> Run(const engine::Ref<A>& action) {
        // In force until this function returns, so the action's task starts within the game's
        // scope and LeaveGame can end it, while the test's own code stays outside.
        engine::TaskScope::Enter inGame(&game->Tasks());
        action->Initialize();
        action->SetDependencies({}, speech, Language::English);
        return action->ExecuteAsync();
    }
    // Rounds to the nearest number of 0.05 s steps: 0.3 gives 6.5, cut to 6. Without the added
    // half, a product just under a whole number would lose a step.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5f); ++i) runtime->Step(0.05f);
    }
    // Needs an animation on track 0, as the entry is dereferenced unchecked.
    std::string Playing() const { return spine->State().Current(0)->AnimationName(); }

    // The child leaves the game: everything of its scope ends.
    void LeaveGame() { game->Tasks().End(); }

    Game* game = nullptr;
    engine::Handle<engine::SkeletonAnimation> spine;
    std::shared_ptr<FakeSpeech> speech = std::make_shared<FakeSpeech>();
};

}  // namespace games::testing
