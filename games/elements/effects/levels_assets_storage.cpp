/*
 * Describes the kinds of level content to the field tables and manages what they hold in memory.
 * Entries share one interface and are told apart by dynamic_cast, which also passes over null
 * entries. Work on one picture stops at the first entry with the id, while releasing walks the
 * whole list: ReleasePictures touches only pictures, Dispose only references.
 */
#include "games/elements/effects/levels_assets_storage.hpp"

namespace games::effects {

void LevelAsset::Fields(engine::FieldTable<LevelAsset>& t) {
    t.Inherit<ILevelAsset>();
    t.Add("id", &LevelAsset::_id);
    t.Add("asset", &LevelAsset::_asset);
}

void LevelPicture::Fields(engine::FieldTable<LevelPicture>& t) {
    t.Inherit<ILevelAsset>();
    t.Add("id", &LevelPicture::_id).Required();
    t.Add("picture", &LevelPicture::_picture).Required();
}

LevelAssetReference::LevelAssetReference(std::string id, std::string key) : _id(std::move(id)), _key(std::move(key)) {}

void LevelAssetReference::Fields(engine::FieldTable<LevelAssetReference>& t) {
    t.Inherit<ILevelAsset>();
    t.Add("id", &LevelAssetReference::_id);
    // The key is stored under the same field name that LevelAsset uses for its object.
    t.Add("asset", &LevelAssetReference::_key);
}

void LevelAssetReference::Dispose() {
    // A reference never loaded has nothing to give back (the assets system refuses an empty release).
    if (_asset && _asset->CachedAsset() != nullptr) _asset->Release();
    // Dropping the reference makes a second Dispose do nothing, and lets GetAsset create a new one
    // from the key.
    _asset = nullptr;
}

void LevelsAssetsStorage::Fields(engine::FieldTable<LevelsAssetsStorage>& t) {
    t.Add("LevelsAssets", &LevelsAssetsStorage::LevelsAssets);
}

std::vector<const LevelPicture*> LevelsAssetsStorage::HeldPictures() const {
    std::vector<const LevelPicture*> held;
    for (const auto& entry : LevelsAssets)
        if (auto* picture = dynamic_cast<const LevelPicture*>(entry.get()); picture && picture->IsLoaded())
            held.push_back(picture);
    return held;
}

void LevelsAssetsStorage::PrefetchPicture(const std::string& assetId) const {
    for (const auto& entry : LevelsAssets) {
        if (!entry || entry->Id() != assetId) continue;
        if (auto* picture = dynamic_cast<const LevelPicture*>(entry.get()); picture && !picture->IsLoaded())
            picture->Prefetch();
        // Stops at the first entry with the id even when it is no picture, since TryToGetAsset
        // would choose that same entry.
        return;
    }
}

engine::PendingResource LevelsAssetsStorage::PendingPicture(const std::string& assetId) const {
    for (const auto& entry : LevelsAssets) {
        if (!entry || entry->Id() != assetId) continue;
        if (!dynamic_cast<const LevelPicture*>(entry.get())) break;
        // Shares ownership with the list's entry, so the two callbacks keep the picture alive even
        // if the storage drops it before the wait ends. The static_cast relies on the type check
        // just above.
        std::shared_ptr<const LevelPicture> picture(entry, static_cast<const LevelPicture*>(entry.get()));
        return {[picture] { return picture->IsReady(); }, [picture] { picture->WaitReady(); }};
    }
    return {[] { return true; }, [] {}};
}

void LevelsAssetsStorage::ReleasePictures() {
    for (auto& entry : LevelsAssets)
        if (auto* picture = dynamic_cast<LevelPicture*>(entry.get())) picture->Release();
}

void LevelsAssetsStorage::Dispose() {
    for (auto& entry : LevelsAssets)
        if (auto* reference = dynamic_cast<LevelAssetReference*>(entry.get())) reference->Dispose();
}

}  // namespace games::effects
