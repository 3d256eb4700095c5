/*
 * Answers two questions for a new level: which building a difficulty gets, and which authored
 * template of that shape comes next. Both lookups take the first matching entry and throw
 * std::invalid_argument when nothing fits, so callers get a usable reference or an exception. The
 * dealers of templates are made on first request and live as long as the storage.
 */
#include "games/smashing_letters/building_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::smashing_letters {

void BuildingData::Fields(engine::FieldTable<BuildingData>& t) {
    t.Add("buildingType", &BuildingData::Type).Required();
    t.Add("rightBlocksAmount", &BuildingData::RightBlocksAmount).Required();
}

void BuildingDifficultyData::Fields(engine::FieldTable<BuildingDifficultyData>& t) {
    t.Add("difficultyType", &BuildingDifficultyData::Difficulty).Required();
    // Not required: an entry without it keeps the type None, which GetBuildingData treats like a
    // missing entry.
    t.Add("buildingData", &BuildingDifficultyData::Building);
}

void BuildingDataStorage::Fields(engine::FieldTable<BuildingDataStorage>& t) {
    t.Add("difficultiesData", &BuildingDataStorage::DifficultiesData).Required();
}

const BuildingData& BuildingDataStorage::GetBuildingData(DifficultyType difficulty) const {
    auto found = std::ranges::find(DifficultiesData, difficulty, &BuildingDifficultyData::Difficulty);
    if (found == DifficultiesData.end() || found->Building.Type == BuildingType::None)
        throw std::invalid_argument(
            fmt::format("Not found in list such difficulty type as {}", engine::EnumName(difficulty)));
    return found->Building;
}

void BuildingsDataHolder::Fields(engine::FieldTable<BuildingsDataHolder>& t) {
    t.Add("buildingType", &BuildingsDataHolder::Type).Required();
    t.Add("buildingPrefabs", &BuildingsDataHolder::BuildingPrefabs).Required();
}

void BuildingPrefabsDataStorage::Fields(engine::FieldTable<BuildingPrefabsDataStorage>& t) {
    t.Add("buildingsData", &BuildingPrefabsDataStorage::BuildingsData).Required();
}

engine::SceneObject& BuildingPrefabsDataStorage::GetRandomBuilding(BuildingType type) {
    // The dealer of a shape is kept between calls, since it remembers which templates are already
    // dealt; a new one for each call could repeat a building at once.
    auto dealt = _randomBuildings.find(type);
    if (dealt == _randomBuildings.end()) {
        auto holder = std::ranges::find(BuildingsData, type, &BuildingsDataHolder::Type);
        if (holder == BuildingsData.end())
            throw std::invalid_argument(
                fmt::format("Not found in list such building type as {}", engine::EnumName(type)));
        dealt = _randomBuildings.emplace(type, foundation::RandomList(holder->BuildingPrefabs)).first;
    }
    engine::Handle<engine::SceneObject> building = dealt->second.Get();
    // An authored list can hold an empty handle, which must not be turned into the reference
    // returned below.
    if (!building)
        throw std::invalid_argument(fmt::format("The buildings of type {} have no template", engine::EnumName(type)));
    return building.Get();
}

}  // namespace games::smashing_letters
