// The activity report paged by its buttons: which slides it has by the active days, the events of
// each page, the close, the intro that brings the controls and the hand, and the menu's next screen.
#include "engine/container/container.hpp"
#include "engine/ui/canvas.hpp"
#include "menu/progress_report/activity_report_transition.hpp"
#include "menu/progress_report/testing/report_test.hpp"

#include <gtest/gtest.h>

namespace menu::progress_report {
namespace {

using testing::FromGame;
using testing::Report;
using testing::SetActiveDays;

// Counts the split-test events the controller asks for. The fifth-day test expects one after the
// report is shown, and another test passes a null service instead to reach the constructor's
// checks.
class SplitTests final : public flows::transitions::ITransitionSplitTestService {
public:
    int sent = 0;
    void SendSplitTestEvent() override { ++sent; }
};

// Each test sets the active days first, then calls Open, which builds the object tree and
// controller, shows the report and starts waiting for its end. From there tests press buttons or
// step time and read the views and the recorded events.
class ActivityReportTest : public testing::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The day and count texts carry a {0} placeholder that takes the number, so the timeline's
        // text on day 5 reads "Day 5".
        texts->texts = {{"progress_view-kids_progress_day", "Day {0}"},
                        {"progress_view-skill_balance_description_number_activities", "{0} done"},
                        {"activities", "activities"}};
    }
    void TearDown() override {
        // The controller goes before the base fixture drops the scenes and tweens it works on. The
        // check covers tests that end before Build made one.
        if (controller) controller->Dispose();
        controller.Reset();
        // Batch mode is a static setting that one test turns on, so without this reset it would
        // carry over into later tests.
        foundation::AppInfo::SetBatchMode(false);
        ReportTest::TearDown();
    }
    template <class T>
    T& Module(engine::SceneObject& parent, const std::string& name, const std::function<void(T&)>& author = {}) {
        // Makes a child object with its own canvas and group, lets `author` fill the view's
        // fields, and only then attaches it, so a view that wakes on attaching finds its fields
        // set. The reference is taken before the move, because `made` no longer holds the view
        // afterwards.
        auto& object = Object(name, &parent);
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasGroup>();
        auto made = engine::New<T>();
        if (author) author(*made);
        T& view = *made;
        object.AttachComponent(std::move(made), true);
        return view;
    }
    engine::Handle<ui::buttons::UIButton> Button(engine::SceneObject& parent, const std::string& name) {
        return engine::Handle<ui::buttons::UIButton>(&Object(name, &parent).AddComponent<ui::buttons::UIButton>());
    }
    // The report as its template authors it, with every skill's column.
    void Build() {
        auto& root = Object("ActivityReport", nullptr);
        root.AddComponent<engine::Canvas>();
        auto& group = root.AddComponent<engine::CanvasGroup>();
        auto fonts = engine::New<engine::FontLibrary>();
        auto made = engine::New<ActivityReportTransitionScreenView>();
        made->Group = engine::Handle<engine::CanvasGroup>(&group);
        auto& screen = *made;
        // The intro test reads these two groups: the header's alpha rises while it fades in, and
        // the overlay's alpha falls to 0 to uncover the content.
        auto& days = Module<ActivityReportLearningDaysModuleView>(root, "Days", [&](auto& view) {
            view._headerCanvasGroup =
                engine::Handle<engine::CanvasGroup>(&Object("Header", &root).AddComponent<engine::CanvasGroup>());
            view._mainContentOverlayCanvasGroup =
                engine::Handle<engine::CanvasGroup>(&Object("Overlay", &root).AddComponent<engine::CanvasGroup>());
            view._firstDayHeader = engine::Handle<engine::SceneObject>(&Object("FirstDay", &root));
            view._nonFirtDayHeader = engine::Handle<engine::SceneObject>(&Object("LaterDay", &root));
        });
        screen.LearningDaysModuleView = engine::Handle<ActivityReportLearningDaysModuleView>(&days);
        screen.KidsTimelineView = engine::Handle<ActivityReportKidsTimelineView>(
            &Module<ActivityReportKidsTimelineView>(root, "Timeline", [&](auto& view) {
                view._currentDayText =
                    engine::Handle<engine::UiText>(&Object("Today", &root).AddComponent<engine::UiText>(fonts));
            }));
        screen.SkillBalanceView = engine::Handle<ActivityReportSkillBalanceView>(
            &Module<ActivityReportSkillBalanceView>(root, "Skills", [&](auto& view) {
                // This order is that of the columns only. The analytics event lists skills in its
                // own order, with Speech first and Logic second.
                for (SkillType skill : {SkillType::Reading, SkillType::Speech, SkillType::Logic, SkillType::BasicMath,
                                        SkillType::SocialSkills}) {
                    auto& column = Object("Column", &root).AddComponent<ProgressColumView>();
                    for (int level = 0; level < 3; ++level)
                        column._progressLevels.emplace_back(&Object("Level", &column.Owner()));
                    // The same column is kept in the fixture's map, so a test can look up its
                    // levels by skill without searching the view.
                    view._skillBalanceMap.push_back({skill, engine::Handle<ProgressColumView>(&column)});
                    columns[skill] = &column;
                }
                // Each entry is a first percent, a last percent and a level, both ends included: 0
                // takes level 0, 1 to 50 level 1, 51 to 100 level 2.
                view._percentToSkillLevels = {{0, 0, 0}, {1, 50, 1}, {51, 100, 2}};
            }));
        screen.OutroView = engine::Handle<ActivityReportOutroView>(&Module<ActivityReportOutroView>(root, "Outro"));
        auto& controls = Module<ActivityReportInteractionScreenView>(root, "Controls", [&](auto& view) {
            // Each button goes both to the view and to the fixture, so a test presses the very
            // button the view holds.
            view._buttonNext = next = Button(root, "Next");
            view._buttonPrevious = previous = Button(root, "Previous");
            view._buttonGreenTick = tick = Button(root, "Tick");
            view._buttonClose = close = Button(root, "Close");
            // Three dots suit the longest report: its four modules include the outro, which gets
            // no dot.
            for (int dot = 0; dot < 3; ++dot) view._screenProgressDots.emplace_back(&Object("Dot", &root));
            view._currentScreenProgressDot = engine::Handle<engine::SceneObject>(&Object("Marker", &root));
            view._helperHand = hand = engine::Handle<engine::SceneObject>(&Object("Hand", &root));
        });
        screen.InteractionScreenView = engine::Handle<ActivityReportInteractionScreenView>(&controls);
        interaction = &controls;
        // The fixture shares the screen view before `made` is moved into the root object, because
        // the controller and the tests need it afterwards.
        view = made;
        root.AttachComponent(std::move(made), true);

        auto flow = std::make_shared<flows::transitions::Flow>("report_flow");
        auto settings = std::make_shared<flows::transitions::TransitionSettings>();
        settings->PrefabId = "activity_report";
        controller = engine::New<ActivityReportTransitionScreenController>();
        // The flow is given no condition, so the events of this fixture carry no condition field.
        // The transition's From() supplies their "from" value, and the settings' prefab id becomes
        // "view_id".
        controller->Construct(view, report, texts, storage, {std::make_shared<FromGame>(), settings, flow}, split);
    }
    void Open() {
        // The 0.6 s cover the show animation, and the wait starts only once the show is done. A
        // failed ASSERT leaves just this helper, so `waiting` stays empty then.
        Build();
        auto shown = controller->ShowAsync();
        StepFor(0.6f);
        ASSERT_TRUE(shown.IsDone());
        shown.Result();
        waiting = controller->WaitAsync();
    }
    void Press(const engine::Handle<ui::buttons::UIButton>& button) {
        // Raises the click signal directly instead of simulating a pointer, then steps one frame
        // so that the report has reacted before the test reads it.
        button->Clicked.Raise();
        Step();
    }
    // A module is shown or hidden through its root's enabled flag, not through the object's active
    // state. A timeline that is left out of the report, in contrast, has its object deactivated.
    bool ModuleShown(const ActivityReportModuleView* module) const { return module->Root()->Enabled(); }
    int Dots() const {
        int on = 0;
        for (const auto& dot : interaction->_screenProgressDots) on += dot->ActiveSelf() ? 1 : 0;
        return on;
    }

