#pragma once
// Brings the downloadable content into service at start-up: hands the content implementations to
// the assets system with the effective updated-content location, clears old cached content after
// an app update, updates the catalogs, downloads what must be present before play, and then all
// automatically loadable content in the background.

#include "foundation/storage/player_prefs_property.hpp"
#include "services/assets/assets_system.hpp"
#include "services/assets/content_system.hpp"
#include "services/web/connection_checker.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core::initiators {

class AssetsSystemInitiator final : public engine::Object {
public:
    static constexpr std::string_view MainDirectory = "AssetsSystem";
    static constexpr std::string_view GroupFolder = "Groups";
    static constexpr int RetryCount = 7;
    static constexpr int RepeatAfterSeconds = 2;
    static constexpr std::string_view CacheClearedKey = "older_addressables_cache_cleared";
    static constexpr std::string_view DownloadEvent = "assets_system_download_completed";

    AssetsSystemInitiator(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                          engine::Ref<services::assets::ContentSystem> content);
    // For tests: other content implementations.
    AssetsSystemInitiator(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                          engine::Ref<services::assets::IAssetsSource> source,
                          engine::Ref<services::assets::IAssetsDownloader> downloader,
                          engine::Ref<services::assets::IAssetsLoader> loader,
                          engine::Ref<services::assets::IAssetsInstantiater> instantiater,
                          std::shared_ptr<services::assets::IAssetsGroupProvider> groupProvider);

    engine::Task<> InitializeAsync(std::optional<services::assets::AssetsSystemSettings> settings = std::nullopt);

    // The updated-content location to use: none, or the settings' one unless its path names
    // another version than the app's.
    static std::optional<services::assets::UpdatedContentSettings> EffectiveUpdatedContent(
        const std::optional<services::assets::AssetsSystemSettings>& settings, const std::string& appVersion);
    // Priority keys first, then every automatically loadable group's keys, each key once.
    std::vector<std::string> AutoLoadableKeys() const;

private:
    void OnVersionStatusChanged(services::assets::VersionStatus status);
    engine::Task<> DownloadAsync(std::vector<std::string> keys, std::string groupName);
    // One attempt: true when the key ends loaded; the status is kept for the caller.
    static engine::Task<bool> AttemptAsync(std::string key, std::shared_ptr<services::assets::DownloadStatus> status);

    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    engine::Ref<services::assets::IAssetsSource> _source;
    engine::Ref<services::assets::IAssetsDownloader> _downloader;
    engine::Ref<services::assets::IAssetsLoader> _loader;
    engine::Ref<services::assets::IAssetsInstantiater> _instantiater;
    std::shared_ptr<services::assets::IAssetsGroupProvider> _groupProvider;
    foundation::PlayerPrefsBool _cacheCleared{std::string(CacheClearedKey), false};
    std::vector<std::string> _priorityKeys;
    std::vector<std::string> _preDownloadKeys;
    bool _waitingForVersion = false;
};

}  // namespace core::initiators
