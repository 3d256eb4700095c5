#include "game_fixture.hpp"

namespace games::testing {
namespace {

class HintsTest : public GameFixture {
protected:
    void TearDown() override {
        launcher.Reset();
        GameFixture::TearDown();
    }
    // Launches the game "g" at a level that lasts, under the hint settings of `helpers`, and gives
    // its hints.
    GameHints& StartGame() {
        launcher = engine::New<BaseGameLauncher>(Services());
        TestGame::LevelSeconds = 100;
        Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a"})));
        Frames(1);
        return CurrentGame().Hints();
    }

    engine::Ref<BaseGameLauncher> launcher;
};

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

// A hint that shows for `seconds` and notes how it is hidden.
void Add(GameHints& hints, std::shared_ptr<Shown> shown, HintId id, float seconds) {
    std::string name = id.String();
    hints.Register(
        id, [shown, name, seconds] { return ShowFor(shown, name, seconds); },
        [shown, name](bool force) {
            shown->log.push_back((force ? "!" : "-") + name);
            return engine::Task<>::Completed();
        });
}

constexpr HintId IdleHint{"idle_hint"};
constexpr HintId TapHint{"tap_hint"};
constexpr HintTrigger WrongTap{"wrong_tap"};

TEST_F(HintsTest, ConfiguredHintsFireInTheSettingsOrderAfterIdleTimeOrCountedActions) {
    HelperSettings idle{"idle_hint", true, {}, CountAtLeast("idle_condition", "time_without_action", 3)};
    HelperSettings taps{"tap_hint", false, {"wrong_tap"}, CountAtLeast("taps_condition", "wrong_tap", 2)};
    HelperSettings missing{"not_registered", false, {}, CountAtLeast("any", "wrong_tap", 0)};
    helpers = GamesHelpersSettings{{{"other", {idle}}, {"g", {missing, idle, taps}}}};
    auto lines = std::make_shared<std::vector<std::string>>();
    foundation::DevLog::AddUnhandledLogReceived([lines](const foundation::LoggedMessage& m, const std::string&,
                                                        foundation::LogType) { lines->push_back(m.text); });
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    // Registered in the other order: the settings' order decides.
    Add(hints, shown, TapHint, 0.5f);
    Add(hints, shown, IdleHint, 0.5f);
    Add(hints, shown, TapHint, 0.5f);  // logged, kept once
    EXPECT_EQ(hints.ConfiguredIds(), (std::vector<std::string>{"tap_hint", "idle_hint"}));
    EXPECT_EQ(hints.ListedIds(), (std::vector<std::string>{"not_registered", "idle_hint", "tap_hint"}));
    EXPECT_FALSE(hints.IsEnabled()) << "a game enables its configured hints where its rules say";
    hints.SetEnabled(true);
    const double start = runtime->Time().time;

    Run(3.05f);
    ASSERT_EQ(shown->log, std::vector<std::string>{"+idle_hint"});
    EXPECT_NEAR(shown->at[0] - start, 3.0, 0.15);
    Run(0.5f);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+idle_hint", "-idle_hint"}));
    // The developer log follows the hints' life in its own words, in order.
    std::vector<std::string> expected{"Are enabled for this game",
                                      "Helper: tap_hint, Registered",
                                      "Helper: idle_hint, Registered",
                                      "Helper: tap_hint, Already registered",
                                      "Processing state changed to: Enabled",
                                      "Helper: idle_hint, Activating, condition: idle_condition",
                                      "Helper: idle_hint Completed, condition: idle_condition"};
    auto line = lines->begin();
    for (const auto& text : expected) {
        line = std::find_if(line, lines->end(),
                            [&text](const std::string& l) { return l.find(text) != std::string::npos; });
        ASSERT_NE(line, lines->end()) << "not logged in order: " << text;
    }
    // Its counters were reset: idle time counts again from 0.
    Run(3.0f);
    ASSERT_GE(shown->log.size(), 3u);
    EXPECT_EQ(shown->log[2], "+idle_hint");
    EXPECT_NEAR(shown->at[1] - shown->at[0], 3.0, 0.15);
    Run(0.6f);

    // Two wrong taps show the tap hint; its counter starts over.
    hints.Reset(HintTrigger::Idle);
    hints.Report(WrongTap);
    EXPECT_EQ(shown->log.back(), "-idle_hint");
    hints.Report(WrongTap);
    EXPECT_EQ(shown->log.back(), "+tap_hint");
    EXPECT_TRUE(hints.IsShowing(TapHint));
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("taps_condition"), 1);
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "taps_condition");

