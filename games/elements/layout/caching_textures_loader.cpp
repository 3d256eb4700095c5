/*
 * Delivers sprites for addresses from memory, from a disk folder or by download, and announces
 * each through one event. LoadTexture picks the source; the download handlers then save, store and
 * announce the result, or wait for the connection to return and try again. The list of addresses
 * in loading ties these together: it suppresses repeated requests, and a finished or failed
 * download that is not on it is ignored. Dispose has to undo every subscription, as the handlers
 * refer to this object.
 */
#include "games/elements/layout/caching_textures_loader.hpp"

#include "foundation/app_state/app_state.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/layout/stable_hash.hpp"

#include <algorithm>

namespace games::layout {

CachingTexturesLoader::CachingTexturesLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             const std::string& mainFolderName, bool cacheDownloaded,
                                             bool autoRetryDownload)
    : CachingTexturesLoader(std::move(connectionChecker), foundation::PersistentData::Folder(), mainFolderName,
                            cacheDownloaded, autoRetryDownload) {}

CachingTexturesLoader::CachingTexturesLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                             const std::filesystem::path& savePath, const std::string& mainFolderName,
                                             bool cacheDownloaded, bool autoRetryDownload)
    : SavePath(savePath / mainFolderName),
      _texturesLoader(engine::New<TexturesLoader>()),
      _cacheDownloaded(cacheDownloaded),
      _autoRetryDownload(autoRetryDownload),
      _connectionChecker(std::move(connectionChecker)) {
    _texturesLoader->OnTextureDownloaded().Add(this, &CachingTexturesLoader::OnTextureDownloaded);
    _texturesLoader->OnDownloadStopped().Add(this, &CachingTexturesLoader::OnDownloadStopped);
    _texturesLoader->OnDownloadFailed().Add(this, &CachingTexturesLoader::OnDownloadFailed);
}

std::filesystem::path CachingTexturesLoader::CacheFile(const std::string& url) const {
    // The address is hashed into a file name, since it may hold characters a path cannot. Changing
    // the hash would orphan the files already saved.
    return SavePath / StableHashText(url);
}

void CachingTexturesLoader::LoadTexture(const std::string& url) {
    // A request already under way is not repeated; its sprite will come through the event.
    if (std::ranges::find(_urlsInLoading, url) != _urlsInLoading.end()) return;
    engine::Ref<engine::Sprite> sprite;
    if (TryToGetLoadedTexture(url, sprite)) {
        // Sprites held in memory, like those on disk below, are announced before this call
        // returns, so listeners must be subscribed first.
        _spriteLoaded.Raise(url, sprite);
        return;
    }
    if (_cacheDownloaded && std::filesystem::exists(CacheFile(url))) {
        auto texture = engine::Texture::FromImage(engine::Image::Load(CacheFile(url)), {.mipmaps = false});
        AddSprite(url, std::move(texture));
        return;
    }
    if (_texturesLoader->IsItemInProcess(url)) return;
    // Listed before the download starts, because the completion handlers drop addresses they do
    // not find here.
    _urlsInLoading.push_back(url);
    _texturesLoader->DownloadTextureAsync(url).Forget();
}

void CachingTexturesLoader::LoadSprites(const std::vector<std::string>& urls) {
    for (const auto& url : urls) LoadTexture(url);
}

bool CachingTexturesLoader::TryToGetLoadedTexture(const std::string& url, engine::Ref<engine::Sprite>& sprite) const {
    auto found = std::ranges::find(_sprites, url, &decltype(_sprites)::value_type::first);
    // The output is overwritten on a miss too, so a caller's earlier sprite does not survive a
    // failed lookup.
    sprite = found == _sprites.end() ? engine::Ref<engine::Sprite>() : found->second;
    return found != _sprites.end();
}

bool CachingTexturesLoader::TryToGetLoadedTexture(const std::string& url, engine::Ref<engine::Texture>& texture) const {
    engine::Ref<engine::Sprite> sprite;
    const bool found = TryToGetLoadedTexture(url, sprite);
    texture = found ? sprite->SourceTexture() : engine::Ref<engine::Texture>();
    return found;
}

