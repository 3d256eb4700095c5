/*
 * Drives a GameScenarioController through scripts of step groups and compares what happened, in
 * order, with one shared log. The fixture puts a TestGame and the controller on one scene object;
 * Start hands over a script and begins its run, and stepping frames then lets the delays elapse.
 * Steps write their own lines to the log, while the returned task's status and the finished
 * counter tell how the run ended. A run begins inside Start itself, so several tests check results
 * before a frame has passed.
 */
#include "game_fixture.hpp"
#include "games/framework/scenario/game_scenario_controller.hpp"
#include "games/framework/scenario/scenario_actions.hpp"
#include "games/framework/testing/scenario_test.hpp"

namespace games::testing {
namespace {

// Records when it ran and finished; runs for `seconds` of game time, checking its own token.
class StepAction final : public BaseAction {
public:
    StepAction(std::string name, float seconds, std::vector<std::string>& log)
        : _name(std::move(name)), _seconds(seconds), _log(log) {}
    engine::Task<> ExecuteAsync() override {
        _log.push_back(_name + " start");
        // With zero seconds the step never suspends here, so it starts and ends within the call
        // that runs it; tests rely on this to see both lines without stepping a frame.
        if (_seconds > 0) co_await engine::Delay(_seconds);
        if (IsTerminated()) {
            _log.push_back(_name + " stopped");
            co_return;
        }
        _log.push_back(_name + " end");
        // The base implementation runs NextAction, so it has to come last and be awaited. The
        // stopped path above returns before it, which is why a terminated step never reaches its
        // next action.
        co_await BaseAction::ExecuteAsync();
    }
    void TerminateExecution() override {
        BaseAction::TerminateExecution();
        _log.push_back(_name + " terminated");
    }

private:
    std::string _name;
    float _seconds;
    // Shared by the steps of a test, so that its order shows how they interleave. Held by
    // reference: the vector must outlive each step that may still write to it.
    std::vector<std::string>& _log;
};

class GameScenarioTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& scene = engine::SceneManager::Current().LoadScene("Game");
        auto& root = scene.CreateObject("Game");
        game = &root.AddComponent<TestGame>();
        game->Construct(GameServices{});
        controller = &root.AddComponent<GameScenarioController>();
        // Counted rather than flagged, so that a second raise for the same run would show.
        controller->ScenarioFinished().Add([this] { ++finished; });
    }
    engine::Ref<StepAction> Step(std::string name, float seconds) {
        return engine::New<StepAction>(std::move(name), seconds, log);
    }
    // The script must be set before the run starts. A test may call this again on the same
    // controller; `finished` and `log` then carry on unless the test clears them.
    engine::Task<> Start(ScenarioData script) {
        controller->InitializeScenario(std::move(script), Language::English);
        return controller->StartScenarioAsync();
    }

    TestGame* game = nullptr;
    engine::Handle<GameScenarioController> controller;
    std::vector<std::string> log;
    int finished = 0;
};

TEST_F(GameScenarioTest, RunsGroupsInOrderAwaitingOnlyWhatItMustAndFinishesAfterTheLastAwaitedStep) {
    // A step reads as action, awaited or not, delay in seconds before it starts. Here "a" runs
    // from 0 to 3 s unawaited, "b" waits 1 s and runs to 1.5 s, and "c" in the second group starts
    // only once "b" has ended.
    auto task = Start({{{{{Step("a", 3), false, 0}, {Step("b", 0.5f), true, 1}}}, {{{Step("c", 0), true, 0}}}}});
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
    Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start"}));
    Run(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "b end", "c start", "c end"}));
    EXPECT_EQ(finished, 1);  // while the first step still runs
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    // 3.6 s in all, past the 3 s of "a": a step that isn't awaited still runs to its end after the
    // scenario has finished.
    Run(2.0f);
    EXPECT_EQ(log.back(), "a end");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameScenarioTest, EmptyScriptFinishesAtOnce) {
    auto task = Start({});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    controller->StopScenario();  // nothing prepared: nothing to terminate
}

TEST_F(GameScenarioTest, StopDuringADelayCancelsTheRunAndTerminatesTheWaitingStep) {
    // Zero seconds, so that the 2 s wait below comes from the step's delay in the script and the
    // stop at 1 s finds the action not yet started.
    auto waiting = Step("b", 0);
    waiting->NextAction = Step("next", 0);
    waiting->NextAction->SetInternalCompletion(true);
    auto task = Start({{{{{Step("a", 0), true, 0}, {waiting, true, 2}}}}});
    Run(1.0f);
    controller->StopScenario();
    Frames(1);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Cancelled);
    // "a" had already ended and gets no terminated line; "b" gets one although it never started,
    // and "next" leaves no trace.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a end", "b terminated"}));
    EXPECT_EQ(finished, 0);

    // Used again, the terminated step stops at its first check and never runs its next action.
    log.clear();
    auto again = Start({{{{{waiting, true, 0}}}}});
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "b stopped"}));
    EXPECT_EQ(again.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(finished, 1);
}

