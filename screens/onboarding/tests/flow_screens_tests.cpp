// Onboarding questions on template screens of a flow: the choice presenter's selection rules and
// stored answers, the avatar presenter, the screens' analytics handlers and their installers.
#include "core/onboarding/onboarding_storage.hpp"
#include "core/web_onboarding/user_meta_data_provider.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/onboarding/onboarding_flow_analytics.hpp"
#include "screens/onboarding/onboarding_flow_presenters.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/buttons/ui_button.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using testing::PlainChoice;

// Plays a screen by hand: Show, Complete, Revoke and Close do nothing but raise their event, so a
// test walks a presenter or a handler through the flow in plain calls. Hide and Dispose stay
// silent.
class FakeScreen final : public flows::graph::IBranchingScreenController {
public:
    bool IsOverlay() const override { return false; }
    void Show() override { Shown.Raise(); }
    void Hide() override {}
    void Complete() override { Completed.Raise(); }
    void Revoke() override { Revoked.Raise(); }
    void Close() override { Closed.Raise(); }
    void Dispose() override {}
    // Reports the chosen branch without completing the screen; a test that wants both calls
    // Complete as well.
    void Branch(const std::string& key) { BranchCompleted.Raise(key); }
};

// Keeps each event as one string, its name and then its JSON, so a test compares whole lines. The
// order of the JSON keys counts too: page_topic stands before the answers in the expected strings.
class RecordedEvents final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        events.push_back(eventName + " " + data.dump());
    }
    std::string TypeName() const override { return "RecordedEvents"; }
    std::vector<std::string> events;
};

// Supplies the quiz answers to the learning profile handler. They are public so that a test can
// fill them after the handler was constructed and see when it reads them.
class Metadata final : public core::web_onboarding::IUserMetaDataProvider {
public:
    const std::string& FlowId() const override { return _empty; }
    std::string KidName() const override { return {}; }
    const std::string& ReceivedKidName() const override { return _empty; }
    int32_t KidAge() const override { return 0; }
    const std::vector<core::web_onboarding::QuizAnswerData>& QuizAnswers() const override { return answers; }
    void Dispose() override {}
    std::vector<core::web_onboarding::QuizAnswerData> answers;

private:
    // Two getters return a reference, so the string has to live as long as the object; a temporary
    // would dangle.
    std::string _empty;
};

class FlowScreensTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        storage = std::make_shared<core::onboarding::OnBoardingStorage>();
        // Statistic is reached through static calls, so its state outlasts a fixture. It is reset
        // before the recorder joins, and again in TearDown so that nothing is carried into the
        // next test.
        integrations::Statistic::Reset();
        integrations::Statistic::AddAnalyticService(recorded);
        root = &scenes->ActiveScene().CreateObject("Screen");
        continueButton = &Attach<ui::buttons::UIButton>(Child(*root, "Continue"));
    }
    void TearDown() override {
        integrations::Statistic::Reset();
        ViewTest::TearDown();
    }
    // A presenter over the answers A to D, with E the exclusive answer when asked.
    engine::Ref<OnboardingScreenPresenter> Presenter(int32_t maxSelected, bool exclusive) {
        OnboardingScreenPresenter::Setup setup;
        for (auto key : {"A", "B", "C", "D"}) {
            choices[key] = &Choice(*root, key);
            setup.choiceViewsPresenters.emplace_back(choices[key]);
        }
        // E goes in twice: among the choices, so that it is followed and stored like the others,
        // and as singleSelectButton, which makes it exclusive.
        if (exclusive) {
            choices["E"] = &Choice(*root, "E");
            setup.choiceViewsPresenters.emplace_back(choices["E"]);
            setup.singleSelectButton = choices["E"];
        }
        setup.continueButton = continueButton;
        setup.onboardingType = "Question";
        setup.maxSelected = maxSelected;
        setup.tiboLocalizationSetters = {};
        // Construct takes the setup and has to come before Initialize. After both, Continue is
        // already off, although the screen has not been shown yet.
        auto presenter = engine::New<OnboardingScreenPresenter>();
        presenter->Construct(screen, std::move(setup), storage);
        presenter->Initialize();
        return presenter;
    }
    // at() throws for a key that has no choice, so a mistyped key fails the test; operator[] would
    // add a null entry and dereference it.
    void Tap(const std::string& key) { choices.at(key)->OnSelect(); }
    // Answers are filed under the setup's onboardingType, hence the default key. The list keeps
    // the order of selection, unlike SelectedKeys.
    std::vector<std::string> Stored(const std::string& key = "Question") const {
        return storage->GetParameter<std::vector<std::string>>(key);
    }
    // Walks a std::map, so the keys come out alphabetically whatever the order of the taps.
    std::vector<std::string> SelectedKeys() const {
        std::vector<std::string> keys;
        for (auto& [key, choice] : choices)
            if (choice->IsSelected()) keys.push_back(key);
        return keys;
    }

    engine::Ref<FakeScreen> screen = engine::New<FakeScreen>();
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage;
    std::shared_ptr<RecordedEvents> recorded = std::make_shared<RecordedEvents>();
    engine::SceneObject* root = nullptr;
    ui::buttons::UIButton* continueButton = nullptr;
    // Plain pointers to views under root; the map does not own them.
    std::map<std::string, PlainChoice*> choices;
};