    std::shared_ptr<MenuStorage> storage = std::make_shared<MenuStorage>();
    engine::Ref<SplitTests> split = engine::New<SplitTests>();
    engine::Ref<ActivityReportTransitionScreenView> view;
    // The scene's objects own what the raw pointers and handles point at, so these are good only
    // until the base TearDown resets the scenes.
    ActivityReportInteractionScreenView* interaction = nullptr;
    std::map<SkillType, ProgressColumView*> columns;
    engine::Handle<ui::buttons::UIButton> next, previous, tick, close;
    engine::Handle<engine::SceneObject> hand;
    engine::Ref<ActivityReportTransitionScreenController> controller;
    // Holds the task of the running report from Open on; IsDone tells a test whether the report
    // has ended.
    std::optional<engine::Task<>> waiting;
};

TEST_F(ActivityReportTest, OnTheFifthDayTheParentPagesThroughFourSlidesToTheOutroAndTheMenuOpensGameSelection) {
    SetActiveDays(5);
    report->counts = {{SkillType::Speech, 2}, {SkillType::Logic, 5}};
    Open();
    EXPECT_EQ(split->sent, 1);
    // The four modules are learning days, timeline, skill balance and outro; the dots count the
    // three without the outro.
    EXPECT_EQ(controller->ModuleCount(), 4u);
    EXPECT_EQ(Dots(), 3);
    EXPECT_EQ(view->KidsTimelineView->_currentDayText->Text(), "Day 5");
    EXPECT_TRUE(ModuleShown(view->LearningDaysModuleView.Raw()));
    EXPECT_FALSE(ModuleShown(view->SkillBalanceView.Raw()));
    auto shown = testing::Last(*events, "short_progress_report");
    // The whole object is compared, so an added or missing field fails the test, not just a wrong
    // value.
    EXPECT_EQ(shown, integrations::EventData::parse(R"({"from": "memory_cards", "flow_id": "report_flow",
        "view_id": "activity_report", "page_topic": "ProgressBlocks", "day_number": 5})"));
    EXPECT_FALSE(tick->Owner().ActiveSelf());

    Press(next);
    auto swipe = testing::Last(*events, "swipe");
    // A swipe names the slide that the press arrives at, not the one it leaves. The day number
    // goes only with the timeline's slide, which is why the next swipe must lack it.
    EXPECT_EQ(swipe["slide"], "DaysProgressBar");
    EXPECT_EQ(swipe["day_number"], 5);
    EXPECT_FALSE(tick->Owner().ActiveSelf());
    Press(next);
    EXPECT_TRUE(tick->Owner().ActiveSelf()) << "the last content slide";
    swipe = testing::Last(*events, "swipe");
    EXPECT_EQ(swipe["slide"], "SkillBalanceGraph");
    // The numbers stand in the event's fixed skill order: Speech 2, Logic 5, then zeros for skills
    // without a count, which are sent rather than left out.
    EXPECT_EQ(swipe["skill_activities_completed"], integrations::EventData::parse("[2, 5, 0, 0, 0]"));
    EXPECT_FALSE(swipe.contains("day_number"));
    // The share is taken of the most practised skill: Speech has 2 of Logic's 5, so 40 percent and
    // level 1, while Logic has 5 of 5, so 100 percent and level 2.
    EXPECT_EQ(columns[SkillType::Speech]->_progressLevels[1]->ActiveSelf(), true) << "40 percent";
    EXPECT_EQ(columns[SkillType::Logic]->_progressLevels[2]->ActiveSelf(), true) << "100 percent";
    EXPECT_EQ(view->SkillBalanceView->_skillBalanceMap.size(), 5u);

    Press(tick);
    EXPECT_TRUE(ModuleShown(view->OutroView.Raw()));
    EXPECT_FALSE(ModuleShown(interaction)) << "the controls leave for the outro";
    EXPECT_EQ(testing::Count(*events, "swipe"), 2) << "the outro is no slide";
    // The end event is sent on the tick, before the outro has played, and names the last content
    // slide. Ending through the tick counts as not skipped.
    auto completed = testing::Last(*events, "short_progress_report_completed");
    EXPECT_EQ(completed, integrations::EventData::parse(R"({"from": "memory_cards", "page_topic": "ProgressBlocks",
        "slide": "SkillBalanceGraph", "skipped": false})"));
    // The wait outlasts the tick by the outro: still running after 3.3 s, over by 3.6 s.
    StepFor(3.3f);
    EXPECT_FALSE(waiting->IsDone());
    StepFor(0.3f);
    ASSERT_TRUE(waiting->IsDone());

    auto hidden = controller->HideAsync();
    StepFor(0.6f);
    EXPECT_TRUE(hidden.IsDone());
    // The menu's next screen is read from the shared storage after hiding, with the report named
    // as where the child comes from.
    ASSERT_TRUE(storage->SelectionData());
    EXPECT_EQ(storage->SelectionData()->ScreenToOpen(), ui::core::ScreenType::GameSelection);
    EXPECT_EQ(storage->SelectionData()->StringParameter("from"), "short_progress_report");
}

