/*
 * Reads question surveys from JSON level by level: flows, their questions, each question's view
 * settings and the settings inside them. Every level goes back through QuestionSettingsReader, so
 * each nested object passes its own property name check before a from_json overload or
 * SettingsConverter fills it. The names must be registered before such a check, so ReadSettings
 * and ReadRecord both call DeclareNames first. A value that does not fit throws, and nothing here
 * catches it, so one bad question fails the whole survey. The two ConfigType objects at the end
 * offer the same readers to the remote settings.
 */
#include "screens/questions/question_records.hpp"

#include "core/conditions/condition_converter.hpp"
#include "foundation/json/json_converters.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace screens::questions {
namespace {

using Json = nlohmann::json;
using foundation::JsonReflectionUtils;

// Runs at the start of each read but registers only once: names already present for
// QuestionSettings stand for the whole table. A property added to a filler below must be added
// here too, or the name check refuses records that carry it.
void DeclareNames() {
    if (!JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(QuestionSettings)).empty()) return;
    JsonReflectionUtils::Register<QuestionSurveySettings>("QuestionSurveySettings", {"Flows"});
    JsonReflectionUtils::Register<QuestionsFlow>("QuestionsFlow", {"Id", "ProgressCount", "Questions", "Condition"});
    JsonReflectionUtils::Register<Question>("Question", {"Id", "Condition", "PageTopic", "ViewSettings"});
    JsonReflectionUtils::Register<QuestionViewSettings>("QuestionViewSettings",
                                                        {"PrefabId", "QuestionType", "Settings"});
    JsonReflectionUtils::Register<QuestionSettings>("QuestionSettings",
                                                    {"LocalizationKeys", "IsBackAvailable", "IsProgressBarAvailable"});
    JsonReflectionUtils::Register<RedirectQuestionSettings, QuestionSettings>(
        "RedirectQuestionSettings", {"RedirectUrl", "RedirectActionDelayTime"});
    JsonReflectionUtils::Register<QuestionWithInformationPopupSettings, QuestionSettings>(
        "QuestionWithInformationPopupSettings",
        {"StartQuestionPopupLocalizationKey", "EndQuestionPopupLocalizationKey"});
    JsonReflectionUtils::Register<LearningPlanQuestionSettings, QuestionSettings>(
        "LearningPlanQuestionSettings",
        {"ProgressBarFillTime", "ProgressBarFillIndex", "LearningPointsLocalizationKeys", "LearningPlanImagePath",
         "ContinueButtonAppearDelay"});
    JsonReflectionUtils::Register<VideoQuestionSettings, QuestionSettings>("VideoQuestionSettings",
                                                                           {"ActiveVideoNumber"});
    JsonReflectionUtils::Register<SkillBarsSettings, QuestionSettings>("SkillBarsSettings",
                                                                       {"SkillLevel", "ShowLoadingOnComplete"});
    JsonReflectionUtils::Register<SingleSelectQuestionSettings, QuestionSettings>("SingleSelectQuestionSettings",
                                                                                  {"CompleteOnAnswerSelected"});
}

// Present and not null.
const Json& Required(const Json& json, const char* name, const char* type) {
    // On a value that is not an object, find gives end, so it is reported as a missing property.
    // The returned reference points into json and lives no longer than it.
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        throw std::runtime_error(std::string("Required property '") + name + "' not found in " + type + ".");
    return *found;
}

// Null when absent or null.
const Json* Optional(const Json& json, const char* name) {
    auto found = json.find(name);
    return found != json.end() && !found->is_null() ? &*found : nullptr;
}

