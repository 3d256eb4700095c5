// Name tracing asks the child to say its name at the end of a level, and the talking buddy asks its
// questions during a call; both listen through the app's recognizer, online through the local
// backend: on a computer with a microphone, what the driver says while it listens is the child's
// answer, and the level's end reports it; without one the game does not listen and goes on.
#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace driver {
namespace {

using integrations::SpeechRecognition;

// A microphone that hears nothing: what is heard comes from the driver's `say`.
class QuietMicrophone final : public integrations::ISampleSource {
public:
    bool Open() override { return true; }
    void Start() override {}
    void Stop() override {}
    void Read(std::vector<int16_t>&) override {}
};

class GameSpeechTest : public app::testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        std::filesystem::remove_all(folder);
        options.width = 1280;
        options.height = 720;
        server.Start();
        options.backendUrl = server.Url();
        SpeechRecognition::Reset();
    }
    void TearDown() override {
        SpeechRecognition::Reset();
        server.Stop();
        AppFolderTest::TearDown();
    }
    // The parent granted the recognizer and the microphone on an earlier launch.
    void GrantPermissions() {
        std::filesystem::create_directories(folder);
        engine::PreferenceStore store(folder);
        foundation::PlayerPrefs::Use(&store);
        for (auto key :
             {integrations::DesktopPermissionManager::SpeechKey, integrations::DesktopPermissionManager::MicrophoneKey})
            foundation::PlayerPrefs::Store().SetInt(key,
                                                    static_cast<int32_t>(integrations::PermissionStatus::Authorized));
        foundation::PlayerPrefs::Use(nullptr);
        store.Flush();
    }
    // The running app's computer as one with a quiet microphone, whatever it has.
    static void UseQuietMicrophone() {
        SpeechRecognition::Use(
            std::make_unique<integrations::DesktopSpeechRecognition>(std::make_unique<QuietMicrophone>()),
            std::make_unique<integrations::DesktopPermissionManager>(nullptr, true));
    }
    // The parameters of the last "level_ended" the session printed.
    nlohmann::json LevelEnded() const {
        nlohmann::json found;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event.is_object() && event.value("event", "") == "level_ended")
                found = event["params"];
        }
        return found;
    }

    backend::BackendServer server;
    std::ostringstream out;
};

TEST_F(GameSpeechTest, NameTracingHearsTheNameTheDriverSaysAtTheEndOfTheLevel) {
    GrantPermissions();
    app::Application application(options, Offscreen(0));
    UseQuietMicrophone();
    Session session(application, out);
    session.Onboard("Mia");
    session.Run(ParseScript("open TraceChildName\nautoplay\n", "open"), "open");
    ASSERT_TRUE(session.FramesUntil([] { return SpeechRecognition::IsRecognizing(); }, 240))
        << "the game did not listen";
    session.Run(ParseScript("say Mia\nuntil level_ended\n", "say"), "say");
    auto ended = LevelEnded();
    EXPECT_EQ(ended.value("speech_state", false), true) << ended.dump();
    EXPECT_EQ(ended.value("recognized_speech", ""), "Mia") << ended.dump();
    EXPECT_FALSE(SpeechRecognition::IsRecognizing());
}

TEST_F(GameSpeechTest, TheTalkingBuddyHearsTheAnswerTheDriverSaysAndReportsItWhenTheCallEnds) {
    GrantPermissions();
    app::Application application(options, Offscreen(0));
    UseQuietMicrophone();
    Session session(application, out);
    session.Onboard("Mia");
    session.Run(ParseScript("open TalkingBuddy\n", "open"), "open");
    ASSERT_TRUE(session.FramesUntil([] { return SpeechRecognition::IsRecognizing(); }, 600))
        << "the buddy did not listen";
    session.Run(ParseScript("say I like cooking\nuntil level_ended\n", "say"), "say");
    auto ended = LevelEnded();
    EXPECT_EQ(ended.value("speech_state", false), true) << ended.dump();
    EXPECT_EQ(ended.value("recognized_speech", ""), "I like cooking") << ended.dump();
}

TEST_F(GameSpeechTest, WithoutAMicrophoneNameTracingDoesNotListenAndReportsSpeechUnavailable) {
    app::Application application(options, Offscreen(0));
    // This computer as one without a capture device, whatever it has.
    SpeechRecognition::Use(nullptr, nullptr);
    Session session(application, out);
    session.Onboard("Mia");
    session.Run(ParseScript("open TraceChildName\nplay 1\n", "play"), "play");
    auto ended = LevelEnded();
    EXPECT_EQ(ended.value("speech_state", true), false) << ended.dump();
    EXPECT_FALSE(ended.contains("recognized_speech")) << ended.dump();
}

}  // namespace
}  // namespace driver
