/*
 * Turns a list of texture items into addresses, has a caching loader fetch them, and maps each
 * reported address back to the items that name it. StartLoading fixes the expected count,
 * OnSpriteLoaded counts reports towards it, and the report that reaches it raises the closing
 * event.
 */
#include "games/elements/layout/textures_2d_meta_loader.hpp"

#include "foundation/log/dev_log.hpp"

#include <stdexcept>

namespace games::layout {

Textures2dMetaLoader::Textures2dMetaLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                           std::shared_ptr<TextureMetaList> meta, std::string metaPath,
                                           bool autoRetryDownload)
    : _cachingTexturesLoader(engine::New<SessionCachingTexturesLoader>(std::move(connectionChecker),
                                                                       std::string(FolderName), autoRetryDownload)),
      _texturesToLoad(std::move(meta)),
      _metaPath(std::move(metaPath)) {
    // The member is tested, as the parameter `meta` was emptied by the move above.
    if (!_texturesToLoad) throw std::invalid_argument("meta");
}

std::string Textures2dMetaLoader::TextureAddress(const ITextureMeta& meta) const {
    if (_metaPath.empty()) return meta.TextureId();
    const char last = _metaPath.back();
    return last == '/' || last == '\\' ? _metaPath + meta.TextureId() : _metaPath + "/" + meta.TextureId();
}

void Textures2dMetaLoader::StartLoading() {
    if (_isLoadingStarted) return;
    if (_texturesToLoad->empty()) {
        foundation::DevLog::LogError(LogTag, "Nothing to load");
        return;
    }
    // Flag, count and handler must be in place before the first LoadTexture, since a cached item
    // reports inside that call.
    _isLoadingStarted = true;
    _texturesToLoadCount = static_cast<int>(_texturesToLoad->size());
    _cachingTexturesLoader->SpriteLoaded().Add(this, &Textures2dMetaLoader::OnSpriteLoaded);
    // A copy: items served from memory or files report inside the call.
    const auto items = *_texturesToLoad;
    for (const auto& item : items) _cachingTexturesLoader->LoadTexture(TextureAddress(*item));
}

// With items a and b on one address and c on another, the first address takes the count from 0 to
// 2 and the second to 3, which raises the closing event.
void Textures2dMetaLoader::OnSpriteLoaded(std::string url, engine::Ref<engine::Sprite> sprite) {
    // A handler may call Dispose, which clears the list; the copy keeps the items and the loop
    // valid.
    const auto items = *_texturesToLoad;
    for (const auto& item : items) {
        if (TextureAddress(*item) != url) continue;
        ++_loadedTexturesCount;
        _onTextureLoaded.Raise(item.get(), sprite->SourceTexture());
        if (_loadedTexturesCount == _texturesToLoadCount) _onAllTexturesLoaded.Raise();
    }
}

bool Textures2dMetaLoader::TryToGetTexture(const ITextureMeta* meta, engine::Ref<engine::Texture>& texture) const {
    texture.Reset();
    if (!meta || meta->Id().empty()) return false;
    return _cachingTexturesLoader->TryToGetLoadedTexture(TextureAddress(*meta), texture);
}

void Textures2dMetaLoader::Dispose() {
    _texturesToLoad->clear();
    _cachingTexturesLoader->SpriteLoaded().RemoveAll(this);
    _cachingTexturesLoader->Dispose();
}

void Textures2dMetaLoader::OnDestroyed() {
    Dispose();
    engine::Object::OnDestroyed();
}

}  // namespace games::layout