TEST_F(ActivityReportTest, FromTheFourteenthDayTheTimelineIsLeftOut) {
    // Day 14 is the first day without the timeline. Learning days, skill balance and outro remain,
    // so there are three modules and two dots.
    SetActiveDays(14);
    Open();
    EXPECT_EQ(controller->ModuleCount(), 3u);
    EXPECT_EQ(Dots(), 2);
    EXPECT_FALSE(view->KidsTimelineView->Owner().ActiveSelf());
    Press(next);
    // One press goes from the first slide straight to the skills, since the timeline takes no
    // place in the paging.
    EXPECT_EQ(testing::Last(*events, "swipe")["slide"], "SkillBalanceGraph");
    EXPECT_EQ(testing::Last(*events, "swipe")["skill_activities_completed"],
              integrations::EventData::parse("[0, 0, 0, 0, 0]"));
    // With no activity at all the largest count is 0 as well; the share must then be 0 percent and
    // light level 0 instead of dividing by zero.
    for (const auto& [skill, column] : columns) EXPECT_TRUE(column->_progressLevels[0]->ActiveSelf()) << "no activity";
    Press(previous);
    EXPECT_EQ(controller->ActiveModuleIndex(), 0);
    // Paging back sends a swipe too, again naming the slide arrived at.
    EXPECT_EQ(testing::Last(*events, "swipe")["slide"], "LearningDay");
    Press(previous);
    EXPECT_EQ(controller->ActiveModuleIndex(), 0) << "there is nothing before the first slide";
}

