/*
 * Joins the reward services into a chain: a progress change gives new levels, levels give points,
 * points give a number of stickers, and the distributor hands them out. The services are held by
 * reference and must outlive their use here.
 */
#include "core/rewards/rewards_system.hpp"

namespace core::rewards {

RewardsSystem::RewardsSystem(progress::IProgressSystem& progress, IProgressCalculation& progressCalculation,
                             IPointsCalculation& pointsCalculation, IRewardAmountCalculation& amountCalculation,
                             IRewardDistributor& distributor, IAnalyticsEvents& analytics)
    : _progress(progress),
      _progressCalculation(progressCalculation),
      _pointsCalculation(pointsCalculation),
      _amountCalculation(amountCalculation),
      _distributor(distributor),
      _analytics(analytics) {}

void RewardsSystem::Initialize(const FlowSettings* flow) {
    if (_flow) return;
    // Throws for null before the flow is read or anything here is set, so a later call with a flow
    // can still succeed.
    _amountCalculation.Initialize(flow);
    // The services keep pointing at this copy for the life of the process.
    _flow = *flow;
    // Replaces the caller's pointer with one to the kept copy.
    _amountCalculation.Initialize(&*_flow);
    _defaultRewardsCount = _flow->DefaultRewardIds.size();
    _distributor.Initialize(*_flow);
    _pointsCalculation.Initialize(_flow->PointsForLevelsSettings);
    // Subscribed last, so a change never meets services that are half set up.
    _progress.ProgressChanged.Add(this, &RewardsSystem::OnProgressChanged);
    _following = true;
}

void RewardsSystem::Dispose() {
    if (!_following) return;
    _progress.ProgressChanged.Remove(this, &RewardsSystem::OnProgressChanged);
    // The flow stays set, so a later Initialize returns at once and does not subscribe again.
    _following = false;
}

void RewardsSystem::OnProgressChanged(const progress::ProgressKey&) {
    auto levels = _progressCalculation.GetGamesPassedLevelsCount();
    if (levels.empty()) return;
    int32_t points = _pointsCalculation.CalculatePoints(levels);
    int32_t amount = _amountCalculation.GetRewardsAmount(points);
    _distributor.AddRewards(amount);
    if (amount < 1) return;
    const auto& rewards = _distributor.AllRewards();
    // One event covers the whole grant: the total earned so far and the last sticker's id.
    auto earned = static_cast<int64_t>(rewards.size() - _defaultRewardsCount);
    _analytics.Send(PrizeAwardedEvent,
                    {{"prize_number", AnalyticsValue(earned)}, {"prize_name", AnalyticsValue(rewards.back()->Id())}});
}

}  // namespace core::rewards
