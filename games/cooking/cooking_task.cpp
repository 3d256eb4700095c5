/*
 * Keeps what a cooking step was given for its level and hands it to derived steps through
 * accessors that throw std::logic_error when it is missing.
 */
#include "games/cooking/cooking_task.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace games::cooking {

void BaseCookingTask::Initialize(engine::Handle<GamePartHost> host, const RecipeData& recipe,
                                 bool isFirstLevelInSession) {
    _host = std::move(host);
    // Stored as a pointer, not a copy: the recipe has to outlive the task's use of it.
    _recipe = &recipe;
    _isFirstLevelInSession = isFirstLevelInSession;
}

engine::Task<> BaseCookingTask::FinishTaskAsync() {
    _taskFinished.Raise();
    co_return;
}

GamePartHost& BaseCookingTask::Host() const {
    if (!_host) throw std::logic_error(fmt::format("The cooking task {} was not initialised", Owner().Name()));
    return *_host;
}

const RecipeData& BaseCookingTask::Recipe() const {
    if (!_recipe) throw std::logic_error(fmt::format("The cooking task {} has no recipe", Owner().Name()));
    return *_recipe;
}

}  // namespace games::cooking