using Strings = std::vector<std::string>;

TEST_F(FlowScreensTest, TheOldestAnswerGivesWayBeyondTheMaximumAndAnswersAreStoredInSelectionOrder) {
    auto presenter = Presenter(2, false);
    EXPECT_FALSE(continueButton->Interactable());
    screen->Show();
    // C and A fill the two places. B is the third answer, so C, the oldest, is deselected and {C,
    // A} becomes {A, B}. Had the newest given way instead, C would still be there.
    Tap("C");
    Tap("A");
    Tap("B");
    EXPECT_EQ(Stored(), (Strings{"A", "B"}));
    EXPECT_EQ(SelectedKeys(), (Strings{"A", "B"}));
    EXPECT_TRUE(continueButton->Interactable());
    EXPECT_TRUE(continueButton->IsSelected());

    Tap("B");  // deselected
    Tap("A");
    // Once the last answer is gone the stored list is emptied, not left at its former value, and
    // Continue goes off again.
    EXPECT_EQ(Stored(), Strings{});
    EXPECT_FALSE(continueButton->Interactable());
    presenter->Dispose();
    Tap("D");  // no longer followed
    EXPECT_EQ(Stored(), Strings{});
}

TEST_F(FlowScreensTest, TheExclusiveAnswerClearsTheOthersAndGivesWayToThem) {
    auto presenter = Presenter(3, true);
    screen->Show();
    // Two of three places are taken, so E would still fit by number. A and B leave because E is
    // exclusive, not because the maximum is reached.
    Tap("A");
    Tap("B");
    Tap("E");
    EXPECT_EQ(SelectedKeys(), Strings{"E"});
    EXPECT_EQ(Stored(), Strings{"E"});
    // The rule also runs the other way: C alone remains, though three answers are allowed.
    Tap("C");
    EXPECT_EQ(SelectedKeys(), Strings{"C"});
    EXPECT_EQ(Stored(), Strings{"C"});
    EXPECT_EQ(root->Children().back().Raw(), &choices["E"]->Owner());  // kept last
    presenter->Dispose();
}

TEST_F(FlowScreensTest, OnlyTheFirstShowingClearsEarlierAnswersAndAMaximumBelowOneActsAsOne) {
    // An answer from an earlier run, stored before the presenter exists; the first Show has to
    // drop it.
    storage->SetParameter("Question", Strings{"old"});
    auto presenter = Presenter(0, false);
    screen->Show();
    EXPECT_EQ(Stored(), Strings{});
    // The maximum of 0 is taken as 1, so A can be selected at all and B then replaces it.
    Tap("A");
    Tap("B");
    EXPECT_EQ(Stored(), Strings{"B"});
    screen->Show();  // back in the flow
    EXPECT_EQ(Stored(), Strings{"B"});
    presenter->Dispose();
}

