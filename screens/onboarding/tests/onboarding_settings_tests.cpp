/*
 * Checks how the questionnaire's settings are read from JSON and which inputs are refused, then
 * the rules of the page and screen records. Two ways of reading are compared: the main records
 * name their properties strictly at certain levels, while the settings of a single page are read
 * loosely. Each test parses literal text of its own, so the tests can run in any order.
 */
#include "foundation/json/json_converters.hpp"
#include "screens/onboarding/onboarding_settings.hpp"
#include "screens/onboarding/page_records.hpp"
#include "ui/core/screen_type.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using Ordered = nlohmann::ordered_json;

// Gives one page type by name and one by number, and leaves the localization keys out of the
// second view to show that they may be absent.
const char* ValidViews = R"({"Engine": [
    {"Id": "onboarding_greeting_v1.0", "PrefabId": "Greeting", "PageType": "Greeting",
     "TextLocalizationKeys": {"title": "onboarding.greeting.title"}, "Data": {"IsAuthEnabled": false}},
    {"Id": "onboarding_age_v1.0", "PrefabId": "Age", "PageType": 2, "Data": {}}]})";

// Parses and converts in one step, so an expected exception may come from either.
template <class T>
T Read(const std::string& text) {
    return Ordered::parse(text).get<T>();
}

// Covers input that must be accepted, including the looser spots: a group may carry an extra name
// or write its names in lower case, and a flow may carry an extra name.
TEST(OnboardingSettings, ReadsTheFourRecords) {
    auto settings = Read<OnBoardingSettings>(R"({"FlowGroups": [
        {"GroupId": "g1", "FlowIds": ["a", "b"], "GroupsToSkip": ["g2"], "Extra": 1},
        {"groupid": "g2", "flowids": ["c"]}], "SplitGroup": null, "SplitName": null})");
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(settings.FlowGroups.size(), 2u);
    EXPECT_EQ(settings.FlowGroups[0].FlowIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*settings.FlowGroups[0].GroupsToSkip, std::vector<std::string>{"g2"});
    EXPECT_EQ(settings.FlowGroups[1].GroupId, "g2");
    // A missing list reads as an empty one that can still be dereferenced, so a caller needs no
    // null check for it.
    EXPECT_TRUE(settings.FlowGroups[1].GroupsToSkip->empty());
    EXPECT_FALSE(settings.HasSplitGroup());
    // A null split group comes back as an empty string, so HasSplitGroup is the plain way to ask
    // whether there is one.
    EXPECT_EQ(settings.SplitGroup(), "");

    auto flows = Read<OnBoardingFlowSettings>(
        R"({"Flows": [{"Id": "[flow_onboarding_a_v1.0]", "ConditionId": "always", "ViewId": "v", "Note": "x"}]})");
    ASSERT_EQ(flows.Flows.size(), 1u);
    EXPECT_EQ(flows.Flows[0]->ConditionId, "always");

    auto views = Read<OnBoardingViewsSettings>(ValidViews);
    // Held by reference so that the next checks can compare its address with a second call and
    // show that the list is not built anew or extended.
    const auto& list = views.Settings();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(&views.Settings(), &list);
    EXPECT_EQ(views.Settings().size(), 2u) << "a second read adds nothing";
    EXPECT_EQ(list[0]->PageType(), PageType::Greeting);
    EXPECT_EQ(list[1]->PageType(), PageType::Age) << "a number reads as the type";
    EXPECT_EQ(list[0]->TextLocalizationKeys().at("title"), "onboarding.greeting.title");
    // The lookup returns the very entry held in the list and not an equal copy.
    EXPECT_EQ(views.Find("onboarding_age_v1.0"), list[1]);
    EXPECT_TRUE(Read<OnBoardingViewsSettings>(R"({"Engine": []})").Settings().empty());

    // This record is a bare array at its top level, unlike the other three, which are objects.
    auto conditions = Read<OnBoardingConditionSettings>(R"([{"Id": "always"}, {"Id": "adults"}])");
    ASSERT_EQ(conditions.Conditions.size(), 2u);
    EXPECT_EQ(conditions.Find("adults")->Id, "adults");
    // An unknown id gives null and no exception, so callers have to check the result.
    EXPECT_EQ(conditions.Find("missing"), nullptr);
}

