#pragma once
// The assets system's components over the content system: the source (catalogs, content path),
// the downloader (states, downloads, cache clearing) and the helpers that read content errors.

#include "foundation/log/log_tag.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "services/assets/assets_types.hpp"
#include "services/assets/content_system.hpp"
#include "services/web/connection_checker.hpp"

#include <map>

namespace services::assets {

class AddressablesOperationUtils final {
public:
    // The first remote fetch error along the chain of nested errors; its request result, if any.
    static std::optional<WebRequestResult> GetDownloadException(const std::exception_ptr& error);
};

// The current content path, kept across runs: "" (the default location) or "/" + sub-path.
class AddressablesUpdatedContentPathProvider final {
public:
    static constexpr std::string_view PreferenceKey = "AddressablesUpdatedContentPathProvider";
    static std::string Path();
    static void SetDefaultPath();
    // Throws std::invalid_argument "newPath is empty" for an empty or blank path.
    static void SetPath(const std::string& newPath);
};

class AddressablesAssetsSource final : public IAssetsSource {
public:
    AddressablesAssetsSource(engine::Ref<ContentSystem> content,
                             engine::Ref<web::IConnectionChecker> connectionChecker);

    VersionStatus GetVersionStatus() const override { return _versionStatus; }
    engine::Event<VersionStatus>& OnVersionStatusChanged() override { return _onVersionStatusChanged; }
    engine::Task<> InitializeAsync(std::optional<UpdatedContentSettings> updatedContentSettings) override;
    engine::Task<> UpdateCatalogs() override;

private:
    void SetVersionStatus(VersionStatus status);
    engine::Task<std::optional<std::vector<std::string>>> CheckUpdateCatalogsAsync();
    engine::Task<std::pair<std::optional<std::vector<std::string>>, std::exception_ptr>> TryCheckCatalogsAsync();
    engine::Task<bool> UpdateCatalogs(std::optional<std::vector<std::string>> catalogs);
    engine::Task<> UpdateWhenOnlineAsync();

    engine::Ref<ContentSystem> _content;
    engine::Ref<web::IConnectionChecker> _connectionChecker;
    VersionStatus _versionStatus = VersionStatus::None;
    engine::Event<VersionStatus> _onVersionStatusChanged;
};

class AddressablesAssetsDownloader final : public IAssetsDownloader {
public:
    AddressablesAssetsDownloader(engine::Ref<ContentSystem> content,
                                 std::shared_ptr<IAssetsGroupProvider> groupProvider);

    engine::Event<const std::string&, DownloadStatus>& OnAssetDownloadStateChanged() override {
        return _onStateChanged;
    }
    engine::Task<DownloadStatus> DownloadGroupAsync(std::string id) override;
    engine::Task<DownloadStatus> DownloadAssetAsync(std::string key) override;
    engine::Task<DownloadStatus> DownloadAssetsAsync(std::shared_ptr<const std::vector<std::string>> keys) override;
    engine::Task<DownloadStatus> GetAssetDownloadStatusAsync(std::string key) override;
    engine::Task<DownloadStatus> GetAssetsDownloadStatusAsync(
        std::shared_ptr<const std::vector<std::string>> keys) override;
    DownloadStatus GetAssetDownloadStatus(const std::string& key) override;
    DownloadStatus GetAssetsDownloadStatus(const std::shared_ptr<const std::vector<std::string>>& keys) override;
    engine::Task<> ClearAllCachedAssetAsync() override;
    engine::Task<> ClearCachedAssetAsync(std::string key) override;

    // Progress (0..1) of the running download of a key; none when no download of it runs.
    std::optional<float> Progress(const std::string& key) const;

private:
    using EntryKey = std::variant<std::string, const void*>;
    DownloadStatus SizeStatus(const std::vector<std::string>& keys);
    void Raise(const std::string& key, DownloadStatus status);
    engine::Task<DownloadStatus> WaitForKeyAsync(std::string key);
    engine::Task<DownloadStatus> WaitForKeysAsync(std::shared_ptr<const std::vector<std::string>> keys);

    engine::Ref<ContentSystem> _content;
    std::shared_ptr<IAssetsGroupProvider> _groupProvider;
    std::map<EntryKey, float> _assetsInLoading;
    engine::Event<const std::string&, DownloadStatus> _onStateChanged;
};

}  // namespace services::assets
