/*
 * Puts the way in and out of a game's scene behind an interface, so that the services of a launch
 * can carry either the app's own loader or the scene system's one declared here. Both directions
 * take the launcher model, which names the game.
 */
#pragma once
// Loads a game's scene and hands back its game; loads the menu when a game is left.

#include "games/framework/game/game.hpp"
#include "games/framework/launch/launcher_model.hpp"
#include "games/framework/scene/scene_services.hpp"

#include <memory>

namespace games {

class IGameLoader : public virtual engine::Object {
public:
    virtual engine::Task<engine::Handle<IGame>> LoadGameAsync(std::shared_ptr<const ILauncherModel> launcherModel,
                                                              std::string transitionId) = 0;
    virtual engine::Task<engine::Handle<ISceneController>> LoadMenuAsync(
        std::shared_ptr<const ILauncherModel> launcherModel, std::string fromKeyName) = 0;
};

class SceneGameLoader final : public IGameLoader {
public:
    // Both loads call through this pointer without a check, so it must not be null.
    explicit SceneGameLoader(std::shared_ptr<ISceneSystem> sceneSystem) : _sceneSystem(std::move(sceneSystem)) {}

    engine::Task<engine::Handle<IGame>> LoadGameAsync(std::shared_ptr<const ILauncherModel> launcherModel,
                                                      std::string transitionId) override;
    // `fromKeyName` is the argument's key; its value is the name of the game's type.
    engine::Task<engine::Handle<ISceneController>> LoadMenuAsync(std::shared_ptr<const ILauncherModel> launcherModel,
                                                                 std::string fromKeyName) override;

private:
    std::shared_ptr<ISceneSystem> _sceneSystem;
};

}  // namespace games
