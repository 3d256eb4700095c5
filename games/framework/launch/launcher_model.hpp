/*
 * Pairs a game with a level behind a read-only interface, so changing either means building a new
 * model.
 */
#pragma once
// A launch request: the game and the level to play.

#include "games/framework/data/game_data.hpp"

namespace games {

class ILauncherModel {
public:
    virtual ~ILauncherModel() = default;
    virtual const GameDataRef& GameData() const = 0;
    // May be null: SceneGameStarter passes a null level for a game without levels.
    virtual const LevelRef& LaunchLevelData() const = 0;
};

class LauncherModel final : public ILauncherModel {
public:
    LauncherModel(GameDataRef gameData, LevelRef launchLevelData)
        : _gameData(std::move(gameData)), _level(std::move(launchLevelData)) {}
    // The reference lives only as long as the model.
    const GameDataRef& GameData() const override { return _gameData; }
    const LevelRef& LaunchLevelData() const override { return _level; }

private:
    GameDataRef _gameData;
    LevelRef _level;
};

}  // namespace games
