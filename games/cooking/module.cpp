/*
 * Fills a type registry with the cooking game's enumerations, records and components, and hands
 * the launcher a built game made from the scene and player classes. The two functions are
 * independent of each other: one writes to the registry it is given, the other to the shared list
 * of built games. A component is registered under a string, which has to stay the same as the name
 * that scenes and data assets use for it.
 */
#include "games/cooking/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/cooking/cooking_drag_item.hpp"
#include "games/cooking/cooking_enums.hpp"
#include "games/cooking/cooking_game.hpp"
#include "games/cooking/cooking_player.hpp"
#include "games/cooking/cooking_scene.hpp"
#include "games/cooking/eating_items.hpp"
#include "games/cooking/eating_tasks.hpp"
#include "games/cooking/meal_creation_items.hpp"
#include "games/cooking/meal_creation_tasks.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::cooking {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<CookingAudioEnum>();
    registry.AddEnum<FoodAudioEnum>();
    registry.AddEnum<FoodItemType>();
    registry.AddEnum<RecipeType>();
    registry.AddEnum<CondimentType>();
    registry.Add<FoodItemData>("FoodItemData");
    registry.Add<FoodItemDataStorage>("FoodItemDataStorage");
    registry.Add<RecipeData>("RecipeData");
    registry.Add<RecipeDataStorage>("RecipeDataStorage");
    registry.Add<CookingDragItem>("CookingDragItem");
    registry.Add<InteractiveFoodItem>("InteractiveFoodItem");
    registry.Add<StaticInteractiveFoodItem>("StaticInteractiveFoodItem");
    registry.Add<MultiCookerAnimationController>("MultiCookerAnimationController");
    registry.Add<ProgressBoardViewItem>("ProgressBoardViewItem");
    registry.Add<ProgressBoardView>("ProgressBoardView");
    // Only the three concrete ways of playing are registered. Their shared bases have pure virtual
    // functions, so no object of those could be made.
    registry.Add<MealCreationCookingTask>("MealCreationCookingTask");
    registry.Add<MealCreationCookingTaskWithNewBalance>("MealCreationCookingTaskWithNewBalance");
    registry.Add<MealCreationCookingTaskWithStaticFood>("MealCreationCookingTaskWithStaticFood");
    registry.Add<DraggableMealPart>("DraggableMealPart");
    registry.Add<InteractiveCondiment>("InteractiveCondiment");
    registry.Add<PartOfMealView>("PartOfMealView");
    registry.Add<MealController>("MealController");
    registry.Add<EatingCookingTask>("EatingCookingTask");
    registry.Add<DraggableNapkin>("DraggableNapkin");
    registry.Add<FaceCleaningCookingTask>("FaceCleaningCookingTask");
    registry.Add<CookingLevelTasks>("CookingLevelTasks");
    registry.Add<CookingGame>("CookingGame");
    // The converter is reached through static calls and not through the registry passed in, so
    // these two lines run again for each registry that is filled, as in the content tests, which
    // fill a new one per test.
    core::audio::AudioEnumConverter::Register<CookingAudioEnum>("games::cooking");
    core::audio::AudioEnumConverter::Register<FoodAudioEnum>("games::cooking");
}

void Register() {
    auto game = MakeBuiltGame<CookingScene, CookingPlayer>(GameType::Cooking);
    // The kitchen's play area: the lanes of falling food, the multicooker and the board beside it.
    game.Settings.Board = WorldRect{{-4.8f, -3.4f}, {4.8f, 3.0f}};
    // The game is moved away here, so its settings have to be complete before this line.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::cooking