// Strictness covers the top level of the records and each view entry.
TEST(OnboardingSettings, StrictRecordsRefuseUndeclaredNames) {
    using foundation::EnsureValidPropertiesException;
    EXPECT_THROW(Read<OnBoardingViewsSettings>(R"({"Engine": [], "More": 1})"), EnsureValidPropertiesException);
    EXPECT_THROW(Read<OnBoardingViewsSettings>(
                     R"({"Engine": [{"Id": "v", "PrefabId": "p", "PageType": 1, "Data": {}, "Colour": 1}]})"),
                 EnsureValidPropertiesException);
    // The required "Flows" is present here, so the refusal is due to the second spelling alone.
    EXPECT_THROW(Read<OnBoardingFlowSettings>(R"({"Flows": [], "flows": []})"), EnsureValidPropertiesException);
    // Reported as an undeclared name and not as a missing "FlowGroups", although both descriptions
    // would fit this input.
    EXPECT_THROW(Read<OnBoardingSettings>(R"({"flowGroups": [], "SplitGroup": null, "SplitName": null})"),
                 EnsureValidPropertiesException)
        << "letter case counts";
}

// Separates absent from null: the split values may be null but not left out, while other values
// may be neither.
TEST(OnboardingSettings, RequiredValuesMustBePresent) {
    // Allow-null means present: a split group without its name is refused.
    EXPECT_THROW(Read<OnBoardingSettings>(R"({"FlowGroups": [], "SplitGroup": "b"})"), std::runtime_error);
    // Both split values are null here, as in the accepted input, so it is the null group list that
    // is refused.
    EXPECT_THROW(Read<OnBoardingSettings>(R"({"FlowGroups": null, "SplitGroup": null, "SplitName": null})"),
                 std::runtime_error);
    // The flow has its id and view but no condition id, which is required even though nothing is
    // looked up at this point.
    EXPECT_THROW(Read<OnBoardingFlowSettings>(R"({"Flows": [{"Id": "a", "ViewId": "v"}]})"), std::runtime_error);
    EXPECT_THROW(Read<OnBoardingViewsSettings>(R"({"Engine": [{"Id": "v", "PageType": 1}]})"), std::runtime_error);
    EXPECT_THROW(Read<OnBoardingViewsSettings>(
                     R"({"Engine": [{"Id": "v", "PrefabId": "p", "PageType": 1, "TextLocalizationKeys": null}]})"),
                 std::runtime_error)
        << "no-null";
    // An unknown page type raises invalid_argument, which is not a runtime_error, so a bad value
    // can be told from a missing one.
    EXPECT_THROW(Read<OnBoardingViewsSettings>(R"({"Engine": [{"Id": "v", "PrefabId": "p", "PageType": "Nope"}]})"),
                 std::invalid_argument);
}

