// The speech practice transition's rules: the videos in their order and then at random but never
// the last one again, the day's count of showings, the equalizer's loop, and the settings the
// controller refuses.
#include "engine/data/json_data.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/video/video_player.hpp"
#include "flows/speech/speech_transition.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "services/testing/service_test.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/equalizer.hpp"

#include <gtest/gtest.h>

#include <set>

namespace flows::speech {
namespace {

// The tests rely on the fixture for the runtime they step, the log they search and a player store
// without earlier showings.
class SpeechTransitionTest : public services::testing::ServiceTest {};

// Keeps the analytics events the transition sends, as "name place score".
class RecordedAnalytics final : public transitions::ITransitionAnalyticsService,
                                public transitions::ITransitionSplitTestService {
public:
    // One list serves both interfaces, so the order of the split test event among the transition's
    // events can be checked too.
    std::vector<std::string> sent;
    void SendStartEvent(const std::string& place, int score) override {
        sent.push_back("start " + place + " " + std::to_string(score));
    }
    void SendEndedEvent(const std::string& place, int score) override {
        sent.push_back("ended " + place + " " + std::to_string(score));
    }
    // The action takes the place of the event's name, and no score follows.
    void SendActionClickEvent(const std::string& place, const std::string& action) override {
        sent.push_back(action + " " + place);
    }
    void SendSplitTestEvent() override { sent.push_back("split test"); }
};

// `root` is a plain pointer into the scene, so a Template must not be used after the SceneManager
// it was made from is gone.
struct Template {
    engine::SceneObject* root = nullptr;
    engine::Ref<SpeechTransitionScreenView> view;
    engine::Handle<core::audio::AudioController> audio;
};

// A transition's view with its parts, and the transition's own audio controller.
Template MakeTemplate(engine::SceneManager& scenes) {
    // Everything hangs under this one root. The video container and the listening view are
    // assigned by hand, as no installer runs here.
    auto& root = scenes.ActiveScene().CreateObject("SpeechTransition");
    auto& view = root.AddComponent<SpeechTransitionScreenView>();
    auto& video = scenes.ActiveScene().CreateObject("Video", &root);
    auto& container = video.AddComponent<VideoContainerView>();
    container._videoPlayer = engine::Handle<engine::VideoPlayer>(&video.AddComponent<engine::VideoPlayer>());
    view.VideoContainerView = engine::Handle<VideoContainerView>(&container);
    auto& listening = scenes.ActiveScene().CreateObject("Listening", &root);
    view.ListeningView = engine::Handle<ListeningView>(&listening.AddComponent<ListeningView>());
    auto& audio = scenes.ActiveScene().CreateObject("Audio", &root).AddComponent<core::audio::AudioController>();
    return {&root, engine::Ref<SpeechTransitionScreenView>(&view),
            engine::Handle<core::audio::AudioController>(&audio)};
}

transitions::TransitionContext Context(std::shared_ptr<transitions::TransitionViewSettings> viewSettings) {
    auto settings = std::make_shared<transitions::TransitionSettings>();
    settings->Id = "speech";
    settings->TransitionId = "games_out";
    settings->ViewSettings = std::move(viewSettings);
    // Only the settings are given; the speech controller has to get by without the other two
    // values.
    return {nullptr, settings, nullptr};
}

// Offers English and Spanish only, so any other language of the texts leads to the fallback.
std::shared_ptr<SpeechTransitionViewSettings> Videos(std::vector<std::string> ids) {
    auto settings = std::make_shared<SpeechTransitionViewSettings>();
    settings->VideoAvailableLanguages = {::services::localization::Language::English,
                                         ::services::localization::Language::Spanish};
    settings->VideoIdsOrdered = std::move(ids);
    return settings;
}

TEST_F(SpeechTransitionTest, VideosPlayInTheirOrderThenAtRandomButNeverTheLastOneAgain) {
    const std::vector<std::string> ids{"A", "B", "C"};
    // Nothing is stored yet, so the order begins at the first id; the third call uses it up.
    EXPECT_EQ(SpeechVideoOrder::ChooseNext(ids), "A");
    EXPECT_EQ(SpeechVideoOrder::ChooseNext(ids), "B");
    EXPECT_EQ(SpeechVideoOrder::ChooseNext(ids), "C");
    std::set<std::string> seen;
    std::string last = "C";
    // Each draw leaves out the id before it, so two of the three remain. If both are equally
    // likely, missing one of the three over forty draws is next to impossible, which keeps the
    // check on `seen` steady despite the chance.
    for (int i = 0; i < 40; ++i) {
        auto next = SpeechVideoOrder::ChooseNext(ids);
        // Three ordered showings came first, so i = 0 is the fourth.
        EXPECT_NE(next, last) << "showing " << i + 4;
        seen.insert(next);
        last = next;
    }
    EXPECT_EQ(seen.size(), 3u) << "each of the others comes up";
    // The random showings leave the stored index alone: it stays at 2, the position of "C".
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt(SpeechVideoOrder::LastOrderedIndexKey), 2);

