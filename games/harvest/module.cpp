#include "games/harvest/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/harvest/harvest_data.hpp"

namespace games::harvest {

void RegisterTypes(engine::TypeRegistry& registry) {
    // The other enumerations are read by their fields alone; ItemType and EnvironmentType are names
    // other games' enumerations have too.
    registry.AddEnum<HarvestAudioEnum>();
    registry.AddEnum<FruitAndVegetableAudioEnum>();
    core::audio::AudioEnumConverter::Register<HarvestAudioEnum>("games::harvest");
    core::audio::AudioEnumConverter::Register<FruitAndVegetableAudioEnum>("games::harvest");
    registry.Add<LevelData>("HarvestLevelData");
    registry.Add<LevelsDataStorage>("HarvestLevelsDataStorage");
    registry.Add<ItemData>("HarvestItemData");
    registry.Add<ItemStorage>("HarvestItemStorage");
    registry.Add<MealData>("HarvestMealData");
    registry.Add<MealStorage>("HarvestMealStorage");
    registry.Add<SpeedFactorData>("HarvestSpeedFactorData");
    registry.Add<SpeedStorage>("HarvestSpeedStorage");
}

}  // namespace games::harvest
