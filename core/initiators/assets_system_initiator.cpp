/*
 * Initializes the shared AssetsSystem, clears its cache when the settings call for it, updates the
 * catalogs and downloads asset groups. If the version status is known by then, InitializeAsync
 * waits for the pre-download keys and leaves the auto-loadable ones running in the background.
 * Otherwise it returns, and OnVersionStatusChanged starts the background download later. The key
 * lists are stored before either path because both read them. Outcomes are reported as analytics
 * events, one for each group and one for each priority key.
 */
#include "core/initiators/assets_system_initiator.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/regex/regex.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/assets/addressables_management.hpp"
#include "services/assets/assets_group_provider.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace core::initiators {

using foundation::DevLog;
using services::assets::DownloadStatus;
using services::assets::VersionStatus;

namespace {

const foundation::Regex& VersionPattern() {
    static const foundation::Regex pattern(R"([0-9]+\.[0-9]+(?:\.[0-9]+){0,2})");
    return pattern;
}

// Two to four dot-separated numbers, each fitting 32 bits.
bool ParsesAsVersion(const std::string& text) {
    // The loop also runs when start equals the size, which catches a trailing dot: "1." leaves an
    // empty second part and is refused, while "1.2" ends with two parts.
    size_t start = 0;
    int parts = 0;
    while (start <= text.size()) {
        size_t end = text.find('.', start);
        if (end == std::string::npos) end = text.size();
        int32_t value = 0;
        auto [ptr, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // The error covers overflow, so a part such as 4294967296 is refused; the pointer check
        // refuses a part with other characters after its digits, such as "3a".
        if (error != std::errc() || ptr != text.data() + end || end == start) return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2 && parts <= 4;
}

std::string GroupPath() {
    return fmt::format("{}/{}", AssetsSystemInitiator::MainDirectory, AssetsSystemInitiator::GroupFolder);
}

}  // namespace

AssetsSystemInitiator::AssetsSystemInitiator(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             engine::Ref<services::assets::ContentSystem> content)
    : _connectionChecker(connectionChecker) {
    // Created before the downloader, which shares it.
    _groupProvider = std::make_shared<services::assets::AssetsGroupProvider>(GroupPath());
    _source = engine::New<services::assets::AddressablesAssetsSource>(content, connectionChecker);
    _downloader = engine::New<services::assets::AddressablesAssetsDownloader>(content, _groupProvider);
    _loader = engine::New<services::assets::AddressablesAssetsLoader>(content);
    _instantiater = engine::New<services::assets::AddressablesAssetsInstantiater>(content);
}

AssetsSystemInitiator::AssetsSystemInitiator(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             engine::Ref<services::assets::IAssetsSource> source,
                                             engine::Ref<services::assets::IAssetsDownloader> downloader,
                                             engine::Ref<services::assets::IAssetsLoader> loader,
                                             engine::Ref<services::assets::IAssetsInstantiater> instantiater,
                                             std::shared_ptr<services::assets::IAssetsGroupProvider> groupProvider)
    : _connectionChecker(std::move(connectionChecker)),
      _source(std::move(source)),
      _downloader(std::move(downloader)),
      _loader(std::move(loader)),
      _instantiater(std::move(instantiater)),
      _groupProvider(std::move(groupProvider)) {}

// Decides whether the updated content applies to this app version; nullopt means that it is left
// out.
std::optional<services::assets::UpdatedContentSettings> AssetsSystemInitiator::EffectiveUpdatedContent(
    const std::optional<services::assets::AssetsSystemSettings>& settings, const std::string& appVersion) {
    if (!settings) return std::nullopt;
    const auto& updated = settings->UpdatedContent;
    if (!settings->ValidateUpdateContentPathVersion || !updated || updated->Path.empty()) return updated;
    const auto& tag = foundation::LogTags::AssetsSystem();
    auto match = VersionPattern().Match(updated->Path);
    if (match && ParsesAsVersion(match->Value())) {
        // Compared as text, so a path with "1.2" does not match app version "1.2.0" and is
        // skipped.
        if (match->Value() != appVersion) {
            DevLog::LogMessage(tag,
                               fmt::format("UpdatedContent path version '{}' does not match app version '{}', skipping",
                                           match->Value(), appVersion));
            return std::nullopt;
        }
        DevLog::LogMessage(tag,
                           fmt::format("UpdatedContent path version matches app version ({}), applying", appVersion));
        return updated;
    }
    // Also reached when the pattern matched but a number did not fit 32 bits.
    DevLog::LogMessage(tag,
                       fmt::format("UpdatedContent path '{}' has no parseable version, applying as is", updated->Path));
    return updated;
}

engine::Task<> AssetsSystemInitiator::InitializeAsync(std::optional<services::assets::AssetsSystemSettings> settings) {
    co_await services::assets::AssetsSystem::Initialize(
        _source, _downloader, _loader, _instantiater, _groupProvider,
        EffectiveUpdatedContent(settings, foundation::AppInfo::Version()));
    _priorityKeys =
        settings ? settings->PriorityDownloadKeys.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    _preDownloadKeys =
        settings ? settings->PreDownloadKeys.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    // Clears after an app update, and also while _cacheCleared still reads false, so an
    // installation that has not yet been cleared gets it without an update. It comes before the
    // catalogs and downloads so that nothing they fetch is thrown away.
    if (settings && settings->ClearCachedAssetsWhenUpdateApp &&
        (foundation::AppState::IsVersionUpdated() || !_cacheCleared.Value())) {
        _cacheCleared.SetValue(true);
        DevLog::LogMessage(foundation::LogTags::AssetsSystem(), "Clear all cached asset after update app version");
        co_await services::assets::AssetsSystem::ClearAllCachedAssetAsync();
    }
    co_await services::assets::AssetsSystem::UpdateCatalogs();
    auto status = _source->GetVersionStatus();
    if (status != VersionStatus::UpdateAvailable && status != VersionStatus::NoUpdates) {
        // Keeps a repeated InitializeAsync from subscribing twice while the first wait is still
        // open.
        if (!_waitingForVersion) {
            _waitingForVersion = true;
            _source->OnVersionStatusChanged().Add(this, &AssetsSystemInitiator::OnVersionStatusChanged);
        }
        co_return;
    }
    co_await DownloadAsync(_preDownloadKeys, "pre-loadable");
    // Not awaited, so the start does not wait for these downloads. The coroutine uses this
    // object's members, so the object has to outlive it.
    foundation::FrameTaskExtensions::Run(DownloadAsync(AutoLoadableKeys(), "auto-loadable"));
}

void AssetsSystemInitiator::OnVersionStatusChanged(VersionStatus status) {
    // Keeps the subscription, so a later status can still start the download. Any other status
    // ends the wait, and the download starts once.
    if (status == VersionStatus::Failure) return;
    _waitingForVersion = false;
    _source->OnVersionStatusChanged().Remove(this, &AssetsSystemInitiator::OnVersionStatusChanged);
    foundation::FrameTaskExtensions::Run(DownloadAsync(AutoLoadableKeys(), "auto-loadable"));
}

// Priority keys come first and duplicates are dropped: priority b with group keys a, b gives b, a.
// Without groups only the priority keys remain.
std::vector<std::string> AssetsSystemInitiator::AutoLoadableKeys() const {
    std::vector<std::string> keys;
    auto add = [&](const std::string& key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    };
    for (const auto& key : _priorityKeys) add(key);
    if (auto groups = _groupProvider->GetGroups(true))
        for (const auto& group : *groups)
            for (const auto& key : group->Keys()) add(key);
    return keys;
}

// The bool tells the retry helper whether to stop, while the shared status lets DownloadAsync see
// how the last attempt ended.
engine::Task<bool> AssetsSystemInitiator::AttemptAsync(std::string key, std::shared_ptr<DownloadStatus> status) {
    *status = co_await services::assets::AssetsSystem::DownloadAssetAsync(key);
    co_return *status == DownloadStatus::Loaded;
}

// Takes its arguments by value because the coroutine can outlive the caller's temporaries. An
// empty list sends no event.
engine::Task<> AssetsSystemInitiator::DownloadAsync(std::vector<std::string> keys, std::string groupName) {
    if (keys.empty()) co_return;
    const auto& tag = foundation::LogTags::AssetsSystem();
    DevLog::LogMessage(tag, "Start download " + groupName);
    int failed = 0;
    for (const auto& key : keys) {
        // Ends the whole group: earlier keys are already downloaded, later ones are not tried, and
        // the group's event is not sent.
        if (key.empty()) throw std::invalid_argument("Key cannot be null for download!");
        // New for each key. It stays None if no attempt was made, and that counts as failed.
        auto last = std::make_shared<DownloadStatus>(DownloadStatus::None);
        co_await services::web::ConnectionCheckerExtensions::ContinuousSuccessAsync(
            _connectionChecker, [key, last](engine::CancellationToken) { return AttemptAsync(key, last); },
            RepeatAfterSeconds, RetryCount, {});
        bool loaded = *last == DownloadStatus::Loaded;
        if (!loaded) ++failed;
        if (std::find(_priorityKeys.begin(), _priorityKeys.end(), key) != _priorityKeys.end())
            integrations::Statistic::Send(std::string(DownloadEvent),
                                          {{"group", key}, {"status", loaded ? "loaded" : "failed"}});
    }
    DevLog::LogMessage(tag, "Complete download " + groupName);
    // One failed key marks the whole group as failed: with one of three failing, the status is
    // "failed" and failed_keys_count is 1. The count is left out when all loaded.
    integrations::EventData data{{"group", groupName}, {"status", failed > 0 ? "failed" : "loaded"}};
    if (failed > 0) data["failed_keys_count"] = failed;
    integrations::Statistic::Send(std::string(DownloadEvent), data);
}

}  // namespace core::initiators
