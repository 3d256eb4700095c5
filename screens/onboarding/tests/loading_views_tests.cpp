/*
 * Runs the loading views on a small scene and steps time to see what they show and what they
 * raise. MakePage builds the lines, popup, buttons and end screen; Settings chooses the duration
 * and the asking lines; Watch writes the raised events into one list, so their order can be
 * checked. A run then goes through Show and StartAnimationSequence, with RunFor or Frames moving
 * the clock. How long a line loads is partly random, so tests that need a certain moment poll for
 * it frame by frame, up to a limit.
 */
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/onboarding/loading_page_views.hpp"
#include "screens/onboarding/onboarding_view_tools.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/tools/state_button.hpp"

#include <stdexcept>

namespace screens::onboarding {
namespace {

class LoadingViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    LoadingLine& Line(int index) {
        auto& object = Child(*page, "Line" + std::to_string(index));
        auto& mark = Child(object, "Done");
        auto& text = PlainText(Child(object, "Percent"));
        return Attach<LoadingLine>(object, [&](LoadingLine& line) {
            line.loadedMark = &mark;
            line.progressText = &text;
        });
    }
    ui::tools::StateButton& Answer(const std::string& name) {
        auto& object = Child(*page, name);
        object.AddComponent<engine::Button>();
        return Attach<ui::tools::StateButton>(object);
    }
    // Call it once per test: made is not cleared, so a second page would be given the first one's
    // lines as well. The optional setup runs last, when made is filled and the default wiring is
    // done, so it can use the lines or replace parts of the wiring.
    template <class View>
    View& MakePage(int lines, const std::function<void(View&)>& setup = {}) {
        for (int i = 0; i < lines; ++i) made.push_back(&Line(i));
        auto& popup = Child(*page, "Popup");
        auto& question = Label(Child(popup, "Question"));
        yes = &Answer("Yes");
        no = &Answer("No");
        auto& end = Child(*page, "End");
        // Hidden and fully transparent at first, so finding it active and opaque later proves that
        // the view revealed it.
        end.SetActive(false);
        auto& endPicture = end.AddComponent<engine::UiImage>();
        endPicture.color.a = 0;
        auto& progress = Child(*page, "Progress").AddComponent<engine::Slider>();
        return Attach<View>(*page, [&](View& view) {
            for (auto* line : made) view.loadingLines.emplace_back(line);
            view.questionPopup = &popup;
            view.questionText = &question;
            view.yesButton = yes;
            view.noButton = no;
            view.endLoadingScreen = &end;
            view.endLoadingGraphics.emplace_back(&endPicture);
            view.LoadingProgress = &progress;
            if (setup) setup(view);
        });
    }
    // The values are matched to the struct's fields by position; only the duration and the asking
    // lines differ between tests.
    static PersonalLoadingWithQuestionPageSettings Settings(float duration, std::vector<LoadingLineSettings> lines) {
        return {false, false, true, duration, 1, 0.5f, 0.5f, 1, std::move(lines)};
    }
    void Watch(IPersonalLoadingWithQuestionsPageView& view) {
        view.QuestionAnswered.Add([this](bool yes) { events.push_back(yes ? "yes" : "no"); });
        view.AnswerRequiredToSave.Add([this](std::string key, bool yes) { events.push_back("save " + key); });
        view.Completed.Add([this] { events.push_back("completed"); });
    }
    static bool Loaded(LoadingLine& line) { return line.loadedMark->ActiveSelf(); }
    static std::string Percent(LoadingLine& line) { return line.progressText->Text(); }

