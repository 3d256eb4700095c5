#pragma once
// The services of one video-content template: which lesson to show (every item once in order, then
// random cycles without repeats, the position kept across runs), a play counted for each completed
// lesson, and the close of the template when its flow is closed. Beside them the app-wide provider
// of the contents' download states.

#include "core/progress/progress_system.hpp"
#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/core/event.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screens_manager.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "menu/video/video_content_settings.hpp"
#include "services/assets/assets_types.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <memory>
#include <set>
#include <string>

namespace menu::video {

class VideoContentBridgeHost;

class IVideoItemProvider : public virtual engine::Object {
public:
    // The item to show now; the same for every reader until Advance.
    virtual std::shared_ptr<const VideoItemSettings> Current() = 0;
    // The current item is finished.
    virtual void Advance() = 0;
};

class VideoItemService final : public IVideoItemProvider, public engine::IInitializable {
public:
    using Contracts = engine::ContractList<IVideoItemProvider, engine::IInitializable>;
    static constexpr std::string_view OrderedIndexPrefix = "video_item_ordered_index_";
    static constexpr std::string_view SeenInRandomCyclePrefix = "video_item_random_cycle_seen_";
    static constexpr std::string_view PendingRandomItemPrefix = "video_item_random_pending_";
    static constexpr char SeenSeparator = ',';

    // Throws std::invalid_argument "contentSettings".
    void Construct(std::shared_ptr<VideoContentSettings> contentSettings);
    void Initialize() override;
    // Throw std::logic_error "VideoContent '<id>' has no items configured." for a content without items.
    std::shared_ptr<const VideoItemSettings> Current() override;
    void Advance() override;

private:
    std::shared_ptr<const VideoItemSettings> Peek();
    std::vector<std::string> ReadSeen() const;
    void RequireItems() const;
    const std::vector<std::shared_ptr<VideoItemSettings>>& Items() const { return _contentSettings->ItemsSettings; }

    std::shared_ptr<VideoContentSettings> _contentSettings;
    std::unique_ptr<foundation::PlayerPrefsInt> _orderedIndex;
    std::unique_ptr<foundation::PlayerPrefsString> _seenInRandomCycle;
    std::unique_ptr<foundation::PlayerPrefsString> _pendingRandomItemId;
    std::shared_ptr<const VideoItemSettings> _cached;
};

// Counts a play of the content each time its flow completes.
class VideoContentProgressService final : public virtual engine::Object,
                                          public engine::IInitializable,
                                          public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    // Throws std::invalid_argument naming "screensManager", "contentSettings" or "progressSystem".
    void Construct(engine::Ref<flows::screens::IScreensManager> screensManager,
                   std::shared_ptr<VideoContentSettings> contentSettings,
                   std::shared_ptr<core::progress::IProgressSystem> progressSystem);
    void Initialize() override;
    void Dispose() override;

private:
    engine::Ref<flows::screens::IScreensManager> _screensManager;
    std::shared_ptr<VideoContentSettings> _contentSettings;
    std::shared_ptr<core::progress::IProgressSystem> _progressSystem;
    engine::ListenerId _listener = 0;
};

// Completes the host, once, when the flow is closed.
class VideoContentHostCloseService final : public virtual engine::Object,
                                           public engine::IInitializable,
                                           public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    // Throws std::invalid_argument "host"; the screens manager may be absent.
    void Construct(engine::Ref<VideoContentBridgeHost> host,
                   std::optional<engine::Ref<flows::screens::IScreensManager>> screensManager);
    void Initialize() override;
    void RequestClose();
    void Dispose() override;

private:
    void Unsubscribe();

    engine::Handle<VideoContentBridgeHost> _host;
    engine::Ref<flows::screens::IScreensManager> _screensManager;
    engine::ListenerId _listener = 0;
    bool _isCloseRequested = false;
};

class IVideoContentDownloadingStatusProvider : public virtual engine::Object {
public:
    engine::Event<const std::string&> ContentLoaded;
    // Throws std::invalid_argument "Unknown video content flow: '<id>'" for an id the settings lack.
    virtual services::assets::DownloadStatus GetContentLoadingStatus(const std::string& contentId) = 0;
    virtual void Initialize() = 0;
};

// The contents known at start-up, their download states, and a signal when one has downloaded.
class VideoContentDownloadingStatusProvider final : public IVideoContentDownloadingStatusProvider,
                                                    public engine::IDisposable {
public:
    using Contracts = engine::ContractList<IVideoContentDownloadingStatusProvider, engine::IDisposable>;
    void Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);
    void Initialize() override;
    services::assets::DownloadStatus GetContentLoadingStatus(const std::string& contentId) override;
    void Dispose() override;

private:
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<VideoContentStructureSettings> _settings;
    std::set<std::string> _knownContentIds;
    engine::ListenerId _listener = 0;
};

// Binds the content's settings, read anew for each template from the bound VideoContentContext.
class VideoContentSettingsInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};
class VideoItemServiceInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};
class VideoContentProgressServiceInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};
class VideoContentHostCloseServiceInstaller final : public flows::BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace menu::video
