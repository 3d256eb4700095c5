/*
 * Finds the authored difficulty records and writes a points rate as JSON. The lookups go through
 * the lists in order and take the first match, so the authored order decides between duplicates. A
 * missing coefficient gives null, while a missing game type throws.
 */
#include "games/framework/difficulty/difficulty_data.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games {

const DifficultyCoefficient* PointsRateData::CoefficientFor(DifficultyType difficulty) const {
    // The result points into the vector, so it is valid only until Coefficients changes.
    for (const auto& c : Coefficients)
        if (c.Difficulty == difficulty) return &c;
    return nullptr;
}

const MistakesCoefficient* PointsRateData::CoefficientForMistakes(int count) const {
    // Both bounds are inclusive: with ranges 0 to 2 and 2 to 5, a count of 2 gets the first.
    for (const auto& c : MistakesCoefficients)
        if (c.MinMistakesCount <= count && count <= c.MaxMistakesCount) return &c;
    return nullptr;
}

std::string PointsRateData::ToJson() const {
    // The object stays open until the return, so that a coefficient array can follow; a plain
    // DoCorrect rate of 5 points ends as {"RateType":1,"Points":5}.
    std::string json = fmt::format(R"({{"RateType":{},"Points":{})", static_cast<int>(Type), Points);
    if (RateKind == Kind::WithCoefficient) {
        json += R"(,"Coefficients":[)";
        for (size_t i = 0; i < Coefficients.size(); ++i)
            json += fmt::format(R"({}{{"Difficulty":{},"Coefficient":{}}})", i ? "," : "",
                                static_cast<int>(Coefficients[i].Difficulty), Coefficients[i].Coefficient);
        json += "]";
    } else if (RateKind == Kind::WithMistakesCoefficient) {
        json += R"(,"MistakesCoefficients":[)";
        for (size_t i = 0; i < MistakesCoefficients.size(); ++i)
            json += fmt::format(R"({}{{"Coefficient":{},"MinMistakesCount":{},"MaxMistakesCount":{}}})", i ? "," : "",
                                MistakesCoefficients[i].Coefficient, MistakesCoefficients[i].MinMistakesCount,
                                MistakesCoefficients[i].MaxMistakesCount);
        json += "]";
    }
    return json + "}";
}

const GameDifficultyData& GameDifficultiesDataStorage::GetDifficultyData(GameType type) const {
    for (const auto& data : DifficultiesData)
        if (data.Type == type) return data;
    throw std::invalid_argument(fmt::format("Difficulty data for game type {} not found", engine::EnumName(type)));
}

GameDifficultyDataProvider::GameDifficultyDataProvider(std::string difficultiesDataStoragePath, Loader loader)
    : _path(std::move(difficultiesDataStoragePath)), _loader(std::move(loader)) {
    if (_path.empty()) throw std::logic_error("difficultiesDataStoragePath");
}

GameDifficultyData GameDifficultyDataProvider::GetGameDifficultyData(GameType type) {
    // A failed load leaves _storage empty, so the next lookup tries the loader again.
    if (!_storage) _storage = _loader(_path);
    if (!_storage) throw std::runtime_error("The difficulty data at " + _path + " could not be loaded");
    // Returned as a copy, which outlives the storage that Dispose drops.
    return _storage->GetDifficultyData(type);
}

}  // namespace games
