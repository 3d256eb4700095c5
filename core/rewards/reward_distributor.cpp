/*
 * Keeps the list of stickers and hands out new ones by walking the flow's ids with an index held
 * in the player prefs. Initialize has to run before AddRewards, as it loads the ids and creates
 * that index. Each sticker in the list is followed, so a status change comes back to
 * OnStatusChanged, which swaps the entry and stores the list again.
 */
#include "core/rewards/reward_distributor.hpp"

#include "core/common/wall_clock.hpp"

#include <algorithm>

namespace core::rewards {

using Json = nlohmann::ordered_json;

namespace {
foundation::DateTime UtcMidnight() { return foundation::DateTime(UtcToday()); }
}  // namespace

RewardDistributor::RewardDistributor() : _store(std::string(StoreName)) {}

void RewardDistributor::Initialize(const FlowSettings& flow) {
    _rewardIds = flow.RewardIds;
    _index = std::make_unique<foundation::PlayerPrefsInt>(std::string(IndexKey), 0);
    for (auto& reward : _rewards) reward->StatusChanged.RemoveAll(this);
    _rewards.clear();
    auto stored = _store.GetObject<Json>(RewardsKey);
    if (stored.is_array())
        for (auto& entry : stored)
            _rewards.push_back(engine::New<Reward>(entry.at("Id").get<std::string>(),
                                                   static_cast<Status>(entry.at("Status").get<int32_t>()),
                                                   entry.at("ReceivedDate").get<foundation::DateTime>()));
    // A stored but empty list is treated like a first start.
    if (_rewards.empty()) {
        for (auto& id : flow.DefaultRewardIds) _rewards.push_back(engine::New<Reward>(id, Status::None, UtcMidnight()));
        Save();
    }
    for (auto& reward : _rewards) Follow(*reward);
}

void RewardDistributor::AddRewards(int32_t amount) {
    if (amount < 1 || _rewardIds.empty()) return;
    for (int32_t i = 0; i < amount; ++i) {
        // The stored index may come from a longer list of ids: 5 with three ids becomes 2, the
        // last one.
        int32_t index = std::clamp(_index->Value(), 0, static_cast<int32_t>(_rewardIds.size()) - 1);
        auto reward = engine::New<Reward>(_rewardIds[static_cast<size_t>(index)], Status::New, UtcMidnight());
        _rewards.push_back(reward);
        Follow(*reward);
        ++index;
        if (index >= static_cast<int32_t>(_rewardIds.size())) index = 0;
        _index->SetValue(index);
    }
    Save();
}

void RewardDistributor::Follow(Reward& reward) { reward.StatusChanged.Add(this, &RewardDistributor::OnStatusChanged); }

// Puts a new, seen sticker with the same id and date in the changed one's place, so counts that go
// by position still hold.
void RewardDistributor::OnStatusChanged(IReward& changed) {
    // Matched by address, because an id repeats once the hand-out order has started again.
    auto found = std::find_if(_rewards.begin(), _rewards.end(), [&](auto& reward) { return reward.Raw() == &changed; });
    if (found == _rewards.end()) return;
    (*found)->StatusChanged.RemoveAll(this);
    *found = engine::New<Reward>(changed.Id(), Status::None, changed.ReceivedDate());
    // The replacement is a new object without subscriptions, so it has to be followed afresh.
    Follow(**found);
    Save();
}

void RewardDistributor::Save() {
    Json list = Json::array();
    for (auto& reward : _rewards)
        list.push_back(Json{{"Id", reward->Id()},
                            {"Status", static_cast<int32_t>(reward->Status())},
                            {"ReceivedDate", foundation::FormatIsoDateTime(reward->ReceivedDate())}});
    _store.SetObject(RewardsKey, list);
}

}  // namespace core::rewards