    engine::SceneObject* page = nullptr;
    std::vector<LoadingLine*> made;
    ui::tools::StateButton* yes = nullptr;
    ui::tools::StateButton* no = nullptr;
    std::vector<std::string> events;
};

TEST_F(LoadingViewsTest, ALoadingPageContinuesByItselfAfterItsDelay) {
    auto& view = Attach<LoadingPageView>(*page, [](LoadingPageView& v) { v.completeDelay = 2; });
    int completed = 0;
    view.CompletionReceived.Add([&] { ++completed; });
    view.Show();
    RunFor(1.9f);
    EXPECT_EQ(completed, 0);
    RunFor(0.2f);
    EXPECT_EQ(completed, 1);
}

class LineShare final : public PersonalLoadingWithQuestionsPageView {
public:
    using PersonalLoadingWithQuestionsPageView::LineTime;
};

TEST_F(LoadingViewsTest, EveryLineButTheLastLoadsForARandomPartOfTheWholeDuration) {
    // The times are drawn at random, so the bounds are tried repeatedly. For a duration of 12 and
    // three lines the first two fall between 6 and 9 and the last is exactly 6, so together they
    // exceed 12. A single line is refused with a logic_error.
    for (int draw = 0; draw < 20; ++draw) {
        for (int i : {0, 1}) {
            float time = LineShare::LineTime(i, 12, 3);
            EXPECT_GE(time, 6);
            EXPECT_LE(time, 9);
        }
        EXPECT_FLOAT_EQ(LineShare::LineTime(2, 12, 3), 6);
    }
    EXPECT_THROW((void)LineShare::LineTime(0, 12, 1), std::logic_error);
}

TEST_F(LoadingViewsTest, ALineStopsAtItsQuestionTakesOneAnswerAndLoadsOnASecondLater) {
    auto& view = MakePage<PersonalLoadingWithQuestionsPageView>(3);
    // The first loading line halts at 40 percent and its answer must be saved; the third asks at 0
    // percent and its answer is not saved. The second has no entry and loads without stopping.
    view.SetPageSettings(Settings(3, {{0, "q_reading", 40, true}, {2, "q_unsaved", 0, false}}));
    Watch(view);
    view.Show();
    EXPECT_FALSE(view.questionPopup->ActiveSelf());
    EXPECT_FALSE(made[0]->Owner().ActiveSelf());
    view.StartAnimationSequence();
    // The time to reach 40 percent varies with the random draw, so the loop waits up to 600
    // frames; the ASSERT ends the test if the popup never came, as nothing after it would make
    // sense.
    for (int frame = 0; frame < 600 && !view.questionPopup->ActiveSelf(); ++frame) Frames(1);
    ASSERT_TRUE(view.questionPopup->ActiveSelf());
    EXPECT_EQ(Percent(*made[0]), "40%");
    EXPECT_EQ(Shown(*view.questionText), "[q_reading]");
    RunFor(2);
    EXPECT_EQ(Percent(*made[0]), "40%") << "the line waits for the answer";
    // Three clicks, one answer: the first counts and the later ones are ignored while the popup is
    // still on screen.
    yes->Button().Clicked.Raise();
    no->Button().Clicked.Raise();
    yes->Button().Clicked.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"yes", "save q_reading"}));
    RunFor(0.9f);
    EXPECT_TRUE(view.questionPopup->ActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(view.questionPopup->ActiveSelf());

    // The last line asks before it has loaded anything; its answer is not kept.
    for (int frame = 0; frame < 1200 && !view.questionPopup->ActiveSelf(); ++frame) Frames(1);
    ASSERT_TRUE(view.questionPopup->ActiveSelf());
    EXPECT_TRUE(Loaded(*made[1]));
    EXPECT_EQ(Percent(*made[2]), "0");
    no->Button().Clicked.Raise();
    RunFor(10);
    EXPECT_EQ(events, (std::vector<std::string>{"yes", "save q_reading", "no", "completed"}));
    for (auto* line : made) EXPECT_TRUE(Loaded(*line));
    EXPECT_TRUE(view.endLoadingScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(view.endLoadingGraphics[0]->color.a, 1);
    EXPECT_FALSE(view.LoadingProgress->Owner().ActiveSelf());
}

TEST_F(LoadingViewsTest, AStoppedSequenceRaisesNothingMoreAndAStartBeginsAfresh) {
    auto& view = MakePage<PersonalLoadingWithQuestionsPageView>(2);
    view.SetPageSettings(Settings(2, {{1, "q", 50, true}}));
    Watch(view);
    view.Show();
    view.StartAnimationSequence();
    RunFor(1);
    view.StopAnimationSequence();
    RunFor(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view.questionPopup->ActiveSelf());

    view.Show();
    view.StartAnimationSequence();
    // Starting twice in a row must not leave two sequences running side by side, or the answer and
    // the completion could each be listed twice.
    view.StartAnimationSequence();
    for (int frame = 0; frame < 1200 && !view.questionPopup->ActiveSelf(); ++frame) Frames(1);
    yes->Button().Clicked.Raise();
    RunFor(20);
    EXPECT_EQ(events, (std::vector<std::string>{"yes", "save q", "completed"})) << "one run, one answer";
}

TEST_F(LoadingViewsTest, WithoutAPopupALineThatWouldAskLoadsStraightThrough) {
    auto& view = MakePage<PersonalLoadingWithQuestionsPageView>(2);
    // The view's field is left set while its object is destroyed, so the sequence has to notice
    // that the popup is gone; otherwise the first line would wait at 50 percent for an answer
    // nobody can give.
    view.questionPopup->Destroy();
    Frames(1);
    view.SetPageSettings(Settings(2, {{0, "q", 50, true}}));
    Watch(view);
    view.Show();
    view.StartAnimationSequence();
    RunFor(10);
    EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
}

TEST_F(LoadingViewsTest, ChosenAnswersFlashOneAfterAnotherUnderTheirLineAndTheLastStays) {
    engine::SceneObject* answerObject = nullptr;
    ui::tools::LocalizedText* answer = nullptr;
    auto& view = MakePage<PersonalLoadingWithQuestionsAndChosenAnswersPageView>(
        3, [&](PersonalLoadingWithQuestionsAndChosenAnswersPageView& v) {
            answerObject = &Child(*page, "Answer");
            answer = &Label(*answerObject);
            v.chosenAnswerLocalizationSetter = answer;
            v.loadingLinesChosenAnswerTypes = {{made[0], OnBoardingAnswerOption::None},
                                               {made[2], OnBoardingAnswerOption::Goals}};
        });
    view.SetPageSettings(Settings(12, {}));
    EXPECT_EQ(view.LoadingLinesChosenAnswerTypes()[1].line, made[2]);
    // The first line has an answer text but the kind None, and that alone keeps it from being
    // shown; the second line has no entry in either list.
    view.SetChosenAnswers({{made[0], {"never shown"}}, {made[2], {"Reading", "Maths", "Logic"}}});
    Watch(view);
    view.Show();
    EXPECT_FLOAT_EQ(answer->Text().color.a, 0);
    view.StartAnimationSequence();
    RunFor(1);
    EXPECT_FLOAT_EQ(answer->Text().color.a, 0) << "a line with no answer kind flashes nothing";
    for (int frame = 0; frame < 2000 && !made[2]->Owner().ActiveSelf(); ++frame) Frames(1);
    // The last of three lines loads for 6 s: each answer 2 s, fading in over 0.5 s and out over 0.5 s.
    RunFor(1);
    // Counted from the third line's appearance the checks fall at 1, 2.4, 4.4, 5.8 and 8.8 s.
    // Reading owns 0 to 2 and is opaque from 0.5 to 1.5, Maths owns 2 to 4 and Logic 4 to 6.
    EXPECT_EQ(answer->Text().Text(), "Reading");
    EXPECT_NEAR(answer->Text().color.a, 1, 0.01f);
    RunFor(1.4f);
    EXPECT_EQ(answer->Text().Text(), "Maths");
    RunFor(2);
    EXPECT_EQ(answer->Text().Text(), "Logic");
    RunFor(1.4f);
    // At 5.8 s an answer followed by another would already be fading, from 5.5 s on.
    EXPECT_NEAR(answer->Text().color.a, 1, 0.01f) << "the last answer stays until the line ends";
    RunFor(3);
    EXPECT_FALSE(answerObject->ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"completed"}));
}

}  // namespace
}  // namespace screens::onboarding
