/*
 * Enters a game's scene and goes back to the menu through the scene system, with the scene key,
 * transition and arguments drawn from the launcher model's game data.
 */
#include "games/framework/launch/game_loader.hpp"

#include <stdexcept>

namespace games {

engine::Task<engine::Handle<IGame>> SceneGameLoader::LoadGameAsync(std::shared_ptr<const ILauncherModel> launcherModel,
                                                                   std::string transitionId) {
    const auto& gameData = launcherModel->GameData();
    SceneKey key = ToSceneKey(gameData->Type());
    auto controller = co_await _sceneSystem->LoadSceneAsync(key, Transition{transitionId, gameData->GameId()}, {});
    // The scene system hands back a general scene controller; the load succeeds only when that
    // controller is an IGame too.
    auto game = engine::DynamicCast<IGame>(controller);
    if (!game) throw std::logic_error("IGame has not been found");
    co_return game;
}

engine::Task<engine::Handle<ISceneController>> SceneGameLoader::LoadMenuAsync(
    std::shared_ptr<const ILauncherModel> launcherModel, std::string fromKeyName) {
    const auto& gameData = launcherModel->GameData();
    // One pair tells the menu which game was left: with the key "from" and the type MemoryCards it
    // is {"from", "MemoryCards"}.
    SceneArguments args{{fromKeyName, engine::EnumName(gameData->Type())}};
    co_return co_await _sceneSystem->LoadSceneAsync(SceneKey::MenuScene, Transition::GameOut(gameData->GameId()),
                                                    std::move(args));
}

}  // namespace games
