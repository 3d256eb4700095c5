// The games' speech controller over the app's recognizer: speech is unavailable without a
// recognizer, without a microphone and offline; with them, a turn starts the recognizer, text the
// driver says is heard as the child's, and the recognizer's errors become the turn's outcome. The
// question flows' speech questions listen through it in English only.

#include "app/app_speech_recognition.hpp"
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

using integrations::SpeechRecognition;

// A microphone that hears silence, or one that cannot be opened.
class QuietSource final : public integrations::ISampleSource {
public:
    // The flag is what Open() will report, so false gives a microphone that is present but fails
    // when recording begins.
    explicit QuietSource(bool opens) : _opens(opens) {}
    bool Open() override { return _opens; }
    void Start() override {}
    void Stop() override {}
    // Leaves the buffer as it was handed over, so no sample ever comes from here and the text in
    // these tests has to come from FeedText.
    void Read(std::vector<int16_t>&) override {}

private:
    bool _opens;
};

class Granting final : public integrations::IPermissionPrompt {
public:
    // Answers inside the call, so a permission is settled by the time the request returns and no
    // frame has to be stepped for it.
    void Ask(const std::string&, std::function<void(bool)> answer) override { answer(true); }
};

// The flag can be changed after the controller has been given the checker, because the fixture
// shares ownership of it.
struct Connection final : games::IConnectionChecker {
    bool reachable = true;
    bool IsConnectionReachable() const override { return reachable; }
};

class AppSpeechRecognitionTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The recognizer is registered in static state shared by the whole process, so it is
        // cleared both before and after a test; otherwise one test's recognizer would still be
        // there for the next.
        SpeechRecognition::Reset();
    }
    void TearDown() override {
        // The controller goes first, while the recognizer and the base fixture it may still reach
        // are in place.
        controller.reset();
        SpeechRecognition::Reset();
        ServiceTest::TearDown();
    }
    // Registers a recognizer over a quiet microphone and answers both permission questions yes.
    integrations::DesktopSpeechRecognition& Install(bool hasMicrophone, bool opens = true) {
        auto recognizer =
            std::make_unique<integrations::DesktopSpeechRecognition>(std::make_unique<QuietSource>(opens));
        // Taken before the pointer is moved from. Moving a unique_ptr does not move the object it
        // owns, so the reference still names the registered recognizer, but it must not be used
        // after a Reset.
        auto& installed = *recognizer;
        SpeechRecognition::Use(std::move(recognizer), std::make_unique<integrations::DesktopPermissionManager>(
                                                          std::make_shared<Granting>(), hasMicrophone));
        // Registering alone leaves the permissions unasked; these two calls bring them to their
        // final status.
        SpeechRecognition::RequestSpeechRecognitionPermission();
        SpeechRecognition::RequestMicrophonePermission();
        return installed;
    }
    games::GameSpeechRecognitionController& Controller() {
        // Replaces the controller of an earlier call, so a reference returned before is dangling
        // after this.
        controller = std::make_unique<games::GameSpeechRecognitionController>(service, connection);
        controller->Initialize();
        // The listener captures the fixture, and heard is not cleared here: texts from several
        // controllers in one test would add up.
        controller->SpeechResultReceived().Add([this](const std::string& text) { heard.push_back(text); });
        return *controller;
    }

    std::shared_ptr<AppSpeechRecognitionService> service = std::make_shared<AppSpeechRecognitionService>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::unique_ptr<games::GameSpeechRecognitionController> controller;
    std::vector<std::string> heard;
};

TEST_F(AppSpeechRecognitionTest, SpeechIsUnavailableWithoutARecognizerAMicrophoneOrTheInternet) {
    struct Case {
        const char* name;
        bool recognizer, microphone, online;
        games::PermissionStatus microphoneStatus;
    };
    // Each case takes away one more thing than the status alone can show. With nothing registered
    // the permission stays NotDetermined; without a microphone it is Restricted even though the
    // prompt says yes; offline it is Authorized, and only the connection stops the turn.
    for (const Case& c : {Case{"no recognizer", false, false, true, games::PermissionStatus::NotDetermined},
                          Case{"no microphone", true, false, true, games::PermissionStatus::Restricted},
                          Case{"offline", true, true, false, games::PermissionStatus::Authorized}}) {
        SCOPED_TRACE(c.name);
        // Drops the recognizer of the previous case, so that the first condition under test is the
        // only one in force.
        SpeechRecognition::Reset();
        if (c.recognizer) Install(c.microphone);
        connection->reachable = c.online;
        EXPECT_EQ(service->MicrophonePermission(), c.microphoneStatus);
        auto& speech = Controller();
        EXPECT_FALSE(speech.IsSpeechAvailable());
        // Starting is allowed when speech is unavailable: it does nothing instead of failing, and
        // the text fed next must reach nobody.
        speech.StartListening();
        EXPECT_FALSE(SpeechRecognition::IsRecognizing());
        SpeechRecognition::FeedText("Mia");
        speech.StopListening();
        // A frame is run before the checks, so an outcome delivered late would still be caught.
        Step();
        EXPECT_TRUE(heard.empty());
        EXPECT_FALSE(speech.Result().has_value());
    }
}

