/*
 * Reads reward settings from JSON text and looks up a flow by its id. The field table ties each
 * JSON name to a member and marks it required, so a flow lacking one is refused. Price ranges are
 * checked after the read, before a caller gets the settings.
 */
#include "core/rewards/reward_settings.hpp"

#include "engine/data/json_data.hpp"

namespace core::rewards {

void FlowSettings::Fields(engine::FieldTable<FlowSettings>& t) {
    t.Add("Id", &FlowSettings::Id).Required();
    t.Add("ViewId", &FlowSettings::ViewId).Required();
    t.Add("IsIntroEnabled", &FlowSettings::IsIntroEnabled).Required();
    t.Add("RewardLimitForDay", &FlowSettings::RewardLimitForDay).Required();
    t.Add("ProgressResetAfterDay", &FlowSettings::ProgressResetAfterDay).Required();
    t.Add("ProgressOverflow", &FlowSettings::ProgressOverflow).Required();
    t.Add("RewardReceiveSettings", &FlowSettings::RewardReceiveSettings).Required();
    t.Add("PointsForLevelsSettings", &FlowSettings::PointsForLevelsSettings).Required();
    t.Add("RewardIds", &FlowSettings::RewardIds).Required();
    t.Add("DefaultRewardIds", &FlowSettings::DefaultRewardIds).Required();
}

const FlowSettings* RewardFlowSettings::Find(std::string_view id) const {
    // The first match wins. The pointer leads into this object's vector, so it holds only while
    // that vector is neither changed nor destroyed.
    for (auto& flow : FlowSettings)
        if (flow.Id == id) return &flow;
    return nullptr;
}

RewardSettings ReadRewardSettings(std::string_view json) { return engine::ReadJson<RewardSettings>(json); }

RewardFlowSettings ReadRewardFlowSettings(std::string_view json) {
    auto settings = engine::ReadJson<RewardFlowSettings>(json);
    for (auto& flow : settings.FlowSettings)
        for (auto& price : flow.RewardReceiveSettings) price.RewardRange.Validate();
    return settings;
}

}  // namespace core::rewards
