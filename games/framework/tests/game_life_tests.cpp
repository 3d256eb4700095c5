/*
 * Plays whole game sessions frame by frame: a launcher loads a scene, the game in it runs its
 * levels, and a pause, a failure or the menu button cuts in at a chosen moment. Time moves only
 * when a test steps it with Frames or Run, so each check sees an exact point of the session. What
 * happened is read from the fixture's recorders: events sent, counters, scene loads, button states
 * and logged errors. A failure inside a launch, a transition or a fade ends in the errors list
 * while the task itself succeeds, so tests look for it there and not in the task's status.
 */
#include "engine/ui/ui_image.hpp"
#include "game_fixture.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/tools/fader.hpp"
#include "ui/tools/fader_view.hpp"

namespace games::testing {
namespace {

using GameLifeTest = GameFixture;

// These readers check the kind of a parameter as well as its value: std::get throws if the event
// stored another type, for example an integer where Number wants a double.
const std::string& Text(const Event& e, const char* name) { return std::get<std::string>(*e.parameters.Find(name)); }
double Number(const Event& e, const char* name) { return std::get<double>(*e.parameters.Find(name)); }

// The flag is shared and taken by value, so both the coroutine and its condition keep it alive
// however long the wait lasts.
engine::Task<> UntilSet(std::shared_ptr<bool> flag) {
    co_await engine::Until([flag] { return *flag; });
}

// The game of a loaded scene, before the scene system has handed it out.
Game* LoadedGame() {
    // Scenes still loading are passed over, so null is a normal answer early in a launch, and the
    // caller then has nothing to end.
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (scene->IsLoaded())
            if (auto* game = scene->FindObjectOfType<Game>(true)) return game;
    return nullptr;
}

TEST_F(GameLifeTest, AWholeGameSendsItsEventsInOrderAndLeavesOnceForADoublePress) {
    auto data = MakeGame("trace_letters", GameType::TraceLetters, Levels({"a", "b", "c"}));
    auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, false, true, false, false});
    Launch(*launcher, data);
    Frames(1);
    ASSERT_TRUE(sceneSystem->lastGame);
    auto& game = CurrentGame();
    EXPECT_EQ(sceneSystem->loads[0].key, SceneKey::TraceLetters);
    EXPECT_EQ(sceneSystem->loads[0].transition.Id, "games_in");
    EXPECT_EQ(sceneSystem->loads[0].transition.Origin, "trace_letters");
    EXPECT_TRUE(game.sawFirstLaunch);

    Run(1.0f);  // the first level ends and the second begins
    Run(0.5f);
    engine::ApplicationEvents::PauseChanged().Raise(true);
    EXPECT_EQ(runtime->TimeScale(), 0.0f);
    // With the time scale at 0 these five seconds must not count. The second level's time is
    // checked below as 0.5 + 0.3 = 0.8, not 5.8.
    Run(5.0f);  // paused: the level timer stands still
    engine::ApplicationEvents::PauseChanged().Raise(false);
    EXPECT_EQ(runtime->TimeScale(), 1.0f);
    // One reset for the whole pause and return, not one for each change.
    EXPECT_EQ(sceneSystem->input->resets, 1);
    Run(0.3f);

    // Both presses come before any frame is stepped, so the second arrives while the game is
    // already leaving. It must add nothing: one game_played and a single load of the menu.
    sceneSystem->button->clicked.Raise();
    sceneSystem->button->clicked.Raise();
    Frames(2);

    // The pause is sent between the start and end of the second level, and the return from it
    // sends no event. The interrupted level is closed before game_played, which comes last.
    EXPECT_EQ(sender->Names(),
              (std::vector<std::string>{"game_started", "level_started", "level_ended", "level_started", "level_paused",
                                        "level_ended", "game_played"}));
    const auto& events = sender->events;
    EXPECT_EQ(std::get<bool>(*events[2].parameters.Find("completed")), true);
    EXPECT_NEAR(Number(events[2], "time"), 1.0, 0.11);
    // The pause event carries the time played in the current level only, not the session's 1.5 s.
    EXPECT_NEAR(Number(events[4], "time"), 0.5, 0.11);
    EXPECT_EQ(Text(events[5], "interrupt_reason"), "MenuButton");
    EXPECT_NEAR(Number(events[5], "time"), 0.8, 0.11);
    // The sum of both levels, 1.0 + 0.8. The tolerance is wider because the rounding of two levels
    // to whole frames adds up.
    EXPECT_NEAR(Number(events[6], "total_time"), 1.8, 0.21);
    // The hash belongs to the session, so levels of one game share it.
    EXPECT_EQ(Text(events[1], "game_session_hash"), Text(events[3], "game_session_hash"));
    EXPECT_EQ(Text(events[1], "from"), "Games");
    EXPECT_EQ(Text(events[1], "from_section"), "Letters");

