/*
 * Finds which levels were completed since the last look and what they are worth. The progress side
 * compares the counters with a snapshot and then renews it; its sums per game are what
 * CalculatePoints multiplies by each game's setting. A separate provider joins a flow's two id
 * lists.
 */
#include "core/rewards/reward_points_calculation.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>
#include <stdexcept>

namespace core::rewards {

int32_t RewardPointsCalculation::CalculatePoints(const GamesLevels& levels) const {
    // Tested before the settings, so an empty list gives 0 even before Initialize.
    if (levels.empty()) return 0;
    if (!_settings) throw std::logic_error("RewardPointsCalculation is not initialized with PointForLevelsSettings.");
    int32_t points = 0;
    for (auto& [gameId, count] : levels) {
        auto found =
            std::find_if(_settings->begin(), _settings->end(), [&](auto& setting) { return setting.GameId == gameId; });
        if (found == _settings->end()) {
            foundation::DevLog::LogError(foundation::LogTags::Configs(),
                                         "No PointForLevelsSettings found for GameId: " + gameId);
            // The other games in the list still earn.
            continue;
        }
        points += found->PointsCount * count;
    }
    return points;
}

RewardProgressCalculation::RewardProgressCalculation(const progress::IProgressSystem& progress)
    : _progress(progress), _snapshot(progress.GetProgresses()) {}

GamesLevels RewardProgressCalculation::GetGamesPassedLevelsCount() {
    auto current = _progress.GetProgresses();
    GamesLevels result;
    for (auto& [key, count] : current) {
        if (key.Type() != progress::ProgressType::GamePlayedWithLevelComplete) continue;
        auto before = std::find_if(_snapshot.begin(), _snapshot.end(), [&](auto& entry) { return entry.first == key; });
        // A key new since the snapshot counts in full; one that went from 3 to 5 adds 2.
        int32_t added = before == _snapshot.end() ? count : count - before->second;
        // An unchanged or lowered counter adds no entry, so the result stays empty when nothing
        // was completed.
        if (added <= 0) continue;
        // One game launched from two sources sums into one entry.
        auto game = std::find_if(result.begin(), result.end(), [&](auto& entry) { return entry.first == key.Key(); });
        if (game == result.end())
            result.emplace_back(key.Key(), added);
        else
            game->second += added;
    }
    // Renewed even when the result is empty, so a level is reported once.
    _snapshot = std::move(current);
    return result;
}

void AvailableRewardIdsProvider::Initialize(const FlowSettings& flow) {
    _available = flow.RewardIds;
    _available.insert(_available.end(), flow.DefaultRewardIds.begin(), flow.DefaultRewardIds.end());
}

}  // namespace core::rewards
