/*
 * Reads the onboarding configuration from JSON under two sets of rules. The top-level records and
 * the view records are strict: names must match exactly and required ones must be present. Groups,
 * flows and page settings are loose, accepting names in any letter case. The list readers build a
 * local record and move it into the target at the end, so a failed read leaves the target as it
 * was. A view keeps its "Data" as raw JSON, and the ReadPageSettings specialisations turn such
 * JSON into the typed settings of one kind of page.
 */
#include "screens/onboarding/onboarding_settings.hpp"

#include "core/conditions/condition_converter.hpp"
#include "foundation/json/json_converters.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace screens::onboarding {

namespace {

using Json = nlohmann::json;

void DeclareNames() {
    using foundation::JsonReflectionUtils;
    // One registered type stands for all of them: once OnBoardingSettings has names, the whole
    // block is taken as done. A type added below is covered by the same check.
    if (!JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(OnBoardingSettings)).empty()) return;
    JsonReflectionUtils::Register<OnBoardingSettings>("OnBoardingSettings", {"FlowGroups", "SplitGroup", "SplitName"});
    JsonReflectionUtils::Register<OnBoardingFlowSettings>("OnBoardingFlowSettings", {"Flows"});
    JsonReflectionUtils::Register<OnBoardingViewsSettings>("OnBoardingViewsSettings", {"Engine"});
    JsonReflectionUtils::Register<IOnBoardingViewSettings>("IOnBoardingViewSettings", {});
    JsonReflectionUtils::Register<OnBoardingEngineViewSettings, IOnBoardingViewSettings>(
        "OnBoardingEngineViewSettings",
        {"Id", "PrefabId", "PageType", "TextLocalizationKeys", "ProgressBarDisabled", "Data"});
}

// Being noreturn lets callers use the found value straight after the check, with no dummy return.
[[noreturn]] void Missing(const char* name, const char* type) {
    throw std::runtime_error(std::string("Required property '") + name + "' not found in " + type + ".");
}

[[noreturn]] void NullValue(const char* name, const char* type) {
    throw std::runtime_error(std::string("Property '") + name + "' of " + type + " may not be null.");
}

// Exact names, for the strict records.
const Json& Always(const Json& json, const char* name, const char* type) {
    // An absent name and a null value give the same "not found" error.
    auto found = json.find(name);
    if (found == json.end() || found->is_null()) Missing(name, type);
    return *found;
}

// Present, possibly null.
std::optional<std::string> AllowNullText(const Json& json, const char* name, const char* type) {
    // The name itself is required: {"SplitName": null} reads as no value, while {} throws.
    auto found = json.find(name);
    if (found == json.end()) Missing(name, type);
    if (found->is_null()) return std::nullopt;
    return found->get<std::string>();
}