// Page settings match names without regard to case and ignore unknown ones, the opposite of the
// strict records above.
TEST(OnboardingSettings, PageSettingsReadLooselyWithFalseForAbsentFlags) {
    auto plain = ReadPageSettings<PageSettings>(nlohmann::json::parse(R"({"isskipavailable": true, "Other": 3})"));
    EXPECT_TRUE(plain.SkipAvailable());
    EXPECT_FALSE(plain.BackAvailable());
    // The stored flag still tells absent from false; the accessor checked above folds both into
    // false.
    EXPECT_FALSE(plain.IsBackAvailable.has_value());
    EXPECT_FALSE(plain.IsProgressBarAvailable);

    // The page's own flag and the common flags sit side by side in one flat object and are read
    // together.
    auto greeting = ReadPageSettings<GreetingsPageSettings>(
        nlohmann::json::parse(R"({"IsAuthEnabled": true, "IsBackAvailable": true, "IsAnswerRequired": true})"));
    EXPECT_TRUE(greeting.IsAuthEnabled);
    EXPECT_TRUE(greeting.BackAvailable());
    EXPECT_TRUE(greeting.AnswerRequired());

    // An explicit null leaves an optional value empty, just as leaving the name out would.
    auto autoComplete = ReadPageSettings<AutoCompletePageSettings>(
        nlohmann::json::parse(R"({"AutoCompleteOnAnswered": null, "AutoCompleteDelay": 0.5})"));
    EXPECT_FALSE(autoComplete.AutoCompleteOnAnswered.has_value());
    EXPECT_FLOAT_EQ(*autoComplete.AutoCompleteDelay, 0.5f);

    // Both spellings of the loading lines fill the same list.
    for (const char* key : {"LoadingLinesSettings", "LoadingLineSettings"}) {
        // Duration is given as a whole number on purpose: it must still read as the float 3.0.
        nlohmann::json data = {{"Duration", 3}, {"FinalScreenTime", 1.5}};
        data[key] = nlohmann::json::array({{{"LineIndex", 1}, {"QuestionKey", "q"}, {"PercentageStop", 40}}});
        auto loading = ReadPageSettings<PersonalLoadingWithQuestionPageSettings>(data);
        ASSERT_EQ(loading.LoadingLineSettings.size(), 1u) << key;
        EXPECT_EQ(loading.LoadingLineSettings[0].PercentageStop, 40);
        EXPECT_FLOAT_EQ(loading.Duration, 3.0f);
        EXPECT_FLOAT_EQ(loading.FinalScreenTime, 1.5f);
    }
    // Looseness concerns names only. A text where a boolean belongs is refused and not converted.
    EXPECT_THROW(ReadPageSettings<PageSettings>(nlohmann::json::parse(R"({"IsSkipAvailable": "yes"})")),
                 nlohmann::json::exception);
}

// A page record is checked when it is built, so code that receives one can rely on its having an
// engine view.
TEST(OnboardingRecords, PagesNeedAnEngineViewAndScreensATransition) {
    // Implements the whole view interface but is a different class, which shows that the record
    // checks the concrete type and not just for null.
    class OtherView final : public IOnBoardingViewSettings {
    public:
        const std::string& Id() const override { return _text; }
        const std::string& PrefabId() const override { return _text; }
        onboarding::PageType PageType() const override { return PageType::None; }
        const std::map<std::string, std::string>& TextLocalizationKeys() const override { return _texts; }
        bool ProgressBarDisabled() const override { return false; }
        void SetProgressBarDisabled(bool) override {}
        const nlohmann::json& Data() const override { return _data; }

    private:
        std::string _text;
        std::map<std::string, std::string> _texts;
        nlohmann::json _data;
    };
    auto flow = std::make_shared<OnBoardingFlow>();
    auto progress = std::make_shared<PageProgressData>(1, 3);
    // The condition and the skip list are null in the accepted page below as well, so only the
    // view can cause these refusals.
    EXPECT_THROW(PageData("g", flow, nullptr, std::make_shared<OtherView>(), nullptr, progress), std::invalid_argument);
    EXPECT_THROW(PageData("g", flow, nullptr, nullptr, nullptr, progress), std::invalid_argument);
    auto view = std::make_shared<OnBoardingEngineViewSettings>("onboarding_name_v1.0", "Name", PageType::Name,
                                                               std::map<std::string, std::string>{}, nullptr);
    PageData page("g", flow, nullptr, view, nullptr, progress);
    EXPECT_EQ(page.Key(), "onboarding_name_v1.0");
    // Previous progress is one below the current value, so 1 of 3 gives 0. The pair -1, -1 means
    // that the page has no progress to show.
    EXPECT_EQ(page.Progress().PreviousProgress, 0);
    EXPECT_TRUE(page.Progress().HasProgress());
    EXPECT_FALSE(PageProgressData(-1, -1).HasProgress());

    // The screen that follows is mandatory, while the name of the screen one came from may be
    // empty, as the next line shows.
    EXPECT_THROW(OnBoardingScreenData("menu", std::nullopt), std::invalid_argument);
    OnBoardingScreenData data("", ui::core::ScreenType::GameSelection);
    EXPECT_EQ(data.TransitionScreenKey().As<ui::core::ScreenType>(), ui::core::ScreenType::GameSelection);
}

}  // namespace
}  // namespace screens::onboarding
