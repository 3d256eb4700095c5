/*
 * Turns a grant of points into a number of stickers and keeps the leftover between runs.
 * Initialize has to come first, since the prices, the cap and the reset rule are read through the
 * flow pointer it keeps. A grant passes the day reset, joins the carried points, meets the daily
 * cap and is then spent at the current price. The distributor is only read here, for counts and
 * dates.
 */
#include "core/rewards/reward_amount_calculation.hpp"

#include "core/common/wall_clock.hpp"

#include <stdexcept>

namespace core::rewards {

using Json = nlohmann::ordered_json;

RewardAmountCalculation::RewardAmountCalculation(const IRewardDistributor& distributor)
    : _distributor(distributor), _store(std::string(StoreName)) {}

void RewardAmountCalculation::Initialize(const FlowSettings* flow) {
    if (!flow) throw std::invalid_argument("StickerRewardAmountCalculation is not initialized with FlowSettings.");
    _flow = flow;
    auto stored = _store.GetObject<Json>(PointsKey);
    if (stored.is_object()) {
        _remainingPoints = stored.at("RemainingPoints").get<int32_t>();
        _lastUpdateDate = stored.at("LastUpdateDate").get<foundation::DateTime>();
    } else {
        _remainingPoints = 0;
        _lastUpdateDate = foundation::DateTime(UtcToday());
    }
}

int32_t RewardAmountCalculation::EarnedCount() const {
    // The defaults are in the distributor's list too: three stickers with two defaults make one
    // earned.
    return static_cast<int32_t>(_distributor.AllRewards().size()) -
           static_cast<int32_t>(_flow->DefaultRewardIds.size());
}

int32_t RewardAmountCalculation::PointsForNextReward() const {
    if (!_flow) throw std::logic_error("RewardAmountCalculation is not initialized");
    int32_t earned = EarnedCount();
    for (auto& price : _flow->RewardReceiveSettings) {
        // Only the upper bound is tested and it is exclusive, so the order of the prices matters:
        // with Max 2 before Max 1000, one earned picks the first price and two earned the second.
        auto& range = price.RewardRange.IncludeRange;
        if (range && range->Max > earned) return price.PointsCount;
    }
    throw std::logic_error(fmt::format("No RewardReceiveSettings price covers {} earned rewards", earned));
}

void RewardAmountCalculation::ApplyDayReset() {
    if (!_flow->ProgressResetAfterDay) return;
    auto today = UtcToday();
    if (foundation::DateOf(_lastUpdateDate) >= today) return;
    _remainingPoints = 0;
    // Only memory changes here; the stored record waits for the next Save.
    _lastUpdateDate = foundation::DateTime(today);
}

int32_t RewardAmountCalculation::RemainingPoints() {
    if (!_flow) throw std::logic_error("RewardAmountCalculation is not initialized");
    ApplyDayReset();
    return _remainingPoints;
}

bool RewardAmountCalculation::IsDailyLimitReached() const {
    if (!_flow) throw std::logic_error("RewardAmountCalculation is not initialized");
    const auto& rewards = _distributor.AllRewards();
    auto today = UtcToday();
    int32_t todays = 0;
    // The defaults come first and may be dated today, so the count starts behind them.
    for (size_t i = _flow->DefaultRewardIds.size(); i < rewards.size(); ++i)
        if (foundation::DateOf(rewards[i]->ReceivedDate()) == today) ++todays;
    return todays >= _flow->RewardLimitForDay;
}

int32_t RewardAmountCalculation::GetRewardsAmount(int32_t totalPoints) {
    if (!_flow) throw std::logic_error("RewardAmountCalculation is not initialized");
    if (totalPoints <= 0) return 0;
    ApplyDayReset();
    totalPoints += _remainingPoints;
    _remainingPoints = 0;
    // Points of a capped day are lost for this run; the stored record keeps its last value.
    if (IsDailyLimitReached()) return 0;
    // One price holds for the whole grant, because the new stickers join the list only after this
    // returns.
    int32_t price = PointsForNextReward();
    // With a price of zero the loop below would never end.
    if (price <= 0) throw std::logic_error("A reward price must be positive");
    int32_t count = 0;
    while (totalPoints >= price) {
        totalPoints -= price;
        ++count;
    }
    Save(totalPoints);
    // Without overflow 25 points at 10 count two, but one is given and the carry is cleared; 4
    // points buy nothing and stay carried.
    if (_flow->ProgressOverflow || count == 0) return count;
    Save(0);
    return 1;
}

void RewardAmountCalculation::Save(int32_t points) {
    _remainingPoints = points;
    _lastUpdateDate = foundation::DateTime(UtcToday());
    _store.SetObject(PointsKey, Json{{"RemainingPoints", points},
                                     {"LastUpdateDate", foundation::FormatIsoDateTime(_lastUpdateDate)}});
}

}  // namespace core::rewards
