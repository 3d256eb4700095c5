// The shipped speech practice, offered at game selection to a family that answered the parents'
// check-in and has played a while: past its proposal and the gate, the child is greeted, the
// microphone asked for, and each page walked by touch while the driver's `say` is the child's
// voice, to Tibo's great job and the games again, the microphone off. Refused, the first word says
// the child cannot be heard and closes the practice.
#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enums.hpp"
#include "core/conditions/survey_register.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/localization/localization_system.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace driver {
namespace {

using integrations::SpeechRecognition;

// A microphone that hears nothing: what is heard comes from the driver's `say`.
class SilentMicrophone final : public integrations::ISampleSource {
public:
    bool Open() override { return true; }
    void Start() override {}
    void Stop() override {}
    void Read(std::vector<int16_t>&) override {}
};

class SpeechPracticeTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // Online, as listening needs.
        server.Start();
        options.backendUrl = server.Url();
        SpeechRecognition::Reset();
    }
    void TearDown() override {
        SpeechRecognition::Reset();
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    std::unique_ptr<app::Application> Launch() {
        auto application = std::make_unique<app::Application>(options, Offscreen(5));
        // The computer as one with a quiet microphone, whatever it has.
        SpeechRecognition::Use(
            std::make_unique<integrations::DesktopSpeechRecognition>(std::make_unique<SilentMicrophone>()),
            std::make_unique<integrations::DesktopPermissionManager>(nullptr, true));
        return application;
    }
    // The answer the parent gave to the system's two questions on an earlier launch.
    void AnswerThePermissions(integrations::PermissionStatus status) {
        engine::PreferenceStore store(folder);
        foundation::PlayerPrefs::Use(&store);
        for (auto key :
             {integrations::DesktopPermissionManager::SpeechKey, integrations::DesktopPermissionManager::MicrophoneKey})
            foundation::PlayerPrefs::Store().SetInt(key, static_cast<int32_t>(status));
        foundation::PlayerPrefs::Use(nullptr);
        store.Flush();
    }
    // Six levels played, the check-in answered, and a second launch: the third offers the practice.
    void PlayAWhile() {
        {
            auto application = Launch();
            Session session(*application, out);
            Run(session, "until game_selection_screen\nopen MemoryCards\nplay 6\nleave\nwait 1\n", "play");
        }
        app::testing::SetSurveyStatus(folder, "parents_checkin", core::conditions::SurveyStatus::Completed);
        auto application = Launch();
        Session session(*application, out);
        Run(session, "until game_selection_screen\nwait 2\n", "second");
    }
    static std::string Shot(const std::string& name) {
        const char* pictures = std::getenv("PELLO_PICTURES");
        if (!pictures) return "";
        return "shot " + (std::filesystem::path(pictures) / (name + ".png")).string() + "\n";
    }
    // The practice's proposal, the gate, and its greeting with its continue.
    std::string ToTheFirstPages() const {
        return "until proposal_screen flow_id=speech_practice\nwait 1.5\ntap ConfirmButton\n"
               "until take_survey_button_tap\nwait 0.5\n" +
               YearTaps(30) + "until in_app_survey_question_screen question_id=speech_greeting\nwait 8.5\n" +
               Shot("speech_greeting") + "tap Continue\n" +
               "until in_app_survey_question_screen question_id=speech_introduction\nwait 1\n" +
               Shot("speech_introduction") + "tap Continue\n" +
               "until in_app_survey_question_screen question_id=speech_permission\nwait 1\n" +
               Shot("speech_permission") + "tap Allow\n";
    }
    // The parameters of the last event of that name the driver printed whose `key` holds `value`
    // (any, without a key).
    nlohmann::json Sent(const std::string& name, const std::string& key = "", const std::string& value = "") const {
        std::istringstream lines(out.str());
        nlohmann::json found;
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_discarded() && event.is_object() && event.value("event", "") == name &&
                (key.empty() || event["params"].value(key, "") == value))
                found = event["params"];
        }
        return found;
    }
    // The completed event of one question.
    nlohmann::json Completed(const std::string& question) const {
        return Sent("in_app_survey_question_completed", "question_id", question);
    }

    // The menu scene's audio controller, which the question pages play their sounds through.
    static core::audio::AudioController* MenuAudio() {
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            if (auto* audio = scene->Find("Audio"); audio && scene->Name() == "MenuScene")
                return audio->GetComponent<core::audio::AudioController>();
        return nullptr;
    }
    // The speech transition's own audio controller, while it shows.
    static core::audio::AudioController* TransitionAudio() {
        for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
            if (auto* root = scene->Find("SpeechTransition"))
                if (auto* audio = root->GetComponentInChildren<core::audio::AudioController>()) return audio;
        return nullptr;
    }

    backend::BackendServer server;
};

