#include "ui/survey/survey_settings.hpp"

#include "core/conditions/condition_converter.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace ui::survey {

namespace {

using Json = nlohmann::ordered_json;
using ::core::conditions::Condition;
using ::core::conditions::TriggerCondition;
using ::core::conditions::WindowCondition;

// One JSON object of a record: only its declared properties, read under the presence rules.
class Record {
public:
    Record(const Json& json, std::string name, std::initializer_list<std::string_view> allowed)
        : _json(json), _name(std::move(name)) {
        if (!json.is_object()) throw std::runtime_error("expected an object of " + _name);
        for (const auto& [key, value] : json.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                throw std::runtime_error("'" + key + "' is not a property of " + _name);
    }
    bool Has(const char* key) const { return _json.contains(key); }
    // Present and not null.
    const Json& Required(const char* key) const {
        auto found = _json.find(key);
        if (found == _json.end() || found->is_null()) throw std::runtime_error(_name + " needs '" + key + "'");
        return *found;
    }
    // Null when absent or null.
    const Json* Optional(const char* key) const {
        auto found = _json.find(key);
        return found != _json.end() && !found->is_null() ? &*found : nullptr;
    }
    // Null when absent; an explicit null is refused.
    const Json* NotNull(const char* key) const {
        auto found = _json.find(key);
        if (found == _json.end()) return nullptr;
        if (found->is_null()) throw std::runtime_error("'" + std::string(key) + "' of " + _name + " may not be null");
        return &*found;
    }
    std::string Text(const Json& value, const char* key) const {
        if (!value.is_string()) throw std::runtime_error("'" + std::string(key) + "' of " + _name + " is not a text");
        return value.get<std::string>();
    }
    template <class E>
    E Enum(const Json& value, const char* key) const {
        if (value.is_number_integer()) return static_cast<E>(value.get<int64_t>());
        if (auto parsed = engine::TryParseEnum<E>(Text(value, key))) return *parsed;
        throw std::runtime_error("'" + value.dump() + "' is not a value of " + key + " in " + _name);
    }

private:
    const Json& _json;
    std::string _name;
};

std::map<std::string, std::string> TextMap(const Record& record, const Json& value, const char* key) {
    if (!value.is_object()) throw std::runtime_error(std::string("'") + key + "' is not a map of texts");
    std::map<std::string, std::string> texts;
    for (const auto& [id, text] : value.items()) texts[id] = record.Text(text, key);
    return texts;
}

std::vector<std::string> Texts(const Record& record, const Json& value, const char* key) {
    if (!value.is_array()) throw std::runtime_error(std::string("'") + key + "' is not a list");
    std::vector<std::string> texts;
    for (const auto& text : value) texts.push_back(record.Text(text, key));
    return texts;
}

std::shared_ptr<Condition> ReadCondition(const Json& json) {
    return json.is_null() ? nullptr : ::core::conditions::ConditionConverter::ReadJson(json.dump());
}

}  // namespace

std::shared_ptr<const Survey> SurveySettingsReader::ReadSurvey(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("expected an object of Survey");
    bool forms = json.contains("FormUrl") || json.contains("FormIds");
    bool questions = json.contains("QuestionsFlowId");
    if (forms && questions) throw std::runtime_error("SurveyFlow cannot contain both Forms and Questions.");
    if (!forms && !questions) throw std::runtime_error("SurveyFlow must contain either Forms or Questions.");
    std::initializer_list<std::string_view> base{"Id",
                                                 "ConditionId",
                                                 "LaunchSection",
                                                 "ProposalSettings",
                                                 "RewardSetting",
                                                 "ScreenOrientation",
                                                 "UseParentalGate",
                                                 "FormUrl",
                                                 "FormIds",
                                                 "QuestionsFlowId"};
    Record record(json, forms ? "WebSurvey" : "InAppSurvey", base);
    std::shared_ptr<Survey> survey;
    if (forms) {
        auto web = std::make_shared<WebSurvey>();
        if (const auto* url = record.Optional("FormUrl")) web->FormUrl = record.Text(*url, "FormUrl");
        if (const auto* ids = record.Optional("FormIds")) web->FormIds = Texts(record, *ids, "FormIds");
        survey = web;
    } else {
        auto inApp = std::make_shared<InAppSurvey>();
        inApp->QuestionsFlowId = record.Text(record.Required("QuestionsFlowId"), "QuestionsFlowId");
        survey = inApp;
    }
    survey->Id = record.Text(record.Required("Id"), "Id");
    survey->ConditionId = record.Text(record.Required("ConditionId"), "ConditionId");
    if (const auto* section = record.Optional("LaunchSection"))
        survey->LaunchSection = record.Enum<SurveyLaunchSection>(*section, "LaunchSection");
    if (const auto* proposal = record.Optional("ProposalSettings")) {
        Record inner(*proposal, "ProposalViewSettings", {"PrefabId", "TextLocalizationKeys"});
        ProposalViewSettings settings;
        settings.PrefabId = inner.Text(inner.Required("PrefabId"), "PrefabId");
        if (const auto* texts = inner.NotNull("TextLocalizationKeys"))
            settings.TextLocalizationKeys = TextMap(inner, *texts, "TextLocalizationKeys");
        survey->ProposalSettings = std::move(settings);
    }
    if (const auto* reward = record.Optional("RewardSetting")) {
        Record inner(*reward, "RewardSetting", {"PrintablesPackId"});
        survey->RewardSetting =
            ui::survey::RewardSetting{inner.Text(inner.Required("PrintablesPackId"), "PrintablesPackId")};
    }
    survey->ScreenOrientation =
        record.Enum<::core::conditions::ScreenOrientation>(record.Required("ScreenOrientation"), "ScreenOrientation");
    const Json& gate = record.Required("UseParentalGate");
    if (!gate.is_boolean()) throw std::runtime_error("'UseParentalGate' of Survey is not a bool");
    survey->UseParentalGate = gate.get<bool>();
    return survey;
}

std::shared_ptr<const SurveyFlow> SurveySettingsReader::ReadFlow(const Json& json) {
    if (json.is_null()) return nullptr;
    Record record(json, "SurveyFlow", {"Id", "Condition", "Survey"});
    auto flow = std::make_shared<SurveyFlow>();
    if (const auto* id = record.Optional("Id")) flow->Id = record.Text(*id, "Id");
    if (const auto* condition = record.Optional("Condition")) flow->Condition = ReadCondition(*condition);
    if (const auto* surveys = record.Optional("Survey")) {
        if (!surveys->is_array()) throw std::runtime_error("'Survey' of SurveyFlow is not a list");
        for (const auto& survey : *surveys) flow->Surveys.push_back(ReadSurvey(survey));
    }
    return flow;
}

SurveySettings SurveySettingsReader::ReadSettings(const Json& json) {
    Record record(json, "SurveySettings", {"Flows", "SplitGroup", "SplitName"});
    SurveySettings settings;
    if (const auto* flows = record.Optional("Flows")) settings.Flows = Texts(record, *flows, "Flows");
    if (const auto* group = record.Optional("SplitGroup")) settings.SplitGroup = record.Text(*group, "SplitGroup");
    if (const auto* name = record.Optional("SplitName")) settings.SplitName = record.Text(*name, "SplitName");
    return settings;
}

const services::remote_configs::ConfigType& SurveySettingsReader::SettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(SurveySettings),
        "SurveySettings",
        [](const Json& json) -> std::shared_ptr<void> {
            if (json.is_null()) return nullptr;
            return std::make_shared<SurveySettings>(ReadSettings(json));
        },
        {}};
    return type;
}