TEST_F(ActivityReportTest, ClosingOnTheTimelineEndsTheReportSkippedWithoutTheOutro) {
    SetActiveDays(5);
    Open();
    Press(next);
    Press(close);
    // Closing reports the slide the parent was on and marks the report as skipped.
    EXPECT_EQ(testing::Last(*events, "short_progress_report_completed")["slide"], "DaysProgressBar");
    EXPECT_EQ(testing::Last(*events, "short_progress_report_completed")["skipped"], true);
    // The wait gets one more frame to finish; unlike after the tick, no outro time has to pass.
    Step();
    EXPECT_TRUE(waiting->IsDone());
    EXPECT_FALSE(ModuleShown(view->OutroView.Raw()));
    Press(next);
    // The one swipe is the press before the close, so the later press must add none.
    EXPECT_EQ(testing::Count(*events, "swipe"), 1) << "a closed report pages no more";
}

TEST_F(ActivityReportTest, TheFirstShowingPlaysTheIntroThenBringsTheControlsAndTheIdleHand) {
    SetActiveDays(1);
    Open();
    EXPECT_TRUE(view->LearningDaysModuleView->_firstDayHeader->ActiveSelf());
    EXPECT_FALSE(view->LearningDaysModuleView->_nonFirtDayHeader->ActiveSelf());
    EXPECT_EQ(controller->ModuleCount(), 4u);
    // Open has already stepped 0.6 s and the header is still fading, so the intro's 1.3 s are
    // counted from about the end of Open.
    EXPECT_LT(view->LearningDaysModuleView->_headerCanvasGroup->alpha, 1) << "the header fades in first";
    StepFor(1.4f);  // header 0.5 s, a pause of 0.3 s, content 0.5 s
    EXPECT_EQ(view->LearningDaysModuleView->_mainContentOverlayCanvasGroup->alpha, 0);
    EXPECT_FALSE(hand->ActiveSelf());
    // That makes 2.5 s in all, past the 1.3 s intro and the one second that follows it.
    StepFor(1.1f);
    EXPECT_TRUE(ModuleShown(interaction)) << "a second after the intro";
    // By 4.6 s the controls, out since about 2.3 s, have gone two seconds without a page, so the
    // hand comes.
    StepFor(2.1f);
    EXPECT_TRUE(hand->ActiveSelf()) << "two seconds without a page";
    Press(next);
    EXPECT_FALSE(hand->ActiveSelf()) << "a page hides the hand and waits again";
    StepFor(2.1f);
    EXPECT_TRUE(hand->ActiveSelf());
}