// A number as the field's type holds it: a whole number within its range for an integer, a finite
// number within its range for a float. Anything else refuses the record, rather than being cut to
// fit (which the language leaves undefined).
template <class T>
T NumberOf(const Json& value, const char* name) {
    // A number written as a string, such as "5", is not converted; it falls through to the throw
    // at the end, as does each failed range check.
    if (value.is_number()) {
        if constexpr (std::is_integral_v<T>) {
            // Unsigned comes first because is_number_integer is true for unsigned values too. Read
            // as int64_t, 18446744073709551615 would become -1 and pass the range check; here it
            // is compared with the maximum while still unsigned.
            if (value.is_number_unsigned()) {
                if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return static_cast<T>(value.get<uint64_t>());
            } else if (value.is_number_integer()) {
                auto number = value.get<int64_t>();
                if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max())
                    return static_cast<T>(number);
            } else {
                double number = value.get<double>();
                // A whole number written with a fraction part is accepted: 3.0 gives 3, while 3.5
                // differs from its truncated 3 and is refused. The range is tested before the
                // cast, so 1e12 never reaches an int.
                if (number == std::trunc(number) && number >= static_cast<double>(std::numeric_limits<T>::min()) &&
                    number <= static_cast<double>(std::numeric_limits<T>::max()))
                    return static_cast<T>(number);
            }
        } else {
            double number = value.get<double>();
            // The value is still a double here, so 1e39, beyond a float's maximum of about 3.4e38,
            // is refused instead of being cast.
            if (std::isfinite(number) && std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(number);
        }
    }
    throw std::runtime_error(std::string("'") + name + "' is not a number its property can hold.");
}

// bool counts as arithmetic in C++, but a JSON true is not a number and NumberOf would refuse it,
// so bools go to get with the strings, lists and maps.
template <class T>
T ValueOf(const Json& value, const char* name) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        return NumberOf<T>(value, name);
    else
        return value.get<T>();
}

// An absent or null property leaves the field at the default its record declares.
template <class T>
void ReadOptional(const Json& json, const char* name, T& into) {
    if (const auto* value = Optional(json, name)) into = ValueOf<T>(*value, name);
}

// Chosen over the overload above for optional fields. It reads the inner type, so an optional
// number would still get NumberOf's checks, and an absent or null property leaves the field empty.
template <class T>
void ReadOptional(const Json& json, const char* name, std::optional<T>& into) {
    if (const auto* value = Optional(json, name)) into = ValueOf<T>(*value, name);
}

// Shared by questions and flows. The condition converter takes text, hence the dump; no condition
// gives a null pointer, which the records treat as no restriction.
std::shared_ptr<core::conditions::Condition> ReadCondition(const Json& json) {
    const auto* condition = Optional(json, "Condition");
    return condition ? core::conditions::ConditionConverter::ReadJson(condition->dump()) : nullptr;
}

void FillBase(const Json& json, QuestionSettings& settings) {
    ReadOptional(json, "LocalizationKeys", settings.LocalizationKeys);
    ReadOptional(json, "IsBackAvailable", settings.IsBackAvailable);
    ReadOptional(json, "IsProgressBarAvailable", settings.IsProgressBarAvailable);
}

// Settings need a converter of their own because the object's type depends on the properties
// present. Create picks the type, and Fill finds it again by dynamic_cast to read the fields that
// belong to it.
class SettingsConverter final : public foundation::EnsureValidPropertiesConverter<QuestionSettings> {
protected:
    std::shared_ptr<QuestionSettings> Create(const Json& token) const override {
        // contains is false for anything but an object, so without this check a string or a list
        // would pass as plain QuestionSettings.
        if (!token.is_object()) throw std::runtime_error("QuestionSettings is not an object.");
        // Presence alone marks a kind, even with a null value: a null RedirectUrl still chooses
        // RedirectQuestionSettings, and Fill then refuses it as missing.
        auto has = [&](const char* name) { return token.contains(name); };
        bool redirect = has("RedirectUrl");
        bool popup = has("StartQuestionPopupLocalizationKey") || has("EndQuestionPopupLocalizationKey");
        bool plan = has("ProgressBarFillTime") || has("ProgressBarFillIndex");
        bool video = has("ActiveVideoNumber");
        bool skill = has("SkillLevel");
        bool single = has("CompleteOnAnswerSelected");
        // Each kind counts once however many of its markers are there: both popup keys add 1 and
        // pass, while RedirectUrl with ActiveVideoNumber adds up to 2 and throws. SkillLevel is
        // not counted, so beside another marker the order of the tests below decides.
        if (int{redirect} + int{popup} + int{plan} + int{video} + int{single} > 1)
            throw std::runtime_error(QuestionSettingsReader::ConflictMessage);
        if (redirect) return std::make_shared<RedirectQuestionSettings>();
        if (popup) return std::make_shared<QuestionWithInformationPopupSettings>();
        if (video) return std::make_shared<VideoQuestionSettings>();
        if (skill) return std::make_shared<SkillBarsSettings>();
        if (single) return std::make_shared<SingleSelectQuestionSettings>();
        if (plan) return std::make_shared<LearningPlanQuestionSettings>();
        return std::make_shared<QuestionSettings>();
    }

