// The survey records as remote settings hold them, and the invoker choosing the survey that fits a
// window change or a trigger.
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"
#include "ui/survey/survey_settings.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ui::survey {
namespace {

using Json = nlohmann::ordered_json;
using ::core::conditions::TriggerCondition;
using ::core::conditions::WindowCondition;

// Conditions fit by id, whatever the change or trigger.
class Fitting final : public ::core::condition_checker::IWindowConditionChecker,
                      public ::core::condition_checker::ITriggerConditionChecker,
                      public ::core::condition_checker::IConditionChecker {
public:
    // Ids the fake reports as fitting. All three checker roles read this one set, so a test opens
    // window, trigger and flow conditions alike by filling it; while it is empty, nothing fits.
    std::set<std::string> fits;
    bool IsFit(const WindowCondition& condition, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
        return fits.contains(condition.Id);
    }
    bool IsFit(const TriggerCondition& condition, std::string_view) override { return fits.contains(condition.Id); }
    bool IsFit(const ::core::conditions::Condition& condition, bool) override { return fits.contains(condition.Id); }
};

// A complete in-app survey. The cases below each add or remove a single property, so the error
// they provoke can only come from that change.
Json SurveyJson(const std::string& id, const std::string& condition) {
    return {{"Id", id},
            {"ConditionId", condition},
            {"QuestionsFlowId", "questions"},
            {"ScreenOrientation", "Portrait"},
            {"UseParentalGate", true}};
}

// Filling in the id is enough, because surveys refer to conditions by id and the fake checker
// looks at nothing else.
WindowCondition Window(const std::string& id) {
    WindowCondition condition;
    condition.Id = id;
    return condition;
}
TriggerCondition Trigger(const std::string& id) {
    TriggerCondition condition;
    condition.Id = id;
    return condition;
}

TEST(SurveyRecords, TheKindOfSurveyFollowsItsPropertiesAndTheRequiredOnesAreChecked) {
    auto web = SurveySettingsReader::ReadSurvey({{"Id", "web"},
                                                 {"ConditionId", "c"},
                                                 {"FormIds", {"a", "b"}},
                                                 {"ScreenOrientation", "Landscape"},
                                                 {"UseParentalGate", false}});
    // The reader returns the base type, so the cast reveals which kind it built; a wrong kind
    // gives null, and the ASSERT stops the test before it is dereferenced.
    auto* form = dynamic_cast<const WebSurvey*>(web.get());
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->FormUrl);
    EXPECT_EQ(form->FormIds, (std::vector<std::string>{"a", "b"}));
    // The JSON has no launch section, so this checks that the property may be left out and then
    // keeps its default.
    EXPECT_EQ(form->LaunchSection, SurveyLaunchSection::None);
    // The setting's word is not the enumerator's name: "Landscape" is read as LandscapeLeft.
    EXPECT_EQ(form->ScreenOrientation, ::core::conditions::ScreenOrientation::LandscapeLeft);
    auto inApp = SurveySettingsReader::ReadSurvey(SurveyJson("app", "c"));
    EXPECT_TRUE(dynamic_cast<const InAppSurvey*>(inApp.get()));

    struct Case {
        Json json;
        std::string error;
    };
    Json both = SurveyJson("x", "c");
    // The value is null on purpose: the key's mere presence counts as having forms, so it clashes
    // with the questions already there.
    both["FormUrl"] = nullptr;
    Json neither = SurveyJson("x", "c");
    neither.erase("QuestionsFlowId");
    Json noGate = SurveyJson("x", "c");
    noGate.erase("UseParentalGate");
    Json stranger = SurveyJson("x", "c");
    stranger["Colour"] = "red";
    // The last two messages name InAppSurvey, so the kind is settled before missing and unknown
    // properties are reported.
    for (const auto& [json, error] : std::vector<Case>{{both, "SurveyFlow cannot contain both Forms and Questions."},
                                                       {neither, "SurveyFlow must contain either Forms or Questions."},
                                                       {noGate, "InAppSurvey needs 'UseParentalGate'"},
                                                       {stranger, "'Colour' is not a property of InAppSurvey"}}) {
        try {
            SurveySettingsReader::ReadSurvey(json);
            // Reached only when the reader accepted the record; it prints the error that was
            // expected, and the loop goes on to the other cases.
            ADD_FAILURE() << error;
        } catch (const std::runtime_error& thrown) {
            EXPECT_EQ(thrown.what(), error);
        }
    }
}

