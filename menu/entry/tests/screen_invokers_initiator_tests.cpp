// The menu's rule-opened screens built from the remote settings: which invokers exist, and which of
// them answers a window change first.
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/survey_register.hpp"
#include "menu/entry/screen_invokers_initiator.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"

#include <gtest/gtest.h>

#include <set>

namespace menu::entry {
namespace {

using core::conditions::TriggerCondition;
using core::conditions::WindowCondition;
using ui::core::ScreenType;

// Conditions fit by id, whatever the change or trigger.
class Fitting final : public core::condition_checker::IWindowConditionChecker,
                      public core::condition_checker::ITriggerConditionChecker,
                      public core::condition_checker::IConditionChecker {
public:
    // The ids that count as fitting now. Tests change this set between window changes to move the
    // answer from one invoker to the next.
    std::set<std::string> fits;
    bool IsFit(const WindowCondition& condition, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
        return fits.contains(condition.Id);
    }
    bool IsFit(const TriggerCondition& condition, std::string_view) override { return fits.contains(condition.Id); }
    bool IsFit(const core::conditions::Condition& condition, bool) override { return fits.contains(condition.Id); }
};

// A window change as the context reports it: from no window to the given one.
class ChangingContext final : public ui::core::IUIContext {
public:
    std::vector<std::string> shown;
    // Opens nothing and records the key's name, so the order of the requests can be compared as
    // plain strings.
    void ShowScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr&) override {
        shown.push_back(key.Name());
    }
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override {}
    ui::core::OptionalScreenKey CurrentWindowKey() const override { return std::nullopt; }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return changed; }
    engine::Event<>& ContextHidden() override { return hidden; }
    // Raises the event the invoker mediator listens to. The previous key is empty, so the change
    // reads as the first window being opened.
    void Change(ScreenType next) { changed.Raise(std::nullopt, next); }
    ui::core::ScreenChangedEvent changed;
    engine::Event<> hidden;
};

// One survey entry tied to the condition "survey_window". Settings places it inside the flow
// "main", so it counts only when the flows list names "main".
constexpr std::string_view Survey = R"({"Id": "parents", "ConditionId": "survey_window", "QuestionsFlowId": "q",
    "ScreenOrientation": "Portrait", "UseParentalGate": true})";

class InitiatorTest : public services::testing::ServiceTest {
protected:
    // Can be called more than once in a test. Each call makes new configs and a new initiator,
    // while the checker, the context and both mediators stay the same.
    void Build(const std::string& json) {
        configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(json), "Default"),
                                0);
        initiator =
            std::make_unique<ScreenInvokersInitiator>(checker, checker, checker, *configs, triggers, transitions);
        initiator->Initialize(context);
    }
    // Both arguments are raw JSON spliced into the text, so "[]" gives no flows and "null" gives
    // no rate-me settings. Two survey conditions are always present: "survey_window" for a window
    // change and "after_game" for a trigger. The survey entry refers only to the first.
    static std::string Settings(const std::string& flows, const std::string& rateMe) {
        return R"({"SurveySettings": {"Flows": )" + flows + R"(}, "SurveyFlowSettings": [{"Id": "main", "Survey": [)" +
               std::string(Survey) + R"(]}], "SurveyConditionsSettings": [{"Id": "survey_window", "NextWindows":
               [{"Key": "GameSelection"}]}, {"Id": "after_game", "Triggers": [{"Key": "game_selection_from_game"}]}],
               "RateMeSettings": )" +
               rateMe + "}";
    }
    // Two requests that differ only in their condition id. Both wait for the GameSelection window,
    // so when both fit, only their order in the settings can decide between them.
    static std::string RateMe(const std::string& first, const std::string& second) {
        auto entry = [](const std::string& id) {
            return R"({"Condition": {"Id": ")" + id + R"(", "NextWindows": [{"Key": "GameSelection"}]},
                "ViewSettings": {"ViewType": "Store"}})";
        };
        return R"({"Settings": [)" + entry(first) + "," + entry(second) +
               R"(], "SplitGroup": null, "SplitName": null})";
    }

    // One object serves as all three checkers the initiator takes, so a single set of ids steers
    // window, trigger and plain conditions together.
    std::shared_ptr<Fitting> checker = std::make_shared<Fitting>();
    std::shared_ptr<ChangingContext> context = std::make_shared<ChangingContext>();
    std::shared_ptr<services::remote_configs::ConfigsProvider> configs;
    // The initiator keeps references to both mediators. They are declared above it, so they are
    // destroyed after it.
    ui::invokers::TriggerScreenInvokeMediator triggers;
    ui::invokers::UIContextTransitionScreenInvokeMediator transitions;
    std::unique_ptr<ScreenInvokersInitiator> initiator;
};

