/*
 * Resolves settings records from fetched values with the shipped defaults behind them, and runs
 * the start-up fetch that supplies those values. InitializeAsync hands the bridge and the shared
 * event to StartUpFetch, which links the bridge's completion event to the source's own and then
 * awaits the bridge. The SDK bridge splits the fetch in two: CompleteFetchAsync runs detached,
 * records the outcome and raises the event, while FetchAsync polls for that outcome and activates
 * the values. The two halves meet only in the bridge's flags.
 */
#include "services/remote_configs/firebase_remote_configs_source.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"

namespace services::remote_configs {
namespace {

using foundation::DevLog;
using foundation::FormatExtension;

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Configs(), foundation::LogTags::Firebase()};
    return tag;
}

// The arguments come by value so that the coroutine keeps them in its own frame; it touches no
// member of the source while it is suspended.
engine::Task<> StartUpFetch(engine::Ref<IFirebaseRemoteConfigsLoadingBridge> bridge, bool enabled,
                            std::shared_ptr<engine::Event<const FetchResult&>> completed) {
    DevLog::LogMessage(Tag(), "Initialization started. Remote configs fetch is: " +
                                  (enabled ? FormatExtension::Green("Enabled") : FormatExtension::Red("Disabled")));
    if (!enabled) {
        if (completed->Count() > 0)
            completed->Raise(FetchResult{0, 0, false, "Disabled", "fetch_disabled_in_settings", 0});
        co_return;
    }
    // The handler stays in the bridge's event, so it holds the source's event weakly and does
    // nothing once that is gone. It is added before FetchAsync, or an early completion would be
    // missed. Two enabled runs on one bridge would add two handlers and report a result twice.
    std::weak_ptr<engine::Event<const FetchResult&>> forward = completed;
    bridge->OnFetchCompleted().Add([forward](const FetchResult& result) {
        if (auto event = forward.lock(); event && event->Count() > 0) event->Raise(result);
    });
    co_await bridge->FetchAsync();
    DevLog::LogMessage(Tag(), "Initialization ended");
}

double NowSeconds() {
    auto now = foundation::AppInfo::Clock().UtcNow();
    return std::chrono::duration<double>(now.time_since_epoch()).count();
}

}  // namespace

FirebaseRemoteConfigsSource::FirebaseRemoteConfigsSource(std::shared_ptr<IConfigSource> defaultConfigSource,
                                                         engine::Ref<IFirebaseRemoteConfigsLoadingBridge> bridge,
                                                         bool enableRemoteFetching)
    : DefaultConfigsSource({}, foundation::LogTags::Firebase()),
      _defaultConfigSource(std::move(defaultConfigSource)),
      _loadingBridge(std::move(bridge)),
      _enableRemoteFetching(enableRemoteFetching),
      _onFetchCompleted(std::make_shared<engine::Event<const FetchResult&>>()) {
    // The member is tested, not the parameter, which std::move has already emptied.
    if (!_defaultConfigSource) throw std::invalid_argument("defaultConfigSource can`t be null");
    if (!_loadingBridge) throw std::invalid_argument("firebaseRemoteConfigsLoadingBridge can`t be null");
}

engine::Task<> FirebaseRemoteConfigsSource::InitializeAsync() {
    return StartUpFetch(_loadingBridge, _enableRemoteFetching, _onFetchCompleted);
}

// A record found in the defaults is returned but not stored here, so a later call asks the bridge
// again and can pick up a value activated meanwhile.
std::shared_ptr<void> FirebaseRemoteConfigsSource::TryGetConfigValue(const std::string& key, const ConfigType& type) {
    if (auto cached = DefaultConfigsSource::TryGetConfigValue(key, type)) return cached;
    auto record = TryDeserializeValue(key, _loadingBridge->GetConfigValue(key), type);
    if (!record) return _defaultConfigSource->TryGetConfigValue(key, type);
    // Nested records are resolved through this same source. This runs before the record is stored,
    // so a throw leaves no half-filled record in _data.
    if (type.initializeNested) type.initializeNested(record.get(), *this);
    _data.insert_or_assign(key, TypedConfig{type.type, record});
    return record;
}