    // Only the chosen record's own properties are read; another kind's beside them are left alone.
    void Fill(const Json& token, QuestionSettings& value) const override {
        // The shared fields are read for every kind. A plain QuestionSettings matches none of the
        // casts below and ends here.
        FillBase(token, value);
        if (auto* redirect = dynamic_cast<RedirectQuestionSettings*>(&value)) {
            redirect->RedirectUrl = Required(token, "RedirectUrl", "RedirectQuestionSettings").get<std::string>();
            if (auto delay = token.find("RedirectActionDelayTime"); delay != token.end()) {
                // An absent delay keeps 0, but an explicit null is refused, unlike the properties
                // read through ReadOptional.
                if (delay->is_null())
                    throw std::runtime_error("'RedirectActionDelayTime' of RedirectQuestionSettings may not be null.");
                redirect->RedirectActionDelayTime = NumberOf<float>(*delay, "RedirectActionDelayTime");
            }
        } else if (auto* popup = dynamic_cast<QuestionWithInformationPopupSettings*>(&value)) {
            ReadOptional(token, "StartQuestionPopupLocalizationKey", popup->StartQuestionPopupLocalizationKey);
            ReadOptional(token, "EndQuestionPopupLocalizationKey", popup->EndQuestionPopupLocalizationKey);
        } else if (auto* video = dynamic_cast<VideoQuestionSettings*>(&value)) {
            ReadOptional(token, "ActiveVideoNumber", video->ActiveVideoNumber);
        } else if (auto* skill = dynamic_cast<SkillBarsSettings*>(&value)) {
            ReadOptional(token, "SkillLevel", skill->SkillLevel);
            ReadOptional(token, "ShowLoadingOnComplete", skill->ShowLoadingOnComplete);
        } else if (auto* single = dynamic_cast<SingleSelectQuestionSettings*>(&value)) {
            // Create has already seen this property, so Required throws here only when its value
            // is null.
            single->CompleteOnAnswerSelected =
                Required(token, "CompleteOnAnswerSelected", "SingleSelectQuestionSettings").get<bool>();
        } else if (auto* plan = dynamic_cast<LearningPlanQuestionSettings*>(&value)) {
            ReadOptional(token, "ProgressBarFillTime", plan->ProgressBarFillTime);
            ReadOptional(token, "ProgressBarFillIndex", plan->ProgressBarFillIndex);
            ReadOptional(token, "LearningPointsLocalizationKeys", plan->LearningPointsLocalizationKeys);
            ReadOptional(token, "LearningPlanImagePath", plan->LearningPlanImagePath);
            ReadOptional(token, "ContinueButtonAppearDelay", plan->ContinueButtonAppearDelay);
        }
    }
};

