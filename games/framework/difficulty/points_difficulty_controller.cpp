/*
 * Keeps a stored point total for a game and reads the difficulty from it. The game's rate event
 * runs through the listener to OnRatePointReached, which finds the matching rate and hands its
 * points to UpdatePoints, where they are clamped and stored. A rate event does not move the
 * difficulty itself: UpdateDifficulty runs on Initialize, StartAt and level completion. Initialize
 * must come first, as it creates the store; SetGame attaches the listener and Dispose takes it
 * off.
 */
#include "games/framework/difficulty/points_difficulty_controller.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "games/framework/game/game.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games {

PointsDifficultyController::PointsDifficultyController(std::vector<PointsRangeData> pointsRanges,
                                                       std::vector<PointsRateData> pointsRates)
    : _ranges(std::move(pointsRanges)), _rates(std::move(pointsRates)) {
    // Neither list may be empty: UpdatePoints reads the first and last range without a check.
    if (_ranges.empty()) throw std::invalid_argument("pointsRanges");
    if (_rates.empty()) throw std::invalid_argument("pointsRates");
}

void PointsDifficultyController::Initialize(const GameDataRef& gameData) {
    DifficultyController::Initialize(gameData);
    // The key is built from the game's type, not its id, so games of one type share their points.
    // UpdateDifficulty needs the store in place, as CurrentPoints gives 0 without it.
    _storedPoints.emplace(fmt::format("{}_{}", CurrentPointsPrefix, engine::EnumName(gameData->Type())), 0);
    UpdateDifficulty();
    Log(fmt::format("{} stored rate points: {}", gameData->GameId(), CurrentPoints()));
}

void PointsDifficultyController::SetGame(IGame* game) {
    DifficultyController::SetGame(game);
    _ratedSinceLevelEnd = false;
    _rateListener = game->RatePointReached().Add([this](RateType type) {
        // Set before the rates are searched, so an event that matches no rate still counts as
        // reported.
        _ratedSinceLevelEnd = true;
        OnRatePointReached(type);
    });
}

void PointsDifficultyController::Dispose() {
    // The zeroed id makes a second Dispose remove nothing.
    if (auto* game = KeptGame(); game && _rateListener) game->RatePointReached().Remove(_rateListener);
    _rateListener = 0;
    DifficultyController::Dispose();
}

void PointsDifficultyController::OnLevelCompleted() {
    if (!_ratedSinceLevelEnd)
        throw std::logic_error(
            fmt::format("{} completed a level without reporting a rate point: its points "
                        "difficulty rates the child's play by them (Game::ReportRatePoint)",
                        Data()->GameId()));
    _ratedSinceLevelEnd = false;
    UpdateDifficulty();
}

void PointsDifficultyController::LogRatePoint(RateType rateType) const {
    Log(fmt::format("{} rate point reached: {}, current rate points: {}", Data()->GameId(), engine::EnumName(rateType),
                    CurrentPoints()));
}

void PointsDifficultyController::OnRatePointReached(RateType rateType) {
    LogRatePoint(rateType);
    for (const auto& rate : _rates) {
        if (rate.Type != rateType) continue;
        int delta = rate.Points;
        if (rate.RateKind == PointsRateData::Kind::WithCoefficient) {
            // A coefficient rate needs an entry for the current difficulty; a missing one throws
            // before the points change.
            auto* coefficient = rate.CoefficientFor(CurrentDifficulty());
            if (!coefficient)
                throw std::logic_error("No coefficient for the difficulty " + engine::EnumName(CurrentDifficulty()));
            delta *= coefficient->Coefficient;
        }
        UpdatePoints(rate, delta);
        // The first rate of the type wins; later ones of the same type are not added.
        return;
    }
}

void PointsDifficultyController::UpdatePoints(const PointsRateData& rate, int delta) {
    int points = CurrentPoints() + delta;
    int low = _ranges.front().Min;
    int high = _ranges.back().Max;
    // The bounds come from the first and last range, so the ranges must be listed in ascending
    // order. With ranges from 0 to 30, 28 points and a delta of 5 give 30.
    points = points < low ? low : points > high ? high : points;
    _storedPoints->SetValue(points);
    _ratedSinceLevelEnd = true;
    Log(fmt::format("{} rate points updated to: {}\nRate data: {}\nMin points range: {}\nMax points range: {}",
                    Data()->GameId(), points, rate.ToJson(), low, high));
}

void PointsDifficultyController::StartAt(DifficultyType difficulty) {
    auto range = std::ranges::find(_ranges, difficulty, &PointsRangeData::Difficulty);
    if (range == _ranges.end() || !_storedPoints) {
        SetCurrentDifficulty(difficulty);
        return;
    }
    // The midpoint leaves room both ways: a range of 10 to 20 starts at 15.
    _storedPoints->SetValue(range->Min + (range->Max - range->Min) / 2);
    UpdateDifficulty();
}

void PointsDifficultyController::UpdateDifficulty() {
    int points = CurrentPoints();
    for (const auto& range : _ranges)
        if (range.IsPointsBelongRange(points)) {
            SetCurrentDifficulty(range.Difficulty);
            return;
        }
    // Points that fall in a gap between ranges give Easy.
    SetCurrentDifficulty(DifficultyType::Easy);
}

void PointsDifficultyControllerWithMistakesCoefficient::OnRatePointReached(RateType rateType) {
    LogRatePoint(rateType);
    auto* game = KeptGame();
    if (!game) return;
    for (const auto& rate : PointsRates()) {
        if (rate.Type != rateType) continue;
        if (rate.RateKind != PointsRateData::Kind::WithMistakesCoefficient) {
            foundation::DevLog::LogError(foundation::LogTags::Game(),
                                         Data()->GameId() + " rate data is not PointsRateWithMistakesCoefficientData");
            // A rate of another kind is logged and passed over, and the search goes on to later
            // rates of the same type.
            continue;
        }
        auto* coefficient = rate.CoefficientForMistakes(game->MistakesCount());
        if (!coefficient) continue;
        UpdatePoints(rate, rate.Points * coefficient->Coefficient);
        // The mistakes are cleared once they have been weighed; when no coefficient fits, the
        // count stays and grows until a later event.
        game->ResetMistakesCount();
        return;
    }
}

}  // namespace games
