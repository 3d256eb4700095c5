#pragma once
// Cooking with Tibo: a level is a recipe, played as the scene's cooking tasks one after another
// (making the meal, feeding Tibo, wiping his face), with a fade to black between two tasks. Each
// task counts as a level of its own for the analytics, told apart by its number. After the last
// task the win is celebrated and praised.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/cooking/cooking_task.hpp"
#include "games/framework/game/game_base.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::cooking {

// The tasks of the levels played at the difficulties it names, where they play other tasks than
// the game's own list (one way of making the meal for each difficulty).
struct CookingLevelTasks {
    std::vector<DifficultyType> Difficulties;
    std::vector<engine::Handle<BaseCookingTask>> Tasks;
    static void Fields(engine::FieldTable<CookingLevelTasks>& t);
};

class CookingGame final : public Game {
public:
    static constexpr float TransitionPause = 0.1f;
    static constexpr float MusicFadeSeconds = 1;
    static constexpr float TaskFadeSeconds = 0.6f;
    static constexpr float PraisePause = 2;

    static void Fields(engine::FieldTable<CookingGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The template's hand, for the tasks whose scene authors none.
    void SetHandHelper(engine::Handle<engine::SceneObject> hand);

    // For players and tests: the running level's tasks and the one that plays.
    const std::vector<engine::Handle<BaseCookingTask>>& LevelTasks() const noexcept { return *_levelTasks; }
    BaseCookingTask* CurrentTask() const;
    int CurrentTaskIndex() const noexcept { return _currentTaskIndex; }
    const RecipeData* CurrentRecipe() const noexcept { return _currentRecipeData; }
    // The tasks of a level at a difficulty: the list that names it, the game's otherwise.
    const std::vector<engine::Handle<BaseCookingTask>>& TasksOf(DifficultyType difficulty) const;

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseAnalyticsData() const override;
    double GetLevelCompletedTime() override { return GetElapsedTime(); }

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    void InitializeTask(int index);
    void OnTaskFinished();
    engine::Task<> NextTaskAsync();
    void ShowWinParticles(bool shown);
    // The hints of every task are the game's; each runs on the task that plays when asked.
    engine::Task<> ShowHintAsync(HintId id);
    engine::Task<> ShowTaskHintAsync(HintId id);
    engine::Task<> HideHintAsync(HintId id, bool force);

    std::vector<engine::Handle<BaseCookingTask>> _cookingTasks;
    std::vector<CookingLevelTasks> _levelTaskLists;
    engine::AssetRef<RecipeDataStorage> _recipeDataStorage;
    engine::AssetRef<FoodItemDataStorage> _foodItemDataStorage;
    std::vector<engine::Handle<engine::SceneObject>> _winParticles;

    // The praise after a won level, one drawn each time.
    const std::vector<CookingAudioEnum> _winVoiceOvers{CookingAudioEnum::You_are_champ_great_job,
                                                       CookingAudioEnum::Wow_you_are_doing_a_greate_job};
    const RecipeData* _currentRecipeData = nullptr;
    const std::vector<engine::Handle<BaseCookingTask>>* _levelTasks = &_cookingTasks;
    int _currentTaskIndex = 0;
    HeldSound _praise;
};

}  // namespace games::cooking
