// The short progress report on a screen of a transition template: the skill columns and their text,
// the timeline's move, the active-days word, the idle hand and the report's events.
#include "engine/container/object_context.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "menu/progress_report/short_progress.hpp"
#include "menu/progress_report/testing/report_test.hpp"

#include <gtest/gtest.h>

namespace menu::progress_report {
namespace {

using testing::FromGame;
using testing::Report;
using testing::SetActiveDays;

// Gives the bridge host the transition context as its argument type, so InitializeAsync can be
// handed the transition, settings and flow directly.
class ReportHost final : public flows::BridgeHost<flows::transitions::TransitionContext> {};

// Three levels: none, some, most.
SkillLevelConfig Levels() { return {{{0, 0, 0}, {1, 50, 1}, {51, 100, 2}}}; }

// Build makes the report and its container but does not show it. Tests call Show and Complete on
// the screen controller themselves, so they can check what happens before, between and after the
// two.
class ShortProgressTest : public testing::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Zero activities have a text of their own without a number. Other totals fill {0} and are
        // followed by the singular or plural word.
        texts->texts = {{"progress_view-skill_balance_description_0_activities", "Nothing yet"},
                        {"progress_view-skill_balance_description_number_activities", "{0} done"},
                        {"activity", "activity"},
                        {"activities", "activities"}};
    }
    // A component whose fields are set before it wakes, as a loaded template's are.
    template <class T>
    T& Authored(engine::SceneObject& owner, const std::function<void(T&)>& author) {
        auto made = engine::New<T>();
        author(*made);
        // The reference is taken while `made` still holds the component; the object owns it after
        // the move.
        T& component = *made;
        owner.AttachComponent(std::move(made), true);
        return component;
    }
    engine::UiText& Text(engine::SceneObject& owner) { return owner.AddComponent<engine::UiText>(fonts); }
    ProgressColumView& Column(engine::SceneObject& parent, SkillType skill) {
        auto& object = Object("Column", &parent);
        auto& column = object.AddComponent<ProgressColumView>();
        // The levels are added in ascending order, so their index is the level number that the
        // configuration gives.
        for (int level = 0; level < 3; ++level)
            column._progressLevels.emplace_back(&Object("Level" + std::to_string(level), &object));
        column._viewTextes = engine::Handle<engine::SceneObject>(&Object("Captions", &object));
        // Plural and singular words are separate objects: the column turns on the one that fits
        // its count, and neither at zero.
        column._activitiesText = engine::Handle<engine::SceneObject>(&Object("Plural", &object));
        column._activityText = engine::Handle<engine::SceneObject>(&Object("Singular", &object));
        column._activityNumberText = engine::Handle<engine::UiText>(&Text(Object("Number", &object)));
        columns[skill] = &column;
        return column;
    }
    // The report screen as a template authors it: every skill's column but `without`.
    void Build(SkillType without = SkillType::None) {
        auto& root = Object("ShortProgress");
        root.AddComponent<engine::ObjectContext>();
        auto& screen = Object("Screen", &root);
        auto& text = Text(Object("Text", &screen));
        // This authored text stays as the start of the line; showing the report appends to it, as
        // in "Skills: Nothing yet".
        text.SetText("Skills:");
        auto& balance = Object("Balance", &screen);
        auto made = engine::New<ShortProgressSkillBalanceView>();
        made->_activitiesText = engine::Handle<engine::UiText>(&text);
        for (SkillType skill :
             {SkillType::Reading, SkillType::Speech, SkillType::Logic, SkillType::BasicMath, SkillType::SocialSkills})
            if (skill != without)
                made->_columns.push_back({skill, engine::Handle<ProgressColumView>(&Column(balance, skill))});
        view = made.Raw();
        balance.AttachComponent(std::move(made), true);
        label = &text;
        auto& track = Object("Track", &screen).AddComponent<engine::Slider>();
        // The track's values run from 2.3 to 20, inside this range, so the tests read back the
        // value the track computes.
        track.SetRange(0, 30);
        slider = &track;
        auto& timeline = Object("Timeline", &screen).AddComponent<ShortProgressKidsTimelineView>();
        timeline._slider = engine::Handle<engine::Slider>(&track);

        auto balanceInstaller = std::make_shared<ShortProgressSkillBalancePresenterInstaller>();
        balanceInstaller->_view = engine::Handle<ShortProgressSkillBalanceView>(view);
        balanceInstaller->_skillLevelConfig = Levels();
        auto timelineInstaller = std::make_shared<ShortProgressKidsTimelinePresenterInstaller>();
        timelineInstaller->_view = engine::Handle<ShortProgressKidsTimelineView>(&timeline);
        // Day 29 is the last day, 2.3 the value at day 0, and the segments reach 10 at day 7 and
        // 20 at day 29.
        timelineInstaller->_sliderConfig = {29, 2.3f, {{7, 10}, {29, 20}}};
        auto analytics = std::make_shared<ShortProgressSkillsAnalyticsHandlerInstaller>();
        analytics->_pageTopic = "ProgressBlocks";
        auto installer = std::make_shared<flows::screens::ScreenControllerInstaller>();
        installer->_rootCanvas = engine::Handle<engine::SceneObject>(&screen);
        installer->Installers = {balanceInstaller, timelineInstaller, analytics};

        host = &root.AddComponent<ReportHost>();
        host->Installers = {installer};
        // A class local to this member function shares its access, so it can read the fixture's
        // protected report and texts.
        struct Services final : flows::BridgeInstaller {
            ShortProgressTest* test = nullptr;
            void InstallBindings() override {
                // Bound under the interface's shared pointer, the type the report asks for; hence
                // the conversion from the fake's own pointer.
                RootContainer().Bind<std::shared_ptr<core::activity_report::IActivityReportProvider>>().FromInstance(
                    std::shared_ptr<core::activity_report::IActivityReportProvider>(test->report));
                RootContainer().Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(
                    std::shared_ptr<services::localization::ILocalizationSystem>(test->texts));
            }
        };
        auto services = std::make_shared<Services>();
        services->test = this;
        // Put at the front so that the provider and the localization are bound before the screen's
        // installer, whose presenters need them.
        host->Installers.insert(host->Installers.begin(), services);
        auto flow = std::make_shared<flows::transitions::Flow>("report_flow");
        flow->Condition = std::make_shared<core::conditions::Condition>();
        // This id must come back as the "view_condition" of the shown event.
        flow->Condition->Id = "after_games";
        auto settings = std::make_shared<flows::transitions::TransitionSettings>();
        settings->PrefabId = "short_progress";
        // The start is not awaited, yet the next line resolves the screen controller, so its
        // binding has to be in place when InitializeAsync returns.
        host->InitializeAsync({std::make_shared<FromGame>(), settings, flow}).Forget();
        screenController = host->Context().Resolve<flows::screens::IScreenController>();
    }
    static bool On(const engine::Handle<engine::SceneObject>& object) { return object->ActiveSelf(); }
    int ShownLevel(SkillType skill) {
        // Gives the highest active level, or -1 when none is on, so a column left without a level
        // cannot pass for level 0.
        int shown = -1;
        for (size_t level = 0; level < columns[skill]->_progressLevels.size(); ++level)
            if (On(columns[skill]->_progressLevels[level])) shown = static_cast<int>(level);
        return shown;
    }

