#pragma once
// The entry of sticker rewards: after the start-up hands it a flow, every progress change that
// brings new completed levels is turned into points, points into stickers.

#include "core/common/analytics_events.hpp"
#include "core/rewards/reward_interfaces.hpp"

#include <optional>

namespace core::rewards {

class RewardsSystem final : public engine::Object, public IRewardSystem {
public:
    static constexpr std::string_view PrizeAwardedEvent = "prize_awarded";

    RewardsSystem(progress::IProgressSystem& progress, IProgressCalculation& progressCalculation,
                  IPointsCalculation& pointsCalculation, IRewardAmountCalculation& amountCalculation,
                  IRewardDistributor& distributor, IAnalyticsEvents& analytics);

    const std::vector<engine::Ref<Reward>>& AllRewards() const override { return _distributor.AllRewards(); }
    bool IsDailyLimitReached() const override { return _amountCalculation.IsDailyLimitReached(); }
    int32_t RemainingProgress() override { return _amountCalculation.RemainingPoints(); }
    int32_t TotalProgress() const override { return _amountCalculation.PointsForNextReward(); }
    void Initialize(const FlowSettings* flow) override;
    void Dispose() override;

    // Takes a progress change as the progress system reports one.
    void OnProgressChanged(const progress::ProgressKey& key);

private:
    progress::IProgressSystem& _progress;
    IProgressCalculation& _progressCalculation;
    IPointsCalculation& _pointsCalculation;
    IRewardAmountCalculation& _amountCalculation;
    IRewardDistributor& _distributor;
    IAnalyticsEvents& _analytics;
    std::optional<FlowSettings> _flow;
    size_t _defaultRewardsCount = 0;
    bool _following = false;
};

}  // namespace core::rewards
