#pragma once
// The app version the platform's store offers now, and comparison with the installed one.
//
// One fetch runs at a time; every caller waiting on it gets its result, and the first usable
// result is kept for the rest of the process. Requests go through StoreHttp, which the network
// layer installs; without it (or without a store address) a fetch yields nothing. Everything runs
// on the main thread: a routine polls the request once a frame.

#include "engine/tasks/task.hpp"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

struct StoreHttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
};
struct StoreHttpResponse {
    bool ok = false;  // false for a transport or HTTP error
    std::string body;
};

class StoreHttp final {
public:
    using Client = std::function<std::future<StoreHttpResponse>(const StoreHttpRequest&)>;
    static void SetClient(Client client);
    // Scheme and host of each store ("https://store.example"), and the ids looked up there.
    static void SetAddresses(std::string playStoreBase, std::string appStoreBase);
    static void SetIds(std::string storeId, std::string bundleId);
    static const std::string& PlayStoreBase();
    static const std::string& AppStoreBase();
    static const std::string& StoreId();
    static const std::string& BundleId();
    static void Reset();
};

using VersionCallback = std::function<void(const std::optional<std::string>& version)>;

class IStoreVersionProvider {
public:
    virtual ~IStoreVersionProvider() = default;
    // Calls `callback` exactly once: with the version, or nothing when none was found out.
    virtual void LoadVersion(VersionCallback callback) = 0;
};

// The Android store's public page: the version inside the element whose class ends in htlgb.
class PlayStoreVersionProvider final : public IStoreVersionProvider {
public:
    static constexpr std::string_view Path = "/store/apps/details";
    void LoadVersion(VersionCallback callback) override;
    // The first version in the page, or "Unknown".
    static std::string FindVersion(std::string_view page);
};

// The iOS store's lookup answer ("resultCount", "results" of "version" and "bundleId").
struct SearchData {
    struct Result {
        std::string Version;
        std::string BundleId;
    };
    int64_t ResultCount = 0;
    std::vector<Result> Results;
    // Throws the JSON reader's error for a malformed answer.
    static SearchData Parse(std::string_view answer);
};

// The iOS store's lookup endpoint, answering JSON.
class AppStoreVersionProvider final : public IStoreVersionProvider {
public:
    static constexpr std::string_view Path = "/lookup";
    void LoadVersion(VersionCallback callback) override;
    // The first result's version; nothing for no result or an unreadable answer.
    static std::optional<std::string> ReadVersion(std::string_view answer);
};

// Elsewhere: the installed version.
class InstalledVersionProvider final : public IStoreVersionProvider {
public:
    void LoadVersion(VersionCallback callback) override;
};

class StoreVersionResultHandler final {
public:
    explicit StoreVersionResultHandler(std::unique_ptr<IStoreVersionProvider> provider);

    bool HasResult() const noexcept { return _hasResult; }
    const std::string& Version() const noexcept { return _version; }
    bool InProgress() const noexcept { return _inProgress; }

    // A missing callback is ignored. Callbacks stay subscribed after a fetch.
    uint64_t AddOnVersionLoaded(VersionCallback callback);
    void LoadAppVersion();

private:
    void OnLoaded(const std::optional<std::string>& version);
    bool _hasResult = false;
    std::string _version;
    bool _inProgress = false;
    std::vector<std::pair<uint64_t, VersionCallback>> _onVersionLoaded;
    uint64_t _nextId = 0;
    std::unique_ptr<IStoreVersionProvider> _provider;
};

class AppVersionValidator final {
public:
    static void LoadVersion(VersionCallback callback);
    // The handler for the running platform's store, made on first use.
    static StoreVersionResultHandler& ResultHandler();
    static std::unique_ptr<IStoreVersionProvider> GetProvider();
    static void Reset();
};

class VersionComparer final {
public:
    // 1 when `version` is newer than the installed one, -1 when older, 0 when the texts are equal.
    // Throws std::invalid_argument for a part that is not a number.
    static int Compare(std::string_view version);
    static int Compare(std::string_view version, std::string_view installed);
};

}  // namespace foundation
