#pragma once
// A video content offered on the game selection screen: the selector's model follows whether the
// content's download is on the device and launches the content's template when tapped.

#include "menu/game_selection/game_selectors.hpp"
#include "menu/video/video_content_host.hpp"
#include "menu/video/video_content_services.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <memory>

namespace menu::video {

class VideoContentSelectorModel final : public game_selection::SelectorModelBase {
public:
    // Without a download status the content counts as present (it ships with the app).
    VideoContentSelectorModel(std::shared_ptr<const VideoContentSettings> settings,
                              IVideoContentDownloadingStatusProvider* downloads,
                              std::shared_ptr<IVideoContentLauncher> launcher);
    ~VideoContentSelectorModel() override { Dispose(); }

    const std::string& ContentId() const override { return _settings->Id; }
    // Starts the content without waiting for it; a launch that fails is logged.
    void Launch() override;
    void Dispose() override;

private:
    std::shared_ptr<const VideoContentSettings> _settings;
    IVideoContentDownloadingStatusProvider* _downloads;
    std::shared_ptr<IVideoContentLauncher> _launcher;
    engine::ListenerId _listener = 0;
};

// The video contents of "VideoContentStructureSettings", read on first need.
class VideoContentSelectorModels final : public game_selection::IVideoContentSelectorModels {
public:
    static constexpr std::string_view LogTag = "VideoContentSelectors";
    VideoContentSelectorModels(services::remote_configs::IConfigsProvider& configs,
                               std::shared_ptr<VideoContentLauncherFactory> launchers,
                               IVideoContentDownloadingStatusProvider* downloads = nullptr);
    // Throws std::invalid_argument "contentSettings" for an id that no content has.
    engine::Ref<game_selection::ISelectorModel> Create(const std::string& contentId) override;
    // A content of the settings that its launcher can open; settings that cannot be read offer
    // nothing (logged).
    bool CanOffer(const std::string& contentId) override;

private:
    const VideoContentStructureSettings& Structure();

    services::remote_configs::IConfigsProvider& _configs;
    std::shared_ptr<VideoContentLauncherFactory> _launchers;
    IVideoContentDownloadingStatusProvider* _downloads;
    std::shared_ptr<VideoContentStructureSettings> _structure;
};

}  // namespace menu::video