    EXPECT_EQ(counters->playedGames, 1);
    EXPECT_EQ(counters->startedLevels, 2);
    // The level left through the menu button counts as started but not as completed.
    EXPECT_EQ(counters->completedLevels, 1);
    EXPECT_EQ(counters->conditions["trace_letters"], 1);
    EXPECT_EQ(counters->Count(GameProgressType::GameAttended), 1);
    EXPECT_EQ(sceneSystem->input->updates > 0, true);

    ASSERT_EQ(sceneSystem->loads.size(), 2u);
    EXPECT_EQ(sceneSystem->loads[1].key, SceneKey::MenuScene);
    EXPECT_EQ(sceneSystem->loads[1].transition.Id, "games_out");
    // The menu is told the name of the scene that was left, TraceLetters, and not the game's id,
    // trace_letters.
    EXPECT_EQ(sceneSystem->loads[1].args, (SceneArguments{{"from", "TraceLetters"}}));
    ASSERT_TRUE(sceneSystem->menu);
    EXPECT_EQ(sceneSystem->menu->arguments, (SceneArguments{{"from", "TraceLetters"}}));
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The stored id is that of the completed level a, not of b, which was under way when the game
    // was left.
    EXPECT_EQ(launcher->StoredLevelId(), "a");
}

// Fails only after a frame has passed, so the exception comes from a resumed coroutine and not
// from the call that started it. The step is noted before the wait, which proves the process did
// begin. The caller's list has to outlive the task.
engine::Task<> Failing(std::vector<std::string>* steps) {
    steps->push_back("process");
    co_await engine::NextFrame();
    throw std::runtime_error("level content missing");
}

TEST_F(GameLifeTest, TheCrossLevelTransitionCoversTheProcessWithHintsOffAndCompletesWhenItFails) {
    TestGame::LevelSeconds = 100;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a"})));
    Frames(1);
    auto& game = CurrentGame();
    auto& hints = game.Hints();
    hints.SetRulesEnabled(true);
    auto& steps = sceneSystem->transitions->steps;
    bool helpOffWhileShown = false;
    // Reads the hints at the moment the transition is shown. They are on again afterwards, so a
    // check at the end could not tell that they had been off.
    sceneSystem->transitions->onShow = [&] { helpOffWhileShown = !hints.AreRulesEnabled(); };

    auto shown = game.ShowTransitionAsync([&]() { return Failing(&steps); });
    Frames(7);
    EXPECT_TRUE(helpOffWhileShown);
    // The caller's task succeeds although the process threw: the exception is logged and goes no
    // further.
    EXPECT_EQ(shown.Status(), engine::TaskStatus::Succeeded);
    // The process runs only after the cover is shown and waited for, and "complete" follows even a
    // failure; otherwise the screen would stay covered.
    EXPECT_EQ(steps, (std::vector<std::string>{"init cross_level harvest", "show", "wait", "process", "complete"}));
    EXPECT_TRUE(hints.AreRulesEnabled()) << "the rules are back after the transition";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level content missing"), std::string::npos);
    errors.clear();

    steps.clear();
    sceneSystem->button->clicked.Raise();  // leaving: nothing more is covered or run
    int runs = 0;
    // No frame is stepped after the click, so the refusal must take effect at once: the task is
    // already done, the process is never called and the transition records no step.
    auto skipped = game.ShowTransitionAsync([&]() {
        ++runs;
        return engine::Task<>::Completed();
    });
    EXPECT_EQ(skipped.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(steps.empty());
    Frames(2);
}

TEST_F(GameLifeTest, TheBlackFadeCoversAFailingProcessAndStillLifts) {
    auto instantiater = engine::New<ui::testing::RecipeInstantiater>();
    // The fader asks for its view by key. This recipe builds one in code, a view with an image to
    // fade, so no asset has to be loaded.
    instantiater->recipes[std::string(ui::tools::Fader::ViewKey)] = [](engine::SceneObject& object) {
        auto& view = object.AddComponent<ui::tools::FaderView>();
        view.fadeImage = &object.AddComponent<engine::UiImage>();
    };
    ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);
    TestGame::LevelSeconds = 100;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a"})));
    Frames(1);
    std::vector<std::string> steps;
    bool coveredDuringProcess = false;
    auto faded = CurrentGame().ShowFadeAsync([&]() {
        // Sampled inside the process, because the fader is gone again by the time the test can
        // look.
        coveredDuringProcess = ui::tools::Fader::IsShown();
        return Failing(&steps);
    });
    // The first run covers the fade to black and leaves 0.2 s for the process to start and fail.
    // The second covers the lifting.
    Run(Game::FadeDuration + 0.2f);
    EXPECT_TRUE(coveredDuringProcess);
    EXPECT_EQ(steps, std::vector<std::string>{"process"});
    Run(Game::FadeDuration + 0.3f);
    EXPECT_EQ(faded.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(ui::tools::Fader::IsShown());
    ASSERT_EQ(errors.size(), 1u);
    errors.clear();
    // The game is left first and the fader and assets are reset after it. Both are static and
    // would otherwise stay set for the next test.
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(2);
    ui::tools::Fader::Reset();
    services::assets::AssetsSystem::Reset();
}

TEST_F(GameLifeTest, PauseWithoutALevelAndLeavingWithoutOneSendNoLevelEvents) {
    auto data = MakeGame("g", GameType::Cooking, Levels({"a"}));
    auto launcher = engine::New<BaseGameLauncher>(Services());
    sceneSystem->loadFrames = 0;
    // Launches with a null level, so the game starts but no level does.
    foundation::FrameTaskExtensions::Run(launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, nullptr)));
    Frames(1);
    auto& game = CurrentGame();
    EXPECT_FALSE(game.IsLevelStarted());
    // With no level running, a pause and its return must send nothing: the events checked below
    // hold no level_paused.
    game.ChangeGamePause(true);
    game.ChangeGamePause(false);
    game.InterruptGame(InterruptionReason::MenuButton);
    Frames(1);
    // The session's own pair is complete even though no level was played.
    EXPECT_EQ(sender->Names(), (std::vector<std::string>{"game_started", "game_played"}));
    // The launch level was missing: the game refused it, and the failure was logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("levelData"), std::string::npos);
}

