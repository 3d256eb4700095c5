#pragma once
// The shipped localization assets, found in the app's resources, and the start-up that builds the
// descriptors provider: the shipped texts, updated from the backend when the settings allow it.

#include "services/localization/localization_system.hpp"
#include "services/web/endpoint.hpp"

namespace services::localization {

// The settings record under the key "LocalizationProvider": {"Endpoint": environment endpoint}.
struct LocalizationConfig {
    std::shared_ptr<web::EnvironmentEndpoint> Endpoint;
    // Refuses unknown property names and a record without "Endpoint" (std::invalid_argument).
    static LocalizationConfig FromJson(const std::string& json);
};

class LocalizationStoragesProvider final {
public:
    static constexpr std::string_view StorageDirectory = "Localization";
    static constexpr std::string_view SettingsStorageName = "LocalizationSettings";
    static constexpr std::string_view DescriptorsStorageName = "LocalizationDescriptors";
    static constexpr std::string_view SettingsStoragePath = "Localization/LocalizationSettings";
    static constexpr std::string_view DescriptorsStoragePath = "Localization/LocalizationDescriptors";
    static constexpr std::string_view UntraceableKeysStoragePath = "Localization/LocalizationUntraceableKeysStorage";

    // Loaded on first use and kept; throws std::runtime_error when the asset is missing.
    static std::shared_ptr<const LocalizationSettingsStorage> SettingsStorage();
    // The shipped descriptors, one list shared by every provider built over it.
    static std::shared_ptr<DescriptorList> DescriptorsStorage();
    // Keys in use that no component or settings record names.
    static std::vector<std::string> UntraceableKeys();
    static void Reset();
};

class LocalizationStartUp final {
public:
    // The provider the localization system is initialized with. With remote texts enabled, the
    // config's endpoint (its placeholder taking the app version) is asked once; a failure keeps the
    // shipped and cached texts.
    static engine::Task<std::shared_ptr<ILocalizationDescriptorsProvider>> CreateProviderAsync(
        std::shared_ptr<const LocalizationSettingsStorage> settings, std::shared_ptr<DescriptorList> shipped,
        std::optional<LocalizationConfig> config);
};

}  // namespace services::localization