    engine::Ref<engine::FontLibrary> fonts = engine::New<engine::FontLibrary>();
    // The scene owns the objects behind these pointers, and Build sets them; a test that builds no
    // screen leaves them null.
    ReportHost* host = nullptr;
    ShortProgressSkillBalanceView* view = nullptr;
    engine::UiText* label = nullptr;
    engine::Slider* slider = nullptr;
    std::map<SkillType, ProgressColumView*> columns;
    engine::Ref<flows::screens::IScreenController> screenController;
};

TEST(ShortProgressLevels, EachSkillTakesTheLevelOfItsShareOfTheMostPractisedSkill) {
    struct Case {
        int32_t count, most, percent;
    };
    for (auto [count, most, percent] :
         std::vector<Case>{{3, 6, 50}, {6, 6, 100}, {1, 3, 34}, {57, 100, 57}, {0, 6, 0}, {0, 0, 0}})
        EXPECT_EQ(SkillPercent(count, most), percent) << count << " of " << most;
    EXPECT_EQ(Levels().GetLevel(0), 0);
    // 50 and 51 lie on either side of a border, which shows that both ends of a range belong to
    // it.
    EXPECT_EQ(Levels().GetLevel(50), 1);
    EXPECT_EQ(Levels().GetLevel(51), 2);
    // The ranges leave out 1 to 59, so 34 has no level. It must throw with the percent in the
    // message rather than take a neighbouring level.
    SkillLevelConfig gap{{{0, 0, 0}, {60, 100, 1}}};
    try {
        gap.GetLevel(34);
        FAIL() << "a percent that no range holds is an authoring error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "No skill level configured for 34%");
    }
}

