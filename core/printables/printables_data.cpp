/*
 * Turns the JSON of the remote settings into the printables records. Each from_json first refuses
 * undeclared property names, then clears the record, then fills it, so a read that throws later
 * can leave the record partly filled. The JSON library finds these functions by type, which is how
 * lists of nested records are read. A pack edition goes through PrintablesPack::FromJson instead,
 * which returns a new object.
 */
#include "core/printables/printables_data.hpp"

#include "core/printables/printables_progress.hpp"

#include "foundation/json/json_converters.hpp"

#include <stdexcept>

namespace core::printables {
namespace {

using services::remote_configs::ConfigJson;

// Present and not null, else the JSON library's error.
const ConfigJson& Required(const ConfigJson& json, const char* name) {
    // An absent name throws here, as does a value that is not an object.
    const ConfigJson& value = json.at(name);
    // Null needs its own check, because looping over a JSON null visits nothing and a null list
    // would pass as an empty one.
    if (value.is_null())
        throw nlohmann::json::type_error::create(302, std::string("required property '") + name + "' is null", &value);
    return value;
}

// Accepts a number or a name; a number goes to the same parser as decimal text, so 2 becomes "2".
Language ReadLanguage(const ConfigJson& json) {
    if (json.is_number_integer()) return engine::ParseEnum<Language>(std::to_string(json.get<int64_t>()));
    return engine::ParseEnum<Language>(json.get<std::string>());
}

// Checks names, not presence. Items of an array are named by index, so a filled array is refused
// too, while null has no items and fails later in Required.
void RequireDeclared(const ConfigJson& json, std::initializer_list<const char*> names, const char* type) {
    for (const auto& [name, value] : json.items()) {
        bool declared = false;
        for (const char* each : names) declared = declared || name == each;
        if (!declared) throw foundation::EnsureValidPropertiesException(name, type);
    }
}

std::shared_ptr<services::web::Endpoint> ReadEndpoint(const ConfigJson& json) {
    // Either environment name is enough to choose the environment form; the result is shared
    // through the base type.
    if (json.contains("Production") || json.contains("Development"))
        return std::make_shared<services::web::EnvironmentEndpoint>(
            services::web::EnvironmentEndpoint::FromJson(json.dump()));
    return std::make_shared<services::web::Endpoint>(services::web::Endpoint::FromJson(json.dump()));
}

}  // namespace

PrintablesPack PrintablesPack::FromJson(const ConfigJson& json) {
    std::vector<Language> languages;
    // Order and duplicates are kept. A lone value is visited as one element, so "English" reads
    // like a list holding it.
    for (const auto& language : Required(json, "Languages")) languages.push_back(ReadLanguage(language));
    return PrintablesPack(Required(json, "PackId").get<std::string>(), std::move(languages),
                          Required(json, "PrintablesIds").get<std::vector<std::string>>());
}

void from_json(const ConfigJson& json, PrintablesSettings& settings) {
    RequireDeclared(json, {"PrintablesPacks", "PrintablesPacksEndpoint", "PrintablesContentIdToPackId"},
                    "PrintablesSettings");
    settings.PrintablesPacks.clear();
    // A null entry stays in the list as a null pointer, so positions are kept and users must test
    // each pointer.
    for (const auto& pack : Required(json, "PrintablesPacks"))
        settings.PrintablesPacks.push_back(
            pack.is_null() ? nullptr : std::make_shared<PrintablesPack>(PrintablesPack::FromJson(pack)));
    settings.PrintablesPacksEndpoint = ReadEndpoint(Required(json, "PrintablesPacksEndpoint"));
    settings.PrintablesContentIdToPackId.clear();
    for (const auto& mapping : Required(json, "PrintablesContentIdToPackId")) {
        RequireDeclared(mapping, {"PackId", "ContentId"}, "PrintablesContentIdToPackId");
        // Pack id first, content id second: both are strings, so a swap would still compile.
        settings.PrintablesContentIdToPackId.emplace_back(Required(mapping, "PackId").get<std::string>(),
                                                          Required(mapping, "ContentId").get<std::string>());
    }
}

void from_json(const ConfigJson& json, PackSettings& settings) {
    RequireDeclared(
        json,
        {"ContentIds", "PackId", "PackIconId", "PackLocalizationKey", "BadgesLocalizationKeys", "BackgroundColor"},
        "PackSettings");
    // Starting from a fresh record keeps optional values of an earlier read from surviving in a
    // reused one.
    settings = PackSettings{};
    // Absent and null both leave the optional unset, while an empty list is stored and stays
    // distinct from them.
    if (auto found = json.find("ContentIds"); found != json.end() && !found->is_null())
        settings.ContentIds = found->get<std::vector<std::string>>();
    if (auto found = json.find("PackId"); found != json.end() && !found->is_null())
        settings.PackId = found->get<std::string>();
    settings.PackIconId = Required(json, "PackIconId").get<std::string>();
    settings.PackLocalizationKey = Required(json, "PackLocalizationKey").get<std::string>();
    // May be absent, but unlike the two optionals above it is refused when present as null.
    if (json.contains("BadgesLocalizationKeys"))
        settings.BadgesLocalizationKeys = Required(json, "BadgesLocalizationKeys").get<std::vector<std::string>>();
    // Without the property the colour stays at zero in all four components.
    if (json.contains("BackgroundColor"))
        settings.BackgroundColor = foundation::ColorJsonConverter::ReadJson(Required(json, "BackgroundColor"));
}

void from_json(const ConfigJson& json, ProgressStepSettings& settings) {
    RequireDeclared(json, {"Id", "PacksSettings"}, "ProgressStepSettings");
    settings = ProgressStepSettings{};
    if (json.contains("Id")) settings.Id = Required(json, "Id").get<std::string>();
    // Each element goes through the PackSettings reader above, so one undeclared name in one pack
    // fails the whole step.
    settings.PacksSettings = Required(json, "PacksSettings").get<std::vector<PackSettings>>();
}

void from_json(const ConfigJson& json, PrintablesProgressTabSettings& settings) {
    RequireDeclared(json, {"NextStepUnlockSeconds", "StepsCount", "StepsSettings"}, "PrintablesProgressTabSettings");
    settings = PrintablesProgressTabSettings{};
    // A fractional number is cut to its whole part, 1.5 to 1, while a string is refused.
    settings.NextStepUnlockSeconds = Required(json, "NextStepUnlockSeconds").get<int>();
    settings.StepsCount = Required(json, "StepsCount").get<int>();
    settings.StepsSettings = Required(json, "StepsSettings").get<std::vector<ProgressStepSettings>>();
}

}  // namespace core::printables