void CachingTexturesLoader::AddSprite(const std::string& url, engine::Ref<engine::Texture> texture) {
    auto sprite = engine::Sprite::Whole(std::move(texture), {0.0f, 0.0f});
    // Stored before the event is raised, so a listener that looks the address up already finds it.
    _sprites.emplace_back(url, sprite);
    _spriteLoaded.Raise(url, sprite);
}

void CachingTexturesLoader::OnTextureDownloaded(engine::Ref<engine::Texture> texture, std::string url) {
    auto loading = std::ranges::find(_urlsInLoading, url);
    // A result that arrives after its address was taken off the list, for instance by a stop, is
    // neither saved nor announced.
    if (loading == _urlsInLoading.end()) return;
    if (_cacheDownloaded) {
        // Created only when there is something to save; an existing folder is no error.
        std::filesystem::create_directories(SavePath);
        texture->Pixels().SavePng(CacheFile(url));
    }
    // Erased before listeners run: they may call LoadTexture, which could change the vector and
    // invalidate the iterator, and which would ignore an address still listed.
    _urlsInLoading.erase(loading);
    AddSprite(url, std::move(texture));
}

// A stopped download just leaves the list; unlike a failed one it is not retried.
void CachingTexturesLoader::OnDownloadStopped(std::string url) { std::erase(_urlsInLoading, url); }

void CachingTexturesLoader::OnDownloadFailed(std::string url, DownloadStatusCode) {
    auto loading = std::ranges::find(_urlsInLoading, url);
    if (loading == _urlsInLoading.end()) return;
    _urlsInLoading.erase(loading);
    if (!_autoRetryDownload) return;
    // One handler per address: a newer failure replaces the waiting one.
    if (auto old = _repeaters.find(url); old != _repeaters.end())
        _connectionChecker->RemoveConnectionStateChanged(old->second.Raw());
    // The repeater's address serves as the subscription key. Keeping it in the map holds that key
    // valid until the handler is removed, which is why an old handler is unsubscribed before its
    // entry is replaced.
    auto repeater = engine::New<Repeater>();
    _repeaters.insert_or_assign(url, repeater);
    _connectionChecker->AddConnectionStateChanged(repeater.Raw(), [this, url, key = repeater.Raw()](bool reachable) {
        // Losing the connection also raises this event; the handler keeps waiting until it is
        // reachable.
        if (!reachable) return;
        // Unsubscribing may destroy this handler, so nothing of it is read afterwards.
        auto* self = this;
        std::string target = url;
        auto* handler = key;
        self->_connectionChecker->RemoveConnectionStateChanged(handler);
        // Removed before the retry, so that if it fails again OnDownloadFailed starts with no
        // waiting entry for this address.
        self->_repeaters.erase(target);
        self->LoadTexture(target);
    });
}

void CachingTexturesLoader::Dispose() {
    if (_disposed) return;
    // Marked first, so a second call, such as the one from OnDestroyed after an explicit Dispose,
    // does nothing.
    _disposed = true;
    for (auto& [url, repeater] : _repeaters) _connectionChecker->RemoveConnectionStateChanged(repeater.Raw());
    _sprites.clear();
    _urlsInLoading.clear();
    _texturesLoader->OnTextureDownloaded().RemoveAll(this);
    _texturesLoader->OnDownloadStopped().RemoveAll(this);
    _texturesLoader->OnDownloadFailed().RemoveAll(this);
    // Aborting comes after unsubscribing, so whatever the loader reports while stopping does not
    // reach this object.
    _texturesLoader->AbortLoading();
}

void CachingTexturesLoader::OnDestroyed() {
    Dispose();
    engine::Object::OnDestroyed();
}

SessionCachingTexturesLoader::SessionCachingTexturesLoader(
    engine::Ref<services::web::IConnectionChecker> connectionChecker, const std::string& mainFolderName,
    bool autoRetryDownload)
    : CachingTexturesLoader(std::move(connectionChecker), mainFolderName, true, autoRetryDownload) {
    const int32_t session = foundation::AppState::SessionNumber();
    foundation::PlayerPrefsInt stored(std::string(SessionKeyPrefix) + mainFolderName, session);
    if (stored.Value() == session) return;
    stored.SetValue(session);
    // Reached only when the stored session number differs from the current one. The folder goes
    // with all its images, and the next saved download creates it again.
    std::filesystem::remove_all(SavePath);
}

}  // namespace games::layout
