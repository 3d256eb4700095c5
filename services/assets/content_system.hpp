#pragma once
// The downloadable-content system: the shipped catalog of the content pack, the content host's
// catalog (fetched and kept in the cache folder), downloads of groups with progress, verified
// against the catalog (size and SHA-256) before anything is unpacked, and loading by key.
//
// A download is written beside its target and renamed into place only once it is whole and
// verified, so a cut or damaged download is never taken as loaded.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "services/assets/content_catalog.hpp"

#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace services::assets {

// What a failed fetch from the content host carries.
struct WebRequestResult {
    int32_t status = 0;
    std::string error;
    std::string url;
};

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed remote fetch; `Result` is what the request gave.
class RemoteProviderError final : public ContentError {
public:
    RemoteProviderError(const std::string& message, std::optional<WebRequestResult> result)
        : ContentError(message), _result(std::move(result)) {}
    const std::optional<WebRequestResult>& Result() const noexcept { return _result; }

private:
    std::optional<WebRequestResult> _result;
};

class InvalidKeyError final : public ContentError {
public:
    explicit InvalidKeyError(const std::string& key) : ContentError("No content has the key " + key) {}
};

// A loaded text file.
class TextAsset final : public engine::Object {
public:
    explicit TextAsset(std::string text) : _text(std::move(text)) {}
    const std::string& Text() const noexcept { return _text; }

private:
    std::string _text;
};

// Told when a downloadable group's files come onto the device, verified (`cached`: the group's
// catalog name and the folder holding its files at their paths in the pack), and when they leave it
// (`removed`). `cached` may throw to refuse the files: the group is then not on the device, its
// folder is removed, and the download that brought it fails with that error.
struct GroupCacheHooks {
    std::function<void(const std::string& group, const std::filesystem::path& folder)> cached;
    std::function<void(const std::string& group)> removed;
};

// How content of one type is made from its file.
using ContentReader = std::function<engine::Ref<engine::Object>(const std::filesystem::path& file)>;

class ContentSystem final : public engine::Object {
public:
    static constexpr std::string_view ShippedCatalogPath = "AssetsSystem/catalog.json";
    static constexpr std::string_view FolderName = "ContentSystem";
    static constexpr std::string_view RemoteCatalogFile = "catalog.json";

    // `packFolder`: the content pack; `cacheFolder`: where downloads and the host's catalog go;
    // `remoteUrl`: the content host's root ("<backend>/content"), empty when offline.
    ContentSystem(std::filesystem::path packFolder, std::filesystem::path cacheFolder, std::string remoteUrl);

    // Text files and every type registered here can be loaded.
    static void RegisterReader(std::type_index type, ContentReader reader);

    // Set before InitializeAsync, which tells the hooks of the groups earlier runs downloaded.
    void SetGroupCacheHooks(GroupCacheHooks hooks) { _hooks = std::move(hooks); }

    // Starts reading the shipped catalog on a thread of its own, for InitializeAsync to take: the
    // app's start-up asks for it as the app is composed, well before its sequence reaches the
    // content. What the read throws comes out of InitializeAsync as before.
    void ReadShippedCatalogAhead();
    // Reads the shipped catalog (unless read ahead) and the cached host's one. `contentPath` ("" or "/sub") is the
    // host's folder of the current content version.
    engine::Task<> InitializeAsync(std::string contentPath);
    // Ids of catalogs the host has anew (fetched now, not yet applied). Throws RemoteProviderError.
    engine::Task<std::vector<std::string>> CheckForCatalogUpdatesAsync();
    engine::Task<> UpdateCatalogsAsync(std::vector<std::string> catalogIds);

    // Bytes still to download for the keys; throws InvalidKeyError for an unknown key.
    int64_t DownloadSize(const std::vector<std::string>& keys) const;
    // Downloads every group the keys need; `progress` gets 0..1 on the main thread.
    engine::Task<> DownloadDependenciesAsync(std::vector<std::string> keys, std::function<void(float)> progress = {});
    void ClearCache(const std::vector<std::string>& keys);
    void ClearAllCache();
    const std::filesystem::path& CacheFolder() const noexcept { return _cacheFolder; }

    bool HasKey(const std::string& key) const;
    // The key's file on the device; throws InvalidKeyError, or ContentError when not downloaded.
    std::filesystem::path FileOfKey(const std::string& key) const;
    // The folder holding the files of the key's group at their paths in the pack: the pack itself
    // for a shipped group. Throws as FileOfKey.
    std::filesystem::path GroupFolder(const std::string& key) const;
    // The loaded object (shared by all loads of the key, counted); throws as FileOfKey, or
    // ContentError for a type without reader.
    engine::Ref<engine::Object> Load(const std::string& key, std::type_index type);
    // Gives one load back; false when the object is not one of ours.
    bool ReleaseLoad(const engine::Object* object);
    size_t LoadedCount() const noexcept { return _loaded.size(); }

private:
    struct Loaded {
        std::string key;
        engine::Ref<engine::Object> object;
        int uses = 0;
    };
    const ContentGroup* FindGroup(const std::string& key) const;
    bool IsDownloaded(const ContentGroup& group) const;
    engine::Task<> DownloadGroupAsync(ContentGroup group, std::function<void(int64_t)> received);
    // Hands a group now on the device to the hooks; a refused one is removed and rethrown.
    void ReportCached(const ContentGroup& group);
    void RemoveGroup(const std::string& name);
    std::string RemoteUrl(const std::string& file) const;

    std::filesystem::path _packFolder;
    std::filesystem::path _cacheFolder;
    std::string _remoteUrl;
    std::string _contentPath;
    ContentCatalog _shipped;
    std::future<ContentCatalog> _shippedAhead;
    ContentCatalog _remote;
    std::optional<ContentCatalog> _pendingRemote;
    std::vector<std::string> _catalogIds;
    std::vector<Loaded> _loaded;
    GroupCacheHooks _hooks;
};

}  // namespace services::assets
