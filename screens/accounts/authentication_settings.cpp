/*
 * Reads the account screens' settings from JSON through from_json overloads, which the JSON
 * library finds by the argument's namespace. The flow overload reads two lists, each entry going
 * through the view overload. Absent lists become empty, but one entry with a missing or unknown
 * screen name fails the whole read.
 */
#include "screens/accounts/authentication_settings.hpp"

#include <stdexcept>

namespace screens::accounts {

void from_json(const nlohmann::ordered_json& json, AuthenticationViewSettings& settings) {
    settings.PrefabId = json.value("PrefabId", std::string());
    // at() throws when the member is missing, so an entry can't quietly keep the default None.
    const auto& type = json.at("ScreenType");
    if (type.is_string()) {
        auto parsed = engine::TryParseEnum<ui::core::ScreenType>(type.get<std::string>());
        if (!parsed) throw std::invalid_argument("Unknown ScreenType " + type.get<std::string>());
        settings.ScreenType = *parsed;
    } else {
        settings.ScreenType = static_cast<ui::core::ScreenType>(type.get<int32_t>());
    }
    // Cleared first because the target may hold earlier keys. Null or a non-object leaves it
    // absent, while {} gives a present but empty list.
    settings.TextLocalizationKeys.reset();
    if (auto keys = json.find("TextLocalizationKeys"); keys != json.end() && keys->is_object()) {
        settings.TextLocalizationKeys.emplace();
        for (const auto& [id, key] : keys->items())
            settings.TextLocalizationKeys->emplace_back(id, key.get<std::string>());
    }
}

void from_json(const nlohmann::ordered_json& json, AuthenticationFlowSettings& settings) {
    settings.VerticalAuthenticationViewSettings =
        json.value("VerticalAuthenticationViewSettings", std::vector<AuthenticationViewSettings>());
    settings.HorizontalAuthenticationViewSettings =
        json.value("HorizontalAuthenticationViewSettings", std::vector<AuthenticationViewSettings>());
    // json.value() would throw on a null or a number; this gives an empty string instead.
    auto text = [&json](const char* name) {
        auto found = json.find(name);
        return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    settings.Group = text("SplitGroup");
    settings.Name = text("SplitName");
}

}  // namespace screens::accounts
