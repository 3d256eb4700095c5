/*
 * Checks the rule-driven screen invokers and both mediators against a real UI context, with
 * controllers that draw nothing. Each controller appends a line to a shared list when it is
 * initialised, so the tests read the order and origin of openings from that list. Simple
 * name-matching checkers replace configured conditions, which lets a condition's id alone decide
 * what fits. One test drives window changes, the other named triggers.
 */
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ui::invokers {
namespace {

using ::core::conditions::ConditionsBuffer;
using ::core::conditions::ConditionsCounterRegister;
using ::core::conditions::TriggerCondition;
using ::core::conditions::WindowCondition;
using ui::core::OptionalScreenKey;
using ui::core::ScreenType;

// Stands in for a real screen and only logs its openings. It keeps a reference to the fixture's
// list, so that list must exist whenever a screen is opened.
class PlainController final : public ui::core::IScreenController {
public:
    PlainController(ScreenType key, std::vector<std::string>& opened) : _key(key), _opened(opened) {}
    ScreenType ScreenKey() const override { return _key; }
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& ScreenRequested() override { return _requested; }
    engine::Event<ui::core::ScreenDataPtr>& PreviousWindowRequested() override { return _back; }
    void Initialize(const ui::core::ScreenDataPtr& data) override {
        // Opening RateMe with data from Printables logs "RateMe from Printables"; with null data
        // it logs just "RateMe".
        _opened.push_back(engine::EnumName(_key) + (data ? " from " + data->From() : ""));
    }
    void Complete() override {}
    void Dispose() override {}

private:
    ScreenType _key;
    std::vector<std::string>& _opened;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> _requested;
    engine::Event<ui::core::ScreenDataPtr> _back;
};

// Window conditions fit when the next window's name equals the condition's id after "to:".
class NamedWindowChecker final : public ::core::condition_checker::IWindowConditionChecker {
public:
    bool IsFit(const WindowCondition& condition, const std::optional<std::string>&,
               const std::optional<std::string>& next) override {
        // The optional is tested before it is read, so a missing next window never fits. For next
        // "Printables" only the id "to:Printables" matches.
        return next && condition.Id == "to:" + *next;
    }
};
// Trigger conditions fit when their id is the trigger.
class NamedTriggerChecker final : public ::core::condition_checker::ITriggerConditionChecker {
public:
    bool IsFit(const TriggerCondition& condition, std::string_view trigger) override { return condition.Id == trigger; }
};

// Fills in the id alone, which is the only field the checkers here look at.
WindowCondition Window(std::string id) {
    WindowCondition condition;
    condition.Id = std::move(id);
    return condition;
}
TriggerCondition Trigger(std::string id) {
    TriggerCondition condition;
    condition.Id = std::move(id);
    return condition;
}

// The pattern of the app's survey and rating invokers.
class PromptInvoker final : public BaseScreenInvoker, public ITransitionScreenInvoker, public ITriggerScreenInvoker {
public:
    // Creates its own checkers, so only a null context or an unset screen key can make the base
    // constructor throw. Empty condition lists are accepted.
    PromptInvoker(ScreenType screen, std::shared_ptr<ui::core::IUIContext> context, WindowConditions windows,
                  TriggerConditions triggers)
        : BaseScreenInvoker(screen, std::move(context), std::make_shared<NamedWindowChecker>(), std::move(windows),
                            std::make_shared<NamedTriggerChecker>(), std::move(triggers)) {}

    bool TryToInvoke(const OptionalScreenKey& previous, const engine::EnumKey& next) override {
        const WindowCondition* fit = nullptr;
        if (!IsTransitionFit(previous, next, fit)) return false;
        // Passes the new window's name as origin, which is why the log reads "from Printables"
        // after a move to that window.
        ShowScreen(*fit, std::make_shared<ui::core::ScreenData>(next.Name()));
        return true;
    }
    bool CanInvoke(const std::string& trigger) override {
        const TriggerCondition* fit = nullptr;
        // The fitting condition is dropped here; only the answer matters, and nothing is recorded
        // or counted.
        return IsTriggerFit(trigger, fit);
    }
    void Invoke(const std::string& trigger, const ui::core::ScreenDataPtr& data) override {
        const TriggerCondition* fit = nullptr;
        // Looks for the condition again, since CanInvoke keeps no result and ShowScreen needs the
        // condition's id. A direct call with an unsuitable trigger therefore does nothing.
        if (IsTriggerFit(trigger, fit)) ShowScreen(*fit, data);
    }
};

class ScreenInvokersTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The counters and the buffer are static and would otherwise carry values from one test
        // into the next.
        ConditionsCounterRegister::Reset();
        ConditionsBuffer::Reset();
        context = std::make_shared<ui::core::UIContext>();
        // Every controller made here writes to the same list, so it shows the openings of all
        // screens in order.
        auto window = [&](ScreenType key) { return engine::New<PlainController>(key, opened); };
        // RateMe is registered as a popup and the rest as windows. The trigger test depends on
        // this: opening RateMe does not need to replace a window.
        context->Initialize({window(ScreenType::GameSelection), window(ScreenType::Settings),
                             window(ScreenType::Printables), window(ScreenType::Survey)},
                            {window(ScreenType::RateMe)}, ScreenType::GameSelection);
    }
    void TearDown() override {
        // Released before the static state is reset and the base fixture is torn down.
        context.reset();
        ConditionsCounterRegister::Reset();
        ConditionsBuffer::Reset();
        CoreTest::TearDown();
    }
    std::shared_ptr<ui::core::UIContext> context;
    std::vector<std::string> opened;
};

