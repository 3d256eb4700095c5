// The say-hello question over a recognizer the test speaks for: the microphone on from the start,
// every fragment heard moving the equalizer once, the continue button after three seconds, the
// outro before completing, and the microphone off once the question is left, however often it was
// shown.
#include "screens/questions/speech_questions.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "screens/questions/tests/speech_fakes.hpp"

#include <gtest/gtest.h>

namespace screens::questions {
namespace {

using testing::HeardSpeech;
using testing::Online;
using testing::QuestionViewTest;

// Counts the equalizer's bursts.
class CountedSayHelloView final : public SpeechWithEqualizerAndOutroQuestionView {
public:
    int bursts = 0;
    void AnimateEqualizer() override { ++bursts; }
};

class SayHelloTest : public QuestionViewTest {
protected:
    void SetUp() override {
        QuestionViewTest::SetUp();
        view = &MakeView<CountedSayHelloView>({"wave"}, [](CountedSayHelloView& made, engine::SceneObject& root) {
            auto& outro = root.GetScene().CreateObject("Outro", &root);
            made._outro = engine::Handle<SpeechOutro>(&outro.AddComponent<SpeechOutro>());
            outro.SetActive(false);
            made.continueButton->Owner().SetActive(false);
        });
        controller = engine::New<SpeechEqualizerWithOutroController>(
            view, format, std::make_shared<games::GameSpeechRecognitionController>(speech, std::make_shared<Online>()),
            nullptr);
        Follow(*controller);
    }
    void TearDown() override {
        controller->Dispose();
        controller.Reset();
        QuestionViewTest::TearDown();
    }
    void Hear(const std::string& text) { speech->ResultReceived().Raise(text); }

    std::shared_ptr<HeardSpeech> speech = std::make_shared<HeardSpeech>();
    CountedSayHelloView* view = nullptr;
    engine::Ref<SpeechEqualizerWithOutroController> controller;
};

TEST_F(SayHelloTest, ListensFromTheStartShowsContinueAfterThreeSecondsAndCompletesAfterTheOutro) {
    controller->Initialize(std::make_shared<QuestionSettings>());
    EXPECT_EQ(speech->started, 1);
    Hear("hel");
    Hear("hello");
    EXPECT_EQ(view->bursts, 2) << "every fragment, partial ones too";
    Wait(2.9f);
    EXPECT_FALSE(Shown(view->continueButton.TryGet()));
    Wait(0.2f);
    EXPECT_TRUE(Shown(view->continueButton.TryGet()));

    Tap(*answers[0]);
    Wait(0.2f);
    EXPECT_EQ(controller->Answers(), std::vector<std::string>{"wave"});
    EXPECT_TRUE(requests.empty()) << "an answer does not complete it";
    Tap(*view->continueButton);
    EXPECT_TRUE(Shown(view->_outro.TryGet()));
    EXPECT_EQ(requests, std::vector<std::string>{"complete"}) << "once the outro has played";
}

// Started over and shown again, the question listens through one subscription; left, by continue
// or by back, the microphone is stopped and let go.
TEST_F(SayHelloTest, ShownAgainItHearsEachTextOnceAndLeftItTurnsTheMicrophoneOff) {
    controller->Initialize(std::make_shared<QuestionSettings>());
    controller->Initialize(std::make_shared<QuestionSettings>());
    Hear("hello");
    EXPECT_EQ(view->bursts, 1);
    Tap(*view->continueButton);
    controller->Complete();
    EXPECT_FALSE(speech->listening) << "the microphone is off after the question";
    EXPECT_EQ(speech->disposed, 1);
    Hear("still there");
    EXPECT_EQ(view->bursts, 1);

    controller->Initialize(std::make_shared<QuestionSettings>());
    EXPECT_TRUE(speech->listening);
    Hear("hello again");
    EXPECT_EQ(view->bursts, 2);
    Tap(*view->backButton);
    EXPECT_EQ(requests.back(), "back");
    controller->Complete();
    EXPECT_FALSE(speech->listening);
    EXPECT_EQ(speech->disposed, 2);
}

}  // namespace
}  // namespace screens::questions