TEST_F(FlowScreensTest, PresentersAndInstallersRefuseWhatIsMissing) {
    auto presenter = engine::New<OnboardingScreenPresenter>();
    OnboardingScreenPresenter::Setup setup;
    try {
        // The choices and the button are both missing here and the error names the choices, so
        // those are checked first. The setup is not moved in, because it is filled further and
        // used again below.
        presenter->Construct(screen, setup, storage);
        // FAIL leaves the test at once. An exception of another type is not caught below, so it
        // fails the test as well.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "choiceViewsPresenters");
    }
    setup.choiceViewsPresenters.emplace_back(&Choice(*root, "A"));
    setup.onboardingType = "Question";
    try {
        presenter->Construct(screen, setup, storage);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "continueButton");
    }

    engine::Container container;
    OnboardingScreenPresenterInstaller empty;
    EXPECT_THROW(empty.Install(container), std::invalid_argument);
    OnboardingScreenPresenterInstaller untyped;
    untyped.onboardingChoices = setup.choiceViewsPresenters;
    // The text "None" counts as no type, even though choices are given.
    untyped.onboardingChoiceType = "None";
    try {
        untyped.Install(container);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "[OnboardingScreenPresenterInstaller] The onboarding choice type is not defined. Please validate "
                  "the screen template");
    }
    // This local hides the fixture's choices map for the rest of the test.
    OnboardingChoicesAnalyticsHandlerInstaller choices;
    try {
        choices.Install(container);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("choice type"), std::string::npos);  // tested first
    }
    auto closed = engine::New<OnboardingClosedAnalyticsHandler>();
    EXPECT_THROW(closed->Construct("Topic", {}, std::nullopt, std::nullopt), std::invalid_argument);
}

TEST_F(FlowScreensTest, TheInstalledPresenterRunsTheQuestionOfItsScreen) {
    engine::Container container;
    container.Bind<flows::screens::IScreenController>().FromInstance(
        engine::Ref<flows::screens::IScreenController>(screen));
    // One storage serves both installers: the presenter writes the answer into it, and the
    // analytics handler reads it when the screen completes.
    container.Bind<std::shared_ptr<core::onboarding::OnBoardingStorage>>().FromInstance(storage);
    OnboardingScreenPresenterInstaller installer;
    for (auto key : {"A", "B"}) {
        choices[key] = &Choice(*root, key);
        installer.onboardingChoices.emplace_back(choices[key]);
    }
    installer.continueView = continueButton;
    installer.onboardingChoiceType = "Question";
    installer.Install(container);
    OnboardingChoicesAnalyticsHandlerInstaller analytics;
    // Has to equal the presenter installer's onboardingChoiceType, the key the answer is stored
    // under. The analyticsType is free and becomes the page_topic.
    analytics.choiceType = "Question";
    analytics.analyticsType = "Topic";
    analytics.Install(container);
    // Start follows the last Install and precedes Show, so that presenter and handler already
    // follow the screen when its first event comes.
    container.Start();

    screen->Show();
    // No maximum was set on the installer and its default lets one answer stand: B gives way to A,
    // so the event lists A alone.
    Tap("B");
    Tap("A");  // radio buttons
    screen->Complete();
    EXPECT_EQ(recorded->events, Strings{R"(onboarding_page_completed {"page_topic":"Topic","answer_list":"A"})"});
    container.Dispose();
}

TEST_F(FlowScreensTest, TheAnswersShownHandlerReportsTheLabelsOfGoalsStrugglesAndAdhd) {
    struct Case {
        Strings goals;
        Strings struggles;
        // This answer can be stored as nothing, a bool or a list of strings, so the case holds it
        // as raw JSON.
        nlohmann::ordered_json adhd;
        std::string expected;
    };
    // In the first row ImproveSpeech gives Speech, BoostVocabulary Vocabulary, SleepBattles Sleep
    // and null No. In the second, UnknownStruggle has no label and is left out, SpeechDelay gives
    // Speech and true gives Yes. Goals come first, then struggles, and the ADHD answer is last.
    const std::vector<Case> cases{
        {{"ImproveSpeech", "BoostVocabulary"}, {"SleepBattles"}, nullptr, "Speech, Vocabulary, Sleep, No"},
        {{}, {"UnknownStruggle", "SpeechDelay"}, true, "Speech, Yes"},
        {{"ImproveSpeech"}, {}, Strings{"Yes"}, "Speech, Yes"},
        {{}, {}, Strings{"No"}, "No"},
    };
    for (const auto& c : cases) {
        storage->SetParameter("LearningExpectation", c.goals);
        storage->SetParameter("ParentStruggles", c.struggles);
        storage->SetParameter("onboarding_does_child_have_adhd", c.adhd);
        auto handler = engine::New<OnboardingAnswersShownAnalyticsHandler>();
        // The handler's own Construct hides the one it inherits, so the base's is called by its
        // qualified name. Both run before Initialize: one brings the topic and the screen, the
        // other the storage.
        handler->OnboardingShownAnalyticsHandler::Construct("Plan", screen);
        handler->Construct(storage);
        handler->Initialize();
        screen->Show();
        // The cases share one screen. A handler still subscribed would report again at the next
        // Show, and the count at the end would exceed the number of cases.
        handler->Dispose();
        // Stops the test before back() is called on an empty vector, which is undefined.
        ASSERT_FALSE(recorded->events.empty());
        EXPECT_EQ(recorded->events.back(),
                  R"(onboarding_screen {"page_topic":"Plan","answer_list":")" + c.expected + "\"}");
    }
    EXPECT_EQ(recorded->events.size(), cases.size());
}

