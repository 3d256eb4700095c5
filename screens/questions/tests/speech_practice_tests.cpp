// The pages around speech practice: the greeting's sentences and its continue button in time, the
// music kept off after the screen turns, the permission page's answers and popup, and the outro,
// which reopens the window the flow came from where great job goes on within the flow.
#include "engine/ui/canvas_group.hpp"
#include "menu/entry/menu_music.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/speech_practice_questions.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "screens/questions/tests/speech_fakes.hpp"

#include "foundation/screen/screen_utils.hpp"

#include <gtest/gtest.h>

namespace screens::questions {
namespace {

// The fixture holds the fakes and a real menu music player built over them, so a test reads what a
// page did to the music from audio.musicOn and which windows it opened from context.shown.
class SpeechPracticeTest : public testing::QuestionViewTest {
protected:
    void SetUp() override {
        QuestionViewTest::SetUp();
        // The player gets the fixture's own audio and context, the same objects the tests set and
        // read.
        music = engine::New<menu::entry::MenuBackgroundMusicPlayer>(audio, context);
        // The recognition state is static and outlives a test, so it is reset both before and
        // after; permissions one test installs are not left for the next.
        integrations::SpeechRecognition::Reset();
    }
    void TearDown() override {
        // The player goes first, while the audio and context it was given are still there.
        music.Reset();
        integrations::SpeechRecognition::Reset();
        QuestionViewTest::TearDown();
    }
    // Picks the states out of the settings_changed events of one type, in the order they were
    // sent. Comparing the result with a one-element list therefore also checks that the event went
    // out only once.
    std::vector<std::string> Settings(const std::string& type) const {
        std::vector<std::string> states;
        for (const auto& data : events->Of("settings_changed"))
            if (data["type"] == type) states.push_back(data["state"]);
        return states;
    }