TEST_F(GameLifeTest, TheMenuButtonTurnsOnLaterButNotAfterTheGameIsGone) {
    auto data = MakeGame("g", GameType::Cooking, Levels({"a"}));
    auto stay = engine::New<BaseGameLauncher>(Services());
    Launch(*stay, data);
    Frames(1);
    // The button is switched off at the start, and comes on only after the delay.
    EXPECT_EQ(sceneSystem->button->states, (std::vector<bool>{false}));
    Run(Game::MenuButtonDelay);
    EXPECT_EQ(sceneSystem->button->states, (std::vector<bool>{false, true}));

    sceneSystem->button->states.clear();
    auto leave = engine::New<BaseGameLauncher>(Services());
    Launch(*leave, data);
    Frames(1);
    sceneSystem->button->clicked.Raise();  // left at once: the menu scene replaces the game
    Frames(2);
    EXPECT_FALSE(sceneSystem->lastGame);
    // Gives a turn-on that was still waiting time to fire. The list below must hold no true, since
    // the game it belonged to has gone.
    Run(3);
    EXPECT_EQ(sceneSystem->button->states, (std::vector<bool>{false, false}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameLifeTest, LeavingAtAnyMomentLeavesNoErrorAndNothingAlive) {
    // Warm the process-wide objects first, so the counts compare like with like.
    auto data = MakeGame("g", GameType::TraceLetters, Levels({"a", "b"}));
    // Loading takes frames here, so some of the moments tried below fall in the middle of it.
    sceneSystem->loadFrames = 2;
    TestGame::LevelSeconds = 0.35f;
    // Replaces whatever scene is left by an empty one, lets frames pass and drains the release
    // queue. Objects whose release is put off would otherwise still be counted.
    auto settle = [&] {
        engine::SceneManager::Current().LoadScene("Empty");
        Frames(2);
        engine::ReleaseQueue::Drain();
    };
    // The baseline is taken after the same settling as every later count, or the comparison would
    // include the scene change itself.
    settle();
    const auto liveBefore = engine::Object::LiveCount();
    const auto waitingBefore = runtime->Tasks().WaitingCount();
    // Leaves after 0, 1, 2 and up to 13 frames, so the same session is cut at 14 different
    // moments.
    for (int frames = 0; frames < 14; ++frames) {
        auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, true, true, true, false});
        Launch(*launcher, data);
        Frames(frames);
        // Three cases, by how far the launch has come. A game already handed out is interrupted as
        // the menu button would do it; one that stands in a loaded scene but was not handed out
        // has its task scope ended; with neither, nothing is cut and the launch goes on.
        if (sceneSystem->lastGame)
            sceneSystem->lastGame->InterruptGame(InterruptionReason::MenuButton);
        else if (auto* game = LoadedGame())
            game->Tasks().End();
        Frames(4);
        // The test's own references go before the count, since a launcher kept here would keep
        // itself and what it holds alive.
        launcher.Reset();
        sceneSystem->lastGame = {};
        sceneSystem->menu = {};
        settle();
        // Exact equality: a single object left behind, or below a single task still waiting, fails
        // and names the frame count that produced it.
        EXPECT_EQ(engine::Object::LiveCount(), liveBefore) << "left after " << frames << " frames";
        EXPECT_EQ(runtime->Tasks().WaitingCount(), waitingBefore) << "left after " << frames << " frames";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameLifeTest, ASceneWithoutAGameEndsTheLaunchBackInTheMenu) {
    sceneSystem->gameSceneHoldsNoGame = true;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    auto data = MakeGame("g", GameType::Cooking, Levels({"a"}));
    auto task = launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData()[0]));
    Frames(3);
    // The launch ends normally from the caller's view. The missing game shows only as one logged
    // error and the return to the menu.
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("IGame has not been found"), std::string::npos);
    errors.clear();
    EXPECT_TRUE(sceneSystem->menu.IsAlive()) << "the menu is loaded again";
}

