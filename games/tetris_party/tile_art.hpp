#pragma once
// The tiles' pictures as authored: each animal's pictures, the tile sizes each serves, and the
// colour families allowed behind the animal. The task's rules see them by picture name.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/tetris_party/task_controller.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace games::tetris_party {

// A tile size in cells; tiles are never turned.
struct SizeAndRotation {
    glm::ivec2 Size{1};
    static void Fields(engine::FieldTable<SizeAndRotation>& t);
};

struct SizableSpriteAsset {
    engine::AssetRef<engine::Sprite> Sprite;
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
    // The picture of a name the rules chose; throws std::invalid_argument for a name not here.
    const engine::AssetRef<engine::Sprite>& Picture(const std::string& name) const;
};

}  // namespace games::tetris_party
