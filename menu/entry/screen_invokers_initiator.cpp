/*
 * Turns remote configuration into invokers that open the survey and rate-me screens by rule, and
 * hands them to two mediators. Initialize collects the invokers in two lists, one for window
 * transitions and one for triggers, and passes the lists on only when both are filled. The survey
 * invoker goes into both lists, the rate-me invokers only into the transition list. A screen the
 * menu does not offer gets no invoker.
 */
#include "menu/entry/screen_invokers_initiator.hpp"

#include "core/conditions/survey_register.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/rate_me/rate_me_settings.hpp"

#include <stdexcept>

namespace menu::entry {

using ui::core::ScreenType;
namespace survey = ui::survey;

ScreenInvokersInitiator::ScreenInvokersInitiator(
    std::shared_ptr<core::condition_checker::IWindowConditionChecker> windowConditionChecker,
    std::shared_ptr<core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
    std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
    services::remote_configs::IConfigsProvider& configsProvider,
    ui::invokers::TriggerScreenInvokeMediator& triggerScreenInvokeMediator,
    ui::invokers::UIContextTransitionScreenInvokeMediator& contextTransitionScreenInvokeMediator)
    : _windowConditionChecker(std::move(windowConditionChecker)),
      _triggerConditionChecker(std::move(triggerConditionChecker)),
      _conditionChecker(std::move(conditionChecker)),
      _configsProvider(configsProvider),
      _triggerScreenInvokeMediator(triggerScreenInvokeMediator),
      _contextTransitionScreenInvokeMediator(contextTransitionScreenInvokeMediator) {
    // The members are tested because the parameters have been moved from by now. The mediators and
    // the config provider are kept as references and must outlive this object.
    if (!_windowConditionChecker) throw std::invalid_argument("windowConditionChecker");
    if (!_triggerConditionChecker) throw std::invalid_argument("triggerConditionChecker");
    if (!_conditionChecker) throw std::invalid_argument("conditionChecker");
}

void ScreenInvokersInitiator::Initialize(std::shared_ptr<ui::core::IUIContext> context,
                                         std::function<bool(ScreenType)> isScreenAvailable) {
    // Has to be set before the Add methods run, since both ask Offered, which reads it.
    _isScreenAvailable = std::move(isScreenAvailable);
    _transitionInvokers.clear();
    // A new vector rather than a cleared one: the mediator was given shared ownership of the
    // earlier list, and filling this one leaves that list alone.
    _triggerInvokers = std::make_shared<std::vector<std::shared_ptr<ui::invokers::ITriggerScreenInvoker>>>();
    AddSurveyInvoker(context);
    AddRateMeInvokers(context);
    _triggerScreenInvokeMediator.Initialize(_triggerInvokers);
    _contextTransitionScreenInvokeMediator.Initialize(context, _transitionInvokers);
}

// Builds the survey invoker from three config values: the settings name the flows to use, the
// flows hold the surveys, and the conditions say when they may open. The static casts rely on the
// provider returning the type it was asked for.
void ScreenInvokersInitiator::AddSurveyInvoker(const std::shared_ptr<ui::core::IUIContext>& context) {
    auto settings = std::static_pointer_cast<survey::SurveySettings>(_configsProvider.TryGetConfigValue(
        std::string(survey::SurveySettings::Key), survey::SurveySettingsReader::SettingsType()));
    auto flows = std::static_pointer_cast<survey::SurveyFlows>(_configsProvider.TryGetConfigValue(
        std::string(survey::SurveySettingsReader::FlowSettingsKey), survey::SurveySettingsReader::FlowsType()));
    std::string conditionsKey(survey::SurveySettingsReader::ConditionsKey);
    auto conditions = std::static_pointer_cast<survey::SurveyConditions>(
        _configsProvider.TryGetConfigValue(conditionsKey, survey::SurveySettingsReader::ConditionsType()));
    // Missing conditions are an error even when the menu has no survey screen, because this comes
    // before the Offered check. The exception leaves Initialize before either mediator is set up.
    if (!conditions) throw std::runtime_error("There is no config for key " + conditionsKey);
    // Cleared ahead of the early returns below, so that each of them leaves surveys marked as
    // unavailable.
    core::conditions::SurveyRegister::SetSurveyAvailable(false);
    if (!Offered(ScreenType::Survey)) return;
    if (!settings || settings->Flows.empty() || !flows) {
        foundation::DevLog::LogWarning(ui::invokers::BaseScreenInvoker::LogTag(),
                                       "Not enough SurveySettings for add to screen invokers");
        return;
    }
    ui::invokers::BaseScreenInvoker::WindowConditions windows;
    // Plain pointers into `conditions`, which the local shared pointer keeps alive until the
    // method ends. Window conditions are copied instead, and a condition of any other type is
    // ignored.
    std::vector<const core::conditions::TriggerCondition*> triggers;
    for (const auto& condition : *conditions) {
        if (const auto* window = dynamic_cast<const core::conditions::WindowCondition*>(condition.get()))
            windows.push_back(*window);
        else if (const auto* trigger = dynamic_cast<const core::conditions::TriggerCondition*>(condition.get()))
            triggers.push_back(trigger);
    }
    auto findFlow = [&flows](const std::string& id) -> std::shared_ptr<const survey::SurveyFlow> {
        for (const auto& flow : *flows)
            if (flow && flow->Id == id) return flow;
        return nullptr;
    };
    ui::invokers::BaseScreenInvoker::TriggerConditions surveyTriggers;
    survey::SurveyFlows surveyFlows;
    // Keeps the order of the settings and skips ids without a flow. With Flows {a, b}, where only
    // a exists and its surveys name conditions x and y, and x is the only trigger, the result is
    // one flow and one trigger condition.
    for (const auto& id : settings->Flows) {
        auto flow = findFlow(id);
        if (!flow) continue;
        surveyFlows.push_back(flow);
        for (const auto& entry : flow->Surveys) {
            if (!entry) continue;
            for (const auto* trigger : triggers)
                if (trigger->Id == entry->ConditionId) {
                    // Copies the first trigger with a matching id. Two surveys that name the same
                    // condition add it twice.
                    surveyTriggers.push_back(*trigger);
                    break;
                }
        }
    }
    // Window conditions are passed whole, not narrowed to the chosen flows as the triggers are.
    _survey = std::make_shared<survey::SurveyScreenInvoker>(
        ScreenType::Survey, context, _windowConditionChecker, _conditionChecker, std::move(surveyFlows),
        std::move(windows), _triggerConditionChecker, std::move(surveyTriggers));
    // Both lists share one invoker object, so a transition and a trigger work on the same state.
    _transitionInvokers.push_back(_survey);
    _triggerInvokers->push_back(_survey);
    // Asked once per Initialize, with no first screen and GameSelection as the second; this class
    // does not update the flag again until the next Initialize.
    core::conditions::SurveyRegister::SetSurveyAvailable(_survey->CanInvoke(std::nullopt, ScreenType::GameSelection));
}

bool ScreenInvokersInitiator::Offered(ScreenType screen) const {
    // Without a rule every screen counts as offered. The empty check must come first, because
    // calling an empty std::function throws.
    if (!_isScreenAvailable || _isScreenAvailable(screen)) return true;
    foundation::DevLog::LogWarning(ui::invokers::BaseScreenInvoker::LogTag(),
                                   "No " + EnumTableOf(ScreenType{}).NameOf(static_cast<int64_t>(screen)) +
                                       " screen in the menu: nothing opens it by rule");
    return false;
}

// Unlike the survey, missing settings here only skip the invokers with a warning and never throw.
void ScreenInvokersInitiator::AddRateMeInvokers(const std::shared_ptr<ui::core::IUIContext>& context) {
    if (!Offered(ScreenType::RateMe)) return;
    auto settings = std::static_pointer_cast<ui::rate_me::RateMeSettings>(_configsProvider.TryGetConfigValue(
        std::string(ui::rate_me::RateMeSettings::Key), ui::rate_me::RateMeSettings::Type()));
    if (!settings || settings->Settings.empty()) {
        foundation::DevLog::LogWarning(ui::invokers::BaseScreenInvoker::LogTag(),
                                       "Not enough RateMeSettings for add to screen invoker");
        return;
    }
    // Each setting gets its own invoker with a single window condition. With a survey and three
    // settings the transition list holds four invokers, the survey first.
    for (const auto& setting : settings->Settings)
        _transitionInvokers.push_back(std::make_shared<ui::rate_me::RateMeScreenInvoker>(
            ScreenType::RateMe, context, _windowConditionChecker,
            ui::invokers::BaseScreenInvoker::WindowConditions{*setting.Condition}, setting.RateMeViewSettings));
}

}  // namespace menu::entry