// May be missing, never null.
const Json* NoNull(const Json& json, const char* name, const char* type) {
    // The pointer leads into `json`, so it may be used only while that object lives. Null means
    // the name is absent, and the caller keeps its default.
    auto found = json.find(name);
    if (found == json.end()) return nullptr;
    if (found->is_null()) NullValue(name, type);
    return &*found;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A name in any letter case (the exact spelling first); null when absent or null.
const Json* Loose(const Json& json, std::string_view name) {
    if (!json.is_object()) return nullptr;
    auto exact = json.find(std::string(name));
    // The exact spelling settles the matter even when its value is null. Looking for "Id" in
    // {"Id": null, "id": "a"} gives null, not "a".
    if (exact != json.end()) return exact->is_null() ? nullptr : &*exact;
    // Without an exact match the first name in the object's sorted key order decides, so of "ID"
    // and "iD" the value of "ID" is used.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (SameLetters(it.key(), name)) return it->is_null() ? nullptr : &*it;
    return nullptr;
}

// Leaves the field untouched when the value is absent or null, so whatever the record was
// constructed with acts as the default. A value of the wrong type still throws.
template <class T>
void LooseInto(const Json& json, std::string_view name, T& field) {
    if (const Json* value = Loose(json, name)) field = value->get<T>();
}

// Overload resolution prefers this form for optional fields, so the JSON is read as the contained
// type and then wrapped.
template <class T>
void LooseInto(const Json& json, std::string_view name, std::optional<T>& field) {
    if (const Json* value = Loose(json, name)) field = value->get<T>();
}

std::vector<std::string> LooseTexts(const Json& json, std::string_view name) {
    std::vector<std::string> texts;
    LooseInto(json, name, texts);
    return texts;
}

FlowGroups ReadGroup(const Json& json) {
    FlowGroups group;
    LooseInto(json, "GroupId", group.GroupId);
    group.FlowIds = LooseTexts(json, "FlowIds");
    // Set even when the list is absent, so readers get a pointer to an empty list instead of a
    // null pointer.
    group.GroupsToSkip = std::make_shared<const std::vector<std::string>>(LooseTexts(json, "GroupsToSkip"));
    return group;
}

std::shared_ptr<const OnBoardingFlow> ReadFlow(const Json& json) {
    auto flow = std::make_shared<OnBoardingFlow>();
    auto required = [&](std::string_view name) {
        const Json* value = Loose(json, name);
        // Loose returns null for an absent and for a null value, so either one rejects the flow
        // and with it the whole flows record.
        if (!value) Missing(std::string(name).c_str(), "OnBoardingFlow");
        return value->get<std::string>();
    };
    flow->Id = required("Id");
    flow->ConditionId = required("ConditionId");
    flow->ViewId = required("ViewId");
    return flow;
}

PageType ReadPageType(const Json& json) {
    // Accepts the numeric form without comparing it with the declared names. A fraction such as
    // 2.5 is neither an integer nor a string and throws.
    if (json.is_number_integer()) return static_cast<PageType>(json.get<int32_t>());
    if (json.is_string()) return engine::ParseEnum<PageType>(json.get<std::string>());
    throw std::runtime_error("PageType is neither a name nor a number.");
}

// The two JSON types differ in how they store keys, so the value is converted through its text.
// Object keys come out sorted, while lists keep their order.
Json Plain(const nlohmann::ordered_json& json) { return Json::parse(json.dump()); }

}  // namespace

template <class T>
void Strict(const Json& json, const char* type) {
    // The names have to be registered before the converter for T checks the JSON against them.
    DeclareNames();
    if (!json.is_object()) throw std::runtime_error(std::string(type) + " is not an object.");
    foundation::EnsureValidPropertiesConverter<T>().ValidateTypeMembersWithJsonProperty(json);
}

namespace {

// Takes the base type so that every page kind can pass its own record. Flags missing from the data
// keep the values set by the constructor.
void ReadBase(const Json& data, PageSettings& settings) {
    LooseInto(data, "IsSkipAvailable", settings.IsSkipAvailable);
    LooseInto(data, "IsBackAvailable", settings.IsBackAvailable);
    LooseInto(data, "IsAnswerRequired", settings.IsAnswerRequired);
    LooseInto(data, "IsProgressBarAvailable", settings.IsProgressBarAvailable);
}

// Gives constructor arguments a value before the record exists; a missing or null number becomes
// 0.
float LooseNumber(const Json& data, std::string_view name) {
    float value = 0;
    LooseInto(data, name, value);
    return value;
}

bool LooseFlag(const Json& data, std::string_view name) {
    bool value = false;
    LooseInto(data, name, value);
    return value;
}

}  // namespace

const std::string& OnBoardingSettings::Empty() {
    // One string for the life of the program, so the returned reference stays valid for any caller
    // that keeps it.
    static const std::string empty;
    return empty;
}

