#pragma once
// The parents' surveys that remote settings offer in the menu: the flows in force, each with an
// optional condition and its surveys in priority order, each survey naming the display condition
// that opens it; and the invoker that opens the survey popup on a fitting window change or trigger.

#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/condition.hpp"
#include "core/conditions/condition_enums.hpp"
#include "services/remote_configs/config_source.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::survey {

PELLO_ENUM(SurveyLaunchSection, int32_t, None = 0, TrustPilotGameSelection = 1, TallyGameSelection = 2,
           TrustPilotAfterTests = 3, ReviewOrFeedbackGameSelection = 4)

struct ProposalViewSettings {
    std::string PrefabId;
    std::map<std::string, std::string> TextLocalizationKeys;
};

struct RewardSetting {
    std::string PrintablesPackId;
};

struct Survey {
    virtual ~Survey() = default;
    std::string Id;
    std::string ConditionId;
    SurveyLaunchSection LaunchSection = SurveyLaunchSection::None;
    std::optional<ProposalViewSettings> ProposalSettings;
    std::optional<RewardSetting> RewardSetting;
    ::core::conditions::ScreenOrientation ScreenOrientation = ::core::conditions::ScreenOrientation::Unknown;
    bool UseParentalGate = false;
};

struct InAppSurvey final : Survey {
    std::string QuestionsFlowId;
};

struct WebSurvey final : Survey {
    std::optional<std::string> FormUrl;
    std::optional<std::vector<std::string>> FormIds;
};

struct SurveyFlow {
    std::string Id;
    std::shared_ptr<::core::conditions::Condition> Condition;
    std::vector<std::shared_ptr<const Survey>> Surveys;
};

struct SurveySettings {
    static constexpr std::string_view Key = "SurveySettings";
    std::vector<std::string> Flows;
    std::optional<std::string> SplitGroup;
    std::optional<std::string> SplitName;
};

using SurveyFlows = std::vector<std::shared_ptr<const SurveyFlow>>;
using SurveyConditions = std::vector<std::shared_ptr<const ::core::conditions::Condition>>;

// Readers of the records. Faults are std::runtime_error naming the record and the property;
// unknown properties are refused.
class SurveySettingsReader final {
public:
    static constexpr std::string_view FlowSettingsKey = "SurveyFlowSettings";
    static constexpr std::string_view ConditionsKey = "SurveyConditionsSettings";

    // A web survey has "FormUrl" or "FormIds", an in-app one "QuestionsFlowId"; both or neither
    // fail with "SurveyFlow cannot contain both Forms and Questions." or "SurveyFlow must contain
    // either Forms or Questions.".
    static std::shared_ptr<const Survey> ReadSurvey(const nlohmann::ordered_json& json);
    static std::shared_ptr<const SurveyFlow> ReadFlow(const nlohmann::ordered_json& json);
    static SurveySettings ReadSettings(const nlohmann::ordered_json& json);

    // "SurveySettings" is a SurveySettings, "SurveyFlowSettings" a SurveyFlows, and
    // "SurveyConditionsSettings" a SurveyConditions.
    static const services::remote_configs::ConfigType& SettingsType();
    static const services::remote_configs::ConfigType& FlowsType();
    static const services::remote_configs::ConfigType& ConditionsType();
};

class SurveyScreenData final : public core::ScreenData {
public:
    // Throws std::invalid_argument "survey" for none.
    SurveyScreenData(std::string from, std::shared_ptr<const Survey> survey);
    const std::shared_ptr<const Survey>& Survey() const noexcept { return _survey; }

private:
    std::shared_ptr<const ui::survey::Survey> _survey;
};

class SurveyScreenInvoker final : public invokers::BaseScreenInvoker,
                                  public invokers::ITransitionScreenInvoker,
                                  public invokers::ITriggerScreenInvoker {
public:
    SurveyScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
                        std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
                        std::shared_ptr<::core::condition_checker::IConditionChecker> conditionChecker,
                        SurveyFlows flows, WindowConditions windowConditions,
                        std::shared_ptr<::core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
                        TriggerConditions triggerConditions);

    bool TryToInvoke(const core::OptionalScreenKey& previousScreenKey, const engine::EnumKey& nextScreenKey) override;
    // Whether a survey would open on that change; opens nothing.
    bool CanInvoke(const core::OptionalScreenKey& previousScreenKey, const engine::EnumKey& nextScreenKey);
    bool CanInvoke(const std::string& triggerKey) override;
    void Invoke(const std::string& triggerKey, const core::ScreenDataPtr& screenData) override;

private:
    std::shared_ptr<const Survey> FindForWindow(const core::OptionalScreenKey& previousScreenKey,
                                                const engine::EnumKey& nextScreenKey);
    std::shared_ptr<const Survey> FindForTrigger(const std::string& triggerKey);
    bool FlowTakesPart(const SurveyFlow& flow);
    const ::core::conditions::WindowCondition* FindWindowCondition(const std::string& id) const;
    const ::core::conditions::TriggerCondition* FindTriggerCondition(const std::string& id) const;
    std::string CurrentWindowName() const;

    std::shared_ptr<::core::condition_checker::IConditionChecker> _conditionChecker;
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> _windowConditionChecker;
    SurveyFlows _flows;
    WindowConditions _windowConditions;
    TriggerConditions _triggerConditions;
};

}  // namespace ui::survey
