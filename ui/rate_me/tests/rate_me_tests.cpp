// The rate-me records as remote settings hold them, and the invoker's request on a fitting change.
#include "core/conditions/conditions_counter_register.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"
#include "ui/rate_me/rate_me_settings.hpp"

#include <gtest/gtest.h>

namespace ui::rate_me {
namespace {

using Json = nlohmann::ordered_json;

// The view record varies by test while the window condition stays the same. Its id "after_games"
// is what the invoker test later looks up in the counter register. The tripled braces make
// NextWindows an array holding one object, {"Key": "GameSelection"}.
Json Entry(Json view) {
    return {{"Condition", {{"Id", "after_games"}, {"NextWindows", {{{"Key", "GameSelection"}}}}}},
            {"ViewSettings", std::move(view)}};
}

// SplitGroup is present but null and SplitName has a value, so one record covers both states of an
// optional property.
Json Settings(Json entries) { return {{"Settings", std::move(entries)}, {"SplitGroup", nullptr}, {"SplitName", "b"}}; }

TEST(RateMeRecords, EachEntryPairsAWindowConditionWithItsRequest) {
    auto settings =
        RateMeSettings::Read(Settings(Json::array({Entry({{"ViewType", "Store"}, {"ShowDelaySeconds", 1.5}}),
                                                   Entry({{"ViewType", "CustomReview"},
                                                          {"PrefabId", "popup-review"},
                                                          {"ReviewUrl", "https://example.org/r"},
                                                          {"TextLocalizationKeys", {{"title", "review_title"}}}})})));
    ASSERT_EQ(settings.Settings.size(), 2u);
    // A null property reads as an empty optional. The noSplit case below shows that leaving the
    // key out is refused instead.
    EXPECT_FALSE(settings.SplitGroup);
    EXPECT_EQ(settings.SplitName, "b");
    EXPECT_EQ(settings.Settings[0].Condition->Id, "after_games");
    EXPECT_EQ(settings.Settings[0].RateMeViewSettings->ShowDelaySeconds, 1.5f);
    // The records are held by their base type, so the cast proves that ViewType "CustomReview"
    // made the reader build the derived record.
    auto custom = std::dynamic_pointer_cast<const CustomReviewViewSettings>(settings.Settings[1].RateMeViewSettings);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->ReviewUrl, "https://example.org/r");
    EXPECT_EQ(custom->TextLocalizationKeys.at("title"), "review_title");

    Json noSplit = Settings(Json::array());
    noSplit.erase("SplitGroup");
    Json trigger = Settings(Json::array({Entry({{"ViewType", "Store"}})}));
    // This condition has Triggers in place of NextWindows, which makes it a kind other than a
    // window condition.
    trigger["Settings"][0]["Condition"] = {{"Id", "t"}, {"Triggers", {{{"Key", "x"}}}}};
    // Each pair holds a malformed record and the exact message expected for it. The last one lacks
    // both ReviewUrl and TextLocalizationKeys, and the message names ReviewUrl.
    for (const auto& [json, error] : std::vector<std::pair<Json, std::string>>{
             {noSplit, "RateMeSettings needs 'SplitGroup'"},
             {trigger, "The condition of a rate-me setting is a window condition"},
             {Settings(Json::array({Entry({{"ViewType", "CustomReview"}, {"PrefabId", "p"}})})),
              "CustomReviewViewSettings needs 'ReviewUrl'"}}) {
        try {
            RateMeSettings::Read(json);
            // Reached only when Read accepts the record; the message tells which case it was.
            ADD_FAILURE() << error;
        } catch (const std::runtime_error& thrown) {
            EXPECT_EQ(thrown.what(), error);
        }
    }
}

// Answers every question with its flag, whatever the condition or the windows, so the test decides
// when a change fits.
class AlwaysFits final : public ::core::condition_checker::IWindowConditionChecker {
public:
    bool fits = true;
    bool IsFit(const ::core::conditions::WindowCondition&, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
        return fits;
    }
};

class RateMeInvokerTest : public services::testing::ServiceTest {};

// The counter register is static state shared between tests, so it is reset before and after the
// body; the count of 1 below then belongs to this test alone.
TEST_F(RateMeInvokerTest, AFittingChangeOpensTheRequestFromTheNewWindow) {
    ::core::conditions::ConditionsCounterRegister::Reset();
    auto context = std::make_shared<ui::testing::RecordedUIContext>();
    auto checker = std::make_shared<AlwaysFits>();
    auto settings = RateMeSettings::Read(Settings(Json::array({Entry({{"ViewType", "Store"}})})));
    RateMeScreenInvoker invoker(core::ScreenType::RateMe, context, checker, {*settings.Settings[0].Condition},
                                settings.Settings[0].RateMeViewSettings);
    // The refused change comes first. One shown screen and a count of 1 at the end therefore also
    // prove that a refusal opens nothing and counts nothing.
    checker->fits = false;
    EXPECT_FALSE(invoker.TryToInvoke(core::ScreenType::Printables, core::ScreenType::GameSelection));
    checker->fits = true;
    ASSERT_TRUE(invoker.TryToInvoke(core::ScreenType::Printables, core::ScreenType::GameSelection));
    ASSERT_EQ(context->shown.size(), 1u);
    EXPECT_EQ(context->shown[0].first, "RateMe");
    const auto& data = dynamic_cast<const RateMeScreenData&>(*context->shown[0].second);
    // The popup's origin is the window being entered, GameSelection, and not Printables, which is
    // being left.
    EXPECT_EQ(data.From(), "GameSelection");
    EXPECT_EQ(data.TransitionScreenKey(), engine::EnumKey(core::ScreenType::GameSelection));
    EXPECT_EQ(data.ViewSettings()->ViewType, RateMeViewType::Store);
    EXPECT_EQ(::core::conditions::ConditionsCounterRegister::GetCounterPerSession("after_games"), 1);
    // The empty condition list is accepted as an argument here; the null view settings are what
    // the constructor refuses.
    EXPECT_THROW(RateMeScreenInvoker(core::ScreenType::RateMe, context, checker, {}, nullptr), std::invalid_argument);
    ::core::conditions::ConditionsCounterRegister::Reset();
}

}  // namespace
}  // namespace ui::rate_me