// Fills the target directly, unlike the list readers. The views reader passes a new record and
// adds it to its list only after this returns, so a half-read view is dropped with the exception.
void from_json(const Json& json, OnBoardingEngineViewSettings& read) {
    const char* type = "OnBoardingEngineViewSettings";
    Strict<OnBoardingEngineViewSettings>(json, type);
    auto view = &read;
    view->_id = Always(json, "Id", type).get<std::string>();
    view->_prefabId = Always(json, "PrefabId", type).get<std::string>();
    view->_pageType = ReadPageType(Always(json, "PageType", type));
    if (const Json* texts = NoNull(json, "TextLocalizationKeys", type))
        view->_texts = texts->get<std::map<std::string, std::string>>();
    if (const Json* disabled = NoNull(json, "ProgressBarDisabled", type))
        view->_progressBarDisabled = disabled->get<bool>();
    auto data = json.find("Data");
    // Copied without being interpreted; an explicit null is stored as a JSON null.
    if (data != json.end()) view->_data = *data;
}

const std::vector<std::shared_ptr<IOnBoardingViewSettings>>& OnBoardingViewsSettings::Settings() {
    // A list of pointers to the concrete type cannot be returned as a list of interface pointers,
    // so a second list is built on first use. It shares the same records, and entries added to
    // Engine after it has been filled do not appear in it.
    if (_settings.empty())
        for (const auto& view : Engine) _settings.push_back(view);
    return _settings;
}

std::shared_ptr<IOnBoardingViewSettings> OnBoardingViewsSettings::Find(const std::string& id) {
    for (const auto& view : Settings())
        if (view && view->Id() == id) return view;
    return nullptr;
}

std::shared_ptr<const core::conditions::Condition> OnBoardingConditionSettings::Find(const std::string& id) const {
    for (const auto& condition : Conditions)
        if (condition && condition->Id == id) return condition;
    return nullptr;
}

void from_json(const nlohmann::ordered_json& json, OnBoardingSettings& settings) { from_json(Plain(json), settings); }

void from_json(const Json& json, OnBoardingSettings& settings) {
    const char* type = "OnBoardingSettings";
    Strict<OnBoardingSettings>(json, type);
    // Every step that can throw works on this local copy; `settings` changes only in the final
    // move.
    OnBoardingSettings read;
    for (const auto& group : Always(json, "FlowGroups", type)) read.FlowGroups.push_back(ReadGroup(group));
    read.SetSplitGroup(AllowNullText(json, "SplitGroup", type));
    read.SetSplitName(AllowNullText(json, "SplitName", type));
    settings = std::move(read);
}

void from_json(const nlohmann::ordered_json& json, OnBoardingFlowSettings& settings) {
    from_json(Plain(json), settings);
}

void from_json(const Json& json, OnBoardingFlowSettings& settings) {
    const char* type = "OnBoardingFlowSettings";
    Strict<OnBoardingFlowSettings>(json, type);
    OnBoardingFlowSettings read;
    for (const auto& flow : Always(json, "Flows", type)) read.Flows.push_back(ReadFlow(flow));
    settings = std::move(read);
}

void from_json(const nlohmann::ordered_json& json, OnBoardingViewsSettings& settings) {
    from_json(Plain(json), settings);
}

void from_json(const Json& json, OnBoardingViewsSettings& settings) {
    const char* type = "OnBoardingViewsSettings";
    Strict<OnBoardingViewsSettings>(json, type);
    OnBoardingViewsSettings read;
    for (const auto& view : Always(json, "Engine", type)) {
        auto record = std::make_shared<OnBoardingEngineViewSettings>();
        from_json(view, *record);
        read.Engine.push_back(std::move(record));
    }
    settings = std::move(read);
}

void from_json(const nlohmann::ordered_json& json, OnBoardingConditionSettings& settings) {
    // The root here is a list, not an object with named members, so the Strict check does not
    // apply.
    if (!json.is_array()) throw std::runtime_error("OnBoardingConditionSettings is not a list.");
    OnBoardingConditionSettings read;
    for (const auto& condition : json) {
        // The converter takes text, so each entry is written out again, with its keys still in
        // their original order. Entries it returns as null are left out of the list.
        auto value = core::conditions::ConditionConverter::ReadJson(condition.dump());
        if (value) read.Conditions.push_back(std::move(value));
    }
    settings = std::move(read);
}