FirebaseRemoteConfigsLoadingBridgeSDK::FirebaseRemoteConfigsLoadingBridgeSDK(engine::Ref<RemoteSettingsService> service,
                                                                             std::chrono::seconds cacheExpiration,
                                                                             std::chrono::seconds fetchTimeOut)
    : _service(std::move(service)), _cacheExpiration(cacheExpiration), _fetchTimeOut(fetchTimeOut) {}

engine::Task<> FirebaseRemoteConfigsLoadingBridgeSDK::FetchAsync() {
    // Values of an earlier successful fetch are activated first, so they are usable even when the
    // new fetch fails or runs over. A failure here is logged and the new fetch still starts.
    if (_service->Info().lastFetchStatus == LastFetchStatus::Success) {
        try {
            co_await _service->ActivateAsync();
            DevLog::LogMessage(Tag(), "Activated previously fetched remote configs");
        } catch (const std::exception& error) {
            DevLog::LogException(std::make_exception_ptr(
                std::runtime_error(fmt::format("Failed activate previous fetched configs: {}", error.what()))));
        }
    }
    // Converted to milliseconds before the division: 3 seconds give 3000 / 50 = 60 ms a step,
    // where whole seconds would give 0.
    auto step = std::chrono::milliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(_fetchTimeOut).count() /
                                          WaitSteps);
    // Both flags are cleared before the fetch starts; a later reset could wipe the outcome of a
    // fetch that completes at once.
    _isTimeOut = false;
    _isFetchCompleted = false;
    CompleteFetchAsync(_service->FetchAsync(_cacheExpiration), NowSeconds()).Forget();
    for (int index = 0; index < WaitSteps; ++index) {
        co_await engine::DelayUnscaled(static_cast<float>(step.count()) / 1000.0f);
        if (_isFetchCompleted) {
            if (_isFetchSuccess) {
                co_await _service->ActivateAsync();
                DevLog::LogMessage(Tag(), "Fetched remote configs activated");
            }
            co_return;
        }
    }
    // The fetch itself goes on. When it ends, its result carries IsTimeOut as true, and its values
    // wait for a later FetchAsync to activate them.
    _isTimeOut = true;
    DevLog::LogMessage(Tag(), "Fetched time out reached");
}

engine::Task<> FirebaseRemoteConfigsLoadingBridgeSDK::CompleteFetchAsync(engine::Task<> fetch, double startSeconds) {
    // The error is kept instead of passed on, because the task is detached: the flags and the
    // event below must still be reached, or the wait would run to its time-out.
    std::exception_ptr failure;
    try {
        co_await fetch;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    FetchInfo info = _service->Info();
    bool success = !failure && info.lastFetchStatus == LastFetchStatus::Success;
    // Set before the event is raised, so a listener that asks IsFetchSuccess gets this outcome.
    // The fetched values may not be active yet at that point.
    _isFetchCompleted = true;
    _isFetchSuccess = success;
    DevLog::LogMessage(Tag(), "Remote configs fetch completed with: " +
                                  (success ? FormatExtension::Green("Success")
                                           : FormatExtension::Red(std::string(EnumName(info.lastFetchStatus)))));
    if (failure) DevLog::LogException(Tag(), failure);
    double now = NowSeconds();
    FetchResult result;
    result.FetchTime = now - startSeconds;
    result.FetchTimeOut = static_cast<double>(_fetchTimeOut.count());
    result.IsTimeOut = _isTimeOut;
    result.FetchStatus = failure ? "Failure" : std::string(EnumName(info.lastFetchStatus));
    result.FetchFailureReason = std::string(EnumName(info.lastFetchFailureReason));
    // Both times universal: the end of throttling is the service's, now is the clock's.
    result.LeftThrottlingTime = now - std::chrono::duration<double>(info.throttledEndTime.time_since_epoch()).count();
    if (_onFetchCompleted.Count() > 0) _onFetchCompleted.Raise(result);
}

}  // namespace services::remote_configs
