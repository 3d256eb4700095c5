/*
 * Offers video contents for selection: the factory finds a content by id in the remote settings
 * and pairs it with a launcher, and the model it makes reports whether the download is present and
 * starts the launch. The settings are read once and then kept. CanOffer turns failures into false,
 * while Create throws. A model made before its download has finished listens for the loaded signal
 * until that arrives or the model is disposed.
 */
#include "menu/video/video_content_selectors.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace menu::video {

VideoContentSelectorModel::VideoContentSelectorModel(std::shared_ptr<const VideoContentSettings> settings,
                                                     IVideoContentDownloadingStatusProvider* downloads,
                                                     std::shared_ptr<IVideoContentLauncher> launcher)
    : _settings(std::move(settings)), _downloads(downloads), _launcher(std::move(launcher)) {
    if (!_settings) throw std::invalid_argument("contentSettings");
    if (!_launcher) throw std::invalid_argument("launcher");
    // A null provider leaves _listener at 0, so Dispose has nothing to remove.
    if (!_downloads) {
        SetIsContentLoaded(true);
        return;
    }
    SetIsContentLoaded(_downloads->GetContentLoadingStatus(_settings->Id) == services::assets::DownloadStatus::Loaded);
    if (IsContentLoaded()) return;
    // Only a content still missing subscribes. One matching signal is all the model needs, so the
    // handler drops its own subscription; signals for other ids are passed over.
    _listener = _downloads->ContentLoaded.Add(this, [this](const std::string& contentId) {
        if (contentId != _settings->Id) return;
        SetIsContentLoaded(true);
        Dispose();
    });
}

void VideoContentSelectorModel::Launch() { foundation::FrameTaskExtensions::Run(_launcher->LaunchAsync(_settings)); }

void VideoContentSelectorModel::Dispose() {
    // Zeroing the id makes a second call do nothing, which matters because the loaded handler and
    // the destructor both call this.
    if (_listener != 0 && _downloads) _downloads->ContentLoaded.Remove(_listener);
    _listener = 0;
}

VideoContentSelectorModels::VideoContentSelectorModels(services::remote_configs::IConfigsProvider& configs,
                                                       std::shared_ptr<VideoContentLauncherFactory> launchers,
                                                       IVideoContentDownloadingStatusProvider* downloads)
    : _configs(configs), _launchers(std::move(launchers)), _downloads(downloads) {
    if (!_launchers) throw std::invalid_argument("launcherFactory");
}

const VideoContentStructureSettings& VideoContentSelectorModels::Structure() {
    // A read that throws leaves _structure empty, so the next call tries again.
    if (!_structure) _structure = _configs.GetConfig<VideoContentStructureSettings>(VideoContentStructureSettings::Key);
    return *_structure;
}

bool VideoContentSelectorModels::CanOffer(const std::string& contentId) {
    try {
        auto settings = Structure().FindContentSettings(contentId);
        if (settings && _launchers->CanLaunch(*settings)) return true;
        foundation::DevLog::LogWarning(LogTag, "Video content '" + contentId + "' cannot be launched; not offered.");
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(LogTag, std::string("Video contents cannot be offered: ") + error.what());
    }
    return false;
}

engine::Ref<game_selection::ISelectorModel> VideoContentSelectorModels::Create(const std::string& contentId) {
    auto settings = Structure().FindContentSettings(contentId);
    if (!settings) throw std::invalid_argument("contentSettings");
    std::shared_ptr<IVideoContentLauncher> launcher = _launchers->Create(settings);
    return engine::New<VideoContentSelectorModel>(settings, _downloads, std::move(launcher));
}

}  // namespace menu::video
