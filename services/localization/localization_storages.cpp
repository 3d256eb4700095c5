/*
 * Reads the localization assets from the resources and builds the provider that serves the texts.
 * Settings and descriptors go through Require into one static cache, from which the getters hand
 * out shared pointers, while the untraceable keys are read anew on each call. The start-up wraps
 * the shipped list in a plain provider and, if remote texts are possible, builds a remote one from
 * it and waits for its load.
 */
#include "services/localization/localization_storages.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

namespace services::localization {
namespace {

struct Storages {
    std::shared_ptr<const LocalizationSettingsStorage> settings;
    std::shared_ptr<DescriptorList> descriptors;
};
Storages& Loaded() {
    static Storages storages;
    return storages;
}

std::string Require(std::string_view path) {
    auto text = Resources::LoadText(std::string(path));
    if (!text) throw std::runtime_error("missing resource " + std::string(path));
    return *text;
}

}  // namespace

LocalizationConfig LocalizationConfig::FromJson(const std::string& text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("LocalizationConfig is no JSON object");
    // Names match exactly, so {"endpoint": {}} is refused here as an unknown property, before the
    // check for a missing one runs.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "Endpoint") throw std::invalid_argument("LocalizationConfig has no property " + it.key());
    if (!json.contains("Endpoint")) throw std::invalid_argument("LocalizationConfig requires the property Endpoint");
    return LocalizationConfig{
        std::make_shared<web::EnvironmentEndpoint>(web::EnvironmentEndpoint::FromJson(json["Endpoint"].dump()))};
}

std::shared_ptr<const LocalizationSettingsStorage> LocalizationStoragesProvider::SettingsStorage() {
    auto& loaded = Loaded();
    if (!loaded.settings)
        loaded.settings = std::make_shared<LocalizationSettingsStorage>(
            LocalizationSettingsStorage::FromJson(Require(SettingsStoragePath)));
    return loaded.settings;
}

// A throw while loading or parsing leaves the cache empty, so the next call reads the asset again.
// The hash that Parse also yields is dropped.
std::shared_ptr<DescriptorList> LocalizationStoragesProvider::DescriptorsStorage() {
    auto& loaded = Loaded();
    if (!loaded.descriptors)
        loaded.descriptors =
            std::make_shared<DescriptorList>(LocalizationResponse::Parse(Require(DescriptorsStoragePath)).Descriptors);
    return loaded.descriptors;
}

// A missing asset means no keys, whereas the other two assets must exist; malformed content still
// throws.
std::vector<std::string> LocalizationStoragesProvider::UntraceableKeys() {
    auto text = Resources::LoadText(std::string(UntraceableKeysStoragePath));
    if (!text) return {};
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("the untraceable keys are no JSON object");
    return json.value("UntraceableKeys", std::vector<std::string>{});
}

// Pointers handed out earlier keep their old objects alive, so an old and a newly loaded list can
// exist side by side.
void LocalizationStoragesProvider::Reset() { Loaded() = {}; }

namespace {

// The parameters are taken by value because a coroutine keeps its own copies across a suspension,
// where references could dangle.
engine::Task<std::shared_ptr<ILocalizationDescriptorsProvider>> Create(
    std::shared_ptr<const LocalizationSettingsStorage> settings, std::shared_ptr<DescriptorList> shipped,
    std::optional<LocalizationConfig> config) {
    auto fallback = std::make_shared<LocalizationDescriptorsProvider>(shipped);
    // The order matters: config may be empty and is read only after its own check.
    bool remote = settings->RemoteEnabled && config && config->Endpoint;
    foundation::DevLog::LogMessage(
        foundation::LogTags::Localization(),
        "Remote fetching " + (settings->RemoteEnabled ? foundation::FormatExtension::Green("enabled")
                                                      : foundation::FormatExtension::Red("disabled")));
    if (!remote) co_return fallback;
    auto endpoint =
        std::make_shared<web::Endpoint>(config->Endpoint->TryFormatUrlOrGetOriginal({foundation::AppInfo::Version()}));
    auto provider = std::make_shared<RemoteLocalizationDescriptorsProvider>(
        *fallback, endpoint, std::string(RemoteLocalizationDescriptorsProvider::DefaultSaveKey));
    // The result isn't needed, as the remote provider is returned whether or not the load
    // succeeded.
    co_await provider->LoadAsync();
    co_return provider;
}

}  // namespace

engine::Task<std::shared_ptr<ILocalizationDescriptorsProvider>> LocalizationStartUp::CreateProviderAsync(
    std::shared_ptr<const LocalizationSettingsStorage> settings, std::shared_ptr<DescriptorList> shipped,
    std::optional<LocalizationConfig> config) {
    return Create(std::move(settings), std::move(shipped), std::move(config));
}

}  // namespace services::localization
