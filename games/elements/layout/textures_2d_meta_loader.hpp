#pragma once
// Downloads the textures a list of texture items names, from a base address, through a session
// caching loader whose files lie in the folder "Meta" of the app data folder. Each report of an
// address counts once for every item naming it, so items sharing a texture all finish.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "games/elements/layout/caching_textures_loader.hpp"
#include "games/elements/layout/meta_manifest.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games::layout {

template <class T>
class ITexturesMetaLoader {
public:
    virtual ~ITexturesMetaLoader() = default;
    virtual engine::Event<const ITextureMeta*, engine::Ref<T>>& OnTextureLoaded() = 0;
    virtual engine::Event<>& OnAllTexturesLoaded() = 0;
    virtual void StartLoading() = 0;
    virtual bool TryToGetTexture(const ITextureMeta* meta, engine::Ref<T>& texture) const = 0;
};

using TextureMetaList = std::vector<std::shared_ptr<const ITextureMeta>>;

class Textures2dMetaLoader final : public engine::Object, public ITexturesMetaLoader<engine::Texture> {
public:
    static constexpr std::string_view LogTag = "Textures2dMetaLoader";
    static constexpr std::string_view FolderName = "Meta";

    // `autoRetryDownload` loads a failed texture again at the next reconnection.
    Textures2dMetaLoader(engine::Ref<services::web::IConnectionChecker> connectionChecker,
                         std::shared_ptr<TextureMetaList> meta, std::string metaPath, bool autoRetryDownload);

    engine::Event<const ITextureMeta*, engine::Ref<engine::Texture>>& OnTextureLoaded() override {
        return _onTextureLoaded;
    }
    engine::Event<>& OnAllTexturesLoaded() override { return _onAllTexturesLoaded; }
    // Once; an empty list is refused with a logged error and leaves the loader unstarted.
    void StartLoading() override;
    bool TryToGetTexture(const ITextureMeta* meta, engine::Ref<engine::Texture>& texture) const override;
    // Empties the caller's list and aborts the downloads.
    void Dispose();

    // The base address and the item's texture path, one "/" between them.
    std::string TextureAddress(const ITextureMeta& meta) const;
    bool IsLoadingStarted() const noexcept { return _isLoadingStarted; }

protected:
    void OnDestroyed() override;

private:
    void OnSpriteLoaded(std::string url, engine::Ref<engine::Sprite> sprite);

    engine::Ref<SessionCachingTexturesLoader> _cachingTexturesLoader;
    std::shared_ptr<TextureMetaList> _texturesToLoad;
    std::string _metaPath;
    int _texturesToLoadCount = 0;
    int _loadedTexturesCount = 0;
    bool _isLoadingStarted = false;
    engine::Event<const ITextureMeta*, engine::Ref<engine::Texture>> _onTextureLoaded;
    engine::Event<> _onAllTexturesLoaded;
};

}  // namespace games::layout
