#include "games/harvest/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/harvest/harvest_data.hpp"
#include "games/harvest/harvest_game.hpp"
#include "games/harvest/harvest_player.hpp"
#include "games/harvest/harvest_scene.hpp"

#include <utility>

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
    registry.Add<CollectablePositions>("HarvestCollectablePositions");
    registry.Add<EnvironmentData>("HarvestEnvironmentData");
    registry.Add<Item>("HarvestItem");
    registry.Add<ItemPlace>("HarvestItemPlace");
    registry.Add<BasketView>("HarvestBasketView");
    registry.Add<ActionTrigger>("HarvestActionTrigger");
    registry.Add<EnvironmentPart>("HarvestEnvironmentPart");
    registry.Add<EnvironmentController>("HarvestEnvironmentController");
    registry.Add<TiboHarvestBehaviour>("TiboHarvestBehaviour");
    registry.Add<ActionCheckerController>("HarvestActionCheckerController");
    registry.Add<CombineView>("HarvestCombineView");
    registry.Add<JuiceMealView>("HarvestJuiceMealView");
    registry.Add<PlateMealView>("HarvestPlateMealView");
    registry.Add<HarvestStar>("HarvestStar");
    registry.Add<HarvestProgressBar>("HarvestProgressBar");
    registry.Add<MainGamePart>("HarvestMainGamePart");
    registry.Add<HarvestGameController>("HarvestGameController");
}

void Register() {
    auto game = MakeBuiltGame<HarvestScene, HarvestPlayer>(GameType::Harvest);
    // The sky is the view's own background: the whole view scrolls, and a picture of the sky
    // would be drawn again over all of it every frame.
    game.Settings.Background = {0.75f, 0.89f, 1.0f, 1.0f};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::harvest
