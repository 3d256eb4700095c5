#include "engine/container/container.hpp"
#include "flows/speech/speech_recognition_service.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"

#include <gtest/gtest.h>

namespace flows::speech {
namespace {

using integrations::PermissionStatus;

// A recognizer that records what it was told; the test speaks for it.
class ScriptedRecognizer final : public integrations::ISpeechRecognitionNative {
public:
    explicit ScriptedRecognizer(std::vector<std::string>& calls) : _calls(calls) {}
    bool IsRecognizing() const override { return false; }
    std::string DeviceLocale() const override { return "en-US"; }
    void Start() override { _calls.push_back("start"); }
    void Stop() override { _calls.push_back("stop"); }
    void Initialize() override { _calls.push_back("initialize"); }
    void Dispose() override { _calls.push_back("dispose"); }
    void SetRecordingBufferSize(int size) override { _calls.push_back("buffer " + std::to_string(size)); }
    // Not recorded, like the locale and fed text below, so a call to it does not disturb the exact
    // lists the tests compare.
    void SetRequiresOnDeviceRecognition(bool) override {}
    void SetShouldReportPartialResults(bool enable) override { _calls.push_back(enable ? "partial" : "final only"); }
    void SetLocale(const std::string&) override {}
    void FeedText(const std::string&) override {}

private:
    // Borrowed from the fixture, so the fixture's list has to outlive every call made to the
    // recognizer.
    std::vector<std::string>& _calls;
};

// The getters read the fields at each call, so a test changes a permission in the middle of its
// run by assigning the field. A request answers with the same value before it returns.
class FixedPermissions final : public integrations::IPermissionManagerNative {
public:
    PermissionStatus speech = PermissionStatus::Authorized;
    PermissionStatus microphone = PermissionStatus::Authorized;
    PermissionStatus SpeechRecognitionPermissionStatus() const override { return speech; }
    PermissionStatus MicrophonePermissionStatus() const override { return microphone; }
    void RequestSpeechRecognitionPermission(integrations::PermissionCallback callback) override { callback(speech); }
    void RequestMicrophonePermission(integrations::PermissionCallback callback) override { callback(microphone); }
};

using services::web::testing::FixedConnection;

class SpeechServiceTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        integrations::SpeechRecognition::Reset();
        auto recognizer = std::make_unique<ScriptedRecognizer>(calls);
        // Taken before the recognizer is moved away below; from then on the fixture only observes
        // it.
        native = recognizer.get();
        auto owned = std::make_unique<FixedPermissions>();
        permissions = owned.get();
        integrations::SpeechRecognition::Use(std::move(recognizer), std::move(owned));
        connection = engine::New<FixedConnection>();
        container.Bind<services::web::IConnectionChecker>().FromInstance(connection);
        SpeechRecognitionServiceInstaller installer;
        installer.Install(container);
        service = container.Resolve<ISpeechRecognitionService>();
        // Subscribed once for the whole test, so a fragment announced twice would stand twice in
        // `heard`.
        service->SpeechResultReceived.Add([this](const std::string& text) { heard.push_back(text); });
    }
    void TearDown() override {
        // The service goes before the container that made it, and both go before the static
        // recognizer is reset.
        service.Reset();
        container.Dispose();
        integrations::SpeechRecognition::Reset();
        ServiceTest::TearDown();
    }

    ScriptedRecognizer* native = nullptr;
    FixedPermissions* permissions = nullptr;
    engine::Ref<FixedConnection> connection;
    engine::Container container;
    engine::Ref<ISpeechRecognitionService> service;
    std::vector<std::string> calls;
    std::vector<std::string> heard;
};

TEST_F(SpeechServiceTest, WithoutAPermissionOrTheInternetNothingListens) {
    // Each pass closes one gate and opens the other two: 0 denies speech, 1 leaves the microphone
    // undetermined, 2 cuts the connection. An undetermined permission blocks just as a denied one
    // does.
    for (int blocked = 0; blocked < 3; ++blocked) {
        permissions->speech = blocked == 0 ? PermissionStatus::Denied : PermissionStatus::Authorized;
        permissions->microphone = blocked == 1 ? PermissionStatus::NotDetermined : PermissionStatus::Authorized;
        connection->reachable = blocked != 2;
        EXPECT_FALSE(service->IsSpeechAvailable());
        auto turn = service->ListenAsync({});
        ASSERT_TRUE(turn.IsDone());
        EXPECT_FALSE(turn.Result().IsSuccess);
        EXPECT_EQ(turn.Result().ErrorMessage, "Not available");
    }
    // Looked at after all three passes: a refused turn does not even initialize the recognizer.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("Speech recognition: Listening is not available"));
}

TEST_F(SpeechServiceTest, ATurnAnnouncesEveryFragmentAndEndsWithTheLastAtTheStop) {
    auto turn = service->ListenAsync({});
    // The exact list fixes the order as well: the recognizer is set up before it starts, and it
    // has started by the time ListenAsync returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "partial", "buffer 512", "start"}));
    for (const char* text : {"the", "the cat", "the cat sat"}) native->OnResult.Raise(text);
    EXPECT_EQ(heard, (std::vector<std::string>{"the", "the cat", "the cat sat"}));
    EXPECT_EQ(service->LastRecognizedSpeech(), "the cat sat");
    // Three fragments leave the turn open; the recognizer's own stop ends it.
    EXPECT_FALSE(turn.IsDone());
    native->OnStop.Raise();
    ASSERT_TRUE(turn.IsDone());
    EXPECT_TRUE(turn.Result().IsSuccess);
    EXPECT_EQ(turn.Result().RecognizedSpeech, "the cat sat");
    // The recognizer is told to stop even though it was the one that reported the stop.
    EXPECT_EQ(calls.back(), "stop");
}

