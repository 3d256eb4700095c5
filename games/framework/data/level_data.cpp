/*
 * Routes the shorter constructors to the full one, filling in English for missing languages and
 * Easy for missing difficulties. The defaults apply to an omitted argument; a list passed empty
 * stays empty, which means any language or difficulty.
 */
#include "games/framework/data/level_data.hpp"

namespace games {

LevelData::LevelData(std::string id) : LevelData(std::move(id), {Language::English}, {DifficultyType::Easy}) {}

LevelData::LevelData(std::string id, std::vector<Language> availableLanguages)
    : LevelData(std::move(id), std::move(availableLanguages), {DifficultyType::Easy}) {}

LevelData::LevelData(std::string id, std::vector<DifficultyType> availableDifficulties)
    : LevelData(std::move(id), {Language::English}, std::move(availableDifficulties)) {}

LevelData::LevelData(std::string id, std::vector<Language> availableLanguages,
                     std::vector<DifficultyType> availableDifficulties)
    : _id(std::move(id)), _languages(std::move(availableLanguages)), _difficulties(std::move(availableDifficulties)) {}

}  // namespace games
