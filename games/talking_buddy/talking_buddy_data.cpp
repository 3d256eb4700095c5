/*
 * Binds the level records to their authored field names and looks up a call's scene key by level
 * id.
 */
#include "games/talking_buddy/talking_buddy_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::talking_buddy {

void TalkingBuddyScenarioData::Fields(engine::FieldTable<TalkingBuddyScenarioData>& t) {
    t.Add("LevelId", &TalkingBuddyScenarioData::LevelId).Required();
    t.Add("ScenarioHolder", &TalkingBuddyScenarioData::ScenarioHolder);
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("scenarioData", &LevelsDataStorage::_scenarioData);
}

const std::string& LevelsDataStorage::GetScenarioGameObject(const std::string& scenarioId) const {
    // The first record with the id decides: if its scene key is empty the lookup throws, even when
    // a later duplicate names one.
    auto found = std::find_if(_scenarioData.begin(), _scenarioData.end(),
                              [&scenarioId](const auto& record) { return record.LevelId == scenarioId; });
    if (found == _scenarioData.end() || found->ScenarioHolder.empty())
        throw std::invalid_argument("Scenario with id " + scenarioId + " not found");
    // The reference points into _scenarioData, so changing that vector can invalidate it.
    return found->ScenarioHolder;
}

}  // namespace games::talking_buddy
