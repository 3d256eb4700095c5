#pragma once
// The buildings of the smashing letters game: which shape of building, with how many asked
// letters, each difficulty gets, and the authored buildings of each shape, dealt at random.

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/smashing_letters/smashing_letters_enums.hpp"

#include <map>
#include <vector>

namespace games::smashing_letters {

struct BuildingData {
    BuildingType Type = BuildingType::None;
    // Blocks that carry the asked letter; the level ends when that many are smashed. One to a row.
    int RightBlocksAmount = 0;
    static void Fields(engine::FieldTable<BuildingData>& t);
};

struct BuildingDifficultyData {
    DifficultyType Difficulty = DifficultyType::None;
    BuildingData Building;
    static void Fields(engine::FieldTable<BuildingDifficultyData>& t);
};

class BuildingDataStorage final {
public:
    std::vector<BuildingDifficultyData> DifficultiesData;
    static void Fields(engine::FieldTable<BuildingDataStorage>& t);

    // The building of the first entry for the difficulty. Throws std::invalid_argument ("Not found
    // in list such difficulty type as Hard") without one, or for an entry without a building.
    const BuildingData& GetBuildingData(DifficultyType difficulty) const;
};

struct BuildingsDataHolder {
    BuildingType Type = BuildingType::None;
    // Inactive templates of lettered blocks.
    std::vector<engine::Handle<engine::SceneObject>> BuildingPrefabs;
    static void Fields(engine::FieldTable<BuildingsDataHolder>& t);
};

class BuildingPrefabsDataStorage final {
public:
    std::vector<BuildingsDataHolder> BuildingsData;
    static void Fields(engine::FieldTable<BuildingPrefabsDataStorage>& t);

    // The next template of the shape: each once in random order, then again. Throws
    // std::invalid_argument ("Not found in list such building type as FiveByThree") when no holder
    // has the shape.
    engine::SceneObject& GetRandomBuilding(BuildingType type);

private:
    std::map<BuildingType, foundation::RandomList<engine::Handle<engine::SceneObject>>> _randomBuildings;
};

}  // namespace games::smashing_letters