void FillViewSettings(const Json& json, QuestionViewSettings& view) {
    view.PrefabId = Required(json, "PrefabId", "QuestionViewSettings").get<std::string>();
    if (const auto* type = Optional(json, "QuestionType")) {
        // The type may be given by number or by name: 3 and "ReviewGate" both give ReviewGate.
        // Without the property, or with null, the view keeps Default.
        if (type->is_number()) {
            view.QuestionType = static_cast<QuestionType>(NumberOf<int32_t>(*type, "QuestionType"));
        } else {
            auto parsed = engine::TryParseEnum<QuestionType>(type->get<std::string>());
            if (!parsed) throw std::runtime_error("'" + type->get<std::string>() + "' is not a QuestionType.");
            view.QuestionType = *parsed;
        }
    }
    // Without the property the pointer stays null; an explicit null goes through ReadSettings and
    // ends as null as well.
    if (auto settings = json.find("Settings"); settings != json.end())
        view.Settings = QuestionSettingsReader::ReadSettings(*settings);
}

void FillQuestion(const Json& json, Question& question) {
    question.Id = Required(json, "Id", "Question").get<std::string>();
    question.Condition = ReadCondition(json);
    ReadOptional(json, "PageTopic", question.PageTopic);
    // ViewSettings is required, so each question read from JSON has a view asset key, even when it
    // has no settings of its own.
    question.ViewSettings = QuestionSettingsReader::ReadViewSettings(Required(json, "ViewSettings", "Question"));
}

void FillFlow(const Json& json, QuestionsFlow& flow) {
    ReadOptional(json, "Id", flow.Id);
    // ProgressCount is taken as given and is not compared with the number of questions in the
    // list.
    flow.ProgressCount = NumberOf<int>(Required(json, "ProgressCount", "QuestionsFlow"), "ProgressCount");
    const auto& questions = Required(json, "Questions", "QuestionsFlow");
    if (!questions.is_array()) throw std::runtime_error("'Questions' of QuestionsFlow is not a list.");
    // The list's order is kept and an empty list is accepted. A null entry throws in ReadRecord,
    // so no null question is stored. Questions are appended, so the flow must start empty.
    for (const auto& question : questions) flow.Questions.push_back(QuestionSettingsReader::ReadQuestion(question));
    flow.Condition = ReadCondition(json);
}

void FillSurvey(const Json& json, QuestionSurveySettings& settings) {
    // The JSON name is Flows, while the field it fills is QuestionsFlows. Flows sharing an id are
    // all kept, and FindFlow then returns the earliest.
    const auto& flows = Required(json, "Flows", "QuestionSurveySettings");
    if (!flows.is_array()) throw std::runtime_error("'Flows' of QuestionSurveySettings is not a list.");
    for (const auto& flow : flows) settings.QuestionsFlows.push_back(QuestionSettingsReader::ReadFlow(flow));
}

// Common path of all records but the settings. It throws on JSON null instead of returning a null
// pointer, which lets callers dereference the result at once.
template <class T>
std::shared_ptr<T> ReadRecord(const Json& json) {
    DeclareNames();
    auto record = foundation::EnsureValidPropertiesConverter<T>().ReadJson(json);
    if (!record) throw std::runtime_error(JsonReflectionUtils::ShortName(typeid(T)) + " may not be null.");
    return record;
}

}  // namespace

// The fillers the converters use once they have checked the names; each record is an object.
void from_json(const Json& json, QuestionViewSettings& view) {
    // Tested before filling so that a list or a string is reported as what it is, not as an object
    // lacking a property.
    if (!json.is_object()) throw std::runtime_error("QuestionViewSettings is not an object.");
    FillViewSettings(json, view);
}

void from_json(const Json& json, Question& question) {
    if (!json.is_object()) throw std::runtime_error("Question is not an object.");
    FillQuestion(json, question);
}

void from_json(const Json& json, QuestionsFlow& flow) {
    if (!json.is_object()) throw std::runtime_error("QuestionsFlow is not an object.");
    FillFlow(json, flow);
}

void from_json(const Json& json, QuestionSurveySettings& settings) {
    if (!json.is_object()) throw std::runtime_error("QuestionSurveySettings is not an object.");
    FillSurvey(json, settings);
}