    testing::RecordingAudio audio;
    testing::RecordingContext context;
    engine::Ref<menu::entry::MenuBackgroundMusicPlayer> music;
};

TEST_F(SpeechPracticeTest, TheGreetingShowsItsSentencesThreeSecondsApartAndContinueTwoSecondsAfterTheLast) {
    // No sentence, one and several: with none there is nothing to wait for before the continue
    // button's own delay, and with one there is no next sentence to check.
    for (size_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        auto& view =
            MakeView<SpeechIntroQuestionView>({}, [&](SpeechIntroQuestionView& made, engine::SceneObject& root) {
                for (size_t i = 0; i < count; ++i) {
                    auto& text = Text(Child(root, "Sentence" + std::to_string(i)));
                    auto settings = text.Settings();
                    // Each sentence starts fully transparent, so an alpha above zero later can
                    // only come from the greeting's own fade.
                    settings.color.a = 0;
                    text.SetSettings(settings);
                    made._texts.emplace_back(&text);
                }
                made.continueButton->Owner().SetActive(false);
            });
        auto controller = engine::New<SpeechIntroController>(&view, format, music.Raw());
        Follow(*controller);
        // Switched on just before Initialize, so that finding it off afterwards shows the greeting
        // itself stopped it.
        audio.musicOn = true;
        controller->Initialize(std::make_shared<QuestionSettings>());
        EXPECT_FALSE(audio.musicOn) << "the music stops as the greeting starts";
        // Half a second in, the first fade must have begun; the check asks only for an alpha above
        // zero and so does not depend on how long the fade lasts.
        Wait(0.5f);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_GT(view._texts[i]->Settings().color.a, 0.0f) << "sentence " << i;
            // Leaving here skips the wait after the last sentence, so the clock stands half a
            // second past its start. With no sentences it stands half a second past Initialize.
            if (i + 1 == count) break;
            EXPECT_EQ(view._texts[i + 1]->Settings().color.a, 0.0f) << "sentence " << i + 1 << " not yet";
            // A whole sentence interval keeps the half-second offset: with three seconds a
            // sentence, the checks fall at 0.5, 3.5 and 6.5 s.
            Wait(SpeechIntroController::SentenceSeconds);
        }
        // Brackets the delay from both sides: 0.5 s have passed already, so this reaches 0.1 s
        // before the button is due, and the 0.2 s below end 0.1 s after it.
        Wait(SpeechIntroController::ContinueDelaySeconds - 0.6f);
        EXPECT_FALSE(Shown(view.continueButton.TryGet()));
        Wait(0.2f);
        EXPECT_TRUE(Shown(view.continueButton.TryGet()));
        Tap(*view.continueButton);
        EXPECT_EQ(requests, std::vector<std::string>{"complete"});
        // The tap only asked to complete, so the test carries it out; the request list and the
        // view are then cleared away because the next round shares the fixture.
        controller->Complete();
        requests.clear();
        view.Owner().Destroy();
    }
}

// A tune the music player held back starts when the screen turns; the introduction pages stop it
// again a frame later while they show, and no longer once left.
TEST_F(SpeechPracticeTest, TheIntroductionPagesStopTheMusicAgainAfterTheScreenTurns) {
    auto& view = MakeView<QuestionView>({});
    auto controller = engine::New<SpeechIntroductionController>(&view, format, music.Raw());
    controller->Initialize(std::make_shared<QuestionSettings>());
    EXPECT_FALSE(audio.musicOn);
    // Set by hand in place of a tune that starts with the turn; the page has to switch it off
    // again.
    audio.musicOn = true;
    foundation::ScreenUtils::OnScreenOrientationChanged().Raise();
    // Two frames at 60 a second, one more than the page needs before it stops the music.
    Wait(2.0f / 60);
    EXPECT_FALSE(audio.musicOn) << "stopped again one frame after the turn";
    controller->Complete();
    audio.musicOn = true;
    foundation::ScreenUtils::OnScreenOrientationChanged().Raise();
    Wait(2.0f / 60);
    EXPECT_TRUE(audio.musicOn) << "left, the page no longer stops it";
}

TEST_F(SpeechPracticeTest, ThePermissionPageCompletesWhenBothAreGrantedAndOtherwiseAfterItsPopup) {
    using Status = integrations::PermissionStatus;
    // The two statuses are fed to the permission fake only when one is installed. In the last case
    // they are just the values expected in the events, which report NotDetermined when nothing can
    // be asked.
    struct Case {
        const char* name;
        Status microphone, speech;
        bool installed;
    };
    for (const Case& c : {Case{"both granted", Status::Authorized, Status::Authorized, true},
                          Case{"speech refused", Status::Authorized, Status::Denied, true},
                          Case{"no recognizer", Status::NotDetermined, Status::NotDetermined, false}}) {
        SCOPED_TRACE(c.name);
        // Reset in every round, because the last case must run with no permissions installed after
        // the earlier ones installed theirs.
        integrations::SpeechRecognition::Reset();
        // Stays null in the round without a recognizer, which is why the count of opened settings
        // is checked conditionally below.
        testing::AnsweredPermissions* permissions = nullptr;
        if (c.installed) {
            permissions = &testing::UsePermissions();
            permissions->microphone = c.microphone;
            permissions->speech = c.speech;
        }
        // These lists belong to the fixture and would carry over between rounds, while the checks
        // below compare them whole.
        events->sent.clear();
        context.shown.clear();
        requests.clear();
        auto& view = MakeView<SpeechFakePermissionQuestionView>(
            {"yes"}, [&](SpeechFakePermissionQuestionView& made, engine::SceneObject& root) {
                auto& popup = Child(root, "Popup");
                auto& settings = popup.AddComponent<OpenSettingsView>();
                settings._laterButton = engine::Handle<engine::Button>(&Button(popup, "Later"));
                settings._openButton = engine::Handle<engine::Button>(&Button(popup, "Open"));
                // Hidden at first, so an open popup later is the page's own doing.
                popup.SetActive(false);
                made._settingsPopup = engine::Handle<OpenSettingsView>(&settings);
            });
        auto controller = engine::New<SpeechPermissionController>(&view, format, &context, music.Raw());
        Follow(*controller);
        controller->Initialize(std::make_shared<QuestionSettings>());
        // Cleared after Initialize, so music found on at the end was started by the way the page
        // was left.
        audio.musicOn = false;
        Tap(*answers.back());
        Wait(0.3f);
        EXPECT_EQ(controller->Answers(), std::vector<std::string>{"yes"}) << "kept whatever the answers";
        EXPECT_EQ(Settings("microphone"), std::vector<std::string>{engine::EnumName(c.microphone)});
        EXPECT_EQ(Settings("speech_microphone"), std::vector<std::string>{engine::EnumName(c.speech)});
        // Both are needed: with the microphone authorized but speech denied this is false, and the
        // popup is expected.
        const bool granted = c.microphone == Status::Authorized && c.speech == Status::Authorized;
        EXPECT_EQ(view.IsSettingsPopupOpened(), !granted);
        if (granted) {
            EXPECT_EQ(requests, std::vector<std::string>{"complete"});
            EXPECT_TRUE(context.shown.empty()) << "no all-done popup";
            EXPECT_FALSE(audio.musicOn);
        } else {
            EXPECT_TRUE(requests.empty()) << "the page stays until later";
            // Open takes the parent to the system's settings, where there are any; the page stays.
            Tap(*view._settingsPopup->_openButton);
            if (permissions) EXPECT_EQ(permissions->settingsOpened, 1);
            EXPECT_TRUE(requests.empty());
            EXPECT_TRUE(view.IsSettingsPopupOpened());
            Tap(*view._settingsPopup->_laterButton);
            EXPECT_EQ(requests, std::vector<std::string>{"complete"});
            // An assertion that ends the test, since the next line reads the first element.
            ASSERT_EQ(context.shown.size(), 1u);
            EXPECT_EQ(context.shown[0].first, "Information");
            EXPECT_TRUE(audio.musicOn);
        }
        controller->Complete();
        view.Owner().Destroy();
        // These answers belong to the page just destroyed, so they are dropped before the next
        // round taps the last one.
        answers.clear();
    }
}

// The outro, here with the flying Tibo, reopens the window; great job, here without him, goes on
// as soon as Tibo has celebrated, though never before its page has shown.
TEST_F(SpeechPracticeTest, TheOutroReopensTheWindowAfterTiboCelebratesWhereGreatJobGoesOnInTheFlow) {
    // One flag picks both the view's parts and the controller's behaviour, so each round covers a
    // pair: flying Tibo with a reopened window, or neither.
    for (bool reopen : {true, false}) {
        SCOPED_TRACE(reopen ? "outro" : "great job");
        context.shown.clear();
        requests.clear();
        audio.played.clear();
        audio.musicOn = false;
        auto& view =
            MakeView<SpeechOutroQuestionView>({}, [&](SpeechOutroQuestionView& made, engine::SceneObject& root) {
                // Left empty for great job, which therefore has no flight to wait for.
                if (reopen) made._tiboFlyPart = engine::Handle<engine::SceneObject>(&Child(root, "FlyingTibo"));
                made.Construct(&audio);
            });
        auto controller =
            engine::New<SpeechOutroController>(&view, format, music.Raw(), &context, "game_selection", reopen);
        Follow(*controller);
        controller->Initialize(std::make_shared<QuestionSettings>());
        // Checked without any wait: the sound starts within Initialize, while the request to go on
        // must still be absent.
        EXPECT_EQ(audio.played, std::vector<std::string>{"Effects.Win_6"});
        EXPECT_TRUE(requests.empty()) << "not before the page has shown";
        // Two frames are enough for great job to ask to go on; the outro has only set Tibo flying
        // by then.
        Wait(2.0f / 60);
        if (reopen) {
            EXPECT_TRUE(view._tiboFlyPart->ActiveSelf()) << "Tibo flies once he has celebrated";
            // Together with the two frames this comes to about 2.93 s with nothing asked; the next
            // 0.2 s reach about 3.13 s, by when the request must be there. The flight thus has to
            // end between the two.
            Wait(2.9f);
            EXPECT_TRUE(requests.empty()) << "the outro has no button of its own";
            Wait(0.2f);
        }
        EXPECT_EQ(requests, std::vector<std::string>{"complete"});
        if (reopen) {
            // The second value is the origin given to the controller. Great job gets the same
            // origin but opens no window with it.
            EXPECT_EQ(context.shown,
                      (std::vector<std::pair<std::string, std::string>>{{"GameSelection", "game_selection"}}));
            EXPECT_TRUE(audio.musicOn);
        } else {
            EXPECT_TRUE(context.shown.empty());
            EXPECT_FALSE(audio.musicOn);
        }
        controller->Complete();
        view.Owner().Destroy();
    }
}

// Tibo's bubble is hidden until the page shows, fades in over its time, and only then is its text
// typed, letter by letter.
TEST_F(SpeechPracticeTest, TheBubblePageFadesTibosBubbleInThenTypesItsText) {
    // Filled in by the setup below, as the text does not exist until the view is built, and read
    // by the checks after it.
    engine::UiText* typed = nullptr;
    auto& view = MakeView<SpeechIntroWithAnimationQuestionView>(
        {}, [&](SpeechIntroWithAnimationQuestionView& made, engine::SceneObject& root) {
            auto& bubble = Child(root, "Bubble");
            made._tiboPhraseBlobCanvasGroup =
                engine::Handle<engine::CanvasGroup>(&bubble.AddComponent<engine::CanvasGroup>());
            typed = &Text(Child(bubble, "Phrase"));
            typed->SetText("Hello there");
            auto typing = engine::New<TextTypingAnimation>();
            typing->_textContainer = engine::Handle<engine::UiText>(typed);
            typing->_hideCharactersOnPlayStart = true;
            typing->_duration = 1;
            // The handle is taken before the next line moves the reference into the bubble; after
            // the move, typing no longer points to the animation.
            made._textTypingAnimation = engine::Handle<TextTypingAnimation>(typing.Raw());
            bubble.AttachComponent(std::move(typing), true);
            // With a fade of 0.5 s and a typing time of 1 s, typing runs from 0.5 s to 1.5 s. The
            // waits below stop at 0.25 s (half faded), 0.75 s (a quarter typed) and 1.85 s (done).
            made._duration = 0.5f;
        });
    EXPECT_EQ(view._tiboPhraseBlobCanvasGroup->alpha, 0.0f) << "hidden until the page shows";
    view.Show();
    Wait(0.25f);
    EXPECT_GT(view._tiboPhraseBlobCanvasGroup->alpha, 0.0f);
    EXPECT_LT(view._tiboPhraseBlobCanvasGroup->alpha, 1.0f);
    EXPECT_TRUE(typed->Text().empty()) << "nothing typed while the bubble fades in";
    Wait(0.5f);
    EXPECT_EQ(view._tiboPhraseBlobCanvasGroup->alpha, 1.0f);
    EXPECT_FALSE(typed->Text().empty()) << "typing once the bubble is in";
    // Shorter than the whole 11 characters, so the text is being typed and was not put up at once.
    EXPECT_LT(typed->Text().size(), std::string("Hello there").size());
    Wait(1.1f);
    EXPECT_EQ(typed->Text(), "Hello there");
}

}  // namespace
}  // namespace screens::questions
