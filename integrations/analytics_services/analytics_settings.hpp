#pragma once
// The remote settings of the platform and product analytics services. Ignored-event lists drop
// absent and empty names.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace integrations {

class FirebaseAnalyticsSettings final {
public:
    FirebaseAnalyticsSettings() = default;
    explicit FirebaseAnalyticsSettings(std::vector<std::string> ignoredEvents)
        : _ignoredEvents(std::move(ignoredEvents)) {}

    bool Enable = false;
    std::vector<std::string> IgnoredEvents() const;

    friend void from_json(const nlohmann::ordered_json& json, FirebaseAnalyticsSettings& settings);

private:
    std::optional<std::vector<std::string>> _ignoredEvents;
};

class AmplitudeAnalyticsSettings final {
public:
    bool Enabled() const noexcept { return _enabled; }
    // The project key handed to the SDK: a setting, never built in.
    const std::string& APIKey() const noexcept { return _apiKey; }
    std::vector<std::string> IgnoredEvents() const;

    friend void from_json(const nlohmann::ordered_json& json, AmplitudeAnalyticsSettings& settings);

private:
    bool _enabled = false;
    std::string _apiKey;
    std::optional<std::vector<std::string>> _ignoredEvents;
};

}  // namespace integrations
