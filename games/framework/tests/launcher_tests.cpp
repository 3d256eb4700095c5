/*
 * Drives the launchers through a simulated game session and checks which levels start, what
 * progress is stored and which scenes load. A test builds a launcher from the fixture's services,
 * launches game data, then advances time with Run or Frames and reads the result from the recorded
 * events, counters, scene loads and preferences. Those recorders belong to the fixture and outlive
 * a single launcher, so tests that loop over cases clear them between rounds. Level timing comes
 * from TestGame::LevelSeconds, which has to be set before the launch for the expected counts to
 * hold.
 */
#include "game_fixture.hpp"

namespace games::testing {
namespace {

using LauncherTest = GameFixture;

// Exposes the random choice with a fixed current level.
class OpenLauncher final : public BaseGameLauncher {
public:
    using BaseGameLauncher::BaseGameLauncher;
    using BaseGameLauncher::ChooseRandomLevel;
    // Puts the launcher in the state a choice needs without launching a game: the available levels
    // and a model holding the current one. Calling it again replaces both, which lets one launcher
    // serve several setups.
    void Place(std::vector<LevelRef> levels, LevelRef current) {
        SetAvailableLevelsData(std::move(levels));
        SetLauncherModel(std::make_shared<LauncherModel>(nullptr, std::move(current)));
    }
};

// An empty list sets no limit: a level with neither languages nor difficulties fits every player.
LevelRef Level(const char* id, std::vector<Language> languages, std::vector<DifficultyType> difficulties) {
    return std::make_shared<LevelData>(id, std::move(languages), std::move(difficulties));
}

std::vector<std::string> Ids(const std::vector<LevelRef>& levels) {
    std::vector<std::string> ids;
    for (auto& l : levels) ids.push_back(l->Id());
    return ids;
}

// Each case damages one service in an otherwise complete set, so the message that comes back can
// only belong to that service.
TEST_F(LauncherTest, ConstructionChecksEachServiceInOrder) {
    struct Case {
        std::function<void(GameLauncherServices&)> spoil;
        std::string message;
    };
    std::vector<Case> cases{
        {[](auto& s) { s.Source = GameSource::None; }, "Game source is None"},
        {[](auto& s) { s.GamesStorage = nullptr; }, "GamesStorage"},
        {[](auto& s) { s.GameLanguage = Language::None; }, "Language is None"},
        {[](auto& s) { s.DeviceData = nullptr; }, "DeviceData"},
        {[](auto& s) { s.ProgressSystem = nullptr; }, "_progressSystem"},
        {[](auto& s) { s.SplitTestsAnalytics = nullptr; }, "splitTestsAnalytics"},
        {[](auto& s) { s.DifficultyControllerFactory = nullptr; }, "_difficultyControllerFactory"},
        {[](auto& s) { s.GameLoader = nullptr; }, "_gameLoader"},
        {[](auto& s) { s.SystemVolume = nullptr; }, "systemVolume"},
        {[](auto& s) { s.AudioVolume = nullptr; }, "audioVolume"},
    };
    for (auto& c : cases) {
        // A new set for each case keeps the damage of the previous one from reaching this
        // constructor.
        auto services = Services();
        c.spoil(services);
        try {
            engine::New<BaseGameLauncher>(services);
            ADD_FAILURE() << c.message;
        } catch (const std::exception& e) {
            // Compares the whole text, not a part of it, so rewording a message in the constructor
            // means changing it here too.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(LauncherTest, LevelsFitTheDifficultyAndLanguageWithFallbacks) {
    auto launcher = engine::New<BaseGameLauncher>(Services());
    struct Case {
        std::vector<LevelRef> levels;
        std::vector<std::string> expected;
    };
    using L = std::vector<Language>;
    using D = std::vector<DifficultyType>;
    std::vector<Case> cases{
        // Fits: any difficulty or Easy, any language or English.
        {{Level("a", {}, {}), Level("b", L{Language::Russian}, {}), Level("c", {}, D{DifficultyType::Hard}),
          Level("d", L{Language::English}, D{DifficultyType::Easy})},
         {"a", "d"}},
        // Nothing fits at Easy: the levels without a language list play.
        {{Level("a", {}, D{DifficultyType::Medium}), Level("b", L{Language::Russian}, D{DifficultyType::Medium})},
         {"a"}},
        // Nothing fits and no fallback holds: every level plays.
        {{Level("a", L{Language::Russian}, D{DifficultyType::Medium}),
          Level("b", L{Language::German}, D{DifficultyType::Hard})},
         {"a", "b"}},
    };
    // The expected ids are also in input order. In the first case "b" drops out for its language
    // and "c" for its difficulty, which leaves "a" and "d".
    for (auto& c : cases)
        EXPECT_EQ(Ids(launcher->GetAvailableLevelsData(MakeGame("g", GameType::Cooking, c.levels))), c.expected);
    EXPECT_THROW(launcher->GetAvailableLevelsData(nullptr), std::logic_error);
}

TEST_F(LauncherTest, TheRandomChoiceRepeatsNoLevelAndAlwaysEnds) {
    auto launcher = engine::New<OpenLauncher>(Services());
    auto levels = Levels({"a", "b", "c"});
    // The current level is never drawn; once only it is left unused, the round starts over.
    launcher->Place(levels, levels[2]);
    std::vector<std::string> drawn;
    // With "c" as the current level, a round has two draws, "a" and "b" in either order, so six
    // draws cover three rounds. Drawing does not change the current level here; only Place does.
    for (int i = 0; i < 6; ++i) drawn.push_back(launcher->ChooseRandomLevel()->Id());
    for (auto& id : drawn) EXPECT_NE(id, "c");
    // Only the first two draws are sure to share a round, so only they are compared with each
    // other.
    EXPECT_NE(drawn[0], drawn[1]);
    // One level: it is chosen again.
    auto single = Levels({"x"});
    launcher->Place(single, single[0]);
    // Compares the pointers, so the very same level object must come back, not just one with an
    // equal id.
    EXPECT_EQ(launcher->ChooseRandomLevel(), single[0]);
    launcher->Place({}, nullptr);
    EXPECT_THROW(launcher->ChooseRandomLevel(), std::invalid_argument);
}

TEST_F(LauncherTest, TheRandomLauncherPlaysEveryLevelBeforeRepeating) {
    TestGame::LevelSeconds = 0.2f;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a", "b", "c", "d"})));
    // Nine level lengths of 0.2 s plus 0.05 s make 1.85 s, enough for two rounds of four levels.
    Run(0.2f * 9 + 0.05f);
    auto ids = LevelIds();
    // Stops the test here if too few levels started, since the range below reaches up to the fifth
    // id.
    ASSERT_GE(ids.size(), 5u);
    // Leaves out the opening level and takes the next four. A set drops duplicates, so a size of 4
    // means that "a" to "d" each came once.
    std::set<std::string> round(ids.begin() + 1, ids.begin() + 5);
    EXPECT_EQ(round.size(), 4u);
    // Covers the borders between rounds as well, where a new round could otherwise open with the
    // level just played.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_NE(ids[i], ids[i - 1]);
    EXPECT_TRUE(errors.empty());
}

// Levels of 0.2 s start at about 0, 0.2, 0.4, 0.6, 0.8 and 1.0 s, so 1.1 s has room for six starts
// and stops in the middle of the sixth level.
TEST_F(LauncherTest, SequencesResumeRepeatOrEndAsTheirFlagsSay) {
    TestGame::LevelSeconds = 0.2f;
    auto data = MakeGame("g", GameType::TraceLetters, Levels({"a", "b", "c"}));
    struct Case {
        SequenceFlags flags;
        GameSource source;
        std::vector<std::string> expected;  // levels started in 1.1 s
        std::string stored;
        bool backToMenu;
    };
    // The first two cases differ only in the third flag: when set, the sequence goes back to "a"
    // after "c"; when clear, "c" repeats.
    std::vector<Case> cases{
        // Endless from the first level again.
        {{true, false, true, false, false}, GameSource::Games, {"a", "b", "c", "a", "b", "c"}, "c", false},
        // Endless replaying the last position.
        {{true, false, false, false, false}, GameSource::Games, {"a", "b", "c", "c", "c", "c"}, "c", false},
        // Not endless (a push notification): back to the menu after the last level; the stored
        // position starts over.
        {{false, true, true, true, false}, GameSource::PushNotification, {"a", "b", "c"}, "", true},
    };
    for (auto& c : cases) {
        sender->events.clear();
        sceneSystem->loads.clear();
        auto launcher = engine::New<SequencedGameLauncher>(Services(c.source), c.flags);
        Launch(*launcher, data);
        Run(1.1f);
        EXPECT_EQ(LevelIds(), c.expected);
        EXPECT_EQ(launcher->StoredLevelId(), c.stored);
        EXPECT_EQ(sceneSystem->loads.back().key == SceneKey::MenuScene, c.backToMenu);
        // Takes a game that is still running out of play before the next case launches its own;
        // the frames after it let the exit finish.
        if (sceneSystem->lastGame) sceneSystem->lastGame->InterruptGame(InterruptionReason::MenuButton);
        Frames(2);
        // The first two cases share a game type and a source, hence a progress key. Without this
        // the second would resume from the stored "c" instead of starting at "a".
        preferences->DeleteAll();
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LauncherTest, ALaunchStartsAfterTheLastLevelEnded) {
    TestGame::LevelSeconds = 0.2f;
    auto data = MakeGame("g", GameType::TraceLetters, Levels({"a", "b", "c"}));
    auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, false, true, false, false});
    Launch(*launcher, data);
    Run(0.25f);  // "a" ended
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(2);
    // Reads the preference itself rather than asking the launcher, which shows that the position
    // was saved. It is "a", the level that ended, not "b", which was running when the game was
    // left.
    EXPECT_EQ(preferences->GetString(SequencedGameLauncher::ProgressKey(GameType::TraceLetters, GameSource::Games), ""),
              "a");
    // Drops the events of the first launch, so that LevelIds shows only what the second one
    // starts.
    sender->events.clear();
    Launch(*launcher, data);
    Frames(1);
    EXPECT_EQ(LevelIds(), std::vector<std::string>{"b"});
    // A relaunch continues the game session: "game_started" is not sent again after a level ended.
    EXPECT_EQ(difficulty->controller->disposals, 1);
}

TEST_F(LauncherTest, SkippingALevelMovesOnLikeCompletingItWithoutCountingIt) {
    auto data = MakeGame("g", GameType::TraceLetters, Levels({"a", "b"}));
    auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, false, true, false, false});
    Launch(*launcher, data);
    Frames(1);
    CurrentGame().InterruptLevel(InterruptionReason::NavigationButton);
    Frames(1);
    EXPECT_EQ(LevelIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(counters->completedLevels, 0);
    EXPECT_EQ(counters->Count(GameProgressType::GamePlayedWithLevelComplete), 0);
    EXPECT_EQ(counters->Count(GameProgressType::LevelEnded), 1);
    EXPECT_EQ(launcher->StoredLevelId(), "a");
    // Picks the event by position: two others come before the end of "a". Sending another event
    // earlier would shift this index.
    auto& ended = sender->events[2];
    EXPECT_EQ(std::get<std::string>(*ended.parameters.Find("interrupt_reason")), "NavigationButton");
}

TEST_F(LauncherTest, ADifficultyChangeRestartsInPlaceOrReloadsTheScene) {
    using D = std::vector<DifficultyType>;
    std::vector<LevelRef> levels{
        std::make_shared<LevelData>("easy", std::vector<Language>{}, D{DifficultyType::Easy}),
        std::make_shared<LevelData>("hard1", std::vector<Language>{}, D{DifficultyType::Hard}),
        std::make_shared<LevelData>("hard2", std::vector<Language>{}, D{DifficultyType::Hard}),
        std::make_shared<LevelData>("any", std::vector<Language>{}, D{}),
    };
    for (auto type : {GameType::TraceLetters, GameType::SpellTheWord}) {
        sender->events.clear();
        sceneSystem->loads.clear();
        preferences->DeleteAll();
        // The controller is shared by both rounds and the first leaves it at Hard, so it is set
        // back before the launch.
        difficulty->controller->difficulty = DifficultyType::Easy;
        auto launcher = engine::New<SequencedGameLauncher>(Services(), SequenceFlags{true, false, true, false, false});
        Launch(*launcher, MakeGame("g", type, levels));
        Frames(1);
        EXPECT_EQ(LevelIds(), std::vector<std::string>{"easy"});
        // "easy" is not among the Hard levels: the first of them starts.
        difficulty->controller->Change(DifficultyType::Hard);
        CurrentGame().InterruptLevel(InterruptionReason::DifficultyChange);
        Frames(2);
        EXPECT_EQ(LevelIds(), (std::vector<std::string>{"easy", "hard1"})) << engine::EnumName(type);
        // The launch itself accounts for one load. SpellTheWord needs a second for the restart,
        // while TraceLetters restarts within the loaded scene.
        EXPECT_EQ(sceneSystem->loads.size(), type == GameType::SpellTheWord ? 2u : 1u);
        EXPECT_EQ(counters->Count(GameProgressType::LevelEnded), 0);
        // A level cut short by a difficulty change counts neither as ended nor as a position to
        // resume from.
        EXPECT_EQ(launcher->StoredLevelId(), "");
        EXPECT_THROW(difficulty->controller->Change(DifficultyType::None), std::invalid_argument);
        CurrentGame().InterruptGame(InterruptionReason::MenuButton);
        Frames(2);
        // Leaving the game may add progress of its own, which would upset the zero count of
        // LevelEnded in the next round.
        counters->progress.clear();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LauncherTest, TraceChildNamePlaysTheChildsNameAgainAndAgain) {
    struct Name final : IChildNameProvider {
        std::string ChildName() const override { return "Mia"; }
        bool IsNameTraceable() const override { return true; }
    };
    TestGame::LevelSeconds = 0.2f;
    auto launcher = engine::New<TraceChildNameGameLauncher>(Services(), std::make_shared<Name>());
    Launch(*launcher, MakeGame("name", GameType::TraceChildName, Levels({"unused"})));
    // At 0.2 s a level, starts fall at about 0, 0.2, 0.4 and 0.6 s, which gives four names. The
    // level in the game data does not play.
    Run(0.65f);
    EXPECT_EQ(LevelIds(), (std::vector<std::string>{"Mia", "Mia", "Mia", "Mia"}));
}

TEST_F(LauncherTest, HintSettingsOfTheGameReachItsModel) {
    // The entry for "g" comes second, so the right hint shows that settings are matched by game id
    // and not by position.
    helpers = GamesHelpersSettings{{{"other", {{"x"}}}, {"g", {{"tap_hint"}}}}};
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a"})));
    Frames(1);
    ASSERT_TRUE(launcher->CurrentGameModel()->HelpersSettings());
    EXPECT_EQ(launcher->CurrentGameModel()->HelpersSettings()->Helpers[0].Id, "tap_hint");
    EXPECT_EQ(counters->splitTests, std::vector<std::string>{"GamesHelpersSettings"});
}

}  // namespace
}  // namespace games::testing