TEST_F(SpeechPracticeTest, ThePracticeIsWalkedByTouchAndSpeechFromTheGreetingToTibosGreatJob) {
    AnswerThePermissions(integrations::PermissionStatus::Authorized);
    PlayAWhile();
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        ToTheFirstPages() +
            "until in_app_survey_question_screen question_id=say_hello\nwait 1\nsay hello Tibo\nwait 2.5\n" +
            Shot("speech_say_hello") + "tap Continue\n" +
            "until in_app_survey_question_screen question_id=speech_practice_kite\nwait 3.5\nsay kite\nwait 1\n" +
            Shot("speech_practice_listening") + "wait 6.5\n" + Shot("speech_practice_saved") + "tap Continue\n" +
            "until in_app_survey_question_screen question_id=speech_sound_cow\nwait 2.5\n" + Shot("speech_sound") +
            "tap Continue\nwait 0.5\nsay moo\nwait 0.5\n" + Shot("speech_sound_your_turn") + "tap Yes\n" +
            "until in_app_survey_question_screen question_id=speech_video_sun\nwait 3.5\n" + Shot("speech_video") +
            "tap Continue\nwait 0.5\nsay sun\nwait 0.5\ntap NextWord\n" +
            "until in_app_survey_question_screen question_id=speech_great_job\n",
        "practice");
    auto events = out.str();
    // Tibo's great job is heard as it begins.
    auto* menuAudio = MenuAudio();
    ASSERT_NE(menuAudio, nullptr);
    EXPECT_TRUE(session.FramesUntil(
        [&] {
            return menuAudio->IsSoundPlaying(engine::EnumKey(core::audio::CommonAudioEnum::Win_6),
                                             services::audio::AudioGroupType::Effects);
        },
        3));
    Run(session,
        "wait 1\n" + Shot("speech_great_job") + "until survey_completed flow_id=speech_practice\nwait 2\ntargets\n",
        "great job");
    const std::string ended = out.str();
    out.str(events + ended);
    EXPECT_EQ(Completed("speech_practice_kite").value("answer_list", nlohmann::json()), nlohmann::json::array({"kite"}))
        << out.str();
    EXPECT_EQ(Completed("speech_sound_cow").value("answer_1", ""), "yes");
    EXPECT_EQ(Completed("speech_video_sun").value("item_name", ""), "sun");
    EXPECT_FALSE(SpeechRecognition::IsRecognizing()) << "the microphone is off after the practice";
    EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << "back on the games";
}

// This computer's recognizer hears English only: in Spanish the practice is not offered.
TEST_F(SpeechPracticeTest, ThePracticeIsOfferedOnlyWhileTheAppSpeaksEnglish) {
    AnswerThePermissions(integrations::PermissionStatus::Authorized);
    PlayAWhile();
    {
        engine::PreferenceStore store(folder);
        foundation::PlayerPrefs::Use(&store);
        foundation::PlayerPrefs::Store().SetInt(services::localization::LocalizationSystem::PreferencesKey,
                                                static_cast<int32_t>(services::localization::Language::Spanish));
        foundation::PlayerPrefs::Use(nullptr);
        store.Flush();
    }
    auto application = Launch();
    Session session(*application, out);
    Run(session, "until game_selection_screen\nwait 3\n", "spanish");
    EXPECT_EQ(out.str().find(R"("flow_id":"speech_practice")"), std::string::npos) << out.str();
}

TEST_F(SpeechPracticeTest, WhereTheMicrophoneIsRefusedTheFirstWordSaysTheChildCannotBeHeardAndCloses) {
    AnswerThePermissions(integrations::PermissionStatus::Denied);
    PlayAWhile();
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        ToTheFirstPages() + "wait 1\n" + Shot("speech_permission_refused") + "tap OpenSettings\nwait 0.5\ntap Later\n" +
            "until in_app_survey_question_screen question_id=say_hello\nwait 3.5\ntap Continue\n"
            "until in_app_survey_question_screen question_id=speech_practice_kite\nwait 1\n" +
            Shot("speech_practice_refused") + "tap Later\nwait 2\ntargets\n",
        "refused");
    EXPECT_EQ(Completed("speech_practice_kite").value("answer_list", ""), "(none)") << out.str();
    EXPECT_FALSE(SpeechRecognition::IsRecognizing());
    EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << "the practice closed back to the games";
    EXPECT_EQ(Sent("game_selection_screen").value("from", ""), "Survey") << "the games know they come after it";
    EXPECT_EQ(application->GetWindow().Orientation(), engine::ScreenOrientation::Landscape) << "the screen turned back";
}

