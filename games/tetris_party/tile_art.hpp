#pragma once
// The tiles' pictures as authored: each animal's pictures, the tile sizes each serves, and the
// colour families allowed behind the animal. The task's rules see them by picture name. A picture
// is held only while a task shows a tile of it: a task shows a handful of the animals' 35.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/tetris_party/task_controller.hpp"

#include <glm/glm.hpp>

#include <set>
#include <string>
#include <vector>

namespace games::tetris_party {

// A tile size in cells; tiles are never turned.
struct SizeAndRotation {
    glm::ivec2 Size{1};
    static void Fields(engine::FieldTable<SizeAndRotation>& t);
};

struct SizableSpriteAsset {
    engine::LazyAssetRef<engine::Sprite> Sprite;
    std::vector<SizeAndRotation> AvailableSizes;
    static void Fields(engine::FieldTable<SizableSpriteAsset>& t);
};

struct AnimalSpriteAsset {
    std::vector<SizableSpriteAsset> SizableSprites;
    int32_t FlaggedColor = static_cast<int32_t>(FlaggedColor::EveryColor);
    static void Fields(engine::FieldTable<AnimalSpriteAsset>& t);
};

struct AnimalTilesDataStorage {
    std::vector<AnimalSpriteAsset> AnimalSprites;
    static void Fields(engine::FieldTable<AnimalTilesDataStorage>& t);

    // The pictures as the rules choose among them.
    std::vector<AnimalSprite> Rules() const;
    // The picture of a name the rules chose, read if it is not held (waiting for a reading begun by
    // Prefetch); throws std::invalid_argument for a name not here, as Prefetch does.
    engine::Ref<engine::Sprite> Picture(const std::string& name) const;
    // Has the picture read ahead on the pack's decoder threads.
    void Prefetch(const std::string& name) const;
    // Lets every picture held go but those named, so that the pack frees those nothing draws.
    void ReleasePicturesBut(const std::set<std::string>& kept) const;
    // How many pictures are held.
    int HeldPictures() const;

private:
    const engine::LazyAssetRef<engine::Sprite>& Find(const std::string& name) const;
};

}  // namespace games::tetris_party
