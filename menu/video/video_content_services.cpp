/*
 * Chooses lessons and follows the flow for one video template, and tracks downloads for the app.
 * The item service keeps its place in stored preferences: Current picks an item and Advance marks
 * it finished. Two services listen to the screens manager: a completed flow registers progress, a
 * closed one completes the host. The installers bind the template's services, with settings found
 * by the content id in its context. In each service Initialize must follow Construct, as it uses
 * what Construct stored.
 */
#include "menu/video/video_content_services.hpp"

#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "menu/video/video_content_host.hpp"
#include "services/assets/assets_system.hpp"

#include <algorithm>
#include <stdexcept>

namespace menu::video {

using services::assets::DownloadStatus;

void VideoItemService::Construct(std::shared_ptr<VideoContentSettings> contentSettings) {
    if (!contentSettings) throw std::invalid_argument("contentSettings");
    _contentSettings = std::move(contentSettings);
}

// Each key ends with the content id, so every content keeps its own position. The ordered index
// holds the last finished item, and -1 stands for none.
void VideoItemService::Initialize() {
    const std::string& id = _contentSettings->Id;
    _orderedIndex = std::make_unique<foundation::PlayerPrefsInt>(std::string(OrderedIndexPrefix) + id, -1);
    _seenInRandomCycle = std::make_unique<foundation::PlayerPrefsString>(std::string(SeenInRandomCyclePrefix) + id, "");
    _pendingRandomItemId =
        std::make_unique<foundation::PlayerPrefsString>(std::string(PendingRandomItemPrefix) + id, "");
}

void VideoItemService::RequireItems() const {
    if (Items().empty()) throw std::logic_error("VideoContent '" + _contentSettings->Id + "' has no items configured.");
}

std::shared_ptr<const VideoItemSettings> VideoItemService::Current() {
    // Peek may draw at random and write preferences, so its pick is held until Advance clears it
    // and every reader gets the same item.
    if (!_cached) _cached = Peek();
    return _cached;
}

// Splits the stored list at commas and skips empty pieces: "a,b" gives a and b, and an empty text
// gives an empty list. An id must not contain a comma, or it would come back as two.
std::vector<std::string> VideoItemService::ReadSeen() const {
    std::vector<std::string> seen;
    const std::string& text = _seenInRandomCycle->Value();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(SeenSeparator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) seen.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return seen;
}

std::shared_ptr<const VideoItemSettings> VideoItemService::Peek() {
    RequireItems();
    // With three items, a stored -1 gives 0, the first item, and a stored 2 gives 3, which is past
    // the end and leads to the random cycles. If the list has since grown, the ordered pass
    // resumes at index 3. The max turns a stored value below -1 into the first item.
    int next = std::max(_orderedIndex->Value() + 1, 0);
    if (next < static_cast<int>(Items().size())) return Items()[static_cast<size_t>(next)];

    // A pick already drawn but not finished is shown again, even after a restart. If its id has
    // left the settings, a new one is drawn below.
    const std::string& pending = _pendingRandomItemId->Value();
    if (!pending.empty())
        for (const auto& item : Items())
            if (item && item->Id == pending) return item;

    auto seen = ReadSeen();
    std::vector<std::shared_ptr<VideoItemSettings>> candidates;
    for (const auto& item : Items())
        if (item && std::find(seen.begin(), seen.end(), item->Id) == seen.end()) candidates.push_back(item);
    if (candidates.empty()) {
        // The cycle is over: every item may come again.
        _seenInRandomCycle->SetValue("");
        for (const auto& item : Items())
            if (item) candidates.push_back(item);
    }
    if (candidates.empty())
        throw std::logic_error("VideoContent '" + _contentSettings->Id + "' has no items configured.");
    auto pick = candidates[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(candidates.size())))];
    _pendingRandomItemId->SetValue(pick->Id);
    return pick;
}

void VideoItemService::Advance() {
    _cached = nullptr;
    RequireItems();
    // Uses the same bound as Peek, so both agree on the phase. With three items, a stored 1
    // becomes 2 and the ordered pass is done; the next call goes on to the random part.
    if (_orderedIndex->Value() + 1 < static_cast<int>(Items().size())) {
        _orderedIndex->SetValue(std::max(_orderedIndex->Value() + 1, 0));
        return;
    }
    std::string pending = _pendingRandomItemId->Value();
    // Nothing was drawn since the last Advance, so no item counts as seen.
    if (pending.empty()) return;
    auto seen = ReadSeen();
    if (std::find(seen.begin(), seen.end(), pending) == seen.end()) seen.push_back(pending);
    std::string joined;
    for (const auto& id : seen) {
        if (!joined.empty()) joined += SeenSeparator;
        joined += id;
    }
    _seenInRandomCycle->SetValue(joined);
    _pendingRandomItemId->SetValue("");
}

