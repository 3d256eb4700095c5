// The listening questions of speech practice over a recognizer the test speaks for: the practice
// video's seven-second window after each play, its replays and what its completion reports; the
// popup where the microphone is refused; and a question whose video or sound cannot be had, which
// completes at once with its failure logged instead of waiting for ever.
#include "cmake/build_tree.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/sound/audio_system.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/video/video_player.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/store_review/system_volume.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/speech_listening_questions.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "screens/questions/tests/speech_fakes.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/video_controllers.hpp"

#include <gtest/gtest.h>

namespace screens::questions {
namespace {

// Counts its plays in place of playing: the test ends each video.
class CountedPractiseView final : public SpeechPractiseVideoQuestionView {
public:
    int plays = 0;
    void PlayVideo() override { ++plays; }
};

// Differs from the 1.0 given as the second volume in `volumes`, so a reported 0.5 cannot have come
// from that one alone.
struct HalfVolume final : integrations::ISystemVolume {
    float Volume() const override { return 0.5f; }
};

class SpeechListeningTest : public testing::QuestionViewTest {
protected:
    void SetUp() override {
        QuestionViewTest::SetUp();
        // The registered recognizer and permissions are static state, so each test starts from
        // none and those that need permissions call UsePermissions afterwards. TearDown resets
        // them again for whatever runs next.
        integrations::SpeechRecognition::Reset();
        logged = foundation::DevLog::AddUnhandledLogReceived(
            [this](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
                // Keeps errors only; messages of other levels do not count against the tests that
                // expect an exact number or none.
                if (level == foundation::LogType::Error) errors.push_back(message.text);
            });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does, or a later
        // log message would reach a dead object.
        foundation::DevLog::RemoveUnhandledLogReceived(logged);
        integrations::SpeechRecognition::Reset();
        QuestionViewTest::TearDown();
    }
    std::shared_ptr<games::ISpeechRecognitionController> Recognizer() {
        // Each call makes a new controller over the same two fakes, so the counts in `speech` add
        // up over the controllers of one test.
        return std::make_shared<games::GameSpeechRecognitionController>(speech, online);
    }
    static std::shared_ptr<VideoQuestionSettings> Word(int index) {
        auto settings = std::make_shared<VideoQuestionSettings>();
        // An index from zero into the view's settings: 0 or 1 for the practice view's two words,
        // and 0 where a view is given a single item.
        settings->ActiveVideoNumber = index;
        return settings;
    }
    // A practice view of two words, its listening and saved parts, its buttons and its popup.
    template <class TView>
    TView& PractiseView() {
        return MakeView<TView>({}, [this](TView& made, engine::SceneObject& root) {
            // Two words with default settings, and the player below gets no path either. The test
            // of the missing video depends on that, while the tests with CountedPractiseView never
            // start the player.
            made._videoViewSettings.resize(2);
            auto& video = Child(root, "Video");
            auto& player = video.AddComponent<engine::VideoPlayer>();
            auto& controller = video.AddComponent<ui::tools::VideoController>();
            controller.videoPlayer = engine::Handle<engine::VideoPlayer>(&player);
            made._videoPlayer = engine::Handle<engine::VideoPlayer>(&player);
            made._videoController = engine::Handle<ui::tools::VideoController>(&controller);
            made._listeningPartContainer = engine::Handle<engine::SceneObject>(&Child(root, "Listening"));
            made._savedPartContainer = engine::Handle<engine::SceneObject>(&Child(root, "Saved"));
            made._nextWordButton = engine::Handle<engine::Button>(&Button(root, "NextWord"));
            made._restartVideoButton = engine::Handle<engine::Button>(&Button(root, "Replay"));
            auto& popup = Child(root, "Popup");
            auto& settings = popup.AddComponent<OpenSettingsView>();
            settings._laterButton = engine::Handle<engine::Button>(&Button(popup, "Later"));
            // Starts closed, so a popup found open was opened by the question under test.
            popup.SetActive(false);
            made._informationPopup = engine::Handle<OpenSettingsView>(&settings);
        });
    }
    // Reaches the listeners even while `listening` is false, because the fake does not check it;
    // whether a report then counts is up to the controller.
    void Hear(const std::string& text) { speech->ResultReceived().Raise(text); }

