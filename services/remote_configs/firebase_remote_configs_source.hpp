#pragma once
// The source of priority 1: records already resolved, then the remote-config service's value for
// the key, then the shipped defaults. Start-up fetches once, waiting at most the configured
// time-out, and reports the outcome as a FetchResult.

#include "services/remote_configs/default_configs_source.hpp"
#include "services/remote_configs/remote_configs_bridge.hpp"
#include "services/remote_configs/remote_settings_service.hpp"

#include <atomic>

namespace services::remote_configs {

class FirebaseRemoteConfigsSource final : public DefaultConfigsSource {
public:
    // Throws std::invalid_argument "defaultConfigSource can`t be null" or
    // "firebaseRemoteConfigsLoadingBridge can`t be null".
    FirebaseRemoteConfigsSource(std::shared_ptr<IConfigSource> defaultConfigSource,
                                engine::Ref<IFirebaseRemoteConfigsLoadingBridge> bridge, bool enableRemoteFetching);

    engine::Task<> InitializeAsync();
    bool IsFetchSuccess() const { return _enableRemoteFetching && _loadingBridge->IsFetchSuccess(); }
    engine::Event<const FetchResult&>& OnFetchCompleted() { return *_onFetchCompleted; }

    std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) override;
    // What the source falls back to where the service has no value: the shipped defaults.
    const std::shared_ptr<IConfigSource>& DefaultConfigSource() const noexcept { return _defaultConfigSource; }
    // The remote-config service's values as it holds them now, key to text.
    std::map<std::string, std::string> RemoteValues() const { return _loadingBridge->GetAllValues(); }

private:
    std::shared_ptr<IConfigSource> _defaultConfigSource;
    engine::Ref<IFirebaseRemoteConfigsLoadingBridge> _loadingBridge;
    bool _enableRemoteFetching;
    // Shared with the start-up fetch, which may outlive a source dropped meanwhile.
    std::shared_ptr<engine::Event<const FetchResult&>> _onFetchCompleted;
};

// The bridge over the service's client. The wait of FetchAsync is 50 steps of a fiftieth of the
// time-out on the frame loop's real time.
class FirebaseRemoteConfigsLoadingBridgeSDK final : public IFirebaseRemoteConfigsLoadingBridge {
public:
    static constexpr int WaitSteps = 50;

    FirebaseRemoteConfigsLoadingBridgeSDK(engine::Ref<RemoteSettingsService> service,
                                          std::chrono::seconds cacheExpiration, std::chrono::seconds fetchTimeOut);

    bool IsFetchSuccess() const override { return _isFetchSuccess; }
    engine::Event<const FetchResult&>& OnFetchCompleted() override { return _onFetchCompleted; }
    engine::Task<> FetchAsync() override;
    std::string GetConfigValue(const std::string& key) override { return _service->GetValue(key); }
    std::map<std::string, std::string> GetAllValues() override { return _service->AllValues(); }

private:
    engine::Task<> CompleteFetchAsync(engine::Task<> fetch, double startSeconds);

    engine::Ref<RemoteSettingsService> _service;
    std::chrono::seconds _cacheExpiration;
    std::chrono::seconds _fetchTimeOut;
    bool _isFetchSuccess = false;
    bool _isFetchCompleted = false;
    std::atomic<bool> _isTimeOut{false};
    engine::Event<const FetchResult&> _onFetchCompleted;
};

}  // namespace services::remote_configs
