// What transition templates report: their events with the transition's origin and the device's
// readiness, the answers heard, and the split test once per install or per screen shown.
#include "flows/transitions/transition_analytics.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "transitions_fixture.hpp"

namespace flows::transitions::testing {
namespace {

// Keeps the events in the order sent, repeats included, so that a test can look up the latest of a
// name.
class RecordedEvents final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        events.emplace_back(eventName, data);
    }
    std::string TypeName() const override { return "RecordedEvents"; }
    std::vector<std::pair<std::string, integrations::EventData>> events;
};

class DeviceVolume final : public integrations::ISystemVolume {
public:
    float Volume() const override { return volume; }
    float volume = 0.6f;
};

// Only the sound level varies in these tests; the music level is fixed and fades are ignored.
class AppVolume final : public IAudioVolume {
public:
    float SoundsVolume() const override { return sounds; }
    float MusicVolume() const override { return 1; }
    void FadeSoundsVolume(float) override {}
    void FadeMusicVolume(float) override {}
    float sounds = 0.8f;
};

using Connection = services::web::testing::FixedConnection;

// Gives one status for both permissions and calls back within the request, so no test has to wait
// for an answer.
class GrantedPermissions final : public integrations::IPermissionManagerNative {
public:
    integrations::PermissionStatus SpeechRecognitionPermissionStatus() const override { return status; }
    integrations::PermissionStatus MicrophonePermissionStatus() const override { return status; }
    void RequestSpeechRecognitionPermission(integrations::PermissionCallback callback) override { callback(status); }
    void RequestMicrophonePermission(integrations::PermissionCallback callback) override { callback(status); }
    integrations::PermissionStatus status = integrations::PermissionStatus::Authorized;
};

class TransitionAnalyticsTest : public TransitionsTest {
protected:
    void SetUp() override {
        TransitionsTest::SetUp();
        // Statistic and SpeechRecognition are static and outlive a test. They are reset here and
        // again in TearDown, so that no service or listener of one test reaches the next.
        integrations::Statistic::Reset();
        integrations::Statistic::AddAnalyticService(recorded);
        integrations::SpeechRecognition::Reset();
        integrations::SpeechRecognition::Use(std::make_unique<integrations::NullSpeechRecognitionNative>(),
                                             std::make_unique<GrantedPermissions>());
        auto settings = std::make_shared<TransitionSettings>();
        settings->Id = "speech_view";
        auto flow = std::make_shared<Flow>("speech_flow");
        // The origin, the flow id and the view id set here are the values that the events are
        // expected to carry.
        context = TransitionContext(MakeTransition(TransitionIds::GamesIn, "memory_cards"), settings, flow);
    }
    void TearDown() override {
        integrations::Statistic::Reset();
        integrations::SpeechRecognition::Reset();
        TransitionsTest::TearDown();
    }
    template <class T>
    engine::Ref<T> Make() {
        auto service = engine::New<T>();
        // Qualified so that it also works for a service whose own Construct hides this one. Such a
        // service still needs its own call afterwards, made by the test.
        service->TransitionAnalyticsService::Construct(context, device, app, connection);
        return service;
    }
    // Searches from the newest event back. The reference points into the recorded list, so it
    // holds only until the next event is sent, which may move the entries.
    const integrations::EventData& Last(const std::string& name) const {
        for (auto it = recorded->events.rbegin(); it != recorded->events.rend(); ++it)
            if (it->first == name) return it->second;
        // A missing event fails the test by name instead of handing back data that does not exist.
        throw std::out_of_range("no event " + name);
    }

    std::shared_ptr<RecordedEvents> recorded = std::make_shared<RecordedEvents>();
    std::shared_ptr<DeviceVolume> device = std::make_shared<DeviceVolume>();
    std::shared_ptr<AppVolume> app = std::make_shared<AppVolume>();
    engine::Ref<Connection> connection = engine::New<Connection>();
    TransitionContext context;
};

