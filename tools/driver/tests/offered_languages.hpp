#pragma once
// The remote settings that offer English and the languages named beside it, served by a local
// backend: Arabic reads from the right, the others from the left.

#include "tools/backend/backend_server.hpp"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace driver {

// Starts the server with those settings and returns its address, for the app's `backendUrl`.
inline std::string OfferLanguages(backend::BackendServer& server, std::initializer_list<std::string> besideEnglish) {
    nlohmann::json languages = nlohmann::json::array({{{"Type", "English"}, {"SystemLanguages", {"English"}}}});
    for (const auto& language : besideEnglish) {
        nlohmann::json entry{{"Type", language}, {"SystemLanguages", {language}}};
        if (language == "Arabic") {
            entry["Alignment"] = "Right";
            entry["DirectionRule"] = "RightToLeft";
        }
        languages.push_back(entry);
    }
    nlohmann::json settings{{"RemoteEnabled", false}, {"Settings", languages}};
    server.SetRemoteSettings(nlohmann::json{{"values", {{"LocalizationSettings", settings.dump()}}}}.dump());
    server.Start();
    return server.Url();
}

}  // namespace driver