    // A single video is shown every time; none at all is a fault of the settings.
    foundation::PlayerPrefs::Store().DeleteAll();
    // With a single id the rule against repeats gives way, since there is nothing else to choose.
    // The loop covers the ordered showing and two after it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SpeechVideoOrder::ChooseNext({"only"}), "only");
    EXPECT_THROW(SpeechVideoOrder::ChooseNext({}), std::logic_error);
}

TEST_F(SpeechTransitionTest, TheDaysShowingsAreCountedFromOneEachDay) {
    using namespace std::chrono;
    // The day starts at 09:00 here, so 3 and 14 hours more give 12:00 and 23:00 of the same day,
    // and 16 hours more give 01:00 of the next. The count follows the calendar day: it is back at
    // one only 16 hours after the first showing, not after a full 24.
    const auto monday = sys_days{year{2027} / January / 4} + hours(9);
    EXPECT_EQ(SpeechVideoOrder::CountShowing(monday), 1);
    EXPECT_EQ(SpeechVideoOrder::CountShowing(monday + hours(3)), 2);
    EXPECT_EQ(SpeechVideoOrder::CountShowing(monday + hours(14)), 3) << "still Monday at 23:00";
    EXPECT_EQ(SpeechVideoOrder::CountShowing(monday + hours(16)), 1) << "Tuesday starts again";
}

// Played twice, one loop jumps; stopped while it waits, it ends quietly with the bars at rest.
TEST_F(SpeechTransitionTest, TheEqualizerLoopIsReplacedByTheNextAndEndsQuietlyWhenStopped) {
    engine::SceneManager scenes(*runtime);
    engine::TweenSystem tweens(*runtime);
    auto& object = scenes.ActiveScene().CreateObject("Listening");
    auto& equalizer = object.AddComponent<ui::tools::Equalizer>();
    auto& controller = object.AddComponent<ManualEqualizerController>();
    controller._equalizer = engine::Handle<ui::tools::Equalizer>(&equalizer);
    auto first = controller.PlayAsync();
    // No frame passes between the two calls, so the first loop is replaced before it has run for
    // any time.
    auto second = controller.PlayAsync();
    StepFor(0.1f);
    EXPECT_TRUE(first.IsDone()) << "the first loop gave way";
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(equalizer.AnimationActive());
    StepFor(0.6f);
    controller.Stop();
    StepFor(0.1f);
    EXPECT_TRUE(second.IsDone());
    // Result rethrows what a task failed with, so this catches a loop that lets its cancellation
    // out as an exception; IsDone alone would not show it.
    EXPECT_NO_THROW(second.Result()) << "a stop is no failure";
    EXPECT_FALSE(equalizer.AnimationActive());
    EXPECT_FALSE(controller.IsPlaying());
}

TEST_F(SpeechTransitionTest, SpeechTransitionViewSettingsAreReadByTheirVideoIds) {
    // The registered kinds are static, so they are cleared before and after the test; otherwise
    // this registration would carry over into other tests.
    transitions::TransitionSettingsReader::Reset();
    SpeechTransitionViewSettings::Register();
    auto data = engine::JsonData::Parse(
        R"({"LocalizationKeys": [], "VideoAvailableLanguages": ["English", "Spanish"], "VideoIdsOrdered": ["hello", "ball"]})");
    // The JSON names no type, so the reader has to choose the kind by the fields present. Had it
    // chosen another kind, the cast would give null and the ASSERT would stop the test before the
    // fields are read.
    auto settings = std::dynamic_pointer_cast<SpeechTransitionViewSettings>(
        transitions::TransitionSettingsReader::ReadViewSettings(data));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->VideoIdsOrdered, (std::vector<std::string>{"hello", "ball"}));
    EXPECT_EQ(settings->VideoAvailableLanguages,
              (std::vector<::services::localization::Language>{::services::localization::Language::English,
                                                               ::services::localization::Language::Spanish}));
    transitions::TransitionSettingsReader::Reset();
}