TEST_F(InitiatorTest, TheSurveyIsAskedBeforeTheRateMeRequestsWhichAnswerInSettingsOrder) {
    // All three conditions fit at once, so the result shows the order of asking and not the lack
    // of a rival.
    checker->fits = {"survey_window", "rate_first", "rate_second"};
    Build(Settings(R"(["main"])", RateMe("rate_first", "rate_second")));
    // One survey and two rate-me requests make three.
    EXPECT_EQ(initiator->TransitionInvokers().size(), 3u);
    EXPECT_TRUE(core::conditions::SurveyRegister::SurveyAvailable());
    context->Change(ScreenType::GameSelection);
    EXPECT_EQ(context->shown, (std::vector<std::string>{"Survey"}));

    // With the survey's condition withdrawn, the same window change falls through to the rate-me
    // requests. Both still fit, and the buffer must name "rate_first", the earlier one in the
    // settings.
    checker->fits = {"rate_first", "rate_second"};
    context->Change(ScreenType::GameSelection);
    EXPECT_EQ(context->shown.back(), "RateMe");
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "rate_first");
    // The condition "after_game" does hold this trigger, but no survey entry has it as its
    // ConditionId, so no trigger invoker can answer.
    EXPECT_FALSE(triggers.CanInvoke("game_selection_from_game")) << "the survey's trigger names no survey";
}

TEST_F(InitiatorTest, MissingSurveyOrRateMeSettingsLeaveTheMenuWithoutThoseInvokers) {
    checker->fits = {"survey_window", "rate_first"};
    // An empty flows list and null rate-me settings are tolerated: each is logged and leaves its
    // invokers out. This differs from the missing survey conditions below, which throw.
    Build(Settings("[]", "null"));
    EXPECT_TRUE(initiator->TransitionInvokers().empty());
    EXPECT_FALSE(core::conditions::SurveyRegister::SurveyAvailable());
    EXPECT_TRUE(Logged("Not enough SurveySettings for add to screen invokers"));
    EXPECT_TRUE(Logged("Not enough RateMeSettings for add to screen invoker"));
    context->Change(ScreenType::GameSelection);
    // The ids in the checker still fit, so an empty record shows that no invoker was there to ask.
    EXPECT_TRUE(context->shown.empty());

    EXPECT_THROW(Build(R"({"SurveySettings": {"Flows": ["main"]}})"), std::runtime_error)
        << "the survey conditions must exist";
    initiator = std::make_unique<ScreenInvokersInitiator>(checker, checker, checker, *configs, triggers, transitions);
    Build(Settings(R"(["main"])", RateMe("rate_first", "rate_second")));
    // Build has already initialized this object once and given it three invokers. The second call
    // must replace them rather than add to them: without the survey, two remain.
    initiator->Initialize(context, [](ScreenType type) { return type != ScreenType::Survey; });
    EXPECT_EQ(initiator->TransitionInvokers().size(), 2u) << "a screen the menu lacks is not offered";
}

}  // namespace
}  // namespace menu::entry
