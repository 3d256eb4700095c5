/*
 * Turns the assets system's enumerations into text and its JSON settings into a checked record.
 * The name lookups are plain switches without state. The settings parser reports bad input through
 * one exception type and returns a record only once the whole text has been read.
 */
#include "services/assets/assets_types.hpp"

#include <nlohmann/json.hpp>

namespace services::assets {

std::string_view EnumName(DownloadStatus status) {
    switch (status) {
        case DownloadStatus::None:
            return "None";
        case DownloadStatus::Loaded:
            return "Loaded";
        case DownloadStatus::UnLoaded:
            return "UnLoaded";
        case DownloadStatus::Loading:
            return "Loading";
        case DownloadStatus::NetworkError:
            return "NetworkError";
        case DownloadStatus::Unknown:
            return "Unknown";
    }
    // Reached for a number outside the enumerators, such as one cast from an integer: 9 reads as
    // "Unknown".
    return "Unknown";
}

std::string_view EnumName(VersionStatus status) {
    switch (status) {
        case VersionStatus::None:
            return "None";
        case VersionStatus::UpdateAvailable:
            return "UpdateAvailable";
        case VersionStatus::NoUpdates:
            return "NoUpdates";
        case VersionStatus::Failure:
            return "Failure";
    }
    return "None";
}

AssetsSystemSettings AssetsSystemSettings::FromJson(const std::string& text) {
    // With exceptions turned off, bad syntax gives a discarded value, which the next line refuses
    // together with arrays and plain values.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("AssetsSystemSettings is no JSON object");
    try {
        AssetsSystemSettings settings;
        // The fallback covers a missing field; a field of the wrong type, null included, throws
        // and ends in the catch below.
        settings.AutoDownloadAssets = json.value("AutoDownloadAssets", false);
        // Null counts as missing and leaves the optional empty, while [] gives a present but empty
        // list.
        if (json.contains("PriorityDownloadKeys") && !json["PriorityDownloadKeys"].is_null())
            settings.PriorityDownloadKeys = json["PriorityDownloadKeys"].get<std::vector<std::string>>();
        if (json.contains("PreDownloadKeys") && !json["PreDownloadKeys"].is_null())
            settings.PreDownloadKeys = json["PreDownloadKeys"].get<std::vector<std::string>>();
        settings.ClearCachedAssetsWhenUpdateApp = json.value("ClearCachedAssetsWhenUpdateApp", false);
        // A value that is no object is passed over without an error; an object without "Path"
        // gives an empty path.
        if (json.contains("UpdatedContent") && json["UpdatedContent"].is_object())
            settings.UpdatedContent = UpdatedContentSettings{json["UpdatedContent"].value("Path", std::string())};
        settings.ValidateUpdateContentPathVersion = json.value("ValidateUpdateContentPathVersion", true);
        settings.SplitGroup = json.value("SplitGroup", std::string());
        settings.SplitName = json.value("SplitName", std::string());
        return settings;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("AssetsSystemSettings: ") + error.what());
    }
}

}  // namespace services::assets