TEST_F(SpeechTransitionTest, TheControllerRefusesWhatItLacksAndSettingsOfAnotherKind) {
    engine::SceneManager scenes(*runtime);
    auto made = MakeTemplate(scenes);
    auto texts = std::make_shared<ui::localization::testing::BracketTexts>();
    auto analytics = engine::New<RecordedAnalytics>();
    // Answers at once with the key itself; the test ends at construction, so no real video is
    // needed.
    SpeechVideoLoader load = [](std::string key) { return engine::Task<std::string>::FromResult(key); };
    // Makes a new controller for each try and turns the outcome into text: the message of
    // std::invalid_argument, or "accepted" if nothing was thrown. An exception of another type
    // passes through and fails the test.
    auto refused = [&](auto&& construct) {
        auto controller = engine::New<SpeechTransitionScreenController>();
        try {
            construct(*controller);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // Each of these tries leaves out exactly one argument and expects that argument's name as the
    // whole message.
    EXPECT_EQ(refused([&](auto& c) {
                  c.Construct(nullptr, Context(Videos({"a"})), texts, made.audio, analytics, analytics, load);
              }),
              "screenView");
    EXPECT_EQ(refused([&](auto& c) {
                  c.Construct(made.view, Context(Videos({"a"})), nullptr, made.audio, analytics, analytics, load);
              }),
              "localizationSystem");
    EXPECT_EQ(refused([&](auto& c) {
                  c.Construct(made.view, Context(Videos({"a"})), texts, {}, analytics, analytics, load);
              }),
              "audioController");
    EXPECT_EQ(refused([&](auto& c) {
                  c.Construct(made.view, Context(Videos({"a"})), texts, made.audio, nullptr, analytics, load);
              }),
              "transitionAnalyticsService");
    EXPECT_EQ(refused([&](auto& c) {
                  c.Construct(made.view, Context(Videos({"a"})), texts, made.audio, analytics, nullptr, load);
              }),
              "splitTestService");
    // All the parts are present this time, but the view settings are of the plain base type, which
    // holds no videos.
    auto other = refused([&](auto& c) {
        c.Construct(made.view, Context(std::make_shared<transitions::TransitionViewSettings>()), texts, made.audio,
                    analytics, analytics, load);
    });
    // Only this part of the message is looked for, as the rest depends on the type that was
    // passed; a failure prints it in full.
    EXPECT_NE(other.find("Expected SpeechTransitionViewSettings but got "), std::string::npos) << other;
}

// A language without its videos is shown the English ones; a video that cannot be had ends the
// transition as if finished, with its ended event.
TEST_F(SpeechTransitionTest, AVideoThatCannotBeHadEndsTheTransitionAsIfFinished) {
    engine::SceneManager scenes(*runtime);
    engine::TweenSystem tweens(*runtime);
    auto made = MakeTemplate(scenes);
    auto texts = std::make_shared<ui::localization::testing::BracketTexts>();
    // Arabic is not among the languages that Videos offers.
    texts->language = ::services::localization::Language::Arabic;
    auto analytics = engine::New<RecordedAnalytics>();
    std::vector<std::string> asked;
    // The loader refers to `asked`, so the list is declared before both the loader and the
    // controller. The failure arrives through the returned task, not as a throw from the loader
    // itself.
    SpeechVideoLoader load = [&](std::string key) {
        asked.push_back(key);
        return engine::Task<std::string>::FromException(std::make_exception_ptr(std::runtime_error("no such video")));
    };
    auto controller = engine::New<SpeechTransitionScreenController>();
    controller->Construct(made.view, Context(Videos({"hello", "ball"})), texts, made.audio, analytics, analytics, load);
    // The video and its language are settled by Construct, before anything is shown.
    EXPECT_EQ(controller->CurrentVideoId(), "hello");
    EXPECT_EQ(controller->VideoLanguage(), ::services::localization::Language::English);
    auto shown = controller->ShowAsync();
    // Waiting begins while the show may still be running; both have to finish although no video
    // can play.
    auto waited = controller->WaitAsync();
    RunUntil([&] { return shown.IsDone() && waited.IsDone(); }, 120);
    // One request only: the key is made of the folder, the language and the id. English stands
    // where Arabic would, and "ball" is not tried in place of "hello".
    EXPECT_EQ(asked, std::vector<std::string>{"Speech/Videos/English/hello"});
    EXPECT_TRUE(Logged("no such video"));
    // There is no start event between the two: a video that failed to load ends without having
    // started.
    EXPECT_EQ(analytics->sent, (std::vector<std::string>{"split test", "ended hello 1"}));
    // Hiding must still work after the failed show and finish without an error.
    auto hidden = controller->HideAsync();
    RunUntil([&] { return hidden.IsDone(); }, 120);
    EXPECT_NO_THROW(hidden.Result());
    controller->Dispose();
}

}  // namespace
}  // namespace flows::speech
