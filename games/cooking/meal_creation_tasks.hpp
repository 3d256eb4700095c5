#pragma once
// Making the meal: the child collects the recipe's ingredients into the multicooker. Three ways of
// playing it, one per task component of a level's list: food falling in two lanes whose share of
// ingredients falls as they are collected, food falling at a fixed share of only the ingredients
// still needed, and rounds of standing food of which one is the ingredient Tibo asks for. A tap
// names and says the food; an ingredient jumps into the multicooker, any other food is knocked
// away by Tibo.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui_text.hpp"
#include "games/cooking/cooking_mascot.hpp"
#include "games/cooking/cooking_task.hpp"
#include "games/cooking/meal_creation_items.hpp"
#include "games/cooking/tap_cooking_helper.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <optional>
#include <set>
#include <vector>

namespace games::cooking {

// What the three ways share: the kitchen's things, the pool, the food's caption and spoken name,
// and the help.
class MealCreationTaskBase : public BaseCookingTask {
public:
    static constexpr int PoolCapacity = 16;
    static constexpr float TitleSeconds = 0.25f;
    static constexpr glm::vec3 CameraPlace{0, 0, -10};

    static constexpr HintId TutorialHint{"helper_select_correct_product_tutorial"};
    static constexpr HintId IntroHint{"helper_select_correct_product_imitation_intro"};
    static constexpr HintId IdleHint{"helper_select_correct_product_imitation"};
    static constexpr HintId ErrorHint{"helper_select_correct_product_imitation_on_error"};
    static constexpr HintTrigger TutorialTrigger{"tutorial_cooking_task"};
    static constexpr HintTrigger WrongProduct{"wrong_product_selected"};

    static void Fields(engine::FieldTable<MealCreationTaskBase>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    // The hand of the scene's template, where the task's scene authors none.
    void SetHandHelper(engine::Handle<engine::SceneObject> hand);
    // A tap on a food; the tutorial's goes through although the input is locked.
    virtual engine::Task<> OnFoodItemClickedAsync(engine::Handle<InteractiveFoodItem> foodItem,
                                                  bool ignoreInputBlock) = 0;

    // The help, as the game's hints run it for the task that plays.
    virtual engine::Task<> ShowTutorialAsync() = 0;
    engine::Task<> ShowTapHelperAsync();
    virtual engine::Task<> ShowTapHelperOnErrorAsync() { return ShowTapHelperAsync(); }
    engine::Task<> HideHelperAsync();

    // For players and tests: the food handed out now and the ingredient types collected.
    std::vector<InteractiveFoodItem*> FoodInPlay() const;
    const std::set<FoodItemType>& CorrectItems() const noexcept { return _correctItems; }
    engine::Transform& MultiCooker() const { return _multiCookerAnimationController->GetTransform(); }

protected:
    // A random food of the recipe among those handed out (the falling ones within `band` of local
    // heights, both ends excluded), or none.
    engine::Handle<InteractiveFoodItem> GetRandomCorrectProduct(std::optional<std::pair<float, float>> band) const;
    void ShowIngredientTitle(FoodItemType type, float holdSeconds);
    void SayFood(const FoodItemData& data);
    void ResetHelper();
    void Subscribe(InteractiveFoodItem& item);
    const FoodItemData& Record(FoodItemType type) const;

    FoodItemFactory& Factory();
    // Every food back to the pool; nothing before the task's first level.
    void ReturnAllFood();
    TapCookingHelperController& Help() { return *_tapCookingHelperController; }
    MultiCookerAnimationController& Cooker() { return *_multiCookerAnimationController; }
    engine::SkeletonAnimation& Tibo() const { return *_tiboSkeletonAnimation; }
    const FoodItemDataStorage& Foods() const { return *_foodItemDataStorage; }
    virtual bool HoldsInput() const { return false; }
    // The mascot's controller for this way of playing, made anew at every level.
    virtual void MakeTiboAnimation() = 0;

    std::set<FoodItemType> _correctItems;

private:
    engine::Handle<engine::SkeletonAnimation> _tiboSkeletonAnimation;
    engine::AssetRef<FoodItemDataStorage> _foodItemDataStorage;
    engine::Handle<MultiCookerAnimationController> _multiCookerAnimationController;
    engine::Handle<engine::UiText> _ingredientTitle;
    engine::Handle<engine::SceneObject> _ingredientTitleHolder;
    engine::Handle<InteractiveFoodItem> _interactiveFoodItemTemplate;
    engine::Handle<engine::SceneObject> _handHelper;  // the scene's own; else the template's

    engine::Ref<TapCookingHelperController> _tapCookingHelperController;
    engine::Ref<engine::Tween> _ingredientHolderSequence;
    HeldSound _ingredientAudioStream;
    std::optional<FoodItemFactory> _foodItemFactory;
};

// Food falling in two lanes, one item every 0.7 s, until every ingredient is collected.
class FallingFoodMealCreationTask : public MealCreationTaskBase {
public:
    static constexpr float SpawnSeconds = 0.7f;
    static constexpr float LockedFallSeconds = 2.5f;
    static constexpr float TitleHoldSeconds = 0.5f;
    static constexpr float JumpSeconds = 0.75f;
    static constexpr float JumpScale = 0.5f;
    static constexpr float JumpPower = 6;
    static constexpr float KnockPower = 4;
    static constexpr float HideSeconds = 0.75f;
    static constexpr float FinishVoiceLead = 1.75f;
    static constexpr float CookerBackDelay = 0.5f;
    // The local heights within which a falling food is pointed at.
    static constexpr float HintBandLow = -18, HintBandHigh = -8;

