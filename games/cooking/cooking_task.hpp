#pragma once
// A step of a cooking level (making the meal, eating it, cleaning Tibo's face): a scene component
// the game hands its services and the level's recipe, starts, resets under the transition to the
// next recipe, and follows by its TaskFinished.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "games/cooking/cooking_data.hpp"
#include "games/framework/game/game_part_host.hpp"

namespace games::cooking {

class BaseCookingTask : public engine::Component {
public:
    // Once a level, before StartTaskAsync; each call replaces what the last one stored.
    virtual void Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe, bool isFirstLevelInSession);
    // The task's introduction; what follows it runs on and ends by TaskFinished.
    virtual engine::Task<> StartTaskAsync() = 0;
    // Back to the state before Initialize, for the next recipe.
    virtual void Reset() = 0;
    // Raised once the task is done; the game's handler goes on by itself.
    engine::Event<>& TaskFinished() noexcept { return _taskFinished; }

protected:
    // The task's own closing steps end here.
    virtual engine::Task<> FinishTaskAsync();

    GamePartHost& Host() const;
    const RecipeData& Recipe() const;
    bool IsFirstLevelInSession() const noexcept { return _isFirstLevelInSession; }

private:
    engine::Handle<GamePartHost> _host;
    const RecipeData* _recipe = nullptr;
    bool _isFirstLevelInSession = false;
    engine::Event<> _taskFinished;
};

}  // namespace games::cooking
