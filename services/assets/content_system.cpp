/*
 * Finds content by key, downloads the groups that are not on the device and hands out loaded
 * objects with a use count. InitializeAsync reads the shipped catalog and the cached remote one;
 * after that a check fetches a newer catalog into a pending slot and UpdateCatalogsAsync puts it
 * into force. Lookups ask the remote catalog before the shipped one, then resolve to the pack
 * folder or to a group's cache folder. A marker file holding the group's digest decides whether a
 * download counts as present, and the hooks are told when a cached group appears or goes.
 */
#include "services/assets/content_system.hpp"

#include "engine/storage/atomic_file.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/http_client.hpp"

#include <fstream>
#include <sstream>

namespace services::assets {
namespace {

constexpr std::string_view ShippedId = "shipped";
constexpr std::string_view RemoteId = "remote";
constexpr std::string_view CompleteMarker = ".complete";
// The unpacking folder sits beside the final one in the cache folder, so finishing a download is a
// rename and not a copy.
constexpr std::string_view PartialSuffix = ".partial";

// The map is built on the first call, so a reader registered during static initialisation finds it
// ready.
std::unordered_map<std::type_index, ContentReader>& Readers() {
    static std::unordered_map<std::type_index, ContentReader> readers;
    return readers;
}

std::string ReadWhole(const std::filesystem::path& path) {
    auto text = engine::AtomicFile::Read(path);
    if (!text) throw ContentError("missing content file " + path.string());
    return *text;
}

// The catalog the pack ships with: none when the pack has none.
ContentCatalog ReadShipped(const std::filesystem::path& file) {
    auto shipped = engine::AtomicFile::Read(file);
    return shipped ? ContentCatalog::Parse(*shipped) : ContentCatalog{};
}

}  // namespace

ContentSystem::ContentSystem(std::filesystem::path packFolder, std::filesystem::path cacheFolder, std::string remoteUrl)
    : _packFolder(std::move(packFolder)), _cacheFolder(std::move(cacheFolder)), _remoteUrl(std::move(remoteUrl)) {}

// A second reader for the same type replaces the first.
void ContentSystem::RegisterReader(std::type_index type, ContentReader reader) { Readers()[type] = std::move(reader); }

void ContentSystem::ReadShippedCatalogAhead() {
    // One read at a time: the future stays valid until InitializeAsync takes its result. The task
    // holds its own copy of the path and does not touch this object.
    if (_shippedAhead.valid()) return;
    _shippedAhead =
        std::async(std::launch::async, [file = _packFolder / ShippedCatalogPath] { return ReadShipped(file); });
}

engine::Task<> ContentSystem::InitializeAsync(std::string contentPath) {
    _contentPath = std::move(contentPath);
    // get() waits for the read, rethrows its exception if it failed, and leaves the future
    // invalid. Without a read ahead the file is read here. A damaged shipped catalog therefore
    // stops initialisation, while a damaged cached one is only logged.
    _shipped = _shippedAhead.valid() ? _shippedAhead.get() : ReadShipped(_packFolder / ShippedCatalogPath);
    // Shipped keys must resolve inside the pack folder, and a group with a file would be looked up
    // in the cache instead.
    for (const auto& group : _shipped.groups)
        if (group.IsRemote()) throw ContentError("the shipped catalog lists a download: " + group.name);
    _catalogIds = {std::string(ShippedId)};
    try {
        if (auto cached = engine::AtomicFile::Read(_cacheFolder / RemoteCatalogFile)) {
            _remote = ContentCatalog::Parse(*cached);
            _catalogIds.emplace_back(RemoteId);
        }
    } catch (const std::exception& error) {
        // A damaged copy is fetched again at the next catalog check.
        foundation::DevLog::LogError(foundation::LogTags::AssetsSystem(),
                                     std::string("the cached content catalog is ignored: ") + error.what());
        _remote = {};
    }
    // Groups left from an earlier run are announced again, so the cached hook hears of them at
    // each start.
    for (const auto& group : _remote.groups) {
        if (!group.IsRemote() || !IsDownloaded(group)) continue;
        try {
            ReportCached(group);
        } catch (const std::exception& error) {
            // Fetched again when next asked for.
            foundation::DevLog::LogError(foundation::LogTags::AssetsSystem(),
                                         fmt::format("the cached group {} is removed: {}", group.name, error.what()));
        }
    }
    co_return;
}

// If the hook throws, the folder goes and with it the marker, so the group counts as not
// downloaded and can be fetched afresh. The removed hook then runs, and the exception goes on:
// InitializeAsync logs it, DownloadGroupAsync passes it to its caller.
void ContentSystem::ReportCached(const ContentGroup& group) {
    if (!_hooks.cached) return;
    try {
        _hooks.cached(group.name, _cacheFolder / group.name);
    } catch (...) {
        std::filesystem::remove_all(_cacheFolder / group.name);
        if (_hooks.removed) _hooks.removed(group.name);
        throw;
    }
}

void ContentSystem::RemoveGroup(const std::string& name) {
    std::error_code ignored;
    // A folder that was not there gives a count of 0, and the removed hook stays silent.
    bool existed = std::filesystem::remove_all(_cacheFolder / name, ignored) > 0;
    if (existed && _hooks.removed) _hooks.removed(name);
}

// The base and the content path are joined as they are; a slash is added only before the file
// name.
std::string ContentSystem::RemoteUrl(const std::string& file) const { return _remoteUrl + _contentPath + "/" + file; }

// An empty result means nothing new. Otherwise the fetched catalog waits in _pendingRemote, and
// lookups keep using the old one until UpdateCatalogsAsync is called with the returned id.
engine::Task<std::vector<std::string>> ContentSystem::CheckForCatalogUpdatesAsync() {
    // Status 0 marks a failure without any HTTP answer.
    if (_remoteUrl.empty()) throw RemoteProviderError("no content host", WebRequestResult{0, "offline", ""});
    web::HttpRequest request;
    request.url = RemoteUrl(std::string(RemoteCatalogFile));
    auto answer = co_await web::HttpClient::PerformAsync(request);
    if (!answer.received || answer.status != 200)
        throw RemoteProviderError(
            "the content catalog could not be fetched",
            WebRequestResult{answer.status, answer.received ? answer.reason : answer.error, request.url});
    auto catalog = ContentCatalog::Parse(answer.body);
    // Before a remote catalog is in force, _remote.version is empty and would equal that of a
    // fetched catalog without a version, so the id list is asked first. Versions are compared for
    // equality, not order: going from "3" to "2" is an update too.
    bool known = std::find(_catalogIds.begin(), _catalogIds.end(), RemoteId) != _catalogIds.end();
    if (known && catalog.version == _remote.version) co_return std::vector<std::string>{};
    _pendingRemote = std::move(catalog);
    co_return std::vector<std::string>{std::string(RemoteId)};
}

engine::Task<> ContentSystem::UpdateCatalogsAsync(std::vector<std::string> catalogIds) {
    for (const auto& id : catalogIds) {
        if (id != RemoteId) throw ContentError("unknown catalog " + id);
        if (!_pendingRemote) throw ContentError("no fetched catalog to apply");
        std::filesystem::create_directories(_cacheFolder);
        // Written to disk before memory changes: if the write throws, the old catalog stays in
        // force and the pending one can be applied again. Replacing _remote ends the life of group
        // pointers taken from it.
        engine::AtomicFile::Write(_cacheFolder / RemoteCatalogFile, _pendingRemote->ToJson());
        _remote = std::move(*_pendingRemote);
        _pendingRemote.reset();
        if (std::find(_catalogIds.begin(), _catalogIds.end(), RemoteId) == _catalogIds.end())
            _catalogIds.emplace_back(RemoteId);
    }
    co_return;
}

const ContentGroup* ContentSystem::FindGroup(const std::string& key) const {
    // The host's catalog names newer content, so it answers first.
    if (const auto* group = _remote.GroupOfKey(key)) return group;
    return _shipped.GroupOfKey(key);
}

bool ContentSystem::HasKey(const std::string& key) const { return FindGroup(key) != nullptr; }

// Comparing the digest, not just the marker's presence, makes an older download stale once a new
// catalog lists another SHA-256 for the group.
bool ContentSystem::IsDownloaded(const ContentGroup& group) const {
    if (!group.IsRemote()) return true;
    auto marker = engine::AtomicFile::Read(_cacheFolder / group.name / CompleteMarker);
    return marker && *marker == group.sha256;
}

int64_t ContentSystem::DownloadSize(const std::vector<std::string>& keys) const {
    std::vector<const ContentGroup*> counted;
    int64_t size = 0;
    for (const auto& key : keys) {
        const auto* group = FindGroup(key);
        if (!group) throw InvalidKeyError(key);
        // A group is counted once however many of its keys are asked for: two keys of one 10 MB
        // group give 10 MB, not 20.
        if (IsDownloaded(*group) || std::find(counted.begin(), counted.end(), group) != counted.end()) continue;
        counted.push_back(group);
        size += group->size;
    }
    return size;
}

engine::Task<> ContentSystem::DownloadDependenciesAsync(std::vector<std::string> keys,
                                                        std::function<void(float)> progress) {
    // Holds copies, not pointers, so the list stays valid if _remote is replaced while a download
    // is suspended. The keys are resolved before the first download, so an unknown one throws
    // before anything is fetched.
    std::vector<ContentGroup> needed;
    int64_t total = 0;
    for (const auto& key : keys) {
        const auto* group = FindGroup(key);
        if (!group) throw InvalidKeyError(key);
        bool listed = std::any_of(needed.begin(), needed.end(), [&](const auto& g) { return g.name == group->name; });
        if (IsDownloaded(*group) || listed) continue;
        needed.push_back(*group);
        total += group->size;
    }
    int64_t done = 0;
    for (const auto& group : needed) {
        // The finished bytes are captured by value for each group. With groups of 100 and 300
        // bytes, 150 received of the second give (100 + 150) / 400 = 0.625.
        co_await DownloadGroupAsync(group, [progress, done, total](int64_t received) {
            if (progress && total > 0) progress(static_cast<float>(done + received) / static_cast<float>(total));
        });
        done += group.size;
    }
    // Also reported when nothing had to be downloaded, so a caller waiting for 1 gets it.
    if (progress) progress(1.0f);
}

engine::Task<> ContentSystem::DownloadGroupAsync(ContentGroup group, std::function<void(int64_t)> received) {
    if (_remoteUrl.empty()) throw RemoteProviderError("no content host", WebRequestResult{0, "offline", ""});
    web::HttpRequest request;
    request.url = RemoteUrl(group.file);
    request.timeout = std::chrono::minutes(10);
    auto answer = co_await web::HttpClient::PerformAsync(request, [received](int64_t now, int64_t) { received(now); });
    if (!answer.received || answer.status != 200)
        throw RemoteProviderError(
            "the download of " + group.name + " failed",
            WebRequestResult{answer.status, answer.received ? answer.reason : answer.error, request.url});
    // The length is compared first, so a body of the wrong size is refused without being hashed.
    if (static_cast<int64_t>(answer.body.size()) != group.size || Sha256Hex(answer.body) != group.sha256)
        throw RemoteProviderError(
            "the download of " + group.name + " does not match its catalog entry",
            WebRequestResult{answer.status,
                             fmt::format("{} bytes of {}, digest mismatch", answer.body.size(), group.size),
                             request.url});
    // Read refuses names that would leave the folder, which the joins with the partial folder
    // below depend on.
    auto files = ContentPack::Read(answer.body);
    auto target = _cacheFolder / group.name;
    auto partial = _cacheFolder / (group.name + std::string(PartialSuffix));
    // Clears what an interrupted download may have left, so stale files do not end up in the new
    // group.
    std::filesystem::remove_all(partial);
    try {
        std::filesystem::create_directories(partial);
        for (const auto& [name, bytes] : files) {
            auto path = partial / name;
            std::filesystem::create_directories(path.parent_path());
            engine::AtomicFile::Write(path, bytes);
        }
        // A rename onto a folder that still has files fails, so the previous version goes first.
        std::filesystem::remove_all(target);
        std::filesystem::rename(partial, target);
        // The marker comes last: a group without it is not on the device.
        engine::AtomicFile::Write(target / CompleteMarker, group.sha256);
    } catch (...) {
        std::filesystem::remove_all(partial);
        throw;
    }
    // Outside the try block, since ReportCached does its own clean-up when the hook refuses the
    // group.
    ReportCached(group);
}

// One key removes its whole group, and with it the files of the group's other keys. Unknown keys
// and shipped groups are skipped.
void ContentSystem::ClearCache(const std::vector<std::string>& keys) {
    for (const auto& key : keys)
        if (const auto* group = FindGroup(key); group && group->IsRemote()) RemoveGroup(group->name);
}

void ContentSystem::ClearAllCache() {
    for (const auto& group : _remote.groups) RemoveGroup(group.name);
}

std::filesystem::path ContentSystem::FileOfKey(const std::string& key) const {
    const auto* group = FindGroup(key);
    if (!group) throw InvalidKeyError(key);
    // GroupFolder throws for a group that is not downloaded, so a returned path lies in the pack
    // folder or in a completed download.
    return GroupFolder(key) / group->keys.at(key);
}

std::filesystem::path ContentSystem::GroupFolder(const std::string& key) const {
    const auto* group = FindGroup(key);
    if (!group) throw InvalidKeyError(key);
    if (!group->IsRemote()) return _packFolder;
    if (!IsDownloaded(*group)) throw ContentError("The content of " + key + " is not downloaded");
    return _cacheFolder / group->name;
}

engine::Ref<engine::Object> ContentSystem::Load(const std::string& key, std::type_index type) {
    for (auto& loaded : _loaded) {
        // An object is shared when both the key and its exact run-time type match; the same key
        // loaded as another type gets an entry of its own.
        if (engine::Object* raw = loaded.object.Raw(); loaded.key == key && std::type_index(typeid(*raw)) == type) {
            ++loaded.uses;
            return loaded.object;
        }
    }
    auto file = FileOfKey(key);
    engine::Ref<engine::Object> object;
    // Text needs no registered reader; other types do.
    if (type == typeid(TextAsset)) {
        object = engine::New<TextAsset>(ReadWhole(file));
    } else {
        auto reader = Readers().find(type);
        if (reader == Readers().end()) throw ContentError(fmt::format("no reader for the type of {}", key));
        object = reader->second(file);
    }
    // Keeps null out of _loaded, where the typeid(*raw) above would throw on it.
    if (!object) throw ContentError("the content of " + key + " could not be read");
    _loaded.push_back(Loaded{key, object, 1});
    return object;
}

// Undoes one Load: an object loaded twice has 2 uses, the first release leaves 1 and the second
// drops the entry. False means the object is not in the list, so nothing was released.
bool ContentSystem::ReleaseLoad(const engine::Object* object) {
    for (auto it = _loaded.begin(); it != _loaded.end(); ++it) {
        if (it->object.Raw() != object) continue;
        if (--it->uses <= 0) _loaded.erase(it);
        return true;
    }
    return false;
}

}  // namespace services::assets