// Fills the shared fields only; those of a particular kind are read in SettingsConverter::Fill.
void from_json(const Json& json, QuestionSettings& settings) { FillBase(json, settings); }

// Progress and count are clamped separately and not against each other: -2 and 5 become 0 and 5,
// while 7 and 5 stay as they are.
QuestionSettings::QuestionSettings(std::map<std::string, std::string> localizationKeys,
                                   std::optional<bool> isBackAvailable, std::optional<bool> isProgressBarAvailable,
                                   int progress, int progressCount)
    : LocalizationKeys(std::move(localizationKeys)),
      IsBackAvailable(isBackAvailable),
      IsProgressBarAvailable(isProgressBarAvailable),
      Progress(std::max(progress, 0)),
      ProgressCount(std::max(progressCount, 0)) {}

Question::Question(const char* id, std::shared_ptr<core::conditions::Condition> condition,
                   QuestionViewSettings viewSettings, std::optional<std::string> pageTopic)
    : Condition(std::move(condition)), PageTopic(std::move(pageTopic)), ViewSettings(std::move(viewSettings)) {
    // Checked before the assignment, because assigning a null char pointer to a std::string is
    // undefined behaviour.
    if (id == nullptr) throw std::invalid_argument("id");
    Id = id;
}

std::shared_ptr<const QuestionsFlow> QuestionSurveySettings::FindFlow(const std::string& id) const {
    for (const auto& flow : QuestionsFlows)
        if (flow && flow->Id == id) return flow;
    return nullptr;
}

std::shared_ptr<QuestionSettings> QuestionSettingsReader::ReadSettings(const Json& json) {
    DeclareNames();
    return SettingsConverter().ReadJson(json);
}

QuestionViewSettings QuestionSettingsReader::ReadViewSettings(const Json& json) {
    return *ReadRecord<QuestionViewSettings>(json);
}

std::shared_ptr<Question> QuestionSettingsReader::ReadQuestion(const Json& json) { return ReadRecord<Question>(json); }

std::shared_ptr<QuestionsFlow> QuestionSettingsReader::ReadFlow(const Json& json) {
    return ReadRecord<QuestionsFlow>(json);
}

QuestionSurveySettings QuestionSettingsReader::ReadSurveySettings(const Json& json) {
    return *ReadRecord<QuestionSurveySettings>(json);
}

// Built on the first call and kept until the program ends, so the reference can be held.
const services::remote_configs::ConfigType& QuestionSettingsReader::SurveySettingsType() {
    static const services::remote_configs::ConfigType type{
        typeid(QuestionSurveySettings),
        "QuestionSurveySettings",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            // A null setting yields a null record here; passed on to ReadSurveySettings it would
            // throw.
            if (json.is_null()) return nullptr;
            // Going through text turns the ConfigJson into the nlohmann::json that the readers
            // take.
            return std::make_shared<QuestionSurveySettings>(ReadSurveySettings(Json::parse(json.dump())));
        },
        {}};
    return type;
}

// The result is handed over as shared_ptr<void>, so the type given in typeid must stay the same as
// the vector made in the reader.
const services::remote_configs::ConfigType& QuestionSettingsReader::FlowsType() {
    static const services::remote_configs::ConfigType type{
        typeid(std::vector<std::shared_ptr<QuestionsFlow>>),
        "QuestionsFlows",
        [](const services::remote_configs::ConfigJson& json) -> std::shared_ptr<void> {
            if (json.is_null()) return nullptr;
            if (!json.is_array()) throw std::runtime_error("The question flows are not a list.");
            // An empty list gives an empty vector, whereas a null setting gives a null pointer.
            // One flow that cannot be read throws and loses the whole list.
            auto flows = std::make_shared<std::vector<std::shared_ptr<QuestionsFlow>>>();
            for (const auto& flow : json) flows->push_back(ReadFlow(Json::parse(flow.dump())));
            return flows;
        },
        {}};
    return type;
}

}  // namespace screens::questions