// Both invokers fit the same window, so only their order in the list decides which screen opens.
TEST_F(ScreenInvokersTest, OnlyTheFirstFittingTransitionInvokerOpensItsScreenAndDisposeStopsThem) {
    auto rate = std::make_shared<PromptInvoker>(ScreenType::RateMe, context,
                                                BaseScreenInvoker::WindowConditions{Window("to:Printables")},
                                                BaseScreenInvoker::TriggerConditions{});
    auto survey = std::make_shared<PromptInvoker>(ScreenType::Survey, context,
                                                  BaseScreenInvoker::WindowConditions{Window("to:Printables")},
                                                  BaseScreenInvoker::TriggerConditions{});
    UIContextTransitionScreenInvokeMediator mediator;
    // Rate comes first and therefore has priority over survey.
    mediator.Initialize(context, {rate, survey});

    // No condition is named "to:GameSelection", so this change opens nothing further.
    context->ShowScreen(ScreenType::GameSelection, nullptr);
    context->ShowScreen(ScreenType::Printables, nullptr);
    // RateMe follows Printables because the invoker runs inside the change. Survey is absent, as
    // the mediator stopped at the first success.
    EXPECT_EQ(opened, (std::vector<std::string>{"GameSelection", "Printables", "RateMe from Printables"}));
    // Counted once although two invokers hold this id, since the second was never asked.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("to:Printables", false), 1);
    // Opening the screen is also counted under its own name, separately from the condition's id.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("RateMe", false), 1);
    EXPECT_EQ(ConditionsBuffer::CurrentProcessedConditionId(), "to:Printables");

    mediator.Dispose();
    // The second call finds no listener and no context, and must pass without effect.
    mediator.Dispose();
    opened.clear();
    // The same window would have brought up RateMe while the mediator was listening; now only the
    // window itself is logged.
    context->ShowScreen(ScreenType::Printables, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"Printables"}));
}

// Two invokers share one trigger, so the result depends on which screen is the current window when
// it arrives.
TEST_F(ScreenInvokersTest, TriggersGoToTheFirstAcceptingInvokerButNeverReopenTheCurrentWindow) {
    auto first = std::make_shared<PromptInvoker>(ScreenType::Survey, context, BaseScreenInvoker::WindowConditions{},
                                                 BaseScreenInvoker::TriggerConditions{Trigger("game_selection")});
    auto second = std::make_shared<PromptInvoker>(ScreenType::RateMe, context, BaseScreenInvoker::WindowConditions{},
                                                  BaseScreenInvoker::TriggerConditions{Trigger("game_selection")});
    auto invokers = std::make_shared<std::vector<std::shared_ptr<ITriggerScreenInvoker>>>();
    TriggerScreenInvokeMediator mediator;
    // Handed over while still empty; the invokers added below are found because both sides hold
    // the same vector.
    mediator.Initialize(invokers);
    invokers->push_back(first);  // the mediator sees the list as it is now
    invokers->push_back(second);

    // Neither invoker has a condition with this id, so both are asked and both refuse.
    EXPECT_FALSE(mediator.CanInvoke("review_after_printables_test_passed"));
    EXPECT_TRUE(mediator.CanInvoke("game_selection"));
    mediator.Invoke("game_selection", std::make_shared<ui::core::ScreenData>("menu"));
    EXPECT_EQ(opened, (std::vector<std::string>{"Survey from menu"}));

    // The survey is the current window now, so the rating prompt takes the trigger.
    mediator.Invoke("game_selection", nullptr);
    // The entry has no origin because this trigger came with null data.
    EXPECT_EQ(opened.back(), "RateMe");
    // The empty key is rejected before the current window is compared, so this throws although
    // Survey is already open. It needs an invoker that has a trigger condition; without one the
    // answer would be false.
    EXPECT_THROW(first->CanInvoke(""), std::invalid_argument);

    // Empty condition lists never fire.
    EXPECT_FALSE(first->TryToInvoke(std::nullopt, ScreenType::Printables));
    // The null context is what throws here; the empty lists alone would be accepted.
    EXPECT_THROW(PromptInvoker(ScreenType::Survey, nullptr, {}, {}), std::invalid_argument);
}

}  // namespace
}  // namespace ui::invokers
