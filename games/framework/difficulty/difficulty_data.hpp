#pragma once
// The authored difficulty tables: which controller kind a game type gets, and the point ranges
// and rates of the points kinds.

#include "engine/data/field_table.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games {

PELLO_ENUM(DifficultyControllerKind, int32_t, Plain = 0, Points = 1, PointsWithMistakesCoefficient = 2, Repeatable = 3,
           Null = 4)

struct PointsRangeData {
    int Min = 0;
    int Max = 0;
    DifficultyType Difficulty = DifficultyType::Easy;
    static void Fields(engine::FieldTable<PointsRangeData>& t);
    bool IsPointsBelongRange(int value) const { return Min <= value && value <= Max; }
};

struct DifficultyCoefficient {
    DifficultyType Difficulty = DifficultyType::Easy;
    int Coefficient = 1;
    static void Fields(engine::FieldTable<DifficultyCoefficient>& t);
};

struct MistakesCoefficient {
    int Coefficient = 1;
    int MinMistakesCount = 0;
    int MaxMistakesCount = 0;
    static void Fields(engine::FieldTable<MistakesCoefficient>& t);
};

// The points one event of a type adds; the coefficient kinds multiply them by the coefficient of
// the current difficulty or of the mistakes count.
struct PointsRateData {
    enum class Kind { Plain, WithCoefficient, WithMistakesCoefficient };
    RateType Type = RateType::None;
    int Points = 0;
    Kind RateKind = Kind::Plain;
    std::vector<DifficultyCoefficient> Coefficients;
    std::vector<MistakesCoefficient> MistakesCoefficients;

    const DifficultyCoefficient* CoefficientFor(DifficultyType difficulty) const;
    const MistakesCoefficient* CoefficientForMistakes(int count) const;
    std::string ToJson() const;
};

struct GameDifficultyData {
    GameType Type = GameType::None;
    // Absent: the record names no controller, a configuration error.
    std::optional<DifficultyControllerKind> Controller;
    std::vector<PointsRangeData> PointsRanges;
    std::vector<PointsRateData> PointsRates;
};

struct GameDifficultiesDataStorage {
    std::vector<GameDifficultyData> DifficultiesData;
    // The first record of the type; throws when there is none.
    const GameDifficultyData& GetDifficultyData(GameType type) const;
};

class IGameDifficultyDataProvider {
public:
    virtual ~IGameDifficultyDataProvider() = default;
    virtual GameDifficultyData GetGameDifficultyData(GameType type) = 0;
    virtual void Dispose() = 0;
};

// Loads the storage asset by its path on the first lookup and keeps it until disposed.
class GameDifficultyDataProvider final : public IGameDifficultyDataProvider {
public:
    using Loader = std::function<std::shared_ptr<const GameDifficultiesDataStorage>(const std::string& path)>;
    GameDifficultyDataProvider(std::string difficultiesDataStoragePath, Loader loader);

    GameDifficultyData GetGameDifficultyData(GameType type) override;
    void Dispose() override { _storage.reset(); }
    bool IsLoaded() const noexcept { return static_cast<bool>(_storage); }

private:
    std::string _path;
    Loader _loader;
    std::shared_ptr<const GameDifficultiesDataStorage> _storage;
};

}  // namespace games
