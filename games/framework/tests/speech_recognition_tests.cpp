/*
 * Drives the speech controller through whole listening runs with a recognizer and a connection
 * that the tests control. The tests raise the recognizer's events by hand, so they decide the
 * order of texts, errors and stops within a run. They then compare the controller's result with
 * the number of calls that reached the recognizer.
 */
#include "foundation/log/dev_log.hpp"
#include "games/framework/speech/speech_recognition.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

// Start and Stop only count and raise nothing, so a run gets no answer until the test raises one.
// The permissions are plain fields and can be changed between two controllers.
struct FakeRecognizer final : ISpeechRecognitionService {
    PermissionStatus speech = PermissionStatus::Authorized, microphone = PermissionStatus::Authorized;
    int starts = 0, stops = 0, initializations = 0, disposals = 0;
    engine::Event<> started, stopped;
    engine::Event<std::string> error, result;
    PermissionStatus SpeechRecognitionPermission() const override { return speech; }
    PermissionStatus MicrophonePermission() const override { return microphone; }
    void Initialize() override { ++initializations; }
    void SetPartialResults(bool) override {}
    void SetRecordingBufferSize(int) override {}
    void Start() override { ++starts; }
    void Stop() override { ++stops; }
    void Dispose() override { ++disposals; }
    engine::Event<>& Started() override { return started; }
    engine::Event<std::string>& ErrorReceived() override { return error; }
    engine::Event<std::string>& ResultReceived() override { return result; }
    engine::Event<>& Stopped() override { return stopped; }
};

struct Connection final : IConnectionChecker {
    bool up = true;
    bool IsConnectionReachable() const override { return up; }
};

// Recognizer and connection are shared with the controller under test, so a test can still change
// them after handing them over.
class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::DevLog::Reset(); }
    void TearDown() override { foundation::DevLog::Reset(); }
    std::shared_ptr<FakeRecognizer> recognizer = std::make_shared<FakeRecognizer>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
};

TEST_F(SpeechTest, ARunEndsWithTheLastTextOrKeepsItsError) {
    GameSpeechRecognitionController speech(recognizer, connection);
    speech.Initialize();
    std::vector<std::string> heard;
    speech.SpeechResultReceived().Add([&](const std::string& t) { heard.push_back(t); });
    speech.StartListening();
    // While a run is going on there is no result, which tells it apart from a failed one.
    EXPECT_FALSE(speech.Result());
    recognizer->result.Raise("hel");
    recognizer->result.Raise("hello");
    speech.StopListening();
    // The recognizer's own stop event closes the run, and the last text, "hello", becomes the
    // result.
    recognizer->stopped.Raise();
    ASSERT_TRUE(speech.Result());
    EXPECT_TRUE(speech.Result()->IsSuccess);
    EXPECT_EQ(speech.Result()->RecognizedSpeech, "hello");
    EXPECT_EQ(heard, (std::vector<std::string>{"hel", "hello"}));

    // An error followed by the recognizer's stop stays a failure.
    speech.StartListening();
    recognizer->result.Raise("he");
    recognizer->error.Raise("no match");
    recognizer->stopped.Raise();
    ASSERT_TRUE(speech.Result());
    EXPECT_FALSE(speech.Result()->IsSuccess);
    EXPECT_EQ(speech.Result()->ErrorMessage, "no match");
    // The partial "he" is not kept once the run has failed.
    EXPECT_EQ(speech.Result()->RecognizedSpeech, "");
    speech.Dispose();
    EXPECT_EQ(recognizer->disposals, 1);
    recognizer->result.Raise("late");
    // Three texts were heard: "hel", "hello" and "he". "late" came after Dispose and is not passed
    // on.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SpeechTest, UnavailableSpeechWarnsAndADroppedConnectionStillStopsTheRun) {
    recognizer->microphone = PermissionStatus::Denied;
    GameSpeechRecognitionController denied(recognizer, connection);
    denied.Initialize();
    // Without the microphone permission the recognizer is not even initialized.
    EXPECT_EQ(recognizer->initializations, 0);
    int stoppedEvents = 0;
    denied.StoppedListening().Add([&] { ++stoppedEvents; });
    denied.StartListening();
    denied.StopListening();
    EXPECT_EQ(recognizer->starts, 0);
    EXPECT_EQ(recognizer->stops, 0);
    // The recognizer is never reached, yet listeners get one stop event, so code waiting for the
    // end of a run is released.
    EXPECT_EQ(stoppedEvents, 1);
    EXPECT_FALSE(denied.Result());

    recognizer->microphone = PermissionStatus::Authorized;
    GameSpeechRecognitionController speech(recognizer, connection);
    speech.Initialize();
    speech.StartListening();
    // The connection drops in the middle of a run, after the recognizer was started.
    connection->up = false;
    speech.StopListening();
    EXPECT_EQ(recognizer->stops, 1);
    EXPECT_FALSE(speech.IsListening());
    // No stop event was raised by the recognizer here; StopListening itself ends the run with a
    // failure.
    ASSERT_TRUE(speech.Result());
    EXPECT_FALSE(speech.Result()->IsSuccess);

    NullSpeechRecognitionController none;
    EXPECT_FALSE(none.IsSpeechAvailable());
    EXPECT_FALSE(none.Result());
}

}  // namespace
}  // namespace games
