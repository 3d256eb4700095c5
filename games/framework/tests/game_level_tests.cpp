// What the base does for every level of every game: its prologue, the sounds it holds, what the
// child's play reports, and the parts and services a game cannot go without.

#include "games/framework/difficulty/points_difficulty_controller.hpp"
#include "games/framework/launch/built_games.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include "game_fixture.hpp"

namespace games::testing {
namespace {

using GameLevelTest = GameFixture;

// Does nothing when called. Its presence alone keeps Vibration out of the list of lacking services
// that the last part of the scene-building test expects.
struct NoVibration final : IVibration {
    void VibrateInteraction() override {}
    void Stop() override {}
};

// A sound that only records how it was stopped.
class RecordedStream final : public services::audio::testing::SilentAudioStream {
public:
    // A test clears this to play a sound that ended by itself. Stop and Dispose clear it too, but
    // only Stop leaves an entry in stops, so the two can be told apart.
    bool valid = true;
    std::vector<bool> stops;  // needToComplete of each stop
    bool IsValid() const override { return valid; }
    float Length() const override { return 2; }
    float volume = 1;
    float Volume() const override { return volume; }
    void SetVolume(float to) override { volume = to; }
    // Records without looking at valid, so a second stop of the same sound shows up as a second
    // entry instead of being hidden here.
    void Stop(bool needToComplete) override {
        stops.push_back(needToComplete);
        valid = false;
    }
    void Dispose() override { valid = false; }
};

// A game of no rules: what the base does alone.
class LevelGame final : public Game {};

TEST_F(GameLevelTest, TheTransitionOpensEveryLevelButTheSessionsFirstAndClearsTheLastUnderItsCover) {
    // A level this long cannot run out in the few frames stepped below, so it ends only through
    // InterruptLevel.
    TestGame::LevelSeconds = 100;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a"})));
    Frames(1);
    auto& steps = sceneSystem->transitions->steps;
    auto& game = CurrentGame();
    // No frame is stepped between this call and the checks: the session's first prologue has to be
    // finished when the call returns.
    auto first = game.LevelPrologueAsync();
    EXPECT_EQ(first.Status(), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(steps.empty());

    game.InterruptLevel(InterruptionReason::None);  // the session's first level is over
    auto next = game.LevelPrologueAsync();
    Frames(7);
    EXPECT_EQ(next.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(steps, (std::vector<std::string>{"init cross_level harvest", "show", "wait", "complete"}));
    // The count spans both prologues, so it would be 2 if the first one had cleared a level as
    // well.
    EXPECT_EQ(game.levelsCleared, 1);
}

TEST_F(GameLevelTest, ALevelsSoundsAreCutWhenItEndsAndAHeldSoundStopsWhenToldOrCutWithItsHolder) {
    TestGame::LevelSeconds = 100;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a"})));
    Frames(1);
    auto& game = CurrentGame();
    ASSERT_TRUE(game.IsLevelStarted());
    auto levelVoice = engine::New<RecordedStream>();
    auto ended = engine::New<RecordedStream>();
    // Never handed to the game. It shows that ending a level touches only the sounds held for it.
    auto outlives = engine::New<RecordedStream>();
    // HoldForLevel gives back the stream it was given, so a call can hold a sound and go on using
    // it in one expression.
    EXPECT_EQ(game.HoldForLevel(levelVoice), levelVoice);
    ended->valid = false;
    game.HoldForLevel(ended);
    game.InterruptLevel(InterruptionReason::None);
    EXPECT_EQ(levelVoice->stops, std::vector<bool>{false}) << "cut, its completion not run";
    EXPECT_TRUE(ended->stops.empty()) << "a sound that had ended is not stopped again";
    EXPECT_TRUE(outlives->stops.empty());

    auto first = engine::New<RecordedStream>();
    auto second = engine::New<RecordedStream>();
    {
        // The inner block matters: held is destroyed at its end while it still holds second.
        // Destruction stops with false, where the explicit Stop passes true.
        HeldSound held;
        held = first;
        held.Stop();
        EXPECT_EQ(first->stops, std::vector<bool>{true}) << "stopped, its completion run";
        held.Stop();
        EXPECT_EQ(first->stops.size(), 1u) << "a sound let go is not stopped again";
        // The holder is empty after Stop, so taking a second sound adds no further stop to the
        // first.
        held = second;
        EXPECT_FLOAT_EQ(LengthOf(held), 2);
    }
    EXPECT_EQ(second->stops, std::vector<bool>{false}) << "cut with its holder";
    HeldSound empty;
    // A null stream is a valid thing to hold. The holder then answers as an empty one, not playing
    // and of length 0, so callers need no check of their own.
    empty = engine::Ref<services::audio::IAudioStream>();
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FLOAT_EQ(empty.Length(), 0);
}

TEST_F(GameLevelTest, AHeldSoundFadesAndAFadedOutOneStopsInSilenceWhileTheOneHeldInItsPlacePlaysOn) {
    auto buzz = engine::New<RecordedStream>();
    auto next = engine::New<RecordedStream>();
    HeldSound held;
    held = buzz;
    buzz->volume = 0;
    // The fade starts from the volume the sound has now, 0, and takes one second to reach 0.5.
    // After about 0.5 s the volume lies strictly between the two; another 0.6 s passes the end,
    // and it rests exactly on the target.
    held.Fade(0.5f, 1);
    Frames(static_cast<int>(0.5f / Frame));
    EXPECT_GT(buzz->volume, 0);
    EXPECT_LT(buzz->volume, 0.5f);
    Frames(static_cast<int>(0.6f / Frame));
    EXPECT_FLOAT_EQ(buzz->volume, 0.5f);

    held.FadeOut(1);
    EXPECT_FALSE(held.IsPlaying()) << "let go at once";
    // The new sound is taken while buzz is still fading. The fade has to follow the stream it
    // began with; if it asked the holder for its current stream, next would lose its volume and be
    // stopped instead.
    held = next;
    Frames(static_cast<int>(1.1f / Frame));
    EXPECT_FLOAT_EQ(buzz->volume, 0);
    EXPECT_EQ(buzz->stops, std::vector<bool>{true}) << "stopped in silence, its completion run";
    EXPECT_TRUE(next->stops.empty());
    EXPECT_FLOAT_EQ(next->volume, 1);
    EXPECT_FALSE(HeldSound().FadeOut(1)) << "nothing to fade";
}

TEST_F(GameLevelTest, MistakesAndRatePointsReachThePointsDifficultyAndALevelWithNoneFailsNamingTheGame) {
    std::vector<PointsRangeData> ranges{{0, 3, DifficultyType::Easy}, {4, 100, DifficultyType::Hard}};
    // Four points for a completed level, multiplied by a coefficient chosen by the mistakes made:
    // 1 for 0 to 1 mistakes, 0 for 2 to 100. Two mistakes therefore give 4 x 0 = 0 points, and
    // none give 4 x 1 = 4.
    PointsRateData weighed{
        RateType::CompleteLevel, 4, PointsRateData::Kind::WithMistakesCoefficient, {}, {{1, 0, 1}, {0, 2, 100}}};
    PointsDifficultyControllerWithMistakesCoefficient difficulty(ranges, {weighed});
    // The id given here, frogs, is the name the error message at the end has to begin with.
    difficulty.Initialize(MakeGame("frogs", GameType::HungryFrogs, Levels({"a"})));
    auto& game = scenes->LoadScene("Level").CreateObject("Game").AddComponent<LevelGame>();
    difficulty.SetGame(&game);

    game.ReportMistake();
    game.ReportMistake();
    EXPECT_EQ(game.MistakesCount(), 2);
    game.ReportRatePoint(RateType::CompleteLevel);  // two mistakes weigh it to nothing
    EXPECT_EQ(difficulty.CurrentPoints(), 0);
    // Reporting a rate point uses up the mistakes. Without this reset the next report would again
    // be weighed to 0 and the difficulty could not rise.
    EXPECT_EQ(game.MistakesCount(), 0);
    game.ReportRatePoint(RateType::CompleteLevel);
    game.LevelCompleted().Raise();
    // The 4 points of the second report fall in the range 4 to 100, hence Hard.
    EXPECT_EQ(difficulty.CurrentDifficulty(), DifficultyType::Hard);

    try {
        // No rate point was reported since the last completion. The exception comes out of Raise
        // itself, so whoever completes the level gets it.
        game.LevelCompleted().Raise();
        FAIL() << "a level reported nothing of";
    } catch (const std::logic_error& e) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // beginning of the message and leaves the rest of its text free.
        EXPECT_EQ(std::string(e.what()).rfind("frogs completed a level without reporting a rate point", 0), 0u)
            << e.what();
    }
    difficulty.Dispose();
}

TEST_F(GameLevelTest, APartOrServiceAGameLacksIsNamedWhereItIsReachedAndWhereTheSceneIsBuilt) {
    auto& game = scenes->LoadScene("Level").CreateObject("Game").AddComponent<LevelGame>();
    game.Construct(GameServices{});
    // Gives the text of a logic_error, or a plain phrase when nothing is thrown, so a missing
    // check reads as a clear mismatch. An exception of another type passes through and fails the
    // test.
    auto message = [](auto call) -> std::string {
        try {
            call();
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(message([&] { game.Vibrate(); }), "The game was given no Vibration");
    EXPECT_EQ(message([&] { game.Input(); }), "The game was given no GamePlayInput");
    // From here on the wording differs: services come through Construct and are "given", while
    // parts are looked for in the game's scene.
    EXPECT_EQ(message([&] { game.PlayVoice(GameType::Harvest); }), "The game's scene has no audio controller");
    EXPECT_EQ(message([&] { game.Camera(); }), "The game's scene has no camera");
    EXPECT_EQ(message([&] { game.Fader(); }), "The game's scene has no tutorial overlay");
    EXPECT_EQ(message([&] { game.Text("hello"); }), "The game's scene has no texts");

    BuiltGame built;
    built.Type = GameType::Harvest;
    built.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        auto& harvest = scene.CreateObject("Harvest").AddComponent<LevelGame>();
        harvest.Construct(parts.Services);
        return harvest;
    };
    BuiltGames::Register(built);
    GameSceneSettings app;
    // The only service supplied. The message below must leave it out and name the lacking ones
    // together, so one run shows all that has to be added.
    app.Services.Vibration = std::make_shared<NoVibration>();
    EXPECT_EQ(message([&] { BuiltGames::BuildScene(GameType::Harvest, scenes->LoadScene("Harvest"), app); }),
              "The game scene of Harvest was given no ConditionChecker, TransitionSystem, ConnectionChecker, "
              "SpeechRecognition, Gallery, RewardSystem, AvailableRewardIds, Fonts, Localization");
    // The registry is static and would otherwise carry this Harvest entry into later tests.
    BuiltGames::Reset();
}

TEST_F(GameLevelTest, AGamesListenersEndWithIt) {
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a"})));
    Frames(1);
    auto& clicked = sceneSystem->button->clicked;
    // One listener is on the menu button while the game runs.
    EXPECT_EQ(clicked.Count(), 1u);
    clicked.Raise();
    Frames(3);
    EXPECT_FALSE(sceneSystem->lastGame);
    // The button outlives the game, so a listener left on it would be called for a game that no
    // longer exists.
    EXPECT_EQ(clicked.Count(), 0u);
}

}  // namespace
}  // namespace games::testing