    // Leaving while a hint shows ends it quietly.
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Helper: tap_hint, Already registered"), std::string::npos) << errors[0];
}

// A game of two parts offers the hints of the running part only: one set aside is passed over for
// the next that fits, and hidden at once if it shows.
TEST_F(HintsTest, AHintSetAsideIsPassedOverUntilItIsAvailableAgain) {
    HelperSettings first{"idle_hint", true, {}, CountAtLeast("first_condition", "wrong_tap", 1)};
    HelperSettings second{"tap_hint", true, {}, CountAtLeast("second_condition", "wrong_tap", 1)};
    helpers = GamesHelpersSettings{{{"g", {first, second}}}};
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    Add(hints, shown, IdleHint, 5);
    Add(hints, shown, TapHint, 5);
    hints.SetEnabled(true);

    hints.Report(WrongTap);
    ASSERT_EQ(shown->log, std::vector<std::string>{"+idle_hint"});
    hints.SetAvailable(IdleHint, false);
    EXPECT_FALSE(hints.IsAvailable(IdleHint));
    EXPECT_FALSE(hints.IsShowing(IdleHint));
    EXPECT_EQ(shown->log.back(), "!idle_hint");
    hints.Report(WrongTap);
    EXPECT_EQ(shown->log.back(), "+tap_hint");
    EXPECT_TRUE(hints.IsShowing(TapHint));

    hints.SetAvailable(IdleHint, true);
    hints.Report(WrongTap);
    EXPECT_EQ(shown->log.back(), "+idle_hint");
    EXPECT_FALSE(hints.IsShowing(TapHint));
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(3);
    EXPECT_TRUE(errors.empty());
}

// A game part whose members are its hints.
class HintOwner final : public engine::Object {
public:
    explicit HintOwner(std::vector<std::string>& log) : _log(log) {}
    engine::Task<> Show() {
        _log.push_back("+show");
        co_await engine::Delay(5);
    }
    engine::Task<> Hide(bool force) {
        _log.push_back(force ? "!hide" : "-hide");
        co_return;
    }
    engine::Task<> Point() {
        _log.push_back("+point");
        co_await engine::Delay(5);
    }
    engine::Task<> StopPointing() {
        _log.push_back("-point");
        co_return;
    }

private:
    std::vector<std::string>& _log;
};