const services::remote_configs::ConfigType& SurveySettingsReader::FlowsType() {
    static const services::remote_configs::ConfigType type{
        typeid(SurveyFlows),
        "SurveyFlowSettings",
        [](const Json& json) -> std::shared_ptr<void> {
            if (json.is_null()) return nullptr;
            if (!json.is_array()) throw std::runtime_error("SurveyFlowSettings is not a list");
            auto flows = std::make_shared<SurveyFlows>();
            for (const auto& flow : json) flows->push_back(ReadFlow(flow));
            return flows;
        },
        {}};
    return type;
}

const services::remote_configs::ConfigType& SurveySettingsReader::ConditionsType() {
    static const services::remote_configs::ConfigType type{
        typeid(SurveyConditions),
        "SurveyConditionsSettings",
        [](const Json& json) -> std::shared_ptr<void> {
            if (json.is_null()) return nullptr;
            if (!json.is_array()) throw std::runtime_error("SurveyConditionsSettings is not a list");
            auto conditions = std::make_shared<SurveyConditions>();
            for (const auto& condition : json) conditions->push_back(ReadCondition(condition));
            return conditions;
        },
        {}};
    return type;
}

SurveyScreenData::SurveyScreenData(std::string from, std::shared_ptr<const ui::survey::Survey> survey)
    : ScreenData(std::move(from)), _survey(std::move(survey)) {
    if (!_survey) throw std::invalid_argument("survey");
}

SurveyScreenInvoker::SurveyScreenInvoker(
    engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
    std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
    std::shared_ptr<::core::condition_checker::IConditionChecker> conditionChecker, SurveyFlows flows,
    WindowConditions windowConditions,
    std::shared_ptr<::core::condition_checker::ITriggerConditionChecker> triggerConditionChecker,
    TriggerConditions triggerConditions)
    : BaseScreenInvoker(invokeScreenKey, std::move(uiContext), windowConditionChecker, windowConditions,
                        std::move(triggerConditionChecker), triggerConditions),
      _conditionChecker(std::move(conditionChecker)),
      _windowConditionChecker(std::move(windowConditionChecker)),
      _flows(std::move(flows)),
      _windowConditions(std::move(windowConditions)),
      _triggerConditions(std::move(triggerConditions)) {
    if (!_conditionChecker) throw std::invalid_argument("conditionChecker");
}

