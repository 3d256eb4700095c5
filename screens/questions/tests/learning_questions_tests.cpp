// The learning questions on views built in code: the profile and forecast models, the learning
// profile's blocks, the skill bars, the plan and day pages, the start page and the general
// question, by taps on the stepped clock.
#include "core/conditions/questions_register.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/ui/slider.hpp"
#include "screens/questions/general_question.hpp"
#include "screens/questions/learning_plan_questions.hpp"
#include "screens/questions/learning_profile_questions.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"

namespace screens::questions {
namespace {

using Requests = std::vector<std::string>;
using core::conditions::QuestionsRegister;
using core::web_onboarding::QuizAnswerData;

// Account data that a test can rewrite at any moment. The getters read the public fields directly,
// so models holding this provider see a new age, flow or answer without being rebuilt. KidName and
// ReceivedKidName both give `name`.
class FixedMetaData final : public core::web_onboarding::IUserMetaDataProvider {
public:
    std::string flowId, name;
    int32_t age = 0;
    std::vector<QuizAnswerData> answers;
    const std::string& FlowId() const override { return flowId; }
    std::string KidName() const override { return name; }
    const std::string& ReceivedKidName() const override { return name; }
    int32_t KidAge() const override { return age; }
    const std::vector<QuizAnswerData>& QuizAnswers() const override { return answers; }
    void Dispose() override {}
};

class LearningQuestionsTest : public testing::QuestionViewTest {
protected:
    void SetUp() override {
        QuestionViewTest::SetUp();
        // The text that stands in for a default child name. Keys without an entry come back in
        // brackets, as in "[plan_day_2]", which lets the tests check which key was asked for.
        texts->texts["your_kid"] = "your child";
    }
    // The register of answers is static, so answers set in one test would otherwise pick the
    // forecast keys in the next.
    void TearDown() override {
        QuestionsRegister::Reset();
        QuestionViewTest::TearDown();
    }
    // Writes the age and the flow into the shared provider before making the model. Every model
    // made earlier on the same provider therefore changes too: after Profile(7, "general") a model
    // from Profile(4, "web_flow") also reads age 7. Leaving out `flow` sets it back to "speech".
    std::shared_ptr<LearningProfileModel> Profile(int age, std::string flow = "speech") {
        metaData->age = age;
        metaData->flowId = std::move(flow);
        return std::make_shared<LearningProfileModel>(metaData, children, texts);
    }
    // Keeps the controller alive for the rest of the test and has its requests recorded. Call it
    // before Initialize and use the returned reference, which `kept` backs.
    template <class T>
    T& Keep(engine::Ref<T> controller) {
        kept.push_back(controller);
        Follow(*controller);
        return *controller;
    }
    // Builds a localized text by hand: the plain text component goes on first, as the thing the
    // localized one writes to, and Construct hands over the texts that a container would otherwise
    // supply.
    ui::tools::LocalizedText& Localized(engine::SceneObject& parent, const std::string& name) {
        auto& object = Child(parent, name);
        Text(object);
        auto& text = object.AddComponent<ui::tools::LocalizedText>();
        text.Construct(texts);
        return text;
    }
    // Fills the parts that the plan page and the day page share. There are three progress segments
    // in either case, while the number of learning points is the test's choice, so that it can be
    // above or below the number of keys.
    template <class TView>
    void PlanPage(TView& view, engine::SceneObject& root, int points) {
        for (int i = 0; i < 3; ++i) {
            auto& slider = Child(root, "Slider" + std::to_string(i)).template AddComponent<engine::Slider>();
            view._progressSliders.emplace_back(&slider);
        }
        view._fader = engine::Handle<engine::UiImage>(&Child(root, "Fader").template AddComponent<engine::UiImage>());
        view._image = engine::Handle<engine::UiImage>(&Child(root, "Image").template AddComponent<engine::UiImage>());
        // Starts hidden, so that a continue button seen later was shown by the page itself.
        view.continueButton->Owner().SetActive(false);
        for (int i = 0; i < points; ++i) {
            auto& point = Child(root, "Point" + std::to_string(i));
            view._learningPlanPoints.push_back({engine::Handle<engine::SceneObject>(&point),
                                                engine::Handle<ui::tools::LocalizedText>(&Localized(point, "Text"))});
        }
    }
    // Blocks of the flow "speech": the main goal with four fields, the set-up with one, each field
    // with its separator; `lastSeparator` is the third goal field's.
    void TextsBlocks(LearningProfilePlanQuestionView& view, engine::SceneObject& root,
                     std::vector<ui::tools::LocalizedText*>& goals, std::vector<ui::tools::LocalizedText*>& setup,
                     engine::SceneObject*& lastSeparator) {
        TextBlocksData blocks{"speech", {}};
        for (auto [key, count, fields] :
             {std::tuple{"main-goal", 4, &goals}, std::tuple{"learning-setup", 1, &setup}}) {
            TextBlockData block{
                key, engine::Handle<engine::UiText>(&Text(Child(root, std::string(key) + "Header"))), {}};
            for (int i = 0; i < count; ++i) {
                auto& field = Localized(root, std::string(key) + std::to_string(i));
                auto& separator = Child(field.Owner(), "Separator");
                Text(separator);
                // The third field is the one of interest because the profile test gives three
                // goals: it is the last field filled, and the fourth is left over.
                if (fields == &goals && i == 2) lastSeparator = &separator;
                fields->push_back(&field);
                block.TextFields.emplace_back(&field);
            }
            blocks.TextBlocks.push_back(block);
        }
        view._profileTextBlocksData.push_back(blocks);
    }
    std::vector<bool> PointsShown(const LearningPlanQuestionView& view) const {
        std::vector<bool> shown;
        for (const auto& point : view._learningPlanPoints) shown.push_back(point.Root->ActiveSelf());
        return shown;
    }
    // `index` picks the progress segment to fill, and on the day page also the day, both counted
    // from 0. There are three point keys whatever the page can show.
    static std::shared_ptr<LearningPlanQuestionSettings> Plan(int index, float fill, float continueDelay) {
        auto settings = std::make_shared<LearningPlanQuestionSettings>();
        settings->ProgressBarFillIndex = index;
        settings->ProgressBarFillTime = fill;
        settings->ContinueButtonAppearDelay = continueDelay;
        settings->LearningPointsLocalizationKeys = {"plan_letters", "plan_sounds", "plan_words"};
        settings->LearningPlanImagePath = "noto:pencil";
        return settings;
    }

