/*
 * Plays scenario actions on a spine and checks which animation shows, when the next action runs
 * and how the task ends. Tests start an action with Run, step time with Seconds and read the state
 * between steps; a Mark as the next action counts the handovers. The waits are tuned to the
 * lengths of the animations and to a lead-in of about a second before listening, so changing
 * either shifts the expected results.
 */
#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "games/framework/scenario/game_scenario_controller.hpp"
#include "games/framework/scenario/scenario_actions.hpp"
#include "games/framework/testing/scenario_test.hpp"

#include <gtest/gtest.h>

namespace games::testing {
namespace {

TEST_F(ScenarioActionsTest, AnAnimationHandsOverAtOnceOrAfterItsLengthAndTerminationFreezesIt) {
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        auto action = engine::New<SpineAnimationWithAudioAction>();
        action->Spine = spine;
        action->AnimationName = "wait";
        auto next = engine::New<Mark>();
        next->SetInternalCompletion(true);
        action->NextAction = next;
        // Decides when the next action runs: false hands over at once, true waits until the
        // animation has played.
        action->SetInternalCompletion(wait);
        auto task = Run(action);
        EXPECT_EQ(Playing(), "wait");
        EXPECT_EQ(next->runs, wait ? 0 : 1);
        Seconds(1.1f);
        // Holds for both rounds: the waiting action has handed over by now, and the other has not
        // done so a second time when its animation ended.
        EXPECT_EQ(next->runs, 1);
        EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    }
    auto action = engine::New<SpineAnimationWithAudioAction>();
    action->Spine = spine;
    action->AnimationName = "yes";
    action->SetInternalCompletion(true);
    action->NextAction = engine::New<Mark>();
    auto task = Run(action);
    Seconds(0.2f);
    action->TerminateExecution();
    EXPECT_EQ(spine->State().Current(0)->timeScale, 0);
    // "yes" lasts no more than 0.6 s, so at 0.7 s in total a handover would have happened had the
    // action not been terminated.
    Seconds(0.5f);
    EXPECT_EQ(dynamic_cast<Mark&>(*action->NextAction).runs, 0);
}

TEST_F(ScenarioActionsTest, AListeningTurnKeepsItsPoseWithoutAnAnswerAndCheersAtAPartialOne) {
    // Builds a new action for each turn, because an action keeps its used-up listening time from
    // one run to the next.
    auto turn = [&] {
        auto action = engine::New<SpeechRecognitionWithAnimationReactionAction>();
        action->Spine = spine;
        action->TimeForSpeechRecognition = 2;
        action->NegativeAnimationName = "wait";
        action->PositiveAnimationNames = {"yes", "hooray"};
        action->NextAction = engine::New<Mark>();
        action->NextAction->SetInternalCompletion(true);
        return action;
    };

    auto silent = turn();
    auto task = Run(silent);
    Seconds(1.05f);
    EXPECT_EQ(speech->starts, 1);
    EXPECT_EQ(Playing(), "wait");
    // Brings the turn to 3.15 s, past the lead-in and the 2 s of listening, so it ends with no
    // answer.
    Seconds(2.1f);
    EXPECT_EQ(Playing(), "wait");
    EXPECT_EQ(speech->stops, 1);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(dynamic_cast<Mark&>(*silent->NextAction).runs, 1);

    auto answered = turn();
    auto second = Run(answered);
    Seconds(1.2f);
    // An unfinished word is enough: the turn cheers without waiting for a final result.
    speech->received.Raise("appl");  // a partial result
    runtime->Step(0.05f);
    EXPECT_EQ(Playing(), "yes");
    Seconds(0.6f);
    EXPECT_EQ(Playing(), "hooray");
    Seconds(1.5f);
    EXPECT_EQ(second.Status(), engine::TaskStatus::Succeeded);
    // The counter runs on across turns: one stop from the silent turn and one from this one.
    EXPECT_EQ(speech->stops, 2);

    // Run again, its listening time is spent: it hands over at once after the lead-in.
    auto again = Run(answered);
    Seconds(1.1f);
    EXPECT_EQ(again.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(ScenarioActionsTest, AListeningTurnInAGameLeftDuringItsLeadInNeverListens) {
    auto action = engine::New<SpeechRecognitionWithAnimationReactionAction>();
    action->Spine = spine;
    action->NegativeAnimationName = "wait";
    auto task = Run(action);
    // Half a second is still within the lead-in. Listening would have begun well before the 1.5 s
    // at which the checks run.
    Seconds(0.5f);
    LeaveGame();
    Seconds(1.0f);
    // Asks only that the task has ended, not that it succeeded.
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(speech->starts, 0);
}

TEST_F(ScenarioActionsTest, AnimationEventsWithoutASoundAreReportedByName) {
    auto action = engine::New<SpineAnimationWithEventAudio>();
    action->Spine = spine;
    action->AnimationName = "yes";
    // Only "clap" has a sound. The "stomp" event of the same animation has none, which leads to
    // the one error, while the action still succeeds.
    action->AnimationEventsAudioKeys = {{"clap", engine::EnumKey(core::audio::CommonAudioEnum::Tap_0), false}};
    action->SetInternalCompletion(true);
    auto task = Run(action);
    Seconds(0.6f);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Audio key for event stomp not found"), std::string::npos);
}

}  // namespace
}  // namespace games::testing