// Each listening page skipped while the child speaks: the microphone is off on the
// page that follows, nothing is logged as an error, and the practice still ends on the games.
TEST_F(SpeechPracticeTest, EachListeningPageSkippedWhileTheChildSpeaksTurnsTheMicrophoneOff) {
    AnswerThePermissions(integrations::PermissionStatus::Authorized);
    PlayAWhile();
    auto application = Launch();
    Session session(*application, out);
    const int errors = engine::Log::ErrorCount();
    Run(session, ToTheFirstPages() + "until in_app_survey_question_screen question_id=say_hello\nwait 1\nsay hello\n",
        "hello");
    EXPECT_TRUE(SpeechRecognition::IsRecognizing()) << "say hello listens at once";
    struct Leaving {
        const char* page;
        std::string script;
        const char* next;
    };
    for (const Leaving& leaving :
         {Leaving{"say hello, skipped", "tap Skip\n", "speech_practice_kite"},
          Leaving{"practice, skipped while listening", "wait 3.5\nsay ki\ntap Skip\n", "speech_sound_cow"},
          Leaving{"sound, skipped", "wait 2.5\ntap Continue\nwait 0.5\nsay moo\ntap Skip\n", "speech_video_sun"},
          Leaving{"video, skipped", "wait 3.5\ntap Continue\nwait 0.5\nsay sun\ntap Skip\n", "speech_great_job"}}) {
        SCOPED_TRACE(leaving.page);
        Run(session,
            leaving.script + "until in_app_survey_question_screen question_id=" + leaving.next + "\nwait 0.5\n",
            leaving.page);
        EXPECT_FALSE(SpeechRecognition::IsRecognizing()) << "on " << leaving.next;
    }
    Run(session, "until survey_completed flow_id=speech_practice\nwait 2\ntargets\n", "end");
    EXPECT_TRUE(Lists("GameSelector_memory_cards/Content"));
    EXPECT_FALSE(SpeechRecognition::IsRecognizing());
    EXPECT_EQ(engine::Log::ErrorCount(), errors) << "nothing went wrong on the way";
}

// The practice left at each of its pages in turn, one launch each: a game opened over the page
// (as the game launcher opens one for a tapped push) and left for game selection. Each time the
// microphone is off, nothing is logged as wrong, and the app's counts on game selection are those
// that leaving it on the greeting left.
TEST_F(SpeechPracticeTest, LeftAtEachPageThePracticeKeepsNothingAndTheMicrophoneIsOff) {
    AnswerThePermissions(integrations::PermissionStatus::Authorized);
    PlayAWhile();
    const int errors = engine::Log::ErrorCount();
    auto page = [](const char* question) {
        return std::string("until in_app_survey_question_screen question_id=") + question + "\n";
    };
    // Each page, and the way on to it from the one before.
    const std::vector<std::pair<const char*, std::string>> pages = {
        {"greeting", page("speech_greeting") + "wait 1\n"},
        {"introduction", "wait 7.5\ntap Continue\n" + page("speech_introduction") + "wait 1\n"},
        {"permission", "tap Continue\n" + page("speech_permission") + "wait 1\n"},
        {"say hello", "tap Allow\n" + page("say_hello") + "wait 1\nsay hello\n"},
        {"practice", "wait 2.5\ntap Continue\n" + page("speech_practice_kite") + "wait 3.5\nsay ki\n"},
        {"sound",
         "wait 6.5\ntap Continue\n" + page("speech_sound_cow") + "wait 2.5\ntap Continue\nwait 0.5\nsay moo\n"},
        {"video", "tap Yes\n" + page("speech_video_sun") + "wait 3.5\ntap Continue\nwait 0.5\nsay sun\n"},
        {"great job", "tap NextWord\n" + page("speech_great_job") + "wait 0.5\n"}};
    const std::string leave = "open MemoryCards\nwait 1\nleave\nuntil game_selection_screen\nwait 2\n";
    std::optional<app::LiveStats> first;
    for (size_t left = 0; left < pages.size(); ++left) {
        SCOPED_TRACE(pages[left].first);
        auto application = Launch();
        Session session(*application, out);
        // The gate's year is read from the app's clock.
        std::string walk =
            "until proposal_screen flow_id=speech_practice\nwait 1.5\ntap ConfirmButton\n"
            "until take_survey_button_tap\nwait 0.5\n" +
            YearTaps(30);
        for (size_t shown = 0; shown <= left; ++shown) walk += pages[shown].second;
        Run(session, walk + leave, pages[left].first);
        EXPECT_FALSE(SpeechRecognition::IsRecognizing());
        EXPECT_TRUE(Session::InGameSelection());
        app::LiveStats now = session.SettledStats();
        if (!first) {
            first = now;
            continue;
        }
        EXPECT_EQ(now.objects, first->objects);
        EXPECT_EQ(now.tasks, first->tasks);
        EXPECT_EQ(now.tweens, first->tweens);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errors) << "nothing went wrong on the way";
}

