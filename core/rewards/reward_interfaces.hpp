#pragma once
// The small services that sticker rewards are made of.

#include "core/progress/progress_system.hpp"
#include "core/rewards/reward.hpp"
#include "core/rewards/reward_settings.hpp"

#include <string>
#include <utility>
#include <vector>

namespace core::rewards {

// Completed levels per game id, one entry per game, in the order the games were first counted.
using GamesLevels = std::vector<std::pair<std::string, int32_t>>;

class IRewardDistributor {
public:
    virtual ~IRewardDistributor() = default;
    // In the order earned, the default stickers first.
    virtual const std::vector<engine::Ref<Reward>>& AllRewards() const = 0;
    virtual void Initialize(const FlowSettings& flow) = 0;
    virtual void AddRewards(int32_t amount) = 0;
};

class IRewardAmountCalculation {
public:
    virtual ~IRewardAmountCalculation() = default;
    virtual int32_t RemainingPoints() = 0;
    virtual int32_t PointsForNextReward() const = 0;
    // Throws std::invalid_argument for a null flow.
    virtual void Initialize(const FlowSettings* flow) = 0;
    virtual int32_t GetRewardsAmount(int32_t totalPoints) = 0;
    virtual bool IsDailyLimitReached() const = 0;
};

class IPointsCalculation {
public:
    virtual ~IPointsCalculation() = default;
    virtual void Initialize(std::vector<PointForLevelsSettings> settings) = 0;
    virtual int32_t CalculatePoints(const GamesLevels& levels) const = 0;
};

class IProgressCalculation {
public:
    virtual ~IProgressCalculation() = default;
    // Completed levels registered since the previous call.
    virtual GamesLevels GetGamesPassedLevelsCount() = 0;
};

class IAvailableRewardIdsProvider {
public:
    virtual ~IAvailableRewardIdsProvider() = default;
    virtual const std::vector<std::string>& AvailableReward() const = 0;
    virtual void Initialize(const FlowSettings& flow) = 0;
};

class IRewardSystem {
public:
    virtual ~IRewardSystem() = default;
    virtual const std::vector<engine::Ref<Reward>>& AllRewards() const = 0;
    virtual bool IsDailyLimitReached() const = 0;
    // The carried points.
    virtual int32_t RemainingProgress() = 0;
    // The price of the next sticker.
    virtual int32_t TotalProgress() const = 0;
    // Once per process; later calls are ignored. Throws std::invalid_argument for a null flow.
    virtual void Initialize(const FlowSettings* flow) = 0;
    virtual void Dispose() = 0;
};

}  // namespace core::rewards