TEST_F(GameScenarioTest, NextActionsRunLastAwaitedOrNotByTheirOwnFlag) {
    auto first = Step("first", 0);
    auto awaited = Step("awaited", 1);
    awaited->SetInternalCompletion(true);
    auto loose = Step("loose", 2);
    first->NextAction = awaited;
    awaited->NextAction = loose;
    // One scripted step carries the whole chain: "first" at 0 s, "awaited" from 0 to 1 s, "loose"
    // from 1 to 3 s. The run ends at 1 s, when the last awaited link does.
    auto task = Start({{{{{first, true, 0}}}}});
    Run(1.1f);
    // The awaited next action held the run; the loose one did not.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"first start", "first end", "awaited start", "awaited end", "loose start"}));
    // The current action stays the scripted step, even while an action chained behind it is the
    // one running.
    EXPECT_EQ(controller->CurrentAction(), first.Raw());
    Run(2.0f);
    EXPECT_EQ(log.back(), "loose end");
}

TEST_F(GameScenarioTest, LeavingTheGameDuringAnAwaitedStepEndsTheRunCancelled) {
    auto task = Start({{{{{Step("a", 5), true, 0}, {Step("b", 0), true, 0}}}}});
    Run(1.0f);
    game->Tasks().End();  // the child leaves the game
    Frames(1);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(finished, 0);
    // Unlike StopScenario, this leaves no stopped or terminated line: "a" is dropped inside its
    // delay and never resumes, and "b" never starts.
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
}

TEST_F(GameScenarioTest, AFailingAwaitedStepFailsTheRunAndAStepWithoutActionIsRefused) {
    class Failing final : public BaseAction {
    public:
        engine::Task<> ExecuteAsync() override {
            co_await engine::NextFrame();
            throw std::runtime_error("broken step");
        }
    };
    auto task = Start({{{{{engine::New<Failing>(), true, 0}, {Step("b", 0), true, 0}}}}});
    Frames(2);
    EXPECT_EQ(task.Status(), engine::TaskStatus::Failed);
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_EQ(finished, 0);
    // No frame is stepped for this one: the missing action is refused during Start, yet the
    // exception is kept in the task and surfaces only from Result.
    auto empty = Start({{{{{nullptr, true, 0}}}}});
    EXPECT_EQ(empty.Status(), engine::TaskStatus::Failed);
    EXPECT_THROW(empty.Result(), std::invalid_argument);
}

// Every step, and the next action it chains, reaches the game the runner was given and its speech
// controller; a step that sounds in a game whose scene has no audio says so, never silent.
TEST_F(GameScenarioTest, StepsReachTheGameAndItsSpeechAndASoundingStepNeedsTheSceneAudio) {
    class Reaching final : public BaseAction {
    public:
        explicit Reaching(std::vector<std::pair<GamePartHost*, ISpeechRecognitionController*>>& seen) : _seen(seen) {}
        engine::Task<> ExecuteAsync() override {
            _seen.emplace_back(Host.TryGet(), Speech.get());
            co_await BaseAction::ExecuteAsync();
        }

    private:
        std::vector<std::pair<GamePartHost*, ISpeechRecognitionController*>>& _seen;
    };
    std::vector<std::pair<GamePartHost*, ISpeechRecognitionController*>> seen;
    auto speech = std::make_shared<FakeSpeech>();
    // Has to precede Start, since the steps read the host and speech controller as they execute.
    controller->Construct(engine::Handle<GamePartHost>(game), speech);
    auto step = engine::New<Reaching>(seen);
    step->NextAction = engine::New<Reaching>(seen);
    step->NextAction->SetInternalCompletion(true);
    auto task = Start({{{{{step, true, 0}}}}});
    using Seen = std::pair<GamePartHost*, ISpeechRecognitionController*>;
    // Two equal entries, one from the scripted step and one from its next action, both written
    // before any frame.
    EXPECT_EQ(seen, (std::vector<Seen>{{game, speech.get()}, {game, speech.get()}}));
    EXPECT_EQ(finished, 1);

    auto sounding = Start({{{{{engine::New<SpineAnimationWithAudioAction>(), true, 0}}}}});
    EXPECT_EQ(sounding.Status(), engine::TaskStatus::Failed);
    try {
        sounding.Result();
        FAIL() << "a sounding step ran without the scene's audio";
    } catch (const std::logic_error& error) {
        // The text matters: std::invalid_argument, thrown for a step without action, is a
        // logic_error too and would also land in this handler.
        EXPECT_STREQ(error.what(), "The game's scene has no audio controller");
    }
}

}  // namespace
}  // namespace games::testing
