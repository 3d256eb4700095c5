#pragma once
// Difficulty from rate points: each rated event of the game adds its configured points (clamped
// to the configured ranges); the ranges pick the difficulty when a level is completed. The
// mistakes variant multiplies the points by a coefficient chosen by the game's mistakes count.
// A level completed with no rate point reported is a fault of the game: it throws
// std::logic_error naming the game, since its difficulty could never move.

#include "games/framework/difficulty/difficulty_controller.hpp"
#include "games/framework/difficulty/difficulty_data.hpp"

namespace games {

class PointsDifficultyController : public DifficultyController, public IPointsDifficultyController {
public:
    static constexpr const char* CurrentPointsPrefix = "difficulty_points_number";

    // Throws when either list is empty.
    PointsDifficultyController(std::vector<PointsRangeData> pointsRanges, std::vector<PointsRateData> pointsRates);

    void Initialize(const GameDataRef& gameData) override;
    void SetGame(IGame* game) override;
    void Dispose() override;
    int CurrentPoints() const override { return _storedPoints ? _storedPoints->Value() : 0; }
    // The points stand in the middle of the difficulty's range; a difficulty without a range is
    // only set, and the points pick the next level's difficulty as before.
    void StartAt(DifficultyType difficulty) override;

    const std::vector<PointsRangeData>& PointsRanges() const noexcept { return _ranges; }
    const std::vector<PointsRateData>& PointsRates() const noexcept { return _rates; }
    // Adds `delta` to the stored points, kept within the first range's minimum and the last range's
    // maximum; `rate` is what the log names as its cause.
    void UpdatePoints(const PointsRateData& rate, int delta);

protected:
    void OnLevelCompleted() override;
    std::string KindName() const override { return "PointsDifficultyController"; }
    virtual void OnRatePointReached(RateType rateType);
    void UpdateDifficulty();
    void LogRatePoint(RateType rateType) const;

private:
    std::vector<PointsRangeData> _ranges;
    std::vector<PointsRateData> _rates;
    std::optional<foundation::PlayerPrefsInt> _storedPoints;
    engine::ListenerId _rateListener = 0;
    bool _ratedSinceLevelEnd = false;
};

class PointsDifficultyControllerWithMistakesCoefficient final : public PointsDifficultyController {
public:
    using PointsDifficultyController::PointsDifficultyController;

protected:
    std::string KindName() const override { return "PointsDifficultyControllerWithMistakesCoefficient"; }
    void OnRatePointReached(RateType rateType) override;
};

}  // namespace games
