// The name tracing game played through the framework's playthrough with the launcher that takes
// the child's name from the profile: names written with a capital, with an accent and a hyphen, and
// in Cyrillic are each won by touch from the first-launch demonstration on and left at random
// moments; a name with nothing to trace takes the child back to the menu. At the end of a level the
// game listens for the name through the scene's recognizer when it may, and the level's end reports
// what was heard.

#include "cmake/build_tree.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/tests/tracing_playthrough.hpp"
#include "games/tracing/trace_child_name/module.hpp"
#include "games/tracing/trace_child_name/trace_child_name_scene.hpp"
#include "services/web/testing/fixed_connection.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceChildNameTypes}, &TraceChildNameScene::ClipSource,
    {&engine::TableOfEnum<TraceChildNameAudioEnum>(), &engine::TableOfEnum<TraceSymbolsAudioEnum>(),
     &engine::TableOfEnum<TraceLettersVoiceEnum>()});

struct Name final : IChildNameProvider {
    explicit Name(std::string name) : name(std::move(name)) {}
    std::string ChildName() const override { return name; }
    bool IsNameTraceable() const override { return ChildNameLetters::HasLetters(name); }
    std::string name;
};

games::testing::GameUnderTest Named(const std::string& label, const std::string& name, int levels = 1) {
    auto game =
        games::testing::UnderTestFromPack(&RegisterTraceChildName, GameType::TraceChildName, PELLO_CONTENT_DIR, levels);
    game.Name = label;
    auto profile = std::make_shared<Name>(name);
    game.MakeLauncher = [profile](GameLauncherServices services) -> engine::Ref<BaseGameLauncher> {
        return engine::New<TraceChildNameGameLauncher>(std::move(services), profile);
    };
    return game;
}

// The name is traced twice: letter by letter, then again as its decorations grow.
games::testing::GameUnderTest NamedWithTasks(const std::string& label, const std::string& name) {
    return WithStrokeTasks(
        Named(label, name, 2),
        [](Game& game) -> ShapeSystemBase& { return dynamic_cast<TracingGame&>(game).TracedShapes(); }, 2);
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TraceChildName, GamePlaythroughTest,
                         ::testing::Values(Named("Ana", "Ana", 2), Named("JoseLuis", "José-Luis"),
                                           Named("Olya", "Оля")));
INSTANTIATE_TEST_SUITE_P(TraceChildName, GameWrongMovesTest, ::testing::Values(NamedWithTasks("Ana", "Ana")));
INSTANTIATE_TEST_SUITE_P(TraceChildName, TracingMistakeTest, ::testing::Values(NamedWithTasks("Ana", "Ana")));

// A name with no letter to trace: the game opens and takes the child back to the menu without
// starting a level.
class UntraceableName : public GamePlaythroughTest {};

TEST_P(UntraceableName, TakesTheChildBackToTheMenu) {
    launcher = GetParam().MakeLauncher(LauncherServices(loader));
    const auto& data = GetParam().Data;
    foundation::FrameTaskExtensions::Run(
        launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData().front())));
    bool levelStarted = false;
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() != nullptr; }, 10)) << "the game did not open";
    EXPECT_TRUE(RunUntil(
        [&] {
            levelStarted = levelStarted || (CurrentGame() && CurrentGame()->IsLevelStarted());
            return sceneSystem->InMenu();
        },
        10));
    EXPECT_FALSE(levelStarted);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TraceChildName, UntraceableName,
                         ::testing::Values(Named("Digits", "1 2 3"), Named("OtherScript", "李小龙")));

// A recognizer that hears `spoken` as soon as it starts, or fails with `error`.
class Hearing final : public ISpeechRecognitionService {
public:
    PermissionStatus microphone = PermissionStatus::Authorized;
    std::string spoken = "Ana";
    std::optional<std::string> error;
    int starts = 0, stops = 0, disposals = 0;

    PermissionStatus SpeechRecognitionPermission() const override { return PermissionStatus::Authorized; }
    PermissionStatus MicrophonePermission() const override { return microphone; }
    void Initialize() override {}
    void SetPartialResults(bool) override {}
    void SetRecordingBufferSize(int) override {}
    void Start() override {
        ++starts;
        if (error) {
            _error.Raise(*error);
            return;
        }
        _started.Raise();
        _result.Raise(spoken);
    }
    void Stop() override {
        ++stops;
        _stopped.Raise();
    }
    void Dispose() override { ++disposals; }
    engine::Event<>& Started() override { return _started; }
    engine::Event<std::string>& ErrorReceived() override { return _error; }
    engine::Event<std::string>& ResultReceived() override { return _result; }
    engine::Event<>& Stopped() override { return _stopped; }

private:
    engine::Event<> _started, _stopped;
    engine::Event<std::string> _error, _result;
};

class NameSaid : public GamePlaythroughTest {
protected:
    // The scene is given this test's recognizer and connection.
    void Give() {
        auto game = GetParam();
        game.Settings.Services.SpeechRecognition = speech;
        game.Settings.Services.ConnectionChecker = connection;
        sceneSystem = std::make_shared<games::testing::TemplateSceneSystem>(game, touches);
        loader = engine::New<SceneGameLoader>(sceneSystem);
    }
    const AnalyticsParameters& LevelEnded() const {
        for (const auto& event : sender->events)
            if (event.name == GameAnalyticsKeys::LevelEndedKey) return event.parameters;
        throw std::logic_error("no level ended");
    }

    std::shared_ptr<Hearing> speech = std::make_shared<Hearing>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>(true);
};

TEST_P(NameSaid, IsHeardWhenTheGameMayListenAndReportedAtTheLevelsEnd) {
    struct Case {
        const char* name;
        PermissionStatus microphone;
        bool online;
        std::optional<std::string> error;
        bool listens;
        std::optional<std::string> heard;
    };
    for (const Case& c : {Case{"heard", PermissionStatus::Authorized, true, {}, true, "Ana"},
                          Case{"microphone refused", PermissionStatus::Denied, true, {}, false, {}},
                          Case{"offline", PermissionStatus::Authorized, false, {}, false, {}},
                          Case{"recognizer fails", PermissionStatus::Authorized, true, "No microphone", true, {}}}) {
        SCOPED_TRACE(c.name);
        speech = std::make_shared<Hearing>();
        speech->microphone = c.microphone;
        speech->error = c.error;
        connection->reachable = c.online;
        sender->events.clear();
        Give();
        Open(DifficultyType::Easy);
        Play(1);
        EXPECT_EQ(speech->starts, c.listens ? 1 : 0);
        EXPECT_EQ(speech->stops, c.listens ? 1 : 0) << "a turn that started ends";
        const auto& ended = LevelEnded();
        ASSERT_NE(ended.Find("speech_state"), nullptr);
        EXPECT_EQ(std::get<bool>(*ended.Find("speech_state")), c.heard.has_value());
        if (c.heard) {
            ASSERT_NE(ended.Find("recognized_speech"), nullptr);
            EXPECT_EQ(std::get<std::string>(*ended.Find("recognized_speech")), *c.heard);
        } else {
            EXPECT_FALSE(ended.Contains("recognized_speech"));
        }
        Leave();
        EXPECT_EQ(speech->disposals, 1) << "leaving the game releases the recognizer";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TraceChildName, NameSaid, ::testing::Values(Named("Ana", "Ana", 1)));

}  // namespace
}  // namespace games::tracing::testing
