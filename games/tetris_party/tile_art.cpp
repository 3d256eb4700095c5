/*
 * Binds the authored picture tables to their data fields and serves pictures by name. Rules hands
 * out a copy of names, sizes and colour flags without the sprites; a name chosen from it comes
 * back through Prefetch or Picture, which both look it up with Find. ReleasePicturesBut then lets
 * go of what is no longer wanted.
 */
#include "games/tetris_party/tile_art.hpp"

#include <stdexcept>

namespace games::tetris_party {

void SizeAndRotation::Fields(engine::FieldTable<SizeAndRotation>& t) {
    t.Add("size", &SizeAndRotation::Size).Required();
}

void SizableSpriteAsset::Fields(engine::FieldTable<SizableSpriteAsset>& t) {
    t.Add("sprite", &SizableSpriteAsset::Sprite).Required();
    t.Add("availableSizes", &SizableSpriteAsset::AvailableSizes).Required();
}

void AnimalSpriteAsset::Fields(engine::FieldTable<AnimalSpriteAsset>& t) {
    t.Add("sizableSprites", &AnimalSpriteAsset::SizableSprites).Required();
    // May be left out of the data; the default then allows every colour family.
    t.Add("flaggedColor", &AnimalSpriteAsset::FlaggedColor);
}

void AnimalTilesDataStorage::Fields(engine::FieldTable<AnimalTilesDataStorage>& t) {
    t.Add("animalSprites", &AnimalTilesDataStorage::AnimalSprites).Required();
}

std::vector<AnimalSprite> AnimalTilesDataStorage::Rules() const {
    std::vector<AnimalSprite> animals;
    for (const auto& animal : AnimalSprites) {
        AnimalSprite rules;
        rules.FlaggedColor = animal.FlaggedColor;
        for (const auto& sprite : animal.SizableSprites) {
            // The sizes start empty and are filled from the authored entries, in their order.
            SizableSprite picture{sprite.Sprite.Name(), {}};
            for (const auto& size : sprite.AvailableSizes) picture.AvailableSizes.push_back(size.Size);
            rules.SizableSprites.push_back(std::move(picture));
        }
        animals.push_back(std::move(rules));
    }
    return animals;
}

// The first entry with the name wins. The reference points into AnimalSprites, so it holds only
// while those vectors are unchanged.
const engine::LazyAssetRef<engine::Sprite>& AnimalTilesDataStorage::Find(const std::string& name) const {
    for (const auto& animal : AnimalSprites)
        for (const auto& sprite : animal.SizableSprites)
            if (sprite.Sprite.Name() == name) return sprite.Sprite;
    throw std::invalid_argument("The tiles' pictures have none named " + name);
}

engine::Ref<engine::Sprite> AnimalTilesDataStorage::Picture(const std::string& name) const {
    return engine::ObjectOf(Find(name));
}

void AnimalTilesDataStorage::Prefetch(const std::string& name) const { Find(name).Prefetch(); }

// An empty set releases every picture, and names that match no entry are ignored.
void AnimalTilesDataStorage::ReleasePicturesBut(const std::set<std::string>& kept) const {
    for (const auto& animal : AnimalSprites)
        for (const auto& sprite : animal.SizableSprites)
            if (!kept.contains(sprite.Sprite.Name())) sprite.Sprite.Release();
}

// Counts loaded entries, not distinct names: one name authored in two entries counts twice if both
// are loaded.
int AnimalTilesDataStorage::HeldPictures() const {
    int held = 0;
    for (const auto& animal : AnimalSprites)
        for (const auto& sprite : animal.SizableSprites)
            if (sprite.Sprite.IsLoaded()) ++held;
    return held;
}

}  // namespace games::tetris_party