TEST_F(TransitionAnalyticsTest, EventsCarryTheTransitionTheSoundLevelAndTheTimeSinceTheStart) {
    auto service = Make<TransitionAnalyticsService>();
    service->SendStartEvent("intro", 2);
    const auto& start = Last("transition_start");
    EXPECT_EQ(start["from"], "memory_cards");
    EXPECT_EQ(start["place_name"], "intro");
    EXPECT_EQ(start["flow_id"], "speech_flow");
    EXPECT_EQ(start["view_id"], "speech_view");
    // The device is at 0.6 and the app at 0.8; the device's level is the one reported.
    EXPECT_FLOAT_EQ(start["sound_level"].get<float>(), 0.6f);
    EXPECT_EQ(start["speech_state"], true);
    EXPECT_EQ(start["score"], 2);

    // 207 frames of a sixtieth make 3.45 s, and the short step after them brings it to 3.456 s.
    // The event must therefore report 3.46, rounded to two decimals rather than cut off.
    for (int frame = 0; frame < 207; ++frame) runtime->Step(1.0f / 60);  // 3.45 s
    runtime->Step(0.006f);
    service->SendEndedEvent("intro", 3);
    EXPECT_DOUBLE_EQ(Last("transition_ended")["time"].get<double>(), 3.46);
    service->SendActionClickEvent("intro", "skip");
    const auto& click = Last("action_button_click");
    EXPECT_EQ(click["action"], "skip");
    // A click carries the action but no score, unlike the start event.
    EXPECT_FALSE(click.contains("score"));

    struct Case {
        float device, app, level;
        bool reachable, speech;
    };
    // A nearly silent device, 0.005, or a nearly silent app, 0.01, is reported as level 0 however
    // loud the other is. The middle case keeps the level at 0.6 but loses its connection, which
    // alone turns the speech state off.
    for (const Case& c :
         {Case{0.005f, 0.8f, 0, true, true}, Case{0.6f, 0.8f, 0.6f, false, false}, Case{0.9f, 0.01f, 0, true, true}}) {
        device->volume = c.device;
        app->sounds = c.app;
        connection->reachable = c.reachable;
        service->SendStartEvent("intro", 0);
        EXPECT_FLOAT_EQ(Last("transition_start")["sound_level"].get<float>(), c.level) << c.device << " " << c.app;
        EXPECT_EQ(Last("transition_start")["speech_state"], c.speech);
    }
}

TEST_F(TransitionAnalyticsTest, TheListeningTransitionReportsTheAnswersHeardSinceItsLastStep) {
    auto service = Make<SpeechRecognitionTransitionAnalyticsService>();
    // Make has run only the shared Construct; this one belongs to the listening service and has to
    // follow it.
    service->Construct();
    integrations::SpeechRecognition::OnResult().Raise("cat");
    // Reporting a step uses up the answers heard so far: the cat must not turn up again in the
    // ended event.
    service->SendFlowEvent("question", "asked", 1);
    EXPECT_EQ(Last("transition_flow")["state"], "asked");
    // An empty result is not an answer and must be left out of the list.
    integrations::SpeechRecognition::OnResult().Raise("");
    integrations::SpeechRecognition::OnResult().Raise("dog");
    service->SendEndedEvent("question", 1);
    const auto& ended = Last("transition_ended");
    EXPECT_EQ(ended["speech_recognition"], true);
    EXPECT_EQ(ended["answer_list"], integrations::EventData::array({"dog"}));
    // The ended event was given no state; it repeats the one from the last flow event.
    EXPECT_EQ(ended["state"], "asked");

    service->Dispose();
    // Nothing is heard after disposal. The dog is still listed, so sending the ended event did not
    // clear the answers.
    integrations::SpeechRecognition::OnResult().Raise("bird");
    EXPECT_EQ(service->Answers(), std::vector<std::string>{"dog"});
}

TEST_F(TransitionAnalyticsTest, TheSplitTestIsSentOncePerSaveKeyOrOnEveryScreenShown) {
    auto provider = JsonSettings(R"({"TransitionsFlow": {"Flows": [], "SplitGroup": "b", "SplitName": "covers"}})");
    auto once = engine::New<TransitionSplitTestService>();
    // With both flags set the test goes out on the show, and the direct call after it adds nothing
    // under the same save key.
    once->Construct(provider, "transition_split_sent", true, true);
    once->OnShowAsync().Forget();
    once->SendSplitTestEvent();
    EXPECT_EQ(Count("Send test event: Group: b, Name: covers"), 1);

    auto screen = engine::New<screens::ScreenController>();
    screen->Construct({}, std::nullopt);
    auto every = engine::New<TransitionSplitTestService>();
    // Uses the key under which the first service has already sent. With both flags off that must
    // not hold this one back.
    every->Construct(provider, "transition_split_sent", false, false);
    auto handler = engine::New<TransitionSplitTestScreenHandler>();
    handler->Construct(screen, every);
    handler->Initialize();
    every->OnShowAsync().Forget();  // not on show: only when a screen is shown
    screen->Show();
    screen->Show();
    // One from the first service and one for each of the two shows. Showing the same screen again
    // counts anew.
    EXPECT_EQ(Count("Send test event: Group: b, Name: covers"), 3);
    handler->Dispose();
    // The handler no longer listens once disposed, so this show leaves the count at 3.
    screen->Show();
    EXPECT_EQ(Count("Send test event: Group: b, Name: covers"), 3);

    auto installer = std::make_shared<TransitionSplitTestServiceInstaller>();
    engine::Container container;
    // An installer with nothing filled in is refused when it is installed, not later when the
    // service is first used.
    EXPECT_THROW(installer->Install(container), std::invalid_argument);
}

}  // namespace
}  // namespace flows::transitions::testing