// Runs the real invoker against a recording UI context and the fake checker. A test changes what
// fits between calls and then looks at the screens shown, the log and the condition counters.
class SurveyInvokerTest : public services::testing::ServiceTest {
protected:
    // The counter register and the buffer are static, so they outlive a test. They are cleared at
    // both ends, otherwise the counts of exactly 1 expected below would depend on which tests ran
    // before.
    void SetUp() override {
        ServiceTest::SetUp();
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
    }
    void TearDown() override {
        ::core::conditions::ConditionsCounterRegister::Reset();
        ::core::conditions::ConditionsBuffer::Reset();
        ServiceTest::TearDown();
    }
    // One fake serves as window, general and trigger checker. Only w1, w2 and t1 are known to the
    // invoker; a survey naming another id has no condition to be found.
    std::shared_ptr<SurveyScreenInvoker> Invoker(SurveyFlows flows) {
        return std::make_shared<SurveyScreenInvoker>(
            core::ScreenType::Survey, context, checker, checker, std::move(flows),
            invokers::BaseScreenInvoker::WindowConditions{Window("w1"), Window("w2")}, checker,
            invokers::BaseScreenInvoker::TriggerConditions{Trigger("t1")});
    }
    // Builds flows through the reader, so they take the same path as remote settings. Without a
    // condition the key is left out altogether, and such a flow takes part whatever the checker
    // says.
    static std::shared_ptr<const SurveyFlow> Flow(const std::string& id, std::vector<Json> surveys,
                                                  std::optional<std::string> condition = std::nullopt) {
        Json json{{"Id", id}, {"Survey", surveys}};
        if (condition) json["Condition"] = {{"Id", *condition}};
        return SurveySettingsReader::ReadFlow(json);
    }
    // A wrong index or another kind of screen data throws and so fails the test, instead of
    // reading something invalid.
    const SurveyScreenData& Shown(size_t index) {
        return dynamic_cast<const SurveyScreenData&>(*context->shown.at(index).second);
    }

    std::shared_ptr<ui::testing::RecordedUIContext> context = std::make_shared<ui::testing::RecordedUIContext>();
    // Shared with each invoker made here, so changing its set takes effect on an invoker that
    // already exists.
    std::shared_ptr<Fitting> checker = std::make_shared<Fitting>();
};

TEST_F(SurveyInvokerTest, AWindowChangeOpensTheFirstFittingSurveyOfTheFirstFlowThatApplies) {
    auto invoker = Invoker({Flow("closed", {SurveyJson("never", "w1")}, "flow_condition"),
                            Flow("open", {SurveyJson("by_trigger", "t1"), SurveyJson("lost", "nowhere"),
                                          SurveyJson("first", "w2"), SurveyJson("second", "w1")})});
    EXPECT_FALSE(invoker->TryToInvoke(std::nullopt, core::ScreenType::GameSelection)) << "nothing fits yet";
    // With nothing fitting, the search runs through the whole open flow and meets the survey whose
    // id is unknown. That one is logged and passed over, not treated as a failure.
    EXPECT_TRUE(Logged("Condition with id: nowhere not found for survey with id: lost"));
    // flow_condition stays out of the set, so the first flow remains closed although its survey's
    // own condition, w1, now fits.
    checker->fits = {"w1", "w2"};
    EXPECT_TRUE(invoker->CanInvoke(std::nullopt, core::ScreenType::GameSelection));
    EXPECT_TRUE(context->shown.empty()) << "asking opens nothing";
    EXPECT_TRUE(invoker->TryToInvoke(std::nullopt, core::ScreenType::GameSelection));
    ASSERT_EQ(context->shown.size(), 1u);
    EXPECT_EQ(context->shown[0].first, "Survey");
    // Both w1 and w2 fit, and w1 comes first among the invoker's window conditions; "first" wins
    // because the order of surveys in the flow decides.
    EXPECT_EQ(Shown(0).Survey()->Id, "first") << "the closed flow is skipped whole, a trigger survey too";
    EXPECT_EQ(::core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "w2");
    // The count is 1 after both CanInvoke and TryToInvoke, so merely asking does not use up a
    // showing.
    EXPECT_EQ(::core::conditions::ConditionsCounterRegister::GetCounterPerSession("w2"), 1);
}

TEST_F(SurveyInvokerTest, ATriggerOpensTheSurveyOfItsTriggerConditionAndNotOverItself) {
    auto invoker = Invoker({Flow("open", {SurveyJson("window", "w1"), SurveyJson("triggered", "t1")})});
    EXPECT_FALSE(invoker->CanInvoke(std::string("game_selection_from_game")));
    invoker->Invoke("game_selection_from_game", nullptr);
    // Invoking without a fitting survey is allowed: it leaves a log entry and opens no screen.
    EXPECT_TRUE(Logged("Invoke for trigger key: game_selection_from_game, not found"));
    // The window survey stands earlier and its condition fits too, yet a trigger must pass it
    // over, since w1 is not a trigger condition.
    checker->fits = {"t1", "w1"};
    ASSERT_TRUE(invoker->CanInvoke(std::string("game_selection_from_game")));
    invoker->Invoke("game_selection_from_game", nullptr);
    ASSERT_EQ(context->shown.size(), 1u);
    EXPECT_EQ(Shown(0).Survey()->Id, "triggered");
    EXPECT_EQ(::core::conditions::ConditionsCounterRegister::GetCounterPerSession("t1"), 1);

    // Having no flows is a valid setup: the invoker can be built, answers false and logs the
    // reason.
    auto empty = Invoker({});
    EXPECT_FALSE(empty->TryToInvoke(std::nullopt, core::ScreenType::GameSelection));
    EXPECT_TRUE(Logged("Flows are empty, cannot process fit for: "));
}

}  // namespace
}  // namespace ui::survey
