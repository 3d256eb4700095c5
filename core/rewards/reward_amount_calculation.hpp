#pragma once
// Turns points into stickers: adds the carried points, applies the daily cap and the price of the
// next sticker, and carries the rest (or drops it, without overflow).

#include "core/rewards/reward_interfaces.hpp"
#include "foundation/storage/savable_base.hpp"

namespace core::rewards {

class RewardAmountCalculation final : public IRewardAmountCalculation {
public:
    static constexpr std::string_view StoreName = "remaining_points";
    static constexpr std::string_view PointsKey = "remaining_points_storage_key";

    explicit RewardAmountCalculation(const IRewardDistributor& distributor);

    // After the day reset.
    int32_t RemainingPoints() override;
    // The price for the current earned count.
    int32_t PointsForNextReward() const override;
    void Initialize(const FlowSettings* flow) override;
    int32_t GetRewardsAmount(int32_t totalPoints) override;
    // Stickers earned on the current universal day, default ones aside, against the flow's cap.
    bool IsDailyLimitReached() const override;

private:
    void ApplyDayReset();
    void Save(int32_t points);
    int32_t EarnedCount() const;

    const IRewardDistributor& _distributor;
    foundation::SavableBase _store;
    const FlowSettings* _flow = nullptr;
    int32_t _remainingPoints = 0;
    foundation::DateTime _lastUpdateDate{};
};

}  // namespace core::rewards
