/*
 * Finds a game's launcher by scanning the entries in list order and returning a copy of the first
 * match with its launcher kind.
 */
#include "games/framework/launch/games_launcher_data.hpp"

#include <stdexcept>

namespace games {

GameLauncherData GamesLauncherData::GetGameLauncherData(const IGameData& gameData) const {
    const auto typeName = engine::EnumName(gameData.Type());
    for (const auto& launcher : _launcherDatas)
        for (const auto& entry : launcher.AdditionalGameTypeDatas) {
            auto id = entry.Id();
            // An entry matched by type that stands earlier wins over a later one naming this very
            // game id.
            if (id == gameData.GameId() || id == typeName) return {launcher.GameLauncher, entry};
        }
    throw std::logic_error("There is no launcher for the game " + gameData.GameId() + " (" + typeName +
                           ") in the games launcher data: add the game type or the launcher");
}

}  // namespace games
