#pragma once
// The garbage sorting game's data: the levels (the box material and the pictures of each material),
// the difficulties, and the choice a level makes of them: the box pictures and the mix of matching
// and other pieces put on the belt.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/layout/range_value.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/sort_garbage/sort_garbage_enums.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::sort_garbage {

// A picture of garbage. Two pieces are the same garbage when they show the same picture. The
// picture is read only for what shows it: a box, or a piece while it is in play.
struct MaterialData {
    std::string Name;
    engine::LazyAssetRef<engine::Sprite> Sprite;
    static void Fields(engine::FieldTable<MaterialData>& t);
    // The picture's key in the content.
    const std::string& Picture() const noexcept { return Sprite.Name(); }
};

// The garbage pictures of one material.
struct MaterialsDataStorage {
    MaterialType Type = MaterialType::None;
    std::vector<MaterialData> MaterialsData;
    static void Fields(engine::FieldTable<MaterialsDataStorage>& t);
};

// A prize: its picture is read only for the gift box that shows it.
struct PrizeData {
    std::string Name;
    engine::LazyAssetRef<engine::Sprite> Sprite;
    static void Fields(engine::FieldTable<PrizeData>& t);
};

// The prizes given for a box of one material.
struct MaterialsGiftsDataStorage {
    MaterialType Type = MaterialType::None;
    std::vector<PrizeData> MaterialsData;
    static void Fields(engine::FieldTable<MaterialsGiftsDataStorage>& t);
};

struct LevelData {
    std::string LevelId;
    // The material of the first box.
    MaterialType CorrectMaterialType = MaterialType::None;
    std::vector<engine::AssetRef<MaterialsDataStorage>> MaterialsDataStorages;
    std::vector<engine::AssetRef<MaterialsGiftsDataStorage>> MaterialsGiftsDataStorages;
    static void Fields(engine::FieldTable<LevelData>& t);

    // The prizes for a box of the type; null when the level has none.
    const MaterialsGiftsDataStorage* GiftsOf(MaterialType type) const;
};

struct LevelsDataStorage {
    std::vector<LevelData> LevelsData;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);
    // The first level of the id (compared exactly, case included); null when there is none.
    const LevelData* GetLevelData(const std::string& levelId) const;
};

struct DifficultyData {
    DifficultyType Difficulty = DifficultyType::Easy;
    int BoxesAmount = 1;
    layout::RangeValue<int> ItemsOnScreenAmount{4, 4};
    layout::RangeValue<int> CorrectItemsAmount{1, 1};
    int ItemToCollectAmount = 5;
    static void Fields(engine::FieldTable<DifficultyData>& t);
};

struct DifficultyDataStorage {
    std::vector<DifficultyData> DifficultiesData;
    static void Fields(engine::FieldTable<DifficultyDataStorage>& t);
    // The first record of the difficulty; without one it logs an error and gives null.
    const DifficultyData* GetDifficultyData(DifficultyType difficulty) const;
};

// One box's material with the picture it shows.
struct BoxMaterial {
    MaterialType Type = MaterialType::None;
    MaterialData Data;
};

// A piece to make: its material and picture, and whether a box shows that picture.
struct GarbagePick {
    MaterialType Type = MaterialType::None;
    MaterialData Data;
    bool Correct = false;
};

// A level's choice of box pictures and the mix of the pieces in play. Pieces in play are those on
// the belt, in the finger or going into a box.
class GarbageSelection final {
public:
    // Chooses the boxes' pictures: one of the level's own material first, then one of each further
    // material in the level's order; the other pictures of every material become the pieces that
    // match no box. Throws std::invalid_argument when the level lacks pictures for the boxes, or
    // leaves nothing that matches no box.
    void Choose(const LevelData& level, int boxesAmount);
    // At most this many matching pieces are in play at once (at least 1).
    void SetCorrectItemsCap(int cap);

    // The next piece: whenever no matching piece is in play a matching one; while both kinds are,
    // one that matches no box three times in ten; never more matching ones than the cap. Counts it.
    GarbagePick Next();
    // A piece left play: counted by its picture.
    void Left(const std::string& picture);
    bool IsBoxPicture(const std::string& picture) const;
    void Clear();

    const std::vector<BoxMaterial>& Boxes() const noexcept { return _correct; }
    int CorrectInPlay() const noexcept { return _correctInPlay; }

private:
    GarbagePick NextWrong();

    struct WrongPictures {
        MaterialType Type = MaterialType::None;
        foundation::RandomList<MaterialData> Pictures{{}};
        size_t Count = 0;
    };
    std::vector<BoxMaterial> _correct;
    std::vector<WrongPictures> _wrong;
    int _cap = 1;
    int _correctInPlay = 0;
    int _wrongInPlay = 0;
};

}  // namespace games::sort_garbage
