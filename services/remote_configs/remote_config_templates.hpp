#pragma once
// The authoring tools' bridge to remote settings: the published template is fetched, its conditions
// are evaluated here against the app's id, version, build number and device language, and each
// parameter answers the value the service would give this device. The result is cached.

#include "foundation/log/log_tag.hpp"
#include "services/remote_configs/remote_configs_bridge.hpp"
#include "services/web/endpoint.hpp"

#include <map>
#include <memory>
#include <optional>

namespace foundation {
class SavableBase;
}

namespace services::remote_configs {

struct RemoteConfigCondition {
    std::string Name;
    std::string Expression;
};

struct RemoteConfigParameter {
    std::string DefaultValue;
    std::vector<std::pair<std::string, std::string>> ConditionalValues;  // condition name to value text
};

struct RemoteConfigTemplates {
    std::vector<RemoteConfigCondition> Conditions;
    std::map<std::string, RemoteConfigParameter> Parameters;  // grouped ones included, later replacing earlier
    std::string VersionNumber;
    std::string UpdateTime;
    std::string UpdateUser;
    // Throws std::invalid_argument.
    static RemoteConfigTemplates Parse(const std::string& json);
};

// A version of two to four numbers; a missing build or revision ranks below any present one.
struct ParsedVersion {
    int parts[4] = {0, 0, -1, -1};
    auto operator<=>(const ParsedVersion& other) const {
        for (int i = 0; i < 4; ++i)
            if (parts[i] != other.parts[i]) return parts[i] <=> other.parts[i];
        return std::strong_ordering::equal;
    }
    bool operator==(const ParsedVersion& other) const = default;
};

class RemoteConfigTemplatesConditionsParser final {
public:
    static bool TryToGetFitConditions(const std::vector<RemoteConfigCondition>& conditions, const std::string& appId,
                                      const std::string& appVersion, const std::string& buildVersion,
                                      const std::string& deviceLanguageCode, std::vector<RemoteConfigCondition>& fit);
    static bool TryToFitCondition(const RemoteConfigCondition& condition, const std::string& appId,
                                  const std::string& appVersion, const std::string& buildVersion,
                                  const std::string& deviceLanguageCode);
    static std::optional<ParsedVersion> TryToParseVersion(std::string text);
    // Throws std::logic_error "OP operation not implemented" for an unknown operator.
    static bool IsFitVersion(const ParsedVersion& appVersion, std::string value, const std::string& operation);
    // The part of the expression for the key: (found, operator, quoted values).
    static bool TryToParseExpression(const std::string& expression, const std::string& key, std::string& operation,
                                     std::vector<std::string>& values);
};

class FirebaseRemoteConfigsLoadingBridgeEditor final : public IFirebaseRemoteConfigsLoadingBridge {
public:
    static constexpr std::string_view DataSaveKey = "EndpointConfigCachedData";
    static constexpr std::string_view TimeSaveKey = "EndpointConfigCacheTime";
    static constexpr std::string_view StoreName = "FirebaseRemoteConfigsLoadingBridgeEditor";

    // The endpoint's url takes the app's package identifier. Throws std::invalid_argument
    // "configTemplateEndpoint can`t be null" or "appId can`t be null".
    FirebaseRemoteConfigsLoadingBridgeEditor(std::string cacheKey, std::string appId,
                                             std::shared_ptr<const web::Endpoint> configTemplateEndpoint,
                                             float fetchDelaySeconds, std::string appVersion, std::string buildVersion,
                                             std::string deviceLanguageCode);
    ~FirebaseRemoteConfigsLoadingBridgeEditor() override;

    bool IsFetchSuccess() const override { return _isFetchSuccess; }
    engine::Event<const FetchResult&>& OnFetchCompleted() override { return _onFetchCompleted; }
    engine::Task<> FetchAsync() override;
    std::string GetConfigValue(const std::string& key) override;
    std::map<std::string, std::string> GetAllValues() override { return _data; }
    // The template resolved into key to value text; nothing for an empty or unreadable text.
    std::optional<std::map<std::string, std::string>> TryDeserializeData(const std::string& json) const;

private:
    std::string _appId;
    std::string _cacheKey;
    std::shared_ptr<const web::Endpoint> _configTemplateEndpoint;
    std::unique_ptr<foundation::SavableBase> _savableBase;
    float _fetchDelay;
    std::string _appVersion;
    std::string _buildVersion;
    std::string _deviceLanguageCode;
    std::map<std::string, std::string> _data;
    bool _isFetchSuccess = false;
    engine::Event<const FetchResult&> _onFetchCompleted;
};

}  // namespace services::remote_configs