TEST_F(ActivityReportTest, WithoutGraphicsTheReportDoesNotWait) {
    SetActiveDays(2);
    // Set before Open, because the waiting task must be done as soon as WaitAsync returns; no
    // frame is stepped between that call and the check.
    foundation::AppInfo::SetBatchMode(true);
    Open();
    EXPECT_TRUE(waiting->IsDone());
}

TEST_F(ActivityReportTest, MissingPartsOfTheReportAreNamed) {
    engine::Container container("Report");
    ActivityReportTransitionScreenControllerInstaller installer;
    try {
        installer.Install(container);
        FAIL();
    } catch (const std::invalid_argument& error) {
        // Only part of the message is compared, because a prefix ending in "]" comes before it.
        EXPECT_NE(std::string(error.what()).find("] Contains invalid ActivityReportTransitionScreenView"),
                  std::string::npos);
    }
    SetActiveDays(2);
    Build();
    auto made = engine::New<ActivityReportTransitionScreenController>();
    flows::transitions::TransitionContext context;
    try {
        // Storage and split tests are both null here, so the name in the error shows which of them
        // is checked first.
        made->Construct(view, report, texts, nullptr, context, nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "menuStorage") << "the storage is asked before the split tests";
    }
    // SocialSkills was authored last, so this removes its column. The count on the next line then
    // asks for a column that is gone, and Initialize must throw, naming the skill.
    view->SkillBalanceView->_skillBalanceMap.pop_back();
    report->counts = {{SkillType::SocialSkills, 1}};
    try {
        view->SkillBalanceView->Initialize(CompletedSkillActivities(*report), "");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Cannot progress colum view for SocialSkills");
    }
}

// Covers both ways a key can be missing: Logic is listed with an empty key, while Speech has no
// entry. The counters show how often the provider loads and releases.
class HeldStorage final : public core::activity_report::IMappingLoader<SkillTypeLocalizationStorage> {
public:
    int loads = 0, releases = 0;
    std::shared_ptr<const SkillTypeLocalizationStorage> Load(std::string_view key) override {
        ++loads;
        EXPECT_EQ(key, "SkillTypeLocalizationStorage");
        return std::make_shared<SkillTypeLocalizationStorage>(
            SkillTypeLocalizationStorage{{{SkillType::Reading, "skill_reading"}, {SkillType::Logic, ""}}});
    }
    void Release(std::string_view) override { ++releases; }
};

TEST(SkillLocalizationKeys, TheStorageIsReadOnceAndATypeWithoutAKeyIsNamed) {
    HeldStorage storage;
    // The provider works on `storage`, which is declared before it and therefore outlives it.
    SkillTypeLocalizationKeyProvider keys(storage);
    EXPECT_EQ(keys.GetByType(SkillType::Reading), "skill_reading");
    EXPECT_EQ(keys.GetByType(SkillType::Reading), "skill_reading");
    for (SkillType missing : {SkillType::Logic, SkillType::Speech}) {
        try {
            keys.GetByType(missing);
            FAIL();
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "No localization key found for " + std::string(missing == SkillType::Logic ? "Logic" : "Speech"));
        }
    }
    // Four lookups, two of which threw, share a single load, so a failed lookup must not cause
    // another read.
    EXPECT_EQ(storage.loads, 1);
    keys.Dispose();
    // A second Dispose must be harmless: the storage is released once for its one load.
    keys.Dispose();
    EXPECT_EQ(storage.releases, 1);
}

}  // namespace
}  // namespace menu::progress_report