    static void Fields(engine::FieldTable<FallingFoodMealCreationTask>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    void Reset() override;
    engine::Task<> OnFoodItemClickedAsync(engine::Handle<InteractiveFoodItem> foodItem, bool ignoreInputBlock) override;
    engine::Task<> ShowTutorialAsync() override;

    int SpawnedCount() const noexcept { return _currentFoodItemIndex; }

protected:
    engine::Task<> FinishTaskAsync() override;
    void MakeTiboAnimation() override;
    // The next falling food.
    virtual FoodItemType DrawFood() = 0;
    // A correct tap of the type, before its jump.
    virtual void OnCorrectTap(FoodItemType) {}
    // Whether the falling stops before the next spawn.
    virtual bool StopsBeforeSpawn() const { return false; }

private:
    engine::Task<> StartFoodItemsFallAsync();
    void PrepareFoodItem();
    engine::Task<> HideProductsAsync();

    engine::Handle<ProgressBoardView> _progressBoardView;
    std::vector<glm::vec3> _foodItemSpawnPoints;
    std::vector<glm::vec3> _foodItemEndPoints;
    engine::Ref<TiboCookingAnimationController> _tiboAnimation;
    glm::vec3 _multiCookerInitialPosition{0};
    int _currentFoodItemIndex = 0;  // never reset: the lanes go on alternating across levels
};

// Falling food whose share of ingredients falls from 0.8 to 0.5 as they are collected.
class MealCreationCookingTask final : public FallingFoodMealCreationTask {
public:
    static void Fields(engine::FieldTable<MealCreationCookingTask>& t) { t.Inherit<FallingFoodMealCreationTask>(); }

protected:
    FoodItemType DrawFood() override;
};

// Falling food at a fixed share of ingredients, drawn from those still to collect; the falling
// stops as soon as the last one is tapped.
class MealCreationCookingTaskWithNewBalance final : public FallingFoodMealCreationTask {
public:
    static void Fields(engine::FieldTable<MealCreationCookingTaskWithNewBalance>& t) {
        t.Inherit<FallingFoodMealCreationTask>();
    }

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    const std::vector<FoodItemType>& IngredientsToCollect() const noexcept { return _ingredientsToCollect; }

protected:
    FoodItemType DrawFood() override;
    void OnCorrectTap(FoodItemType type) override;
    bool StopsBeforeSpawn() const override { return _ingredientsToCollect.empty(); }

private:
    std::vector<FoodItemType> _ingredientsToCollect;
};

// Rounds of standing food: Tibo introduces himself and the dish, and asks for one ingredient a
// round among foods that are not in the recipe, for up to three rounds.
class MealCreationCookingTaskWithStaticFood final : public MealCreationTaskBase {
public:
    static constexpr float PlaceSeconds = 0.5f;
    static constexpr float RequestLead = 0.25f;
    static constexpr float TitleHoldSeconds = 2;
    static constexpr float NextRoundDelay = 1;
    static constexpr float FinishDelay = 0.5f;

    static void Fields(engine::FieldTable<MealCreationCookingTaskWithStaticFood>& t);

    void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession) override;
    engine::Task<> StartTaskAsync() override;
    void Reset() override;
    engine::Task<> OnFoodItemClickedAsync(engine::Handle<InteractiveFoodItem> foodItem, bool ignoreInputBlock) override;
    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowTapHelperOnErrorAsync() override;

    // For players and tests: the ingredient asked for now, and whether a round is asked for and
    // takes taps.
    FoodItemType AskedFor() const noexcept {
        return _correctFoodItemData ? _correctFoodItemData->Type : FoodItemType::None;
    }
    bool IsRoundAsked() const noexcept { return _roundAsked; }
    int RoundsLeft() const noexcept { return static_cast<int>(_correctIngredients.size()); }
    // Where a round's foods stand, one a place, in the world.
    const std::vector<glm::vec3>& FoodPlaces() const noexcept { return _foodItemSpawnPoints; }

protected:
    engine::Task<> FinishTaskAsync() override;
    void MakeTiboAnimation() override;
    bool HoldsInput() const override { return _roundLocked; }

private:
    engine::Task<> ShowProductsAsync();
    engine::Task<> PrepareFoodItemsAsync();
    engine::Task<> WrongTapAsync(engine::Handle<InteractiveFoodItem> foodItem, int tap);
    engine::Task<> CorrectTapAsync(engine::Handle<InteractiveFoodItem> foodItem);
    // Waits `seconds`, or less when a newer tap comes; true when no newer tap came.
    engine::Task<bool> WaitForTapAsync(float seconds, int tap);
    engine::Task<> HideProductsAsync();

    std::vector<glm::vec3> _foodItemSpawnPoints;
    engine::Ref<TiboCookingAnimationControllerVariation> _tiboAnimation;
    const FoodItemData* _correctFoodItemData = nullptr;
    std::vector<FoodItemType> _correctIngredients;
    // Each tap has its number: an older wrong tap's voice lines stop once a newer tap came.
    int _tapNumber = 0;
    HeldSound _localizedAudioStream;
    bool _roundLocked = false;  // a correct tap holds the input until the next round is asked
    bool _roundAsked = false;
};

}  // namespace games::cooking
