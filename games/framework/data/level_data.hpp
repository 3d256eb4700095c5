#pragma once
// One level of a game: its id and the languages and difficulties it belongs to (empty: any).

#include "games/framework/data/game_enums.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games {

class ILevelData {
public:
    virtual ~ILevelData() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::vector<Language>& AvailableLanguages() const = 0;
    virtual const std::vector<DifficultyType>& AvailableDifficulties() const = 0;
};

// Levels are shared and compared by identity: the launcher finds the current level by pointer.
using LevelRef = std::shared_ptr<const ILevelData>;

class LevelData final : public ILevelData {
public:
    // English at Easy.
    explicit LevelData(std::string id);
    LevelData(std::string id, std::vector<Language> availableLanguages);
    LevelData(std::string id, std::vector<DifficultyType> availableDifficulties);
    LevelData(std::string id, std::vector<Language> availableLanguages,
              std::vector<DifficultyType> availableDifficulties);

    const std::string& Id() const override { return _id; }
    const std::vector<Language>& AvailableLanguages() const override { return _languages; }
    const std::vector<DifficultyType>& AvailableDifficulties() const override { return _difficulties; }

private:
    std::string _id;
    std::vector<Language> _languages;
    std::vector<DifficultyType> _difficulties;
};

}  // namespace games
