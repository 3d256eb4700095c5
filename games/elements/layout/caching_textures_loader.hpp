#pragma once
// Turns downloads into sprites kept in memory by address, optionally mirrored as PNG files in a
// folder (read back before any download) and optionally retried at the next reconnection. The
// session variant always keeps files and empties its folder at its first use in each app session.
// Main thread.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "games/elements/layout/textures_loader.hpp"
#include "services/web/connection_checker.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace games::layout {

class CachingTexturesLoader : public engine::Object {
public:
    // The folder lies in the app's persistent data folder.
    CachingTexturesLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                          const std::string& mainFolderName, bool cacheDownloaded, bool autoRetryDownload);
    CachingTexturesLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                          const std::filesystem::path& savePath, const std::string& mainFolderName,
                          bool cacheDownloaded, bool autoRetryDownload);

    // Raises SpriteLoaded at once for a sprite in memory or in the folder, else starts a download
    // unless one runs for the address.
    void LoadTexture(const std::string& url);
    void LoadSprites(const std::vector<std::string>& urls);
    bool TryToGetLoadedTexture(const std::string& url, engine::Ref<engine::Sprite>& sprite) const;
    bool TryToGetLoadedTexture(const std::string& url, engine::Ref<engine::Texture>& texture) const;
    // Forgets the sprites, stops listening and aborts the downloads.
    virtual void Dispose();

    engine::Event<std::string, engine::Ref<engine::Sprite>>& SpriteLoaded() { return _spriteLoaded; }
    // The file a downloaded picture of this address is kept in.
    std::filesystem::path CacheFile(const std::string& url) const;
    const ITexturesLoader& Loader() const { return *_texturesLoader; }

    const std::filesystem::path SavePath;

protected:
    void OnDestroyed() override;

private:
    void OnTextureDownloaded(engine::Ref<engine::Texture> texture, std::string url);
    void OnDownloadStopped(std::string url);
    void OnDownloadFailed(std::string url, DownloadStatusCode code);
    void AddSprite(const std::string& url, engine::Ref<engine::Texture> texture);

    // A retry handler: a listener key of the connection checker for one address.
    class Repeater final : public engine::Object {};

    engine::Ref<TexturesLoader> _texturesLoader;
    bool _cacheDownloaded;
    bool _autoRetryDownload;
    std::vector<std::string> _urlsInLoading;
    std::map<std::string, engine::Ref<Repeater>> _repeaters;
    std::vector<std::pair<std::string, engine::Ref<engine::Sprite>>> _sprites;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    engine::Event<std::string, engine::Ref<engine::Sprite>> _spriteLoaded;
    bool _disposed = false;
};

class SessionCachingTexturesLoader final : public CachingTexturesLoader {
public:
    static constexpr std::string_view SessionKeyPrefix = "session_caching_";

    SessionCachingTexturesLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                 const std::string& mainFolderName, bool autoRetryDownload);
};

}  // namespace games::layout
