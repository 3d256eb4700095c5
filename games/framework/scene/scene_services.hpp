#pragma once
// The scene system as the game framework uses it: scenes loaded by key behind a transition, each
// handing back its scene controller initialised with the scene arguments.

#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "games/framework/data/game_enums.hpp"

#include <string>
#include <utility>
#include <vector>

namespace games {

// A transition's id ("games_in", "games_out", "cross_level", "introduction") and its origin.
struct Transition {
    std::string Id;
    std::string Origin;
    static Transition GameOut(std::string gameId) { return {"games_out", std::move(gameId)}; }
    static Transition CrossLevel(std::string gameId) { return {"cross_level", std::move(gameId)}; }
};

using SceneArguments = std::vector<std::pair<std::string, std::string>>;

class ISceneController : public virtual engine::Object {
public:
    virtual engine::Task<> InitializeSceneAsync(SceneArguments args) = 0;
};

class ISceneSystem {
public:
    virtual ~ISceneSystem() = default;
    // The scene the process was started in.
    virtual SceneKey SceneLaunched() const = 0;
    virtual engine::Task<engine::Handle<ISceneController>> LoadSceneAsync(SceneKey key, Transition transition,
                                                                          SceneArguments args) = 0;
};

}  // namespace games
