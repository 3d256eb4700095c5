/*
 * Keeps a stored point total for a game and turns it into a difficulty. Initialize must run first,
 * as it opens the stored total and picks the starting difficulty; SetGame then subscribes to the
 * game's rated events. Each event finds its rate, and UpdatePoints clamps and stores the new
 * total. The event handlers leave the difficulty alone: UpdateDifficulty reads the total again
 * when a level is completed.
 */
#include "games/framework/points_difficulty_controller.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "games/framework/game.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace games {

PointsDifficultyController::PointsDifficultyController(std::vector<PointsRangeData> pointsRanges,
                                                       std::vector<PointsRateData> pointsRates)
    : _ranges(std::move(pointsRanges)), _rates(std::move(pointsRates)) {
    if (_ranges.empty()) throw std::invalid_argument("pointsRanges");
    if (_rates.empty()) throw std::invalid_argument("pointsRates");
}

void PointsDifficultyController::Initialize(const GameDataRef& gameData) {
    DifficultyController::Initialize(gameData);
    // The key is built from the game's type, not its id, so games of one type share a total.
    _storedPoints.emplace(fmt::format("{}_{}", CurrentPointsPrefix, engine::EnumName(gameData->Type())), 0);
    // Has to follow the line above: CurrentPoints answers 0 while there is no stored value.
    UpdateDifficulty();
    Log(fmt::format("{} stored rate points: {}", gameData->GameId(), CurrentPoints()));
}

void PointsDifficultyController::SetGame(IGame* game) {
    DifficultyController::SetGame(game);
    RegisterDifficultyPointNotifier(game);
}

void PointsDifficultyController::Dispose() {
    DifficultyController::Dispose();
    UnregisterDifficultyPointNotifier();
}

void PointsDifficultyController::RegisterDifficultyPointNotifier(IGame* game) {
    auto* notifier = dynamic_cast<IDifficultyPointNotifier*>(game);
    // A null game ends here too, because dynamic_cast of a null pointer gives null.
    if (!notifier) throw std::bad_cast();
    KeepNotifier(notifier, notifier->RatePointReached().Add([this](RateType type) { OnRatePointReached(type); }));
}

void PointsDifficultyController::UnregisterDifficultyPointNotifier() {
    // KeptNotifier gives null once the game is no longer kept, so the raw pointer is not followed
    // then; both fields are cleared either way.
    if (auto* notifier = KeptNotifier(); notifier && _notifierListener)
        notifier->RatePointReached().Remove(_notifierListener);
    _notifier = nullptr;
    _notifierListener = 0;
}

void PointsDifficultyController::LogRatePoint(RateType rateType) const {
    Log(fmt::format("{} rate point reached: {}, current rate points: {}", Data()->GameId(), engine::EnumName(rateType),
                    CurrentPoints()));
}

void PointsDifficultyController::OnRatePointReached(RateType rateType) {
    LogRatePoint(rateType);
    for (const auto& rate : _rates) {
        // The first rate of this type is used and ends the search; a type without a rate changes
        // no points.
        if (rate.Type != rateType) continue;
        int delta = rate.Points;
        // With 3 points and a coefficient of 2 for the current difficulty, delta becomes 6. A
        // missing coefficient throws before the stored total is touched.
        if (rate.RateKind == PointsRateData::Kind::WithCoefficient) {
            auto* coefficient = rate.CoefficientFor(CurrentDifficulty());
            if (!coefficient)
                throw std::logic_error("No coefficient for the difficulty " + engine::EnumName(CurrentDifficulty()));
            delta *= coefficient->Coefficient;
        }
        UpdatePoints(rate, delta);
        return;
    }
}

void PointsDifficultyController::UpdatePoints(const PointsRateData& rate, int delta) {
    int points = CurrentPoints() + delta;
    // The bounds come from the first and last range, so the list must be in ascending order; the
    // constructor ensures it is not empty. With ranges 0 to 10 and 11 to 20, a total of 18 plus 5
    // gives 23 and is stored as 20.
    int low = _ranges.front().Min;
    int high = _ranges.back().Max;
    points = points < low ? low : points > high ? high : points;
    _storedPoints->SetValue(points);
    Log(fmt::format("{} rate points updated to: {}\nRate data: {}\nMin points range: {}\nMax points range: {}",
                    Data()->GameId(), points, rate.ToJson(), low, high));
}

void PointsDifficultyController::UpdateDifficulty() {
    int points = CurrentPoints();
    for (const auto& range : _ranges)
        if (range.IsPointsBelongRange(points)) {
            SetCurrentDifficulty(range.Difficulty);
            return;
        }
    // Reached when the points fall in a gap, such as 11 between ranges 0 to 10 and 12 to 20.
    SetCurrentDifficulty(DifficultyType::Easy);
}

void PointsDifficultyControllerWithMistakesCoefficient::RegisterDifficultyPointNotifier(IGame* game) {
    auto* notifier = dynamic_cast<IDifficultyPointNotifierWithMistakesCount*>(game);
    if (!notifier) throw std::bad_cast();
    // The same object as the kept notifier, held under its wider interface because the handler
    // needs the mistakes count.
    _withMistakes = notifier;
    KeepNotifier(notifier, notifier->RatePointReached().Add([this](RateType type) { OnRatePointReached(type); }));
}

void PointsDifficultyControllerWithMistakesCoefficient::OnRatePointReached(RateType rateType) {
    LogRatePoint(rateType);
    // The base's check decides whether the game is still kept before the raw _withMistakes pointer
    // is used.
    auto* notifier = KeptNotifier() ? _withMistakes : nullptr;
    if (!notifier) return;
    for (const auto& rate : PointsRates()) {
        if (rate.Type != rateType) continue;
        if (rate.RateKind != PointsRateData::Kind::WithMistakesCoefficient) {
            foundation::DevLog::LogError(foundation::LogTags::Game(),
                                         Data()->GameId() + " rate data is not PointsRateWithMistakesCoefficientData");
            continue;
        }
        auto* coefficient = rate.CoefficientForMistakes(notifier->MistakesCount());
        // A rate without a coefficient for this mistakes count passes the event on, so several
        // rates of one type can cover different counts.
        if (!coefficient) continue;
        UpdatePoints(rate, rate.Points * coefficient->Coefficient);
        // The count is cleared only once a rate has been applied; otherwise it carries over to the
        // next event.
        notifier->SetMistakesCount(0);
        return;
    }
}

}  // namespace games
