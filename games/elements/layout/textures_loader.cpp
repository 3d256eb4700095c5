/*
 * Runs each download as a coroutine that fetches an address, decodes the body into a texture and
 * raises either the downloaded or the failed event. Two records steer it: the map of running
 * tasks, which refuses a second start and lets AbortLoading stop them, and the list of finished
 * addresses.
 */
#include "games/elements/layout/textures_loader.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "services/web/rest_api.hpp"

#include <algorithm>

namespace games::layout {
namespace {

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{"Utils", "UI"};
    return tag;
}

engine::Task<> Completed() { co_return; }

}  // namespace

bool TexturesLoader::IsItemDownloaded(const std::string& url) const {
    return !url.empty() && std::ranges::find(_downloadedItems, url) != _downloadedItems.end();
}

engine::Task<> TexturesLoader::DownloadTextureAsync(const std::string& url) {
    if (IsItemInProcess(url)) {
        foundation::DevLog::LogWarning(Tag(), "Item " + url + " is already in download process");
        return Completed();
    }
    // Dropping the old entry keeps an address in the list at most once, and IsItemDownloaded says
    // false until the repeat succeeds.
    if (auto found = std::ranges::find(_downloadedItems, url); found != _downloadedItems.end()) {
        foundation::DevLog::LogWarning(Tag(), "Repeat item downloading: " + url);
        _downloadedItems.erase(found);
    }
    auto routine = DownloadRoutine(url);
    // The routine may have ended (and forgotten itself) inside the call already.
    if (!routine.IsDone()) _itemsProcesses.insert_or_assign(url, routine);
    return routine;
}

engine::Task<> TexturesLoader::DownloadRoutine(std::string url) {
    // The routine can outlive the call that started it, so it owns its `url` and holds this
    // reference in case a handler drops the last outside one.
    engine::Ref<TexturesLoader> keepAlive(this);
    _onDownloadStarted.Raise(url);
    foundation::DevLog::LogMessage(Tag(), "Item downloading started: " + url);
    auto response = co_await services::web::RestAPI::GetAsync(std::make_shared<services::web::Endpoint>(url));
    // Erased before the result events, so a handler may start the same address again without being
    // refused.
    _itemsProcesses.erase(url);
    // No answer is a connection error, a status of 400 or more a protocol error.
    engine::Ref<engine::Texture> texture;
    if (response->StatusCode() != 0 && response->StatusCode() < 400) {
        const auto& body = response->Data();
        try {
            texture = engine::Texture::FromImage(
                engine::Image::Decode(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), url));
        } catch (const engine::ImageError& error) {
            foundation::DevLog::LogWarning(Tag(), error.what());
        }
    }
    if (!texture) {
        foundation::DevLog::LogWarning(Tag(), "Item downloading failed: " + url);
        _onDownloadFailed.Raise(url, DownloadStatusCode::Error);
        co_return;
    }
    // Recorded before the event, so handlers already see the address as downloaded.
    _downloadedItems.push_back(url);
    foundation::DevLog::LogMessage(Tag(), "Item downloading completed: " + url);
    _onTextureDownloaded.Raise(texture, url);
}

void TexturesLoader::AbortLoading() {
    // The map is emptied before anything is stopped, so a handler that starts a new download
    // changes `_itemsProcesses` and not the map being walked.
    auto running = std::move(_itemsProcesses);
    _itemsProcesses.clear();
    for (auto& [url, routine] : running) {
        foundation::CoroutineRunner::StopInvoke(routine);
        _onDownloadStopped.Raise(url);
    }
}

void TexturesLoader::OnDestroyed() {
    AbortLoading();
    engine::Object::OnDestroyed();
}

}  // namespace games::layout
