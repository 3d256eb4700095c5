// The window invoker's entries: stepping through them round, and the surveys the settings define.
#include "services/remote_configs/default_configs_source.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/development/window_opening_data.hpp"
#include "ui/survey/survey_settings.hpp"

#include <gtest/gtest.h>

namespace ui::development {
namespace {

namespace rc = services::remote_configs;

// Checks the list of entries behind the window invoker without any scene: first the stepping, on
// entries made by hand, then the entries drawn from survey settings. This helper writes one survey
// as JSON, varying only its id, for the settings of the second test. The provider remembers the
// entry it stands on, so the order of the step calls in the first test matters.
std::string Survey(const char* id) {
    return std::string(R"({"Id": ")") + id +
           R"(", "ConditionId": "any", "LaunchSection": "None", "ScreenOrientation": "Portrait", "UseParentalGate": false, "QuestionsFlowId": "q"})";
}

TEST(WindowOpeningDataTest, StepsGoRoundTheEntries) {
    WindowOpeningDataProvider provider;
    // Asked while the list is still empty: there is no first entry to fall back on, so it throws.
    EXPECT_THROW(provider.GetLastOpenedWindowData(), std::out_of_range);
    for (const char* id : {"a", "b", "c"}) provider.WindowsOpeningData.push_back({{}, nullptr, id, {}});
    EXPECT_EQ(provider.GetLastOpenedWindowData().CurrentFlowId, "a") << "none opened yet: the first";
    // Each step moves the position as well as returning the entry. With a, b, c the calls go from
    // a back to c, on to a, on to b and back to a.
    EXPECT_EQ(provider.GetPreviousWindowData().CurrentFlowId, "c") << "previous from the first: the last";
    EXPECT_EQ(provider.GetNextWindowData().CurrentFlowId, "a") << "next from the last: the first";
    EXPECT_EQ(provider.GetNextWindowData().CurrentFlowId, "b");
    EXPECT_EQ(provider.GetPreviousWindowData().CurrentFlowId, "a") << "previous from the second: the first";
    WindowOpeningDataProvider fresh = {};
    // Only the entries are copied, not the position, so this provider has nothing opened yet.
    fresh.WindowsOpeningData = provider.WindowsOpeningData;
    EXPECT_EQ(fresh.GetPreviousWindowData().CurrentFlowId, "c") << "previous with none opened: the last";
    EXPECT_TRUE(provider.HasMultipleScreensData());
}

// Flows in the settings' order, the surveys of each in theirs; a listed flow the flows lack is
// passed over; every entry opens in landscape with the panel as its origin.
TEST(WindowOpeningDataTest, TheSurveysOfTheListedFlowsAreTheEntries) {
    // The list names "second" before "first" while the flows are defined the other way round, so
    // the expected two, three, one can only come from the list's order.
    rc::DefaultConfigsSource source(
        rc::DefaultConfigsSource::ParseObject(R"({"SurveySettings": {"Flows": ["second", "missing", "first"]},
            "SurveyFlowSettings": [{"Id": "first", "Survey": [)" +
                                              Survey("one") + R"(]},
                                   {"Id": "second", "Survey": [)" +
                                              Survey("two") + "," + Survey("three") + R"(]}]})"),
        "Test");
    SurveyWindowOpeningDataProvider provider(source);
    // Two surveys of "second" and one of "first"; "missing" adds no entry and does not stop the
    // flows after it.
    ASSERT_EQ(provider.WindowsOpeningData.size(), 3u);
    std::vector<std::string> ids;
    for (const auto& entry : provider.WindowsOpeningData) {
        ids.push_back(entry.CurrentFlowId);
        EXPECT_EQ(entry.ScreenKey, engine::EnumKey(core::ScreenType::Survey));
        EXPECT_EQ(entry.ScreenOrientation, ::core::conditions::ScreenOrientation::LandscapeLeft);
        auto data = std::dynamic_pointer_cast<const survey::SurveyScreenData>(entry.ScreenData);
        // The cast gives null for data of another type, so the test stops before reading it.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->From(), "dev_panel");
        EXPECT_EQ(data->Survey()->Id, entry.CurrentFlowId);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"two", "three", "one"}));

    // Three ways to have no surveys: empty lists, no SurveySettings at all, and a listed flow with
    // no flows defined. Each must give an empty provider and not an exception.
    for (const char* settings : {R"({"SurveySettings": {"Flows": []}, "SurveyFlowSettings": []})",
                                 R"({"SurveyFlowSettings": []})", R"({"SurveySettings": {"Flows": ["first"]}})"}) {
        rc::DefaultConfigsSource empty(rc::DefaultConfigsSource::ParseObject(settings), "Test");
        EXPECT_FALSE(SurveyWindowOpeningDataProvider(empty).HasScreenData()) << settings;
    }
}

}  // namespace
}  // namespace ui::development