TEST(ShortProgressTrack, DaysMoveAlongTheSegmentsAndStopAtTheTracksEnd) {
    KidsTimelineSliderConfig track{29, 2.3f, {{7, 10}, {29, 20}}};
    struct Case {
        int32_t day;
        float value;
    };
    // Day 3 lies 3/7 along the first segment: 2.3 + 7.7 * 3/7 = 5.6. Day 18 is 11 of 22 days into
    // the second: 10 + 10 * 11/22 = 15. Days before 0 or past 29 stay at the ends.
    for (auto [day, value] : std::vector<Case>{{0, 2.3f}, {3, 5.6f}, {7, 10}, {18, 15}, {29, 20}, {40, 20}, {-2, 2.3f}})
        EXPECT_NEAR(track.DayToSliderValue(day), value, 1e-4) << "day " << day;
    EXPECT_FLOAT_EQ(KidsTimelineSliderConfig{}.DayToSliderValue(5), 2.3f) << "without segments";
}

TEST_F(ShortProgressTest, ShownTheColumnsTextTimelineAndEventFollowTheChildsActivities) {
    SetActiveDays(1);
    report->counts = {{SkillType::Reading, 3}, {SkillType::Speech, 6}};
    Build();
    EXPECT_EQ(label->Text(), "Skills:") << "nothing is filled before the screen shows";

    // This late count separates two moments of reading: the columns use the counts taken when the
    // report was built, the text the total at showing.
    report->counts.emplace_back(SkillType::Logic, 50);  // counted after the report was made
    screenController->Show();
    // Against the earlier maximum of 6, Reading has 50 percent and level 1, Speech 100 percent and
    // level 2. Were Logic's 50 the maximum, both would fall to level 1.
    EXPECT_EQ(ShownLevel(SkillType::Reading), 1);
    EXPECT_EQ(ShownLevel(SkillType::Speech), 2);
    EXPECT_EQ(ShownLevel(SkillType::Logic), 0) << "the counts are those of the report's start";
    EXPECT_TRUE(On(columns[SkillType::Reading]->_viewTextes));
    EXPECT_FALSE(On(columns[SkillType::Logic]->_viewTextes));
    EXPECT_TRUE(On(columns[SkillType::Speech]->_activitiesText));
    EXPECT_FALSE(On(columns[SkillType::Speech]->_activityText));
    EXPECT_EQ(columns[SkillType::Speech]->_activityNumberText->Text(), "6");
    // 3 + 6 + 50 = 59, so the late Logic count is included here although its column shows none.
    EXPECT_EQ(label->Text(), "Skills: 59 done activities") << "the total is read when the screen shows";

    EXPECT_NEAR(slider->Value(), 2.3f, 1e-4) << "from day 0";
    StepFor(1);
    // One day is a seventh of the first segment: 2.3 + 7.7 / 7 = 3.4.
    EXPECT_NEAR(slider->Value(), 2.3f + 7.7f / 7, 1e-3) << "to day 1";

    ASSERT_EQ(events->events.size(), 1u);
    // Both names refer into the event list, so they are read only before Complete adds the second
    // event.
    auto& [name, data] = events->events[0];
    EXPECT_EQ(name, "short_progress_report");
    EXPECT_EQ(data["page_topic"], "ProgressBlocks");
    EXPECT_EQ(data["from"], "memory_cards");
    EXPECT_EQ(data["flow_id"], "report_flow");
    EXPECT_EQ(data["view_id"], "short_progress");
    EXPECT_EQ(data["view_condition"], "after_games");
    EXPECT_EQ(data["day_number"], 1);
    // The order is Speech, Logic, Reading and then the rest. Logic is 0 because the event, like
    // the columns, uses the counts from the start.
    EXPECT_EQ(data["skill_activities_completed"], integrations::EventData::parse("[6, 0, 3, 0, 0]"));

    screenController->Complete();
    ASSERT_EQ(events->events.size(), 2u);
    EXPECT_EQ(events->events[1].first, "short_progress_report_completed");
    // The end event carries just these two fields; the whole object is compared, so a day or skill
    // field would fail.
    EXPECT_EQ(events->events[1].second,
              integrations::EventData::parse(R"({"page_topic": "ProgressBlocks", "from": "memory_cards"})"));
}

