/*
 * Reads the area's settings records from config JSON, one from_json overload per record, which the
 * JSON library picks by type when get<T>() is called. Each overload wraps its input in a
 * StrictObject, which turns away undeclared properties at once, then takes fields through
 * accessors that differ in how they treat a missing or null value. Nested records go through
 * nested get calls, so they are held to the same strictness. Every failure leaves as an exception,
 * and fields assigned before it keep their new values.
 */
#include "screens/printables/printables_settings.hpp"

#include "core/conditions/condition_converter.hpp"
#include "foundation/json/json_converters.hpp"

#include <stdexcept>

namespace screens::printables {
namespace {

// A strict record: every property declared, the required ones present and not null.
class StrictObject {
public:
    // Keeps a reference to the JSON, so a record must not outlive it; here each is a local of the
    // function that was given the value. Names are compared exactly, so "mainTab" is refused where
    // "MainTab" is declared. A missing property is not noticed here, only when an accessor asks
    // for it.
    StrictObject(const ConfigJson& json, const char* type, std::initializer_list<const char*> declared) : _json(json) {
        if (!json.is_object()) throw std::runtime_error(std::string("expected an object of ") + type);
        for (const auto& [name, value] : json.items()) {
            bool known = false;
            for (const char* each : declared) known = known || name == each;
            if (!known) throw foundation::EnsureValidPropertiesException(name, type);
        }
    }
    const ConfigJson& Required(const char* name) const {
        // at() throws out_of_range when the name is missing, so the null check below sees only
        // properties that are there.
        const ConfigJson& value = _json.at(name);
        if (value.is_null())
            throw nlohmann::json::type_error::create(302, std::string("required property '") + name + "' is null",
                                                     &value);
        return value;
    }
    std::string Text(const char* name) const { return Required(name).get<std::string>(); }
    // Missing or null is none.
    const ConfigJson* Optional(const char* name) const {
        // The pointer handed back leads into the JSON itself and is good only as long as that is.
        auto found = _json.find(name);
        return found == _json.end() || found->is_null() ? nullptr : &*found;
    }
    // Missing is none; null fails.
    const ConfigJson* NotNull(const char* name) const {
        // Missing has to be settled first, since Required would throw for it; a null that is
        // present still reaches Required and fails there.
        if (!_json.contains(name)) return nullptr;
        return &Required(name);
    }
    // Present; null is none.
    const ConfigJson* Present(const char* name) const {
        const ConfigJson& value = _json.at(name);
        return value.is_null() ? nullptr : &value;
    }

private:
    const ConfigJson& _json;
};

// Takes a tab by number or by name and gives both to one parser as text: 3 is passed on as "3". A
// null, a boolean or a fraction ends in the string conversion, which throws.
TabType ReadTabType(const ConfigJson& json) {
    if (json.is_number_integer()) return engine::ParseEnum<TabType>(std::to_string(json.get<int64_t>()));
    return engine::ParseEnum<TabType>(json.get<std::string>());
}

// A null pointer means no condition. The converter reads text, so the JSON part is written out
// again before it is handed over.
std::shared_ptr<core::conditions::Condition> ReadCondition(const ConfigJson* json) {
    return json ? core::conditions::ConditionConverter::ReadJson(json->dump()) : nullptr;
}

}  // namespace

void from_json(const ConfigJson& json, TabsSettings& settings) {
    StrictObject record(json, "TabsSettings", {"MainTab", "AvailableTabs", "Condition"});
    settings.MainTab = ReadTabType(record.Required("MainTab"));
    // The loop below appends, so a record that is read into twice would otherwise keep its old
    // tabs.
    settings.AvailableTabs.clear();
    for (const auto& tab : record.Required("AvailableTabs")) settings.AvailableTabs.push_back(ReadTabType(tab));
    // A condition left out or null gives a null pointer, the mark of a layout that applies at all
    // times.
    settings.Condition = ReadCondition(record.Optional("Condition"));
}

void from_json(const ConfigJson& json, PrintablesViewSettings& settings) {
    StrictObject record(json, "PrintablesViewSettings",
                        {"TabsSettings", "NavigationViewId", "SplitGroup", "SplitName"});
    settings.Tabs = record.Required("TabsSettings").get<std::vector<TabsSettings>>();
    settings.NavigationViewId = record.Text("NavigationViewId");
    // Both split properties must be written, though either may be null: "SplitGroup": null gives
    // an empty Group, while leaving it out throws.
    const ConfigJson* group = record.Present("SplitGroup");
    const ConfigJson* name = record.Present("SplitName");
    settings.Group = group ? group->get<std::string>() : std::string();
    settings.Name = name ? name->get<std::string>() : std::string();
}

void from_json(const ConfigJson& json, PrintablesPopupSpeechRedirectSettings& settings) {
    StrictObject record(json, "PrintablesPopupSpeechRedirectSettings", {"IsEnabled", "Condition"});
    settings.IsEnabled = record.Required("IsEnabled").get<bool>();
    // Stricter than a tab layout: Required throws for a missing or null condition, so the reader
    // never receives a null pointer from here.
    settings.Condition = ReadCondition(&record.Required("Condition"));
}

void from_json(const ConfigJson& json, PrintablesSpeechTestSettings& settings) {
    StrictObject record(json, "PrintablesSpeechTestSettings", {"FormUrl", "FormId"});
    settings.FormUrl = record.Text("FormUrl");
    settings.FormId = record.Text("FormId");
}

void from_json(const ConfigJson& json, PrintablesSheetsTabSettings& settings) {
    StrictObject record(json, "PrintablesSheetsTabSettings", {"PacksSettings"});
    settings.PacksSettings = record.Required("PacksSettings").get<std::vector<core::printables::PackSettings>>();
}

void from_json(const ConfigJson& json, TestSettings& settings) {
    StrictObject record(json, "TestSettings",
                        {"IconId", "TitleLocalizationKey", "DescriptionLocalizationKey", "TimeToPassLocalizationKey",
                         "FirstPointLocalizationKey", "SecondPointLocalizationKey",
                         "AdditionalDescriptionLocalizationKey", "FormUrl", "FormId"});
    settings.IconId = record.Text("IconId");
    settings.TitleLocalizationKey = record.Text("TitleLocalizationKey");
    settings.DescriptionLocalizationKey = record.Text("DescriptionLocalizationKey");
    settings.TimeToPassLocalizationKey = record.Text("TimeToPassLocalizationKey");
    settings.FirstPointLocalizationKey = record.Text("FirstPointLocalizationKey");
    settings.SecondPointLocalizationKey = record.Text("SecondPointLocalizationKey");
    const ConfigJson* additional = record.NotNull("AdditionalDescriptionLocalizationKey");
    // Left out gives no text, null throws, and "" stays a present but empty text. The assignment
    // also clears a value the record held before.
    settings.AdditionalDescriptionLocalizationKey =
        additional ? std::optional<std::string>(additional->get<std::string>()) : std::nullopt;
    settings.FormUrl = record.Text("FormUrl");
    settings.FormId = record.Text("FormId");
}

void from_json(const ConfigJson& json, TestStepSettings& settings) {
    StrictObject record(json, "TestStepSettings",
                        {"TopicId", "IconId", "TitleLocalizationKey", "DescriptionLocalizationKey", "TestSettings"});
    settings.TopicId = record.Text("TopicId");
    settings.IconId = record.Text("IconId");
    settings.TitleLocalizationKey = record.Text("TitleLocalizationKey");
    settings.DescriptionLocalizationKey = record.Text("DescriptionLocalizationKey");
    // The property is named TestSettings and the field Test; an undeclared property inside it
    // fails the whole step.
    settings.Test = record.Required("TestSettings").get<TestSettings>();
}

void from_json(const ConfigJson& json, PrintablesTestsTabSettings& settings) {
    StrictObject record(json, "PrintablesTestsTabSettings", {"StepsSettings"});
    settings.StepsSettings = record.Required("StepsSettings").get<std::vector<TestStepSettings>>();
}

}  // namespace screens::printables