TEST_F(FlowScreensTest, TheClosedHandlerReportsTheBranchAnswerAtTheBranchAndAtCompletion) {
    engine::Container container;
    // Both interfaces resolve to the same object, so the branch and the completion that the
    // handler hears come from one screen.
    container.Bind<flows::screens::IScreenController, flows::graph::IBranchingScreenController>().FromInstance(
        engine::Ref<FakeScreen>(screen));
    OnboardingClosedAnalyticsHandlerInstaller installer;
    installer.analyticsType = "Reading";
    // The entry with the empty key is ignored, and of two entries with the same key the later one
    // wins: "yes" reports "Yes", not "first".
    installer.answers = {{"", "ignored"}, {"yes", "first"}, {"yes", "Yes"}, {"no", "No"}};
    installer.Install(container);
    container.Start();
    // Four calls give three events. The unmapped branch adds none and the completion after it has
    // no answer; "yes" is reported at once, then kept and reported again by the second completion.
    screen->Branch("unmapped");
    screen->Complete();
    screen->Branch("yes");
    screen->Complete();
    EXPECT_EQ(recorded->events, (Strings{R"(onboarding_page_completed {"page_topic":"Reading"})",
                                         R"(onboarding_page_completed {"page_topic":"Reading","answer_0":"Yes"})",
                                         R"(onboarding_page_completed {"page_topic":"Reading","answer_0":"Yes"})"}));
    container.Dispose();
}

TEST_F(FlowScreensTest, ChoicesAndLearningProfileHandlersReportTheirAnswers) {
    // A stored bool is reported as answer_0 with "Yes". A key that was never stored still gives an
    // event, with an empty answer_list.
    storage->SetParameter("Adhd", true);
    auto flag = engine::New<OnboardingChoicesAnalyticsHandler>();
    flag->Construct("Adhd", "AdhdTopic", storage, screen);
    flag->Initialize();
    auto missing = engine::New<OnboardingChoicesAnalyticsHandler>();
    missing->Construct("Missing", "MissingTopic", storage, screen);
    missing->Initialize();
    auto metadata = std::make_shared<Metadata>();
    auto profile = engine::New<LearningProfileAnalyticsHandler>();
    profile->Construct("LearningProfile", screen, metadata);
    profile->Initialize();

    screen->Show();
    // Filled between Show and Complete: the shown event has an empty list and the completed one
    // the whole quiz, so the handler reads the answers at each event and not in Construct.
    metadata->answers = {{"view", {"id1", "id2"}}, {"view2", {"id3"}}};
    screen->Complete();
    // Closing a completed screen adds no further event.
    screen->Close();
    // The braces make a list whose elements share one type; the profile handler has another type
    // and is disposed on its own.
    for (auto& handler : {flag, missing}) handler->Dispose();
    profile->Dispose();
    screen->Complete();
    EXPECT_EQ(
        recorded->events,
        (Strings{
            R"(learning_profile_screen {"page_topic":"LearningProfile","answer_list":""})",
            R"(onboarding_page_completed {"page_topic":"AdhdTopic","answer_0":"Yes"})",
            R"(onboarding_page_completed {"page_topic":"MissingTopic","answer_list":""})",
            R"(learning_profile_screen_completed {"page_topic":"LearningProfile","answer_list":"view:id1,id2;view2:id3"})"}));
}

}  // namespace
}  // namespace screens::onboarding
