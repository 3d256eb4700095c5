#pragma once
// The child's stickers, handed out in the flow's order and stored whole after each change.

#include "core/rewards/reward_interfaces.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/storage/savable_base.hpp"

#include <memory>

namespace core::rewards {

class RewardDistributor final : public engine::Object, public IRewardDistributor {
public:
    static constexpr std::string_view StoreName = "all_rewards";
    static constexpr std::string_view RewardsKey = "rewarded_items_storage_key";
    static constexpr std::string_view IndexKey = "rewarded_distributed_index";

    RewardDistributor();
    const std::vector<engine::Ref<Reward>>& AllRewards() const override { return _rewards; }
    // Reads the stickers; on a first start makes the default ones, seen, dated today.
    void Initialize(const FlowSettings& flow) override;
    void AddRewards(int32_t amount) override;
    // Stores every sticker as it is now.
    void SaveAllRewards() { Save(); }

private:
    void Follow(Reward& reward);
    void OnStatusChanged(IReward& reward);
    void Save();

    foundation::SavableBase _store;
    std::unique_ptr<foundation::PlayerPrefsInt> _index;
    std::vector<std::string> _rewardIds;
    std::vector<engine::Ref<Reward>> _rewards;
};

}  // namespace core::rewards