// Between games, where the testers' settings choose the speech transition for the way out: its
// first video plays, the child's turn listens, the tick and the invitation follow, and the games
// come back; the next way out plays the next video, and a close ends it at once.
TEST_F(SpeechPracticeTest, BetweenGamesTheSpeechTransitionPlaysAVideoListensAndGoesBackToTheGames) {
    nlohmann::json flow = {
        {"Flows", {{{"Id", "speech"}, {"SettingId", "speech"}}}}, {"SplitGroup", nullptr}, {"SplitName", nullptr}};
    nlohmann::json settings = nlohmann::json::array();
    for (auto [transition, prefab] : {std::pair<std::string, std::string>{"default", "transitions/fade"},
                                      {"introduction", "transitions/introduction"},
                                      {"games_in", "transitions/game"},
                                      {"cross_level", "transitions/game"}})
        settings.push_back({{"Id", "speech"}, {"TransitionId", transition}, {"PrefabId", prefab}});
    settings.push_back({{"Id", "speech"},
                        {"TransitionId", "games_out"},
                        {"PrefabId", "transitions/speech"},
                        {"ViewSettings",
                         {{"LocalizationKeys", nlohmann::json::array()},
                          {"VideoAvailableLanguages", {"English", "Spanish", "Arabic"}},
                          {"VideoIdsOrdered", {"hello", "kite"}}}}});
    DevelopmentSettings({{"TransitionsFlow", flow}, {"TransitionSettings", settings}});
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 2\ntap MenuButton\n"
        "until transition_start place_name=hello score=1\nwait 1.5\n" +
            Shot("speech_transition_video") + "wait 2\n" + Shot("speech_transition_listening"),
        "first video");
    // The recording's reward sound, then Tibo's invitation back, each heard in its own audio group.
    auto* audio = TransitionAudio();
    ASSERT_NE(audio, nullptr);
    using core::audio::CommonAudioEnum;
    EXPECT_TRUE(session.FramesUntil(
        [&] {
            return audio->IsSoundPlaying(engine::EnumKey(CommonAudioEnum::Win_7),
                                         services::audio::AudioGroupType::Effects);
        },
        20));
    Run(session, "wait 0.3\n" + Shot("speech_transition_recorded"), "recorded");
    EXPECT_TRUE(session.FramesUntil(
        [&] {
            return audio->IsSoundPlaying(engine::EnumKey(CommonAudioEnum::Awesome_lets_go_back_to_the_game),
                                         services::audio::AudioGroupType::Voice,
                                         services::localization::Language::English);
        },
        10));
    Run(session,
        "until transition_ended place_name=hello\nuntil game_selection_screen\nwait 1\n"
        "open MemoryCards\nwait 2\ntap MenuButton\nuntil transition_start place_name=kite score=2\n"
        "wait 3\ntap Close\nuntil action_button_click action=close\nuntil transition_ended place_name=kite\n"
        "until game_selection_screen\nwait 1\ntargets\n",
        "between games");
    EXPECT_TRUE(Lists("GameSelector_memory_cards/Content")) << out.str();
}

// As shipped, speech practice between games is for a family that let the app hear their child: on
// the way out of a game, once a day; other ways out keep the games' own transition.
TEST_F(SpeechPracticeTest, AsShippedTheSpeechTransitionFollowsAGameOnceADayWhereTheAppMayHearTheChild) {
    const std::string leaveAGame = "open MemoryCards\nwait 2\ntap MenuButton\n";
    {
        auto application = Launch();
        Session session(*application, out);
        Run(session, "until game_selection_screen\nwait 1\n" + leaveAGame + "until game_selection_screen\nwait 1\n",
            "not heard");
    }
    EXPECT_EQ(out.str().find("transition_start"), std::string::npos) << "no microphone, no speech transition";

    AnswerThePermissions(integrations::PermissionStatus::Authorized);
    auto application = Launch();
    Session session(*application, out);
    Run(session,
        "until game_selection_screen\nwait 1\n" + leaveAGame +
            "until transition_start place_name=hello score=1\nwait 3\ntap Close\n"
            "until transition_ended place_name=hello\nuntil game_selection_screen\nwait 1\n",
        "heard");
    out.str("");
    Run(session, leaveAGame + "until game_selection_screen\nwait 1\n", "later that day");
    EXPECT_EQ(out.str().find("transition_start"), std::string::npos) << "once a day";
}

}  // namespace
}  // namespace driver
