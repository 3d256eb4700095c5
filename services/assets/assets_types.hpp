#pragma once
// The assets system's shared enumerations, settings records and the contracts of its components.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"

#include <optional>
#include <string>
#include <vector>

namespace services::assets {

enum class DownloadStatus : int32_t { None = 0, Loaded = 1, UnLoaded = 2, Loading = 3, NetworkError = 4, Unknown = 5 };
enum class VersionStatus : int32_t { None = 0, UpdateAvailable = 1, NoUpdates = 2, Failure = 3 };
std::string_view EnumName(DownloadStatus status);
std::string_view EnumName(VersionStatus status);

struct UpdatedContentSettings {
    std::string Path;  // the sub-path of updated remote content
};

// Read from the settings key "AssetsSystemSettings".
struct AssetsSystemSettings {
    bool AutoDownloadAssets = false;
    std::optional<std::vector<std::string>> PriorityDownloadKeys;
    std::optional<std::vector<std::string>> PreDownloadKeys;
    bool ClearCachedAssetsWhenUpdateApp = false;
    std::optional<UpdatedContentSettings> UpdatedContent;
    bool ValidateUpdateContentPathVersion = true;
    std::string SplitGroup;
    std::string SplitName;

    // Throws std::invalid_argument for text that is not such a record.
    static AssetsSystemSettings FromJson(const std::string& json);
};

// Fills missing values of an authored object.
class IResolvable {
public:
    virtual ~IResolvable() = default;
    virtual void Resolve() = 0;
};

class IAssetsGroup {
public:
    virtual ~IAssetsGroup() = default;
    virtual const std::string& Id() const = 0;
    // Whether the group belongs to the background download of all content.
    virtual bool IsAutoLoadable() const = 0;
    virtual const std::vector<std::string>& Keys() const = 0;
};

class IAssetsGroupProvider {
public:
    virtual ~IAssetsGroupProvider() = default;
    // Absent (null) when no group could be loaded.
    virtual const std::vector<std::shared_ptr<IAssetsGroup>>* GetAllGroups() = 0;
    // Throws std::runtime_error "Group ID is empty" for an unknown id or a group without keys.
    virtual std::shared_ptr<IAssetsGroup> GetGroup(const std::string& id) = 0;
    virtual std::optional<std::vector<std::shared_ptr<IAssetsGroup>>> GetGroups(bool autoLoadable) = 0;
    virtual void Dispose() = 0;
};

class IAssetsSource : public engine::Object {
public:
    virtual VersionStatus GetVersionStatus() const = 0;
    virtual engine::Event<VersionStatus>& OnVersionStatusChanged() = 0;
    virtual engine::Task<> InitializeAsync(std::optional<UpdatedContentSettings> updatedContentSettings) = 0;
    virtual engine::Task<> UpdateCatalogs() = 0;
};

class IAssetsDownloader : public engine::Object {
public:
    virtual engine::Event<const std::string&, DownloadStatus>& OnAssetDownloadStateChanged() = 0;
    virtual engine::Task<DownloadStatus> DownloadGroupAsync(std::string id) = 0;
    virtual engine::Task<DownloadStatus> DownloadAssetAsync(std::string key) = 0;
    virtual engine::Task<DownloadStatus> DownloadAssetsAsync(std::shared_ptr<const std::vector<std::string>> keys) = 0;
    virtual engine::Task<DownloadStatus> GetAssetDownloadStatusAsync(std::string key) = 0;
    virtual engine::Task<DownloadStatus> GetAssetsDownloadStatusAsync(
        std::shared_ptr<const std::vector<std::string>> keys) = 0;
    virtual DownloadStatus GetAssetDownloadStatus(const std::string& key) = 0;
    virtual DownloadStatus GetAssetsDownloadStatus(const std::shared_ptr<const std::vector<std::string>>& keys) = 0;
    virtual engine::Task<> ClearAllCachedAssetAsync() = 0;
    virtual engine::Task<> ClearCachedAssetAsync(std::string key) = 0;
};

}  // namespace services::assets