    std::shared_ptr<testing::HeardSpeech> speech = std::make_shared<testing::HeardSpeech>();
    std::shared_ptr<testing::Online> online = std::make_shared<testing::Online>();
    testing::RecordingContext context;
    // The system volume is 0.5 and the second one 1.0; the practice video's completion is expected
    // to report 0.5 as its sound level.
    PlaybackVolumes volumes{std::make_shared<HalfVolume>(), [] { return 1.0f; }};
    foundation::LogListenerId logged = 0;
    std::vector<std::string> errors;
};

TEST_F(SpeechListeningTest, ThePractiseVideoListensSevenSecondsAfterEachPlayAndReportsWhatItHeard) {
    auto& view = PractiseView<CountedPractiseView>();
    auto controller = engine::New<SpeechPractiseVideoController>(&view, format, nullptr, Recognizer(), volumes,
                                                                 &context, "game_selection");
    Follow(*controller);
    controller->Initialize(Word(1));
    EXPECT_EQ(view.plays, 1);
    EXPECT_FALSE(speech->listening) << "not while the video plays";

    // The view only counts its plays, so the end of the video comes from the test, and it is this
    // event that opens the listening window.
    view._videoController->VideoFinished.Raise();
    EXPECT_TRUE(speech->listening);
    EXPECT_TRUE(view._listeningPartContainer->ActiveSelf());
    Hear("ca");
    Hear("cat");
    // Three of the seven seconds, so the replay below falls well inside the window.
    Wait(3);
    // A replay in the window stops listening and ends the window: no saved part after it.
    Tap(*view._restartVideoButton);
    EXPECT_FALSE(speech->listening);
    EXPECT_EQ(view.plays, 2);
    EXPECT_FALSE(view._listeningPartContainer->ActiveSelf());
    // 3 + 5 = 8 seconds since the first window opened, past its seven. Had the replay left that
    // window running, the saved part would be showing by now.
    Wait(5);
    EXPECT_FALSE(view._savedPartContainer->ActiveSelf());

    view._videoController->VideoFinished.Raise();
    // Stops at 6.9 seconds, still inside the window, and the next wait goes on to 7.1, just past
    // it. Time left over from the first window would have ended this one early.
    Wait(SpeechPractiseVideoController::ListeningSeconds - 0.1f);
    EXPECT_TRUE(speech->listening) << "a fresh window of seven seconds";
    Wait(0.2f);
    EXPECT_FALSE(speech->listening);
    EXPECT_TRUE(view._savedPartContainer->ActiveSelf());
    EXPECT_FALSE(view.SkipButton()->Owner().ActiveSelf());

    Tap(*view._nextWordButton);
    EXPECT_EQ(requests, std::vector<std::string>{"complete"});
    const auto& completed = controller->CompletedAnalytics();
    // Both reports came in the first window and none in the second, so a replay must keep what was
    // already heard.
    EXPECT_EQ(completed["answer_list"], (std::vector<std::string>{"ca", "cat"}));
    // Counts replays, not plays: the video was played twice, once of them by the replay button.
    EXPECT_EQ(completed["answer_0"], 1);
    EXPECT_FLOAT_EQ(completed["sound_level"].get<float>(), 0.5f);
    // Checked without a call to Complete, so the tap on the next word has to release the
    // recognizer itself, and exactly once.
    EXPECT_EQ(speech->disposed, 1) << "the microphone is let go with the question";
    EXPECT_TRUE(context.shown.empty());
}

// Back while the child speaks: the question is left with its microphone off and let go, and its
// window no longer saves the word later.
TEST_F(SpeechListeningTest, LeftByBackWhileListeningThePractiseVideoTurnsTheMicrophoneOff) {
    auto& view = PractiseView<CountedPractiseView>();
    auto controller = engine::New<SpeechPractiseVideoController>(&view, format, nullptr, Recognizer(), volumes,
                                                                 &context, "game_selection");
    Follow(*controller);
    controller->Initialize(Word(0));
    view._videoController->VideoFinished.Raise();
    ASSERT_TRUE(speech->listening);
    // Back only asks to leave, and the test then ends the question with Complete, as the owner of
    // the controller. The microphone is checked after both steps, so the assertions cover their
    // joint result.
    Tap(*view.backButton);
    EXPECT_EQ(requests, std::vector<std::string>{"back"});
    controller->Complete();
    EXPECT_FALSE(speech->listening);
    EXPECT_EQ(speech->disposed, 1);
    // 7.2 seconds outlasts the window that was open when back was tapped; a timer still running
    // would show the saved part in that time.
    Wait(SpeechPractiseVideoController::ListeningSeconds + 0.2f);
    EXPECT_FALSE(view._savedPartContainer->ActiveSelf());
    EXPECT_EQ(speech->started, 1) << "nothing listens again";
}

TEST_F(SpeechListeningTest, WhereTheMicrophoneIsRefusedThePractiseVideoExplainsAndLaterClosesTheFlow) {
    // The reference points into an object that SpeechRecognition now owns, so it must not be used
    // after the next Reset.
    auto& permissions = testing::UsePermissions();
    permissions.microphone = integrations::PermissionStatus::Denied;
    // The refusal is set in two places because there are two sources: the system permissions
    // registered above and the recognition service handed to the controller. They are separate
    // fakes and do not follow each other.
    speech->permission = games::PermissionStatus::Denied;
    auto& view = PractiseView<CountedPractiseView>();
    auto controller = engine::New<SpeechPractiseVideoController>(&view, format, nullptr, Recognizer(), volumes,
                                                                 &context, "game_selection");
    Follow(*controller);
    controller->Initialize(Word(0));
    EXPECT_EQ(view.plays, 0) << "the video stays on its first frame";
    EXPECT_TRUE(view._informationPopup->IsOpened());
    ASSERT_EQ(events->Of("information_pop_up").size(), 1u);
    EXPECT_EQ(events->Of("information_pop_up")[0]["type"], "cant_hear_kid");
    EXPECT_EQ(events->Of("settings_changed").size(), 2u);

    Wait(0.1f);
    Tap(*view._informationPopup->_laterButton);
    EXPECT_EQ(requests, std::vector<std::string>{"complete"});
    // With nothing listened to, the keys are still present and hold the text "(none)". The video
    // to repeat reports its missing answers as "none", without the brackets, so the two are not
    // interchangeable.
    for (auto* key : {"answer_list", "answer_0", "sound_level"})
        EXPECT_EQ(controller->CompletedAnalytics()[key], "(none)") << key;
    // The key is the window that the context gives as current, and the origin is the string passed
    // to the controller's constructor.
    EXPECT_EQ(context.shown, (std::vector<std::pair<std::string, std::string>>{{"GameSelection", "game_selection"}}));
}

// Neither the video's end nor the sound's would ever come: each question completes on its own
// within a frame or two, and says why in the log.
TEST_F(SpeechListeningTest, AQuestionWhoseVideoOrSoundIsMissingCompletesWithItsFailureLogged) {
    {
        SCOPED_TRACE("practice video");
        // The real view, not the counting one: PlayVideo has to run against a player without a
        // video for the failure to occur.
        auto& view = PractiseView<SpeechPractiseVideoQuestionView>();
        auto controller = engine::New<SpeechPractiseVideoController>(&view, format, nullptr, Recognizer(), volumes,
                                                                     &context, "game_selection");
        Follow(*controller);
        controller->Initialize(Word(0));
        Wait(0.1f);
        EXPECT_EQ(requests, std::vector<std::string>{"complete"});
        ASSERT_EQ(errors.size(), 1u);
        // Looks for one word only, so the message may be reworded as long as it still names the
        // video.
        EXPECT_NE(errors[0].find("video"), std::string::npos) << errors[0];
        // The view sits on its root object, so this removes the whole first question before the
        // second is built in the same scene.
        view.Owner().Destroy();
    }
    // Both lists belong to the fixture and would carry the first question's entries into the exact
    // comparisons below.
    requests.clear();
    errors.clear();
    {
        SCOPED_TRACE("sound listening");
        auto& view = MakeView<SpeechSoundListeningQuestionView>(
            {}, [this](SpeechSoundListeningQuestionView& made, engine::SceneObject& root) {
                auto& card = Child(root, "Card");
                auto& sound = card.AddComponent<SpeechSoundCardComponent>();
                // Only the id is set and both clips stay empty. The audio source below does exist,
                // so what is missing is the sound and not the means to play it.
                sound._cardSettings.push_back({.ItemId = "cow"});
                sound._audioSource = engine::Handle<engine::AudioSource>(&card.AddComponent<engine::AudioSource>());
                // The listening parts and the yes and not-yet buttons are left unset, so the
                // question also has to complete with those handles empty.
                made._soundComponent = engine::Handle<SpeechSoundCardComponent>(&sound);
            });
        auto controller = engine::New<SpeechSoundListeningController>(&view, format, Recognizer(), volumes);
        Follow(*controller);
        controller->Initialize(Word(0));
        EXPECT_EQ(controller->ShownAnalytics()["item_name"], "cow");
        Wait(0.1f);
        EXPECT_EQ(requests, std::vector<std::string>{"complete"});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cow"), std::string::npos) << errors[0];
        // A question that failed still reports which item it was about.
        EXPECT_EQ(controller->CompletedAnalytics()["item_name"], "cow");
    }
}

// Half a second of silence, as a card's sound.
engine::AssetRef<engine::AudioClip> Clip(const std::string& name) {
    // 8000 samples on one channel at 16000 a second make 0.5 seconds, so the waits of 0.7 seconds
    // in the test below outlast the clip.
    return {name, engine::ShareObject(engine::AudioClip::FromSamples(name, std::vector<float>(8000), 1, 16000))};
}

TEST_F(SpeechListeningTest, TheSoundCardIsImitatedAfterItsSoundAndReportsTheReplaysAndTheParentsAnswer) {
    // Built on the runtime, so that stepping frames moves the clips along without an output
    // device. As a local it is gone before TearDown destroys the runtime.
    engine::AudioSystem sound(*runtime, engine::AudioOutput::Silent);
    // Whether the hint was shown is remembered outside any one controller, so an earlier test
    // could otherwise have used it up.
    SpeechSoundListeningController::ResetHelperShown();
    // Both pointers are filled by the lambda below, which MakeView calls before it returns, so
    // capturing the locals by reference is sound and they are set by the time `run` uses them.
    SpeechSoundCardComponent* card = nullptr;
    SpeechListeningComponent* listening = nullptr;
    auto& view = MakeView<SpeechSoundListeningQuestionView>({}, [&](SpeechSoundListeningQuestionView& made,
                                                                    engine::SceneObject& root) {
        auto& object = Child(root, "Card");
        card = &object.AddComponent<SpeechSoundCardComponent>();
        card->_cardSettings.push_back({.ItemId = "cow", .AnimalSoundClip = Clip("moo"), .AnimalNameClip = Clip("cow")});
        card->_audioSource = engine::Handle<engine::AudioSource>(&object.AddComponent<engine::AudioSource>());
        card->_repeatButton = engine::Handle<ui::buttons::UIButton>(&Button(root, "Repeat"));
        card->_helperObject = engine::Handle<engine::SceneObject>(&Child(root, "Hint"));
        made._soundComponent = engine::Handle<SpeechSoundCardComponent>(card);
        auto& parts = Child(root, "Parts");
        listening = &parts.AddComponent<SpeechListeningComponent>();
        listening->_listeningState = engine::Handle<engine::SceneObject>(&Child(parts, "Listen"));
        listening->_repeatState = engine::Handle<engine::SceneObject>(&Child(parts, "Repeat"));
        made._listeningComponent = engine::Handle<SpeechListeningComponent>(listening);
        made._yesButton = engine::Handle<ui::buttons::UIButton>(&Button(root, "Yes"));
        made._notButton = engine::Handle<ui::buttons::UIButton>(&Button(root, "NotYet"));
    });
    // Plays one question through on the shared view with a controller of its own. With `replay`
    // the sound is repeated twice and the answer is yes; without it there is no repeat and the
    // answer is not yet. Returns whether the hint was showing after the first sound.
    auto run = [&](bool replay) {
        auto controller = engine::New<SpeechSoundListeningController>(&view, format, Recognizer(), volumes);
        Follow(*controller);
        controller->Initialize(Word(0));
        EXPECT_FALSE(view.ContinueButton()->Interactable()) << "while the animal sound plays";
        EXPECT_FALSE(view._yesButton->Owner().ActiveSelf());
        Wait(0.7f);
        EXPECT_TRUE(view.ContinueButton()->Interactable());
        // Read before the replays, so it tells of the first sound alone.
        const bool hinted = card->_helperObject->ActiveSelf();
        // Two rounds with `replay` and none without, which gives the 2 or 0 expected in answer_0.
        for (int i = 0; replay && i < 2; ++i) {
            Tap(*card->_repeatButton);
            // Checked before any frame is stepped: only the first play locks continue, and a
            // replay must not lock it again.
            EXPECT_TRUE(view.ContinueButton()->Interactable()) << "at once after a replay";
            Wait(0.7f);
        }
        Tap(*view.continueButton);
        EXPECT_TRUE(speech->listening);
        EXPECT_TRUE(listening->_repeatState->ActiveSelf());
        EXPECT_TRUE(view._yesButton->Owner().ActiveSelf());
        Hear("moo");
        // Either button ends the question and turns the microphone off; they differ in what
        // answer_1 reports.
        Tap(replay ? *view._yesButton : *view._notButton);
        EXPECT_FALSE(speech->listening) << "the microphone is off with the question";
        const auto& completed = controller->CompletedAnalytics();
        EXPECT_EQ(completed["answer_list"], std::vector<std::string>{"moo"});
        EXPECT_EQ(completed["answer_0"], replay ? 2 : 0);
        EXPECT_EQ(completed["answer_1"], replay ? "yes" : "not_yet");
        EXPECT_EQ(completed["item_name"], "cow");
        // Ends this controller before the next run puts another one on the same view.
        controller->Complete();
        return hinted;
    };
    // The order of the two runs matters: the first uses up the hint, and the second shows that a
    // new controller does not bring it back.
    EXPECT_TRUE(run(true)) << "the tap hint after the run's first sound";
    EXPECT_FALSE(run(false)) << "and not again in the run";
    // One request for each run, although `run` also calls Complete: ending a question is not a
    // request to complete it.
    EXPECT_EQ(requests, (std::vector<std::string>{"complete", "complete"}));
}

// The word to repeat, over one of the baked videos: continue starts listening once the video has
// played; where the microphone is refused the view explains, unless it is told to go on anyway.
TEST_F(SpeechListeningTest, TheVideoToRepeatListensAfterContinueAndWhereRefusedExplainsUnlessTheViewSkipsIt) {
    struct Case {
        const char* name;
        bool refused, skipPermissions;
    };
    for (const Case& c : {Case{"speech available", false, false}, Case{"refused", true, false},
                          Case{"refused, told to go on", true, true}}) {
        SCOPED_TRACE(c.name);
        // Permissions are registered statically, so each case drops those of the one before and
        // registers its own; the reference taken in the previous round is dead from here on.
        integrations::SpeechRecognition::Reset();
        auto& permissions = testing::UsePermissions();
        // Here the speech permission is refused and the microphone stays granted, the other way
        // round from the practice video's test.
        if (c.refused) permissions.speech = integrations::PermissionStatus::Denied;
        // Set in both directions because `speech` is shared by the cases and would otherwise keep
        // the previous one's refusal.
        speech->permission = c.refused ? games::PermissionStatus::Denied : games::PermissionStatus::Authorized;
        // The recorders are emptied for each case, but `errors` is not: it has to stay empty
        // through all three.
        requests.clear();
        context.shown.clear();
        events->sent.clear();
        SpeechVideoComponent* component = nullptr;
        auto& view = MakeView<SpeechVideoListeningQuestionView>(
            {}, [&](SpeechVideoListeningQuestionView& made, engine::SceneObject& root) {
                auto& video = Child(root, "Video");
                auto& player = video.AddComponent<engine::VideoPlayer>();
                player.SetPath((pello::build_tree::Root() / "content/videos/pixtale_dog.ogv").string());
                auto& controller = video.AddComponent<ui::tools::VideoController>();
                controller.videoPlayer = engine::Handle<engine::VideoPlayer>(&player);
                component = &video.AddComponent<SpeechVideoComponent>();
                component->_videoViewSettings.push_back({.ItemId = "dog"});
                component->_videoPlayer = engine::Handle<engine::VideoPlayer>(&player);
                component->_videoController = engine::Handle<ui::tools::VideoController>(&controller);
                component->_restartButton = engine::Handle<ui::buttons::UIButton>(&Button(root, "Replay"));
                made._videoComponent = engine::Handle<SpeechVideoComponent>(component);
                auto& parts = Child(root, "Parts");
                auto& listening = parts.AddComponent<SpeechListeningComponent>();
                listening._listeningState = engine::Handle<engine::SceneObject>(&Child(parts, "Listen"));
                listening._repeatState = engine::Handle<engine::SceneObject>(&Child(parts, "Repeat"));
                made._listeningComponent = engine::Handle<SpeechListeningComponent>(&listening);
                made._nextWordButton = engine::Handle<engine::Button>(&Button(root, "NextWord"));
                auto& popup = Child(root, "Popup");
                auto& settings = popup.AddComponent<OpenSettingsView>();
                settings._laterButton = engine::Handle<engine::Button>(&Button(popup, "Later"));
                popup.SetActive(false);
                made._settingsView = engine::Handle<OpenSettingsView>(&settings);
                // Set before the view is attached, like the handles, and it changes the outcome
                // only in the cases where speech is refused.
                made._skipSpeechPermissionLogic = c.skipPermissions;
            });
        auto controller = engine::New<SpeechVideoListeningController>(&view, format, nullptr, Recognizer(), volumes,
                                                                      &context, "game_selection");
        Follow(*controller);
        controller->Initialize(Word(0));
        EXPECT_EQ(controller->ShownAnalytics()["item_name"], "dog");
        EXPECT_FALSE(view.ContinueButton()->Interactable()) << "while the video plays";
        Wait(0.5f);
        // Half a second is enough to get the video going; its end is then raised by hand, so the
        // case does not depend on the length of the file.
        view._videoComponent->_videoController->VideoFinished.Raise();
        EXPECT_TRUE(view.ContinueButton()->Interactable());
        Tap(*view.continueButton);
        // Only a refusal without the skip flag leads to the popup, and there Later ends the
        // question. The other two cases go on to the next-word button.
        if (c.refused && !c.skipPermissions) {
            EXPECT_FALSE(view._nextWordButton->Owner().ActiveSelf()) << "no listening";
            EXPECT_EQ(events->Of("information_pop_up").size(), 1u);
            Wait(0.1f);
            Tap(*view._settingsView->_laterButton);
        } else {
            // When told to go on after a refusal, the question shows its listening step as usual
            // but the recognizer is never started.
            EXPECT_EQ(speech->listening, !c.refused);
            EXPECT_TRUE(view._nextWordButton->Owner().ActiveSelf());
            // A replay goes back to the video with continue ready at once.
            Tap(*component->_restartButton);
            // In the granted case this stops a recognizer that was running; in the refused one it
            // was off already.
            EXPECT_FALSE(speech->listening);
            EXPECT_FALSE(view._nextWordButton->Owner().ActiveSelf());
            EXPECT_TRUE(view.ContinueButton()->Interactable());
            Tap(*view.continueButton);
            // Raised in the refused case as well, where answer_list is still expected to be
            // "none": a report that arrives without listening must not be kept.
            Hear("dog");
            Tap(*view._nextWordButton);
        }
        EXPECT_EQ(requests, std::vector<std::string>{"complete"});
        const auto& completed = controller->CompletedAnalytics();
        EXPECT_EQ(completed["item_name"], "dog");
        if (c.refused) {
            // A plain string in place of the list, so a reader of this value has to expect either
            // type.
            EXPECT_EQ(completed["answer_list"], "none");
        } else {
            EXPECT_EQ(completed["answer_list"], std::vector<std::string>{"dog"});
            // The single tap on replay above, counted as in the practice video.
            EXPECT_EQ(completed["answer_0"], 1);
        }
        // Only leaving through the popup opens a screen; going on without permission stays in the
        // flow and shows none.
        const bool reopened = c.refused && !c.skipPermissions;
        EXPECT_EQ(context.shown.size(), reopened ? 1u : 0u);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        // The next case builds its view in the same scene, so this one is ended and its root
        // destroyed first. The frames that follow give anything it left pending a chance to act
        // before the recorders are cleared.
        controller->Complete();
        view.Owner().Destroy();
        Wait(0.1f);
    }
}

}  // namespace
}  // namespace screens::questions
