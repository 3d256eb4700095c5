#pragma once
// The shipped settings asset, the shipped defaults and the sources built over them.

#include "services/remote_configs/default_configs_source.hpp"
#include "services/remote_configs/firebase_remote_configs_source.hpp"

namespace services::remote_configs {

// The settings asset "RemoteConfigs/<platform>/RemoteConfigSettings" of the app's resources.
struct ConfigSettings {
    bool FirebaseConfigsFetchEnabled = false;
    int32_t FirebaseConfigsFetchTimeOutSeconds = 5;
    std::string DefaultConfigsSourcePathText;  // may hold "{0}" for the platform's name

    bool FetchEnabled() const noexcept { return FirebaseConfigsFetchEnabled; }
    void EnableFirebaseConfigsFetch(bool enabled) noexcept { FirebaseConfigsFetchEnabled = enabled; }
    // The defaults' resource path, "{0}" replaced by the platform's name.
    std::string DefaultConfigsSourcePath() const;
};

class ConfigSettingsProvider final {
public:
    static std::string ConfigSettingsPath();
    // Loads the asset anew at every call; throws std::runtime_error when it is missing or unreadable.
    static ConfigSettings GetConfigSettings();
};

class ConfigsSourcesFactory final {
public:
    // The shipped defaults as stored values; throws when the asset, the resource or its JSON is bad.
    static ConfigData LoadDefaultConfigs();
    static std::shared_ptr<IConfigSource> CreateDefaultConfigsSource();
    static engine::Ref<IFirebaseRemoteConfigsLoadingBridge> CreateRemoteConfigsLoadingBridge();
    static std::shared_ptr<FirebaseRemoteConfigsSource> CreateFirebaseConfigsSource(bool fetchRemoteValues);
};

}  // namespace services::remote_configs