void VideoContentProgressService::Construct(engine::Ref<flows::screens::IScreensManager> screensManager,
                                            std::shared_ptr<VideoContentSettings> contentSettings,
                                            std::shared_ptr<core::progress::IProgressSystem> progressSystem) {
    if (!screensManager) throw std::invalid_argument("screensManager");
    if (!contentSettings) throw std::invalid_argument("contentSettings");
    if (!progressSystem) throw std::invalid_argument("progressSystem");
    _screensManager = std::move(screensManager);
    _contentSettings = std::move(contentSettings);
    _progressSystem = std::move(progressSystem);
}

void VideoContentProgressService::Initialize() {
    // The handler captures this, so Dispose must remove it before the service goes away. One
    // template can register several plays, one for each completed flow.
    _listener = _screensManager->FlowCompleted.Add(this, [this] {
        _progressSystem->RegisterProgress(core::progress::ProgressKey(
            _contentSettings->Id, core::progress::ProgressType::GamePlayedWithLevelComplete, "Games"));
    });
}

void VideoContentProgressService::Dispose() {
    if (_listener != 0) _screensManager->FlowCompleted.Remove(_listener);
    _listener = 0;
}

void VideoContentHostCloseService::Construct(
    engine::Ref<VideoContentBridgeHost> host,
    std::optional<engine::Ref<flows::screens::IScreensManager>> screensManager) {
    if (!host) throw std::invalid_argument("host");
    _host = engine::Handle<VideoContentBridgeHost>(host.Raw());
    if (screensManager) _screensManager = std::move(*screensManager);
}

void VideoContentHostCloseService::Initialize() {
    _isCloseRequested = false;
    if (_screensManager) _listener = _screensManager->FlowClosed.Add(this, [this] { RequestClose(); });
}

// The flag is set before the host starts completing, so a further request returns at once instead
// of completing it twice. A host that has already gone is skipped.
void VideoContentHostCloseService::RequestClose() {
    if (_isCloseRequested) return;
    _isCloseRequested = true;
    Unsubscribe();
    if (auto* host = _host.TryGet()) foundation::FrameTaskExtensions::Run(host->CompleteAsync());
}

void VideoContentHostCloseService::Unsubscribe() {
    if (_listener != 0 && _screensManager) _screensManager->FlowClosed.Remove(_listener);
    _listener = 0;
}

void VideoContentHostCloseService::Dispose() { Unsubscribe(); }

void VideoContentDownloadingStatusProvider::Construct(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider) {
    if (!configsProvider) throw std::invalid_argument("configsProvider");
    _configsProvider = std::move(configsProvider);
}

void VideoContentDownloadingStatusProvider::Initialize() {
    if (!_settings)
        _settings = _configsProvider->GetConfig<VideoContentStructureSettings>(VideoContentStructureSettings::Key);
    for (const auto& content : _settings->ContentsSettings)
        if (content) _knownContentIds.insert(content->Id);
    if (_listener != 0) return;
    _listener = services::assets::AssetsSystem::OnAssetDownloadStateChanged().Add(
        this, [this](const std::string& key, DownloadStatus status) {
            // A content's id doubles as its asset key, so the key is matched against the known ids
            // and passed on unchanged as the content id.
            if (status == DownloadStatus::Loaded && _knownContentIds.contains(key)) ContentLoaded.Raise(key);
        });
}

DownloadStatus VideoContentDownloadingStatusProvider::GetContentLoadingStatus(const std::string& contentId) {
    // Before Initialize the set is empty, so every id is refused.
    if (!_knownContentIds.contains(contentId))
        throw std::invalid_argument("Unknown video content flow: '" + contentId + "'");
    return services::assets::AssetsSystem::GetAssetDownloadStatus(contentId);
}

void VideoContentDownloadingStatusProvider::Dispose() {
    if (_listener != 0) services::assets::AssetsSystem::OnAssetDownloadStateChanged().Remove(_listener);
    _listener = 0;
}

void VideoContentSettingsInstaller::InstallBindings() {
    // Created with the container rather than on first use, so an empty or unknown content id
    // throws at the template's start.
    RootContainer()
        .Bind<std::shared_ptr<VideoContentSettings>>()
        .FromMethod([](engine::Container& container) {
            auto context = container.Resolve<VideoContentContext>();
            if (context.ContentId().empty()) throw std::logic_error("VideoContentContext has no ContentId configured.");
            auto structure = container.Resolve<std::shared_ptr<services::remote_configs::IConfigsProvider>>()
                                 ->GetConfig<VideoContentStructureSettings>(VideoContentStructureSettings::Key);
            auto found = structure->FindContentSettings(context.ContentId());
            if (!found)
                throw std::logic_error("VideoContentSettings '" + context.ContentId() +
                                       "' not found in VideoContentStructureSettings.");
            return found;
        })
        .AsSingle()
        .NonLazy();
}

void VideoItemServiceInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<VideoItemService>().AsSingle().NonLazy();
}

void VideoContentProgressServiceInstaller::InstallBindings() {
    // NonLazy matters here: the contracts are only the two lifecycle interfaces, so no other class
    // would ask for this service and cause it to be made.
    RootContainer().BindInterfacesTo<VideoContentProgressService>().AsSingle().NonLazy();
}

void VideoContentHostCloseServiceInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<VideoContentHostCloseService>().AsSingle().NonLazy();
}

}  // namespace menu::video
