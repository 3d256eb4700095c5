#pragma once
// Points for completed levels, by each game's points setting.

#include "core/rewards/reward_interfaces.hpp"

#include <optional>

namespace core::rewards {

class RewardPointsCalculation final : public IPointsCalculation {
public:
    void Initialize(std::vector<PointForLevelsSettings> settings) override { _settings = std::move(settings); }
    // A game without a setting earns nothing and is logged. Throws std::logic_error before Initialize.
    int32_t CalculatePoints(const GamesLevels& levels) const override;

private:
    std::optional<std::vector<PointForLevelsSettings>> _settings;
};

class RewardProgressCalculation final : public IProgressCalculation {
public:
    // The counters at construction are the baseline: earlier progress earns nothing.
    explicit RewardProgressCalculation(const progress::IProgressSystem& progress);
    GamesLevels GetGamesPassedLevelsCount() override;

private:
    const progress::IProgressSystem& _progress;
    progress::ProgressCounts _snapshot;
};

class AvailableRewardIdsProvider final : public IAvailableRewardIdsProvider {
public:
    const std::vector<std::string>& AvailableReward() const override { return _available; }
    // The flow's hand-out ids followed by its default ids.
    void Initialize(const FlowSettings& flow) override;

private:
    std::vector<std::string> _available;
};

}  // namespace core::rewards
