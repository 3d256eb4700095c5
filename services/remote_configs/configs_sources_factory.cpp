/*
 * Builds sources from the app's resources: the settings asset, found by platform name, gives the
 * path of the shipped defaults, whose JSON members become the stored values of a default source.
 * The Firebase source is put together from such a default source and a loading bridge that takes
 * its fetch timeout from the same settings asset. No result is kept between calls, so creating one
 * Firebase source loads the settings asset twice.
 */
#include "services/remote_configs/configs_sources_factory.hpp"

#include "foundation/app_state/app_state.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/device_data/system_info.hpp"
#include "services/resources/resources.hpp"

namespace services::remote_configs {
namespace {

std::string PlatformName() {
    using device_data::RuntimePlatform;
    switch (device_data::SystemInfo::Facts().platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
            return "OSX";
        // A platform not listed above shares the Linux resources, so one that needs its own folder
        // needs its own case.
        default:
            return "Linux";
    }
}

}  // namespace

std::string ConfigSettings::DefaultConfigsSourcePath() const {
    std::string path = DefaultConfigsSourcePathText;
    // Only the first "{0}" is replaced, and a path without it stays unchanged: on Android,
    // "Configs/{0}/Defaults" becomes "Configs/Android/Defaults".
    if (auto at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, PlatformName());
    return path;
}

std::string ConfigSettingsProvider::ConfigSettingsPath() {
    return "RemoteConfigs/" + PlatformName() + "/RemoteConfigSettings";
}

ConfigSettings ConfigSettingsProvider::GetConfigSettings() {
    auto text = Resources::LoadText(ConfigSettingsPath());
    if (!text) throw std::runtime_error("no settings asset at " + ConfigSettingsPath());
    // The false argument makes a syntax error yield a discarded value instead of a JSON exception,
    // so broken text and a non-object end in the same runtime_error.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error(ConfigSettingsPath() + " is no JSON object");
    ConfigSettings settings;
    // An absent member takes the fallback given here; one present with an unsuitable type, such as
    // a text for the timeout, makes value() throw the library's type_error.
    settings.FirebaseConfigsFetchEnabled = json.value("FirebaseConfigsFetchEnabled", false);
    settings.FirebaseConfigsFetchTimeOutSeconds = json.value("FirebaseConfigsFetchTimeOutSeconds", 5);
    settings.DefaultConfigsSourcePathText = json.value("DefaultConfigsSourcePath", std::string());
    return settings;
}

ConfigData ConfigsSourcesFactory::LoadDefaultConfigs() {
    auto path = ConfigSettingsProvider::GetConfigSettings().DefaultConfigsSourcePath();
    auto text = Resources::LoadText(path);
    if (!text) throw std::runtime_error("no shipped settings at " + path);
    return DefaultConfigsSource::ParseObject(*text);
}

std::shared_ptr<IConfigSource> ConfigsSourcesFactory::CreateDefaultConfigsSource() {
    return std::make_shared<DefaultConfigsSource>(LoadDefaultConfigs(), foundation::LogTags::Default());
}

engine::Ref<IFirebaseRemoteConfigsLoadingBridge> ConfigsSourcesFactory::CreateRemoteConfigsLoadingBridge() {
    auto settings = ConfigSettingsProvider::GetConfigSettings();
    bool fresh = foundation::AppState::Environment() == foundation::EnvironmentType::Development ||
                 foundation::AppState::IsVersionUpdated();
    // The discard port of this machine: a fetch finds nobody. The app gives its start-up a source
    // over the backend's remote settings instead.
    auto service =
        engine::New<RemoteSettingsService>(std::make_shared<const web::Endpoint>("http://127.0.0.1:9/remote-settings"));
    return engine::New<FirebaseRemoteConfigsLoadingBridgeSDK>(
        service, fresh ? std::chrono::seconds(0) : std::chrono::hours(1),
        std::chrono::seconds(settings.FirebaseConfigsFetchTimeOutSeconds));
}

std::shared_ptr<FirebaseRemoteConfigsSource> ConfigsSourcesFactory::CreateFirebaseConfigsSource(
    bool fetchRemoteValues) {
    // Both arguments are built whatever fetchRemoteValues says, so bad settings or defaults throw
    // here even with fetching off.
    return std::make_shared<FirebaseRemoteConfigsSource>(CreateDefaultConfigsSource(),
                                                         CreateRemoteConfigsLoadingBridge(), fetchRemoteValues);
}

}  // namespace services::remote_configs