    std::shared_ptr<FixedMetaData> metaData = std::make_shared<FixedMetaData>();
    std::shared_ptr<core::profiles::testing::DefaultNamed> children =
        std::make_shared<core::profiles::testing::DefaultNamed>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    testing::RecordingContext context;
    std::vector<engine::Ref<IQuestionController>> kept;
};

TEST_F(LearningQuestionsTest, TheProfileReadsItsAgeBandNameAndForecastKeysFromTheAccountAndTheSavedAnswers) {
    struct Band {
        int age;
        std::string label;
    };
    // The bands don't follow the plain ranges at their edges: 0 is an unknown age and reads as
    // 3-4, 12 still falls in 5-6, and 13 is a label of its own.
    for (auto [age, label] : {Band{2, "0-2"}, Band{0, "3-4"}, Band{12, "5-6"}, Band{13, "13"}}) {
        // Called for its effect on the shared provider; the model it returns is dropped.
        Profile(age);
        EXPECT_EQ(RangedAgeLearningProfileModel(metaData, children, texts).KidAgeLabel(), label) << age;
    }

    // A name equal to the default one is replaced by the localized "your_kid" text. The next case
    // shows that the text itself is recognized in other letter case, while a real name passes
    // unchanged.
    metaData->name = "Little one";
    EXPECT_EQ(Profile(4)->KidName(), "your child") << "the default child name";
    metaData->name = "YOUR CHILD";
    EXPECT_EQ(Profile(4)->KidName(), "your child");
    metaData->name = "Mia";
    EXPECT_EQ(Profile(4)->KidName(), "Mia");

    // A single saved answer names the plan and wins over the account's flow, so "web_flow" doesn't
    // appear in the key. The argument is the horizon: 0 is 7 days, 1 is 1 month, 2 is 3 months.
    // Index 1 of the result is bar_2, and age 4 gives 3_4_years.
    QuestionsRegister::SetAnswers("LearningPlanSelection", {"speech"});
    SkillBarsFixedPracticeTimeModel fixed(Profile(4, "web_flow"), "20", "LearningPlanSelection");
    EXPECT_EQ(fixed.GetSkillLocalizationKeys(0)[1], "forecast_speech_3_4_years_20_min_day_in_7_days_bar_2");
    // The same model is asked again after the register changed, so the answers must be read on
    // each call and not stored when the model is made. The answer "reading" leads to the general
    // forecast.
    QuestionsRegister::SetAnswers("LearningPlanSelection", {"reading"});
    EXPECT_EQ(fixed.GetSkillLocalizationKeys(2)[0], "forecast_general_3_4_years_20_min_day_in_3_months_bar_1");
    QuestionsRegister::SetAnswers("LearningPlanSelection", {"speech", "general"});
    EXPECT_EQ(fixed.GetSkillLocalizationKeys(1)[2], "forecast_web_flow_3_4_years_20_min_day_in_1_month_bar_3")
        << "two answers name no plan: the account's flow";

    // This model takes the minutes from the DailyPractice answer instead of a fixed value. Before
    // there is one, the minutes are empty and the key has two underscores in a row: "years__min".
    // Age 7 still uses the 5_6 band.
    SkillBarsModel daily(Profile(7, "general"));
    EXPECT_EQ(daily.GetSkillLocalizationKeys(0)[0], "forecast_general_5_6_years__min_day_in_7_days_bar_1");
    QuestionsRegister::SetAnswers("DailyPractice", {"10"});
    EXPECT_EQ(daily.GetSkillLocalizationKeys(0)[0], "forecast_general_5_6_years_10_min_day_in_7_days_bar_1");
    // Three horizons exist, 0 to 2, so 3 is the first index refused.
    EXPECT_THROW(daily.GetSkillLocalizationKeys(3), std::out_of_range);
}

TEST_F(LearningQuestionsTest, TheLearningProfileShowsEachAnsweredBlockHidesTheLastSeparatorAndFadesBeforeItCompletes) {
    std::vector<ui::tools::LocalizedText*> goals, setup;
    engine::SceneObject* lastSeparator = nullptr;
    auto& view = MakeView<LearningProfilePlanQuestionView>({"next"}, [&](auto& v, engine::SceneObject& root) {
        v._nameText = engine::Handle<engine::UiText>(&Text(Child(root, "Name")));
        v._ageText = engine::Handle<engine::UiText>(&Text(Child(root, "Age")));
        v._faderImage = engine::Handle<engine::UiImage>(&Child(root, "Fader").AddComponent<engine::UiImage>());
        TextsBlocks(v, root, goals, setup, lastSeparator);
    });
    metaData->name = "Mia";
    // Three goals for four goal fields, and one set-up answer for one field: the first block has a
    // field to spare, the second is filled exactly.
    metaData->answers = {{"main-goal", {"letters", "speech", "numbers"}}, {"learning-setup", {"mix"}}};
    auto& question = Keep(engine::New<LearningProfileQuestionController>(
        &view, format, std::make_shared<RangedAgeLearningProfileModel>(metaData, children, texts)));
    // Set after the controller and its model were made, yet the page below shows 3-4 and the
    // speech blocks. This holds because the model reads the provider when it is asked.
    metaData->age = 4;
    metaData->flowId = "speech";
    question.Initialize(std::make_shared<QuestionSettings>());

    EXPECT_EQ(view._nameText->Text(), "Mia");
    EXPECT_EQ(view._ageText->Text(), "3-4");
    ASSERT_EQ(goals.size(), 4u);
    // The text key joins the block's key and the answer with an underscore, and answers fill the
    // fields in order, so the third goal lands in goals[2].
    EXPECT_EQ(goals[2]->Text().Text(), "[main-goal_numbers]");
    EXPECT_FALSE(Shown(goals[3])) << "a field past the answers stays hidden";
    EXPECT_FALSE(lastSeparator->ActiveSelf()) << "no separator after the last answer";
    EXPECT_TRUE(Shown(setup[0]));
    auto* completed = dynamic_cast<IQuestionAnalyticsContainer*>(&question);
    // Blocks are joined by semicolons, and the answers inside a block by commas after its key.
    EXPECT_EQ(completed->CompletedAnalytics()["answer_list"], "main-goal:letters,speech,numbers;learning-setup:mix");

    Tap(*answers[0]);
    // 0.7 seconds after the tap the fade is still running and nothing may be asked for yet; by 0.9
    // seconds the request must have come. The two waits hold the end of the fade between those
    // times.
    Wait(0.2f + 0.5f);
    EXPECT_TRUE(requests.empty()) << "the page still fades";
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    // The tapped "next" button moves the page on but isn't reported as an answer.
    EXPECT_TRUE(question.Answers().empty());

    // The view has blocks for the flow "speech" and no others, so initializing for another flow is
    // refused.
    metaData->flowId = "another";
    EXPECT_THROW(question.Initialize(std::make_shared<QuestionSettings>()), std::logic_error);
}

TEST_F(LearningQuestionsTest, SkillBarsShowTheHorizonsTextsAndWithLoadingReopenTheWindowBeforeTheyHide) {
    std::vector<SkillBar*> bars;
    engine::SceneObject* visual = nullptr;
    auto& view = MakeView<SkillBarsQuestionView>({}, [&](auto& v, engine::SceneObject& root) {
        visual = &Child(root, "Visual");
        v._visual = engine::Handle<engine::SceneObject>(visual);
        // Each bar gets one object per skill level, of which the settings turn on one, and a text
        // for the forecast.
        for (int i = 0; i < 3; ++i) {
            auto& object = Child(*visual, "Bar" + std::to_string(i));
            auto& bar = object.AddComponent<SkillBar>();
            for (int level = 0; level < 3; ++level)
                bar._skillLevels.emplace_back(&Child(object, "Level" + std::to_string(level)));
            bar._skillText = engine::Handle<engine::UiText>(&Text(Child(object, "Text")));
            bars.push_back(&bar);
            v._skillBars.emplace_back(&bar);
        }
        auto& loading = Child(root, "Loading");
        loading.SetActive(false);
        v._loadingModuleView = engine::Handle<LoadingModuleView>(&loading.AddComponent<LoadingModuleView>());
    });
    // The key that the second bar should ask for: level 1 selects the 1 month horizon, age 3 gives
    // 3_4_years, and with no saved plan answer the account's flow "speech" is used. Any difference
    // in these would show the bracketed key instead.
    texts->texts["forecast_speech_3_4_years_20_min_day_in_1_month_bar_2"] = "Says twenty new words";
    auto model = std::make_shared<SkillBarsFixedPracticeTimeModel>(Profile(3), "20", "LearningPlanSelection");
    auto& question =
        Keep(engine::New<SkillBarsQuestionController>(&view, format, model, &context, "SignInSuccess", texts));
    auto settings = std::make_shared<SkillBarsSettings>();
    settings->SkillLevel = 1;
    settings->ShowLoadingOnComplete = true;
    question.Initialize(settings);
    EXPECT_EQ(bars[1]->_skillText->Text(), "Says twenty new words");
    EXPECT_TRUE(bars[2]->_skillLevels[1]->ActiveSelf());
    EXPECT_FALSE(bars[2]->_skillLevels[0]->ActiveSelf());

    // Called directly, as the flow would do. The bars hide and the window below opens at once,
    // while the page stays up for its loading; the waits of 6.9 and 0.2 seconds hold its end close
    // to seven.
    question.Complete();
    EXPECT_FALSE(visual->ActiveSelf());
    ASSERT_EQ(context.shown.size(), 1u);
    EXPECT_EQ(context.shown[0], (std::pair<std::string, std::string>{"GameSelection", "SignInSuccess"}));
    Wait(6.9f);
    EXPECT_TRUE(view.Owner().ActiveSelf()) << "the loading plays for seven seconds";
    Wait(0.2f);
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

TEST_F(LearningQuestionsTest, APlanPageFillsItsSegmentAndCompletesByItselfUnskippedOrIsSkippedByContinue) {
    auto& view = MakeView<LearningPlanQuestionView>({}, [&](auto& v, auto& root) { PlanPage(v, root, 5); });
    auto& question = Keep(engine::New<LearningPlanQuestionController>(&view, format));
    // Segment 2 with a fill of one second: the two segments before it start full and its own
    // starts empty. Three keys on five points leave the last two hidden.
    question.Initialize(Plan(2, 1, 0));
    EXPECT_EQ(view._progressSliders[0]->Value(), 1);
    EXPECT_EQ(view._progressSliders[1]->Value(), 1);
    EXPECT_EQ(view._progressSliders[2]->Value(), 0);
    EXPECT_EQ(PointsShown(view), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(view._image->picture, "noto:pencil");
    EXPECT_TRUE(Shown(view.ContinueButton())) << "no delay: at once";
    EXPECT_EQ(view.ContinueButton()->Owner().GetTransform().LocalScale(), glm::vec3(1));
    // A page counts as skipped until it has completed by itself, so this is already true before
    // anything was tapped.
    EXPECT_TRUE(question.IsSkipped());

    Wait(0.5f);
    EXPECT_NEAR(view._progressSliders[2]->Value(), 0.5f, 0.05f);
    // The fill ends after one second, but the page stays a little longer: there is no request at
    // 2.1 seconds and there is one by 2.3.
    Wait(0.5f + 1.1f);
    EXPECT_TRUE(requests.empty());
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    EXPECT_FALSE(question.IsSkipped());

    requests.clear();
    auto& again = MakeView<LearningPlanQuestionView>({}, [&](auto& v, auto& root) { PlanPage(v, root, 2); });
    auto& tapped = Keep(engine::New<LearningPlanQuestionController>(&again, format));
    // A five-second fill with the button due after one second, so the tap at 1.1 seconds comes
    // well before the page could complete by itself. The view has two points for three keys, and
    // the third key is left out.
    tapped.Initialize(Plan(0, 5, 1));
    EXPECT_EQ(PointsShown(again), (std::vector<bool>{true, true})) << "more keys than points";
    EXPECT_FALSE(Shown(again.ContinueButton()));
    Wait(1.1f);
    ASSERT_TRUE(Shown(again.ContinueButton()));
    // Unlike the answer buttons in the other tests, the request is expected straight after the
    // tap, without a wait.
    Tap(*again.ContinueButton());
    EXPECT_EQ(requests, Requests{"complete"});
    EXPECT_TRUE(tapped.IsSkipped());
}

TEST_F(LearningQuestionsTest, ADayPageShowsTheGameOfItsDayForTheFlowAndAgeAndRefusesOnesItHasNoGameFor) {
    ui::tools::LocalizedText *title = nullptr, *name = nullptr;
    auto& view = MakeView<PersonalizedLearningPlanQuestionView>({}, [&](auto& v, engine::SceneObject& root) {
        PlanPage(v, root, 3);
        title = &Localized(root, "Title");
        name = &Localized(root, "Game");
        v._dayTitleLocalizationSetter = engine::Handle<ui::tools::LocalizedText>(title);
        v._gameNameLocalizationSetter = engine::Handle<ui::tools::LocalizedText>(name);
        v._daysLocalizationKeys = {"plan_day_1", "plan_day_2"};
        GameDataHolder frogs{"noto:frog", "hungry_frogs", {"plan_frogs_sounds"}};
        GameDataHolder trace{"noto:pencil", "trace_letters", {"plan_trace_a", "plan_trace_b"}};
        // Games are found by flow, then by a group of ages, then by day as an index into the
        // group's list. The -1 in the ages marks the group that also serves an unknown age.
        v._personalizedLearningPlanGamesDatas = {{"speech", {{{-1, 3, 4}, {frogs, trace}}}}};
    });
    auto& question = Keep(engine::New<LearningPlanPersonalizedController>(&view, format, Profile(0)));
    // Index 1 is the second day: its title is plan_day_2 and its game trace_letters. The points
    // come from the game, not from the settings, so two of the three show although Plan supplies
    // three keys.
    question.Initialize(Plan(1, 1, 0));
    EXPECT_EQ(title->Text().Text(), "[plan_day_2]");
    EXPECT_EQ(name->Text().Text(), "[trace_letters]");
    EXPECT_EQ(view._image->picture, "noto:pencil");
    EXPECT_EQ(PointsShown(view), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(view._progressSliders[0]->Value(), 1);

    struct Refused {
        int age;
        std::string flow;
        int day;
        std::string message;
    };
    // Each case fails at a different step of the lookup: no entry for the flow, no group for the
    // age, and day index 2 where the group has two games.
    for (const auto& [age, flow, day, message] :
         {Refused{4, "general", 0, "No personalized learning plan games data found for flow ID: general"},
          Refused{7, "speech", 0, "No age games data found for user age: 7 in flow ID: speech"},
          Refused{4, "speech", 2, "View index is out of range for the available game data."}}) {
        auto& refused = Keep(engine::New<LearningPlanPersonalizedController>(&view, format, Profile(age, flow)));
        // Caught by hand because the message is checked too. Reaching ADD_FAILURE means that
        // Initialize accepted the case.
        try {
            refused.Initialize(Plan(day, 1, 0));
            ADD_FAILURE() << message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(LearningQuestionsTest, TheStartPageCompletesAtOnceAndCelebratesOverTheReopenedWindowBeforeItHides) {
    engine::SceneObject *hand = nullptr, *spinner = nullptr;
    auto& view = MakeView<LearningPlanStartQuestionView>({"start"}, [&](auto& v, engine::SceneObject& root) {
        hand = &Child(root, "Hand");
        spinner = &Child(root, "Spinner");
        v._helperHand = engine::Handle<engine::SceneObject>(hand);
        v._loadingSpinner = engine::Handle<engine::SceneObject>(spinner);
        v._confettiParticles =
            engine::Handle<engine::ParticleSystem>(&Child(root, "Confetti").AddComponent<engine::ParticleSystem>());
    });
    auto& question = Keep(engine::New<LearningPlanStartQuestionController>(&context, &view, format, "SignInSuccess"));
    question.Initialize(std::make_shared<QuestionSettings>());
    // Half a second past the hand's delay, so that its growth to nearly full size is over when the
    // scale is read.
    Wait(2.5f);
    EXPECT_GT(hand->GetTransform().LocalScale().x, 0.9f) << "the hand comes after two seconds";
    Tap(*answers[0]);
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    EXPECT_TRUE(question.Answers().empty());
    // The page asked for completion and now gets it from the test. The window reopens and the
    // celebration starts: the spinner is gone by 2.05 seconds, and the page by about six.
    question.Complete();
    EXPECT_EQ(context.shown.size(), 1u);
    EXPECT_TRUE(view.Owner().ActiveSelf()) << "the page outlives its completion";
    Wait(2.05f);
    EXPECT_FALSE(spinner->ActiveSelf());
    Wait(4);
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

TEST_F(LearningQuestionsTest, TheGeneralQuestionShowsTheAgesPageReportsItsBlockAndHidesOrCelebratesAfterItsAnswer) {
    std::vector<engine::SceneObject*> pages;
    auto& view = MakeView<GeneralQuestionView>({"yes"}, [&](auto& v, engine::SceneObject& root) {
        // Builds two age groups of three pages, one page per skill level: pages 0 to 2 for the
        // youngest, 3 to 5 for ages 3, 4 and unknown. Age 0 is listed in the first group, yet the
        // page shown for it must come from the group with -1.
        for (auto ages : {std::vector<int>{0, 1, 2}, std::vector<int>{-1, 3, 4}}) {
            ChildAgeBasedView group{ages, {}};
            for (int page = 0; page < 3; ++page) {
                pages.push_back(&Child(root, "Page" + std::to_string(pages.size())));
                group.Views.emplace_back(pages.back());
            }
            v._ageBasedViews.push_back(group);
        }
        v._mainContent = engine::Handle<engine::SceneObject>(&Child(root, "Main"));
    });
    struct Case {
        int age;
        int level;
        std::string block;
    };
    // The block name comes from age and level, not from the pages of the view: age 7 has no group
    // here and still reports know_letters.
    for (auto [age, level, block] :
         {Case{4, 1, "trace_letters"}, Case{7, 0, "know_letters"}, Case{0, 2, "sort_things"}}) {
        metaData->age = age;
        auto& question =
            Keep(engine::New<GeneralQuestionController>(&view, format, metaData, &context, "SignInSuccess"));
        auto settings = std::make_shared<SkillBarsSettings>();
        settings->SkillLevel = level;
        question.Initialize(settings);
        EXPECT_EQ(dynamic_cast<IQuestionAnalyticsContainer&>(question).ShownAnalytics()["block_name"], block) << age;
        question.Complete();
    }
    // Takes over the view that the three controllers of the loop used. They are still alive in
    // `kept`, so the single request after the tap also shows that a completed controller no longer
    // reacts to the buttons.
    auto& plain = Keep(engine::New<GeneralQuestionController>(&view, format, metaData, &context, "SignInSuccess"));
    auto level = std::make_shared<SkillBarsSettings>();
    level->SkillLevel = 2;
    plain.Initialize(level);
    EXPECT_TRUE(pages[5]->ActiveSelf()) << "the unknown age's third page";
    EXPECT_FALSE(pages[2]->ActiveSelf());

    Tap(*answers[0]);
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    // Checked before Complete is called: the answer itself hides the page when no loading follows.
    EXPECT_FALSE(view.Owner().ActiveSelf()) << "without loading the page hides with its answer";
    plain.Complete();

    requests.clear();
    auto& celebrating = Keep(engine::New<GeneralQuestionController>(&view, format, metaData, &context, "From"));
    auto settings = std::make_shared<SkillBarsSettings>();
    settings->ShowLoadingOnComplete = true;
    // Initializing also brings back the page that the previous controller hid, as the check after
    // Complete needs it active.
    celebrating.Initialize(settings);
    Tap(*answers[0]);
    Wait(0.2f);
    celebrating.Complete();
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_FALSE(view._mainContent->ActiveSelf());
    EXPECT_EQ(context.shown.back().second, "From");
    // This view has no spinner or confetti set, and the celebration must still run its course and
    // hide the page within six seconds.
    Wait(6);
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

}  // namespace
}  // namespace screens::questions