TEST_F(GameLifeTest, EachGameSceneHasAFreshScopeWhoseWaitsEndWhenTheGameIsLeft) {
    auto data = MakeGame("g", GameType::Cooking, Levels({"a"}));
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, data);
    Frames(1);
    auto& first = CurrentGame();
    engine::Handle<TestGame> firstGame(&first);
    // Used to enter the scope while the game lives. Once the game has been left, the pointer is
    // only compared and never followed, as the scope may be gone.
    engine::TaskScope* firstScope = &first.Tasks();
    engine::Task<> shortWait, longWait;
    auto ready = std::make_shared<bool>(false);
    engine::Task<> until;
    {
        // Waits started in this block belong to the first game's scope. Started outside it, they
        // would not be tied to that game and need not end with it.
        engine::TaskScope::Enter inGame(firstScope);
        shortWait = WaitSeconds(0.1f);
        longWait = WaitSeconds(30);
        until = UntilSet(ready);
    }
    // Long enough for the wait of 0.1 s and far too short for the one of 30 s, which is still
    // pending when the game is left.
    Frames(12);
    EXPECT_EQ(shortWait.Status(), engine::TaskStatus::Succeeded);
    *ready = true;
    Frames(1);
    EXPECT_EQ(until.Status(), engine::TaskStatus::Succeeded);
    size_t waiting = runtime->Tasks().WaitingCount();
    first.InterruptGame(InterruptionReason::MenuButton);
    Frames(1);
    // The long wait itself has stopped, not only its waiter.
    EXPECT_EQ(longWait.Status(), engine::TaskStatus::Cancelled);
    EXPECT_LT(runtime->Tasks().WaitingCount(), waiting);

    auto again = engine::New<BaseGameLauncher>(Services());
    Launch(*again, data);
    Frames(1);
    // The first game's scope went with it (its memory may serve the new one), or, while the first
    // game still stands, the new game has a scope of its own.
    if (firstGame) {
        EXPECT_NE(&CurrentGame(), &firstGame.Get());
        EXPECT_NE(&CurrentGame().Tasks(), firstScope);
    }
    // Ending the first game's scope must not reach the new one, or each wait in the new game would
    // be over before it began.
    EXPECT_FALSE(CurrentGame().Tasks().IsEnded());
}

TEST_F(GameLifeTest, AMediatorRunsTheFirstBoundGameSteppedOnceAFrame) {
    sceneSystem->mediated = true;
    TestGame::LevelSeconds = 0.5f;
    auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, false, true, false, false});
    Launch(*launcher, MakeGame("two", GameType::Cooking, Levels({"a", "b"})));
    Frames(1);
    auto& games = sceneSystem->mediatedGames;
    ASSERT_EQ(games.size(), 3u);
    // Of the three games in the scene only the one at index 1 is switched on, as it is the first
    // bound one. Its position in the list does not decide.
    EXPECT_FALSE(games[0]->Owner().ActiveSelf());
    EXPECT_TRUE(games[1]->Owner().ActiveSelf());
    EXPECT_FALSE(games[2]->Owner().ActiveSelf());
    int updatesBefore = sceneSystem->input->updates;
    Frames(6);
    // Six frames give exactly six updates. If the mediator and its game both stepped the input
    // there would be 12.
    EXPECT_EQ(sceneSystem->input->updates - updatesBefore, 6);
    // Six frames outlast the 0.5 s of level a, so level b has been built as well. The launcher
    // hears of the completion only through the mediator.
    EXPECT_EQ(games[1]->levelsBuilt, 2);  // the relayed completion started the next level
    EXPECT_EQ(games[0]->levelsBuilt, 0);
    EXPECT_EQ(launcher->StoredLevelId(), "a");
    sceneSystem->button->clicked.Raise();
    Frames(2);
    EXPECT_EQ(sceneSystem->loads.back().key, SceneKey::MenuScene);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace games::testing
