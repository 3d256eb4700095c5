/*
 * Keeps remote content current in two parts that share one content system. The source stores the
 * content path, initialises the content system with it, then checks and updates catalogs,
 * publishing the outcome as a version status. The downloader asks for the download size to tell
 * loaded content from missing content, fetches what is missing and raises an event for each key's
 * state. Its map of running downloads lets a second request for the same key or list wait on those
 * events instead of fetching again. Failures other than cancellation mostly end as status values,
 * with the nested error chain deciding between a network error and an unknown one.
 */
#include "services/assets/addressables_management.hpp"

#include "engine/tasks/completion_source.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/persistent_data.hpp"

namespace services::assets {
namespace {

using foundation::DevLog;
using foundation::FormatExtension;

// Built on first use and then shared by the log calls below.
const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::AssetsSystem(), foundation::LogTags::Addressables()};
    return tag;
}

// The returned reference lasts only until a call that finds another store, because the property is
// then replaced. Use it at once and don't keep it.
foundation::PlayerPrefsString& CurrentPath() {
    // Re-read whenever the bound store changes, so tests and restarts see the stored value.
    static std::unique_ptr<foundation::PlayerPrefsString> path;
    static const engine::PreferenceStore* store = nullptr;
    // The store is compared by address, so a changed value inside the same store doesn't rebuild
    // the property.
    if (!path || store != &foundation::PlayerPrefs::Store()) {
        store = &foundation::PlayerPrefs::Store();
        path = std::make_unique<foundation::PlayerPrefsString>(
            std::string(AddressablesUpdatedContentPathProvider::PreferenceKey), "");
    }
    return *path;
}

std::string ErrorText(const std::exception_ptr& error) { return DevLog::ExceptionText(error); }

// NetworkError needs a web request result somewhere in the error chain; a failure without one
// becomes Unknown.
DownloadStatus FailureStatus(const std::exception_ptr& error) {
    return AddressablesOperationUtils::GetDownloadException(error) ? DownloadStatus::NetworkError
                                                                   : DownloadStatus::Unknown;
}

void CheckKey(const std::string& key) {
    if (key.empty()) throw std::invalid_argument("Key can`t be empty.");
}

// A single empty key rejects the whole list, so no part of it is queried or downloaded.
void CheckKeys(const std::shared_ptr<const std::vector<std::string>>& keys) {
    if (!keys || keys->empty()) throw std::invalid_argument("Keys can`t be empty.");
    for (const auto& key : *keys)
        if (key.empty()) throw std::invalid_argument("Keys can`t be empty.");
}

}  // namespace