template <>
PageSettings ReadPageSettings<PageSettings>(const Json& data) {
    // Data that is not an object, null included, matches no names, so the result is a record with
    // its defaults.
    PageSettings settings;
    ReadBase(data, settings);
    return settings;
}

template <>
AutoCompletePageSettings ReadPageSettings<AutoCompletePageSettings>(const Json& data) {
    AutoCompletePageSettings settings;
    ReadBase(data, settings);
    LooseInto(data, "AutoCompleteOnAnswered", settings.AutoCompleteOnAnswered);
    LooseInto(data, "AutoCompleteDelay", settings.AutoCompleteDelay);
    return settings;
}

template <>
GreetingsPageSettings ReadPageSettings<GreetingsPageSettings>(const Json& data) {
    // The last argument is passed at construction, so it is read first. The three false values are
    // only a start: ReadBase overwrites those that the data names.
    GreetingsPageSettings settings(false, false, false, LooseFlag(data, "IsAuthEnabled"));
    ReadBase(data, settings);
    return settings;
}

template <>
PermissionPageSettings ReadPageSettings<PermissionPageSettings>(const Json& data) {
    PermissionPageSettings settings(false, false, false, LooseFlag(data, "IsAllowSkipPermission"));
    ReadBase(data, settings);
    return settings;
}

template <>
PersonalLoadingPageSettings ReadPageSettings<PersonalLoadingPageSettings>(const Json& data) {
    // Arguments go by position, and all four are floats, so a swapped pair would still compile.
    // The order is duration, speed, complete delay, start delay.
    PersonalLoadingPageSettings settings(false, false, false, LooseNumber(data, "Duration"), LooseNumber(data, "Speed"),
                                         LooseNumber(data, "CompleteDelay"), LooseNumber(data, "StartDelay"));
    ReadBase(data, settings);
    return settings;
}

template <>
PersonalLoadingWithQuestionPageSettings ReadPageSettings<PersonalLoadingWithQuestionPageSettings>(const Json& data) {
    std::vector<LoadingLineSettings> lines;
    const Json* list = Loose(data, "LoadingLinesSettings");
    // The second spelling is tried only when the first is absent or null. An empty list under the
    // first name counts as found and gives no lines.
    if (!list) list = Loose(data, "LoadingLineSettings");
    if (list)
        for (const auto& item : *list) {
            // A new line for each item, so a value missing from one item falls back to the default
            // and not to the previous item's value.
            LoadingLineSettings line;
            LooseInto(item, "LineIndex", line.LineIndex);
            LooseInto(item, "QuestionKey", line.QuestionKey);
            LooseInto(item, "PercentageStop", line.PercentageStop);
            LooseInto(item, "RequiredToSave", line.RequiredToSave);
            lines.push_back(std::move(line));
        }
    PersonalLoadingWithQuestionPageSettings settings(false, false, false, LooseNumber(data, "Duration"),
                                                     LooseNumber(data, "Speed"), LooseNumber(data, "CompleteDelay"),
                                                     LooseNumber(data, "StartDelay"),
                                                     LooseNumber(data, "FinalScreenTime"), std::move(lines));
    ReadBase(data, settings);
    return settings;
}

template <>
PinnedBottomChoicePageSettings ReadPageSettings<PinnedBottomChoicePageSettings>(const Json& data) {
    PinnedBottomChoicePageSettings settings;
    ReadBase(data, settings);
    // Read after the shared flags; when it is absent, the record keeps its constructed value.
    LooseInto(data, "PinnedBottomChoice", settings.PinnedBottomChoice);
    return settings;
}

}  // namespace screens::onboarding
