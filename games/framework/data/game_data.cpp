/*
 * Builds both game data classes by moving the arguments into their fields, so a caller that passes
 * temporaries pays for no list copies. Values are kept as given, an empty id or level list
 * included.
 */
#include "games/framework/data/game_data.hpp"

namespace games {

GameData::GameData(std::string gameId, GameType gameType, DifficultyType defaultDifficulty,
                   std::vector<DifficultyType> availableDifficulties, std::vector<LevelRef> levelsData)
    : _gameId(std::move(gameId)),
      _gameType(gameType),
      _defaultDifficulty(defaultDifficulty),
      _availableDifficulties(std::move(availableDifficulties)),
      _levels(std::move(levelsData)) {}

// The base part is built first and takes the shared arguments; the ranges stay in this class, in
// the order given.
DifficultyPointsGameData::DifficultyPointsGameData(std::string gameId, GameType gameType,
                                                   DifficultyType defaultDifficulty,
                                                   std::vector<DifficultyType> availableDifficulties,
                                                   std::vector<LevelRef> levelsData,
                                                   std::vector<DifficultyPointsRangeData> pointsRanges)
    : GameData(std::move(gameId), gameType, defaultDifficulty, std::move(availableDifficulties), std::move(levelsData)),
      _pointsRanges(std::move(pointsRanges)) {}

}  // namespace games