// What a turn answers for each way its reports can end; a turn that heard nothing keeps its error.
TEST_F(SpeechServiceTest, TheOutcomeOfATurnFollowsItsReports) {
    struct Case {
        const char* name;
        std::vector<std::string> reports;  // "error X", "text X", "stop", "cancel"
        bool success;
        // The recognized speech when `success` is true, the error message when it is false.
        std::string text;
    };
    // Heard text outweighs an error: "error glitch", "text hello", "stop" succeeds with "hello",
    // while the same error followed by a cancel fails with "glitch". A cancel with neither text
    // nor error is a success with empty text.
    const std::vector<Case> cases = {
        {"cancelled before anything", {"cancel"}, true, ""},
        {"error then stop, nothing heard", {"error no microphone", "stop"}, false, "no microphone"},
        {"error, speech, stop", {"error glitch", "text hello", "stop"}, true, "hello"},
        {"error then cancel", {"error glitch", "cancel"}, false, "glitch"},
        {"speech then cancel", {"text hi", "cancel"}, true, "hi"},
    };
    // The cases share one service, so each turn must start clean: "error then cancel" comes after
    // a turn that heard "hello" and still has to fail.
    for (const auto& c : cases) {
        engine::CancellationSource source;
        auto turn = service->ListenAsync(source.Token());
        for (const auto& report : c.reports) {
            if (report == "stop") native->OnStop.Raise();
            if (report == "cancel") source.Cancel();
            // The prefix "error " is six characters long, so "error no microphone" raises "no
            // microphone"; "text " below is five.
            if (report.starts_with("error ")) native->OnError.Raise(report.substr(6));
            if (report.starts_with("text ")) native->OnResult.Raise(report.substr(5));
        }
        ASSERT_TRUE(turn.IsDone()) << c.name;
        EXPECT_EQ(turn.Result().IsSuccess, c.success) << c.name;
        EXPECT_EQ(c.success ? turn.Result().RecognizedSpeech : turn.Result().ErrorMessage, c.text) << c.name;
        EXPECT_EQ(calls.back(), "stop") << c.name;
    }
}

TEST_F(SpeechServiceTest, InitialisesOnceUntilDisposed) {
    service->Initialize();
    service->Initialize();
    auto first = service->ListenAsync({});
    native->OnResult.Raise("one");
    native->OnStop.Raise();
    // Two explicit calls and the one a turn makes for itself come to a single native initialize.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "initialize"), 1);
    // Listening to the native events twice would have delivered "one" twice.
    EXPECT_EQ(heard.size(), 1u);
    service->Dispose();
    EXPECT_EQ(calls.back(), "dispose");
    calls.clear();
    service->Stop();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("Speech recognition: Stopping is not available"));
    auto second = service->ListenAsync({});
    // Disposing is not final: the next turn initializes the recognizer again before anything else.
    EXPECT_EQ(calls.front(), "initialize");
    native->OnStop.Raise();
    EXPECT_TRUE(second.IsDone());
}

TEST(EditorSpeechServiceTest, HearsTheFixedTextAndEndsOnlyByItsToken) {
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    // Availability can differ between instances, so up to 64 are made until one is available.
    // Those that are not must refuse a turn with the same message as the real service.
    for (int attempt = 0; attempt < 64; ++attempt) {
        auto service = engine::New<EditorSpeechRecognitionService>();
        service->Construct();
        if (!service->IsSpeechAvailable()) {
            auto turn = service->ListenAsync({});
            ASSERT_TRUE(turn.IsDone());
            EXPECT_EQ(turn.Result().ErrorMessage, "Not available");
            continue;
        }
        int stops = 0;
        std::vector<std::string> heard;
        service->StoppedListening.Add([&] { ++stops; });
        service->SpeechResultReceived.Add([&](const std::string& text) { heard.push_back(text); });
        engine::CancellationSource source;
        auto turn = service->ListenAsync(source.Token());
        // 200 frames of 1/60 s are about 3.3 seconds, in which the fixed text has to arrive
        // exactly once.
        for (int frame = 0; frame < 200; ++frame) runtime.Step(1.0f / 60);
        EXPECT_EQ(heard, (std::vector<std::string>{"Editor recognized"}));
        service->Stop();
        EXPECT_EQ(stops, 1);
        // Stop raises StoppedListening but leaves the turn open; the cancelled token ends it and
        // raises the event a second time.
        EXPECT_FALSE(turn.IsDone());
        source.Cancel();
        runtime.Step(1.0f / 60);
        ASSERT_TRUE(turn.IsDone());
        EXPECT_EQ(turn.Result().RecognizedSpeech, "Editor recognized");
        EXPECT_EQ(stops, 2);
        // One available instance is enough; running on would end at the FAIL below.
        return;
    }
    FAIL() << "the stand-in was never available";
}

}  // namespace
}  // namespace flows::speech
