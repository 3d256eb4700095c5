#pragma once
// Downloads one texture per address, at most one running download per address, and reports each
// download through events. Main thread; the downloads are stepped by the frame loop.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/tasks/task.hpp"

#include <map>
#include <string>
#include <vector>

namespace games::layout {

enum class DownloadStatusCode : int32_t {
    Success = 0,
    GalleryAccessDenied = 1,
    Error = 2,
    DownloadCanceled = 3,
    Loading = 4
};

class ITexturesLoader {
public:
    virtual ~ITexturesLoader() = default;
    // True while any download runs.
    virtual bool IsDownloadInProcess() const = 0;
    virtual engine::Event<std::string, DownloadStatusCode>& OnDownloadFailed() = 0;
    virtual engine::Event<std::string>& OnDownloadStarted() = 0;
    virtual engine::Event<std::string>& OnDownloadStopped() = 0;
    virtual engine::Event<engine::Ref<engine::Texture>, std::string>& OnTextureDownloaded() = 0;
    virtual bool IsItemDownloaded(const std::string& url) const = 0;
    virtual bool IsItemInProcess(const std::string& url) const = 0;
    // Completes when the address's download ends; at once when one runs already.
    virtual engine::Task<> DownloadTextureAsync(const std::string& url) = 0;
    virtual void AbortLoading() = 0;
};

class TexturesLoader final : public engine::Object, public ITexturesLoader {
public:
    bool IsDownloadInProcess() const override { return !_itemsProcesses.empty(); }
    engine::Event<std::string, DownloadStatusCode>& OnDownloadFailed() override { return _onDownloadFailed; }
    engine::Event<std::string>& OnDownloadStarted() override { return _onDownloadStarted; }
    engine::Event<std::string>& OnDownloadStopped() override { return _onDownloadStopped; }
    engine::Event<engine::Ref<engine::Texture>, std::string>& OnTextureDownloaded() override {
        return _onTextureDownloaded;
    }
    // False for an empty address.
    bool IsItemDownloaded(const std::string& url) const override;
    bool IsItemInProcess(const std::string& url) const override { return _itemsProcesses.contains(url); }
    engine::Task<> DownloadTextureAsync(const std::string& url) override;
    // Stops every running download, telling OnDownloadStopped for each.
    void AbortLoading() override;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> DownloadRoutine(std::string url);

    std::map<std::string, engine::Task<>> _itemsProcesses;
    std::vector<std::string> _downloadedItems;
    engine::Event<std::string, DownloadStatusCode> _onDownloadFailed;
    engine::Event<std::string> _onDownloadStarted;
    engine::Event<std::string> _onDownloadStopped;
    engine::Event<engine::Ref<engine::Texture>, std::string> _onTextureDownloaded;
};

}  // namespace games::layout
