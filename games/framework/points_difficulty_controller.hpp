#pragma once
// Difficulty from rate points: each rated event of the game adds its configured points (clamped
// to the configured ranges); the ranges pick the difficulty when a level is completed. The
// mistakes variant multiplies the points by a coefficient chosen by the game's mistakes count.

#include "games/framework/difficulty_controller.hpp"
#include "games/framework/difficulty_data.hpp"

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

    const std::vector<PointsRangeData>& PointsRanges() const noexcept { return _ranges; }
    const std::vector<PointsRateData>& PointsRates() const noexcept { return _rates; }

protected:
    void OnLevelCompleted() override { UpdateDifficulty(); }
    std::string KindName() const override { return "PointsDifficultyController"; }
    virtual void RegisterDifficultyPointNotifier(IGame* game);
    virtual void UnregisterDifficultyPointNotifier();
    virtual void OnRatePointReached(RateType rateType);
    void UpdatePoints(const PointsRateData& rate, int delta);
    void UpdateDifficulty();
    void LogRatePoint(RateType rateType) const;

    IDifficultyPointNotifier* KeptNotifier() const { return KeptGame() ? _notifier : nullptr; }
    void KeepNotifier(IDifficultyPointNotifier* notifier, engine::ListenerId listener) {
        _notifier = notifier;
        _notifierListener = listener;
    }

private:
    std::vector<PointsRangeData> _ranges;
    std::vector<PointsRateData> _rates;
    std::optional<foundation::PlayerPrefsInt> _storedPoints;
    IDifficultyPointNotifier* _notifier = nullptr;
    engine::ListenerId _notifierListener = 0;
};

class PointsDifficultyControllerWithMistakesCoefficient final : public PointsDifficultyController {
public:
    using PointsDifficultyController::PointsDifficultyController;

protected:
    std::string KindName() const override { return "PointsDifficultyControllerWithMistakesCoefficient"; }
    void RegisterDifficultyPointNotifier(IGame* game) override;
    void OnRatePointReached(RateType rateType) override;

private:
    IDifficultyPointNotifierWithMistakesCount* _withMistakes = nullptr;
};

}  // namespace games
