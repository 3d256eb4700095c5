#pragma once
// The per-level content of a game, by level id: each entry holds the content itself or a reference
// to downloadable content loaded on first use. Disposing the storage releases what was downloaded.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "services/assets/assets_system.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::effects {

class ILevelAsset {
public:
    virtual ~ILevelAsset() = default;
    static void Fields(engine::FieldTable<ILevelAsset>& t) {}
    virtual const std::string& Id() const = 0;
};

// A picture of the pack, named in the entry: read as its sprite or as the sprite's texture. It is
// read when first asked for, not with the scene, and held until released: a game shows one
// level's picture at a time.
class LevelPicture final : public ILevelAsset {
public:
    LevelPicture() = default;
    LevelPicture(std::string id, engine::LazyAssetRef<engine::Sprite> picture)
        : _id(std::move(id)), _picture(std::move(picture)) {}
    static void Fields(engine::FieldTable<LevelPicture>& t);
    const std::string& Id() const override { return _id; }
    // The pack's name of the picture.
    const std::string& PictureName() const noexcept { return _picture.Name(); }
    template <class T>
    T* GetAsset() const {
        if (!_picture) return nullptr;
        auto* sprite = const_cast<engine::Sprite*>(_picture.Load().get());
        if constexpr (std::is_same_v<T, engine::Texture>)
            return sprite->SourceTexture().Raw();
        else
            return dynamic_cast<T*>(sprite);
    }
    // Starts reading the picture off the main thread, so that GetAsset later takes it decoded.
    void Prefetch() const { _picture.Prefetch(); }
    // Whether GetAsset would take the picture without waiting for its reading ahead.
    bool IsReady() const { return _picture.IsReady(); }
    void WaitReady() const { _picture.WaitReady(); }
    // Lets go of the picture; it is read again when next asked for.
    void Release() const { _picture.Release(); }
    bool IsLoaded() const noexcept { return _picture.IsLoaded(); }

private:
    std::string _id;
    engine::LazyAssetRef<engine::Sprite> _picture;
};

// Content held directly.
class LevelAsset final : public ILevelAsset {
public:
    LevelAsset() = default;
    LevelAsset(std::string id, engine::Object& asset) : _id(std::move(id)), _asset(&asset) {}
    static void Fields(engine::FieldTable<LevelAsset>& t);
    const std::string& Id() const override { return _id; }
    // The object when it is a T and still alive, else null.
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(_asset.TryGet());
    }

private:
    std::string _id;
    engine::Handle<engine::Object> _asset;
};

// Content loaded through the assets system, by key, on first use.
class LevelAssetReference final : public ILevelAsset {
public:
    LevelAssetReference() = default;
    LevelAssetReference(std::string id, std::string key);
    static void Fields(engine::FieldTable<LevelAssetReference>& t);
    const std::string& Id() const override { return _id; }
    // Null without a reference; otherwise loads it (once) as a T.
    template <class T>
    T* GetAsset() {
        if (_key.empty()) return nullptr;
        if (!_asset || _asset->AssetKey != _key) _asset = std::make_shared<services::assets::KeyAssetReference>(_key);
        return _asset->LoadAsset<T>();
    }
    // Releases what was loaded; nothing when nothing was.
    void Dispose();

private:
    std::string _id;
    std::string _key;
    std::shared_ptr<services::assets::KeyAssetReference> _asset;
};

struct LevelsAssetsStorage {
    std::vector<std::shared_ptr<ILevelAsset>> LevelsAssets;
    static void Fields(engine::FieldTable<LevelsAssetsStorage>& t);

    // The content of the first entry of exactly that id, as a T. False for no such entry or content of
    // another kind. Throws std::invalid_argument for an empty id.
    template <class T>
    bool TryToGetAsset(const std::string& assetId, T*& asset) {
        asset = nullptr;
        if (assetId.empty()) throw std::invalid_argument("assetId can`t be empty");
        for (auto& entry : LevelsAssets) {
            if (!entry || entry->Id() != assetId) continue;
            if (auto* direct = dynamic_cast<LevelAsset*>(entry.get())) asset = direct->GetAsset<T>();
            if (auto* reference = dynamic_cast<LevelAssetReference*>(entry.get())) asset = reference->GetAsset<T>();
            if (auto* picture = dynamic_cast<LevelPicture*>(entry.get())) asset = picture->GetAsset<T>();
            return asset != nullptr;
        }
        return false;
    }
    // Starts reading the picture of the first entry of that id ahead, when it is a level picture not
    // yet held: TryToGetAsset then takes it decoded (or waits for the rest of its decoding).
    void PrefetchPicture(const std::string& assetId) const;
    // The reading ahead of that id's level picture, for engine::WaitForResource: ready at once when
    // it is no level picture or is not being read.
    engine::PendingResource PendingPicture(const std::string& assetId) const;
    // The level pictures read and held now.
    std::vector<const LevelPicture*> HeldPictures() const;
    // Lets go of the level pictures read so far, once nothing shows them: each is read again when
    // next asked for.
    void ReleasePictures();
    void Dispose();
};

}  // namespace games::effects