// A hint registered as an object's members runs them, hidden by its hide member with or without
// `force`; once the object is gone the hint does nothing, shown or hidden.
TEST_F(HintsTest, AnObjectsMembersRunAsItsHintsWhileTheObjectLives) {
    HelperSettings first{"idle_hint", true, {}, CountAtLeast("first_condition", "wrong_tap", 1)};
    HelperSettings second{"tap_hint", true, {}, CountAtLeast("second_condition", "wrong_tap", 1)};
    helpers = GamesHelpersSettings{{{"g", {first, second}}}};
    auto& hints = StartGame();
    std::vector<std::string> log;
    auto owner = engine::New<HintOwner>(log);
    hints.Register(IdleHint, *owner, &HintOwner::Show, &HintOwner::Hide);
    hints.Register(TapHint, *owner, &HintOwner::Point, &HintOwner::StopPointing);
    EXPECT_EQ(hints.ConfiguredIds(), (std::vector<std::string>{"idle_hint", "tap_hint"}));
    hints.SetEnabled(true);

    hints.Report(WrongTap);
    hints.SetAvailable(IdleHint, false);
    hints.Report(WrongTap);
    hints.SetAvailable(TapHint, false);
    EXPECT_EQ(log, (std::vector<std::string>{"+show", "!hide", "+point", "-point"}));

    // The shows end in their own time; then the object goes.
    Run(6);
    engine::Handle<HintOwner> watched(owner.Raw());
    owner.Reset();
    Frames(1);
    ASSERT_FALSE(watched) << "the object outlived its last reference";
    hints.SetAvailable(IdleHint, true);
    hints.SetAvailable(TapHint, true);
    hints.Report(WrongTap);
    hints.SetAvailable(IdleHint, false);
    EXPECT_EQ(log.size(), 4u) << "a hint of an object that is gone ran";
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(HintsTest, WithoutSettingsNothingIsCountedAndNoConfiguredHintRuns) {
    auto& hints = StartGame();
    hints.SetEnabled(true);
    EXPECT_FALSE(hints.IsEnabled()) << "nothing to run";
    auto report = hints.TryAsync(WrongTap);
    EXPECT_FALSE(report.Result());
    EXPECT_EQ(preferences->HasKey("game_actions_register_gwrong_tap"), false);
}

TEST_F(HintsTest, CodeRulesShowAfterIdleSecondsAndMisTapsWhileTheGameTakesInput) {
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    constexpr HintId Loop{"loop"}, Five{"five"}, Taps{"taps"};
    Add(hints, shown, Loop, 0.1f);
    Add(hints, shown, Five, 0.1f);
    Add(hints, shown, Taps, 0.1f);
    hints.ShowAfterIdle(Five, 5);
    hints.ShowAfterIdle(Loop, 4, true);
    hints.ShowAfterMisTaps(Taps, 2);
    EXPECT_THROW(hints.ShowAfterIdle(HintId("unknown"), 1), std::logic_error);
    EXPECT_TRUE(hints.ConfiguredIds().empty()) << "hints run by code need no settings";

    Run(10);
    EXPECT_TRUE(shown->log.empty()) << "rules wait until the game takes input";
    hints.SetRulesEnabled(true);
    const double enabled = runtime->Time().time;
    Run(9.1f);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+loop", "-loop", "+five", "-five", "+loop", "-loop"}));
    EXPECT_NEAR(shown->at[0] - enabled, 4.0, 0.25);
    EXPECT_NEAR(shown->at[1] - enabled, 5.0, 0.25);

    // A touch starts the idle clock again; two taps that hit nothing show the tap hint once.
    shown->log.clear();
    hints.Touched();
    Run(3);
    hints.MisTapped();
    hints.MisTapped();
    hints.MisTapped();
    Run(0.5f);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+taps", "-taps"})) << "once, not again at the third";
    // Locked input hides nothing by itself but stops every rule.
    hints.SetRulesEnabled(false);
    shown->log.clear();
    Run(10);
    hints.MisTapped();
    hints.MisTapped();
    EXPECT_TRUE(shown->log.empty());
}

// An idle rule through fire, touch and fire again: a one-off hint that has shown shows again once
// the child has touched and gone idle as long again; a repeating one keeps its rhythm from the last
// touch, however long each showing lasts, and never drifts.
TEST_F(HintsTest, IdleRulesShowAgainAfterATouchAndRepeatWithoutDrift) {
    auto& hints = StartGame();
    hints.SetRulesEnabled(true);
    const struct {
        HintId id;
        float every;
        bool repeat;
        float idleBefore;  // seconds idle, then a touch
        float idleAfter;
        std::vector<double> shows;  // seconds after the rule is set
    } cases[] = {
        {HintId("once"), 5, false, 12, 12, {5, 17}},
        {HintId("repeating"), 4, true, 33, 9, {4, 8, 12, 16, 20, 24, 28, 32, 37, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.String());
        auto shown = std::make_shared<Shown>();
        Add(hints, shown, c.id, 1.5f);
        hints.ShowAfterIdle(c.id, c.every, c.repeat);
        hints.ResetRules();
        const double from = runtime->Time().time;
        Run(c.idleBefore);
        hints.Touched();
        Run(c.idleAfter);
        hints.WithdrawRules(c.id);
        ASSERT_EQ(shown->at.size(), c.shows.size());
        // Each showing comes within a frame or two of its second, however many came before.
        for (size_t i = 0; i < c.shows.size(); ++i) {
            EXPECT_NEAR(shown->at[i] - from, c.shows[i], 0.25) << i;
            if (i > 0) EXPECT_NEAR(shown->at[i] - shown->at[i - 1], c.shows[i] - c.shows[i - 1], 0.11) << i;
        }
    }
}

// A repeating mis-tap rule shows its hint at every so many taps that hit nothing, a touch between
// them or not.
TEST_F(HintsTest, ARepeatingMisTapRuleShowsAtEveryCountThroughTouches) {
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    Add(hints, shown, TapHint, 0.1f);
    hints.ShowAfterMisTaps(TapHint, 2, true);
    hints.SetRulesEnabled(true);
    std::vector<size_t> shownAfterTap;
    for (int tap = 1; tap <= 6; ++tap) {
        hints.MisTapped();
        Run(0.5f);
        if (tap == 3) hints.Touched();
        shownAfterTap.push_back(shown->at.size());
    }
    EXPECT_EQ(shownAfterTap, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
}

// A game that sets its rule again at a level start (a shorter wait on the first launch, the usual
// one later) has the new rule alone: the old one no longer fires too.
TEST_F(HintsTest, ACodeRuleSetAgainReplacesTheOneBefore) {
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    constexpr HintId Hand{"hand"};
    Add(hints, shown, Hand, 0.1f);
    hints.ShowAfterIdle(Hand, 5);
    hints.ShowAfterIdle(Hand, 10);
    hints.ShowAfterMisTaps(Hand, 1);
    hints.ShowAfterMisTaps(Hand, 3);
    hints.SetRulesEnabled(true);
    const double enabled = runtime->Time().time;
    Run(9);
    hints.MisTapped();
    hints.MisTapped();
    Run(0.5f);
    EXPECT_TRUE(shown->log.empty());
    Run(1);
    ASSERT_EQ(shown->log, (std::vector<std::string>{"+hand", "-hand"}));
    EXPECT_NEAR(shown->at[0] - enabled, 10.0, 0.25);
    shown->log.clear();
    hints.MisTapped();
    Run(0.5f);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+hand", "-hand"})) << "the third mis-tap";
}

// A game of two parts keeps only the running part's rules: withdrawn rules no longer fire, and
// the other part's rules, set meanwhile, fire alone; the withdrawn hint that shows is hidden.
TEST_F(HintsTest, WithdrawnCodeRulesNoLongerFireAndHideTheirHint) {
    auto& hints = StartGame();
    auto shown = std::make_shared<Shown>();
    constexpr HintId Fly{"fly"};
    constexpr HintId Spell{"spell"};
    Add(hints, shown, Fly, 5);
    Add(hints, shown, Spell, 0.1f);
    hints.ShowAfterIdle(Fly, 2);
    hints.ShowAfterMisTaps(Fly, 1);
    hints.SetRulesEnabled(true);
    Run(2.5f);
    ASSERT_EQ(shown->log, std::vector<std::string>{"+fly"});
    hints.WithdrawRules(Fly);
    EXPECT_FALSE(hints.IsShowing(Fly));
    EXPECT_EQ(shown->log.back(), "!fly");
    hints.ShowAfterIdle(Spell, 3);
    hints.ResetRules();
    shown->log.clear();
    hints.MisTapped();
    Run(2.5f);
    EXPECT_TRUE(shown->log.empty()) << "neither the withdrawn mis-tap rule nor its idle rule fires";
    Run(1);
    EXPECT_EQ(shown->log, (std::vector<std::string>{"+spell", "-spell"}));
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(3);
    EXPECT_TRUE(errors.empty());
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
