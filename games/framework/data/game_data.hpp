/*
 * Separates the read-only view of a game from the classes that store it. Readers hold a shared
 * pointer to a const interface, so they can't change the data, while code that still holds the
 * concrete object can replace its levels. The points variant adds its ranges to the same base, and
 * each concrete class reports a type name that goes into the JSON form.
 */
#pragma once
// What the app knows of a game before it runs: id, kind, difficulties and levels.

#include "engine/data/field_table.hpp"
#include "games/framework/data/level_data.hpp"

#include <memory>
#include <string>
#include <vector>

namespace games {

class IGameData {
public:
    virtual ~IGameData() = default;
    virtual const std::string& GameId() const = 0;
    virtual GameType Type() const = 0;
    virtual DifficultyType DefaultDifficulty() const = 0;
    virtual const std::vector<DifficultyType>& AvailableDifficulties() const = 0;
    // A new list at every read, in authored order.
    virtual std::vector<LevelRef> LevelsData() const = 0;
};

using GameDataRef = std::shared_ptr<const IGameData>;

// A range of difficulty points; both ends belong to it.
struct DifficultyPointsRangeData {
    int Min = 0;
    int Max = 0;
    DifficultyType Difficulty = DifficultyType::None;
    static void Fields(engine::FieldTable<DifficultyPointsRangeData>& t);
    // With Min 0 and Max 10, both 0 and 10 belong and 11 does not. A neighbouring range should
    // therefore start at 11, or the value 10 belongs to both. A range whose Min is above its Max
    // holds nothing.
    bool IsPointsBelongRange(int value) const { return Min <= value && value <= Max; }
};

class GameData : public IGameData {
public:
    GameData(std::string gameId, GameType gameType, DifficultyType defaultDifficulty,
             std::vector<DifficultyType> availableDifficulties, std::vector<LevelRef> levelsData);

    const std::string& GameId() const override { return _gameId; }
    GameType Type() const override { return _gameType; }
    DifficultyType DefaultDifficulty() const override { return _defaultDifficulty; }
    const std::vector<DifficultyType>& AvailableDifficulties() const override { return _availableDifficulties; }
    // Copies the list but not the levels: the pointers in the copy are the stored ones, so
    // comparing levels by identity still works. Keep the result in a variable before iterating, as
    // begin() and end() of two calls belong to different lists.
    std::vector<LevelRef> LevelsData() const override { return _levels; }
    // Not reachable through GameDataRef, which points to const. Lists already handed out by
    // LevelsData() keep the old levels.
    void SetLevelsData(std::vector<LevelRef> levels) { _levels = std::move(levels); }

    // The name of the concrete class, as written in the JSON form.
    virtual std::string SerializationTypeName() const { return "GameData"; }

private:
    std::string _gameId;
    GameType _gameType;
    DifficultyType _defaultDifficulty;
    std::vector<DifficultyType> _availableDifficulties;
    std::vector<LevelRef> _levels;
};

class DifficultyPointsGameData final : public GameData {
public:
    DifficultyPointsGameData(std::string gameId, GameType gameType, DifficultyType defaultDifficulty,
                             std::vector<DifficultyType> availableDifficulties, std::vector<LevelRef> levelsData,
                             std::vector<DifficultyPointsRangeData> pointsRanges);
    const std::vector<DifficultyPointsRangeData>& PointsRanges() const { return _pointsRanges; }
    std::string SerializationTypeName() const override { return "DifficultyPointsGameData"; }

private:
    std::vector<DifficultyPointsRangeData> _pointsRanges;
};

}  // namespace games
