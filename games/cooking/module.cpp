#include "games/cooking/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/cooking/cooking_drag_item.hpp"
#include "games/cooking/cooking_enums.hpp"
#include "games/cooking/meal_creation_items.hpp"
#include "games/cooking/meal_creation_tasks.hpp"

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
    registry.Add<MealCreationCookingTask>("MealCreationCookingTask");
    registry.Add<MealCreationCookingTaskWithNewBalance>("MealCreationCookingTaskWithNewBalance");
    registry.Add<MealCreationCookingTaskWithStaticFood>("MealCreationCookingTaskWithStaticFood");
    core::audio::AudioEnumConverter::Register<CookingAudioEnum>("games::cooking");
    core::audio::AudioEnumConverter::Register<FoodAudioEnum>("games::cooking");
}

}  // namespace games::cooking
