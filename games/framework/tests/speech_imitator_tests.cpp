/*
 * Checks that text typed into an input field is heard as recognized speech while listening is on.
 * The text goes from the field through the imitator into a GameSpeechRecognitionController, and
 * from there to its listeners. The recognizer below that controller never raises an event, so
 * whatever is heard must have been typed.
 */
#include "game_fixture.hpp"
#include "games/framework/speech/speech_recognition_imitator.hpp"

namespace games::testing {
namespace {

// Both permissions are granted, so that they do not keep the controller from listening.
struct SilentRecognizer final : ISpeechRecognitionService {
    engine::Event<> started, stopped;
    engine::Event<std::string> error, result;
    PermissionStatus SpeechRecognitionPermission() const override { return PermissionStatus::Authorized; }
    PermissionStatus MicrophonePermission() const override { return PermissionStatus::Authorized; }
    void Initialize() override {}
    void SetPartialResults(bool) override {}
    void SetRecordingBufferSize(int) override {}
    void Start() override {}
    void Stop() override {}
    void Dispose() override {}
    engine::Event<>& Started() override { return started; }
    engine::Event<std::string>& ErrorReceived() override { return error; }
    engine::Event<std::string>& ResultReceived() override { return result; }
    engine::Event<>& Stopped() override { return stopped; }
};

struct Online final : IConnectionChecker {
    bool IsConnectionReachable() const override { return true; }
};

using SpeechImitatorTest = GameFixture;

TEST_F(SpeechImitatorTest, TypedTextIsHeardOnlyBetweenStartAndStop) {
    auto& scene = engine::SceneManager::Current().LoadScene("Tools");
    auto& root = scene.CreateObject("Imitator");
    auto& field = scene.CreateObject("Field", &root).AddComponent<engine::InputField>();
    auto& start = scene.CreateObject("Start", &root).AddComponent<engine::Button>();
    auto& stop = scene.CreateObject("Stop", &root).AddComponent<engine::Button>();
    auto& imitator = root.AddComponent<SpeechRecognitionImitator>();
    imitator.SetParts(field, start, stop);
    auto speech = std::make_shared<GameSpeechRecognitionController>(std::make_shared<SilentRecognizer>(),
                                                                    std::make_shared<Online>());
    speech->Initialize();
    imitator.Initialize(speech);
    std::vector<std::string> heard;
    speech->SpeechResultReceived().Add([&](const std::string& text) { heard.push_back(text); });
    Frames(1);

    // Typed before Start, so it must not show up in the heard list.
    field.SetText("ignored");
    start.Clicked.Raise();
    // Each change of the text counts as a result of its own, as partial results would.
    field.SetText("ca");
    field.SetText("cat");
    stop.Clicked.Raise();
    field.SetText("dog");
    EXPECT_EQ(heard, (std::vector<std::string>{"ca", "cat"}));
    EXPECT_EQ(speech->LastRecognizedSpeech(), "cat");

    // A second Initialize replaces the controller. The exception leaves through SetText itself,
    // which shows that the imitator handles the change inside that call and not on a later frame.
    imitator.Initialize(std::make_shared<NullSpeechRecognitionController>());
    start.Clicked.Raise();
    EXPECT_THROW(field.SetText("bird"), std::out_of_range);
}

}  // namespace
}  // namespace games::testing
