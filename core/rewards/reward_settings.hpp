#pragma once
// The settings of sticker rewards: which flow is in force ("RewardSettings") and the flows
// themselves ("RewardFlowSettings").

#include "core/conditions/count_state.hpp"

#include <optional>
#include <string>
#include <vector>

namespace core::rewards {

// A split-test record: every member must be present and may be null.
struct RewardSettings {
    static constexpr std::string_view Key = "RewardSettings";
    std::optional<std::string> FlowId;
    std::optional<std::string> SplitGroup;
    std::optional<std::string> SplitName;
    static void Fields(engine::FieldTable<RewardSettings>& t) {
        t.Add("FlowId", &RewardSettings::FlowId).Required();
        t.Add("SplitGroup", &RewardSettings::SplitGroup).Required();
        t.Add("SplitName", &RewardSettings::SplitName).Required();
    }
};

// While fewer stickers than RewardRange's upper bound were earned, one costs PointsCount points.
struct RewardReceiveSettings {
    conditions::CountState RewardRange;
    int32_t PointsCount = 0;
    static void Fields(engine::FieldTable<RewardReceiveSettings>& t) {
        t.Add("RewardRange", &RewardReceiveSettings::RewardRange).Required();
        t.Add("PointsCount", &RewardReceiveSettings::PointsCount).Required();
    }
};

// Points per completed level of one game.
struct PointForLevelsSettings {
    std::string GameId;
    int32_t PointsCount = 0;
    static void Fields(engine::FieldTable<PointForLevelsSettings>& t) {
        t.Add("GameId", &PointForLevelsSettings::GameId).Required();
        t.Add("PointsCount", &PointForLevelsSettings::PointsCount).Required();
    }
};

struct FlowSettings {
    std::string Id;
    std::string ViewId;
    bool IsIntroEnabled = false;
    // Most stickers earned on one universal day.
    int32_t RewardLimitForDay = 0;
    // Carried points are dropped when a new universal day begins.
    bool ProgressResetAfterDay = false;
    // One grant may give several stickers and keep the rest; else at most one and the rest is dropped.
    bool ProgressOverflow = false;
    std::vector<RewardReceiveSettings> RewardReceiveSettings;
    std::vector<PointForLevelsSettings> PointsForLevelsSettings;
    // Handed out in this order, starting again after the last.
    std::vector<std::string> RewardIds;
    // Owned by every child from the start.
    std::vector<std::string> DefaultRewardIds;

    static void Fields(engine::FieldTable<FlowSettings>& t);
};

struct RewardFlowSettings {
    static constexpr std::string_view Key = "RewardFlowSettings";
    std::vector<FlowSettings> FlowSettings;
    static void Fields(engine::FieldTable<RewardFlowSettings>& t) {
        t.Add("FlowSettings", &RewardFlowSettings::FlowSettings).Required();
    }
    // The flow with that id, or null.
    const rewards::FlowSettings* Find(std::string_view id) const;
};

// Read from JSON text; throws engine::DataError for a missing or mistyped member and
// std::invalid_argument for a range whose max is below its min.
RewardSettings ReadRewardSettings(std::string_view json);
RewardFlowSettings ReadRewardFlowSettings(std::string_view json);

}  // namespace core::rewards