const WindowCondition* SurveyScreenInvoker::FindWindowCondition(const std::string& id) const {
    for (const auto& condition : _windowConditions)
        if (condition.Id == id) return &condition;
    return nullptr;
}

const TriggerCondition* SurveyScreenInvoker::FindTriggerCondition(const std::string& id) const {
    for (const auto& condition : _triggerConditions)
        if (condition.Id == id) return &condition;
    return nullptr;
}

bool SurveyScreenInvoker::FlowTakesPart(const SurveyFlow& flow) {
    return !flow.Condition || _conditionChecker->IsFit(*flow.Condition, true);
}

std::string SurveyScreenInvoker::CurrentWindowName() const {
    auto current = Context().CurrentWindowKey();
    return current ? current->Name() : std::string();
}

namespace {
void LogMissingCondition(const Survey& survey) {
    foundation::DevLog::LogException(
        invokers::BaseScreenInvoker::LogTag(),
        std::make_exception_ptr(std::invalid_argument("Condition with id: " + survey.ConditionId +
                                                      " not found for survey with id: " + survey.Id)));
}
}  // namespace

std::shared_ptr<const Survey> SurveyScreenInvoker::FindForWindow(const core::OptionalScreenKey& previousScreenKey,
                                                                 const engine::EnumKey& nextScreenKey) {
    if (_flows.empty()) {
        foundation::DevLog::LogWarning(std::string("Flows are empty, cannot process fit for: ") + typeid(*this).name());
        return nullptr;
    }
    std::optional<std::string> previous;
    if (previousScreenKey) previous = previousScreenKey->Name();
    std::optional<std::string> next = nextScreenKey.Name();
    for (const auto& flow : _flows) {
        if (!flow || !FlowTakesPart(*flow)) continue;
        for (const auto& survey : flow->Surveys) {
            if (!survey) continue;
            if (const auto* condition = FindWindowCondition(survey->ConditionId)) {
                if (_windowConditionChecker->IsFit(*condition, previous, next)) return survey;
            } else if (!FindTriggerCondition(survey->ConditionId)) {
                LogMissingCondition(*survey);
            }
        }
    }
    return nullptr;
}

std::shared_ptr<const Survey> SurveyScreenInvoker::FindForTrigger(const std::string& triggerKey) {
    if (_flows.empty()) {
        foundation::DevLog::LogWarning(std::string("Flows are empty, cannot process fit for: ") + typeid(*this).name());
        return nullptr;
    }
    for (const auto& flow : _flows) {
        if (!flow || !FlowTakesPart(*flow)) continue;
        const TriggerCondition* fit = nullptr;
        if (!IsTriggerFit(triggerKey, fit)) continue;
        for (const auto& survey : flow->Surveys) {
            if (!survey) continue;
            const auto* condition = FindTriggerCondition(survey->ConditionId);
            if (!condition) {
                LogMissingCondition(*survey);
                continue;
            }
            if (TriggerConditionChecker()->IsFit(*condition, triggerKey)) return survey;
        }
    }
    return nullptr;
}

bool SurveyScreenInvoker::CanInvoke(const core::OptionalScreenKey& previousScreenKey,
                                    const engine::EnumKey& nextScreenKey) {
    return FindForWindow(previousScreenKey, nextScreenKey) != nullptr;
}

bool SurveyScreenInvoker::TryToInvoke(const core::OptionalScreenKey& previousScreenKey,
                                      const engine::EnumKey& nextScreenKey) {
    auto survey = FindForWindow(previousScreenKey, nextScreenKey);
    if (!survey) return false;
    ShowScreen(*FindWindowCondition(survey->ConditionId),
               std::make_shared<SurveyScreenData>(CurrentWindowName(), survey));
    return true;
}

bool SurveyScreenInvoker::CanInvoke(const std::string& triggerKey) {
    const TriggerCondition* fit = nullptr;
    return IsTriggerFit(triggerKey, fit);
}

void SurveyScreenInvoker::Invoke(const std::string& triggerKey, const core::ScreenDataPtr&) {
    const TriggerCondition* fit = nullptr;
    if (!IsTriggerFit(triggerKey, fit)) {
        foundation::DevLog::LogError(LogTag(), "Invoke for trigger key: " + triggerKey + ", not found");
        return;
    }
    // The condition is copied: finding the survey asks the checkers again.
    TriggerCondition condition = *fit;
    if (auto survey = FindForTrigger(triggerKey))
        ShowScreen(condition, std::make_shared<SurveyScreenData>(CurrentWindowName(), survey));
}

}  // namespace ui::survey
