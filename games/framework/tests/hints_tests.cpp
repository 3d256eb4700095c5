#include "game_fixture.hpp"

namespace games::testing {
namespace {

using HintsTest = GameFixture;

GameCondition CountAtLeast(std::string id, std::string key, int count) {
    GameCondition condition;
    condition.Id = std::move(id);
    core::conditions::KeyCountState state;
    state.Key = std::move(key);
    state.IncludeRange = core::conditions::RangeInt(count, 1000);
    condition.ActionStates.push_back(state);
    return condition;
}

struct Shown {
    std::vector<std::string> log;
    std::vector<double> at;
};

engine::Task<> ShowFor(std::shared_ptr<Shown> shown, std::string id, float seconds) {
    shown->log.push_back("+" + id);
    shown->at.push_back(engine::Scheduler::Current().Time().time);
    co_await engine::Delay(seconds);
}

engine::Ref<IHelperAction> Hint(std::shared_ptr<Shown> shown, std::string id, float seconds) {
    return engine::New<HelperAction>(
        id, [shown, id, seconds] { return ShowFor(shown, id, seconds); },
        [shown, id](bool force) {
            shown->log.push_back((force ? "!" : "-") + id);
            return engine::Task<>::Completed();
        });
}

TEST_F(HintsTest, HintsFireFromTheSettingsAfterIdleTimeOrMisTaps) {
    HelperSettings idle{"idle_hint", true, {}, CountAtLeast("idle_condition", "time_without_action", 3)};
    HelperSettings taps{"tap_hint", false, {"wrong_tap"}, CountAtLeast("taps_condition", "wrong_tap", 2)};
    HelperSettings missing{"not_registered", false, {}, CountAtLeast("any", "wrong_tap", 0)};
    helpers = GamesHelpersSettings{{{"other", {idle}}, {"g", {missing, idle, taps}}}};
    auto launcher = engine::New<BaseGameLauncher>(Services());
    TestGame::LevelSeconds = 100;
    Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a"})));
    Frames(1);
    auto& manager = CurrentGame().Helpers();
    auto shown = std::make_shared<Shown>();
    // Registered in the other order: the configuration's order decides.
    auto tapHint = Hint(shown, "tap_hint", 0.5f);
    manager.RegisterHelper(tapHint);
    manager.RegisterHelper(Hint(shown, "idle_hint", 0.5f));
    manager.RegisterHelper(tapHint);  // logged, kept once
    EXPECT_EQ(manager.Helpers().size(), 2u);
    EXPECT_FALSE(manager.IsEnabled());
    const double start = runtime->Time().time;
    manager.SetEnabled(true);

    Run(3.05f);
    ASSERT_EQ(shown->log, std::vector<std::string>{"+idle_hint"});
    EXPECT_NEAR(shown->at[0] - start, 3.0, 0.15);
    Run(0.5f);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+idle_hint", "-idle_hint"}));
    // Its counters were reset: idle time counts again from 0.
    Run(3.0f);
    ASSERT_GE(shown->log.size(), 3u);
    EXPECT_EQ(shown->log[2], "+idle_hint");
    EXPECT_NEAR(shown->at[1] - shown->at[0], 3.0, 0.15);
    Run(0.6f);

    // Two wrong taps show the tap hint; its counter starts over.
    manager.ResetAction(TimeWithoutAction::ActionType);
    manager.InvokeAction("wrong_tap");
    EXPECT_EQ(shown->log.back(), "-idle_hint");
    manager.InvokeAction("wrong_tap");
    EXPECT_EQ(shown->log.back(), "+tap_hint");
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("taps_condition"), 1);
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "taps_condition");

    // Leaving while a hint shows ends it quietly.
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Helper: tap_hint, Already registered"), std::string::npos);
}

TEST_F(HintsTest, WithoutSettingsNothingIsCountedAndNoHintRuns) {
    auto launcher = engine::New<BaseGameLauncher>(Services());
    TestGame::LevelSeconds = 100;
    Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a"})));
    Frames(1);
    auto& manager = CurrentGame().Helpers();
    manager.SetEnabled(true);
    EXPECT_FALSE(manager.IsEnabled());
    auto report = manager.TryToInvokeActionAsync("wrong_tap");
    EXPECT_FALSE(report.Result());
    EXPECT_EQ(preferences->HasKey("game_actions_register_gwrong_tap"), false);
}

TEST_F(HintsTest, ActionCountsAndGameConditions) {
    {
        GameActionsRegister actions("g");
        for (int i = 0; i < 3; ++i) actions.IncreaseActionAmount("tap");
        EXPECT_EQ(actions.GetActionAmount("tap", false), 3);
        EXPECT_THROW(actions.IncreaseActionAmount("  "), std::logic_error);
    }
    auto actions = std::make_shared<GameActionsRegister>("g");  // a new session
    EXPECT_EQ(actions->GetActionAmount("tap", false), 0);
    EXPECT_EQ(actions->GetActionAmount("tap", true), 3);
    EXPECT_EQ(preferences->GetInt("game_actions_register_gtap"), 3);

    auto difficultyNow = std::make_shared<FakeDifficulty>();
    GameConditionChecker checker(nullptr, actions, difficultyNow);
    GameCondition hardOnly;
    hardOnly.AvailableDifficulties = {DifficultyType::Hard};
    EXPECT_FALSE(checker.IsFit(&hardOnly));
    EXPECT_EQ(checker.FailedTests(), std::set<std::string>{"AvailableDifficulties"});
    auto lifetime = CountAtLeast("c", "tap", 3);
    lifetime.ActionStates[0].Historically = true;
    EXPECT_TRUE(checker.IsFit(&lifetime));
    EXPECT_FALSE(checker.IsFit(&(lifetime = CountAtLeast("c", "tap", 3))));
    EXPECT_EQ(checker.FailedTests(), std::set<std::string>{"ActionStates"});
    EXPECT_THROW(checker.IsFit(nullptr), std::logic_error);
}

}  // namespace
}  // namespace games::testing
