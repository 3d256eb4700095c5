#pragma once
// The talking buddy's calls by level id: each level is one call, authored as a scene of its own
// (the character, its props and hats, and the call's script) that is loaded when the call starts.

#include "engine/data/field_table.hpp"

#include <string>
#include <vector>

namespace games::talking_buddy {

struct TalkingBuddyScenarioData {
    std::string LevelId;
    // The key of the call's scene in the content pack.
    std::string ScenarioHolder;
    static void Fields(engine::FieldTable<TalkingBuddyScenarioData>& t);
};

class LevelsDataStorage final {
public:
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The scene of the first call for that level. Throws std::invalid_argument "Scenario with id
    // ID not found" when no record has it or its scene is not named.
    const std::string& GetScenarioGameObject(const std::string& scenarioId) const;

    std::vector<TalkingBuddyScenarioData> _scenarioData;
};

}  // namespace games::talking_buddy