// Unwraps one level per pass by rethrowing. The remote type is caught before
// std::nested_exception, so an error that is both counts as remote and the outermost remote error
// wins. A null error, or a nested exception holding nothing, ends the loop with no result.
std::optional<WebRequestResult> AddressablesOperationUtils::GetDownloadException(const std::exception_ptr& error) {
    std::exception_ptr current = error;
    while (current) {
        try {
            std::rethrow_exception(current);
        } catch (const RemoteProviderError& remote) {
            return remote.Result();
        } catch (const std::nested_exception& nested) {
            current = nested.nested_ptr();
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string AddressablesUpdatedContentPathProvider::Path() { return CurrentPath().Value(); }

void AddressablesUpdatedContentPathProvider::SetDefaultPath() {
    CurrentPath().SetValue("");
    DevLog::LogMessage(Tag(), "Set default updated content path");
}

void AddressablesUpdatedContentPathProvider::SetPath(const std::string& newPath) {
    // Checked before the write, so a rejected path leaves the stored one unchanged.
    if (foundation::StringExtensions::IsNullOrWhiteSpace(newPath)) throw std::invalid_argument("newPath is empty");
    // The added slash turns "v2" into "/v2". The stored value is therefore never empty for a
    // custom path, which is how the catalog check tells it from the default.
    CurrentPath().SetValue("/" + newPath);
    DevLog::LogMessage(Tag(), "Set new updated content path: " + newPath);
}

AddressablesAssetsSource::AddressablesAssetsSource(engine::Ref<ContentSystem> content,
                                                   engine::Ref<web::IConnectionChecker> connectionChecker)
    : _content(std::move(content)), _connectionChecker(std::move(connectionChecker)) {}

// Setting the current status again raises nothing. The field is written before the event, so a
// handler that calls GetVersionStatus reads the new value.
void AddressablesAssetsSource::SetVersionStatus(VersionStatus status) {
    if (status == _versionStatus) return;
    _versionStatus = status;
    _onVersionStatusChanged.Raise(status);
}

// The path is stored first because the content system is initialised from the stored value.
// Passing no settings also discards a custom path left from an earlier run.
engine::Task<> AddressablesAssetsSource::InitializeAsync(std::optional<UpdatedContentSettings> settings) {
    DevLog::LogMessage(Tag(), FormatExtension::Green("Initialization..."));
    if (settings)
        AddressablesUpdatedContentPathProvider::SetPath(settings->Path);
    else
        AddressablesUpdatedContentPathProvider::SetDefaultPath();
    co_await _content->InitializeAsync(AddressablesUpdatedContentPathProvider::Path());
    DevLog::LogMessage(Tag(), FormatExtension::Green("Initialized"));
}

engine::Task<> AddressablesAssetsSource::UpdateCatalogs() {
    if (_connectionChecker->IsConnectionReachable()) {
        DevLog::LogMessage(Tag(), "Trying to update catalogs");
        auto catalogs = co_await CheckUpdateCatalogsAsync();
        co_await UpdateCatalogs(catalogs);
        co_return;
    }
    DevLog::LogMessage(Tag(), "Wait internet connection to update catalogs");
    // This task is not awaited, so an offline caller gets control back before any check has run
    // and learns the outcome from the version status.
    UpdateWhenOnlineAsync().Forget();
}

engine::Task<> AddressablesAssetsSource::UpdateWhenOnlineAsync() {
    co_await web::ConnectionCheckerExtensions::WaitNetworkConnectionAsync(_connectionChecker,
                                                                          engine::CancellationToken::None());
    auto catalogs = co_await CheckUpdateCatalogsAsync();
    // A failed check has no ids, and UpdateCatalogs would treat that as nothing to update and
    // replace Failure with NoUpdates. Stopping here keeps Failure visible.
    if (_versionStatus != VersionStatus::Failure) co_await UpdateCatalogs(catalogs);
}

// Returns the failure as a value because the caller has to await a retry, and co_await is not
// allowed inside a catch handler. Either the ids or the error is set. Cancellation still travels
// as an exception, so it never triggers the retry.
engine::Task<std::pair<std::optional<std::vector<std::string>>, std::exception_ptr>>
AddressablesAssetsSource::TryCheckCatalogsAsync() {
    try {
        auto ids = co_await _content->CheckForCatalogUpdatesAsync();
        co_return std::make_pair(std::optional<std::vector<std::string>>(std::move(ids)), std::exception_ptr());
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        co_return std::make_pair(std::optional<std::vector<std::string>>(), std::current_exception());
    }
}

engine::Task<std::optional<std::vector<std::string>>> AddressablesAssetsSource::CheckUpdateCatalogsAsync() {
    DevLog::LogMessage(Tag(), "Trying to check content catalogs");
    auto [ids, error] = co_await TryCheckCatalogsAsync();
    // The retry runs only for a custom path. If "/v2" fails, the path becomes "", the content
    // system is initialised again and the check runs once more; a second error gives Failure. With
    // the default path there is nothing to fall back to.
    if (error && !AddressablesUpdatedContentPathProvider::Path().empty()) {
        DevLog::LogMessage(Tag(), "Catalog check failed with custom content path, resetting to default and retrying");
        AddressablesUpdatedContentPathProvider::SetDefaultPath();
        co_await _content->InitializeAsync(AddressablesUpdatedContentPathProvider::Path());
        std::tie(ids, error) = co_await TryCheckCatalogsAsync();
    }
    if (error) {
        DevLog::LogError(Tag(), fmt::format("Checking content catalogs failure: {}", ErrorText(error)));
        SetVersionStatus(VersionStatus::Failure);
        co_return std::nullopt;
    }
    // Clears a Failure left by an earlier check before the update step picks its own status.
    SetVersionStatus(VersionStatus::None);
    co_return ids;
}

// True means nothing failed, which includes having no catalogs to update.
engine::Task<bool> AddressablesAssetsSource::UpdateCatalogs(std::optional<std::vector<std::string>> catalogs) {
    if (!catalogs || catalogs->empty()) {
        DevLog::LogMessage(Tag(), "No content catalogs to update");
        SetVersionStatus(VersionStatus::NoUpdates);
        co_return true;
    }
    DevLog::LogMessage(Tag(), "Trying to update content catalogs");
    std::exception_ptr error;
    try {
        co_await _content->UpdateCatalogsAsync(*catalogs);
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        DevLog::LogError(Tag(), fmt::format("Update catalogs failure: {}", ErrorText(error)));
        SetVersionStatus(VersionStatus::Failure);
        co_return false;
    }
    DevLog::LogMessage(Tag(), "Content catalogs updated");
    // Set once the catalogs have been updated, not when the check finds new ones.
    SetVersionStatus(VersionStatus::UpdateAvailable);
    co_return true;
}

AddressablesAssetsDownloader::AddressablesAssetsDownloader(engine::Ref<ContentSystem> content,
                                                           std::shared_ptr<IAssetsGroupProvider> groupProvider)
    : _content(std::move(content)), _groupProvider(std::move(groupProvider)) {}

void AddressablesAssetsDownloader::Raise(const std::string& key, DownloadStatus status) {
    _onStateChanged.Raise(key, status);
}

// Looks up single-key downloads only. A list download is tracked under the list's address, so its
// keys give no progress here.
std::optional<float> AddressablesAssetsDownloader::Progress(const std::string& key) const {
    auto found = _assetsInLoading.find(EntryKey(key));
    if (found == _assetsInLoading.end()) return std::nullopt;
    return found->second;
}

// Any bytes left to fetch mean UnLoaded: a size of 2048 gives UnLoaded and 0 gives Loaded. For
// several keys one missing part is enough. A failed size query is logged and returned as a status.
DownloadStatus AddressablesAssetsDownloader::SizeStatus(const std::vector<std::string>& keys) {
    try {
        return _content->DownloadSize(keys) > 0 ? DownloadStatus::UnLoaded : DownloadStatus::Loaded;
    } catch (const std::exception& error) {
        DevLog::LogError(Tag(), error.what());
        return FailureStatus(std::current_exception());
    }
}

DownloadStatus AddressablesAssetsDownloader::GetAssetDownloadStatus(const std::string& key) {
    // Runs outside the try block in SizeStatus, so an empty key throws to the caller and isn't
    // turned into a status.
    CheckKey(key);
    return SizeStatus({key});
}

DownloadStatus AddressablesAssetsDownloader::GetAssetsDownloadStatus(
    const std::shared_ptr<const std::vector<std::string>>& keys) {
    CheckKeys(keys);
    return SizeStatus(*keys);
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::GetAssetDownloadStatusAsync(std::string key) {
    co_return GetAssetDownloadStatus(key);
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::GetAssetsDownloadStatusAsync(
    std::shared_ptr<const std::vector<std::string>> keys) {
    co_return GetAssetsDownloadStatus(keys);
}

// Joins a download that is already running by waiting for the key's next state other than Loading,
// whether that is success or failure.
engine::Task<DownloadStatus> AddressablesAssetsDownloader::WaitForKeyAsync(std::string key) {
    engine::CompletionSource<DownloadStatus> done;
    // Identifies this subscription. The coroutine holds the object until the wait ends, since the
    // callback keeps only a raw pointer to it.
    auto listener = engine::New<engine::Object>();
    _onStateChanged.Add(listener.Raw(), [done, key, this, listener = listener.Raw()](const std::string& changed,
                                                                                     DownloadStatus status) mutable {
        if (changed != key || status == DownloadStatus::Loading) return;
        // Unsubscribes before completing, so the callback is off the event by the time the waiter
        // resumes and releases the listener.
        _onStateChanged.RemoveAll(listener);
        done.TrySetResult(status);
    });
    co_return co_await done.GetTask();
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::DownloadAssetAsync(std::string key) {
    CheckKey(key);
    if (_assetsInLoading.contains(EntryKey(key))) co_return co_await WaitForKeyAsync(key);
    // Only Loaded stops here. A size query that failed still goes on to the download, which then
    // produces its own status.
    auto status = co_await GetAssetDownloadStatusAsync(key);
    if (status == DownloadStatus::Loaded) {
        DevLog::LogWarning(Tag(), "Asset with key " + key + " is already downloaded");
        co_return DownloadStatus::Loaded;
    }
    // Entered before the event, so a handler sees progress 0 and a repeated request from it joins
    // this download.
    _assetsInLoading[EntryKey(key)] = 0.0f;
    Raise(key, DownloadStatus::Loading);
    std::exception_ptr error;
    try {
        co_await _content->DownloadDependenciesAsync({key}, [this, key](float progress) {
            // Uses a lookup instead of operator[], so a late progress report can't bring back an
            // erased entry and make the key look busy.
            if (auto found = _assetsInLoading.find(EntryKey(key)); found != _assetsInLoading.end())
                found->second = progress;
        });
    } catch (const engine::TaskCancelledError&) {
        _assetsInLoading.erase(EntryKey(key));
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    // Erased before the final event, so a handler that requests the key again starts a new
    // download instead of waiting on a finished one.
    _assetsInLoading.erase(EntryKey(key));
    if (!error) {
        DevLog::LogMessage(Tag(), "Download key: " + key + " success");
        Raise(key, DownloadStatus::Loaded);
        co_return DownloadStatus::Loaded;
    }
    DevLog::LogError(Tag(), fmt::format("Download key: {} failed: {}", key, ErrorText(error)));
    status = FailureStatus(error);
    Raise(key, status);
    co_return status;
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::WaitForKeysAsync(
    std::shared_ptr<const std::vector<std::string>> keys) {
    engine::CompletionSource<DownloadStatus> done;
    auto listener = engine::New<engine::Object>();
    auto received = std::make_shared<size_t>(0);
    _onStateChanged.Add(listener.Raw(), [=, this, listener = listener.Raw()](const std::string& changed,
                                                                             DownloadStatus status) mutable {
        if (status == DownloadStatus::Loading) return;
        if (std::find(keys->begin(), keys->end(), changed) == keys->end()) return;
        // With three keys, the first two final events only raise the count and the third completes
        // the wait with its own status.
        if (++*received < keys->size()) return;
        _onStateChanged.RemoveAll(listener);
        done.TrySetResult(status);
    });
    co_return co_await done.GetTask();
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::DownloadAssetsAsync(
    std::shared_ptr<const std::vector<std::string>> keys) {
    CheckKeys(keys);
    // Lists are matched by address, not content: the same shared vector joins a running download,
    // while an equal copy starts its own. The coroutine's keys parameter keeps the vector alive,
    // so the address can't be reused while the entry exists.
    EntryKey entry(static_cast<const void*>(keys.get()));
    if (_assetsInLoading.contains(entry)) co_return co_await WaitForKeysAsync(keys);
    if (co_await GetAssetsDownloadStatusAsync(keys) == DownloadStatus::Loaded) {
        DevLog::LogWarning("Assets with same keys is already downloaded");
        co_return DownloadStatus::Loaded;
    }
    _assetsInLoading[entry] = 0.0f;
    for (const auto& key : *keys) Raise(key, DownloadStatus::Loading);
    std::exception_ptr error;
    try {
        co_await _content->DownloadDependenciesAsync(
            *keys, [this, entry](float progress) { _assetsInLoading[entry] = progress; });
    } catch (const engine::TaskCancelledError&) {
        _assetsInLoading.erase(entry);
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    _assetsInLoading.erase(entry);
    // The list succeeds or fails as a whole, so one error gives every key the same failure status.
    DownloadStatus status = DownloadStatus::Loaded;
    if (error) {
        DevLog::LogError(Tag(), fmt::format("Download keys failed: {}", ErrorText(error)));
        status = FailureStatus(error);
    } else {
        DevLog::LogMessage(Tag(), "Download keys success");
    }
    // Sends one final event per list element, which WaitForKeysAsync counts against the list size.
    // A key listed twice gets two events, so the count still matches.
    for (const auto& key : *keys) Raise(key, status);
    co_return status;
}

engine::Task<DownloadStatus> AddressablesAssetsDownloader::DownloadGroupAsync(std::string id) {
    if (id.empty()) throw std::invalid_argument("Id can`t be null for download group.");
    auto group = _groupProvider->GetGroup(id);
    std::vector<DownloadStatus> statuses;
    // Downloads one key at a time and carries on after a failed status. Loaded, NetworkError,
    // Unknown returns NetworkError, the first failure in key order, after all three were tried. An
    // empty group returns Loaded.
    for (const auto& key : group->Keys()) statuses.push_back(co_await DownloadAssetAsync(key));
    for (auto status : statuses)
        if (status != DownloadStatus::Loaded) co_return status;
    co_return DownloadStatus::Loaded;
}

engine::Task<> AddressablesAssetsDownloader::ClearAllCachedAssetAsync() {
    _content->ClearAllCache();
    auto own = foundation::PersistentData::Folder() / ContentSystem::FolderName;
    // Deletes the folder under persistent data only when the content system caches somewhere else.
    // If both paths are equal, the folder is left to ClearAllCache.
    if (std::filesystem::exists(own) && own != _content->CacheFolder()) std::filesystem::remove_all(own);
    co_return;
}

engine::Task<> AddressablesAssetsDownloader::ClearCachedAssetAsync(std::string key) {
    CheckKey(key);
    _content->ClearCache({key});
    co_return;
}

}  // namespace services::assets