TEST_F(AppSpeechRecognitionTest, ATurnHearsWhatTheDriverSaysAndEndsWithIt) {
    auto& recognizer = Install(true);
    EXPECT_EQ(service->SpeechRecognitionPermission(), games::PermissionStatus::Authorized);
    EXPECT_EQ(service->MicrophonePermission(), games::PermissionStatus::Authorized);
    auto& speech = Controller();
    ASSERT_TRUE(speech.IsSpeechAvailable());
    speech.StartListening();
    EXPECT_TRUE(SpeechRecognition::IsRecognizing());
    // The size is read once the turn has started, and the game's controller is what started it.
    EXPECT_EQ(recognizer.RecordingBufferSize(), 512);
    SpeechRecognition::FeedText("Mi");
    SpeechRecognition::FeedText("Mia");
    // Both the partial and the longer text arrive in order, with no frame stepped between feeding
    // and hearing.
    EXPECT_EQ(heard, (std::vector<std::string>{"Mi", "Mia"}));
    EXPECT_FALSE(speech.Result().has_value()) << "no outcome while listening";
    speech.StopListening();
    // Recognition finishes apart from the frames, so the test first waits for it and then runs
    // frames until the controller has taken over the outcome. The last text, "Mia", becomes the
    // recognized speech.
    recognizer.WaitUntilRecognized();
    RunUntil([&] { return speech.Result().has_value(); }, 10);
    ASSERT_TRUE(speech.Result().has_value());
    EXPECT_TRUE(speech.Result()->IsSuccess);
    EXPECT_EQ(speech.Result()->RecognizedSpeech, "Mia");

    // A second turn starts afresh, and the game's leaving releases the recognizer.
    speech.StartListening();
    // Starting again clears the old outcome, so "Mia" cannot be taken for the second turn's
    // answer.
    EXPECT_FALSE(speech.Result().has_value());
    speech.Dispose();
    EXPECT_FALSE(SpeechRecognition::IsRecognizing());
    SpeechRecognition::FeedText("after the game");
    // Still the two texts of the first turn, "Mi" and "Mia"; what was fed after Dispose() is not
    // added.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AppSpeechRecognitionTest, AMicrophoneThatFailsToOpenEndsTheTurnWithItsError) {
    // The microphone exists and both permissions are granted, so the failure shows only when the
    // source is opened.
    Install(true, false);
    auto& speech = Controller();
    speech.StartListening();
    speech.StopListening();
    Step();
    // ASSERT rather than EXPECT, because the next lines dereference the result.
    ASSERT_TRUE(speech.Result().has_value());
    EXPECT_FALSE(speech.Result()->IsSuccess);
    EXPECT_EQ(speech.Result()->ErrorMessage, "No microphone");
}

// The recognizer hears English only: a question made while the app speaks another language gets
// one that never listens, and one made after switching back listens again.
TEST_F(AppSpeechRecognitionTest, TheQuestionsListenInEnglishOnly) {
    Install(true);
    auto texts = std::make_shared<ui::localization::testing::BracketTexts>();
    // The factory is built once and keeps the shared texts, so each make() below sees the language
    // set just before it.
    auto make = QuestionSpeechRecognition(engine::New<services::web::testing::FixedConnection>(), texts);
    // English comes last to show that the earlier refusals do not stick to the factory.
    for (auto [language, listens] : {std::pair{services::localization::Language::Spanish, false},
                                     {services::localization::Language::Arabic, false},
                                     {services::localization::Language::English, true}}) {
        SCOPED_TRACE(engine::EnumName(language));
        texts->language = language;
        auto speech = make();
        EXPECT_EQ(speech->IsSpeechAvailable(), listens);
        speech->Initialize();
        speech->StartListening();
        EXPECT_EQ(SpeechRecognition::IsRecognizing(), listens);
        speech->StopListening();
        // Ends the turn completely, so the next language starts with the recognizer idle and
        // IsRecognizing() speaks for that question alone.
        speech->Dispose();
    }
}

}  // namespace
}  // namespace app
