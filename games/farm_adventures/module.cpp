#include "games/farm_adventures/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/farm_adventures/barn_eggs.hpp"
#include "games/farm_adventures/barn_part.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"
#include "games/farm_adventures/farm_adventures_enums.hpp"
#include "games/farm_adventures/rabbits_part.hpp"

namespace games::farm_adventures {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<FarmAdventuresAudioEnum>();
    registry.Add<FarmDifficultyData>("FarmDifficultyData");
    registry.Add<FarmDifficultyEntry>("FarmDifficultyEntry");
    registry.Add<FarmDifficultyConfig>("FarmDifficultyConfig");
    registry.Add<FarmColorHolder>("FarmColorHolder");
    registry.Add<FarmColorsConfig>("FarmColorsConfig");
    registry.Add<Bucket>("Bucket");
    registry.Add<EggPartsDataHolder>("EggPartsDataHolder");
    registry.Add<DynamicEgg>("DynamicEgg");
    registry.Add<ChickenInfo>("ChickenInfo");
    registry.Add<TiboHatchPositions>("TiboHatchPositions");
    registry.Add<TiboController>("TiboController");
    registry.Add<CockFunItem>("CockFunItem");
    registry.Add<BarnGamePart>("BarnGamePart");
    registry.Add<RabbitController>("RabbitController");
    registry.Add<RabbitEgg>("RabbitEgg");
    registry.Add<RabbitsGamePart>("RabbitsGamePart");
    core::audio::AudioEnumConverter::Register<FarmAdventuresAudioEnum>("games::farm_adventures");
}

}  // namespace games::farm_adventures