TEST_F(ShortProgressTest, WithNothingDoneEveryColumnRestsAtZeroAndAnUnshownReportReportsNoEnd) {
    SetActiveDays(3);
    Build();
    // Completing before showing must stay silent, as an end event without its start would not
    // belong to any shown report. The Show after it still fills the screen.
    screenController->Complete();
    EXPECT_TRUE(events->events.empty()) << "a report completed before it was shown sends nothing";
    screenController->Show();
    for (const auto& [skill, column] : columns) {
        // Level 0 is switched on, not merely left over, since -1 would mean that no level is
        // active.
        EXPECT_EQ(ShownLevel(skill), 0);
        EXPECT_FALSE(On(column->_viewTextes));
        EXPECT_FALSE(On(column->_activitiesText));
        EXPECT_FALSE(On(column->_activityText));
    }
    EXPECT_EQ(label->Text(), "Skills: Nothing yet");
}

TEST_F(ShortProgressTest, ASkillWithoutItsColumnIsAnAuthoringErrorWhenTheScreenShows) {
    SetActiveDays(2);
    report->counts = {{SkillType::Logic, 2}};
    Build(SkillType::Logic);
    // The inner catch checks the message and throws again, so that EXPECT_THROW can check the
    // type. Build stays outside the block: a missing column is noticed on Show, not when the
    // report is made.
    EXPECT_THROW(
        {
            try {
                screenController->Show();
            } catch (const std::out_of_range& error) {
                EXPECT_STREQ(error.what(), "No column entry for Logic");
                throw;
            }
        },
        std::out_of_range);
}

TEST_F(ShortProgressTest, TheActivitiesTextTakesTheRightWordAndReadsRightInArabic) {
    struct Case {
        int32_t total;
        services::localization::Language language;
        std::string text;
    };
    for (const auto& [total, language, text] :
         std::vector<Case>{{0, services::localization::Language::English, "Nothing yet"},
                           {1, services::localization::Language::English, "1 done activity"},
                           {21, services::localization::Language::English, "21 done activities"},
                           {21, services::localization::Language::Arabic, "21 done activities"}}) {
        // ActivitiesText is called without a screen, and a single skill's count serves as the
        // total. 1 takes the singular and 21 the plural, so the word follows the whole number and
        // not its last digit. The Arabic case must keep the digits as 21.
        report->counts = {{SkillType::Reading, total}};
        texts->language = language;
        EXPECT_EQ(ActivitiesText(*report, *texts), text) << total;
    }
}

