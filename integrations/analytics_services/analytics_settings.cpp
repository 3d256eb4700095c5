/*
 * Reads the settings of the two analytics services from JSON and gives out the lists of event
 * names to ignore. Parsing keeps the list as it came, apart from entries that aren't strings, and
 * IgnoredEvents filters it anew on each call.
 */
#include "integrations/analytics_services/analytics_settings.hpp"

namespace integrations {

namespace {

// Names that are not strings (null) or empty are dropped.
std::optional<std::vector<std::string>> ReadNames(const nlohmann::ordered_json& json) {
    auto found = json.find("IgnoredEvents");
    // A missing list and one of the wrong type are treated alike.
    if (found == json.end() || !found->is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& name : *found)
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

// No list gives an empty result, so callers needn't tell it from an empty list.
std::vector<std::string> WithoutEmpty(const std::optional<std::vector<std::string>>& names) {
    std::vector<std::string> kept;
    if (names)
        for (const auto& name : *names)
            if (!name.empty()) kept.push_back(name);
    return kept;
}

}  // namespace

std::vector<std::string> FirebaseAnalyticsSettings::IgnoredEvents() const { return WithoutEmpty(_ignoredEvents); }

void from_json(const nlohmann::ordered_json& json, FirebaseAnalyticsSettings& settings) {
    // value() falls back to false only when the key is missing; a null or a string under it
    // throws.
    settings.Enable = json.value("Enable", false);
    settings._ignoredEvents = ReadNames(json);
}

std::vector<std::string> AmplitudeAnalyticsSettings::IgnoredEvents() const { return WithoutEmpty(_ignoredEvents); }

void from_json(const nlohmann::ordered_json& json, AmplitudeAnalyticsSettings& settings) {
    settings._enabled = json.value("Enabled", false);
    settings._apiKey = json.value("ApiKey", std::string());
    settings._ignoredEvents = ReadNames(json);
}

}  // namespace integrations
