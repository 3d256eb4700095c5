/*
 * Exercises the facade with the null objects, with remembered permissions, and with a whole turn
 * of synthesized speech. The fixture resets the process-wide facade around each test, collects its
 * events as strings in the order they arrive and captures log lines. RecordedSource and
 * FixedPrompt take the place of the microphone and the permission modal, so the desktop recognizer
 * and permission manager run without hardware or a user.
 */
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/testing/service_test.hpp"
#include "synthesized_speech.hpp"

#include "engine/core/log.hpp"

namespace integrations {
namespace {

// A recording played as if it came from the microphone, a slice a frame.
class RecordedSource final : public ISampleSource {
public:
    explicit RecordedSource(std::vector<int16_t> samples) : _samples(std::move(samples)) {}
    bool Open() override { return true; }
    void Start() override {}
    void Stop() override {}
    void Read(std::vector<int16_t>& samples) override {
        // A recording of 4,000 samples leaves as 1,600, 1,600 and 800; further reads add nothing.
        auto count = std::min(SliceSamples, _samples.size() - _at);
        samples.insert(samples.end(), _samples.begin() + static_cast<std::ptrdiff_t>(_at),
                       _samples.begin() + static_cast<std::ptrdiff_t>(_at + count));
        _at += count;
    }
    bool Done() const { return _at == _samples.size(); }

private:
    static constexpr size_t SliceSamples = 1600;
    std::vector<int16_t> _samples;
    size_t _at = 0;
};

// Answers inside Ask, so the answer is in before Ask returns, and counts how often a question was
// put.
class FixedPrompt final : public IPermissionPrompt {
public:
    explicit FixedPrompt(bool grant) : _grant(grant) {}
    void Ask(const std::string& question, std::function<void(bool)> answer) override {
        ++asked;
        answer(_grant);
    }
    int asked = 0;

private:
    bool _grant;
};

class SpeechRecognitionTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Clears what an earlier test left, and must come before the listeners below are added,
        // since it would remove them too.
        SpeechRecognition::Reset();
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { console.emplace_back(text); });
        SpeechRecognition::OnStart().Add([this] { events.push_back("start"); });
        SpeechRecognition::OnResult().Add([this](std::string text) { events.push_back("result " + text); });
        SpeechRecognition::OnError().Add([this](std::string text) { events.push_back("error " + text); });
        SpeechRecognition::OnStop().Add([this] { events.push_back("stop"); });
    }
    void TearDown() override {
        // The listeners and the sink hold `this`, so both are taken away before the fixture is
        // destroyed.
        SpeechRecognition::Reset();
        engine::Log::SetSink(previousSink);
        ServiceTest::TearDown();
    }
    // Searches within lines, as each facade message is preceded by the log tag.
    bool Console(std::string_view text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const auto& line) { return line.find(text) != std::string::npos; });
    }

    std::vector<std::string> events;
    std::vector<std::string> console;
    engine::Log::Sink previousSink;
};

TEST_F(SpeechRecognitionTest, WithoutARecognizerEveryOperationReportsPlatformNotSupported) {
    EXPECT_FALSE(SpeechRecognition::IsPlatformSupported());
    EXPECT_EQ(SpeechRecognition::DeviceLocale(), "Not supported");
    // The null permission manager answers NotDetermined at once, so this start ends at the first
    // permission and never reaches the recognizer; Initialize does reach it and is refused.
    SpeechRecognition::Start();
    SpeechRecognition::Initialize();
    EXPECT_EQ(events, (std::vector<std::string>{"error Speech recognition permission: NotDetermined",
                                                "error Platform not supported"}));
    SpeechRecognition::RequestMicrophonePermission();
    EXPECT_TRUE(Console("Microphone permission status: NotDetermined"));
    SpeechRecognition::SetEnableLogging(false);
    console.clear();
    // The refusal still raises OnError; only the log stays quiet.
    SpeechRecognition::Stop();
    EXPECT_TRUE(console.empty());
}

TEST_F(SpeechRecognitionTest, PermissionsAreAskedOnceAndARefusalStopsTheStart) {
    auto prompt = std::make_shared<FixedPrompt>(true);
    DesktopPermissionManager speechOnly(prompt, false);
    // Granted through one manager and found by another below: the answer outlives the object that
    // asked.
    speechOnly.RequestSpeechRecognitionPermission({});
    SpeechRecognition::Use(
        std::make_unique<DesktopSpeechRecognition>(std::make_unique<RecordedSource>(std::vector<int16_t>{})),
        std::make_unique<DesktopPermissionManager>(prompt, false));
    EXPECT_TRUE(SpeechRecognition::IsPlatformSupported());
    SpeechRecognition::Start();
    EXPECT_EQ(events, (std::vector<std::string>{"error Microphone permission: Restricted"}));
    // One question in all: the speech grant was remembered, and a manager told there is no
    // microphone answers Restricted without asking.
    EXPECT_EQ(prompt->asked, 1);

    auto refusing = std::make_shared<FixedPrompt>(false);
    DesktopPermissionManager microphone(refusing, true);
    PermissionStatus answer{};
    microphone.RequestMicrophonePermission([&](PermissionStatus status) { answer = status; });
    // Answered from the remembered refusal, so the count stays at one.
    microphone.RequestMicrophonePermission([&](PermissionStatus status) { answer = status; });
    EXPECT_EQ(answer, PermissionStatus::Denied);
    EXPECT_EQ(refusing->asked, 1);
    EXPECT_EQ(microphone.MicrophonePermissionStatus(), PermissionStatus::Denied);
}

TEST_F(SpeechRecognitionTest, SynthesizedSpeechIsRecognizedThroughTheFacade) {
    auto prompt = std::make_shared<FixedPrompt>(true);
    auto source = std::make_unique<RecordedSource>(Synthesize("good morning"));
    auto* recording = source.get();
    auto recognizer = std::make_unique<DesktopSpeechRecognition>(std::move(source));
    auto* desktop = recognizer.get();
    SpeechRecognition::Use(std::move(recognizer), std::make_unique<DesktopPermissionManager>(prompt, true));
    SpeechRecognition::Initialize();
    // With partial results off, the recording yields one result, which the exact list of events
    // below relies on.
    SpeechRecognition::SetShouldReportPartialResults(false);
    SpeechRecognition::SetRecordingBufferSize(512);
    SpeechRecognition::Start();
    EXPECT_TRUE(SpeechRecognition::IsRecognizing());
    SpeechRecognition::FeedText("said by the driver");
    // Stop is held back until the source has handed out its last slice, so that the whole phrase
    // is in the turn.
    RunUntil([&] { return recording->Done(); });
    SpeechRecognition::Stop();
    desktop->WaitUntilRecognized();
    // Joining the worker leaves the last events still waiting; the next frame delivers them.
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "result said by the driver", "result good morning", "stop"}));
    EXPECT_TRUE(Console("Received result: good morning"));
    SpeechRecognition::FeedText("ignored after the turn");
    EXPECT_EQ(events.size(), 4u);
    SpeechRecognition::Dispose();
}

}  // namespace
}  // namespace integrations