TEST_F(ShortProgressTest, TheActiveDaysWordFollowsTheCountAndAMissingObjectIsReported) {
    for (auto [days, singular] : std::vector<std::pair<int32_t, bool>>{{1, true}, {4, false}}) {
        // The days are written before the switcher is attached, because it picks its word as it
        // wakes.
        SetActiveDays(days);
        auto& owner = Object("Days");
        auto& day = Object("Day", &owner);
        auto& many = Object("Days", &owner);
        auto& switcher = Authored<ActiveDaysStateSwitcher>(owner, [&](ActiveDaysStateSwitcher& made) {
            made._singularObject = engine::Handle<engine::SceneObject>(&day);
            made._pluralObject = engine::Handle<engine::SceneObject>(&many);
        });
        EXPECT_EQ(switcher._singularObject->ActiveSelf(), singular) << days;
        EXPECT_EQ(switcher._pluralObject->ActiveSelf(), !singular) << days;
    }
    auto& owner = Object("Days");
    auto& many = Object("Days", &owner);
    // Switched off first, so that finding it on later proves the switcher did it. The active days
    // are still 4 from the loop's last round, which calls for the plural.
    many.SetActive(false);
    auto& switcher = Authored<ActiveDaysStateSwitcher>(
        owner, [&](ActiveDaysStateSwitcher& made) { made._pluralObject = engine::Handle<engine::SceneObject>(&many); });
    // A missing object is logged instead of thrown, so the one that is set still gets its state.
    EXPECT_TRUE(Logged("Singular object is not set"));
    EXPECT_TRUE(switcher._pluralObject->ActiveSelf()) << "the other object is still set";
}

TEST_F(ShortProgressTest, TheIdleHandPulsesAfterTheWaitAndAResetStartsTheWaitAgainOrEndsIt) {
    for (bool oneShot : {false, true}) {
        auto& owner = Object("Helper");
        // The owner is inactive while the helper is put together, so the wait begins with
        // SetActive(true) below and the timings count from there.
        owner.SetActive(false);
        auto& hand = Object("Hand", &owner);
        // A scale other than 1 shows that the pulse grows from the hand's own size: it must rise
        // above 2, not merely above 1.
        hand.GetTransform().SetLocalScale(glm::vec3(2));
        auto& button = Object("Next", &owner).AddComponent<ui::buttons::UIButton>();
        auto& helper = Authored<IdleHelperTrigger>(owner, [&](IdleHelperTrigger& made) {
            made._helperHand = engine::Handle<engine::SceneObject>(&hand);
            made._resetButtons = {engine::Handle<ui::buttons::UIButton>(&button)};
            made._oneShot = oneShot;
        });
        owner.SetActive(true);
        EXPECT_FALSE(hand.ActiveSelf());
        // 1.9 s and then 2.1 s enclose the two-second wait, which the test leaves at its default.
        StepFor(1.9f);
        EXPECT_FALSE(hand.ActiveSelf());
        StepFor(0.2f);
        ASSERT_TRUE(hand.ActiveSelf());
        StepFor(0.25f);
        EXPECT_GT(hand.GetTransform().LocalScale().x, 2.0f) << "the hand pulses";

        // The click hides the hand at once. Without one shot a new two-second wait starts and the
        // hand is back after 2.1 s; with it the helper is finished and the hand stays away.
        button.Clicked.Raise();
        EXPECT_FALSE(hand.ActiveSelf());
        StepFor(2.1f);
        EXPECT_EQ(hand.ActiveSelf(), !oneShot) << (oneShot ? "one shot" : "again");

        // Deactivating the owner must hide the hand and end the wait, whether the hand was showing
        // or, after one shot, already gone.
        owner.SetActive(false);
        EXPECT_FALSE(hand.ActiveSelf());
        EXPECT_FALSE(helper.IsWaiting());
        owner.Destroy();
        // The frame lets the destruction take effect before the next round builds a helper of the
        // same name.
        Step();
    }
    EXPECT_EQ(CountLogged("Help object is not set"), 0);
}

TEST_F(ShortProgressTest, AHandStillPulsingWhenItsSceneUnloadsJustStops) {
    auto& owner = Object("Report");
    owner.SetActive(false);
    auto& hand = Object("Hand", &owner);
    // No reset buttons are given, so nothing but the unloading can stop the pulse.
    Authored<IdleHelperTrigger>(
        owner, [&](IdleHelperTrigger& made) { made._helperHand = engine::Handle<engine::SceneObject>(&hand); });
    owner.SetActive(true);
    // Two seconds of waiting and 0.3 s of pulsing, so the tween is running when the scenes go.
    // TearDown's own reset then finds the optional empty and does nothing.
    StepFor(2.3f);
    ASSERT_TRUE(hand.ActiveSelf());
    // The hand's object goes before the trigger's, which then stops the pulse.
    EXPECT_NO_THROW(scenes.reset());
}

}  // namespace
}  // namespace menu::progress_report
